/*
 * Answers a client's room requests from a RoomPeerConfig: the handlers that RoomRole's constructor
 * registers decode a request, take the result from the configuration and reply on the same
 * session. Sessions reach each other through RoomHub, which maps a player key (area id in the high
 * 32 bits, number id in the low) to a RoomCues queue that the sender pushes into. OnJoin enters
 * the session's queue in the hub and Run removes it when the session ends. OnJoin also updates
 * joins_ and joined_room_, which later handlers read. DescribeRoomRequest turns requests into
 * text, and ParseRoomPeerConfig builds the configuration from JSON.
 */
#include "peers/room_role.h"

#include "peers/game_fields.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "body_fields.h"
#include "peers/game_props.h"
#include "platform/kernel/codepage.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

// The braces are written even without parts: "7" and "0" give "{7, 0}", an empty list gives "{}".
std::string Join(std::initializer_list<std::string> parts) {
  std::string s = "{";
  bool first = true;
  for (const auto& p : parts) {
    if (!first) s += ", ";
    s += p;
    first = false;
  }
  return s + "}";
}

// Narrower unsigned fields widen to 64 bits without loss, so one function serves every field width
// used below.
std::string N(uint64_t v) { return std::to_string(v); }

// No desk, no chair.
constexpr uint16_t kNoDesk = 0xFFFF;
// PlayersFitting and ParseRoomPeerConfig use the same 0xFF for a player without a seat.
constexpr uint8_t kNoChair = 0xFF;

// Callers open a batch with mode 0 and the record count, and close it with mode 1 and count 0.
// Three rooms thus go out as {0, id, 3}, three records, {1, id, 0}.
void SendBatch(Session& s, uint16_t id, int16_t count, uint8_t mode) {
  s.SendBody(V10::BatchProtocol, V10::BatchProtocolBody{mode, id, count});
}

}  // namespace

// Other sessions push here through the hub, so the queue is only touched under its lock.
void RoomCues::Push(uint16_t id, Bytes body) {
  std::lock_guard<std::mutex> hold(lock_);
  cues_.emplace_back(id, std::move(body));
}

// Takes the whole queue in push order and leaves an empty one behind, so the caller can work
// through the messages without holding up a Push.
std::deque<std::pair<uint16_t, Bytes>> RoomCues::Take() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(cues_, {});
}

// A second join under the same key replaces the earlier queue. The hub shares ownership, so an
// entry stays usable until it is replaced or removed.
void RoomHub::Join(uint64_t player, std::shared_ptr<RoomCues> cues) {
  std::lock_guard<std::mutex> hold(lock_);
  joined_[player] = std::move(cues);
}

// The entry goes only if it still holds this queue. When a player has joined again on a new
// session, the old session ending late finds a different pointer and leaves the new entry alone.
void RoomHub::Leave(uint64_t player, const RoomCues* cues) {
  std::lock_guard<std::mutex> hold(lock_);
  auto it = joined_.find(player);
  if (it != joined_.end() && it->second.get() == cues) joined_.erase(it);
}

// The queues are collected under the hub's lock and filled after it is released, so the hub's lock
// and a queue's lock are never held together here. The copied shared pointers keep each queue
// alive even if its player leaves in between.
void RoomHub::DeliverToOthers(uint64_t except, uint16_t id, const Bytes& body) {
  std::vector<std::shared_ptr<RoomCues>> others;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (const auto& [player, cues] : joined_) {
      if (player != except) others.push_back(cues);
    }
  }
  for (const auto& cues : others) cues->Push(id, body);
}

// True means the message was queued, not that it was sent; false means the player is not in the
// hub and the message is dropped.
bool RoomHub::Deliver(uint64_t player, uint16_t id, const Bytes& body) {
  std::shared_ptr<RoomCues> cues;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = joined_.find(player);
    if (it == joined_.end()) return false;
    cues = it->second;
  }
  cues->Push(id, body);
  return true;
}

