// The social request bodies as the server reads them, their log lines, the
// player menu by friend state and follow relation, and the commands.
#include "chess/framework/social_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chess/framework/framework_messages.h"
#include "chess/framework/player_item.h"
#include "protocol/packet_stream.h"

namespace chess::framework {
namespace {

// Goes through SetData, as a received player message would. The ids 7 and 9 are what the body
// checks below expect, and both texts must fit their message fields with the terminator.
PlayerItem Player(const char* nickname, const char* number, uint16_t seat = 3) {
  PlayerDataMessage m;
  m.bid = 7;
  m.nid = 9;
  std::strcpy(m.nickname, nickname);
  std::strcpy(m.numberId, number);
  m.seat = seat;
  PlayerItem r;
  r.SetData(m);
  return r;
}

// Reads one string and moves the stream past it. The buffer has room for the 1100 characters of
// the longest post below, so a request that failed to shorten it would show up here.
std::string ReadText(PacketStream& s) {
  char text[2048] = {};
  s.ReadString(text, sizeof text);
  return text;
}

// Each body is read field by field in sending order, and Remaining() == 0 shows that nothing
// follows the last field.
TEST(SocialRequests, BodiesAndLogLines) {
  const PlayerItem tom = Player("Tom", "12345");
  {
    // The name given differs from the nickname on purpose: the body must carry "Tommy" while the
    // log line keeps "Tom".
    SocialRequest r = FriendOpRequest(tom, "Tommy", kBlacklistAdd);
    EXPECT_EQ(r.id, kReqFriendOp);
    EXPECT_EQ(r.log, "【好友提示】FriendOpMsg[name = Tom][ op = 2]!");
    PacketStream s = PacketStream::Reader(r.body.data(), r.body.size());
    EXPECT_EQ(s.ReadU32(), 7u);
    EXPECT_EQ(s.ReadU32(), 9u);
    EXPECT_EQ(ReadText(s), "Tommy");
    EXPECT_EQ(s.ReadU32(), 2u);
    EXPECT_EQ(s.ReadU64(), 12345u);
    EXPECT_EQ(s.Remaining(), 0u);
  }
  {
    SocialRequest r = RelationForceRequest(tom, kUnfollow);
    EXPECT_EQ(r.id, kReqRelationForce);
    EXPECT_EQ(r.log, "【关注提示】ReqRelationForce[name = Tom][ op = 1]!");
    PacketStream s = PacketStream::Reader(r.body.data(), r.body.size());
    s.ReadU32();
    s.ReadU32();
    // Here the operation takes one byte and the number comes before the name; the friend operation
    // above uses four bytes and puts the name first.
    EXPECT_EQ(s.ReadU8(), 1u);
    EXPECT_EQ(s.ReadU64(), 12345u);
    EXPECT_EQ(ReadText(s), "Tom");
    EXPECT_EQ(s.Remaining(), 0u);
  }
  {
    // An empty number text is sent as ptnumid 0.
    SocialRequest r = UserRecentRequest(Player("Ann", ""));
    EXPECT_EQ(r.log, "【微博提示】ReqGetUserRecent[name = Ann]!");
    // Two ids of 4 bytes and a number of 8 make 16, so no text is sent.
    ASSERT_EQ(r.body.size(), 16u);
    PacketStream s = PacketStream::Reader(r.body.data(), r.body.size());
    s.ReadU32();
    s.ReadU32();
    EXPECT_EQ(s.ReadU64(), 0u);
  }
  SocialRequest signUp = SignUpRequest();
  EXPECT_EQ(signUp.id, kReqSignUp);
  EXPECT_TRUE(signUp.body.empty());
  EXPECT_EQ(signUp.log, "【报名提示】ReqSignUp!");
}

// A post is limited to 1023 bytes. 1022 letters and a two-byte character would need 1024, so the
// character goes and 1022 remain. Of the picture path only the part after the last slash or
// backslash is sent, and a null path counts as an empty one.
TEST(SocialRequests, MicroblogTextsAndPicture) {
  struct Case {
    std::string post;
    const char* picture;
    std::string sentPost;
    std::string sentPicture;
  } cases[] = {
      {"hello", "D:\\Game\\BufferImage\\20261217104800.jpg", "hello", "20261217104800.jpg"},
      {"hello", "/work/Games/BufferImage/shot.jpg", "hello", "shot.jpg"},
      {"hello", "", "hello", ""},
      {"hello", nullptr, "hello", ""},
      {std::string(1100, 'a'), "", std::string(1023, 'a'), ""},
      // A double-byte character that would not fit whole is left out.
      {std::string(1022, 'a') + "中", "", std::string(1022, 'a'), ""},
  };
  for (const Case& c : cases) {
    SocialRequest r = MicroblogRequest(c.post.c_str(), c.picture);
    EXPECT_EQ(r.id, kReqMicroblog);
    PacketStream s = PacketStream::Reader(r.body.data(), r.body.size());
    EXPECT_EQ(ReadText(s), c.sentPost);
    EXPECT_EQ(ReadText(s), c.sentPicture);
    EXPECT_EQ(s.Remaining(), 0u);
    // The log line shows the texts as sent, after shortening, not as the caller passed them.
    EXPECT_EQ(r.log, "【微博提示】ReqSendTwitterMsg[" + c.sentPost + "][" + c.sentPicture + "]!");
  }
  // A long nickname is cut to its field in the follow-state query.
  PlayerItem longName;
  uint8_t raw[kPlayerDataSize] = {};
  // The rest of the buffer stays zero, which ends the nickname after 63 characters and leaves the
  // number text empty, hence the number 0 at the end.
  std::memset(raw + kOffNickname, 'n', 63);
  longName.SetData(raw);
  SocialRequest r = FollowStateRequest(longName);
  PacketStream s = PacketStream::Reader(r.body.data(), r.body.size());
  s.ReadU32();
  s.ReadU32();
  EXPECT_EQ(ReadText(s), std::string(63, 'n'));
  EXPECT_EQ(s.ReadU64(), 0u);
}

TEST(PlayerMenu, ItemsByFriendStateAndFollowRelation) {
  // Enabled commands in menu order 7, 4, 0, 1, 5, 6, 2, 3.
  struct Case {
    // Each digit of enabled belongs to the command at the same place in 74015623. For {1, 1},
    // "11010110" switches 0 off and 1 on, then 5 off and 6 on. Friend state 3 also switches off 4
    // and 2 and leaves 3 on, while follow relation 2 switches off both 5 and 6.
    uint8_t friendState, followRelation;
    const char* enabled;
  } cases[] = {
      {0, 0, "11101010"}, {2, 0, "11101010"}, {1, 1, "11010110"},
      {3, 0, "10001001"}, {3, 1, "10000101"}, {0, 2, "11100010"},
  };
  for (const Case& c : cases) {
    PlayerItem p = Player("Tom", "1", 4);
    p.friendState = c.friendState;
    p.followRelation = c.followRelation;
    std::vector<PlayerMenuItem> items = PlayerMenuItems(p, false);
    ASSERT_EQ(items.size(), 8u);
    std::string enabled, commands;
    for (const PlayerMenuItem& item : items) {
      enabled += item.enabled ? '1' : '0';
      // One character per command, which works because the commands are single digits.
      commands += static_cast<char>('0' + item.command);
      EXPECT_EQ(item.seat, 4);
    }
    EXPECT_EQ(commands, "74015623");
    EXPECT_EQ(enabled, c.enabled) << int(c.friendState) << " " << int(c.followRelation);
  }
  EXPECT_STREQ(PlayerMenuItems(Player("Tom", "1"), false)[7].text, "移出黑名单");

  PlayerItem self = Player("Me", "2");
  // State 3 would switch off most commands for another player; for the own player the menu is a
  // lone refresh item, enabled regardless.
  self.friendState = 3;
  std::vector<PlayerMenuItem> own = PlayerMenuItems(self, true);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].command, kFriendRefresh);
  EXPECT_STREQ(own[0].text, "刷新");
  EXPECT_TRUE(own[0].enabled);
}

