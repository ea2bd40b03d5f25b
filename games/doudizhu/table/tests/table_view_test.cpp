// The table view inside the real frame, its messages through the
// game-logic queue and its sends read back by a peer on 127.0.0.1.
#include "doudizhu/table/table_view.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <unistd.h>

#include "card_notation.h"
#include "child_process.h"
#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "platform/kernel/path.h"
#include "doudizhu/table/table_sounds.h"
#include "fake_flash.h"
#include "frame_fixture.h"
#include "platform/com/objbase.h"
#include "table_looks.h"

namespace doudizhu {
namespace {

using test::Cards;

// Runs a LandlordTableView inside a RecordingFrame with three seated players. Small builders turn
// card notation into message bodies, which the fixture posts into the view's queue and pumps at
// once, so a test can look at the result on the next line. Results are read from the view's
// elements, from the chat lines the frame keeps, from the sound names a sink collects and, after
// Connect, from the frames a peer receives. Later tests also step the element tree or start a
// child process with its own engine.
const GameGuiClass kTableViewClass{&LandlordTableView::Make};

// The layout is kind, place, count and then one number a card. The 23 bytes leave room for 20
// cards, and places not used stay zero. CardBody(0, 1, "9 2 K") begins with 0, 1, 3.
std::string CardBody(uint8_t kind, uint8_t place, const std::string& cards) {
  std::string body(23, '\0');
  body[0] = static_cast<char>(kind), body[1] = static_cast<char>(place);
  const std::vector<CardByte> list = Cards(cards);
  body[2] = static_cast<char>(list.size());
  for (size_t k = 0; k < list.size(); ++k) body[3 + k] = static_cast<char>(CardToNumber(list[k]));
  return body;
}

// The layout is seat, count and card numbers, with room for 20 cards in 22 bytes. An empty card
// text gives a count of 0, which is a pass.
std::string PlayBody(uint8_t seat, const std::string& cards) {
  std::string body(22, '\0');
  body[0] = static_cast<char>(seat);
  const std::vector<CardByte> list = Cards(cards);
  body[1] = static_cast<char>(list.size());
  for (size_t k = 0; k < list.size(); ++k) body[2 + k] = static_cast<char>(CardToNumber(list[k]));
  return body;
}

// One byte for the seat and three 32-bit values make 13 bytes. The last two are masks with one bit
// a button: which are shown and which can be pressed.
std::string TurnBody(uint8_t seat, int32_t seconds, uint32_t visible, uint32_t enabled) {
  return std::string(1, static_cast<char>(seat)) + test::Le32(static_cast<uint32_t>(seconds)) + test::Le32(visible) +
         test::Le32(enabled);
}

void WriteText(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each button's enum value is its bit number in the masks of a turn message.
constexpr uint32_t kPlayButtons = 1u << kButtonPass | 1u << kButtonPlay | 1u << kButtonHint;

class TableViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LoadTableViewLooks(); }
  void SetUp() override {
    engine::test::UseTestWindowClass("DoudizhuTableTest", test::FrameWindowProc);
    ASSERT_EQ(engine::StartNetwork(), 0);
    window_ = CreateWindowExA(0, "DoudizhuTableTest", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // One folder a process: ctest runs the cases side by side.
    folder_ = testing::TempDir() + "doudizhu_table_view_" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
    // The folder and the sound sink are set before the view is created, so nothing the view does
    // can reach another folder or go unheard.
    LandlordTableView::UseClientFolder(folder_);
    SetTableSoundSink([this](const std::string& name) { sounds_.push_back(name); });
    RegisterGameGui(FrameConfig{}, &kTableViewClass);
    frame_ = std::make_unique<test::RecordingFrame>();
    frame_->UseEventWindow(window_);
    test::routed_frame = frame_.get();
    ASSERT_TRUE(frame_->CreateGameView());
    protocol::LaunchBlock block;
    std::strcpy(block.host, "127.0.0.1");
    std::strcpy(block.session, "0123456789abcdef0123456789ABCDEF-rest");
    frame_->SetLaunchBlock(block);
    ASSERT_TRUE(frame_->InitFrame());
    view_ = static_cast<LandlordTableView*>(frame_->game_view());
    // The cast above is unchecked; this confirms that the frame really made the registered class.
    ASSERT_TRUE(view_->IsKindOf(&LandlordTableView::kTypeInfo));
    view_->SetSize(589, 575, 0);
    // Three players enter, the own one at seat 1 (a man).
    const char* names[3] = {"甲", "乙", "丙"};
    // Seats 1 is the own seat and the only man. The voices in the tests below depend on that:
    // seats 0 and 2 speak with the women's names.
    for (int16_t seat = 0; seat < 3; ++seat) {
      PlayerState state;
      state.action = kPlayerEnters;
      state.kind = 1;
      state.seat = seat;
      std::strcpy(state.name, names[seat]);
      state.own = seat == 1 ? 1 : 0;
      state.gender = seat == 1 ? 1 : 0;
      const std::string image = test::PlayerImage(state);
      // The players come in through the frame's own message handler, so the frame's player list
      // and the view agree from the start.
      frame_->OnFrameMessage(3, reinterpret_cast<const uint8_t*>(image.data()), static_cast<uint16_t>(image.size()));
    }
    ASSERT_EQ(view_->GetOwnSeat(), 1);
    // Role 1 is a player at the table. Tests that need a looker-on change it to 3.
    ASSERT_EQ(view_->GetOwnRole(), 1);
  }
  void TearDown() override {
    // The pointer is shared outside the fixture, so it is cleared before the frame it points to is
    // destroyed.
    test::routed_frame = nullptr;
    // The view goes with the frame and saves its settings then, so the client folder is removed
    // only at the end. A test may have reset the frame already; a second reset does nothing.
    frame_.reset();
    ClearCardPool();
    // The sink holds `this` and must not outlive the fixture.
    SetTableSoundSink(nullptr);
    DestroyWindow(window_);
    platform::winsock::WSACleanup();
    std::filesystem::remove_all(folder_);
  }
  // One message through the queue; the chat lines it wrote.
  void Message(uint16_t id, const std::string& body) {
    // Posting only queues the message; the pump on the next line handles it before Message
    // returns.
    ASSERT_EQ(view_->PostGameLogicMsg(id, body.data(), static_cast<int32_t>(body.size())), 1);
    view_->PumpGameLogicMsg();
  }
  // The whole line has to match, not just a part of it.
  bool HasLine(const std::string& text) const {
    for (const test::ChatLine& l : frame_->lines)
      if (l.text == text) return true;
    return false;
  }
  void Connect() {
    ASSERT_EQ(frame_->link().Connect("127.0.0.1", std::to_string(peer_.port()).c_str(), window_), 1);
    // Both ends are waited for, the peer's accept and the view's own chat line, for up to three
    // seconds.
    ASSERT_TRUE(engine::test::PumpUntil([&] { return peer_.connected() && HasLine("网络连接成功!"); }, 3000, &quit_));
    uint16_t id = 0;
    std::string body;
    // The greeting is taken off here so that the next frame a test reads is one it caused itself.
    ASSERT_TRUE(NextFrame(&id, &body));  // the hello
  }
  bool NextFrame(uint16_t* id, std::string* body) {
    return engine::test::PumpUntil([&] { return peer_.TakeFrame(id, body); }, 3000, &quit_);
  }
  std::string Hand(int position) const { return test::Notation(view_->hand(position)->GetCards()); }

  HWND window_ = 0;
  std::string folder_;
  std::unique_ptr<test::RecordingFrame> frame_;
  LandlordTableView* view_ = nullptr;
  std::vector<std::string> sounds_;
  test::TestPeer peer_;
  bool quit_ = false;
};

TEST_F(TableViewTest, TheViewAnswersTheFramesQuestions) {
  EXPECT_EQ(view_->GetGameVersion(), 120081117u);
  EXPECT_EQ(view_->GetTitlePosX(), 115);
  EXPECT_EQ(view_->GetTitlePosY(), 7);
  EXPECT_STREQ(view_->hand(0)->GetName(), "玩家0手牌区");
  EXPECT_STREQ(view_->played(2)->GetName(), "玩家2出牌区");
  EXPECT_TRUE(view_->hand(1)->IsEnabled()) << "only the own hand takes the mouse";
  EXPECT_FALSE(view_->hand(0)->IsEnabled());
  EXPECT_TRUE(view_->hand(0)->IsActive()) << "but every part goes on updating";
  EXPECT_FALSE(view_->magic_player(1)->IsVisible()) << "a magic player shows only while it plays";
  EXPECT_EQ(view_->played(0)->per_row(), 6);
  EXPECT_EQ(view_->ConfirmQuit(), 1) << "no game on";
  view_->SetOwnRole(3);
  // The role alone decides here; no game is on in either case.
  EXPECT_EQ(view_->ConfirmQuit(), 1) << "a looker-on leaves at once";
}

TEST_F(TableViewTest, OnlyTheExactSizeOfEachMessageIsTaken) {
  for (int32_t id = 15; id <= 34; ++id) {
    const int32_t size = GameMessageSize(id);
    // Ids without a fixed size have no wrong length to try.
    if (size < 0) continue;
    std::string wrong(static_cast<size_t>(size + 1), '\0');
    frame_->lines.clear();
    Message(static_cast<uint16_t>(id), wrong);
    EXPECT_TRUE(HasLine("OnGameLogicMsg(" + std::to_string(id) + ")=ERR")) << id;
    // For a message of one byte the short form would be empty, so only the long form is tried.
    if (size > 1) {
      frame_->lines.clear();
      Message(static_cast<uint16_t>(id), wrong.substr(0, static_cast<size_t>(size - 1)));
      EXPECT_TRUE(HasLine("OnGameLogicMsg(" + std::to_string(id) + ")=ERR")) << id;
    }
  }
  // 14 and 35 lie just outside the range tried above, and 100 lies far from it.
  for (uint16_t id : {14, 35, 100}) {
    frame_->lines.clear();
    Message(id, std::string(1, '\0'));
    EXPECT_TRUE(HasLine("OnGameLogicMsg(" + std::to_string(id) + ")=ERR")) << id;
  }
  frame_->lines.clear();
  Message(34, std::string(7, 'x'));
  EXPECT_TRUE(frame_->lines.empty()) << "34 takes any size";
}

TEST_F(TableViewTest, ADealFillsTheHandsOneCardASeatAFrame) {
  Message(18, std::string(1, '\0'));
  EXPECT_TRUE(HasLine("【系统提示】游戏开始"));
  Message(26, CardBody(0, 0, "3 4 5"));
  Message(26, CardBody(0, 1, "9 2 K"));
  Message(26, CardBody(0, 2, "A Q"));
  EXPECT_TRUE(HasLine("给乙动画添加黑桃9"));
  // Seat 1 has three cards queued and seat 2 only two; the steps below turn on that difference.
  EXPECT_EQ(view_->deal_queue(1), 3u);
  // An update takes one card from each queue, and the cards reach the hands only this way, not
  // when the message arrives.
  view_->OnUpdate(0.03f);
  EXPECT_EQ(view_->hand(1)->GetChildCount(), 1);
  EXPECT_EQ(view_->hand(0)->GetChildCount(), 1);
  view_->OnUpdate(0.03f);
  EXPECT_TRUE(HasLine("拿到2了"));
  EXPECT_EQ(Hand(2), "As Qs") << "sorted once its queue is empty";
  view_->OnUpdate(0.03f);
  // Seat 2's queue is empty, so seats 0 and 1 wait as well, each with one card still queued.
  EXPECT_EQ(view_->hand(1)->GetChildCount(), 2) << "no card while another queue is empty";
  Message(26, CardBody(0, 2, "7"));
  view_->OnUpdate(0.03f);
  // The 7 for seat 2 lets the round go on. Seat 1 gets its K, its queue is empty and the hand is
  // sorted.
  EXPECT_EQ(Hand(1), "2s Ks 9s");
  // Place 3 is the bottom, which is filled at once without an update.
  Message(26, CardBody(0, 3, "SJ BJ 3"));
  EXPECT_EQ(test::Notation(view_->bottom()->GetCards()), "SJ BJ 3s");
  // The bottom cards join the landlord's hand, sorted; kinds 2 and 3.
  Message(26, CardBody(1, 1, "BJ 3"));
  EXPECT_EQ(Hand(1), "BJ 2s Ks 9s 3s");
  // Kind 2 takes the named cards out of the hand.
  Message(26, CardBody(2, 1, "Ks 9s"));
  EXPECT_EQ(Hand(1), "BJ 2s 3s");
  // Kind 3 replaces the hand as a whole. The raised mark on the 5 does not come through the
  // message.
  Message(26, CardBody(3, 1, "+5 6"));
  EXPECT_EQ(Hand(1), "6s 5s");
  frame_->lines.clear();
  // Places end at 3, so 4 is only reported in the chat.
  Message(26, CardBody(0, 4, "3"));
  EXPECT_TRUE(HasLine("收到未知位置4牌数据包"));
  Message(26, CardBody(7, 1, "3"));
  EXPECT_TRUE(HasLine("收到未知类型7牌数据包"));
  // The unknown kind was reported and the hand left as it was.
  EXPECT_EQ(Hand(1), "6s 5s");
}

TEST_F(TableViewTest, PlaysPassesAndTheirVoices) {
  Message(26, CardBody(3, 0, "8 8 5 5 4"));
  sounds_.clear();
  // One play message does several things: it takes the cards from the hand, lays them out, and
  // records the last play and its leader.
  Message(27, PlayBody(0, "8 8"));
  EXPECT_EQ(Hand(0), "5s 5h 4s");
  EXPECT_EQ(test::Notation(view_->played(0)->GetCards()), "8s 8h");
  EXPECT_EQ(view_->last_leader(), 0);
  // The voice name is built from gender and cards: seat 0 is a woman and played a pair of 8s.
  EXPECT_EQ(sounds_, (std::vector<std::string>{"game.snd_women_88"}));
  sounds_.clear();
  Message(27, PlayBody(2, ""));
  EXPECT_EQ(sounds_, (std::vector<std::string>{"game.snd_pass"}));
  EXPECT_EQ(test::Notation(view_->last_play()), "8s 8h") << "a pass keeps the last play";
  // A hand of backs loses as many cards as were played.
  std::string backs = CardBody(3, 2, "");
  // The count says five while the card numbers stay zero, which gives a hand of unknown cards.
  backs[2] = 5;
  Message(26, backs);
  sounds_.clear();
  Message(27, PlayBody(2, "SJ"));
  // The joker cannot be found among backs, so one back goes instead: 5 - 1 = 4.
  EXPECT_EQ(view_->hand(2)->GetChildCount(), 4);
  EXPECT_EQ(sounds_, (std::vector<std::string>{"game.snd_women_queen"}));
  Message(27, PlayBody(3, "3"));
  // Seats run from 0 to 2, so the joker from the play before is still the last one.
  EXPECT_EQ(test::Notation(view_->last_play()), "SJ") << "a seat of 3 is ignored";
}

TEST_F(TableViewTest, TheOwnTurnPlaysOnlyWhatTheRulesAllow) {
  Connect();
  Message(26, CardBody(3, 1, "9 9 7 6 5 4 3"));
  Message(27, PlayBody(0, "8 8"));
  // The play button is allowed by the message, but it also needs a raised card and so starts out
  // disabled.
  Message(25, TurnBody(1, 15, kPlayButtons, kPlayButtons));
  EXPECT_TRUE(view_->clock()->IsVisible());
  EXPECT_TRUE(view_->button(kButtonPlay)->IsVisible());
  EXPECT_FALSE(view_->button(kButtonPlay)->IsEnabled()) << "nothing raised";
  ASSERT_FALSE(view_->hints().Units().empty());
  // An illegal selection is refused with a line and nothing is sent.
  const std::vector<CardByte> seven = Cards("7s");
  // A single 7 does not answer a pair of 8s, so the press below has to be refused.
  view_->hand(1)->RaiseCards(seven.data(), 1);
  frame_->lines.clear();
  view_->PressButton(kButtonPlay);
  EXPECT_TRUE(HasLine("【系统提示】出的牌不符合规则"));
  // The hint raises the pair of 9s, and the play sends exactly it.
  view_->PressButton(kButtonHint);
  CardByte raised[kMaxCards];
  // The 9s are the only pair in the hand, and they beat the 8s.
  ASSERT_EQ(view_->hand(1)->GetRaised(raised), 2);
  EXPECT_EQ(test::Notation(raised, 2), "+9s +9h");
  view_->PressButton(kButtonPlay);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(&id, &body));
  EXPECT_EQ(id, 11201);
  // The first frame to arrive carries the pair, which also shows that the refused press before it
  // sent nothing.
  EXPECT_EQ(body, test::TestPeer::Inner(27, PlayBody(1, "9s 9h")));
  EXPECT_FALSE(view_->button(kButtonPlay)->IsVisible()) << "the buttons hide after a send";
  // A looker-on gets the turn but no buttons.
  view_->SetOwnRole(3);
  Message(25, TurnBody(1, 15, kPlayButtons, kPlayButtons));
  EXPECT_FALSE(view_->button(kButtonPlay)->IsVisible());
  EXPECT_EQ(peer_.pending(), 0u);
}

TEST_F(TableViewTest, OneCardAgainstALongerPlayPassesAfterTwoSeconds) {
  Connect();
  Message(26, CardBody(3, 1, "3"));
  Message(27, PlayBody(2, "8 8"));
  Message(25, TurnBody(1, 15, kPlayButtons, kPlayButtons));
  // The message granted 15 seconds, but a single card cannot answer a pair, so the clock is cut to
  // 2.
  EXPECT_EQ(view_->clock()->right()->GetFrameIndex(), 2);
  // The first argument tells the countdowns apart: 2 is the turn, while the waits for a start
  // further down use 1. With a second left nothing is sent yet.
  view_->OnCountdown(2, 1);
  EXPECT_EQ(peer_.pending(), 0u);
  view_->OnCountdown(2, 0);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(&id, &body));
  // At zero the view sends a play of the own seat with no cards, which is a pass.
  EXPECT_EQ(body, test::TestPeer::Inner(27, PlayBody(1, "")));
}

