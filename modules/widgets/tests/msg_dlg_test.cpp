// The message box as the root of a headless popup window: buttons and
// frames by flags, the countdown on the layer's test clock, listeners,
// dragging and the rounded window region.
#include "engine/shell/update_timer.h"
#include "widget_window.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "widgets/MsgDlg.h"

#include <string>
#include <vector>

namespace widgets {
namespace {

// The box fills the whole client area from 0,0, so its child coordinates are also window
// coordinates for clicks and pixels.
constexpr int32_t kW = 450;
constexpr int32_t kH = 169;
constexpr uint32_t kFrameColour = 0x3366CC;

struct Result {
  uint32_t result, value1, value2;
};
class Listener : public MsgDlgListener {
 public:
  void OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t value2) override {
    results.push_back({result, value1, value2});
  }
  std::vector<Result> results;
};

// Window messages of the box's window, recorded by a subclass.
std::vector<UINT>& Seen() {
  // Static because a window procedure gets no object pointer of ours. The list outlives a single
  // press, so it has to be cleared before counting.
  static std::vector<UINT> seen;
  return seen;
}
WNDPROC& Previous() {
  static WNDPROC previous = nullptr;
  return previous;
}
// Records each message and hands it on to the procedure it replaced. The one exception is
// WM_NCLBUTTONDOWN, which would start the system's move loop and keep the test inside it.
LRESULT CALLBACK Recording(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Seen().push_back(message);
  // The move loop itself is the system's; only the request is seen here.
  if (message == WM_NCLBUTTONDOWN) return 0;
  return CallWindowProcA(Previous(), hwnd, message, wparam, lparam);
}

class MessageBox : public test::WidgetWindow {
 protected:
  // The skin of the box; `missing` is left out.
  static bool LoadSkin(const std::string& missing = "") {
    // The six lower buttons all have different widths, so a wrong x shows which width went into
    // it. Only the background gets the frame colour, which lets the pixel checks tell it from the
    // rest.
    const struct {
      const char* name;
      int32_t width, height, frames;
    } looks[] = {
        {"MsgDlg.BGStyle", 4, 4, 9},      {"MsgDlg.IconInf", 32, 32, 3},    {"MsgDlg.Btnclose", 16, 16, 4},
        {"MsgDlg.BtnOK", 60, 24, 4},      {"MsgDlg.BtnCancel", 70, 24, 4},  {"MsgDlg.BtnYes", 50, 24, 4},
        {"MsgDlg.BtnNo", 55, 24, 4},      {"MsgDlg.BtnExitLobby", 80, 24, 4}, {"MsgDlg.BtnExitRoom", 90, 24, 4},
        {"MsgDlg.Caption", 40, 12, 3},
    };
    for (const auto& l : looks) {
      if (missing == l.name) continue;
      const uint32_t colour = std::string(l.name) == "MsgDlg.BGStyle" ? kFrameColour : 0x00C000;
      if (!test::AddAnimation(l.name, l.width, l.height, std::vector<uint32_t>(l.frames, colour))) return false;
    }
    return true;
  }

