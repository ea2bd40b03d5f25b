// The take-back, resign and draw buttons, the settings box, the help
// button through the layer's opener and the close question.
#include "chess/client/game_buttons.h"

#include "chess/engine/gui_shell.h"
#include "platform/kernel/shell.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace chess::client {
namespace {

// Takes the place of the connection to the table: what the button handlers send or print is kept
// in order for the checks.
class RecordingActions : public GameActions {
 public:
  struct Sent {
    uint16_t id;
    std::vector<uint32_t> words;
  };
  // Copies the body as 32-bit words, so the caller may pass a local structure. A size of 8 gives
  // two words; bytes beyond a multiple of four are dropped by the division.
  int SendGameData(uint16_t id, const void* body, uint16_t size) override {
    std::vector<uint32_t> words(size / 4);
    std::memcpy(words.data(), body, words.size() * 4);
    sent.push_back({id, words});
    return 1;
  }
  void ShowSystemText(uint32_t colour, const char* text) override { lines.push_back({colour, text}); }
  std::vector<Sent> sent;
  std::vector<std::pair<uint32_t, std::string>> lines;
};

class GameButtonsTest : public test::ScreenTest {
 protected:
  // The base class opens the window first, then BuildScreens sets the area, frame root and finder
  // that BuildScreen is given. BuildFrameworkParts is not called, as these tests need only the
  // buttons and panels.
  void SetUp() override {
    test::ScreenTest::SetUp();
    BuildScreens(test::FrameScreen(), test::GameViewScreen());
    ASSERT_TRUE(BuildScreen(area_, &mover_, frameRoot_, finder_, &screen_));
  }
  void TearDown() override {
    // The hook outlives a test, and the one set below captures a local vector by reference.
    // Clearing it keeps a later call from writing to a vector that is gone.
    platform::SetOpenerHook({});
    test::ScreenTest::TearDown();
  }
  test::NoMoves mover_;
  ChessScreen screen_;
  RecordingActions actions_;
};

// The cases sit on both sides of the limit: two half-moves are refused and three are sent. With
// three, the request carries {0, 1} for the 1 passed in and the remaining count drops from 3 to 2.
TEST_F(GameButtonsTest, TakeBackNeedsThreeHalfMovesAndDrawAlwaysSends) {
  struct Case {
    size_t history;
    bool sent;
  } const cases[] = {{0, false}, {2, false}, {3, true}, {7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    actions_.sent.clear();
    actions_.lines.clear();
    // Enabled again for each case, because a click disables the button even when the request is
    // refused.
    screen_.takeBackButton->SetEnable(TRUE);
    int32_t left = 3;
    EXPECT_EQ(OnTakeBackButton(screen_.takeBackButton, c.history, 1, &left, actions_), c.sent);
    EXPECT_FALSE(screen_.takeBackButton->IsEnable());
    if (c.sent) {
      ASSERT_EQ(actions_.sent.size(), 1u);
      EXPECT_EQ(actions_.sent[0].id, kTakeBackRequest);
      EXPECT_EQ(actions_.sent[0].words, (std::vector<uint32_t>{0, 1}));
      EXPECT_EQ(left, 2);
      EXPECT_TRUE(actions_.lines.empty());
    } else {
      EXPECT_TRUE(actions_.sent.empty());
      // A refusal costs nothing: the count stays at 3 and the player gets one coloured line
      // instead of a message being sent.
      EXPECT_EQ(left, 3);
      ASSERT_EQ(actions_.lines.size(), 1u);
      EXPECT_EQ(actions_.lines[0].first, kTakeBackTooEarlyColour);
      EXPECT_EQ(actions_.lines[0].second, kTakeBackTooEarly);
    }
  }
  actions_.sent.clear();
  // The draw handler takes no history, so it has no early refusal; the offer goes out and the
  // count falls from 2 to 1.
  int32_t draws = 2;
  screen_.drawButton->SetEnable(TRUE);
  EXPECT_TRUE(OnDrawButton(screen_.drawButton, 0, &draws, actions_));
  EXPECT_FALSE(screen_.drawButton->IsEnable());
  ASSERT_EQ(actions_.sent.size(), 1u);
  EXPECT_EQ(actions_.sent[0].id, kDrawOffer);
  EXPECT_EQ(actions_.sent[0].words, (std::vector<uint32_t>{0, 0}));
  EXPECT_EQ(draws, 1);

  // Without the buttons nothing is sent.
  int32_t none = 3;
  // A null button makes both handlers return false before they send or count down, so the list
  // still holds just the draw offer from above.
  EXPECT_FALSE(OnTakeBackButton(nullptr, 9, 0, &none, actions_));
  EXPECT_FALSE(OnDrawButton(nullptr, 0, &none, actions_));
  EXPECT_EQ(actions_.sent.size(), 1u);
  EXPECT_EQ(none, 3);
}

TEST_F(GameButtonsTest, ResignAsksFirst) {
  screen_.resignButton->SetEnable(TRUE);
  // The handler is given no GameActions, so the click itself has nothing to send with. It disables
  // the button, fills the shared hint panel and returns false; the panel's type marks the question
  // as the resign one.
  EXPECT_FALSE(OnResignButton(screen_.resignButton, screen_.hintPanel));
  EXPECT_FALSE(screen_.resignButton->IsEnable());
  EXPECT_TRUE(screen_.hintPanel->IsVisible());
  EXPECT_EQ(screen_.hintPanel->type(), table::kHintConfirmResign);
  EXPECT_STREQ(screen_.hintPanel->message()->GetText(), kResignQuestion);
}

TEST_F(GameButtonsTest, TheSettingsBoxShowsAppliesAndSaves) {
  ClientSettings settings;  // sound 1, on top 0, flash 1
  ASSERT_TRUE(ShowSettingsBox(finder_, settings));
  GUI* box = View("MessageBoxSet");
  EXPECT_TRUE(box->IsVisible());
  auto push = [&](const char* key) { return static_cast<chess::engine::uiPushButton*>(View(key)); };
  EXPECT_TRUE(push("PushBtnSound")->GetCheck());
  EXPECT_FALSE(push("PushBtnWndTop")->GetCheck());
  EXPECT_TRUE(push("PushBtnWndHint")->GetCheck());

  push("PushBtnSound")->SetCheck(FALSE);
  push("PushBtnWndTop")->SetCheck(TRUE);
  push("PushBtnWndHint")->SetCheck(FALSE);
  // The file starts with a key that has no button in the box. Reading it back as 1 further down
  // checks that saving the box leaves it in place.
  Write("Config.ini", "[GAME]\nWNDJUMP=1\n");
  ASSERT_TRUE(ApplySettingsBox(finder_, area_, Path("Config.ini").c_str(), &settings));
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(settings.sound, 0);
  EXPECT_EQ(settings.windowTop, 1);
  EXPECT_EQ(settings.windowFlash, 0);
  EXPECT_TRUE(area_->IsShellMuted());
  EXPECT_NE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // A fresh object starts with sound 1, on top 0 and flash 1, the reverse of what was just
  // applied, so 0, 1 and 0 can only have come from the file.
  ClientSettings saved;
  LoadSettings(Path("Config.ini").c_str(), &saved);
  EXPECT_EQ(saved.sound, 0);
  EXPECT_EQ(saved.windowTop, 1);
  EXPECT_EQ(saved.windowFlash, 0);
  EXPECT_EQ(saved.windowJump, 1);

  // Sound back on through the box.
  push("PushBtnSound")->SetCheck(TRUE);
  push("PushBtnWndTop")->SetCheck(FALSE);
  // The box was hidden by the first call and is not shown again: applying reads the push buttons
  // whether or not the box is visible. It also has to undo the muting and the topmost style.
  ASSERT_TRUE(ApplySettingsBox(finder_, area_, Path("Config.ini").c_str(), &settings));
  EXPECT_FALSE(area_->IsShellMuted());
  EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  // A screen without the box: neither step does anything.
  test::ScreenFinder empty;
  // Both hosts of this finder are null, so each lookup returns null and both functions report
  // false.
  EXPECT_FALSE(ShowSettingsBox(empty, settings));
  EXPECT_FALSE(ApplySettingsBox(empty, area_, Path("Config.ini").c_str(), &settings));
}

TEST_F(GameButtonsTest, HelpGoesToTheOpenerOnlyWithAnAddress) {
  std::vector<std::vector<std::string>> opened;
  // The hook receives the argument list and answers true, so no browser is started by the test.
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  EXPECT_FALSE(OpenHelp(""));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(OpenHelp("http://help.example/chess?page=1"));
  ASSERT_EQ(opened.size(), 1u);
  // The address arrives as one whole argument, query part included.
  EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "http://help.example/chess?page=1"}));
  // Not a web address: the layer refuses it.
  EXPECT_FALSE(OpenHelp("file:///etc/passwd"));
  EXPECT_EQ(opened.size(), 1u);
  TakeLog();
}

