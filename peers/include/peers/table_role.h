// A game table of several clients: one game server seat that takes the
// sessions of players and spectators, each named by the number id of its
// player connect (11100), and runs one list of steps across them, relaying
// what one client sends to the others. The peer simulates nothing: what a
// client reports travels on as it came.
//
// Script form, inside "game": {"table": {"game": "billiards",
//   "members": [{"name": "A", "number_id": 1001}, ...],
//   "record": "path prefix", "steps": [...]}}
// Once every member's connect is accepted the steps run in order on a
// thread of their own:
//   {"to": "A", "seat": [...]} or {"to": "A", "send": ..., "fields": {...}}
//       as the game seat's steps (mahjong_script.h), to that member; without
//       "to" to every member
//   {"from": "A", "expect": "Shot", "fields": {...}, "timeout_ms": 5000}
//       waits for that member's client to send the message (fields compared)
//   {"from": "A", "relay": "Shot", "set": {"shotFired": 1}, "echo": true, ...}
//       as an expect, then the client's message goes on to every other
//       member (with "echo" back to its sender too), with the fields of
//       "set" in place of its own when given
//   {"wait": ms}
//   {"close": true}
//       closes every member's link
// A connect naming no member is refused (11103 with 1). Each member's record
// keeps what its client sent (game messages and its ready), the table's own
// the steps run and their failures; with "record" each is written as it
// changes to <prefix><name>.jsonl and <prefix>table.jsonl.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "peers/cues.h"
#include "peers/mahjong_script.h"
#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

struct GameFieldTable;
struct GamePeerConfig;

struct TableMember {
  std::string name;
  uint32_t number_id = 0;
};

struct TableStep {
  MahjongStep step;
  std::string member;  // "to" of a seat or send ("" every member), "from" of an expect
  bool relay = false;
  bool echo = false;  // a relay goes back to its sender too
  std::string set;    // a relay's fields to replace, JSON text ("" none)
  uint16_t as = 0;    // a relay sent on as this message of the game, with the fields it has (0 as it came)
};

class TableHub {
 public:
  TableHub(const GameFieldTable& table, std::vector<TableMember> members, std::vector<TableStep> steps);
  ~TableHub();  // stops the steps and waits for them
  TableHub(const TableHub&) = delete;
  TableHub& operator=(const TableHub&) = delete;

  // {"game", "members", "steps", "record"}; null with a reason.
  static std::shared_ptr<TableHub> Parse(const Json::Value& table, std::string* error);

  // The member a player connect names, -1 for none.
  int MemberOf(uint32_t number_id) const;
  // A member's connect was accepted: the cues its session sends. The steps
  // start once every member has joined.
  std::shared_ptr<RoomCues> Join(int member);
  // A message of a member's client.
  void Received(int member, const Message& m);
  // A member's link closed.
  void Left(int member);

  const std::vector<TableMember>& members() const { return members_; }
  // A member's record by name (null for none), and the table's.
  const MahjongRecord* Record(const std::string& name) const;
  const MahjongRecord& steps() const { return steps_record_; }

 private:
  struct Seat;
  void RunSteps();
  // Waits for the member's first message of the id no step has taken; its
  // record index and body, or false at the time-out, the member's leaving
  // or the table's end.
  bool Take(int member, uint16_t id, int64_t ms, size_t* index, Bytes* body);
  void SendTo(const TableStep& step, uint16_t id, const Bytes& body);
  bool Open(int member) const;

  const GameFieldTable& table_;
  std::vector<TableMember> members_;
  std::vector<TableStep> steps_;
  std::vector<std::unique_ptr<Seat>> seats_;
  MahjongRecord steps_record_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::thread runner_;
};

// A table member's session (GameRole::Run with a table): the member found
// by its connect, which is answered as the game seat answers it (refused
// for no member); every other message goes to `role`; the member's cues
// are sent between the messages it receives.
void RunTableMember(PeerRole& role, Session& session, const GamePeerConfig& config, TableHub& hub);

}  // namespace peers
