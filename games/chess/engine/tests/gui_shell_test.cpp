// Shells of this generation on the headless desktop: input injected through
// the layer, roles, keys, the callback element's hook, the window drag,
// pacing of the update thread on the settable clock, and its end.
#include "chess/engine/gui_shell.h"
#include "gui_fixture.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace chess::engine {
namespace {

using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::MouseButton;
using test::NewElement;
using test::Note;
using test::Recorder;

// Records the tree-wide button hooks and keys it hears.
class Listener : public Recorder {
 public:
  void OnButtonReleasedOutside(int32_t button, int32_t x, int32_t y) override {
    outside.push_back(button);
    Recorder::OnButtonReleasedOutside(button, x, y);
  }
  void OnKeyDown(WPARAM wparam, LPARAM) override { keys.push_back(static_cast<int>(wparam)); }
  LRESULT OnShellMessage(UINT message, WPARAM, LPARAM, BOOL* handled) override {
    if (message == swallow) *handled = TRUE;
    return message == swallow ? 77 : 0;
  }
  std::vector<int32_t> outside;
  std::vector<int> keys;
  UINT swallow = 0;
};

Listener* NewListener(const char* name, int32_t w, int32_t h, GUI* target) {
  auto* element = new Listener;
  EXPECT_TRUE(element->Create(name, w, h, target, 0));
  return element;
}

class Shells : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeWindow();
    StartShell(100);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("target", 1, 1, nullptr, 0));
  }
  void TearDown() override {
    ReleaseCapture();
    owner_.reset();  // the elements go before the target they notify
    target_.reset();
    ShellTest::TearDown();
  }
  // The mouse state follows the cursor at the next tick.
  void Tick() { SendMessageA(window_, kShellTickMessage, 0, 0); }
  // The mouse inside the window over a client point.
  void Over(int32_t x, int32_t y) {
    MoveTo(x, y);
    Tick();
    MoveTo(x, y);
  }
  std::unique_ptr<Recorder> target_;
};

TEST_F(Shells, ALeftPressNotifiesTheLocalPoint) {
  GUI* piece = NewElement("piece", 50, 40, target_.get());
  ASSERT_TRUE(shell()->AddChild(piece, 20, 30));
  Over(25, 37);
  Button(MouseButton::Left, true);
  Button(MouseButton::Left, false);
  const LPARAM at = MAKELONG(5, 7);
  EXPECT_EQ(target_->Of(kNotifyLButton),
            (std::vector<Note>{{piece, 36, kButtonDown, at}, {piece, 36, kButtonUp, at}, {piece, 36, kButtonClick, at}}));
  EXPECT_EQ(target_->Of(kNotifyMouseEnter).size(), 1u);
}

TEST_F(Shells, AReleaseOutsideTheWindowReachesEveryElement) {
  Listener* held = NewListener("held", 40, 40, target_.get());
  Listener* other = NewListener("other", 40, 40, target_.get());
  ASSERT_TRUE(shell()->AddChild(held, 10, 10));
  ASSERT_TRUE(shell()->AddChild(other, 100, 10));
  Over(20, 20);
  Button(MouseButton::Left, true);
  ASSERT_EQ(shell()->GetButtonElement(0), held);
  target_->notes.clear();
  POINT far = Screen(-50, -50);
  InjectMouseMove(far.x, far.y);  // the capture keeps the moves coming
  Drain();
  Button(MouseButton::Left, false);
  EXPECT_EQ(held->outside, (std::vector<int32_t>{kShellButtonLeft}));
  EXPECT_EQ(other->outside, (std::vector<int32_t>{kShellButtonLeft}));
  EXPECT_EQ(target_->Of(kNotifyLButton), (std::vector<Note>{{held, 36, kButtonReleasedElsewhere, 0}}))
      << "the holder hears state 4 and nothing is routed";
  EXPECT_EQ(shell()->GetButtonElement(0), nullptr);
}

TEST_F(Shells, APressOutsideTheClientAreaIsIgnored) {
  GUI* piece = NewElement("piece", 200, 150, target_.get());
  ASSERT_TRUE(shell()->AddChild(piece, 0, 0));
  POINT far = Screen(-30, -30);
  InjectMouseMove(far.x, far.y);
  Drain();
  SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(target_->Of(kNotifyLButton).empty());
  EXPECT_EQ(shell()->GetButtonElement(0), nullptr);
  EXPECT_NE(GetCapture(), window_);
}