TEST_F(TableViewTest, BidsAndTheEndOfAGameWithoutBids) {
  Connect();
  view_->button(kButtonStart)->Show();
  // The braces list single characters, so this is a text of two bytes, seat 1 and bid 3.
  Message(28, std::string{1, 3});
  EXPECT_EQ(view_->bid(), 3);
  // The bidder counts as the landlord as soon as the bid is taken.
  EXPECT_EQ(view_->landlord_position(), 1);
  EXPECT_EQ(sounds_.back(), "game.snd_men_3fen");
  Message(28, std::string{1, 4});
  EXPECT_EQ(view_->bid(), 3) << "a bid of 4 is ignored";
  view_->PressButton(kButtonBidTwo);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(&id, &body));
  EXPECT_EQ(body, test::TestPeer::Inner(28, std::string{1, 2}));
  std::string end(87, '\0');
  // A first byte of 2 ends the game for want of a bid: no end panel comes up, and the start button
  // returns. The test with scores sends 0 here.
  end[0] = 2;
  Message(19, end);
  EXPECT_TRUE(HasLine("【系统提示】游戏结束"));
  EXPECT_TRUE(HasLine("【系统提示】叫分失败，请重新开始!"));
  EXPECT_TRUE(view_->button(kButtonStart)->IsVisible());
  EXPECT_FALSE(view_->end_panel(false)->IsVisible());
  view_->PressButton(kButtonStart);
  ASSERT_TRUE(NextFrame(&id, &body));
  EXPECT_EQ(body, test::TestPeer::Inner(8, std::string(1, '\1')));
  EXPECT_FALSE(view_->button(kButtonStart)->IsVisible());
}