RoomRole::RoomRole(RoomPeerConfig config) : config_(std::move(config)) {
  // OnJoin hands this queue to the hub, so a configured hub needs one. A queue supplied by the
  // caller is kept, as the caller may hold it to push cues of its own.
  if (config_.hub && !config_.cues) config_.cues = std::make_shared<RoomCues>();
  On(V10::ReqCheckClientVer, [this](Session& s, const Message& m) { OnVersion(s, m); });
  if (config_.game_seat) {
    On(Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERCONNECT, [this](Session& s, const Message& m) { OnGameConnect(s, m); });
    for (uint16_t id : {Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERLEAVE,
                        Protocol::V10::Game::GameSeat::CMDT_GAMECLIENT_GONE})
      On(id, [this](Session& s, const Message&) { OnGameLeft(s); });
    AddGameChatEcho(*this, config_.game);
  }
  On(RC::PlayerConnect, [this](Session& s, const Message& m) { OnPlayerConnect(s, m); });
  On(RC::ReqRoomInfo, [this](Session& s, const Message& m) { OnRoomInfo(s, m); });
  On(RC::ReqJoinRoom, [this](Session& s, const Message& m) { OnJoin(s, m); });
  On(RC::ReqPlayerAct, [this](Session& s, const Message& m) { OnPlayerAct(s, m); });
  // Registered only with a hub, because OnClientTransfer uses config_.hub without checking it.
  if (config_.hub) On(RC::ReqClientTransfer, [this](Session& s, const Message& m) { OnClientTransfer(s, m); });
  On(V10::ChatMsg, [this](Session& s, const Message& m) { OnChat(s, m); });
  On(RC::ReqUserJoinQueue, [this](Session& s, const Message& m) { OnJoinQueue(s, m); });
  On(RC::ReqPreventCheatSignup, [this](Session& s, const Message& m) { OnSignup(s, m); });
  // The four bank requests share one handler, which picks the reply by message id.
  for (uint16_t id : {RC::ReqHZ, RC::ReqSR, RC::ReqRemit, RC::ReqSetBankPwd}) {
    On(id, [this](Session& s, const Message& m) { OnBank(s, m); });
  }
  On(RC::ReqUseProps, [this](Session& s, const Message& m) { OnUseProps(s, m); });
}

// Works without a session: the state message is only queued, and goes out when the owner of the
// queue takes it.
void SeatOnCue(RoomCues& cues, uint32_t area_id, uint32_t number_id, uint8_t state, uint16_t desk, uint8_t seat) {
  V10::PlayerStateInfoBody body{};
  body.state = state;
  body.table = desk;
  body.seat = seat;
  body.area_id = area_id;
  body.number_id = number_id;
  cues.PushBody(RC::PlayerStateInfo, body);
}

void RoomRole::OnJoinQueue(Session& s, const Message&) {
  // A negative result, which Result gives for a missing key, leaves the request unanswered. The
  // other handlers with an optional result follow the same rule.
  if (config_.join_queue_result < 0) return;
  V10::RespUserJoinQueueBody answer{};
  answer.result = static_cast<uint8_t>(config_.join_queue_result);
  answer.popup = Popup();
  // Popup() has already filled in the general popup message; this replaces it with the queue text,
  // so the order matters.
  CopyField(answer.popup.message, config_.queue_message);
  s.SendBody(RC::RespUserJoinQueue, answer);
}

void RoomRole::OnSignup(Session& s, const Message&) {
  if (config_.signup_result < 0) return;
  V10::RespPreventCheatSignupBody answer{};
  answer.result = static_cast<uint8_t>(config_.signup_result);
  answer.popup = Popup();
  // The signup answer shares the queue text with OnJoinQueue.
  CopyField(answer.popup.message, config_.queue_message);
  s.SendBody(RC::RespPreventCheatSignup, answer);
}

// The refusal of a request that carries a bank password, 0 when it holds.
uint8_t RoomRole::BankRefusal(const Message& m) const {
  // Without a configured password nothing is checked, and requests that do not decode pass as
  // well.
  if (!config_.bank_password) return 0;
  const std::string& own = *config_.bank_password;
  // An empty field is tested first, so a missing password and a wrong one get different codes: 14
  // and 13 for ReqHZ, 11 and 7 for ReqRemit.
  auto check = [&](const char* given, uint8_t empty, uint8_t wrong) -> uint8_t {
    if (!*given) return empty;
    return own == given ? 0 : wrong;
  };
  switch (m.id) {
    case RC::ReqHZ: {
      V10::ReqHZBody b{};
      if (!Decode(m, &b)) return 1;
      // Only kind 1 needs the password; other kinds pass with 0.
      return b.kind == 1 ? check(b.password, 14, 13) : 0;
    }
    case RC::ReqRemit: {
      V10::ReqRemitBody b{};
      return Decode(m, &b) ? check(b.password, 11, 7) : 1;
    }
    case RC::ReqSetBankPwd: {
      V10::ReqSetBankPwdBody b{};
      if (!Decode(m, &b)) return 1;
      // The old password is checked before the new one, so a request that fails on both gets 4
      // rather than 6.
      if (own != b.old_password) return 4;
      return b.new_password[0] ? 0 : 6;
    }
    default: return 0;
  }
}