TEST_F(Shells, SetCursorShowsTheHoverElementsCursor) {
  GUI* link = NewElement("link", 50, 50, target_.get());
  ASSERT_TRUE(shell()->AddChild(link, 0, 0));
  HCURSOR hand = LoadCursorA(0, IDC_HAND);
  link->SetCursor(hand);
  Over(10, 10);
  MoveTo(11, 10);
  ASSERT_EQ(shell()->GetHoverElement(), link);
  ::SetCursor(shell()->GetDefaultCursor());
  SendMessageA(window_, WM_SETCURSOR, static_cast<WPARAM>(window_), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), hand);
  MoveTo(100, 100);
  SendMessageA(window_, WM_SETCURSOR, static_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), shell()->GetDefaultCursor());
}

TEST_F(Shells, APressElsewhereHidesTheTopPopup) {
  Listener* menu = NewListener("menu", 40, 40, target_.get());
  ASSERT_TRUE(shell()->AddChild(menu, 100, 100));
  shell()->SetTopPopup(menu);
  ASSERT_TRUE(menu->IsVisible());
  Over(10, 10);
  Button(MouseButton::Left, true);
  Button(MouseButton::Left, false);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(shell()->GetRoleHolder(kRoleTopPopup), nullptr);
  EXPECT_EQ(shell()->GetRoleHolder(kRoleActive), shell());
  EXPECT_EQ(target_->Of(kNotifyShellRole).back(), (Note{menu, 128, kRoleActive, 0}));
}

TEST_F(Shells, AHitTestWithOwnAnswersNeverReachesChildren) {
  GUI* board = NewElement("board", 100, 100, target_.get());
  GUI* cell = NewElement("cell", 20, 20, target_.get());
  ASSERT_TRUE(shell()->AddChild(board, 0, 0));
  ASSERT_TRUE(board->AddChild(cell, 10, 10));
  Over(15, 15);
  EXPECT_EQ(shell()->HitTest(15, 15, TRUE), cell);
  board->SetCaptureHits(TRUE);
  EXPECT_EQ(shell()->HitTest(15, 15, TRUE), board);
  EXPECT_EQ(shell()->HitTest(15, 15, FALSE), shell());
}

TEST_F(Shells, KeysReachTheFocusOrTheModalElement) {
  Listener* field = NewListener("field", 20, 20, nullptr);
  Listener* dialog = NewListener("dialog", 80, 80, nullptr);
  Listener* inner = NewListener("inner", 20, 20, nullptr);
  ASSERT_TRUE(shell()->AddChild(field, 0, 0));
  ASSERT_TRUE(shell()->AddChild(dialog, 50, 50));
  ASSERT_TRUE(dialog->AddChild(inner, 0, 0));
  shell()->SetKeyboardFocus(field);
  SendMessageA(window_, WM_KEYDOWN, 'A', 0);
  shell()->SetModalElement(dialog);
  SendMessageA(window_, WM_KEYDOWN, 'B', 0);
  shell()->SetKeyboardFocus(inner);
  SendMessageA(window_, WM_KEYDOWN, 'C', 0);
  EXPECT_EQ(field->keys, (std::vector<int>{'A'}));
  EXPECT_EQ(dialog->keys, (std::vector<int>{'B'}));
  EXPECT_EQ(inner->keys, (std::vector<int>{'C'}));
  // A callback element that marks a message handled stops the shell's own handling.
  dialog->swallow = WM_KEYDOWN;
  shell()->SetCallbackElement(dialog);
  EXPECT_EQ(SendMessageA(window_, WM_KEYDOWN, 'D', 0), 77);
  EXPECT_EQ(inner->keys, (std::vector<int>{'C'}));
}

TEST_F(Shells, OnlyDraggableElementsFollowAPressedMouse) {
  GUI* panel = NewElement("panel", 40, 40, target_.get());
  GUI* fixed = NewElement("fixed", 40, 40, target_.get());
  ASSERT_TRUE(shell()->AddChild(panel, 10, 10));
  ASSERT_TRUE(shell()->AddChild(fixed, 100, 10));
  EXPECT_FALSE(panel->SetDragFlag2(TRUE));
  for (GUI* element : {panel, fixed}) {
    const int32_t x = element->GetX() + 5, y = element->GetY() + 5;
    Over(x, y);
    Button(MouseButton::Left, true);
    MoveTo(x + 12, y + 7);
    EXPECT_EQ(shell()->GetDraggedElement(), element == panel ? panel : nullptr);
    Button(MouseButton::Left, false);
  }
  EXPECT_EQ(panel->GetX(), 22);
  EXPECT_EQ(panel->GetY(), 17);
  EXPECT_EQ(fixed->GetX(), 100);
  EXPECT_EQ(target_->Of(kNotifyLButton).back().sender, fixed);
}

// Starts a window drag when pressed.
class Grip : public Recorder {
 public:
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    Recorder::OnLButton(x, y, state);
    if (state == kButtonDown) DragShellWindow();
  }
};

