// The game server role: answers the game client's version check (113 with
// 114) and player connect (11100 with 11103, then the configured 11200
// bodies); every message, 2 and 11101 among them, is recorded. The room role
// uses the same answers for the game traffic it relays. The handshake
// (1 and 11) is the session's, with the session settings' version and key.
//
// Script form: {"version": 1, "key": "hex", "game": {"version_result": 0,
// "version_answer": 100000001, "connect_result": 0, "to_client": ["hex"],
// "inner": [{"id": 4, ...}], "echo_chat": false, "mahjong" or "guandan":
// [steps], "mahjong_record": "path", "outer": [{"id": 107, ...}]}}: "to_client" are
// whole 11200 bodies, "inner" inner messages by field (peers/game_inner.h),
// sent after them, and "outer" popups (101) and chat lines (107) by field,
// sent last. With "echo_chat" a chat line of the client (inner 1 of 11201,
// or the steps' game's own chat id) comes back to it in 11200, as the
// table's server relays chat.
//
// Further answers (props, faces and the like) go into
// GamePeerConfig::answers: a handler per outer message id, installed after
// the role's own, so a later one for the same id replaces it. A JSON part
// of their own is read by a parser called from ParseGamePeerConfig.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peers/cues.h"
#include "peers/game_fields.h"
#include "peers/game_props.h"
#include "peers/mahjong_script.h"
#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

class TableHub;

// The messages of a test's cue with this identifier close the link.
inline constexpr uint16_t kCueClose = 0;
// A cue whose body goes out as raw bytes, no frame around it.
inline constexpr uint16_t kCueRaw = 0xFFFF;

struct GamePeerConfig {
  // 114: result (0 to 3 and above) and version.
  uint8_t version_result = 0;
  uint32_t version_answer = 100000001;  // major 1: a game client's version
  // 11103: 0 accepted, else refused.
  uint8_t connect_result = 0;
  // 11200 bodies sent after an accepting 11103.
  std::vector<Bytes> to_client;
  // Outer messages (101, 107) sent after them.
  std::vector<std::pair<uint16_t, Bytes>> outer;
  // The props answers (peers/game_props.h).
  GamePropsConfig props;
  // Chat lines of the client (inner 1, or the steps table's chat_id) are
  // sent back to it.
  bool echo_chat = false;
  // The doudizhu frame's inner messages (peers/doudizhu_fields.h): the
  // script has a "doudizhu" list, and the record describes them.
  bool doudizhu = false;
  // Further answers by outer message id.
  std::vector<std::pair<uint16_t, HandlerRole::Handler>> answers;
  // The mahjong steps (peers/mahjong_script.h), run once the connect is
  // accepted; what the client sent goes to the record (shared with the
  // test, and written to its file as it changes when the script names one).
  std::vector<MahjongStep> mahjong_steps;
  // The field table the steps are read and run with (the script's
  // "mahjong" or "guandan" list).
  const GameFieldTable* steps_table = &MahjongFieldTable();
  std::shared_ptr<MahjongRecord> mahjong_record = std::make_shared<MahjongRecord>();
  // A table of several clients (peers/table_role.h, the script's "table"):
  // each session is one of its members.
  std::shared_ptr<TableHub> table;
};

// The answers of the game seat, shared by the game role and the room role.
void AnswerGameVersion(Session& session, const GamePeerConfig& config);
void AnswerGameConnect(Session& session, const GamePeerConfig& config);
// With the config's echo_chat: the client's chat line (inner 1 of 11201, or
// the steps table's chat_id) comes back to it in 11200.
void AddGameChatEcho(HandlerRole& role, const GamePeerConfig& config);

bool ParseGamePeerConfig(const Json::Value& game, GamePeerConfig* out, std::string* error);

class GameRole : public HandlerRole {
 public:
  // Cues (optional): messages to send as they come; kCueClose closes.
  explicit GameRole(GamePeerConfig config, std::shared_ptr<RoomCues> cues = nullptr);
  void Run(Session& session) override;

 private:
  GamePeerConfig config_;
  std::shared_ptr<RoomCues> cues_;
};

// Sends the waiting cues; kCueClose closes the link (and drops the rest).
void SendWaitingCues(Session& session, RoomCues& cues);

// Runs a role's loop with cues between received messages: each cue is sent,
// kCueClose closes the link.
void RunWithCues(PeerRole& role, Session& session, RoomCues& cues);

}  // namespace peers