// A refusal from BankRefusal takes precedence over the configured result. With bank_result 0 and a
// wrong old password the reply carries 4.
void RoomRole::OnBank(Session& s, const Message& m) {
  if (config_.bank_result < 0) return;
  const uint8_t refusal = BankRefusal(m);
  const auto result = refusal ? refusal : static_cast<uint8_t>(config_.bank_result);
  // The new password is stored only when the reply reports 0, so a refused or configured failure
  // keeps the old one valid. From then on BankRefusal checks this role's requests against the new
  // one. With no password configured nothing is stored and checking stays off.
  if (m.id == RC::ReqSetBankPwd && result == 0 && config_.bank_password) {
    V10::ReqSetBankPwdBody b{};
    if (Decode(m, &b)) config_.bank_password = b.new_password;
  }
  switch (m.id) {
    case RC::ReqHZ:
      s.SendBody(RC::RespHZ, V10::RespHZBody{result, config_.bank_wallet, config_.bank_balance});
      break;
    case RC::ReqSR: {
      // 11063 begins as 11061 does; the state byte only when configured.
      Bytes body = EncodeBody(V10::RespHZBody{result, config_.bank_wallet, config_.bank_balance});
      // The optional byte changes the length of the message, so the body is built as bytes and
      // goes through Send instead of SendBody.
      if (config_.bank_password_state >= 0) body.push_back(static_cast<uint8_t>(config_.bank_password_state));
      s.Send(RC::RespSR, body);
      break;
    }
    case RC::ReqRemit: s.SendBody(RC::RespRemit, V10::RespRemitBody{result, config_.bank_balance}); break;
    default: s.SendBody(RC::RespSetBankPwd, V10::U8Body{result}); break;
  }
}

void RoomRole::OnUseProps(Session& s, const Message& m) {
  if (config_.use_props_result >= 0)
    AnswerUseProps(s, m, static_cast<uint8_t>(config_.use_props_result), 0, config_.use_props_text);
}

// A room chat line (kind 2 with the room's chat command) goes back to the
// room as public chat (kind 3): to the sender and, with a hub, every other
// joined player; the command word is taken off and the speaker's nickname
// put before the text. Other chat is only recorded.
void RoomRole::OnChat(Session& s, const Message& m) {
  static constexpr std::string_view kRoomChat = "CMD:CHAT:ROOM:";
  V10::ChatMsgBody chat{};
  if (!Decode(m, &chat) || chat.kind != 2) return;
  // The length is bounded by the field, since a text that fills it need not end in a zero.
  const std::string_view text(chat.text, strnlen(chat.text, sizeof chat.text));
  if (!text.starts_with(kRoomChat)) return;
  std::string speaker = std::to_string(chat.c);  // a player the room does not list: the number
  // Area and number must both match the sender's; if several records match, the last one gives the
  // name.
  for (const V10::PlayerInfoRecord& p : config_.players) {
    if (p.area_id == chat.b && p.number_id == chat.c) speaker.assign(p.nickname, strnlen(p.nickname, sizeof p.nickname));
  }
  V10::ChatMsgBody line{};
  line.kind = 3, line.a = chat.a, line.b = chat.b, line.c = chat.c;
  // An unlisted player 5 sending "CMD:CHAT:ROOM:hi" is shown as "5说：hi".
  const std::string shown = speaker + "说：" + std::string(text.substr(kRoomChat.size()));
  // At most 500 bytes are copied; a shorter text is followed by the zeros the body was initialised
  // with.
  std::memcpy(line.text, shown.data(), std::min(shown.size(), size_t{500}));
  s.SendBody(V10::ChatMsg, line);
  // The sender already has the line, so its key is left out. The area is widened to 64 bits before
  // the shift: area 1 and number 5 give 0x100000005, the same key OnJoin registers.
  if (config_.hub) config_.hub->DeliverToOthers(uint64_t{chat.b} << 32 | chat.c, V10::ChatMsg, EncodeBody(line));
}

