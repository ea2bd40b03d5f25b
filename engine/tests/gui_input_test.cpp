// Input injected into a headless engine window: button states and mouse
// events, release elsewhere and outside, the wheel, popups, modal keys and
// enter and leave notifications.
#include "engine/gui/gui.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "platform/user/input.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

using platform::user::InjectMouseButton;
using platform::user::InjectMouseMove;
using platform::user::MouseButton;

// An element that records its input.
class Recorder : public GUI {
 public:
  // The state is noted before the base handles it, so the list keeps the order of arrival whatever
  // the base call sets off.
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    states.push_back(state);
    GUI::OnLButton(x, y, state);
  }
  // Moves go to the base but not into the list: every Move of a test may bring some, and the exact
  // comparisons of codes would then depend on their number.
  void OnMouseEvent(int32_t x, int32_t y, uint32_t code) override {
    if (code != kMouseMove) codes.push_back(code);
    GUI::OnMouseEvent(x, y, code);
  }
  void OnMouseWheel(int32_t, int32_t, BOOL up) override { wheel.push_back(up); }
  // Presses alone are kept, so a press and release of 'Q' leaves one entry.
  void OnKey(UINT key, LPARAM, BOOL down) override {
    if (down) keys.push_back(key);
  }
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM, LPARAM) override {
    notes.push_back(code);
    return 0;
  }
  std::vector<int32_t> states;
  std::vector<uint32_t> codes;
  std::vector<BOOL> wheel;
  std::vector<UINT> keys;
  std::vector<uint32_t> notes;
};

// Puts two recorders into a 200 x 150 window, a_ over x 10 to 59 and b_ over x 100 to 149, both
// over y 10 to 49. The gap between them and the space below belong to the shell alone, which the
// tests use for moves that should hit no element.
class GuiInput : public test::EngineWindowTest {
 protected:
  void SetUp() override {
    EngineWindowTest::SetUp();
    window_ = owner_.Create("input", 200, 150, kShellPopup, 0, 0);
    ASSERT_NE(window_, 0u);
    shell_ = owner_.GetShell();
    a_ = Add("a", 10, 10, 50, 40);
    b_ = Add("b", 100, 10, 50, 40);
    ASSERT_TRUE(owner_.Start(0, 0, 100, 0, 0));
    SetForegroundWindow(window_);
    // Read once, after the start. Move adds this corner to its coordinates, so they hold only
    // while the window stays where it is.
    GetWindowRect(window_, &rect_);
    // Parks the mouse right of and below both elements, so that no test begins with one of them
    // hovered.
    Move(190, 140);
  }
  // Without a parent the recorder goes directly into the shell. The checks are EXPECT because
  // gtest's ASSERT macros return without a value and need a void function. The tests do not delete
  // what they get from here.
  Recorder* Add(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, GUI* parent = nullptr) {
    auto* r = new Recorder;
    EXPECT_TRUE(r->Create(name, w, h, nullptr, 0));
    EXPECT_TRUE((parent != nullptr ? parent : shell_)->AddChild(r, x, y));
    return r;
  }
  // Client coordinates.
  void Move(int x, int y) {
    // Injected input takes effect as messages are handled, hence the pump before the caller looks
    // at any result.
    InjectMouseMove(rect_.left + x, rect_.top + y);
    test::PumpFor(5);
  }
  void Button(bool down) {
    InjectMouseButton(MouseButton::Left, down);
    test::PumpFor(5);
  }
  // Aims 5 pixels inside the top left corner, so the element must be larger than that and
  // uncovered there. The element's position goes to Move as it is, which means it counts from the
  // window's corner and not from the desktop's.
  void Over(GUI* e) { Move(e->GetScreenX() + 5, e->GetScreenY() + 5); }

  BaseWnd owner_;
  HWND window_ = 0;
  GuiShell* shell_ = nullptr;
  Recorder* a_ = nullptr;
  Recorder* b_ = nullptr;
  RECT rect_{};
};

TEST_F(GuiInput, PressAndReleaseOverOneElementClick) {
  Over(a_);
  Button(true);
  // The pressed element is held from the press on; the release compares against this holder to
  // tell a click from a release elsewhere.
  EXPECT_EQ(shell_->lButtonElement(), a_);
  Button(false);
  EXPECT_EQ(a_->states, (std::vector<int32_t>{kButtonDown, kButtonUp, kButtonClick}));
  EXPECT_EQ(a_->codes, (std::vector<uint32_t>{kMouseLDown, kMouseLUp, kMouseLClick}));
  EXPECT_EQ(shell_->lButtonElement(), nullptr);
}

