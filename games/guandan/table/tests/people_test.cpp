// The people at the guandan table as the view shows them: players entering,
// getting ready and leaving, watchers' look requests and the cards they are
// shown, the gift prompt, the server's chat lines and mutes.
#include "engine/controls/text_ctrl.h"
#include "guandan/table/table_dialogs.h"
#include "view_fixture.h"

namespace guandan::test {
namespace {

namespace m = messages;

// Plays what people at the table do and checks what the view writes, shows and sends. Two plain
// tests cover text helpers; the others share a fixture that seats four players, with the own
// player at seat 0. Events come in as delivered messages, direct calls of the view's hooks, window
// commands, or framework messages once the view is attached. Said finds chat lines, while Taken
// and TakeOne fetch what the view sent. Seats and views are numbered differently, so tests go
// through SeatToView.
TEST(EmoticonChat, CodesBecomePicturesAndTheRestIsEscaped) {
  const std::string folder = "C:\\Games\\T&C";
  // The folder ends up inside an attribute of the markup, so its ampersand has to be escaped as
  // well.
  const std::string pic = "<img src='C:\\Games\\T&amp;C\\Emotion\\";
  // A code is a slash, one or two digits and an e. A missing e, no digits or three digits leave
  // the text as typed, and markup typed by a player is escaped so that it shows as plain
  // characters.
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
  // Neither the code nor a part of the tag may remain, because half a tag would spoil the markup
  // of the line.
  EXPECT_EQ(EmoticonChatMarkup(text.c_str(), folder), std::string(500, 'x'));
}

// The rate is wins over all games with one decimal: 3 of 4 gives 75.0%, and 2 of 3 is rounded to
// 66.7%. With no games the division is avoided and the text is 0.0%.
TEST(PlayerInfo, TheWinRateIsGuardedAgainstNoGames) {
  const struct {
    uint32_t wins, losses;
    const char* rate;
  } cases[] = {{0, 0, "0.0%"}, {3, 1, "75.0%"}, {0, 4, "0.0%"}, {2, 1, "66.7%"}};
  for (const auto& c : cases) EXPECT_EQ(WinRateText(c.wins, c.losses), c.rate) << c.wins << " " << c.losses;
}

class PeopleTest : public ViewFixture {
 protected:
  // The base set-up comes first. OwnState and OwnMember are asked here and not in a constructor,
  // where a derived fixture's overrides would not yet be in force.
  void SetUp() override {
    ViewFixture::SetUp();
    SeatFour(0, OwnState(), OwnMember());
  }
  virtual uint16_t OwnState() const { return 0; }
  virtual uint32_t OwnMember() const { return 0; }
  // Seats 1 to 3 have the ids 2001 to 2003, while seat 0 has the own id.
  uint32_t IdOf(int seat) const { return seat == 0 ? kOwnId : 2000u + seat; }
};

TEST_F(PeopleTest, EnteringAndLeavingPlayersAreWrittenAsText) {
  TableFramework::Seated guest;
  guest.low = 3000;
  guest.high = kArea;
  guest.name = "<b>x";
  guest.seat = 1;
  guest.state = kWatcherState;
  // Seated before the event, since the event carries only the id and area and the name has to be
  // looked up in the framework.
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

  // The player's panel and the waiting animation take turns at a place: leaving hides the one and
  // shows the other.
  view_->OnPlayerLeave(IdOf(2), kArea, nullptr);
  EXPECT_TRUE(Said("【系统提示】p2 离开了。"));
  EXPECT_FALSE(view_->PlayerPanel(view)->IsVisible());
  EXPECT_TRUE(view_->WaitingAnimation(view)->IsVisible());
  EXPECT_FALSE(Quit());
  // The own player leaving: the delayed exit, not at once.
  view_->OnPlayerLeave(kOwnId, kArea, nullptr);
  EXPECT_FALSE(Quit());
}

// The event itself carries no status. The view asks the framework for it, and only status 2 counts
// as ready; 1 and 3 do not.
TEST_F(PeopleTest, AReadyEventShowsTheMarkOfAReadyPlayerOnly) {
  const struct {
    uint32_t id;
    uint16_t status;
    bool shown;
  } cases[] = {{IdOf(2), 2, true}, {IdOf(3), 1, false}, {IdOf(1), 3, false}};
  // Player messages reach the view only while it is attached; the test detaches it again at its
  // end.
  framework_->Attach(view_);
  for (const auto& c : cases) {
    framework_->SetGameStatus(c.id, kArea, c.status);
    // Taking away 2000 undoes IdOf, which works for seats 1 to 3 but not for the own id.
    engine::GUI* mark = view_->ReadyMark(view_->SeatToView(c.id - 2000));
    // Hidden before each event, so that a mark left by an earlier row cannot pass for a new one.
    mark->Show(FALSE);
    framework_->PlayerMessage(8, c.id, kArea);
    EXPECT_EQ(mark->IsVisible() != FALSE, c.shown) << c.id;
  }
  framework_->PlayerMessage(8, 9999, kArea);  // nobody the framework knows
  framework_->Attach(nullptr);
}

// The framework's player messages reach the view's hooks: a player
// leaving (7) and seated again (4).
TEST_F(PeopleTest, TheFrameworksPlayerMessagesReachTheView) {
  framework_->Attach(view_);
  const int view = view_->SeatToView(1);
  framework_->PlayerMessage(7, IdOf(1), kArea);
  EXPECT_TRUE(Said("【系统提示】p1 离开了。"));
  EXPECT_FALSE(view_->PlayerPanel(view)->IsVisible());
  TableFramework::Seated back;
  back.low = IdOf(1);
  back.high = kArea;
  back.name = "p1";
  back.seat = 1;
  // Seating is enough here: with the view attached, the line and the panel below appear without a
  // separate player message.
  framework_->Seat(back);
  EXPECT_TRUE(Said("【系统提示】p1 进来了。"));
  EXPECT_TRUE(view_->PlayerPanel(view)->IsVisible());
  framework_->Attach(nullptr);
}

TEST_F(PeopleTest, TheInformationPanelShowsAPlayerOrStarsOnAnAnonymousTable) {
  TableFramework::Seated scored;
  scored.low = IdOf(1);
  scored.high = kArea;
  scored.name = "p1";
  scored.seat = 1;
  scored.state = 3;
  scored.wins = 3;
  scored.losses = 1;
  framework_->Seat(scored);
  // The same player is read on an open and on an anonymous table, and then the own player on the
  // anonymous one, whose values stay visible. Three wins and one loss give the 75.0%.
  const struct {
    uint32_t id;
    uint32_t anonymous;
    const char* nickname;
    const char* state;
    const char* rate;
  } cases[] = {
      {IdOf(1), 0, "p1", "游戏", "75.0%"},
      {IdOf(1), 1, "******", "*", "*"},
      {kOwnId, 1, "own", "等待", "0.0%"},
  };
  for (const auto& c : cases) {
    m::TableOptions options = Options();
    options.anonymous = c.anonymous;
    Deliver(options);
    // Closed again for each row, so that being visible is the work of this selection.
    view_->PlayerInfo()->Show(FALSE);
    view_->OnUserRowSelected(c.id, kArea);
    ASSERT_TRUE(view_->PlayerInfo()->IsVisible()) << c.id;
    EXPECT_STREQ(view_->PlayerInfo()->Value(1)->GetText(), c.nickname) << c.id;
    EXPECT_STREQ(view_->PlayerInfo()->Value(0)->GetText(), c.state) << c.id;
    EXPECT_STREQ(view_->PlayerInfo()->Value(9)->GetText(), c.rate) << c.id;
  }
  view_->PlayerInfo()->Show(FALSE);
  view_->OnUserRowSelected(9999, kArea);
  EXPECT_FALSE(view_->PlayerInfo()->IsVisible()) << "nobody the framework knows";
}

TEST_F(PeopleTest, ARightClickOfTheChatTargetFieldOpensThePasteMenu) {
  // The first row alone meets all the conditions: the code, the click state and the keyword of the
  // target field. The others miss the state, the keyword, or the code.
  const struct {
    uint32_t code, state;
    const char* keyword;
    bool menu;
  } cases[] = {
      {85, engine::kButtonClick, "KW_CHAT_PLAYERLIST", true},
      {85, engine::kButtonDown, "KW_CHAT_PLAYERLIST", false},
      {85, engine::kButtonClick, "KW_CHAT_PANEL_EDIT_CTRL", false},
      {528, 0, "KW_CHAT_PLAYERLIST", false},
  };
  for (const auto& c : cases) {
    view_->menus.clear();
    view_->menuTexts.clear();
    view_->OnControlEvent(c.code, c.state, 0, "EditCtrl", 6, c.keyword);
    ASSERT_EQ(view_->menus.size(), c.menu ? 1u : 0u) << c.code << " " << c.state << " " << c.keyword;
    if (!c.menu) continue;
    // 109 is the command id of the entry, the one sent back as WM_COMMAND below.
    EXPECT_EQ(view_->menus[0], (std::pair<int, UINT>{1, 109}));
    EXPECT_EQ(view_->menuTexts[0], "&粘贴");
  }
  // Its command does nothing: the field is read-only.
  int handled = 0;
  view_->OnFrameworkWindowMessage(WM_COMMAND, 109, 0, &handled);
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(handled, 0);
}

// Several requests can be open at once, each in its own dialog, and an answer must carry the key
// of the dialog it was given in, not of the latest or the first request.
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
  // The loop ends when GetChildAt returns null after the last child; the cast picks the dialogs
  // from among the view's other controls.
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
  // The key follows the one-byte answer without padding, so its low byte lies at 37. A 78 there
  // and not 77 shows that the right request was answered.
  EXPECT_EQ(bytes[36], 1);
  EXPECT_EQ(bytes[37], 78);
  EXPECT_EQ(second->GetParent(), nullptr) << "back in its pool";
}

// A number alone does not identify a player: the own number in the neighbouring area must not
// mute. That row comes first, while the flag is still clear.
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
  // Set by hand because the zeroed struct would name seat 0 as the one who escaped.
  end.escapedSeat = -1;
  Deliver(end);
  EXPECT_FALSE(view_->OwnMuted()) << "a mute lasts one hand";
}