void RoomRole::OnClientTransfer(Session& s, const Message& m) {
  auto transfer = std::make_unique<V10::ClientTransferBody>();
  if (!Decode(m, transfer.get())) return;
  const uint64_t target = uint64_t{transfer->target_area} << 32 | transfer->target_number;
  // The request's bytes are passed on unchanged. Whether the target was found does not affect the
  // answer, which carries the configured result.
  config_.hub->Deliver(target, RC::ReqClientTransfer, m.body);
  if (config_.transfer_result < 0) return;
  V10::RespClientTransferBody answer{};
  answer.result = static_cast<uint8_t>(config_.transfer_result);
  // Repeats the request's sequence, which ties the answer to its transfer.
  answer.sequence = transfer->sequence;
  answer.popup = Popup();
  s.SendBody(RC::RespClientTransfer, answer);
}

void RoomRole::OnPlayerAct(Session& s, const Message& m) {
  if (config_.player_act_result < 0) return;
  V10::RespPlayerActBody answer{};
  answer.result = static_cast<uint8_t>(config_.player_act_result);
  answer.popup = Popup();
  s.SendBody(RC::RespPlayerAct, answer);
  V10::ReqPlayerActBody request{};
  // Only action 1 answered with 0 leads on to seating. The client is then told its seat, that
  // entering the room finished and that the game starts, in that order, after the answer itself.
  if (!config_.seat_on_sit || answer.result != 0 || !Decode(m, &request) || request.action != 1) return;
  V10::PlayerStateInfoBody seated{};
  seated.state = 1;
  seated.table = request.desk;
  seated.seat = request.chair;
  seated.area_id = config_.area_id;
  seated.number_id = config_.number_id;
  s.SendBody(RC::PlayerStateInfo, seated);
  // The room id comes from the latest OnJoin, so it is the one the client was given there.
  s.SendBody(RC::EnterRoomFinish, V10::U32Body{joined_room_});
  s.SendBody(RC::StartGame, V10::U8Body{0});
}

// Each path runs the session to its end: scripted game steps, plain message handling, or message
// handling that also serves the cue queue.
void RoomRole::Run(Session& session) {
  if (config_.game_seat && !config_.game.mahjong_steps.empty()) {
    // The game traffic the room relays plays the hand.
    RunGameSteps(*config_.game.steps_table, *this, session, config_.game.mahjong_steps, *config_.game.mahjong_record,
                 MahjongLink::kRoom, config_.cues.get());
  } else if (!config_.cues) {
    // Returning here skips the hub's Leave. That loses nothing, because the constructor gives
    // every role with a hub a queue, so a role without a queue has no hub.
    return PeerRole::Run(session);
  } else {
    RunWithCues(*this, session, *config_.cues);
  }
  // Does nothing if the session never joined or if a newer session has taken over the player's
  // entry.
  if (config_.hub) config_.hub->Leave(uint64_t{config_.area_id} << 32 | config_.number_id, config_.cues.get());
}

void RoomRole::OnGameConnect(Session& s, const Message&) { AnswerGameConnect(s, config_.game); }

void RoomRole::OnGameLeft(Session& s) {
  // The player stands up: 11027 state 0 off every desk, to the room's link
  // (this one when the room relays the game, else the joined one).
  V10::PlayerStateInfoBody standing{};
  standing.table = kNoDesk;
  standing.seat = kNoChair;
  standing.area_id = config_.area_id;
  standing.number_id = config_.number_id;
  // joins_ above 0 marks this link as the room's own, so it can be sent to directly; otherwise the
  // joined session is reached through the hub.
  if (joins_ > 0) {
    s.SendBody(RC::PlayerStateInfo, standing);
  } else if (config_.hub) {
    config_.hub->Deliver(uint64_t{config_.area_id} << 32 | config_.number_id, RC::PlayerStateInfo,
                         EncodeBody(standing));
  }
}

V10::PopupRecord RoomRole::Popup() const {
  V10::PopupRecord p = V10::PopupRecord::RoomDefault();
  // An empty configured title keeps the default one, whereas the message is copied in every case.
  if (!config_.popup_title.empty()) CopyField(p.title, config_.popup_title);
  CopyField(p.message, config_.popup_message);
  return p;
}