TEST_F(TableViewTest, SignsOfTheBiddingRobbingAndDoubling) {
  EXPECT_TRUE(view_->logo()->IsVisible());
  EXPECT_FALSE(view_->waiting(0)->IsVisible()) << "a seated player";
  Message(24, std::string(1, '\1'));
  Message(28, std::string{0, 2});
  EXPECT_TRUE(view_->bid_number()->IsVisible());
  // The frame index of the number is the bid itself.
  EXPECT_EQ(view_->bid_number()->GetFrameIndex(), 2);
  EXPECT_EQ(view_->bid_number()->GetPosition().x,
            view_->info(0)->GetPosition().x + view_->info(0)->GetWidth() + 5) << "beside the bidder";
  // The body is the seat and a 32-bit value, low byte first. Here seat 2 robs with the value 1,
  // which is also the frame of its sign.
  Message(29, std::string{2, 1, 0, 0, 0});
  EXPECT_TRUE(view_->rob_sign(2)->IsVisible());
  EXPECT_EQ(view_->rob_sign(2)->GetFrameIndex(), 1);
  // Moving on to 3 clears the bid number and the rob sign together.
  Message(24, std::string(1, '\3'));
  EXPECT_FALSE(view_->bid_number()->IsVisible());
  EXPECT_FALSE(view_->rob_sign(2)->IsVisible());
  std::string landlord(17, '\0');
  // Byte 0 is the seat, 9 the bid and 13 the multiple. The low bytes are enough for small values,
  // and the text below shows the 3 and the 2.
  landlord[0] = 1, landlord[9] = 3, landlord[13] = 2;
  Message(20, landlord);
  EXPECT_TRUE(view_->landlord_sign()->IsVisible());
  EXPECT_EQ(view_->landlord_position(), 1);
  EXPECT_STREQ(view_->info_line()->GetText(), "基础分：0  叫分：3  倍率：2");
  Message(30, std::string{1, 1, 0, 0, 0});
  EXPECT_TRUE(view_->double_sign(1)->IsVisible());
  // The landlord sign already stands at this position, so the double sign ends 5 to the left of
  // it.
  EXPECT_EQ(view_->double_sign(1)->GetPosition().x,
            view_->landlord_sign()->GetPosition().x - view_->double_sign(1)->GetWidth() - 5)
      << "moved aside at the landlord's position";
  // A value of 0 declines: no sign is shown and the pass voice is heard.
  Message(30, std::string{0, 0, 0, 0, 0});
  EXPECT_FALSE(view_->double_sign(0)->IsVisible());
  EXPECT_EQ(sounds_.back(), "game.snd_pass");
  Message(31, std::string{0, 4, 0, 0, 0});
  EXPECT_EQ(view_->multiple(), 4);
  EXPECT_TRUE(view_->double_animation()->IsVisible());
  // The animation does not hide itself; the view does it when told that it has ended. The test
  // sends that notice instead of running the frames.
  view_->OnNotify(view_->double_animation(), engine::kNotifyAnimationEnd, 0, 0);
  EXPECT_FALSE(view_->double_animation()->IsVisible());
  // A player leaving: the waiting animation comes, the signs go.
  std::strcpy(frame_->GetPlayer(1)->name, "");
  // An empty name is how the view knows that the seat is free, so it has to be cleared before this
  // call.
  view_->OnSeatChanged(1, 0);
  EXPECT_TRUE(view_->waiting(1)->IsVisible());
  EXPECT_FALSE(view_->double_sign(1)->IsVisible());
  EXPECT_FALSE(view_->landlord_sign()->IsVisible());
  // A new game hides what is left.
  Message(18, std::string(1, '\0'));
  EXPECT_FALSE(view_->info_line()->IsVisible());
}