// Both kinds use the same dialog, so each prompt has to set the label and the buttons anew: kind 1
// offers the first gift button and kind 0 hides it.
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

TEST_F(PeopleTest, TheRoseFliesFromTheSenderToTheTarget) {
  const int from = view_->SeatToView(1), to = view_->SeatToView(2);
  // The layout is set first, as the anchors compared below depend on the view's size.
  view_->Layout(1024, 738);
  view_->OnHintUseProps(kArea, IdOf(1), kArea, IdOf(2), kPropsRose, 1, "");
  PropAnimation* rose = view_->PropAni(from, 0);
  EXPECT_TRUE(rose->IsVisible());
  int32_t x = 0, y = 0;
  ASSERT_TRUE(view_->GetPropsAnchor(to, &x, &y));
  POINT end{};
  EXPECT_GT(rose->GetPendingMove(&end), 0);
  EXPECT_EQ(end.x, x);
  // The picture's lower edge lands 91 pixels below the anchor, whatever its height: a picture 60
  // high ends at y + 31.
  EXPECT_EQ(end.y, y + 91 - rose->GetHeight());
  EXPECT_EQ(rose->targetView, to);
  // Notification 97 from the animation marks its end, and the view then hides it.
  view_->OnNotify(rose, 97, 0, 0);
  EXPECT_FALSE(rose->IsVisible()) << "played to its end";
  // On oneself: in place at the own anchor.
  view_->OnHintUseProps(kArea, kOwnId, kArea, kOwnId, kPropsEgg, 1, "");
  // The own player is at view 1. The second index chooses the animation: 0 was the rose above, 3
  // is the egg, and 2 is the brick checked below.
  PropAnimation* egg = view_->PropAni(1, 3);
  EXPECT_TRUE(egg->IsVisible());
  EXPECT_FALSE(egg->IsMoving());
  ASSERT_TRUE(view_->GetPropsAnchor(1, &x, &y));
  EXPECT_EQ(egg->GetX(), x);
  // Another props id, or an unknown target: nothing.
  view_->OnHintUseProps(kArea, IdOf(1), kArea, IdOf(2), 99, 1, "");
  view_->OnHintUseProps(kArea, IdOf(1), kArea, 9999, kPropsBrick, 1, "");
  EXPECT_FALSE(view_->PropAni(from, 2)->IsVisible());
}