TEST_F(Shells, DragShellWindowMovesTheWindow) {
  auto* grip = new Grip;
  ASSERT_TRUE(grip->Create("grip", 30, 20, nullptr, 0));
  ASSERT_TRUE(shell()->AddChild(grip, 150, 100));
  RECT before{};
  GetWindowRect(window_, &before);
  Over(155, 105);
  const POINT at = Screen(155, 105);
  std::thread hand([at] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    InjectMouseMove(at.x + 30, at.y + 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InjectMouseButton(MouseButton::Left, false);
  });
  Button(MouseButton::Left, true);  // the move loop runs until the release
  hand.join();
  Pump([this, &before] {
    RECT now{};
    GetWindowRect(window_, &now);
    return now.left == before.left + 30;
  });
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 20);
}

TEST_F(Shells, PlaySoundOnAMutedShellOrWithoutTheSample) {
  GUI* piece = NewElement("piece", 5, 5, nullptr);
  ASSERT_TRUE(shell()->AddChild(piece, 0, 0));
  EXPECT_EQ(piece->PlaySound("missing"), 0u);
  shell()->EnableSound(FALSE);
  EXPECT_TRUE(shell()->IsMuted());
  EXPECT_EQ(piece->PlaySound("missing"), 0u);
  GUI loose;
  EXPECT_EQ(loose.PlaySound("x"), 0u);
}

// --- pacing on the frozen layer clock: only the thread's 1 ms idle sleeps
// (and the test) move it, so each count is exact ---

class Pacing : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    platform::clock::SetTestClock(100000, 0);
    MakeWindow();
    recorder_ = new Recorder;
    ASSERT_TRUE(recorder_->Create("clock", 10, 10, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(recorder_, 0, 0));
  }
  // Handles ticks until `count` more were drawn; the layer clock at the
  // last one's update. One pump may handle a tick more than it waited for:
  // a count from a known update goes by its index (At).
  uint64_t Ticks(Recorder* recorder, uint32_t count) {
    return At(recorder, recorder->clocks.size() + count - 1);
  }
  // Handles ticks until the update of that index was drawn; its layer clock.
  uint64_t At(Recorder* recorder, size_t index) {
    EXPECT_TRUE(Pump([&] { return recorder->clocks.size() > index; })) << index;
    return recorder->clocks.at(index);
  }
  uint64_t Ticks(uint32_t count) { return Ticks(recorder_, count); }
  Recorder* recorder_ = nullptr;
};