TEST_F(TableViewTest, ALandlordOfNoSeatIsIgnored) {
  struct Case {
    uint16_t id;
    size_t size;
    size_t bid_at;
  };
  // The landlord seat is byte 0 of both; the bid at 9 or 13.
  const Case cases[] = {{20, 17, 9}, {33, 28, 13}};
  for (const Case& c : cases) {
    // 3 is the first value past the last seat and 255 the largest a byte can hold.
    for (uint8_t seat : {3, 255}) {
      std::string body(c.size, '\0');
      body[0] = static_cast<char>(seat);
      body[c.bid_at] = 3;
      Message(c.id, body);
      // 3 is also the position when there is no landlord, so this check alone could not tell a
      // refusal from a stored seat. The sign and the bid below can.
      EXPECT_EQ(view_->landlord_position(), 3) << c.id << " seat " << int(seat);
      EXPECT_FALSE(view_->landlord_sign()->IsVisible()) << c.id << " seat " << int(seat);
      EXPECT_EQ(view_->bid(), 0) << c.id << " seat " << int(seat);
    }
  }
  for (const Case& c : cases) {
    std::string body(c.size, '\0');
    body[0] = 2;
    // The message id serves as the bid, so the second case cannot pass on the value left by the
    // first: 20 first, then 33.
    body[c.bid_at] = static_cast<char>(c.id);
    Message(c.id, body);
    EXPECT_EQ(view_->landlord_position(), 2) << "seat 2 is taken: " << c.id;
    EXPECT_EQ(view_->bid(), c.id);
  }
}