  void TearDown() override {
    // Put back here as well as in the tests, since a failed ASSERT leaves a test before its own
    // call and the next test would inherit a frozen clock.
    platform::clock::UseRealClock();
    WidgetWindow::TearDown();
  }
  MsgDlg* Make(MsgDlgBuild build = MsgDlgBuild::kLobby) {
    // The skin has to be there before AddChild, which is the step that fails when a look is
    // missing.
    EXPECT_TRUE(LoadSkin());
    Open(kW, kH);
    auto* box = new MsgDlg(build);
    EXPECT_TRUE(box->Create("MessageView", kW, kH, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(box, 0, 0));
    return box;
  }
};

TEST_F(MessageBox, FlagsChooseButtonsPlacesAndFrames) {
  MsgDlg* box = Make();
  engine::uiButton* ok = box->okButton();
  engine::uiButton* cancel = box->cancelButton();
  engine::uiButton* lobby = box->exitLobbyButton();
  engine::uiButton* room = box->exitRoomButton();
  // 169 - 12 - 24 = 133, the same for each button since all are 24 high.
  const int32_t y = kH - 12 - 24;
  struct Place {
    engine::uiButton* button;
    int32_t x;
  };
  // A single OK stands at (450 - 60) / 2 = 195. In the three-button row each gap is 15: 165 + 80 +
  // 15 = 260, and 260 + 90 + 15 = 365, which is Cancel's 450 - 15 - 70. In the last case Cancel
  // stands at 375 and OK at 300.
  const struct Case {
    uint32_t flags;
    int32_t frame;
    std::vector<Place> shown;  // every other button hidden
  } cases[] = {
      {0x2001, 0, {{ok, (kW - 60) / 2}}},
      {0x4001, 2, {{ok, (kW - 60) / 2}}},
      {0x401A, 2, {{lobby, 165}, {room, 260}, {cancel, kW - 15 - 70}}},
      {0x3001, 1, {{ok, (kW - 60) / 2}}},
      // Cancel's place comes from the OK button's width.
      {0x0003, 1, {{cancel, kW - 15 - 60}, {ok, kW - 15 - 60 - 60 - 15}}},
  };
  engine::uiButton* all[] = {ok, cancel, box->yesButton(), box->noButton(), lobby, room};
  for (const Case& c : cases) {
    // The same box is shown for each case, so Show also has to hide and move the buttons the
    // previous flags left behind.
    EXPECT_EQ(box->Show("text", c.flags, nullptr, 0, 0), 1);
    EXPECT_EQ(box->icon()->GetFrameIndex(), c.frame) << std::hex << c.flags;
    EXPECT_EQ(box->caption()->GetFrameIndex(), c.frame) << std::hex << c.flags;
    for (engine::uiButton* b : all) {
      // Stays null for a button the case does not list, which is then expected to be hidden.
      const Place* place = nullptr;
      for (const Place& p : c.shown)
        if (p.button == b) place = &p;
      EXPECT_EQ(b->IsVisible(), place != nullptr) << std::hex << c.flags << " " << b->GetName();
      if (place == nullptr) continue;
      EXPECT_EQ(b->GetX(), place->x) << std::hex << c.flags << " " << b->GetName();
      EXPECT_EQ(b->GetY(), y) << std::hex << c.flags << " " << b->GetName();
    }
  }
  EXPECT_EQ(box->closeButton()->GetX(), kW - 16 - 8);
  EXPECT_STREQ(box->messageText()->GetText(), "text");
}

TEST_F(MessageBox, CountsDownAcrossTheTickWrapAndClosesOnce) {
  MsgDlg* box = Make();
  Listener listener;
  // The update timer's 1 ms sleeps would move a frozen clock on its own.
  engine::UpdateTimer::Instance().Stop();
  // The 32-bit tick reaches its maximum after 1500 ms and then starts again from 0. The updates
  // come at 60, 1060, 2060 and 3060 ms, so the wrap falls between the second and the third.
  platform::clock::SetTestClock(0xFFFFFFFFull - 1500, 0);
  box->Show("auto", 0x2083, &listener, 11, 22);
  std::vector<std::string> texts;
  for (int step = 0; step < 4; ++step) {
    platform::clock::Advance(step == 0 ? 60 : 1000);
    // The argument stays 0.03 while the clock moves by 60 or 1000 ms, so the countdown must follow
    // the clock. The rest is rounded up: 2.94 s left shows 3, 1.94 shows 2, 0.94 shows 1, and at
    // 3060 ms the box closes.
    box->OnUpdate(0.03f);
    texts.push_back(box->countdownText()->GetText());
    if (step < 3) { EXPECT_TRUE(listener.results.empty()) << "closed after " << step; }
  }
  EXPECT_EQ(texts[0], "3秒后关闭");
  EXPECT_EQ(texts[1], "2秒后关闭");
  EXPECT_EQ(texts[2], "1秒后关闭");
  ASSERT_EQ(listener.results.size(), 1u);
  EXPECT_EQ(listener.results[0].result, static_cast<uint32_t>(MsgClosed));
  EXPECT_EQ(listener.results[0].value1, 11u);
  EXPECT_EQ(listener.results[0].value2, 22u);
  EXPECT_FALSE(IsWindowVisible(window_));
  // More time and another update after closing must not report a second result.
  platform::clock::Advance(5000);
  box->OnUpdate(0.03f);
  EXPECT_EQ(listener.results.size(), 1u);
  EXPECT_STREQ(box->countdownText()->GetText(), "");
  // Before the restart, because the timer's sleeps would otherwise advance the test clock.
  platform::clock::UseRealClock();
  engine::UpdateTimer::Instance().Start();
}

TEST_F(MessageBox, ANewShowReplacesTheListenerAndASecondFinishReportsNothing) {
  MsgDlg* box = Make();
  Listener first, second;
  box->Show("one", 0x2001, &first, 1, 2);
  // Shown again without finishing the first. The first listener is dropped silently and gets no
  // result, not even a closed one.
  box->Show("two", 0x2001, &second, 3, 4);
  Frames();
  ClickAt(box->okButton()->GetX() + 5, box->okButton()->GetY() + 5);
  ASSERT_EQ(second.results.size(), 1u);
  EXPECT_EQ(second.results[0].result, static_cast<uint32_t>(MsgOk));
  EXPECT_EQ(second.results[0].value1, 3u);
  EXPECT_TRUE(first.results.empty());
  // Sent straight to the box, since the window is hidden by now and a mouse click could not reach
  // the button.
  box->OnNotify(box->cancelButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_EQ(second.results.size(), 1u) << "a second finish";
  EXPECT_FALSE(IsWindowVisible(window_));

  // Each button's result.
  const struct {
    engine::uiButton* button;
    uint32_t result;
  } buttons[] = {{box->closeButton(), MsgClosed}, {box->cancelButton(), MsgCancel}, {box->yesButton(), MsgYes},
                 {box->noButton(), MsgNo}, {box->exitLobbyButton(), MsgExitLobby},
                 {box->exitRoomButton(), MsgExitRoom}};
  for (const auto& b : buttons) {
    Listener l;
    // A finished box reports nothing more, so a new Show is needed before each button; it arms the
    // box again with this round's listener.
    box->Show("x", 0x7B, &l, 0, 0);
    box->OnNotify(b.button, engine::kNotifyButtonClick, 1, 0);
    ASSERT_EQ(l.results.size(), 1u) << b.button->GetName();
    EXPECT_EQ(l.results[0].result, b.result) << b.button->GetName();
  }
}

TEST_F(MessageBox, DragsFromTheTopBandAndRoundsTheCorners) {
  MsgDlg* box = Make();
  box->Show("drag", 0x2001, nullptr, 0, 0);
  // The returned old procedure is kept because Recording passes messages on to it and the test
  // restores it later.
  Previous() = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recording)));
  auto drags = [&] {
    size_t n = 0;
    for (UINT m : Seen()) n += m == WM_NCLBUTTONDOWN;
    return n;
  };
  // The band ends between these rows: a press at y 21 asks for one move, a press at y 22 for none.
  // At x 200 the press is well away from the close button, which begins at 426.
  for (const auto& [y, expected] : {std::pair{22, 0u}, std::pair{21, 1u}}) {
    Seen().clear();
    MouseTo(200, y);
    LeftButton(true);
    LeftButton(false);
    EXPECT_EQ(drags(), expected) << "press at y " << y;
  }
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous()));

  Frames();
  // A pixel in the middle of the top edge has the frame colour, so its absence at a corner comes
  // from the region and not from a missing background.
  EXPECT_EQ(Pixel(kW / 2, 2), kFrameColour);
  EXPECT_NE(Pixel(0, 0), kFrameColour) << "outside the 3 x 3 corner";
  EXPECT_EQ(Pixel(1, 0), kFrameColour) << "inside the 3 x 3 corner";
  EXPECT_EQ(Pixel(0, 1), kFrameColour) << "inside the 3 x 3 corner";
  EXPECT_NE(Pixel(kW - 1, kH - 1), kFrameColour);
}