TEST_F(GuiInput, ReleaseOverAnotherElementIsNoClick) {
  Over(a_);
  Button(true);
  Over(b_);
  Button(false);
  // The release goes to the element under the mouse, but b_ was never pressed and so gets no
  // click. The holder a_ learns of it only as a button state, without a mouse event.
  EXPECT_EQ(b_->codes, (std::vector<uint32_t>{kMouseLUp}));
  EXPECT_EQ(b_->states, (std::vector<int32_t>{kButtonUp}));
  EXPECT_EQ(a_->codes, (std::vector<uint32_t>{kMouseLDown}));
  EXPECT_EQ(a_->states, (std::vector<int32_t>{kButtonDown, kButtonReleasedElsewhere}));
}

TEST_F(GuiInput, ReleaseOutsideTheWindowReleasesTheHolderElsewhere) {
  Over(a_);
  Button(true);
  Move(400, 300);  // outside; the window has the capture
  Button(false);
  EXPECT_EQ(a_->states, (std::vector<int32_t>{kButtonDown, kButtonReleasedElsewhere}));
  EXPECT_EQ(a_->codes, (std::vector<uint32_t>{kMouseLDown}));
  EXPECT_EQ(shell_->lButtonElement(), nullptr);
  EXPECT_TRUE(shell_->mouseOutside());
}

