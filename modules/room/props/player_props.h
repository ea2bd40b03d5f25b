// The own player's props (record, catalogue and the owned and timed id
// lists) and the per-room store of every player's props record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "props/item_library.h"
#include "protocol/v10/bodies.h"

namespace TableRoomOne {

using PlayerPropsRecord = Protocol::V10::PlayerPropsRecord;

class PlayerProps {
 public:
  PlayerProps();
  virtual ~PlayerProps() = default;
  // Told after every change of the record; tells the observer.
  virtual void OnPropsChanged() {
    if (observer_) observer_();
  }
  // The view told of every change (the props panel); empty: none.
  void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

  // Replaces the record and rebuilds both lists (ids of count 0 stay owned
  // until the next use answer); 1.
  int SetRecord(const PlayerPropsRecord& record);
  // Lowers every props and timed entry of the id by the amount (not below
  // 0); owned ids are those left above 0, timed ids all timed entries; 1.
  int ApplyUse(uint32_t props_id, uint32_t amount);

  // The count of a props id in the record, 0 when it has none.
  uint32_t Count(uint32_t props_id) const;
  const PlayerPropsRecord& record() const { return record_; }
  const std::vector<uint32_t>& owned_ids() const { return owned_; }
  const std::vector<uint32_t>& timed_ids() const { return timed_; }
  ItemLibrary& library() { return library_; }

 private:
  PlayerPropsRecord record_;
  ItemLibrary library_;
  std::vector<uint32_t> owned_;
  std::vector<uint32_t> timed_;
  std::function<void()> observer_;
};

// One props record per player, under the 64-bit id (area id high, number
// id low).
class PlayerPropsStore {
 public:
  PlayerPropsRecord* Find(uint32_t area_id, uint32_t number_id);
  // The existing copy, or a new zeroed one.
  PlayerPropsRecord* Add(uint32_t area_id, uint32_t number_id);
  // 0 with the record copied, -1 when the player has none.
  int CopyOut(uint32_t area_id, uint32_t number_id, PlayerPropsRecord* out) const;
  void Clear() { records_.clear(); }

 private:
  static uint64_t Key(uint32_t area_id, uint32_t number_id) { return uint64_t{area_id} << 32 | number_id; }
  std::map<uint64_t, PlayerPropsRecord> records_;
};

}  // namespace TableRoomOne
