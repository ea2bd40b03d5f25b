// The table's two chat lists, child dialogs of the game window made from
// the program's templates: the quick phrases with their interval and mute,
// the chat target list filled from the seated players, and the framework's
// two chat panel buttons that toggle them.
#include "guandan/table/chat_lists.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/commctrl.h"
#include "view_fixture.h"

namespace guandan::test {
namespace {

namespace m = messages;

// Opens the chat lists the way the framework does, by passing button names to the view's
// OnControlEvent, and reads the list boxes back with window messages. The fixture seats the
// players before a test starts, and SeatOthers decides whether the other three are there. Sending
// is judged by the chat lines that reach the peer and by the texts the framework was told to show.
// The sending stamp belongs to the dialog class and not to one dialog, so it is reset for each
// test, and time passes by moving the layer's clock.
std::string ListText(HWND list, int i) {
  // Zeroed, so an index the list box refuses reads as an empty string.
  char text[256] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}

// The wait ends strictly after last + interval: with 5 and a stamp of 100, second 105 is still too
// soon and 106 is not. An interval of 0 still refuses a second line within the same second, and a
// stamp of 0 counts like any other.
TEST(SendingInterval, ALineWaitsUntilPastTheInterval) {
  const struct {
    uint32_t interval;
    uint64_t last, now;
    bool tooSoon;
  } cases[] = {
      {5, 100, 105, true}, {5, 100, 106, false}, {5, 100, 100, true}, {0, 100, 100, true},
      {0, 100, 101, false}, {3, 0, 3, true}, {3, 0, 4, false},
  };
  for (const auto& c : cases) {
    SendingInterval interval;
    interval.Stamp(c.last);
    EXPECT_EQ(interval.TooSoon(c.now, c.interval), c.tooSoon) << c.interval << " " << c.last << " " << c.now;
  }
}

class ChatListsTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // A virtual call made in SetUp, when the derived fixture is complete; from a constructor it
    // would not reach the override.
    if (SeatOthers()) SeatFour();
    else SeatOwnOnly();
    ASSERT_NE(view_->Phrases(), nullptr);
    ASSERT_NE(view_->Targets(), nullptr);
    // A stamp left by an earlier test could refuse this test's first phrase as too fast.
    QuickPhraseDialog::ResetStamp();
  }
  virtual bool SeatOthers() const { return true; }
  void SeatOwnOnly() {
    TableFramework::Seated p;
    p.low = kOwnId;
    p.high = kArea;
    p.name = "own";
    framework_->Seat(p);
  }
  // Chat lines the link carried (outer 107) since the start.
  size_t ChatLines() {
    // Serves the peer first, so that lines sent since the last call are counted too.
    peer_->Serve();
    size_t n = 0;
    for (const auto& message : peer_->received()) n += message.id == 107;
    return n;
  }
  // The layer's clock at a whole second `s` seconds after the next one.
  void AtSecond(uint64_t s) {
    // Rounds the present down to its second before adding s: at 12345 ms with s = 5 the clock
    // moves 4655 ms to 17000. Landing on whole seconds keeps the interval checks exact. Use s of 1
    // or more, since with 0 the unsigned difference wraps unless the clock is already on a whole
    // second.
    const uint64_t now = GetTickCount64();
    platform::clock::Advance((now / 1000 + s) * 1000 - now);
  }
};

