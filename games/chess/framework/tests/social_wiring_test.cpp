// The server's social answers applied by the framework: the player they
// concern, their log lines, the record and row updates before the game
// view is asked, and the fallbacks when it does not take them.
#include <gtest/gtest.h>

#include <filesystem>

#include "chess/controls/list_view.h"
#include "chess/controls/table_controls.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/text_ctrl.h"
#include "looks.h"
#include "resource_fixture.h"
#include "test_support.h"
#include "social_fixture.h"

namespace chess::framework {
namespace {

using ::chess::engine::GUI;
using peers::Bytes;
using namespace peers::chess;

class SocialWiringTest : public test::SocialTest {
 protected:
  // Seating the players and setting the columns cause log lines and view calls of their own. Both
  // records are emptied last, so each test can compare calls and counts from zero.
  void SetUp() override {
    SocialTest::SetUp();
    controls::test::LoadSolidLook("Icons.Rel", 8, 8, 5, 0x30A030);
    ASSERT_TRUE(Connect());
    SeatPlayers();
    // The second entry becomes grid column 1, the one RelationIcon reads.
    Deliver(kMsgColumns, Columns({{2, 60}, {37, 20}}));
    ClearLog();
    Area()->calls.clear();
  }
  // Looks under bid 3, which the fixture's players share. The result stays null when GetPlayer
  // supplies no record.
  PlayerRecord* Player(uint32_t nid) {
    PlayerRecord* player = nullptr;
    framework_->GetPlayer(nid, 3, &player);
    return player;
  }
  // The relation icon's frame in the player's row (-1 without one).
  int32_t RelationIcon(size_t row) {
    auto* list = dynamic_cast<controls::uiListView*>(Control("KW_USER_LIST"));
    ::chess::engine::uiListCtrl* grid = list->GetGrid();
    GUI* picture = grid->GetCellPicture(grid->GetRowAt(static_cast<int32_t>(row)), 1);
    return picture != nullptr && picture->GetAnimationState() != nullptr ? picture->GetAnimationState()->current : -1;
  }
  std::string BlogText(int position) {
    GUI* face = Control(("KW_PLAYER_FACE_" + std::to_string(position)).c_str());
    for (GUI* child = face->GetNextChild(nullptr); child != nullptr; child = face->GetNextChild(child))
      if (std::string(child->GetName()) == "KW_PF_TEXT_BLOG") return static_cast<::chess::engine::uiTextCtrl*>(child)->GetText();
    return "<none>";
  }
};

// The number 502 picks the opponent. Result 0 with op 1 must set friend state 1 and icon frame 1
// before the view is asked, which friendStateSeen confirms.
TEST_F(SocialWiringTest, FriendOperationUpdatesTheRecordAndRowFirst) {
  Area()->accept = 1;  // the game takes it: no fallback
  Answer(11264, peers::chess::FriendOpAnswer(0, 3, 2002, "", 1, uint64_t{502}));
  EXPECT_EQ(Area()->friendStateSeen, 1);
  EXPECT_EQ(Player(2002)->friendState, 1);
  EXPECT_EQ(RelationIcon(1), 1);
  EXPECT_TRUE(Logged("【好友提示】RespFriendOp,[对手](7,1)!"));
  // Another result changes neither.
  Answer(11264, peers::chess::FriendOpAnswer(1, 3, 2002, "", 3, uint64_t{502}));
  EXPECT_EQ(Player(2002)->friendState, 1);
  EXPECT_EQ(RelationIcon(1), 1);
  // A failed result leaves the record alone but is still passed to the view, so there are two
  // calls by now.
  EXPECT_EQ(Area()->calls.size(), 2u);
  // Not taken: the friend signs follow the state.
  Area()->accept = 0;
  // Shown by hand first, so that finding it hidden afterwards proves the framework did it. The
  // opponent's seat 0 makes it sign 0.
  Control("KW_SIGN_FRIEND_0")->Show(TRUE);
  Answer(11264, peers::chess::FriendOpAnswer(0, 3, 2002, "", 1, std::nullopt));
  EXPECT_FALSE(Control("KW_SIGN_FRIEND_0")->IsVisible());
  // Nobody with that number or id: two lines, nothing asked.
  Answer(11264, peers::chess::FriendOpAnswer(0, 3, 77, "", 1, uint64_t{999}));
  EXPECT_TRUE(Logged("【好友提示】RespFriendOp,查无此玩家,ptnumid = 999!"));
  EXPECT_TRUE(Logged("【好友提示】RespFriendOp,查无此玩家,bid = 3, nid = 77"));
  // Two calls from before plus the one not taken make three; the answer for an unknown player
  // added none.
  EXPECT_EQ(Area()->calls.size(), 3u);
  // A body cut short changes nothing.
  Bytes cut = peers::chess::FriendOpAnswer(0, 3, 2002, "", 4, std::nullopt);
  // Op 4 differs from the stored state 1, so the check below would notice if the shortened body
  // were applied.
  cut.resize(cut.size() - 2);
  Answer(11264, cut);
  EXPECT_EQ(Player(2002)->friendState, 1);
}

// An answer without a number is looked up as number 0, and an empty number text must not count as
// a match for it. The lookup then falls back to 3:2002, so the log holds both the miss and the
// success.
TEST_F(SocialWiringTest, FollowStateWithoutANumberFindsThePlayerById) {
  // A player without a number text must not take the answer.
  PlayerFields nameless = Opponent();
  nameless.nid = 1500, nameless.numberText = "", nameless.seat = 2;
  Deliver(kMsgPlayerData, PlayerData(nameless));
  Answer(11266, peers::chess::FollowStateAnswer(3, 2002, 1, std::nullopt));
  EXPECT_EQ(Player(2002)->followRelation, 1);
  EXPECT_EQ(Player(1500)->followRelation, 0);
  EXPECT_TRUE(Logged("【关注提示】RespQueryFollowState,查无此玩家,ptnumid = 0!"));
  EXPECT_TRUE(Logged("【关注提示】RespQueryFollowState,与[对手]关系(1)!"));
  EXPECT_EQ(Area()->calls.back(), "follow 2002 1");
}

TEST_F(SocialWiringTest, MicroblogAnswersByResult) {
  Answer(11262, peers::chess::MicroblogAnswer(2, {"t1", "维护中", "t3"}));
  EXPECT_TRUE(Logged("【微博提示】维护中!"));
  // Logged searches everything since the last clear, so the line from result 2 would otherwise
  // spoil the negative check. Result 3 logs nothing, yet the view still receives it with three
  // empty texts.
  ClearLog();
  Answer(11262, peers::chess::MicroblogAnswer(3, {}));
  EXPECT_FALSE(Logged("【微博提示】"));
  EXPECT_EQ(Area()->calls, (std::vector<std::string>{"twitter 2 [t1][维护中][t3]", "twitter 3 [][][]"}));
}

TEST_F(SocialWiringTest, RecentPostsAndFacePictures) {
  Answer(11268, peers::chess::UserRecentAnswer(3, 2002, "今天赢了", "b", uint64_t{502}));
  EXPECT_EQ(BlogText(0), "今天赢了");
  EXPECT_TRUE(Logged("【微博提示】RespGetUserRecent,[对手][今天赢了][b]!"));
  // Once the view takes the answer, the panel must keep its old text, so "taken" never appears
  // there.
  Area()->accept = 1;
  Answer(11268, peers::chess::UserRecentAnswer(3, 2002, "taken", "b", uint64_t{502}));
  EXPECT_EQ(BlogText(0), "今天赢了");

  // Kind 4 reaches the face only when the game view took it.
  std::filesystem::create_directories(::engine::test::LinuxForm(Path("Face")));
  Write("Face\\f.png", ::engine::test::SolidPng(16, 16, 200, 40, 40));
  Area()->accept = 0;
  Answer(11259, peers::chess::FaceFrameAnswer(3, 2002, 4, "Face\\f.png"));
  EXPECT_FALSE(::chess::engine::ResourceExists(1, controls::kBackImageResource));
  Area()->accept = 1;
  // The view accepts by now, so only the path can be the reason that no picture is loaded: these
  // climb out with "..", or start at a drive or at the root.
  for (const char* refused : {"..\\f.png", "Face\\..\\..\\f.png", "C:\\f.png", "/tmp/f.png"}) {
    Answer(11259, peers::chess::FaceFrameAnswer(3, 2002, 4, refused));
    EXPECT_FALSE(::chess::engine::ResourceExists(1, controls::kBackImageResource)) << refused;
  }
  Answer(11259, peers::chess::FaceFrameAnswer(3, 2002, 3, "Face\\f.png"));  // another kind
  EXPECT_FALSE(::chess::engine::ResourceExists(1, controls::kBackImageResource));
  Answer(11259, peers::chess::FaceFrameAnswer(3, 2002, 4, "Face\\f.png"));
  EXPECT_TRUE(::chess::engine::ResourceExists(1, controls::kBackImageResource));
  size_t faces = 0;
  for (const std::string& call : Area()->calls) faces += call == "faces";
  // One answer not taken, four refused paths, one of another kind and the one that worked make 7:
  // the view hears of changed faces for each answer, whether or not a picture was loaded.
  EXPECT_EQ(faces, 7u);
}

TEST_F(SocialWiringTest, RelationForceAsksAgainAndSignUpIsLogged) {
  // The ids are little-endian: 0xD2, 7 is 0x07D2, which is 2002.
  Answer(11270, Bytes{0, 3, 0, 0, 0, 0xD2, 7, 0, 0});  // flag 0 for 3:2002
  EXPECT_TRUE(Logged("【关注提示】RespRelationForce,[flag = 0]!"));
  // The answer makes the client send 11265, whose own answer is the follow state 11266 used above.
  EXPECT_EQ(SocialSent(1), (std::vector<uint16_t>{11265}));
  Answer(11271, Bytes{0, 5, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 0, 0, 0, 5, 0, 0, 0});
  EXPECT_TRUE(Logged("【报名提示】RespSignup[0][5]!"));
  EXPECT_EQ(framework_->ReqSignUp(), 1);
  // The recorder keeps messages from the start of the test, so the earlier 11265 is still entry 0
  // and the sign-up request is entry 1.
  const auto sent = SocialMessages(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].id, 11260);
  EXPECT_TRUE(sent[1].body.empty());
}

}  // namespace
}  // namespace chess::framework
