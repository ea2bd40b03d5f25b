#include "tilematch/client/user_list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "tilematch/game/view_rules.h"

namespace tilematch::client {

const engine::TypeInfo uiUserList::kTypeInfo = {"uiUserList", sizeof(uiUserList), &engine::GUI::kTypeInfo};
const engine::TypeInfo* uiUserList::GetTypeInfo() { return &kTypeInfo; }

const char* const uiUserList::kTitles[kColumns] = {" ",    "昵称", "等级", "积分", "财富",
                                                   "胜利", "失败", "平局", "逃跑", "盘数"};
const int uiUserList::kWidths[kColumns] = {45, 80, 80, 80, 80, 50, 50, 50, 50, 50};

game::PlayerRecord* uiUserList::FindPlayer(uint32_t low, uint32_t high, bool create) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it != players_.end()) return &it->second->record;
  if (!create) return nullptr;
  std::unique_ptr<Row> row;
  if (!pool_.empty()) {
    row = std::move(pool_.front());
    pool_.erase(pool_.begin());
    *row = Row{};
  } else {
    row = std::make_unique<Row>();
  }
  row->record.idLow = low;
  row->record.idHigh = high;
  row->textColour = (low == selfLow_ && high == selfHigh_) ? kOwnColour : kOtherColour;
  Row* raw = row.get();
  players_.emplace(Key(low, high), std::move(row));
  order_.push_back(raw);
  Invalidate(nullptr, TRUE);
  return &raw->record;
}

bool uiUserList::RefreshRow(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it == players_.end()) return false;
  Row& row = *it->second;
  const game::PlayerRecord& r = row.record;
  char text[64];
  row.cells[0] = r.member >= 1 ? "会员" : "";
  row.cells[1] = r.nickname;
  row.cells[2] = game::LevelTitle(r.score);
  std::snprintf(text, sizeof text, "%" PRId64, r.score);
  row.cells[3] = text;
  std::snprintf(text, sizeof text, "%" PRId64, r.wealth);
  row.cells[4] = text;
  const uint32_t figures[] = {r.wins, r.losses, r.draws, r.escapes, r.wins + r.losses + r.draws};
  for (int i = 0; i < 5; ++i) {
    std::snprintf(text, sizeof text, "%d", int(figures[i]));
    row.cells[5 + i] = text;
  }
  Invalidate(nullptr, TRUE);
  return true;
}

bool uiUserList::RemovePlayer(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it == players_.end()) return false;
  order_.erase(std::find(order_.begin(), order_.end(), it->second.get()));
  pool_.push_back(std::move(it->second));
  players_.erase(it);
  Invalidate(nullptr, TRUE);
  return true;
}

void uiUserList::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (auto& [key, row] : players_) pool_.push_back(std::move(row));
  players_.clear();
  order_.clear();
  Invalidate(nullptr, TRUE);
}

void uiUserList::SetSelfId(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  selfLow_ = low;
  selfHigh_ = high;
  auto it = players_.find(Key(low, high));
  if (it != players_.end()) it->second->textColour = kOwnColour;
}

std::vector<const uiUserList::Row*> uiUserList::Rows() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return std::vector<const Row*>(order_.begin(), order_.end());
}

const uiUserList::Row* uiUserList::RowOf(uint32_t low, uint32_t high) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  return it == players_.end() ? nullptr : it->second.get();
}

}  // namespace tilematch::client