TEST_F(TableViewTest, StartWaitsEndByNamingTheOtherPlayerOrLeaving) {
  Connect();
  view_->StartWaitCountdown(0, 15);
  EXPECT_EQ(view_->start_wait_position(), 0);
  // The clock is shown by hand so that its owner and its hiding can be followed.
  view_->clock()->Show();
  view_->OnCountdown(1, 10);
  EXPECT_EQ(view_->clock()->GetOwner(), 0) << "the clock goes to the waiting player";
  // Ten seconds left put a 1 on the left digit.
  EXPECT_EQ(view_->clock()->left()->GetFrameIndex(), 1);
  view_->OnCountdown(1, 0);
  EXPECT_TRUE(HasLine("【系统提示】甲 在规定时间内未开始游戏！"));
  EXPECT_FALSE(view_->clock()->IsVisible());
  EXPECT_EQ(view_->start_wait_position(), kNoPosition);
  // The waiting seat leaving ends the wait without a line.
  view_->StartWaitCountdown(2, 15);
  std::strcpy(frame_->GetPlayer(2)->name, "");
  view_->OnSeatChanged(2, 0);
  // The wait is over without the clock reaching zero, because the player it waited for has gone.
  EXPECT_EQ(view_->start_wait_position(), kNoPosition);
  // The own wait ends with leaving the table.
  view_->StartWaitCountdown(1, 15);
  view_->OnCountdown(1, 10);
  EXPECT_TRUE(HasLine("【系统提示】请在10秒钟内点击开始按钮，倒计时结束后将自动退出游戏！"));
  // At ten seconds there is only the warning; the leave message is sent at zero.
  EXPECT_EQ(peer_.pending(), 0u);
  view_->OnCountdown(1, 0);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(&id, &body));
  EXPECT_EQ(id, 11101);
}

TEST_F(TableViewTest, TheEndOfAGameWithScores) {
  std::string landlord(17, '\0');
  landlord[0] = 1;
  Message(20, landlord);
  std::string end(87, '\0');
  // Four bytes are replaced by four, so the body keeps the exact size of 87 that the message
  // needs.
  auto put = [&](size_t at, int32_t v) { end.replace(at, 4, test::Le32(static_cast<uint32_t>(v))); };
  end[0] = 0;
  end[2] = 1;  // cards were shown
  const int32_t score[3] = {-100, 200, -100};
  const int32_t wealth[3] = {-1000, 2000, -1000};
  for (size_t seat = 0; seat < 3; ++seat) {
    // Four tables of three 32-bit values follow one another, 12 bytes each: doubles at 27, the
    // mark at 39, score at 51 and wealth at 63. Seat 2's wealth is at 71.
    put(27 + 4 * seat, 2);
    put(39 + 4 * seat, seat == 1 ? 1 : 0);
    put(51 + 4 * seat, score[seat]);
    put(63 + 4 * seat, wealth[seat]);
  }
  sounds_.clear();
  Message(19, end);
  EndPanel* panel = view_->end_panel(false);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_FALSE(view_->end_panel(true)->IsVisible());
  EXPECT_STREQ(panel->row(1).name->GetText(), "乙");
  EXPECT_STREQ(panel->row(1).score->GetText(), "200");
  EXPECT_EQ(panel->row(1).mark->GetFrameIndex(), 1);
  EXPECT_EQ(panel->top_sign()->GetFrameIndex(), 1) << "the own seat won";
  // The result comes from two messages: the earlier one made seat 1 the landlord, and the scores
  // here let that seat win.
  EXPECT_EQ(panel->result_sign()->GetFrameIndex(), 1) << "the landlord won";
  EXPECT_TRUE(panel->shown_mark()->IsVisible());
  EXPECT_TRUE(HasLine("【系统提示】甲 -100 "));
  EXPECT_TRUE(HasLine("【系统提示】乙 200 "));
  // The gains are also written into the frame's player records, not just shown in the panel.
  EXPECT_EQ(frame_->GetPlayer(1)->scoreGained, 200);
  EXPECT_EQ(frame_->GetPlayer(0)->wealthGained, -1000);
  EXPECT_EQ(sounds_, (std::vector<std::string>{"game.snd_end", "snd_win"}));
  EXPECT_TRUE(view_->button(kButtonStart)->IsVisible());
  // The wealth variant of the table shows the wealth panel.
  Message(17, test::Le32(2) + std::string(8, '\0'));
  // The very same body now fills the other panel, and its score column shows the wealth, 2000
  // instead of 200.
  Message(19, end);
  EXPECT_TRUE(view_->end_panel(true)->IsVisible());
  EXPECT_STREQ(view_->end_panel(true)->row(1).score->GetText(), "2000");
}