TEST_F(Pacing, RatesRunAtTheirClamp) {
  struct Case {
    uint32_t asked;
    uint32_t ticks;
    uint64_t layerMs;  // for those ticks
    float seconds;     // each tick's time
  };
  // 30 a second: 33.3 ms reached after 34 idle sleeps of 1 ms.
  const Case cases[] = {{30, 30, 1020, 0.034f}, {0, 30, 1020, 0.034f}, {250, 100, 1000, 0.010f}, {1, 2, 2000, 1.0f / 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    owner_ = std::make_unique<BaseWnd>();
    MakeWindow();
    auto* recorder = new Recorder;
    ASSERT_TRUE(recorder->Create("clock", 10, 10, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(recorder, 0, 0));
    StartShell(c.asked);
    const uint64_t first = At(recorder, 0);
    const uint64_t last = At(recorder, c.ticks);
    EXPECT_EQ(last - first, c.layerMs);
    EXPECT_EQ(shell()->GetFrameRate(), c.asked == 0 ? 30u : c.asked > 100 ? 100u : c.asked);
    // A 1 s step is above the cap: it is reported as the interval, 1 s too.
    EXPECT_NEAR(recorder->times.at(c.ticks), c.seconds, 1e-4f);
  }
}

TEST_F(Pacing, ABlockedMainThreadHasOneTickWaitingThenOneInterval) {
  StartShell(30);
  Ticks(2);
  // Blocked: the thread posts one tick, then waits for it.
  MSG msg{};
  const auto end = std::chrono::steady_clock::now() + platform::testing::Scaled(std::chrono::seconds(3));
  while (!PeekMessageA(&msg, window_, kShellTickMessage, kShellTickMessage, PM_NOREMOVE) &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(shell()->updateThread().frames(), shell()->ticksHandled() + 1);
  platform::clock::Advance(500);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Taken from the queue before any is handled: handling one lets the
  // thread post the next at once.
  std::vector<MSG> waiting;
  while (PeekMessageA(&msg, window_, kShellTickMessage, kShellTickMessage, PM_REMOVE)) waiting.push_back(msg);
  EXPECT_EQ(waiting.size(), 1u);
  for (const MSG& m : waiting) DispatchMessageA(&m);
  Ticks(1);
  EXPECT_NEAR(recorder_->times.back(), 1.0f / 30, 1e-4f) << "a stall above 0.2 s is one interval";
}

TEST_F(Pacing, ASlowFrameIsFollowedAtOnceByTheRealTime) {
  StartShell(30);
  Ticks(2);
  // The first update from here on is the slow one.
  size_t slow = SIZE_MAX;
  recorder_->onUpdate = [this, &slow] {
    slow = recorder_->clocks.size() - 1;
    platform::clock::Advance(50);  // this frame takes 50 ms
    recorder_->onUpdate = nullptr;  // last: it ends this closure
  };
  ASSERT_TRUE(Pump([&] { return slow != SIZE_MAX; }));
  EXPECT_EQ(At(recorder_, slow + 1), recorder_->clocks[slow] + 50) << "no idle sleep before the next tick";
  EXPECT_NEAR(recorder_->times[slow + 1], 0.050f, 1e-4f);
}

TEST_F(Pacing, AHiddenWindowHoldsItsTicksUntilItShows) {
  // Hidden before the thread starts: held from its start.
  ASSERT_TRUE(owner_->Start(0, 0, 30, 0, 1));
  ShowWindow(window_, SW_HIDE);
  ASSERT_TRUE(Pump([this] { return shell()->updateThread().Started() != 0; }));
  EXPECT_TRUE(shell()->updateThread().held());
  ShowWindow(window_, SW_SHOW);
  EXPECT_FALSE(shell()->updateThread().held());
  Ticks(2);
  SetWindowPos(window_, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(shell()->updateThread().held());
  SetWindowPos(window_, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(shell()->updateThread().held());
  Ticks(1);
}

TEST_F(Pacing, DestroyEndsTheThreadAndDeletingWaits) {
  StartShell(30);
  Ticks(1);
  DestroyWindow(window_);
  EXPECT_FALSE(shell() != nullptr && shell()->IsStarted());
  GuiShell* gone = FindShellByWindow(window_);
  if (gone != nullptr) {
    EXPECT_FALSE(gone->updateThread().Started());
  }
  owner_.reset();
}

TEST_F(Pacing, AShellDeletedRightAfterItsThreadStarts) {
  ASSERT_TRUE(owner_->Start(0, 0, 30, 0, 1));
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, window_, kShellStartMessage, kShellStartMessage, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_TRUE(shell()->updateThread().Started());
  owner_.reset();  // joins a thread that may not have run a step
}

TEST_F(Pacing, AShellNeverStartedDoesNotBlock) {
  EXPECT_FALSE(shell()->updateThread().Started());
  owner_.reset();
  auto loose = std::make_unique<GuiShell>(nullptr, 0);
  loose.reset();
}

TEST_F(Pacing, ASecondStartFails) {
  StartShell(30);
  EXPECT_FALSE(owner_->Start(0, 0, 30, 0, 1));
  EXPECT_EQ(owner_->Create("again", 10, 10, 0, 0, 0), window_) << "the same window";
}

TEST_F(Pacing, TheWindowShowsTheBackground) {
  StartShell(100);
  Ticks(2);
  EXPECT_EQ(::engine::test::WindowPixel(window_, 100, 100), 0x203040u);
  SavePicture("shell_background.png");
}

// An element that counts its deletion.
class Counted : public GUI {
 public:
  explicit Counted(int* deleted) : deleted_(deleted) {}
  ~Counted() override { ++*deleted_; }

 private:
  int* deleted_;
};

using Owners = test::ShellTest;

// The tree is the shell's: deleting the owner deletes the shell and every
// element in it, also when the window was closed first.
TEST_F(Owners, DeletingTheOwnerDeletesTheShellAndItsTree) {
  for (const bool closed_first : {false, true}) {
    SCOPED_TRACE(closed_first ? "window closed first" : "window open");
    int deleted = 0;
    owner_ = std::make_unique<BaseWnd>();
    MakeWindow();
    GuiShell* shell = owner_->GetShell();
    ASSERT_NE(shell, nullptr);
    auto* parent = new Counted(&deleted);
    ASSERT_TRUE(parent->Create("parent", 50, 50, nullptr, 0));
    ASSERT_TRUE(shell->AddChild(parent, 0, 0));
    auto* child = new Counted(&deleted);
    ASSERT_TRUE(child->Create("child", 10, 10, nullptr, 0));
    ASSERT_TRUE(parent->AddChild(child, 0, 0));
    if (closed_first) {
      SendMessageA(window_, WM_CLOSE, 0, 0);
      ASSERT_FALSE(IsWindow(window_));
    }
    owner_.reset();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(FindShellByWindow(window_), nullptr);
  }
}

}  // namespace
}  // namespace chess::engine