// The texts of the props list's items.
std::vector<std::string> ItemTexts(TributeCardsGameUI* view) {
  std::vector<std::string> texts;
  for (PropsItem* item : view->PropsList()->Items()) texts.push_back(item->GetText());
  return texts;
}

TEST_F(PeopleTest, ThePropsListOffersGiftsAndTheRequestToLeave) {
  const int other = view_->SeatToView(1);
  view_->OnPlayerEnter(IdOf(1), kArea, 0);  // the seat's props button shows
  view_->OnNotify(view_->PropsButton(other), 528, 0, 0);
  EXPECT_TRUE(view_->PropsList()->IsVisible());
  EXPECT_EQ(ItemTexts(view_), (std::vector<std::string>{"给p1送玫瑰1朵.", "给p1送钻石1颗.", "给p1扔鸡蛋1枚.", "给p1扔板砖1块.",
                                                       "请p1离开(会员特权)."}));
  // The target has the area in the upper 32 bits and the id in the lower; the shift binds tighter
  // than the bitwise or, so no parentheses are needed.
  for (PropsItem* item : view_->PropsList()->Items()) EXPECT_EQ(item->target, uint64_t{kArea} << 32 | IdOf(1));
  // The own seat: no request to leave.
  view_->OpenPropsList(1);
  EXPECT_EQ(ItemTexts(view_).size(), 4u);
  // Near the bottom-right corner the list opens 50 pixels inside.
  POINT corner{1020, 730};
  // SetCursorPos works in screen coordinates, so the point is converted from the window's own.
  ClientToScreen(window_, &corner);
  SetCursorPos(corner.x, corner.y);
  view_->OpenPropsList(other);
  engine::GUI* back = view_->PropsList()->Background();
  // The right edge stops at 1024 - 50 = 974, so a list 200 wide starts at 774. The bottom edge
  // stops at 738 - 50 = 688 in the same way.
  EXPECT_EQ(back->GetScreenX(), view_->GetScreenX() + 1024 - 50 - back->GetWidth());
  EXPECT_EQ(back->GetScreenY(), view_->GetScreenY() + 738 - 50 - back->GetHeight());
}