TEST_F(GameButtonsTest, TheCloseQuestionAndTheRulePanelAfterNo) {
  struct Case {
    uint32_t state;
    bool spectator;
    const char* question;
  } const cases[] = {{2, false, kCloseDuringGame}, {1, false, kCloseDuringGame}, {0, false, kCloseQuestion},
                     {2, true, kCloseQuestion}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The rule panel is shown again for each case, so its disappearance is the work of AskToClose.
    // The question depends on state and role: states 1 and 2 warn a player about the running game,
    // while a spectator in state 2 gets the plain question, as does state 0.
    screen_.rulePanel->Show(TRUE);
    AskToClose(screen_, c.state, c.spectator);
    EXPECT_FALSE(screen_.rulePanel->IsVisible());
    EXPECT_TRUE(screen_.hintPanel->IsVisible());
    EXPECT_EQ(screen_.hintPanel->type(), table::kHintQuestion);
    EXPECT_STREQ(screen_.hintPanel->message()->GetText(), c.question);
  }

  // "No" while the negotiation waits for the own seat: the panel again.
  struct Reshow {
    uint32_t state;
    bool spectator;
    int32_t panelSeat, ownSeat;
    uint32_t mode;
    bool shown;
  } const reshows[] = {{1, false, 1, 1, 2, true},  {1, false, 0, 1, 0, false}, {2, false, 1, 1, 0, false},
                       {1, true, 1, 1, 0, false},  {1, false, 1, 1, 4, false}, {1, false, 0, 0, 3, true}};
  // The panel returns only in state 1, for a player, when its seat equals the own seat. The
  // refused rows break one of these each, except the one with matching seats and mode 4, which is
  // refused for its mode; modes 2 and 3 are shown.
  for (const Reshow& r : reshows) {
    SCOPED_TRACE(::testing::Message() << r.state << r.spectator << r.panelSeat << r.ownSeat << r.mode);
    screen_.rulePanel->Show(FALSE);
    screen_.rulePanel->seat = r.panelSeat;
    screen_.rulePanel->mode = r.mode;
    EXPECT_EQ(ReshowRulePanel(screen_.rulePanel, r.state, r.spectator, r.ownSeat), r.shown);
    // IsVisible gives a BOOL, so it is compared with FALSE to get a plain bool for the check.
    EXPECT_EQ(screen_.rulePanel->IsVisible() != FALSE, r.shown);
  }
}

}  // namespace
}  // namespace chess::client
