/*
 * Keeps player records in a map and tells the registered listeners of changes. A record comes from
 * NewRecord, enters the map through Add and goes to the pool on Remove or Clear, ready for reuse.
 * Map and pool hold plain pointers, while owned_ alone frees the records, when the model is
 * destroyed.
 */
#include "players_model.h"

#include <algorithm>
#include <cstring>

namespace TableRoomOne {

// Clear still notifies here, so listeners left registered must outlive the model.
PlayersModel::~PlayersModel() { Clear(); }

void PlayersModel::Clear() {
  // Listeners may remove themselves while told.
  const auto listeners = listeners_;
  for (PlayersListener* l : listeners) l->PlayersCleared();
  for (auto& [key, record] : records_) pool_.push_back(record);
  records_.clear();
}

void PlayersModel::Add(uint32_t low, uint32_t high, PlayerRecord* record, int flag) {
  if (!record) return;
  records_.emplace(PlayerKey(low, high), record);
  for (PlayersListener* l : listeners_) l->PlayerAdded(record, flag);
}

void PlayersModel::Update(uint32_t low, uint32_t high, PlayerRecord* record, int flag) {
  if (!record) record = Find(low, high);
  if (!record) return;
  for (PlayersListener* l : listeners_) l->PlayerUpdated(record, flag);
}

int PlayersModel::Remove(uint32_t low, uint32_t high, int flag) {
  auto it = records_.find(PlayerKey(low, high));
  if (it == records_.end() || !it->second) return 0;
  PlayerRecord* record = it->second;
  // Listeners run while Find still returns the record; it becomes reusable only afterwards.
  for (PlayersListener* l : listeners_) l->PlayerRemoved(record, flag);
  records_.erase(it);
  pool_.push_back(record);
  return 1;
}

int PlayersModel::Contains(const PlayerRecord* record) const {
  for (const auto& [key, r] : records_)
    if (r == record) return 1;
  return 0;
}

PlayerRecord* PlayersModel::FindByNickname(const char* nickname) const {
  if (!nickname) return nullptr;
  // A nickname as long as the field or longer never matches, even when its leading bytes agree.
  for (const auto& [key, r] : records_)
    if (std::strncmp(r->info.nickname, nickname, sizeof r->info.nickname) == 0 &&
        std::strlen(nickname) < sizeof r->info.nickname)
      return r;
  return nullptr;
}

PlayerRecord* PlayersModel::Find(uint32_t low, uint32_t high) const {
  auto it = records_.find(PlayerKey(low, high));
  return it == records_.end() ? nullptr : it->second;
}

PlayerRecord* PlayersModel::NewRecord() {
  PlayerRecord* record = nullptr;
  if (!pool_.empty()) {
    record = pool_.back();
    pool_.pop_back();
  } else {
    owned_.push_back(std::make_unique<PlayerRecord>());
    record = owned_.back().get();
  }
  // A pooled record still holds its former player's data.
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  return record;
}

void PlayersModel::ReturnRecord(PlayerRecord* record) {
  // A record in the map is ignored, since pooling it would let NewRecord zero a present player.
  if (record && !Contains(record)) pool_.push_back(record);
}

void PlayersModel::RemoveListener(PlayersListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace TableRoomOne
