// The players present in the room: records by 64-bit key (area id << 32 |
// number id), a pool of free records, the own key and the listeners.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "protocol/v10/bodies.h"

namespace TableRoomOne {

struct PlayerRecord {
  Protocol::V10::PlayerInfoRecord info;  // the 248-byte player information body
  int32_t charm;                         // set by the attribute update
  int32_t further;
};

inline uint64_t PlayerKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }
inline uint64_t PlayerKey(const PlayerRecord& r) { return PlayerKey(r.info.number_id, r.info.area_id); }

// Views of the players, told in this order of operations.
class PlayersListener {
 public:
  virtual void PlayerUpdated(PlayerRecord* record, int redraw) = 0;
  virtual void PlayerRemoved(PlayerRecord* record, int flag) = 0;
  virtual void PlayerAdded(PlayerRecord* record, int redraw) = 0;
  virtual void PlayersCleared() = 0;

 protected:
  ~PlayersListener() = default;
};

class PlayersModel {
 public:
  PlayersModel() = default;
  ~PlayersModel();
  PlayersModel(const PlayersModel&) = delete;
  PlayersModel& operator=(const PlayersModel&) = delete;

  uint64_t GetSelfId() const { return self_; }
  void SetSelfId(uint32_t low, uint32_t high) { self_ = PlayerKey(low, high); }
  size_t Count() const { return records_.size(); }
  // Tells PlayersCleared, then moves every record to the pool.
  void Clear();
  // An existing key keeps its record.
  void Add(uint32_t low, uint32_t high, PlayerRecord* record, int flag);
  // A null record is looked up (nothing when missing).
  void Update(uint32_t low, uint32_t high, PlayerRecord* record, int flag);
  // 0 when the key is unknown; else the record goes back to the pool.
  int Remove(uint32_t low, uint32_t high, int flag);
  int Contains(const PlayerRecord* record) const;
  PlayerRecord* FindByNickname(const char* nickname) const;
  PlayerRecord* FindReversed(uint32_t high, uint32_t low) const { return Find(low, high); }
  PlayerRecord* Find(uint32_t low, uint32_t high) const;
  // A record from the pool (or a new one), every field zero.
  PlayerRecord* NewRecord();
  // A record taken with NewRecord that did not enter the map.
  void ReturnRecord(PlayerRecord* record);

  void AddListener(PlayersListener* listener) { listeners_.push_back(listener); }
  void RemoveListener(PlayersListener* listener);
  size_t PoolSize() const { return pool_.size(); }

 private:
  std::map<uint64_t, PlayerRecord*> records_;
  std::vector<std::unique_ptr<PlayerRecord>> owned_;  // every record ever made
  std::vector<PlayerRecord*> pool_;
  std::vector<PlayersListener*> listeners_;
  uint64_t self_ = 0;
};

}  // namespace TableRoomOne
