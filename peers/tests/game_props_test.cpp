// The game role's props answers to a client of its own: when 11050 is
// answered, what 11052 gets and the pushes after a granted use.
#include "peers/game_props.h"

#include <gtest/gtest.h>

#include <cstring>

#include "peers/frame_client.h"
#include "peers/game_role.h"
#include "protocol/v10/ids.h"

namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using namespace std::chrono_literals;

// Each test sets up a GamePropsConfig, calls Start for a server and a connected client, then sends
// requests and reads what comes back. Start has to come before SendUse or IdsWithin, since both
// use client_.
class GamePropsAnswers : public ::testing::Test {
 protected:
  void Start(const peers::GamePropsConfig& props) {
    peers::GamePeerConfig config;
    config.props = props;
    peers::PeerOptions o;
    o.make_role = [config] { return std::make_unique<peers::GameRole>(config); };
    server_ = std::make_unique<peers::PeerServer>(o);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    client_ = std::make_unique<peers::FrameClient>();
    ASSERT_TRUE(client_->Connect(server_->port(), &error)) << error;
    ASSERT_GT(client_->Handshake(), 0);
  }
  // Also called by hand between cases, so it must bear running twice: a second run finds server_
  // empty and skips Stop. The check also covers a Start that was never reached.
  void TearDown() override {
    client_.reset();
    if (server_) server_->Stop();
    server_.reset();
    received_.clear();
  }
  // Reads until nothing arrives for the given time. The wait starts anew after each message, so
  // the call lasts at least that long; the messages are also kept in received_ for checks on their
  // bodies.
  std::vector<uint16_t> IdsWithin(std::chrono::milliseconds wait) {
    std::vector<uint16_t> ids;
    while (auto m = client_->Receive(wait)) ids.push_back(m->id), received_.push_back(*m);
    return ids;
  }
  void SendUse(uint32_t props_id, uint32_t count) {
    V10::ReqUsePropsBody use{};
    use.props_id = props_id, use.count = count, use.server_number = props_id;
    std::strcpy(use.text, "areaid=3;numid=2002;");
    ASSERT_TRUE(client_->Send(RC::ReqUseProps, peers::EncodeBody(use)));
  }

  std::unique_ptr<peers::PeerServer> server_;
  std::unique_ptr<peers::FrameClient> client_;
  std::vector<peers::Message> received_;
};

TEST_F(GamePropsAnswers, PropsDataFromTheNthRequestOn) {
  peers::GamePropsConfig props;
  // Counted from 1: the first request stays without an answer, the second and third both get the
  // record.
  props.props_data_from = 2;
  props.props_data.gold = 250;
  props.props_data.props_count = 1;
  props.props_data.props_ids[0] = 50, props.props_data.props_counts[0] = 3;
  Start(props);
  const peers::Bytes request = peers::EncodeBody(V10::U32Body{0});
  ASSERT_TRUE(client_->Send(RC::ReqPlayerPropsData, request));
  // Silence can only be shown by waiting, so this line costs the full 300 ms.
  EXPECT_TRUE(IdsWithin(300ms).empty());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(client_->Send(RC::ReqPlayerPropsData, request));
    auto answer = client_->Receive(2s);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->id, RC::RespPlayerPropsData);
    V10::PlayerPropsRecord record;
    V10::ReadBody(answer->body.data(), answer->body.size(), &record);
    EXPECT_EQ(record.gold, 250u);
    ASSERT_EQ(record.props_count, 1u);
    EXPECT_EQ(record.props_counts[0], 3u);
  }
  // A use without a configured answer gets nothing.
  SendUse(50, 1);
  EXPECT_TRUE(IdsWithin(300ms).empty());
}

TEST_F(GamePropsAnswers, UseAnswersAndThePushesAfterAGrantedOne) {
  struct Case {
    const char* name;
    int result;
    std::vector<uint16_t> ids;
  };
  // The ids are compared in order, so the answer must come first and the pushes in this sequence.
  const Case cases[] = {
      {"granted", 0, {RC::RespUseProps, RC::RptAttUpdate, RC::OtherTimeProps, RC::HintUseProps}},
      {"refused", 3, {RC::RespUseProps}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peers::GamePropsConfig props;
    props.use_props_result = c.result;
    props.use_props_gold = 300;
    props.use_props_text = "ok";
    V10::RptAttUpdateBody charm{};
    charm.number_id = 1001, charm.area_id = 3, charm.charm = 35;
    // The pushes are configured in both cases; only the result decides whether they are sent, so
    // the refused case shows that they are held back.
    props.attribute_update = charm;
    props.timed_props = V10::OtherTimePropsBody{};
    V10::HintUsePropsBody hint{};
    hint.props_id = 51;
    props.use_hint = hint;
    Start(props);
    SendUse(51, 4);
    EXPECT_EQ(IdsWithin(300ms), c.ids);
    ASSERT_FALSE(received_.empty());
    V10::RespUsePropsBody answer;
    V10::ReadBody(received_[0].body.data(), received_[0].body.size(), &answer);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.props_id, 51u);
    // The answer repeats the count of the request, 4, while value_b carries the configured gold.
    EXPECT_EQ(answer.value_a, 4u);
    EXPECT_EQ(answer.value_b, 300u);
    EXPECT_STREQ(answer.text, "ok");
    // Ends this case's server and empties received_, so that received_[0] is the next case's own
    // answer.
    TearDown();
  }
}

}  // namespace