TEST_F(TableViewTest, ASnapshotRebuildsTheTable) {
  // The size follows from the layout: played cards start at 100 and take 3 * 20 bytes, which ends
  // at 160.
  std::string snapshot(160, '\0');
  snapshot[1] = 2;    // the landlord's seat
  snapshot[14] = 3;   // the bid
  snapshot[18] = 4;   // the multiple
  // The doubles begin at 1 + 25 = 26 for seat 0, so seat 1 is at 27.
  snapshot[27] = 1;   // seat 1 doubled (the score state at 1, its doubles at +25)
  snapshot[29] = 1;   // the turn
  snapshot[30] = 0;   // the round leader
  const std::vector<CardByte> bottom = Cards("SJ BJ 3");
  for (size_t k = 0; k < 3; ++k) snapshot[31 + k] = static_cast<char>(CardToNumber(bottom[k]));
  const std::vector<std::vector<CardByte>> hands = {Cards("3 4 5"), Cards("9 2 K A"), {}};
  const std::vector<std::vector<CardByte>> played = {Cards("8 8"), {}, {}};
  for (size_t seat = 0; seat < 3; ++seat) {
    // Hand counts are at 34 to 36 and the hands from 37, 20 bytes a seat, so seat 1 starts at 57.
    // The played cards repeat this pattern with counts at 97 and cards from 100.
    snapshot[34 + seat] = static_cast<char>(hands[seat].size());
    for (size_t k = 0; k < hands[seat].size(); ++k)
      snapshot[37 + seat * 20 + k] = static_cast<char>(CardToNumber(hands[seat][k]));
    snapshot[97 + seat] = static_cast<char>(played[seat].size());
    for (size_t k = 0; k < played[seat].size(); ++k)
      snapshot[100 + seat * 20 + k] = static_cast<char>(CardToNumber(played[seat][k]));
  }
  // The role is set before the snapshot, since the rebuilt hand takes clicks only from a player.
  view_->SetOwnRole(3);
  Message(22, snapshot);
  EXPECT_EQ(Hand(1), "2s As Ks 9s") << "sorted";
  EXPECT_EQ(Hand(0), "5s 4s 3s");
  EXPECT_EQ(test::Notation(view_->played(0)->GetCards()), "8s 8h");
  EXPECT_EQ(test::Notation(view_->bottom()->GetCards()), "SJ BJ 3s");
  // The snapshot has no field for the last play; it is taken from the played cards of the round
  // leader, seat 0.
  EXPECT_EQ(test::Notation(view_->last_play()), "8s 8h") << "the leader's played cards";
  EXPECT_EQ(view_->turn_seat(), 1);
  EXPECT_EQ(view_->landlord_position(), 2);
  EXPECT_EQ(view_->bid(), 3);
  EXPECT_EQ(view_->multiple(), 4);
  EXPECT_TRUE(view_->double_sign(1)->IsVisible());
  EXPECT_TRUE(view_->landlord_sign()->IsVisible());
  EXPECT_FALSE(view_->hand(1)->IsEnabled()) << "a looker-on's hand takes no clicks";
}

TEST_F(TableViewTest, AFloatingTextGoesToTheChatAsText) {
  // The text starts at 25 and the rest of the 281 bytes stays zero, so it ends with a zero byte.
  std::string text(281, '\0');
  text[0] = 0;
  text.replace(17, 4, test::Le32(3));
  text.replace(21, 4, test::Le32(0xFFFF0000));
  const std::string words = "100% %s %n";
  text.replace(25, words.size(), words);
  Message(15, text);
  EXPECT_TRUE(HasLine("【系统提示】100% %s %n")) << "outside text is never the format";
}

TEST_F(TableViewTest, TheSettingsAreKeptInConfigIni) {
  view_->ShowSettings();
  EXPECT_TRUE(view_->settings_dialog()->IsVisible());
  view_->settings_dialog()->toggle(0)->SetChecked(1);
  view_->settings_dialog()->toggle(3)->SetChecked(1);
  view_->settings_dialog()->ok()->OnClick();
  // Toggles 0 and 3 give 1 + 8 = 9.
  EXPECT_EQ(view_->settings().FlagWord(), 9u);
  // The sound flag reaches the engine at once, not only the saved settings.
  EXPECT_EQ(engine::IsSoundOn(), 1);
  frame_.reset();  // the view goes with the frame and saves its settings
  const TableSettings saved = LoadTableSettings(folder_ + "/Config.ini");
  EXPECT_EQ(saved.sound, 1);
  EXPECT_EQ(saved.window_prompt, 1);
  EXPECT_EQ(saved.animation, 0);
}

// The frames of the view's element tree until `done`, at most `limit`.
template <typename Done>
bool Frames(engine::GUI* view, int limit, Done done) {
  // The condition is tested before each step, so nothing is updated if it already holds. Twelve
  // steps of 0.033 come to about 0.4 seconds.
  for (int i = 0; i < limit && !done(); ++i) view->UpdateTree(0.033f);
  return done();
}

