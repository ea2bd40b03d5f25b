#include "props/player_props.h"

#include <algorithm>
#include <cstring>

namespace TableRoomOne {

namespace {

PlayerPropsRecord ZeroRecord() {
  PlayerPropsRecord r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  return r;
}

// Counts from the wire are bounded by the reader; a record made in memory
// is bounded here too.
uint32_t PropsCount(const PlayerPropsRecord& r) { return std::min<uint32_t>(r.props_count, 99); }
uint32_t TimedCount(const PlayerPropsRecord& r) { return std::min<uint32_t>(r.timed_count, 10); }

}  // namespace

PlayerProps::PlayerProps() : record_(ZeroRecord()) {}

uint32_t PlayerProps::Count(uint32_t props_id) const {
  for (uint32_t i = 0; i < std::min<uint32_t>(record_.props_count, 99); ++i)
    if (record_.props_ids[i] == props_id) return record_.props_counts[i];
  return 0;
}

int PlayerProps::SetRecord(const PlayerPropsRecord& record) {
  record_ = record;
  owned_.assign(record_.props_ids, record_.props_ids + PropsCount(record_));
  timed_.assign(record_.timed_ids, record_.timed_ids + TimedCount(record_));
  OnPropsChanged();
  return 1;
}

int PlayerProps::ApplyUse(uint32_t props_id, uint32_t amount) {
  auto lower = [amount](uint32_t& value) { value = value > amount ? value - amount : 0; };
  owned_.clear();
  for (uint32_t i = 0; i < PropsCount(record_); ++i) {
    if (record_.props_ids[i] == props_id) lower(record_.props_counts[i]);
    if (record_.props_counts[i] > 0) owned_.push_back(record_.props_ids[i]);
  }
  timed_.clear();
  for (uint32_t i = 0; i < TimedCount(record_); ++i) {
    if (record_.timed_ids[i] == props_id) lower(record_.timed_amounts[i]);
    timed_.push_back(record_.timed_ids[i]);
  }
  OnPropsChanged();
  return 1;
}

PlayerPropsRecord* PlayerPropsStore::Find(uint32_t area_id, uint32_t number_id) {
  auto it = records_.find(Key(area_id, number_id));
  return it == records_.end() ? nullptr : &it->second;
}

PlayerPropsRecord* PlayerPropsStore::Add(uint32_t area_id, uint32_t number_id) {
  return &records_.try_emplace(Key(area_id, number_id), ZeroRecord()).first->second;
}

int PlayerPropsStore::CopyOut(uint32_t area_id, uint32_t number_id, PlayerPropsRecord* out) const {
  auto it = records_.find(Key(area_id, number_id));
  if (it == records_.end() || !out) return -1;
  *out = it->second;
  return 0;
}

}  // namespace TableRoomOne
