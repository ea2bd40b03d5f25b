// What the peer's record must hold after the whole hand of the driver
// (whole_hand_driver.h): the bid of three, no double, the five plays with
// their cards (in any order, the unused places 0) and the ready.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <vector>

#include "peers/mahjong_script.h"
#include "peers/script.h"
#include "whole_hand_driver.h"

namespace doudizhu::test {

inline void ExpectWholeHandSent(const std::vector<peers::MahjongSentMessage>& messages) {
  const std::vector<OwnPlay>& plays = WholeHandPlays();
  ASSERT_EQ(messages.size(), WholeHandMessageCount());
  EXPECT_EQ(messages[0].fields, R"({"bid":3,"seat":1})");
  EXPECT_EQ(messages[1].fields, R"({"doubled":0,"seat":1})");
  for (size_t i = 0; i < plays.size(); ++i) {
    Json::Value fields;
    ASSERT_TRUE(peers::ParseJsonText(messages[2 + i].fields, &fields, nullptr));
    std::vector<int> cards;
    for (const Json::Value& c : fields["cards"]) cards.push_back(c.asInt());
    const std::vector<int>& expected = plays[i].numbers;
    ASSERT_GE(cards.size(), expected.size()) << messages[2 + i].fields;
    EXPECT_TRUE(std::is_permutation(expected.begin(), expected.end(), cards.begin())) << messages[2 + i].fields;
    EXPECT_TRUE(std::all_of(cards.begin() + static_cast<long>(expected.size()), cards.end(), [](int c) { return c == 0; }));
  }
  EXPECT_EQ(messages.back().name, "Ready");
  EXPECT_TRUE(messages.back().expected);
}

}  // namespace doudizhu::test
