#include "peers/game_role.h"

#include <json/json.h>

#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

namespace {

bool ParseHex(const std::string& text, Bytes* out) {
  out->clear();
  int high = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c == ' ') continue;
    else return false;
    if (high < 0) {
      high = v;
    } else {
      out->push_back(static_cast<uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return high < 0;
}

}  // namespace

void AnswerGameVersion(Session& session, const GamePeerConfig& config) {
  V10::RespCheckClientVerBody answer{};
  answer.result = config.version_result;
  answer.version = config.version_answer;
  answer.popup = V10::PopupRecord::RoomDefault();
  session.SendBody(V10::RespCheckClientVer, answer);
}

void AnswerGameConnect(Session& session, const GamePeerConfig& config) {
  session.Send(Seat::CMDT_RESP_PLAYERCONNECT, Bytes{config.connect_result});
  if (config.connect_result != 0) return;
  for (const Bytes& body : config.to_client) session.Send(Seat::CMDT_GAME_TOCLIENT, body);
}

bool ParseGamePeerConfig(const Json::Value& game, GamePeerConfig* out, std::string* error) {
  if (!game.isObject()) {
    *error = "\"game\" is not an object";
    return false;
  }
  GamePeerConfig c;
  c.version_result = static_cast<uint8_t>(game.get("version_result", 0).asUInt());
  c.version_answer = game.get("version_answer", c.version_answer).asUInt();
  c.connect_result = static_cast<uint8_t>(game.get("connect_result", 0).asUInt());
  for (const Json::Value& body : game["to_client"]) {
    Bytes bytes;
    if (!body.isString() || !ParseHex(body.asString(), &bytes)) {
      *error = "\"to_client\" holds a body that is not hexadecimal text";
      return false;
    }
    c.to_client.push_back(std::move(bytes));
  }
  *out = std::move(c);
  return true;
}

GameRole::GameRole(GamePeerConfig config, std::shared_ptr<RoomCues> cues)
    : config_(std::move(config)), cues_(std::move(cues)) {
  On(V10::ReqCheckClientVer, [this](Session& s, const Message&) { AnswerGameVersion(s, config_); });
  On(Seat::CMDT_REQ_PLAYERCONNECT, [this](Session& s, const Message&) { AnswerGameConnect(s, config_); });
  AddGamePropsAnswers(*this, config_.props);
}

void GameRole::Run(Session& session) {
  if (!cues_) return PeerRole::Run(session);
  RunWithCues(*this, session, *cues_);
}

void RunWithCues(PeerRole& role, Session& session, RoomCues& cues) {
  while (session.IsOpen() && !session.Stopping()) {
    for (auto& [id, body] : cues.Take()) {
      if (id == kCueClose) {
        session.Close();
        return;
      }
      session.Send(id, body);
    }
    if (auto m = session.NextMessage(std::chrono::milliseconds(20))) role.OnMessage(session, *m);
  }
}

}  // namespace peers