void RoomRole::Pause(Session& s) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.step_delay_ms);
  // Sleeps in slices of at most 10 ms so that a stopping session is noticed soon instead of after
  // the full delay. A delay of 25 ms takes three slices, about 30 ms.
  while (!s.Stopping() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(10, config_.step_delay_ms)));
  }
}

void RoomRole::OnVersion(Session& s, const Message& m) {
  // After the join, a version check comes from the relayed game client; a
  // game client linking to the room's address itself asks with its own
  // version (major 1: 1xxxxxxxx) on a link that never joins.
  V10::U32Body asked{};
  // Integer division leaves the leading digit of a nine-digit version: 123456789 gives 1,
  // 200000000 gives 2.
  const bool game_client = Decode(m, &asked) && asked.value / 100000000 == 1;
  // Decided before Pause, so a game client's version answer does not wait for the room's step
  // delay.
  if (config_.game_seat && (joins_ > 0 || game_client)) return AnswerGameVersion(s, config_.game);
  Pause(s);
  V10::RespCheckClientVerBody answer{};
  answer.result = config_.version_result;
  answer.version = config_.version_answer;
  answer.popup = Popup();
  s.SendBody(V10::RespCheckClientVer, answer);
}

// Recomputes the digest from the request's own fields and compares all 16 bytes. A mismatch or an
// undecodable request is answered with 63 in place of the configured result, and the rest of the
// answer is filled in either way.
void RoomRole::OnPlayerConnect(Session& s, const Message& m) {
  V10::PlayerDataBody answer{};
  V10::PlayerConnectBody request{};
  bool digest_ok = false;
  if (Decode(m, &request)) {
    uint8_t digest[16];
    V10::PlayerConnectDigest(request.area_id, request.number_id, request.account, request.session_id, digest);
    digest_ok = std::memcmp(digest, request.digest, 16) == 0;
  }
  answer.result = digest_ok ? config_.player_data_result : 63;
  answer.area_id = config_.area_id;
  answer.number_id = config_.number_id;
  // Copies at most 32 bytes; a shorter session leaves the remaining bytes zero.
  std::memcpy(answer.session, config_.session.data(), std::min<size_t>(config_.session.size(), 32));
  answer.popup = Popup();
  Pause(s);
  s.SendBody(RC::PlayerData, answer);
}

void RoomRole::OnRoomInfo(Session& s, const Message&) {
  Pause(s);
  // The count is announced before the records. An empty room list still sends the opening and
  // closing messages.
  SendBatch(s, RC::RespRoomInfo, static_cast<int16_t>(config_.rooms.size()), 0);
  for (const auto& room : config_.rooms) {
    auto answer = std::make_unique<V10::RespRoomInfoBody>();
    // Clears every byte, including padding and any default member values, so only the fields set
    // below can be nonzero.
    std::memset(static_cast<void*>(answer.get()), 0, sizeof *answer);
    answer->server_id = 1;
    answer->game_id = 7;
    answer->room_count = static_cast<uint16_t>(config_.rooms.size());
    answer->room.room_id = room.id;
    CopyField(answer->room.name, room.name);
    answer->room.mode = room.mode;
    answer->room.words[0] = static_cast<uint16_t>(room.desk_count);
    answer->room.words[1] = static_cast<uint16_t>(room.seats_per_desk);
    answer->room.value_b = room.bank;
    s.SendBody(RC::RespRoomInfo, *answer);
  }
  SendBatch(s, RC::RespRoomInfo, 0, 1);
}

// The listed players a desk of the room has a chair for (those standing
// too); a room the list does not name takes them all.
std::vector<V10::PlayerInfoRecord> RoomRole::PlayersFitting(uint32_t room_id) const {
  // -1 stands for no limit and stays when the room is unlisted or has no positive seat count.
  // Seats count from 0: with 4 chairs, seats 0 to 3 and the standing 0xFF pass, and seat 4 is
  // dropped.
  int32_t chairs = -1;
  for (const auto& room : config_.rooms)
    if (room.id == room_id && room.seats_per_desk > 0) chairs = room.seats_per_desk;
  std::vector<V10::PlayerInfoRecord> out;
  for (const V10::PlayerInfoRecord& p : config_.players)
    if (chairs < 0 || p.seat == 0xFF || p.seat < chairs) out.push_back(p);
  return out;
}