class MemberPeopleTest : public PeopleTest {
 protected:
  uint32_t OwnMember() const override { return 1; }
};

TEST_F(MemberPeopleTest, AMemberMutesANonMemberThroughThePlayerMenu) {
  // Seat 3 becomes a member too.
  TableFramework::Seated member;
  member.low = IdOf(3);
  member.high = kArea;
  member.name = "p3";
  member.seat = 3;
  member.member = 1;
  // Seating the same id again replaces the player's data, here with the member flag set.
  framework_->Seat(member);
  const struct {
    uint32_t id;
    bool menu;
  } cases[] = {{IdOf(1), true}, {IdOf(3), false}, {9999, false}};
  for (const auto& c : cases) {
    view_->menus.clear();
    view_->menuTexts.clear();
    view_->OnUserRowActivated(c.id, kArea);
    EXPECT_EQ(view_->menus.size(), c.menu ? 1u : 0u) << c.id;
    int handled = 0;
    // The command is sent even when no menu opened. After the first row the view has had p1 as a
    // target, and the later rows must not mute p1 again with it.
    view_->OnFrameworkWindowMessage(WM_COMMAND, 101, 0, &handled);
    m::MuteRequest request{};
    EXPECT_EQ(TakeOne(&request), c.menu) << c.id;
    EXPECT_EQ(handled, 0) << "the framework's handling goes on";
    if (c.menu) {
      EXPECT_EQ(view_->menus[0], (std::pair<int, UINT>{1, 101}));
      EXPECT_EQ(view_->menuTexts[0], "使p1本局禁言");
      EXPECT_EQ(request.numberId, c.id);
      EXPECT_EQ(request.areaId, kArea);
    }
  }
}

TEST_F(PeopleTest, ANonMemberGetsNoPlayerMenu) {
  view_->OnUserRowActivated(IdOf(1), kArea);
  EXPECT_TRUE(view_->menus.empty());
  // The handled pointer may be null, and a command without a menu before it sends nothing.
  view_->OnFrameworkWindowMessage(WM_COMMAND, 101, 0, nullptr);
  EXPECT_TRUE(Taken().empty());
}

// The own player keeps seat 0 but is a watcher from the set-up on, which changes what the look
// messages and the props list do.
class WatcherPeopleTest : public PeopleTest {
 protected:
  uint16_t OwnState() const override { return kWatcherState; }
};

TEST_F(WatcherPeopleTest, AWatcherIsShownAndDeniedTheCards) {
  m::LookAnswer answer{};
  answer.answer = 1;
  Deliver(answer);
  EXPECT_TRUE(Said("已经同意您的旁观请求。"));
  // One message can bring two hands. Seat 0 is shown at view 1 and seat 2, across the table, at
  // view 3.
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
  // One revocation clears both hands, not just the first.
  Deliver(m::LookRevoke{});
  EXPECT_EQ(CardsOf(view_->Hand(1)), "");
  EXPECT_EQ(CardsOf(view_->Hand(3)), "");
  EXPECT_TRUE(Said("看牌权限被取消。"));
  // A watcher asks nobody to leave.
  view_->OpenPropsList(view_->SeatToView(1));
  EXPECT_EQ(ItemTexts(view_).size(), 4u);
}

}  // namespace
}  // namespace guandan::test