TEST_F(TableViewTest, AMagicShowFliesToItsTargetAndPlaysThere) {
  std::filesystem::create_directories(folder_ + "/swf");
  WriteText(folder_ + "/swf/list.xml", R"(<?xml version="1.0" encoding="gb2312"?>
<movies><movie cmdid="7"><file>swf\rose.swf</file><name>rose</name><contents>一朵玫瑰</contents></movie></movies>)");
  ASSERT_EQ(view_->LoadMagicList(), 1);
  // The players at the sides stand 200 x 200, the own one 512 x 512 in the middle.
  EXPECT_EQ(view_->magic_player(0)->GetWidth(), 200);
  EXPECT_EQ(view_->magic_player(1)->GetWidth(), 512);
  EXPECT_EQ(view_->magic_player(2)->GetPosition().x, view_->GetWidth() - 200);
  EXPECT_EQ(view_->magic_player(1)->GetPosition().y, (view_->GetHeight() - 512) / 2);
  frame_->lines.clear();
  // The arguments are sender, target and the command id from the list, which has only 7.
  view_->PlayMagicShow(0, 2, 9);
  EXPECT_TRUE(frame_->lines.empty()) << "an unknown show does nothing";
  EXPECT_FALSE(view_->magic_path()->IsVisible());

  // Without a Flash control the log says so (a child with an engine log of
  // its own), the path still flies and the chat names the show.
  ASSERT_EQ(engine::test::ExitCodeOfChild([&] {
              engine::UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
              engine::CreateEngineLog(0, 0, 1)->Open(0, 0);
              view_->PlayMagicShow(0, 2, 7);
              engine::DeleteEngineLog();
              return 0;
            }),
            0);
  EXPECT_NE(ReadText(folder_ + "/game~0.log").find("Can't load flash.ocx!"), std::string::npos);
  // The child was a process of its own, so this window's view has not played the show yet and is
  // asked again.
  view_->PlayMagicShow(0, 2, 7);
  EXPECT_TRUE(HasLine("甲对丙使用魔法秀：一朵玫瑰"));
  EXPECT_EQ(view_->magic_player(2)->GetPlayer(), nullptr);
  engine::GUI* path = view_->magic_path();
  EXPECT_TRUE(path->IsVisible());
  EXPECT_EQ(path->GetPosition().x, view_->info(0)->GetPosition().x) << "from the sender's name box";
  const MagicPlayer* target = view_->magic_player(2);
  // The path stops where its middle meets the middle of the target's player, whatever the two
  // sizes are.
  const POINT centred{target->GetPosition().x + (target->GetWidth() - path->GetWidth()) / 2,
                      target->GetPosition().y + (target->GetHeight() - path->GetHeight()) / 2};
  EXPECT_TRUE(Frames(view_, 12, [&] { return path->GetPendingMoveCount() == 0; }));
  EXPECT_EQ(path->GetPosition().x, centred.x);
  EXPECT_EQ(path->GetPosition().y, centred.y);
  EXPECT_TRUE(path->IsVisible()) << "it stays";
  Message(27, PlayBody(0, "3"));
  EXPECT_EQ(test::Notation(view_->last_play()), "3s") << "the game goes on";

  // With a control the target's player plays the list's file; a show to
  // oneself names one player; an empty seat stops its player.
  ASSERT_TRUE(platform::com::RegisterClassObject(engine::CLSID_ShockwaveFlash, engine::test::CreateFake));
  frame_->lines.clear();
  view_->PlayMagicShow(1, 1, 7);
  EXPECT_TRUE(HasLine("乙使用魔法秀：一朵玫瑰"));
  ASSERT_NE(engine::test::FakeFlash::latest, nullptr);
  EXPECT_NE(engine::test::FakeFlash::latest->movie.find(u"rose.swf"), std::u16string::npos);
  EXPECT_EQ(engine::test::FakeFlash::latest->quality, u"Medium");
  // A deadline other than 0 means that a show is on; the checks below read its return to 0 as the
  // stop.
  EXPECT_NE(view_->magic_player(1)->GetDeadline(), 0u);
  EXPECT_TRUE(view_->magic_player(1)->IsActive()) << "a right click stops it";
  view_->magic_player(1)->OnRButton(5, 5, 1);
  EXPECT_EQ(view_->magic_player(1)->GetDeadline(), 0u);
  view_->PlayMagicShow(0, 1, 7);
  EXPECT_NE(view_->magic_player(1)->GetDeadline(), 0u);
  view_->magic_player(1)->OnFlashCommand("done", "1");
  EXPECT_EQ(view_->magic_player(1)->GetDeadline(), 0u) << "a movie's command ends the show";
  // The show at seat 2 has to be running before the player leaves, or the deadline of 0 would
  // prove nothing.
  view_->PlayMagicShow(0, 2, 7);
  PlayerState leaves;
  leaves.action = kPlayerLeaves;
  leaves.kind = 1;
  leaves.seat = 2;
  const std::string image = test::PlayerImage(leaves);
  frame_->OnFrameMessage(3, reinterpret_cast<const uint8_t*>(image.data()), static_cast<uint16_t>(image.size()));
  EXPECT_EQ(view_->magic_player(2)->GetDeadline(), 0u);
  // The registration holds for the whole process, so it is taken back for tests that expect no
  // control.
  platform::com::RevokeClassObject(engine::CLSID_ShockwaveFlash);
}

TEST_F(TableViewTest, ACardThatFliesLandsInTheHandItIsHeadingFor) {
  CardElement* card = GetOneCard(view_, Cards("7")[0]);
  ASSERT_NE(card, nullptr);
  // The card keeps the position it is heading for, and the view reads it when the flight is over.
  card->set_destination(2);
  ASSERT_TRUE(view_->AddChild(card, 100, 100));
  card->MoveLinear(200, 150, 3, 0);
  // The queue is paused by hand to show that the landing starts it again.
  view_->Pause();
  ASSERT_TRUE(Frames(view_, 10, [&] { return card->GetParent() != view_; }));
  EXPECT_EQ(card->GetParent(), view_->hand(2));
  EXPECT_EQ(Hand(2), "7s");
  EXPECT_EQ(view_->IsPaused(), 0) << "the queue goes on";
}