// Order counts as well as content: a refresh yields three requests with the friend operation last,
// which is why index 2 is used below. Command 8 is not in the menu and must yield no request at
// all.
TEST(PlayerMenu, CommandsSendTheirRequests) {
  const PlayerItem tom = Player("Tom", "5");
  struct Case {
    uint32_t command;
    std::vector<uint16_t> ids;
  } cases[] = {
      {kFriendRefresh, {kReqUserRecent, kReqFollowState, kReqFriendOp}},
      {kFriendAdd, {kReqFriendOp}},
      {kInstantMessage, {kReqFriendOp}},
      {kMenuFollow, {kReqRelationForce}},
      {kMenuUnfollow, {kReqRelationForce}},
      {8, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> ids;
    for (const SocialRequest& r : MenuCommandRequests(tom, c.command)) ids.push_back(r.id);
    EXPECT_EQ(ids, c.ids) << c.command;
  }
  // The friend operations carry the command as op and the nickname as name.
  SocialRequest refresh = MenuCommandRequests(tom, kFriendRefresh)[2];
  EXPECT_EQ(refresh.log, "【好友提示】FriendOpMsg[name = Tom][ op = 7]!");
  SocialRequest unfollow = MenuCommandRequests(tom, kMenuUnfollow)[0];
  // The operation byte follows the two 4-byte ids, so it sits at offset 8.
  EXPECT_EQ(unfollow.body[8], kUnfollow);
  SocialRequest remove = MenuCommandRequests(tom, kBlacklistRemove)[0];
  PacketStream s = PacketStream::Reader(remove.body.data(), remove.body.size());
  s.ReadU32();
  s.ReadU32();
  EXPECT_EQ(ReadText(s), "Tom");
  EXPECT_EQ(s.ReadU32(), kBlacklistRemove);
}

}  // namespace
}  // namespace chess::framework