void RoomRole::OnJoin(Session& s, const Message& m) {
  V10::ReqJoinRoomBody request{};
  Decode(m, &request);
  V10::RespJoinRoomBody answer{};
  answer.result = config_.join_result;
  // joins_ is not yet raised here, so join_mode_later applies from the second join on.
  answer.join_mode = joins_ > 0 && config_.join_mode_later >= 0 ? static_cast<uint8_t>(config_.join_mode_later)
                                                                 : config_.join_mode;
  answer.room_id = config_.join_room_id ? config_.join_room_id : request.room_id;
  answer.popup = Popup();
  // Counted before the result is looked at, so a refused join also makes joins_ positive for
  // OnVersion and OnGameLeft.
  ++joins_;
  joined_room_ = answer.room_id;
  // In the hub before the answer, so a transfer sent once the answer is seen
  // finds this session.
  if (config_.join_result == 0 && config_.hub) {
    config_.hub->Join(uint64_t{config_.area_id} << 32 | config_.number_id, config_.cues);
  }
  Pause(s);
  s.SendBody(RC::RespJoinRoom, answer);
  if (config_.join_result != 0) return;
  // Each batch message waits its step: the client shows every count.
  std::vector<std::pair<uint16_t, Bytes>> batches;
  // Builds one complete batch: opening with the count, the records, closing. Two tables make four
  // messages and an empty list makes two.
  auto batch = [&](uint16_t id, const auto& records) {
    batches.emplace_back(V10::BatchProtocol, EncodeBody(V10::BatchProtocolBody{0, id, static_cast<int16_t>(records.size())}));
    for (const auto& r : records) batches.emplace_back(id, EncodeBody(r));
    batches.emplace_back(V10::BatchProtocol, EncodeBody(V10::BatchProtocolBody{1, id, 0}));
  };
  batch(RC::TableInfo, config_.tables);
  // Filters by the room id sent in the answer, which may be the configured join_room_id and not
  // the room asked for.
  batch(RC::PlayerInfo, PlayersFitting(answer.room_id));
  for (const auto& [id, body] : batches) {
    Pause(s);
    s.Send(id, body);
  }
  // These follow the batches without a pause, and the close comes last so that it does not cut
  // them off.
  for (const auto& single : config_.after_join) s.Send(single.id, single.body);
  if (config_.close_after_join) s.Close();
}