// The voices and effects as the audio library hears them: a child starts
// the engine with the tests' recording library, loads a sample under every
// name a step may play, and marks each step in the library's record; the
// record's channels are read back as names, step by step.
TEST_F(TableViewTest, VoicesReachTheAudioLibraryByTheirNames) {
  // The voice for a single 3 by a man is loaded although no step hears it, so the step with sound
  // off is not silent for want of a sample.
  const std::vector<std::string> names = {
      "game.snd_men_queen", "game.snd_men_king", "game.snd_women_22",   "game.snd_out",
      "game.snd_men_3fen",  "game.snd_women_bujiao", "game.snd_women_jiao", "game.snd_women_double",
      "game.snd_women_oppose", "game.snd_pass",   "game.snd_men_3"};
  // Each step: what it does; `draw` >= 0 seeds the generator so that its
  // next draw of 0..10 is even (0) or odd (1).
  struct Step {
    const char* what;
    uint16_t id;
    std::string body;
    int draw;
    bool sound_on;
    std::vector<std::string> heard;
  };
  // The steps run in this order on one view, so what one leaves behind is there for the next.
  const std::vector<Step> steps = {
      {"a small joker by a man", 27, PlayBody(1, "SJ"), -1, true, {"game.snd_men_queen"}},
      {"a big joker by a man", 27, PlayBody(1, "BJ"), -1, true, {"game.snd_men_king"}},
      {"a pair of 2s by a woman", 27, PlayBody(0, "2 2"), -1, true, {"game.snd_women_22"}},
      {"a plane with wings", 27, PlayBody(2, "3 3 3 4 4 4 5 6"), -1, true, {"game.snd_out"}},
      {"a bid of three by a man", 28, std::string{1, 3}, -1, true, {"game.snd_men_3fen"}},
      {"no bid by a woman", 28, std::string{0, 0}, -1, true, {"game.snd_women_bujiao"}},
      {"a rob on an even draw", 29, std::string{2, 1, 0, 0, 0}, 0, true, {"game.snd_women_jiao"}},
      {"a rob on an odd draw", 29, std::string{2, 1, 0, 0, 0}, 1, true, {}},
      {"a double on an even draw", 30, std::string{2, 1, 0, 0, 0}, 0, true, {"game.snd_women_double"}},
      {"the landlord's double on an even draw", 30, std::string{0, 1, 0, 0, 0}, 0, true, {"game.snd_women_oppose"}},
      {"a double on an odd draw", 30, std::string{2, 1, 0, 0, 0}, 1, true, {}},
      {"no double", 30, std::string{2, 0, 0, 0, 0}, -1, true, {"game.snd_pass"}},
      {"sound off", 27, PlayBody(1, "3"), -1, false, {}},
  };
  const std::string record = folder_ + "/calls.txt";
  const std::string handles = folder_ + "/handles.txt";
  // The recording library is looked up beside the running test program, so the current folder does
  // not matter.
  const std::string library =
      platform::ToSystemPath((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "RecordingSound.so").string());
  const int code = engine::test::ExitCodeOfChild([&] {
    setenv("RECORDING_SOUND_LOG", record.c_str(), 1);
    // Without the sink the names go to the audio library, which is what this test listens to.
    SetTableSoundSink(nullptr);
    engine::EngineConfig config;
    config.soundOn = 1;
    config.noLog = 1;
    config.soundLibrary = library.c_str();
    // The exit code names the stage that failed: 1 the engine's start, 2 a sample, 3 the final
    // state of the table.
    if (engine::StartEngineCore(engine::kEngineVersion, 0, window_, 64, 48, &config) != 1) return 1;
    std::ofstream out(handles);
    for (const std::string& name : names) {
      const std::string sample = "SAMP" + name;
      engine::ResourceManager* manager = engine::GetResourceManager();
      if (manager->LoadResource(engine::kResourceEffect, name.c_str(), sample.data(), static_cast<DWORD>(sample.size())) != 1)
        return 2;
      // The library's record knows only handles, so each handle is written down with its name for
      // the parent to translate.
      out << manager->FindEntry(engine::kResourceEffect, name.c_str())->object << " " << name << "\n";
    }
    out.close();
    for (size_t k = 0; k < steps.size(); ++k) {
      const Step& step = steps[k];
      engine::SetSoundOn(step.sound_on ? 1 : 0);
      if (step.draw >= 0) {
        uint32_t seed = 1;
        // Seeds are tried until one gives a first draw of the wanted parity. The trial uses that
        // draw up, so the generator is seeded again below.
        for (; seed < 1000; ++seed) {
          engine::SeedRandom(seed);
          if (engine::RandomInt(0, 10) % 2 == step.draw) break;
        }
        engine::SeedRandom(seed);
      }
      // The mark is appended to the library's own record and the file closed at once, so it stands
      // before the calls of its step.
      if (FILE* mark = std::fopen(record.c_str(), "ab")) {
        std::fprintf(mark, "step %zu\n", k);
        std::fclose(mark);
      }
      Message(step.id, step.body);
    }
    return test::Notation(view_->last_play()) == "3s" ? 0 : 3;  // sound off changes nothing else
  });
  ASSERT_EQ(code, 0);
  std::map<std::string, std::string> named;
  std::istringstream handle_lines(ReadText(handles));
  for (std::string handle, name; handle_lines >> handle >> name;) named[handle] = name;
  std::vector<std::vector<std::string>> heard;
  std::vector<std::string> settings;
  std::istringstream calls(ReadText(record));
  for (std::string line; std::getline(calls, line);) {
    // A mark opens a new list, and calls made before the first mark are left out.
    if (line.rfind("step ", 0) == 0) heard.emplace_back();
    const std::string channel = "BASS_SampleGetChannel(";
    if (!heard.empty() && line.rfind(channel, 0) == 0)
      heard.back().push_back(named[line.substr(channel.size(), line.find(',') - channel.size())]);
    // The text from the first comma on is kept, which drops the channel and leaves the settings to
    // compare.
    if (line.rfind("BASS_ChannelSetAttributes(", 0) == 0) settings.push_back(line.substr(line.find(',')));
  }
  // The counts must agree before the loop, which indexes both lists with the same k.
  ASSERT_EQ(heard.size(), steps.size());
  for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(heard[k], steps[k].heard) << steps[k].what;
  // With no recorded settings the loop below would pass without checking anything.
  ASSERT_FALSE(settings.empty());
  for (const std::string& s : settings) EXPECT_EQ(s, ",22050,100,0)") << "volume 100, pan 0, speed 1";
}

}  // namespace
}  // namespace doudizhu
