/*
 * Plays the server side of a game room connection from a JSON script. ParseGamePeerConfig turns
 * the script into a configuration, the GameRole constructor registers handlers that answer from
 * it, and Run picks one of four ways to drive the session. Cues queued in a RoomCues object are
 * sent between incoming messages by RunWithCues.
 */
#include "peers/game_role.h"

#include "peers/billiards_fields.h"
#include "peers/chess_fields.h"
#include "peers/tilematch_fields.h"

#include "peers/game_fields.h"

#include <json/json.h>

#include "peers/chess_framework_bodies.h"
#include "peers/doudizhu_fields.h"
#include "peers/game_inner.h"
#include "peers/table_role.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;


void AnswerGameVersion(Session& session, const GamePeerConfig& config) {
  V10::RespCheckClientVerBody answer{};
  answer.result = config.version_result;
  answer.version = config.version_answer;
  answer.popup = V10::PopupRecord::RoomDefault();
  session.SendBody(V10::RespCheckClientVer, answer);
}

void AnswerGameConnect(Session& session, const GamePeerConfig& config) {
  // The result goes first as a one-byte body; anything but 0 ends the exchange there, so the
  // scripted messages follow a successful connect alone.
  session.Send(Seat::CMDT_RESP_PLAYERCONNECT, Bytes{config.connect_result});
  if (config.connect_result != 0) return;
  for (const Bytes& body : config.to_client) session.Send(Seat::CMDT_GAME_TOCLIENT, body);
  for (const auto& [id, body] : config.outer) session.Send(id, body);
}

bool ParseGamePeerConfig(const Json::Value& game, GamePeerConfig* out, std::string* error) {
  if (!game.isObject()) {
    *error = "\"game\" is not an object";
    return false;
  }
  // Everything is read into a local configuration and moved to *out at the end, so a failed parse
  // leaves *out as it was.
  GamePeerConfig c;
  c.version_result = static_cast<uint8_t>(game.get("version_result", 0).asUInt());
  c.version_answer = game.get("version_answer", c.version_answer).asUInt();
  c.connect_result = static_cast<uint8_t>(game.get("connect_result", 0).asUInt());
  for (const Json::Value& body : game["to_client"]) {
    Bytes bytes;
    if (!body.isString() || !ParseHexBytes(body.asString(), &bytes)) {
      *error = "\"to_client\" holds a body that is not hexadecimal text";
      return false;
    }
    c.to_client.push_back(std::move(bytes));
  }
  // Inner messages join the same list as "to_client", followed by the doudizhu and chess ones. The
  // sending order is therefore fixed by this function and not by the order of keys in the script.
  for (const Json::Value& spec : game["inner"]) {
    Bytes bytes;
    if (!ParseInnerMessage(spec, &bytes, error)) return false;
    c.to_client.push_back(std::move(bytes));
  }
  c.doudizhu = game.isMember("doudizhu");
  if (!ParseDoudizhuInner(game["doudizhu"], &c.to_client, error)) return false;
  if (!chess::ParseFrameworkScript(game["chess_framework"], &c.to_client, &c.outer, error)) return false;
  for (const Json::Value& spec : game["outer"]) {
    uint16_t id = 0;
    Bytes bytes;
    if (!ParseOuterMessage(spec, &id, &bytes, error)) return false;
    c.outer.emplace_back(id, std::move(bytes));
  }
  c.echo_chat = game.get("echo_chat", false).asBool();
  // The steps of one game, read with its field table.
  for (const GameFieldTable* table :
       {&MahjongFieldTable(), &GuandanFieldTable(), &TileMatchFieldTable(), &DoudizhuFieldTable(),
        &BilliardsFieldTable(), &ChessFieldTable()}) {
    // The steps land in mahjong_steps whichever game they belong to; steps_table keeps the table
    // that Run and the chat echo need to interpret them.
    if (!game.isMember(table->StepsKey())) continue;
    if (!ParseGameSteps(*table, game[table->StepsKey()], &c.mahjong_steps, error)) return false;
    c.steps_table = table;
  }
  if (game.isMember("mahjong_record")) c.mahjong_record->SetFile(game["mahjong_record"].asString());
  if (game.isMember("table") && !(c.table = TableHub::Parse(game["table"], error))) return false;
  *out = std::move(c);
  return true;
}

void AddGameChatEcho(HandlerRole& role, const GamePeerConfig& config) {
  if (!config.echo_chat) return;
  // Without a steps table the chat identifier is 1 and the body is echoed unchanged. Both values
  // are copied into the handler, which then no longer depends on config.
  const uint16_t chat = config.steps_table != nullptr ? config.steps_table->chat_id : 1;
  void (*fill)(Bytes*) = config.steps_table != nullptr ? config.steps_table->fill_echo : nullptr;
  role.On(Seat::CMDT_GAME_TOSERVER, [chat, fill](Session& s, const Message& m) {
    std::optional<InnerMessage> inner = ReadInnerBody(m.body);
    if (!inner || inner->id != chat) return;
    if (fill == nullptr) {
      s.Send(Seat::CMDT_GAME_TOCLIENT, m.body);
      return;
    }
    // The table's function edits the payload, so the message has to be wrapped again under the
    // same inner identifier.
    fill(&inner->payload);
    s.Send(Seat::CMDT_GAME_TOCLIENT, InnerBody(inner->id, inner->payload));
  });
}

GameRole::GameRole(GamePeerConfig config, std::shared_ptr<RoomCues> cues)
    : config_(std::move(config)), cues_(std::move(cues)) {
  // The handlers capture this, so the role must stay at one address while they can run.
  On(V10::ReqCheckClientVer, [this](Session& s, const Message&) { AnswerGameVersion(s, config_); });
  On(Seat::CMDT_REQ_PLAYERCONNECT, [this](Session& s, const Message&) { AnswerGameConnect(s, config_); });
  AddGamePropsAnswers(*this, config_.props);
  AddGameChatEcho(*this, config_);
  for (const auto& [id, handler] : config_.answers) On(id, handler);
}

void GameRole::Run(Session& session) {
  // The order sets the priority: a table wins over steps, steps over cues, and plain message
  // handling is what remains.
  if (config_.table) return RunTableMember(*this, session, config_, *config_.table);
  if (!config_.mahjong_steps.empty()) {
    RunGameSteps(*config_.steps_table, *this, session, config_.mahjong_steps, *config_.mahjong_record);
    return;
  }
  if (!cues_) return PeerRole::Run(session);
  RunWithCues(*this, session, *cues_);
}

void SendWaitingCues(Session& session, RoomCues& cues) {
  for (auto& [id, body] : cues.Take()) {
    if (id == kCueClose) session.Close();
    // Checked for each cue, so once the session is closed the rest of the taken cues are dropped.
    if (!session.IsOpen()) return;
    if (id == kCueRaw) {
      session.SendRaw(body);
      continue;
    }
    session.Send(id, body);
  }
}

void RunWithCues(PeerRole& role, Session& session, RoomCues& cues) {
  while (session.IsOpen() && !session.Stopping()) {
    SendWaitingCues(session, cues);
    if (!session.IsOpen()) return;
    // The short wait bounds how long a new cue sits in the queue while the client is silent: about
    // 20 ms, plus the handling of a message.
    if (auto m = session.NextMessage(std::chrono::milliseconds(20))) role.OnMessage(session, *m);
  }
}

}  // namespace peers