// Gives the decoded fields in braces, or an empty string when the body does not decode or the id
// has no case.
std::string DescribeRoomRequest(const Message& m) {
  switch (m.id) {
    case V10::EncryptVer:
    case V10::ReqCheckClientVer:
    case RC::ReqPlayerPropsData: {
      V10::U32Body b{};
      return Decode(m, &b) ? Join({N(b.value)}) : "";
    }
    case V10::CheckAct: {
      V10::U16Body b{};
      return Decode(m, &b) ? Join({N(b.value)}) : "";
    }
    case RC::PlayerConnect: {
      V10::PlayerConnectBody b{};
      if (!Decode(m, &b)) return "";
      uint8_t digest[16];
      // The same check as in OnPlayerConnect, so the text shows whether the digest held.
      V10::PlayerConnectDigest(b.area_id, b.number_id, b.account, b.session_id, digest);
      const bool ok = std::memcmp(digest, b.digest, 16) == 0;
      return Join({N(b.kind), N(b.area_id), N(b.number_id), b.account, ok ? "digest ok" : "digest bad"});
    }
    case RC::ReqRoomInfo: {
      V10::ReqRoomInfoBody b{};
      return Decode(m, &b) ? Join({N(b.value), N(b.value2)}) : "";
    }
    case RC::ReqJoinRoom: {
      V10::ReqJoinRoomBody b{};
      return Decode(m, &b) ? Join({N(b.room_id), N(b.zero), N(b.camera)}) : "";
    }
    case RC::ReqPlayerAct: {
      V10::ReqPlayerActBody b{};
      return Decode(m, &b) ? Join({N(b.action), N(b.desk), N(b.chair), b.password}) : "";
    }
    case V10::ChatMsg: {
      V10::ChatMsgBody b{};
      return Decode(m, &b) ? Join({N(b.kind), N(b.a), N(b.b), N(b.c), b.text}) : "";
    }
    case RC::ReqDoTrustOpt: {
      V10::U8Body b{};
      return Decode(m, &b) ? Join({N(b.value)}) : "";
    }
    case RC::ReqPlayerOption: {
      V10::ReqPlayerOptionBody b{};
      if (!Decode(m, &b)) return "";
      // Joins four bytes into one number, lowest byte first: 1, 2, 0, 0 gives 513. The last byte
      // is made unsigned 32-bit before the shift, since a value of 128 or more would otherwise
      // reach the sign bit of an int.
      return Join({N(b.options[0] | b.options[1] << 8 | b.options[2] << 16 | uint32_t{b.options[3]} << 24)});
    }
    case RC::ReqClientTransfer: {
      auto b = std::make_unique<V10::ClientTransferBody>();
      if (!Decode(m, b.get())) return "";
      return Join({N(b->sender_area), N(b->sender_number), N(b->target_area), N(b->target_number), N(b->sequence),
                   N(b->length)});
    }
    case RC::ReqUserJoinQueue: {
      V10::U32Body b{};
      return Decode(m, &b) ? Join({N(b.value)}) : "";
    }
    case RC::ReqPreventCheatSignup: {
      V10::ReqPreventCheatSignupBody b{};
      return Decode(m, &b) ? Join({N(b.value_a), N(b.value_b), N(b.value_c), N(b.value_d)}) : "";
    }
    // Bank passwords are left out of the record.
    case RC::ReqHZ: {
      V10::ReqHZBody b{};
      return Decode(m, &b) ? Join({N(b.kind), N(b.amount)}) : "";
    }
    case RC::ReqRemit: {
      V10::ReqRemitBody b{};
      return Decode(m, &b) ? Join({N(b.target_number), N(b.amount), N(b.value)}) : "";
    }
    case RC::ReqUseProps: {
      V10::ReqUsePropsBody b{};
      return Decode(m, &b) ? Join({N(b.props_id), N(b.count), b.text, N(b.server_number)}) : "";
    }
    case RC::ReqVipKickUser: {
      V10::ReqVipKickUserBody b{};
      return Decode(m, &b) ? Join({N(b.area_id), N(b.number_id), b.text}) : "";
    }
    // ReqSetBankPwd has no case and ends here, so neither its old nor its new password is written
    // out.
    default:
      return "";
  }
}

namespace {

// Thrown by the readers below and caught in ParseRoomPeerConfig, which passes the text on as the
// error.
struct Fail {
  std::string why;
};

// A missing or null value gives the fallback, which is not checked against max. The limit lets
// callers narrow the result without loss: a mode of 70000 with max 0xFFFF is refused, not cut to
// 4464.
uint32_t U(const Json::Value& v, const char* name, uint32_t fallback, uint32_t max = 0xFFFFFFFFu) {
  const Json::Value& x = v[name];
  if (x.isNull()) return fallback;
  if (!x.isIntegral() || x.asInt64() < 0 || x.asInt64() > static_cast<int64_t>(max))
    throw Fail{std::string("room.") + name + " is not an integer in range"};
  return static_cast<uint32_t>(x.asUInt());
}

int64_t I64(const Json::Value& v, const char* name, int64_t fallback) {
  const Json::Value& x = v[name];
  if (x.isNull()) return fallback;
  if (!x.isInt64()) throw Fail{std::string("room.") + name + " is not a 64-bit integer"};
  return x.asInt64();
}

// A result of 0 to 255, or -1 (no answer) when missing.
int Result(const Json::Value& v, const char* name) {
  // Presence is what counts: a key set to null is present, so U turns it into 0, an answer, while
  // a missing key gives -1.
  return v.isMember(name) ? static_cast<int>(U(v, name, 0, 255)) : -1;
}

// Strings are converted from the JSON's UTF-8 to GBK here, so the configuration holds GBK and
// field sizes count GBK bytes.
std::string Text(const Json::Value& v, const char* name) {
  const Json::Value& x = v[name];
  if (x.isNull()) return std::string();
  if (!x.isString()) throw Fail{std::string("room.") + name + " is not a string"};
  return platform::Utf8ToGbk(x.asString());
}

}  // namespace