TEST_F(ChatListsTest, TheQuickPhrasesAreHiddenChildrenOfTheGameWindow) {
  QuickPhraseDialog* phrases = view_->Phrases();
  EXPECT_EQ(GetParent(phrases->window()), view_->GetShellWindow());
  EXPECT_FALSE(phrases->IsShown());
  ASSERT_EQ(SendMessageA(phrases->list(), LB_GETCOUNT, 0, 0), kQuickPhraseCount);
  EXPECT_EQ(ListText(phrases->list(), 0), "炸七不炸八！");
  EXPECT_EQ(ListText(phrases->list(), 21), "谁跑谁是猪！");
  // The result 1 says the view handled the button; a key it does not know gives 0.
  EXPECT_EQ(view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_CHAT_LIST"), 1);
  EXPECT_TRUE(phrases->IsShown());
  RECT place{};
  GetWindowRect(phrases->window(), &place);
  RECT client{};
  GetClientRect(view_->GetShellWindow(), &client);
  // The corner is worked out in client coordinates and then converted, because GetWindowRect
  // reports screen coordinates.
  POINT corner{client.right - 210, client.bottom - 177};
  ClientToScreen(view_->GetShellWindow(), &corner);
  EXPECT_EQ(place.left, corner.x);
  EXPECT_EQ(place.top, corner.y);
  // A click on the table elsewhere hides it.
  view_->OnLButton(5, 5, 1);
  EXPECT_FALSE(phrases->IsShown());
  // The dialog's OK and Cancel close it.
  phrases->Show(true);
  SendMessageA(phrases->window(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(phrases->IsShown());
}

TEST_F(ChatListsTest, APhraseWaitsForItsIntervalAndAMutedAttemptCounts) {
  m::TableOptions options = Options();
  options.phraseSeconds = 5;
  Deliver(options);
  QuickPhraseDialog* phrases = view_->Phrases();
  // Call this second T. The first phrase goes out and stamps T, T + 5 is refused, and T + 6 goes
  // out. The refused try cannot have moved the stamp, or T + 6 would have been one second after
  // it.
  AtSecond(100);
  phrases->Choose(0);
  EXPECT_EQ(ChatLines(), 1u);
  AtSecond(5);
  phrases->Choose(1);
  EXPECT_EQ(ChatLines(), 1u);
  EXPECT_TRUE(Said("【系统提示】你发言太快，请等待3秒才能继续发言......"));
  AtSecond(1);
  phrases->Choose(1);
  EXPECT_EQ(ChatLines(), 2u);
  // Muted: refused, and the stamp moved, so the next one is too fast.
  m::MuteNotice mute{};
  mute.mutedNumber = kOwnId;
  mute.mutedArea = kArea;
  Deliver(mute);
  // T + 12 is six seconds after the last sent line and so past the interval, which leaves the mute
  // as the reason for the refusal.
  AtSecond(6);
  phrases->Choose(2);
  EXPECT_TRUE(Said("提示：你暂时不能发消息"));
  m::HandEnd end{};
  // -1 names no seat; the 0 from the initialiser would be a real one.
  end.escapedSeat = -1;
  Deliver(end);
  AtSecond(2);
  // The same sentence was already said at T + 5, so the old texts must go or the check below would
  // find that one.
  framework_->texts.clear();
  phrases->Choose(2);
  EXPECT_TRUE(Said("【系统提示】你发言太快，请等待3秒才能继续发言......"));
  EXPECT_EQ(ChatLines(), 2u);
}

TEST_F(ChatListsTest, TheTargetListHoldsEverybodyAndTheOtherSeats) {
  EXPECT_EQ(view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_PLATER_LIST"), 1);
  ChatTargetDialog* targets = view_->Targets();
  EXPECT_TRUE(targets->IsShown());
  // Everybody plus the three others; the own player is not listed.
  ASSERT_EQ(targets->Count(), 4);
  EXPECT_EQ(ListText(targets->list(), 0), "所有人");
  EXPECT_EQ(ListText(targets->list(), 1), "p1");
  EXPECT_EQ(ListText(targets->list(), 3), "p3");
  RECT place{};
  GetWindowRect(targets->window(), &place);
  // The window is as high as its rows, 16 pixels apiece, here 64.
  EXPECT_EQ(place.bottom - place.top, 4 * 16);
  // The phrase list and the target list take turns.
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_CHAT_LIST");
  EXPECT_FALSE(targets->IsShown());
  // Not on an anonymous table.
  m::TableOptions anonymous = Options();
  anonymous.anonymous = 1;
  Deliver(anonymous);
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_PLATER_LIST");
  EXPECT_FALSE(targets->IsShown());
}

TEST_F(ChatListsTest, TheListsFollowTheGameWindowsLowerRightCorner) {
  // Opened first because its height, and with it its top edge, depends on the number of entries.
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_PLATER_LIST");  // the target list of four
  const HWND game = view_->GetShellWindow();
  // Gives a window's place in the game window's client coordinates, so that it compares directly
  // with the client rectangle.
  const auto placeOf = [game](HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(game, &corner);
    return RECT{corner.x, corner.y, corner.x + r.right - r.left, corner.y + r.bottom - r.top};
  };
  // Two sizes in a row, so that the lists must move again and not just be placed once.
  for (const SIZE size : {SIZE{900, 700}, SIZE{1024, 738}}) {
    SetWindowPos(game, 0, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    view_->OnSize(size.cx, size.cy);
    RECT client{};
    GetClientRect(game, &client);
    const RECT phrases = placeOf(view_->Phrases()->window());
    EXPECT_EQ(phrases.left, client.right - 210) << size.cx;
    EXPECT_EQ(phrases.top, client.bottom - 177) << size.cx;
    EXPECT_EQ(phrases.right - phrases.left, 160);
    EXPECT_EQ(phrases.bottom - phrases.top, 145);
    const RECT targets = placeOf(view_->Targets()->window());
    EXPECT_EQ(targets.left, client.right - 210) << size.cx;
    // The list's lower edge stays 55 above the client's bottom, so more rows push the top up. In a
    // client area 700 high, four rows put it at 700 - 64 - 55 = 581.
    EXPECT_EQ(targets.top, client.bottom - 4 * 16 - 55) << size.cx;
    EXPECT_EQ(targets.right - targets.left, 153);
  }
}

// Reruns the same setup with just the own player seated, through the SeatOthers hook.
class AloneChatListsTest : public ChatListsTest {
 protected:
  bool SeatOthers() const override { return false; }
};

TEST_F(AloneChatListsTest, WithNobodyElseOnlyEverybodyIsListed) {
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_PLATER_LIST");
  ASSERT_EQ(view_->Targets()->Count(), 1);
  EXPECT_EQ(ListText(view_->Targets()->list(), 0), "所有人");
}

}  // namespace
}  // namespace guandan::test
