/*
 * Answers a client's requests about props from a scripted configuration. AddGamePropsAnswers
 * registers two handlers that share one GamePropsAnswers object, so its request count lasts as
 * long as the handlers do. AnswerUseProps builds the reply to a use request and can also be called
 * on its own.
 */
#include "peers/game_props.h"

#include <memory>

#include "body_fields.h"
#include "protocol/v10/ids.h"

namespace peers {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

class GamePropsAnswers {
 public:
  explicit GamePropsAnswers(GamePropsConfig config) : config_(std::move(config)) {}

  void OnPropsDataRequest(Session& s) {
    ++requests_;
    // With props_data_from at 3, the first two requests go unanswered and the third and later ones
    // get the data; zero or less answers none.
    if (config_.props_data_from <= 0 || requests_ < config_.props_data_from) return;
    s.SendBody(RC::RespPlayerPropsData, config_.props_data);
  }

  void OnUseProps(Session& s, const Message& m) {
    if (config_.use_props_result < 0) return;
    const auto result = static_cast<uint8_t>(config_.use_props_result);
    // The follow-up messages need a decoded request and result 0, and they come after the reply
    // itself.
    if (!AnswerUseProps(s, m, result, config_.use_props_gold, config_.use_props_text) || result != 0) return;
    if (config_.attribute_update) s.SendBody(RC::RptAttUpdate, *config_.attribute_update);
    if (config_.timed_props) s.SendBody(RC::OtherTimeProps, *config_.timed_props);
    if (config_.use_hint) s.SendBody(RC::HintUseProps, *config_.use_hint);
  }

 private:
  GamePropsConfig config_;
  int requests_ = 0;
};

}  // namespace

bool AnswerUseProps(Session& s, const Message& m, uint8_t result, uint32_t gold_spent, const std::string& text) {
  V10::ReqUsePropsBody request{};
  if (!Decode(m, &request)) return false;
  V10::RespUsePropsBody answer{};
  answer.result = result;
  answer.props_id = request.props_id;
  answer.value_a = request.count;
  answer.value_b = gold_spent;
  CopyField(answer.text, text);
  s.SendBody(RC::RespUseProps, answer);
  return true;
}

void AddGamePropsAnswers(HandlerRole& role, const GamePropsConfig& config) {
  auto answers = std::make_shared<GamePropsAnswers>(config);
  role.On(RC::ReqPlayerPropsData, [answers](Session& s, const Message&) { answers->OnPropsDataRequest(s); });
  role.On(RC::ReqUseProps, [answers](Session& s, const Message& m) { answers->OnUseProps(s, m); });
}

}  // namespace peers
