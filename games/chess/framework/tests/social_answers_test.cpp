// The social answers as the server writes them: optional fields, the
// notice by result, refused bodies, and the player look-up by number or id.
#include "chess/framework/social_answers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "chess/framework/framework_messages.h"
#include "chess/framework/player_item.h"
#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

std::vector<uint8_t> Body(const std::function<void(PacketStream&)>& write) {
  std::vector<uint8_t> buffer(4096);
  PacketStream s = PacketStream::Writer(buffer.data(), buffer.size());
  write(s);
  buffer.resize(s.Position());
  return buffer;
}

void WriteNotice(PacketStream& s) {
  s.WriteU8(1);
  s.WriteString("first");
  s.WriteString("second");
  s.WriteU32(0);
  s.WriteU8(0);
  s.WriteU32(0);
  s.WriteString("third");
  s.WriteU8(0);
}

TEST(SocialAnswers, Readers) {
  // 11264 with a notice (result 2) and ptnumid; without both.
  auto friendOp = [](uint8_t result, bool number) {
    return Body([=](PacketStream& s) {
      s.WriteU8(result);
      s.WriteU32(3);
      s.WriteU32(4);
      s.WriteString("Tom");
      s.WriteU32(1);
      if (result == 2) WriteNotice(s);
      if (number) s.WriteU64(77);
    });
  };
  std::vector<uint8_t> body = friendOp(2, true);
  std::optional<FriendOpAnswer> a = ReadFriendOpAnswer(body.data(), body.size());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->text, "Tom");
  EXPECT_EQ(a->op, 1u);
  EXPECT_EQ(a->notice.text2, "second");
  EXPECT_EQ(a->notice.text3, "third");
  EXPECT_EQ(a->ptnumid, 77u);
  body = friendOp(0, false);
  a = ReadFriendOpAnswer(body.data(), body.size());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->notice.text2, "");
  EXPECT_FALSE(a->ptnumid);
  // A body that ends early, and one whose ptnumid is cut, are refused or read without it.
  EXPECT_FALSE(ReadFriendOpAnswer(body.data(), body.size() - 1));
  EXPECT_FALSE(ReadFriendOpAnswer(nullptr, 0));
  body = friendOp(0, true);
  a = ReadFriendOpAnswer(body.data(), body.size() - 1);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->ptnumid);

  // 11262: result 3 has no notice; result 2 does.
  body = Body([](PacketStream& s) { s.WriteU8(3); });
  std::optional<MicroblogAnswer> m = ReadMicroblogAnswer(body.data(), body.size());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notice.text2, "");
  body = Body([](PacketStream& s) {
    s.WriteU8(2);
    WriteNotice(s);
  });
  m = ReadMicroblogAnswer(body.data(), body.size());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->notice.text1, "first");

  // A text at or above its field is refused.
  body = Body([](PacketStream& s) {
    s.WriteU32(1);
    s.WriteU32(2);
    s.WriteString(std::string(128, 'x').c_str());
    s.WriteU8(1);
  });
  EXPECT_FALSE(ReadFollowStateAnswer(body.data(), body.size()));

  body = Body([](PacketStream& s) {
    s.WriteU32(1);
    s.WriteU32(2);
    s.WriteString("recent post");
    s.WriteString("when");
  });
  std::optional<UserRecentAnswer> r = ReadUserRecentAnswer(body.data(), body.size());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->textA, "recent post");
  EXPECT_EQ(r->textB, "when");

  body = Body([](PacketStream& s) {
    s.WriteU8(1);
    s.WriteU8(9);
    for (int i = 0; i < 2; ++i) s.WriteU32(i);
    s.WriteU8(0);
    for (int i = 0; i < 2; ++i) s.WriteU32(i);
    WriteNotice(s);
  });
  std::optional<SignUpAnswer> sign = ReadSignUpAnswer(body.data(), body.size());
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->b, 9u);
  EXPECT_EQ(sign->notice.text3, "third");
}

PlayerItem Player(uint32_t bid, uint32_t nid, const char* number) {
  PlayerDataMessage m;
  m.bid = bid;
  m.nid = nid;
  std::strcpy(m.numberId, number);
  PlayerItem p;
  p.SetData(m);
  return p;
}

TEST(SocialAnswers, PlayerLookUp) {
  std::map<uint64_t, PlayerItem> players;
  for (PlayerItem p : {Player(1, 1, ""), Player(1, 2, "0"), Player(1, 3, "500")}) players[p.Id()] = p;
  struct Case {
    std::optional<uint64_t> ptnumid;
    uint32_t bid, nid;
    uint32_t foundNid;  // 0: none
    size_t logLines;
  } cases[] = {
      {500, 9, 9, 3, 0},              // by number, whatever the id says
      {std::nullopt, 1, 2, 2, 1},     // no ptnumid: by id, not the first player without a number
      {0, 1, 3, 3, 1},                // zero ptnumid: by id
      {600, 1, 1, 1, 1},              // unknown number: by id
      {600, 7, 7, 0, 2},              // neither
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    PlayerItem* p = FindAnswerPlayer(players, c.ptnumid, c.bid, c.nid, kFollowStateLookup, log);
    EXPECT_EQ(p != nullptr ? p->Nid() : 0u, c.foundNid) << c.bid << " " << c.nid;
    EXPECT_EQ(log.size(), c.logLines);
  }
  std::vector<std::string> log;
  FindAnswerPlayer(players, 600, 7, 8, kFollowStateLookup, log);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "【关注提示】RespQueryFollowState,查无此玩家,ptnumid = 600!");
  EXPECT_EQ(log[1], "【关注提示】RespQueryFollowState,查无此玩家,bid = 7, nid = 8");
}

}  // namespace
}  // namespace chess::framework
