// Scripted exchanges: a JSON text (read with jsoncpp) of session settings
// and steps that a session runs after accepting.
//
//   {"version": 1, "key": "hex", "interleave": false,
//    "steps": [
//      {"expect": 10101, "timeout_ms": 5000},
//      {"reply": 10102, "fields": [{"u8": 0}, {"u32": 7}, {"text": "abc"},
//                                  {"gbk": "文本"}, {"short": "hex"},
//                                  {"bytes": "hex"}, {"zeros": 4}]},
//      {"reply": 10102, "hex": "00 07 00 00 00", "pieces": 1, "split_header": true},
//      {"wait": 20},
//      {"pieces": 3}, {"split_header": true},
//      {"raw": "01 40 0b 00"},
//      {"close": true},
//      {"close_after": 3}]}
//
// A script with a "room" object instead of steps runs the room server role
// (peers/room_role.h): {"room": {"version_result": 0, "player_data_result": 0,
// "area_id": 1, "number_id": 1001, "session": "...", "rooms": [{"id": 5,
// "name": "..."}], "join_result": 0, "join_mode": 0, "tables": [{"table": 0}],
// "players": [{"area_id": 1, "number_id": 7, "nickname": "..."}],
// "close_after_join": false}}.
//
// A script with both objects runs the room role with the game as its game
// seat (the relayed game client's traffic gets the game's answers); the
// game's {"room_nickname": N} values are the room's names (NameRoomPlayers).
//
// A script with a "game" object runs the game server role
// (peers/game_role.h): {"version": 1, "key": "hex", "game": {"version_result":
// 0, "version_answer": 100000001, "connect_result": 0, "to_client": ["hex"]}}.
//
// A script with a "login" object runs the login server role
// (peers/login_role.h).
//
// Numbers are u8, u16, u32, u64, i8, i16, i32, i64; "text" takes the
// string's bytes, "gbk" converts it from UTF-8 to GBK. After the last step
// the session goes on answering the handshake and recording until the link
// closes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/login_role.h"
#include "peers/peer_server.h"
#include "peers/room_role.h"

namespace Json {
class Value;
}

namespace peers {

struct ScriptStep {
  enum Kind { kExpect, kReply, kWait, kPieces, kSplitHeader, kRaw, kClose, kCloseAfter };
  Kind kind = kWait;
  uint16_t id = 0;
  Bytes bytes;               // reply body or raw bytes
  int64_t value = 0;         // timeout, wait, pieces, flag or message count
  std::optional<size_t> pieces;
  std::optional<bool> split_header;
};

// A JSON text into a value; false with the parser's reason.
bool ParseJsonText(const std::string& text, Json::Value* out, std::string* error);

// Names a game's players as the room does: every {"room_nickname": N}
// inside `game` becomes the nickname of the room's player with number id N
// (the room's "players", which list the signed-in player too). False with the reason when N is no player of the room;
// `game` is then left half named. A script with both objects is named so
// when it is parsed.
bool NameRoomPlayers(const Json::Value& room, Json::Value* game, std::string* error);
// The same with the "room" of a room script's file (its step delay taken
// as 0), for a reader of a road's game script that runs without the room.
bool NameRoomPlayersOfFile(const std::string& room_script, Json::Value* game, std::string* error);

class Script {
 public:
  static std::optional<Script> Parse(const std::string& json, std::string* error);
  static std::optional<Script> Load(const std::string& path, std::string* error);
  // The script of `path` with the "game" object of the script of
  // `game_path` in place of its own (a room's game seat of another file).
  static std::optional<Script> Load(const std::string& path, const std::string& game_path, std::string* error);

  // The script's settings over `base`.
  SessionSettings Apply(SessionSettings base) const;
  std::unique_ptr<PeerRole> MakeRole() const;
  bool IsRoom() const { return room_.has_value(); }
  bool IsGame() const { return game_.has_value() && !room_.has_value(); }
  bool IsDoudizhuGame() const { return IsGame() && game_->doudizhu; }
  // The game seat's settings, null for a script without one.
  const GamePeerConfig* game() const { return game_ ? &*game_ : nullptr; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  std::optional<uint32_t> version_;
  std::optional<Bytes> key_;
  std::optional<bool> interleave_;
  std::vector<ScriptStep> steps_;
  std::optional<RoomPeerConfig> room_;
  std::optional<GamePeerConfig> game_;
  std::optional<LoginPeerConfig> login_;
};

// Runs steps on a session; a failing step is logged and ends the session.
class ScriptRole : public PeerRole {
 public:
  explicit ScriptRole(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
  void Run(Session& session) override;

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace peers