TEST_F(GuiInput, OnlyAWheelDeltaOf120CountsAsUp) {
  Over(a_);
  Button(true);
  Button(false);  // the window has the focus now
  // The handler gets TRUE for exactly 120. A delta of 240 arrives as FALSE, the same as -120,
  // although it is positive.
  for (int delta : {-120, 240, 120}) {
    platform::user::InjectMouseWheel(delta);
    test::PumpFor(5);
  }
  EXPECT_EQ(a_->wheel, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
}

TEST_F(GuiInput, AClickOutsideAVisiblePopupHidesItAndGoesToTheShell) {
  // Lies below a_ and clear of b_, so a press on b_ is surely outside the popup.
  Recorder* popup = Add("popup", 20, 80, 60, 40);
  shell_->SetPopup(popup);
  Over(popup);
  Button(true);
  Button(false);
  EXPECT_EQ(popup->codes.size(), 3u) << "a hit goes to the popup";
  Over(b_);
  Button(true);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_TRUE(b_->codes.empty()) << "not to the element under the mouse";
  EXPECT_EQ(shell_->lButtonElement(), shell_);
  // The press went to the shell, so the shell is the holder. The release then finds b_ under the
  // mouse and gives it an up without a click.
  Button(false);
  EXPECT_EQ(b_->codes, (std::vector<uint32_t>{kMouseLUp})) << "the hidden popup no longer takes the mouse";
}

TEST_F(GuiInput, WithAVisibleModalElementKeysGoToItUnlessTheFocusIsInside) {
  Recorder* modal = Add("modal", 20, 60, 100, 80);
  Recorder* inside = Add("inside", 5, 5, 20, 20, modal);
  // The click gives the window the focus, without which the injected keys would not reach it. It
  // comes before the modal element is set.
  Over(a_);
  Button(true);
  Button(false);
  // The focus is put on a_ on purpose: 'Q' must go to the modal element although another element
  // holds the focus.
  shell_->SetKeyboardFocus(a_);
  shell_->SetModalElement(modal);
  platform::user::InjectKey('Q', true);
  platform::user::InjectKey('Q', false);
  test::PumpFor(5);
  EXPECT_EQ(modal->keys, (std::vector<UINT>{'Q'}));
  EXPECT_TRUE(a_->keys.empty());
  // The focus is now on a descendant of the modal element, so the key goes straight there and the
  // modal element's own count stays at 1.
  shell_->SetKeyboardFocus(inside);
  platform::user::InjectKey('W', true);
  test::PumpFor(5);
  EXPECT_EQ(inside->keys, (std::vector<UINT>{'W'}));
  EXPECT_EQ(modal->keys.size(), 1u);
  modal->Show(FALSE);
  shell_->SetKeyboardFocus(a_);
  platform::user::InjectKey('E', true);
  test::PumpFor(5);
  EXPECT_EQ(a_->keys, (std::vector<UINT>{'E'})) << "a hidden modal element takes nothing";
}

TEST_F(GuiInput, EnterAndLeaveNotifyTheEventTarget) {
  // Lives on the stack and is never added to the shell; it only receives the notifications that a_
  // sends.
  Recorder target;
  ASSERT_TRUE(target.Create("target", 1, 1, nullptr, 0));
  a_->SetEventTarget(&target);
  Over(a_);
  EXPECT_EQ(shell_->hover(), a_);
  Move(80, 100);  // over the shell only
  EXPECT_EQ(target.notes, (std::vector<uint32_t>{kNotifyMouseEnter, kNotifyMouseLeave}));
  Over(a_);
  Move(400, 300);  // leaving the window: the next frame clears the hover element
  // The hover element is cleared by a frame and not by the mouse message, so a fixed pump could
  // look too early.
  EXPECT_TRUE(test::PumpUntil([&] { return shell_->hover() == nullptr; }));
  EXPECT_EQ(target.notes.size(), 4u);
  // The target dies with the test body while a_ lives on until the fixture is torn down, so a_
  // must let go of it first.
  a_->SetEventTarget(nullptr);
}

TEST_F(GuiInput, ADraggableHolderFollowsTheMouse) {
  a_->SetDraggable(TRUE);
  Over(a_);
  Button(true);
  // Pressed at (15, 15) and moved to (45, 35), the mouse travels 30 and 20, which takes a_ from
  // (10, 10) to (40, 30).
  Move(a_->GetScreenX() + 5 + 30, a_->GetScreenY() + 5 + 20);
  EXPECT_EQ(a_->GetX(), 40);
  EXPECT_EQ(a_->GetY(), 30);
  EXPECT_TRUE(a_->IsShellDragTarget());
  Button(false);
  EXPECT_EQ(a_->codes, (std::vector<uint32_t>{kMouseLDown, kMouseLUp})) << "a drag is no click";
}

class RoleProbe : public Recorder {
 public:
  // Packs role and direction into one number: 21 is role 2 gained, 20 is role 2 lost, 1 is role 0
  // gained and 0 is role 0 lost.
  void OnShellRole(int32_t role, BOOL on) override { roles.push_back(role * 10 + (on ? 1 : 0)); }
  std::vector<int32_t> roles;
};

TEST_F(GuiInput, RolesNotifyTheirHoldersAndLeaveWithARemovedElement) {
  Recorder* panel = Add("panel", 20, 60, 80, 60);
  auto* inner = new RoleProbe;
  ASSERT_TRUE(inner->Create("inner", 30, 30, nullptr, 0));
  ASSERT_TRUE(panel->AddChild(inner, 5, 5));
  EXPECT_EQ(shell_->SetKeyboardFocus(inner), nullptr);
  EXPECT_EQ(shell_->GetRole(kRoleActive), inner) << "focus makes the element active";
  Over(inner);
  ASSERT_EQ(shell_->hover(), inner);
  // The panel is removed, not the holder itself, so the shell has to find roles held further down
  // the removed tree.
  EXPECT_EQ(shell_->RemoveChild(panel, TRUE), panel);
  // The losses are already there when RemoveChild returns, in the reverse order of the gains. This
  // has to be read before the pump below, which deletes the panel and inner with it.
  EXPECT_EQ(inner->roles, (std::vector<int32_t>{21, 1, 0, 20}));
  EXPECT_EQ(shell_->GetRole(kRoleFocus), nullptr);
  EXPECT_EQ(shell_->GetRole(kRoleActive), shell_);
  EXPECT_EQ(shell_->hover(), nullptr);
  test::PumpFor(30);  // the next passes delete the panel; nothing points at it
  Over(a_);
  EXPECT_EQ(shell_->hover(), a_);
}

// An element whose realization registers it with the shell, then fails.
class FailingRealize : public Recorder {
 public:
  explicit FailingRealize(std::function<void(FailingRealize*, GuiShell*)> registration)
      : registration_(std::move(registration)) {}
  BOOL OnCreate(int32_t, int32_t) override {
    // Registration comes before the failure, so AddChild has to undo entries made while the
    // element could already reach its shell.
    registration_(this, GetShell());
    return FALSE;
  }
 private:
  std::function<void(FailingRealize*, GuiShell*)> registration_;
};

TEST_F(GuiInput, AChildWhoseRealizationFailsLeavesNothingInTheShell) {
  using Registration = std::function<void(FailingRealize*, GuiShell*)>;
  // The role number is captured by value, since the registration runs long after this call has
  // returned.
  auto role = [](int32_t r) -> Registration { return [r](FailingRealize* e, GuiShell*) { e->SetShellRole(r); }; };
  struct Case {
    const char* what;
    Registration registration;
  };
  const Case cases[] = {
      {"callback", role(kRoleCallback)},
      {"active", role(kRoleActive)},
      {"focus", role(kRoleFocus)},
      {"tooltip holder", role(kRoleTooltipHolder)},
      {"modal", role(kRoleModal)},
      {"popup", role(kRolePopup)},
      {"top popup", role(kRoleTopPopup)},
      {"hover", [](FailingRealize* e, GuiShell* s) { s->SetHoverElement(e); }},
      {"tooltip target", [](FailingRealize* e, GuiShell* s) { s->SetTooltipTarget(e); }},
      {"button holders",
       [](FailingRealize* e, GuiShell* s) {
         s->SetLButtonElement(e, TRUE);
         s->SetRButtonElement(e, FALSE);
         s->SetMButtonElement(e, FALSE);
       }},
      {"an inner child as callback and focus",
       [](FailingRealize* e, GuiShell* s) {
         // Here the shell is left with a grandchild instead of the failing element, which is the
         // case the descendant test in held is for.
         auto* inner = new Recorder;
         ASSERT_TRUE(inner->Create("inner", 10, 10, nullptr, 0));
         ASSERT_TRUE(e->AddChild(inner, 2, 2));
         inner->SetShellRole(kRoleCallback);
         s->SetKeyboardFocus(inner);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell_->SetActiveElement(nullptr);  // the last case's clicks made a_ active
    auto* failing = new FailingRealize(c.registration);
    ASSERT_TRUE(failing->Create("failing", 60, 60, nullptr, 0));
    EXPECT_FALSE(shell_->AddChild(failing, 20, 60));
    EXPECT_EQ(failing->GetParent(), nullptr);
    EXPECT_EQ(failing->GetShell(), nullptr);
    // Needs the failing element and its children alive, so every check with it stands before the
    // delete.
    auto held = [failing](GUI* e) { return e != nullptr && (e == failing || e->IsDescendantOf(failing)); };
    for (int32_t r = 0; r < kRoleCount; ++r) EXPECT_FALSE(held(shell_->GetRole(r))) << "role " << r;
    EXPECT_EQ(shell_->GetRole(kRoleActive), shell_);
    for (GUI* e : {shell_->hover(), shell_->tooltipTarget(), shell_->lButtonElement(), shell_->rButtonElement(),
                   shell_->mButtonElement(), shell_->dragElement()})
      EXPECT_FALSE(held(e));
    // A failed AddChild leaves the element with the caller.
    delete failing;
    // The shell goes on without the deleted child: a message, the mouse, frames.
    SendMessageA(window_, WM_USER + 7, 0, 0);
    Over(a_);
    Button(true);
    Button(false);
    test::PumpFor(30);
    EXPECT_EQ(shell_->hover(), a_);
    // Takes the mouse off a_ again, so the next case starts without a hovered element.
    Move(190, 140);
  }
}

// An element that starts a window drag when pressed.
class Grip : public Recorder {
 public:
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    // Recorded first, because DragShellWindow comes back only after the button is released.
    Recorder::OnLButton(x, y, state);
    if (state == kButtonDown) DragShellWindow();
  }
};

TEST_F(GuiInput, DragShellWindowLetsTheSystemMoveTheWindow) {
  auto* grip = new Grip;
  ASSERT_TRUE(grip->Create("grip", 30, 20, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(grip, 150, 100));
  const RECT before = rect_;
  Over(grip);
  const POINT at{rect_.left + 155, rect_.top + 105};
  // The press below blocks this thread until the button is up, so the move and the release have to
  // come from another one. The first pause gives the press time to start the move loop; an earlier
  // release would not end it.
  std::thread hand([at] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    InjectMouseMove(at.x + 30, at.y + 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    InjectMouseButton(MouseButton::Left, false);
  });
  Button(true);  // the move loop runs until the release
  // A std::thread that is destroyed unjoined ends the program, so no ASSERT may return between its
  // start and this line.
  hand.join();
  test::PumpFor(20);
  RECT after{};
  GetWindowRect(window_, &after);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top + 20);
}

}  // namespace
}  // namespace engine