TEST_F(MessageBox, TheLoginBuildHasNoCountdownAndRounderCorners) {
  MsgDlg* box = Make(MsgDlgBuild::kLogin);
  EXPECT_EQ(box->countdownText(), nullptr);
  EXPECT_EQ(box->font(), 0u);
  Listener listener;
  platform::clock::SetTestClock(1000, 0);
  box->Show("login", 0x2083, &listener, 0, 0);
  // Longer than the three seconds after which the lobby build closes with the same flags.
  platform::clock::Advance(4000);
  box->OnUpdate(0.03f);
  EXPECT_TRUE(listener.results.empty()) << "0x80 closes nothing";
  EXPECT_TRUE(IsWindowVisible(window_));
  platform::clock::UseRealClock();
  Frames();
  // The two pixels beside the corner, which the lobby build's smaller rounding keeps, are cut
  // here; the diagonal one at 1,1 is the first to stay.
  EXPECT_NE(Pixel(1, 0), kFrameColour) << "outside the 6 x 6 corner";
  EXPECT_NE(Pixel(0, 1), kFrameColour) << "outside the 6 x 6 corner";
  EXPECT_EQ(Pixel(1, 1), kFrameColour);
}

TEST_F(MessageBox, AMissingLookFailsTheCreation) {
  // Loads the skin directly, since Make expects a complete one and a successful AddChild.
  ASSERT_TRUE(LoadSkin("MsgDlg.BtnNo"));
  Open(kW, kH);
  auto* box = new MsgDlg;
  ASSERT_TRUE(box->Create("MessageView", kW, kH, nullptr, 0));
  EXPECT_FALSE(shell_->AddChild(box, 0, 0));
  // The shell refused the box, so no parent will destroy it and the test has to.
  delete box;
}

}  // namespace
}  // namespace widgets
