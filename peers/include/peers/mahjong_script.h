// The game peer's steps of a game: after it has accepted the client's player
// connect (11103), the game seat runs them in order, between the messages
// it receives; a step waits for the one before it (an expect until its
// message came). Each message is read and written with the peer's own field
// table of the game (peers/game_fields.h: mahjong's, guandan's).
//
// Script form, inside "game": {"mahjong": [steps], "mahjong_record": "path"}
// (or "guandan": [steps] with the guandan table; the record's key stays):
//   {"seat": [{player}, ...], "columns": [{"kind": K, "width": W}, ...]}
//       framework message 3 (the user list's columns; two by default) and
//       message 4 for each player, in the fields of peers/game_inner.h
//       ("area_id", "number_id", "nickname", "gender", "state", "seat", ...)
//   {"send": "RulesOptions" or 1030, "fields": {...}}
//       a game message by field; "payload" (hex) for an any-size id
//   {"expect": "TileDiscard" or id, "fields": {...}, "keep": {"name": "field"},
//    "timeout_ms": 5000}
//       waits for the client's next game message of that id (or "Ready",
//       the framework's message 8: "area_id", "number_id", "value"); the
//       fields given must equal those decoded (others are not compared);
//       "keep" names values of the message for later steps: a field, or a
//       path into it such as "meld.0"; a negative time-out waits as long as
//       the link lasts
//   {"confirm": "Link", "fields": {...}, "timeout_ms": 5000}
//       as an expect, then the game's table logic answers the message (for
//       tile matching: a link its copy of the boards shows is confirmed;
//       chess echoes a move) or the step fails with its reason; games
//       without one refuse it
//   {"wait": ms}
//   {"close": true}
// Doudizhu's steps stand under "doudizhu_hand", with its table: its game ids
// from 15, its frame's one-byte ready (8, {"seat"}), and
//   {"frame": {"id": 3, ...}}
//       a message of its own frame, as a "doudizhu" list entry
//       (peers/doudizhu_fields.h), in place of the seat step
// A field value "$name" in a send or an expect stands for the value kept
// under that name, so an answer can follow what the client chose (the tile
// it discarded, the meld it claimed).
// The record keeps every game message the client sent (ids from 1024 on,
// and its ready message) with its decoded fields, whether an expect step
// took it, and the failures: a message the table does not know or whose
// size is wrong, an expect that timed out or whose fields differ, a value
// to keep that the message lacks, a step naming a value nothing kept.
// With "mahjong_record" the record's file is written again at every change,
// so another process can follow the hand (MahjongRecord::ReadFile).
//
// Beside a room ("room" and "game" in one script) the steps run on the
// room's link: they begin with the relayed game client's player connect,
// and a link that never carried one leaves the record alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "peers/cues.h"
#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

struct MahjongStep {
  enum Kind { kSeat, kSend, kExpect, kConfirm, kWait, kClose };
  Kind kind = kWait;
  std::vector<Bytes> bodies;  // seat and send: the 11200 bodies (none for a send of kept values)
  uint16_t id = 0;            // send, expect
  std::string fields;         // expect: the fields to compare; a send of kept values: its fields; JSON text
  std::vector<std::pair<std::string, std::string>> keep;  // expect: name, field path
  int64_t ms = 0;             // expect timeout (negative: none), wait
};

struct MahjongSentMessage {
  uint16_t id = 0;
  std::string name;    // the table's name, "" for an unknown id
  std::string fields;  // decoded, as JSON text; "" when it did not decode
  bool expected = false;
};

// What the client sent, shared by the session and the test.
class MahjongRecord {
 public:
  void Add(MahjongSentMessage m);
  void MarkExpected(size_t index);
  void Fail(std::string why);
  std::vector<MahjongSentMessage> Messages() const;
  std::vector<std::string> Failures() const;
  // True once every step ran (or the session ended them).
  bool Finished() const;
  void SetFinished();
  // How many steps have run to their end (a send once it is out).
  size_t StepsRun() const;
  void SetStepsRun(size_t steps);
  // Waits until the steps are over.
  bool WaitFinished(std::chrono::milliseconds timeout) const;
  // From now on every change writes the record to the file.
  void SetFile(std::string path);
  // The file's form: one JSON line per message ("id", "name", "fields",
  // "expected") and per failure ("failure"), then {"steps_run", "finished"};
  // replaced whole (a new file renamed over it).
  void WriteFile(const std::string& path) const;
  // The record of such a file in place of this one's; false (and this one
  // unchanged) when the file does not read.
  bool ReadFile(const std::string& path);

 private:
  void WriteLocked(const std::string& path) const;
  void Changed();  // with the lock held

  mutable std::mutex lock_;
  std::string file_;
  std::vector<MahjongSentMessage> messages_;
  std::vector<std::string> failures_;
  bool finished_ = false;
  size_t steps_run_ = 0;
};

// The names of the client's messages in the record, each one that no
// expect took marked so, with its fields.
std::vector<std::string> SentNames(const MahjongRecord& record);

// The steps of a script's list for the game of `table` (its "mahjong" or
// "guandan" list); false with a reason.
struct GameFieldTable;
bool ParseGameSteps(const GameFieldTable& table, const Json::Value& steps, std::vector<MahjongStep>* out,
                    std::string* error);
bool ParseMahjongSteps(const Json::Value& steps, std::vector<MahjongStep>* out, std::string* error);
// One step of such a list.
bool ParseGameStep(const GameFieldTable& table, const Json::Value& step, MahjongStep* out, std::string* error);
// An expect's fields found in a message's: numbers by value, texts alike,
// arrays as a prefix, objects by the members expected.
bool FieldsMatch(const Json::Value& expected, const Json::Value& actual);
// The client's game message (or its ready) decoded into the record (a
// failure when it does not read); its index, or -1 for other messages.
long RecordGameMessage(const GameFieldTable& table, const Message& m, MahjongRecord& record);

// The link the steps run on: the game client's own, or the room's, which
// also carries the game traffic the room relays.
enum class MahjongLink { kGame, kRoom };

// Runs the steps on a session once the connect is accepted, handing every
// message to `role` and recording the client's game messages; with cues,
// they are sent between the received messages as RunWithCues sends them.
// Each message is read and written with the game's table.
void RunGameSteps(const GameFieldTable& table, PeerRole& role, Session& session, const std::vector<MahjongStep>& steps,
                  MahjongRecord& record, MahjongLink link = MahjongLink::kGame, RoomCues* cues = nullptr);
void RunMahjongSteps(PeerRole& role, Session& session, const std::vector<MahjongStep>& steps, MahjongRecord& record,
                     MahjongLink link = MahjongLink::kGame, RoomCues* cues = nullptr);

}  // namespace peers
