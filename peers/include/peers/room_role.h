// The room server role: answers the room's client version check, player
// connect (checking its digest), room information, join, and after a join
// sends the table and player batches and any further scripted messages.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peers/cues.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "protocol/v10/bodies.h"

namespace Json {
class Value;
}

namespace peers {

// The joined sessions of one room peer, by player id (area id high,
// number id low): a 11042 of one session is handed to the session of its
// target.
class RoomHub {
 public:
  void Join(uint64_t player, std::shared_ptr<RoomCues> cues);
  void Leave(uint64_t player, const RoomCues* cues);
  // False when the target has not joined.
  bool Deliver(uint64_t player, uint16_t id, const Bytes& body);
  // To every joined player but `except`.
  void DeliverToOthers(uint64_t except, uint16_t id, const Bytes& body);

 private:
  std::mutex lock_;
  std::map<uint64_t, std::shared_ptr<RoomCues>> joined_;
};

struct RoomPeerConfig {
  // 114: result (0 to 3 and above) and version.
  uint8_t version_result = 0;
  uint32_t version_answer = 20081117;
  // 11002: result (0, 1, 51 to 66) and the own player.
  uint8_t player_data_result = 0;
  uint32_t area_id = 1, number_id = 1001;
  std::string session = "0123456789abcdef0123456789abcdef";
  std::string popup_title, popup_message;  // GBK; the popup of results 1 (and of a refused join)
  // 11004: one answer per room.
  struct Room {
    uint32_t id = 0;
    std::string name;
    // Room mode (0 to 4, 200, or any other value), desks, chairs per desk
    // and bank setting of the room information.
    uint16_t mode = 0;
    int16_t desk_count = 0;
    int16_t seats_per_desk = 0;
    uint8_t bank = 0;
  };
  std::vector<Room> rooms;
  // 11008.
  uint8_t join_result = 0;
  uint8_t join_mode = 0;
  uint32_t join_room_id = 0;  // 0: the room asked for
  // After a join: batches of 11014 and 11009, then single messages.
  std::vector<Protocol::V10::TableRecord> tables;
  std::vector<Protocol::V10::PlayerInfoRecord> players;
  struct Single {
    uint16_t id = 0;
    Bytes body;
  };
  std::vector<Single> after_join;
  bool close_after_join = false;
  // Join answers by count: a join (every one after the first included) gets
  // join_mode_later when set.
  int join_mode_later = -1;
  // 11016: answered with 11017 of this result (the popup of result 1);
  // -1 leaves player acts unanswered.
  int player_act_result = -1;
  // With seat_on_sit, a granted sit-down (action 1) is followed by the
  // player's 11027 at the desk and chair asked, 11041 and 11013, as the
  // server seats a player and starts his game.
  bool seat_on_sit = false;
  // Game seat: after the join the game client's version check and 11100
  // get the game server's answers (peers/game_role.h), the game's
  // echo_chat among them; 11201 and 11105 are recorded; the client's leave
  // (11101) or its link's end (11105) stands the own player up (11027
  // state 0, no desk) on the room's link.
  bool game_seat = false;
  GamePeerConfig game;
  // Sent on cue by the test (11041, 11013, 11104, 11051 ...).
  std::shared_ptr<RoomCues> cues;
  // With a hub, a joined session relays 11042 to the target's session and
  // answers the sender with 11043 {transfer_result, sequence} (the popup of
  // result 1); a transfer_result of -1 answers nothing.
  std::shared_ptr<RoomHub> hub;
  int transfer_result = -1;
  // 11351 and 13403: answered with 11352 and 13404 of these results (the
  // popup of result 1 carries queue_message); -1 answers nothing.
  int join_queue_result = -1;
  int signup_result = -1;
  std::string queue_message;  // GBK
  // 11060, 11062, 11064 and 11066: answered with 11061, 11063, 11065 and
  // 11067 of bank_result and the balances; -1 answers nothing. 11063 ends
  // with bank_password_state when it is 0 or more.
  int bank_result = -1;
  int64_t bank_wallet = 0;
  int64_t bank_balance = 0;
  int bank_password_state = -1;
  // With a bank password, a fetch (11060 kind 1) and a transfer (11064)
  // with an empty password are answered 14 and 11, with another one 13 and
  // 7; a password change (11066) of another old password 4, of an empty new
  // one 6, and a change answered 0 makes the new one the password.
  std::optional<std::string> bank_password;
  // 11052: answered with 11053 of this result, the props id and
  // use_props_text (GBK); -1 answers nothing.
  int use_props_result = -1;
  std::string use_props_text;
  // Each answer of the room's entry waits this long first: the key reply
  // (through the session's settings), 114, 11002, the information run and
  // the join answer, and every message of the table and player batches,
  // so that a client's loading states last long enough to be seen.
  uint32_t step_delay_ms = 0;
};

// Seats a player on cue: 11027 with the state, desk and seat.
void SeatOnCue(RoomCues& cues, uint32_t area_id, uint32_t number_id, uint8_t state, uint16_t desk, uint8_t seat);

// Reads the "room" member of a script (a JSON object). False with the
// reason in `error`.
bool ParseRoomPeerConfig(const Json::Value& room, RoomPeerConfig* out, std::string* error);

class RoomRole : public HandlerRole {
 public:
  explicit RoomRole(RoomPeerConfig config);
  // Handles messages and, with cues, sends them as they come.
  void Run(Session& session) override;

 private:
  void OnGameConnect(Session& s, const Message& m);
  // 11101 or 11105 of the game client: the player's chair is freed.
  void OnGameLeft(Session& s);
  void OnVersion(Session& s, const Message& m);
  void OnPlayerConnect(Session& s, const Message& m);
  void OnRoomInfo(Session& s, const Message& m);
  void OnJoin(Session& s, const Message& m);
  void OnPlayerAct(Session& s, const Message& m);
  void OnClientTransfer(Session& s, const Message& m);
  void OnChat(Session& s, const Message& m);
  void OnJoinQueue(Session& s, const Message& m);
  void OnSignup(Session& s, const Message& m);
  void OnBank(Session& s, const Message& m);
  uint8_t BankRefusal(const Message& m) const;
  void OnUseProps(Session& s, const Message& m);
  Protocol::V10::PopupRecord Popup() const;
  std::vector<Protocol::V10::PlayerInfoRecord> PlayersFitting(uint32_t room_id) const;
  // Waits step_delay_ms (less when the server stops).
  void Pause(Session& s) const;

  RoomPeerConfig config_;
  int joins_ = 0;
  uint32_t joined_room_ = 0;
};

// The decoded fields of the room's requests, "{a, b, c}" ("" for others);
// 11001 gives "{kind, area, number, account, digest ok}" or "... digest bad";
// 11016 "{action, desk, chair, password}".
// 11060 "{kind, amount}" and 11064 "{target, amount, value}": never the bank password.
std::string DescribeRoomRequest(const Message& message);

}  // namespace peers
