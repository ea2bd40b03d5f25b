// The people at the guandan table as the view shows them: players entering,
// getting ready and leaving, watchers' look requests and the cards they are
// shown, the gift prompt, the server's chat lines and mutes.
#include "engine/controls/text_ctrl.h"
#include "guandan/table/table_dialogs.h"
#include "view_fixture.h"

namespace guandan::test {
namespace {

namespace m = messages;

TEST(EmoticonChat, CodesBecomePicturesAndTheRestIsEscaped) {
  const std::string folder = "C:\\Games\\T&C";
  const std::string pic = "<img src='C:\\Games\\T&amp;C\\Emotion\\";
  const struct {
    const char* text;
    std::string markup;
  } cases[] = {
      {"/12e", pic + "12.gif' width=20 height=20 />"},
      {"a/3eb", "a" + pic + "3.gif' width=20 height=20 />b"},
      {"/3x", "/3x"},
      {"/e", "/e"},
      {"/123e", "/123e"},
      {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(EmoticonChatMarkup(c.text, folder), c.markup) << c.text;
  // A picture that no longer fits is left out whole.
  const std::string text = std::string(500, 'x') + "/12e";
  EXPECT_EQ(EmoticonChatMarkup(text.c_str(), folder), std::string(500, 'x'));
}

TEST(PlayerInfo, TheWinRateIsGuardedAgainstNoGames) {
  const struct {
    uint32_t wins, losses;
    const char* rate;
  } cases[] = {{0, 0, "0.0%"}, {3, 1, "75.0%"}, {0, 4, "0.0%"}, {2, 1, "66.7%"}};
  for (const auto& c : cases) EXPECT_EQ(WinRateText(c.wins, c.losses), c.rate) << c.wins << " " << c.losses;
}

class PeopleTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SeatFour(0, OwnState());
  }
  virtual uint16_t OwnState() const { return 0; }
  uint32_t IdOf(int seat) const { return seat == 0 ? kOwnId : 2000u + seat; }
};

TEST_F(PeopleTest, EnteringAndLeavingPlayersAreWrittenAsText) {
  TableFramework::Seated guest;
  guest.low = 3000;
  guest.high = kArea;
  guest.name = "<b>x";
  guest.seat = 1;
  guest.state = kWatcherState;
  framework_->Seat(guest);
  view_->OnPlayerEnter(3000, kArea, 0);
  EXPECT_TRUE(Said("【系统提示】&lt;b&gt;x 进来了。"));
  EXPECT_EQ(Countdown(8), 1) << "the history refreshed a second later";
  // The seated players' controls show.
  view_->OnPlayerEnter(IdOf(2), kArea, 0);
  const int view = view_->SeatToView(2);
  EXPECT_TRUE(view_->PlayerPanel(view)->IsVisible());
  EXPECT_STREQ(view_->Nickname(view)->GetText(), "p2");
  EXPECT_FALSE(view_->WaitingAnimation(view)->IsVisible());

  view_->OnPlayerLeave(IdOf(2), kArea, nullptr);
  EXPECT_TRUE(Said("【系统提示】p2 离开了。"));
  EXPECT_FALSE(view_->PlayerPanel(view)->IsVisible());
  EXPECT_TRUE(view_->WaitingAnimation(view)->IsVisible());
  EXPECT_FALSE(Quit());
  // The own player leaving: the delayed exit, not at once.
  view_->OnPlayerLeave(kOwnId, kArea, nullptr);
  EXPECT_FALSE(Quit());
}

TEST_F(PeopleTest, TwoLookRequestsAreAnsweredWithTheirOwnKeys) {
  m::LookRequest request{};
  std::snprintf(request.nickname, sizeof request.nickname, "丙");
  request.requestKey = 77;
  Deliver(request);
  request.requestKey = 78;
  Deliver(request);
  std::snprintf(request.nickname, sizeof request.nickname, "%s", "");
  request.requestKey = 79;
  Deliver(request);
  std::vector<LookRequestDialog*> dialogs;
  for (size_t i = 0; engine::GUI* c = view_->GetChildAt(i); ++i)
    if (auto* d = dynamic_cast<LookRequestDialog*>(c)) dialogs.push_back(d);
  ASSERT_EQ(dialogs.size(), 2u) << "an empty nickname is ignored";
  EXPECT_STREQ(dialogs[0]->Label()->GetText(), "玩家丙申请看你的牌,是否允许?");
  // The second one answered first.
  LookRequestDialog* second = dialogs[0]->GetRequester() == 78 ? dialogs[0] : dialogs[1];
  view_->OnNotify(second, kNotifyLookAnswer, 1, 0);
  m::LookAnswer answer{};
  ASSERT_TRUE(TakeOne(&answer));
  const std::vector<uint8_t> bytes = m::EncodeBody(answer);
  EXPECT_EQ(bytes[36], 1);
  EXPECT_EQ(bytes[37], 78);
  EXPECT_EQ(second->GetParent(), nullptr) << "back in its pool";
}

TEST_F(PeopleTest, AMuteNoticeMatchesNumberAndArea) {
  const struct {
    uint32_t number, area;
    bool muted;
  } cases[] = {{kOwnId, kArea + 1, false}, {kOwnId, kArea, true}};
  for (const auto& c : cases) {
    m::MuteNotice notice{};
    notice.mutedNumber = c.number;
    notice.mutedArea = c.area;
    Deliver(notice);
    EXPECT_EQ(view_->OwnMuted(), c.muted) << c.area;
  }
  EXPECT_TRUE(Said("系统提示：玩家 own 被禁言了"));
  m::HandEnd end{};
  end.escapedSeat = -1;
  Deliver(end);
  EXPECT_FALSE(view_->OwnMuted()) << "a mute lasts one hand";
}

TEST_F(PeopleTest, TheGiftPromptOpensTheGiftDialog) {
  const struct {
    uint8_t kind;
    const char* text;
  } cases[] = {{1, "表扬下你的对家的牌技，使用钻石或玫瑰？"}, {0, "鄙视下你对家的牌技，使用板砖或鸡蛋？"}};
  for (const auto& c : cases) {
    m::GiftPrompt prompt{};
    prompt.kind = c.kind;
    prompt.seconds = 10;
    Deliver(prompt);
    EXPECT_TRUE(view_->Gift()->IsVisible());
    EXPECT_STREQ(view_->Gift()->Label()->GetText(), c.text);
    EXPECT_EQ(view_->Gift()->GiftButton(0)->IsVisible() != FALSE, c.kind == 1);
  }
}

class WatcherPeopleTest : public PeopleTest {
 protected:
  uint16_t OwnState() const override { return kWatcherState; }
};

TEST_F(WatcherPeopleTest, AWatcherIsShownAndDeniedTheCards) {
  m::LookAnswer answer{};
  answer.answer = 1;
  Deliver(answer);
  EXPECT_TRUE(Said("已经同意您的旁观请求。"));
  m::LookCards cards{};
  cards.seat = 0;
  Bytes("3d 5c Ah", cards.hand);
  cards.count = 3;
  cards.hasSecond = 1;
  cards.secondSeat = 2;
  Bytes("9s", cards.secondHand);
  cards.secondCount = 1;
  Deliver(cards);
  EXPECT_EQ(CardsOf(view_->Hand(1)), "3d 5c Ah");
  EXPECT_EQ(CardsOf(view_->Hand(3)), "9s");
  Deliver(m::LookRevoke{});
  EXPECT_EQ(CardsOf(view_->Hand(1)), "");
  EXPECT_EQ(CardsOf(view_->Hand(3)), "");
  EXPECT_TRUE(Said("看牌权限被取消。"));
}

}  // namespace
}  // namespace guandan::test
