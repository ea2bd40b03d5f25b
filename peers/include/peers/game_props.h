// The game server's props answers to a game client that connects directly
// (through the room these are the room's): 11050 with 11051, 11052 with
// 11053, and the pushes that follow a granted use (11054, 11055, 11056).
// The bodies are the protocol's own (protocol/v10/bodies.h).
#pragma once

#include <optional>
#include <string>

#include "peers/peer_server.h"
#include "protocol/v10/bodies.h"

namespace peers {

struct GamePropsConfig {
  // 11050 is answered with 11051 of `props_data` from the request with this
  // number on (1 the first); 0 never.
  int props_data_from = 0;
  Protocol::V10::PlayerPropsRecord props_data{};
  // 11052 is answered with 11053 {use_props_result, the props id, the count
  // asked, use_props_gold, use_props_text (GBK)}; -1 never.
  int use_props_result = -1;
  uint32_t use_props_gold = 0;
  std::string use_props_text;
  // Sent in this order after each answer of result 0.
  std::optional<Protocol::V10::RptAttUpdateBody> attribute_update;  // 11054
  std::optional<Protocol::V10::OtherTimePropsBody> timed_props;     // 11055
  std::optional<Protocol::V10::HintUsePropsBody> use_hint;          // 11056
};

// 11052 answered with 11053 {result, the props id, the count asked, the gold
// spent, text (GBK)}; false (nothing sent) when the request does not read.
bool AnswerUseProps(Session& s, const Message& request, uint8_t result, uint32_t gold_spent, const std::string& text);

// Gives the role the props answers; their request counts live with the
// role (one role per session).
void AddGamePropsAnswers(HandlerRole& role, const GamePropsConfig& config);

}  // namespace peers