// Everything is read into a local configuration and moved to *out at the end, so a Fail partway
// leaves *out as it was. error may be null; out may not.
bool ParseRoomPeerConfig(const Json::Value& room, RoomPeerConfig* out, std::string* error) {
  try {
    if (!room.isObject()) throw Fail{"room is not an object"};
    RoomPeerConfig c;
    c.version_result = static_cast<uint8_t>(U(room, "version_result", 0, 255));
    // The fallback is the member's own default, so a missing key leaves it unchanged.
    c.version_answer = U(room, "version", c.version_answer);
    c.player_data_result = static_cast<uint8_t>(U(room, "player_data_result", 0, 255));
    c.area_id = U(room, "area_id", c.area_id);
    c.number_id = U(room, "number_id", c.number_id);
    // Tested for presence because Text returns an empty string for a missing key, which would
    // overwrite the default session.
    if (room.isMember("session")) c.session = Text(room, "session");
    c.popup_title = Text(room, "popup_title");
    c.popup_message = Text(room, "popup_message");
    // A missing list reads as null, which iterates as empty, so no rooms are added; tables and
    // players work the same way.
    for (const Json::Value& r : room["rooms"]) {
      RoomPeerConfig::Room entry{U(r, "id", 0), Text(r, "name")};
      entry.mode = static_cast<uint16_t>(U(r, "mode", 0, 0xFFFF));
      // Capped at 0x7FFF because the field is a signed 16-bit number.
      entry.desk_count = static_cast<int16_t>(U(r, "desk_count", 0, 0x7FFF));
      entry.seats_per_desk = static_cast<int16_t>(U(r, "seats_per_desk", 0, 0x7FFF));
      entry.bank = static_cast<uint8_t>(U(r, "bank", 0, 255));
      c.rooms.push_back(entry);
    }
    c.join_result = static_cast<uint8_t>(U(room, "join_result", 0, 255));
    c.join_mode = static_cast<uint8_t>(U(room, "join_mode", 0, 255));
    c.join_room_id = U(room, "join_room_id", 0);
    c.join_mode_later = Result(room, "join_mode_later");
    c.player_act_result = Result(room, "player_act_result");
    const Json::Value& seat = room["seat_on_sit"];
    if (!seat.isNull() && !seat.isBool()) throw Fail{"room.seat_on_sit is not true or false"};
    // Null reads as false, so a missing key leaves seating off.
    c.seat_on_sit = seat.asBool();
    for (const Json::Value& t : room["tables"]) {
      V10::TableRecord r{};
      r.table = static_cast<uint16_t>(U(t, "table", 0, 0xFFFF));
      r.state = static_cast<uint8_t>(U(t, "state", 0, 255));
      r.chairs = static_cast<uint8_t>(U(t, "chairs", 4, 255));
      c.tables.push_back(r);
    }
    for (const Json::Value& p : room["players"]) {
      V10::PlayerInfoRecord r{};
      r.area_id = U(p, "area_id", 0);
      r.number_id = U(p, "number_id", 0);
      CopyField(r.nickname, Text(p, "nickname"));
      // Without table and seat the player stands at no desk, and PlayersFitting keeps such a
      // player for any room.
      r.table = static_cast<uint16_t>(U(p, "table", 0xFFFF, 0xFFFF));
      r.seat = static_cast<uint8_t>(U(p, "seat", 0xFF, 0xFF));
      r.state = static_cast<uint16_t>(U(p, "state", 0, 0xFFFF));
      c.players.push_back(r);
    }
    const Json::Value& close = room["close_after_join"];
    if (!close.isNull() && !close.isBool()) throw Fail{"room.close_after_join is not true or false"};
    c.close_after_join = close.asBool();
    c.bank_result = Result(room, "bank_result");
    c.bank_wallet = I64(room, "bank_wallet", 0);
    c.bank_balance = I64(room, "bank_balance", 0);
    c.bank_password_state = Result(room, "bank_password_state");
    // The presence of this key is what turns on the checks in BankRefusal.
    if (room.isMember("bank_password")) c.bank_password = Text(room, "bank_password");
    c.use_props_result = Result(room, "use_props_result");
    c.use_props_text = Text(room, "use_props_text");
    // Limits each pause to one minute; OnJoin pauses before its answer and again before every
    // batch message, so the delays add up.
    c.step_delay_ms = U(room, "step_delay_ms", 0, 60000);
    *out = std::move(c);
    return true;
  } catch (const Fail& f) {
    if (error) *error = f.why;
    return false;
  }
}

}  // namespace peers
