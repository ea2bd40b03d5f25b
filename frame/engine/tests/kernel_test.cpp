// The window kernel of this line: its frame-loop start record, loading the
// pending resources one at a time with progress, the mode-0 loop on the
// test's thread (WM_QUIT, stalls), the window messages it handles in its own
// way (Alt+F4, Alt+Enter, WM_DESTROY, input method), mode 1 and the teardown.
#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/paint_ctrl.h"
#include "engine/controls/scroll_bar.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/resource/resource_manager.h"
#include "kernel_window.h"
#include "line_log.h"
#include "platform/kernel/clock.h"
#include "resource_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Progress = std::vector<std::pair<int32_t, int32_t>>;

// Drives a kernel whose frame loop runs inside Start itself in mode 0, so a step list has to end
// the loop before a test can go on; mode 1 runs the loop on its own thread instead. Start goes
// through loading, OnInitialize and then the loop, and tests stop it at each stage with a failing
// callback, a missing file or a WM_QUIT. Steps post messages and check their effect in a later
// step, once the loop has dispatched them. The recorded frame times, progress pairs and element
// calls are compared afterwards.
class Kernel : public test::KernelWindow {
 protected:
  // An index of the skin folder: the textures given, then one animation.
  void LoadIndex(const std::string& textures) {
    std::string folder = test::TempFolder("kernel_skin");
    ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
    test::WriteBytes(folder + "\\b.png", test::SolidPng(2, 2));
    test::WriteBytes(folder + "\\a.png", test::SolidPng(3, 3));
    // The animation refers to KernelA, so a test that loads as far as the animation has to name
    // that texture in its own index.
    test::WriteBytes(folder + "\\walk.xml",
                     "<animation><aniframe texture=\"KernelA\" rectangle=\"0,0,2,2\"/></animation>");
    // The animation goes last, after the textures its frames refer to.
    std::string index = "<resources>" + textures + "<animation filename=\"walk.xml\" resname=\"KernelWalk\"/></resources>";
    ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  }
};

struct RateCase {
  uint32_t asked, runs;
};

TEST_F(Kernel, FrameRatesOfTheStartRecord) {
  for (const RateCase& c : {RateCase{0, 30}, RateCase{5000, 1000}, RateCase{1000, 1000}}) {
    // steps_[2] must be a frame of this run. The window is kept: the earlier loop has ended, so
    // the same kernel can run again.
    steps_.clear();
    ASSERT_TRUE(RunSteps({[] {}, [] {}}, Config(kClear, c.asked)));
    EXPECT_EQ(kernel_->framesPerSecond(), c.runs) << c.asked;
    // Polls 1 ms apart on the frozen clock: a frame is found at most 1 ms late.
    ASSERT_GE(steps_.size(), 3u);
    // At 30 a second the period of 33.3 ms is noticed at the 34 ms poll, 0.7 ms late. At 1000 a
    // second the period is as long as one poll.
    EXPECT_NEAR(steps_[2], 1.0f / static_cast<float>(c.runs), 0.0011f) << c.asked;
  }
}

TEST_F(Kernel, ASecondRunWhileRunningChangesNothing) {
  EXPECT_TRUE(RunSteps({[&] {
    EXPECT_TRUE(kernel_->IsRunning());
    // This record differs in colour and rate, so a refused run that still stored either one would
    // be seen.
    FrameLoopConfig other = Config(0xFF112233u, 60);
    EXPECT_FALSE(kernel_->Run(other));
    EXPECT_FALSE(wnd_.Start(other));
    EXPECT_EQ(kernel_->clearColor(), kClear);
    EXPECT_EQ(kernel_->framesPerSecond(), 30u);
  }}));
  EXPECT_FALSE(kernel_->IsRunning()) << "the loop has ended";
}

TEST_F(Kernel, LoadingReportsProgressPerResource) {
  LoadIndex("<texture filename=\"b.png\" resname=\"KernelB\"/><texture filename=\"a.png\" resname=\"KernelA\"/>");
  // The owner declines to show the window, so its visibility during progress can come from loading
  // alone.
  wnd_.show = FALSE;
  EXPECT_TRUE(RunSteps({}));
  // Two textures and the animation make three resources: whole percentages of 1/3, 2/3 and 3/3
  // give 33, 66 and 100, framed by the start and finish entries.
  EXPECT_EQ(wnd_.progress, (Progress{{kLoadStarts, 0}, {kLoadProgress, 33}, {kLoadProgress, 66},
                                     {kLoadProgress, 100}, {kLoadFinished, 0}}));
  EXPECT_TRUE(wnd_.visibleAtProgress.front()) << "the window is shown when loading starts";
  EXPECT_EQ(wnd_.initialized, 1);
  EXPECT_EQ(GetResourceManager()->CountPending(), 0);
  EXPECT_NE(GetResource(kResourceTexture, "KernelA"), nullptr);
  EXPECT_NE(GetResource(kResourceAnimation, "KernelWalk"), nullptr);
}

TEST_F(Kernel, NothingPendingGivesNoProgressAndNoEarlyShow) {
  ASSERT_EQ(GetResourceManager()->CountPending(), 0);
  // Starts as true so that the check also fails if OnInitialize is not reached.
  bool visible_at_initialize = true;
  wnd_.show = FALSE;
  wnd_.onInitialize = [&](GuiKernel*) { visible_at_initialize = IsWindowVisible(window_) != 0; };
  PostQuitMessage(0);  // the loop ends at its first pass
  EXPECT_TRUE(wnd_.Start(Config()));
  EXPECT_TRUE(wnd_.progress.empty());
  EXPECT_FALSE(visible_at_initialize);
  EXPECT_FALSE(IsWindowVisible(window_)) << "OnShowWindow said no";
}

TEST_F(Kernel, ATextureThatFailsToLoadFailsTheStart) {
  OpenLog();
  LoadIndex("<texture filename=\"gone.png\" resname=\"KernelGone\"/>");
  EXPECT_FALSE(wnd_.Start(Config()));
  EXPECT_TRUE(Logged("Can't build framework resources!"));
  EXPECT_EQ(wnd_.initialized, 0);
  // The start entry is there but no percentage and no finish: progress is reported after a
  // resource has loaded, and the failure ends loading.
  EXPECT_EQ(wnd_.progress, (Progress{{kLoadStarts, 0}}));
  EXPECT_TRUE(IsWindow(window_)) << "the window stays until Stop";
}

TEST_F(Kernel, StartFailuresAreLogged) {
  OpenLog();
  wnd_.loadResources = FALSE;
  EXPECT_FALSE(wnd_.Start(Config()));
  EXPECT_TRUE(Logged("Can't load framework resources!"));
  // Unlike a running kernel, one whose start failed accepts another Start. Letting the first
  // callback pass brings this attempt to the next stage, and its own log line.
  wnd_.loadResources = TRUE;
  wnd_.initialize = FALSE;
  EXPECT_FALSE(wnd_.Start(Config()));
  EXPECT_TRUE(Logged("Can't initialize framework!"));
  EXPECT_FALSE(kernel_->IsRunning());
}

TEST_F(Kernel, WmQuitWhileLoadingEndsTheStart) {
  LoadIndex("<texture filename=\"b.png\" resname=\"KernelB\"/>");
  PostQuitMessage(0);
  // A quit during loading is an early end, not a failure, so Start still answers true although
  // neither OnInitialize nor the loop ran.
  EXPECT_TRUE(wnd_.Start(Config()));
  EXPECT_EQ(wnd_.initialized, 0) << "no OnInitialize";
  EXPECT_EQ(wnd_.progress, (Progress{{kLoadStarts, 0}}));
  EXPECT_FALSE(kernel_->IsRunning());
  EXPECT_EQ(kernel_->frameCounter(), 0u) << "the loop did not run";
}

TEST_F(Kernel, WmQuitEndsTheLoopAfterOneMoreDueFrame) {
  size_t frames_at_quit = 0;
  EXPECT_TRUE(RunSteps({[&] {
    // The current frame is already recorded, so one more due frame makes the size exactly this
    // plus one. The 40 ms exceed the 33.3 ms period; without them no further frame would be due at
    // the quit.
    frames_at_quit = steps_.size();
    platform::clock::Advance(40);  // the next frame is due when WM_QUIT is seen
  }}));
  EXPECT_EQ(steps_.size(), frames_at_quit + 1);
  EXPECT_FALSE(kernel_->IsRunning());
  EXPECT_TRUE(IsWindow(window_)) << "WM_QUIT leaves the window to Stop";
}

TEST_F(Kernel, AStallGivesTheNominalStep) {
  size_t stalled = 0;
  EXPECT_TRUE(RunSteps({[&] {
                          // This is the index of the next frame, the one that measures the 2000 ms
                          // and must still report 0.0333 rather than 2.
                          stalled = steps_.size();
                          platform::clock::Advance(2000);
                        },
                        [] {}}));
  ASSERT_GT(steps_.size(), stalled);
  EXPECT_NEAR(steps_[stalled], 0.0333f, 1e-4f) << "2 s of stall";
}

// Records the key, input-method and window-end calls it gets.
class Listener : public GUI {
 public:
  // Key-ups are stored as 1000 plus the key, so one list keeps both order and direction: VK_F4 is
  // 115 and its release is recorded as 1115.
  void OnSysKey(UINT key, LPARAM, BOOL down) override { keys.push_back(down ? key : 1000 + key); }
  void OnKey(UINT key, LPARAM, BOOL down) override { keys.push_back(down ? key : 1000 + key); }
  LRESULT OnImeMessage(UINT message, WPARAM, LPARAM) override {
    ime.push_back(message);
    return 0;
  }
  void OnWindowDestroyed() override { ++destroyed; }
  std::vector<UINT> keys;
  std::vector<UINT> ime;
  int destroyed = 0;
};

TEST_F(Kernel, AltF4AndAltEnterReachNoElement) {
  auto* focus = AddElement<Listener>("focus", 0, 0, 10, 10);
  kernel_->SetKeyboardFocus(focus);
  // Bit 29 of a key message's lParam tells that Alt is held.
  constexpr LPARAM kAlt = 0x20000000;
  EXPECT_TRUE(RunSteps({[&] {
                          for (UINT key : {static_cast<UINT>(VK_F4), static_cast<UINT>(VK_RETURN),
                                           static_cast<UINT>('A')})
                            PostMessageA(window_, WM_SYSKEYDOWN, key, kAlt);
                          // The release is posted after the three presses; its arrival shows that
                          // the filter applies to the press of F4, not to the key as such.
                          PostMessageA(window_, WM_SYSKEYUP, VK_F4, kAlt);
                        },
                        [] {}}));
  EXPECT_EQ(focus->keys, (std::vector<UINT>{'A', 1000 + VK_F4})) << "only Alt+A and the key-up";
  EXPECT_TRUE(IsWindow(window_)) << "Alt+F4 did not close the window";
}

TEST_F(Kernel, KeysReachAHiddenFocusAndInputMethodMessagesTheModal) {
  auto* focus = AddElement<Listener>("focus", 0, 0, 10, 10);
  auto* modal = AddElement<Listener>("modal", 20, 0, 10, 10);
  kernel_->SetKeyboardFocus(focus);
  focus->Show(FALSE);
  EXPECT_TRUE(RunSteps({[&] { PostMessageA(window_, WM_KEYDOWN, 'K', 0); },
                        [&] {
                          // Checked one step after the post, when the loop has had its chance to
                          // dispatch the message.
                          EXPECT_EQ(focus->keys, std::vector<UINT>{'K'}) << "the focus, though hidden";
                          focus->Show(TRUE);
                          PostMessageA(window_, WM_IME_CHAR, 0xB0A1, 0);
                        },
                        [&] {
                          kernel_->SetModalElement(modal);
                          // The focus is set again after the modal element, so the key press finds
                          // a focus holder that is not in the modal's branch. Otherwise the
                          // modal's receiving it could be explained by a focus that was simply
                          // missing.
                          kernel_->SetKeyboardFocus(focus);
                          focus->Show(TRUE);
                          PostMessageA(window_, WM_KEYDOWN, 'M', 0);
                          PostMessageA(window_, WM_IME_COMPOSITION, 0, 0);
                        },
                        [] {}}));
  EXPECT_EQ(modal->keys, std::vector<UINT>{'M'}) << "the focus lies outside the modal";
  // Whole lists are compared, so a message delivered to both elements would fail as well.
  EXPECT_EQ(focus->ime, std::vector<UINT>{WM_IME_CHAR});
  EXPECT_EQ(modal->ime, std::vector<UINT>{WM_IME_COMPOSITION});
}

TEST_F(Kernel, LosingTheFocusKeepsFocusAndActiveElement) {
  auto* focus = AddElement<Listener>("focus", 0, 0, 10, 10);
  auto* popup = AddElement<GUI>("popup", 20, 0, 10, 10);
  kernel_->SetKeyboardFocus(focus);
  kernel_->SetTopPopup(popup);
  EXPECT_TRUE(RunSteps({[&] { PostMessageA(window_, WM_KILLFOCUS, 0, 0); },
                        [&] {
                          EXPECT_FALSE(popup->IsVisible()) << "the top popup is hidden";
                          EXPECT_EQ(kernel_->GetRole(kRoleFocus), focus);
                          EXPECT_EQ(kernel_->GetRole(kRoleActive), popup);
                          // The popup still holds the active role although hidden. Clearing it
                          // leaves the role free, so that WM_SETFOCUS has something to restore
                          // from the focus.
                          kernel_->SetActiveElement(nullptr);
                          PostMessageA(window_, WM_SETFOCUS, 0, 0);
                        },
                        [&] { EXPECT_EQ(kernel_->GetRole(kRoleActive), focus) << "the visible focus is active again"; }}));
}

TEST_F(Kernel, WmDestroyEndsTheLoopAndTellsTheRoleOneHolder) {
  auto* holder = AddElement<Listener>("holder", 0, 0, 10, 10);
  kernel_->SetCallbackElement(holder);
  size_t frames = 0;
  EXPECT_TRUE(RunSteps({[&] {
                          frames = steps_.size();
                          // Makes a frame due at once, so the unchanged frame count proves that
                          // WM_DESTROY stopped it and not that its time had not come.
                          platform::clock::Advance(40);
                          DestroyWindow(window_);
                        },
                        [] { ADD_FAILURE() << "the loop went on"; }}));
  EXPECT_EQ(holder->destroyed, 1);
  EXPECT_FALSE(kernel_->IsRunning());
  EXPECT_EQ(steps_.size(), frames) << "no frame after WM_DESTROY";
  // The window is already gone, yet Stop still has the kernel to release and answers true;
  // afterwards GetKernel is null.
  EXPECT_TRUE(wnd_.Stop());
  EXPECT_EQ(wnd_.GetKernel(), nullptr);
}

// Takes role 1 while it is realized, then fails.
class FailingHolder : public Listener {
 public:
  BOOL OnCreate(int32_t, int32_t) override {
    // The role is taken before the failure is returned, so the kernel already points at this
    // element when AddChild has to give it up.
    SetShellRole(kRoleCallback);
    return FALSE;
  }
};

TEST_F(Kernel, AChildThatFailsToRealizeIsNoRoleOneHolderAtWmDestroy) {
  auto* failing = new FailingHolder;
  ASSERT_TRUE(failing->Create("failing", 10, 10, nullptr, 0));
  EXPECT_FALSE(kernel_->AddChild(failing, 0, 0));
  EXPECT_EQ(kernel_->GetRole(kRoleCallback), nullptr);
  // A refused child stays with the caller, who deletes it. Had the kernel kept the role, the
  // WM_DESTROY sent below would call into a deleted element.
  delete failing;
  EXPECT_TRUE(RunSteps({[&] { DestroyWindow(window_); }, [] { ADD_FAILURE() << "the loop went on"; }}));
  EXPECT_FALSE(kernel_->IsRunning());
  EXPECT_TRUE(wnd_.Stop());
}

TEST_F(Kernel, ModeOneRunsOnItsOwnThreadUntilStop) {
  FrameLoopConfig config = Config();
  config.mode = 1;
  ASSERT_TRUE(wnd_.Start(config));
  EXPECT_TRUE(kernel_->IsRunning());
  // Real time, since the loop runs on a thread of its own. Three seconds bound the wait, so a loop
  // that produces no frames fails the check below instead of hanging.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (kernel_->frameCounter() < 3 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GE(kernel_->frameCounter(), 3u) << "frames run on the loop thread";
  EXPECT_TRUE(wnd_.Stop()) << "destroys the window and waits for the loop's end";
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(Kernel, TheWindowOwnerShapesTheWindowRecord) {
  class Placing : public test::RecordingWnd {
   public:
    const char* GetClassName() override { return "KernelTestClass"; }
    void OnCreateWindow(WindowRecord* record) override {
      record->x = 17;
      record->y = 23;
      // Of the three changes to the record, the position is taken over and the title is not. The
      // empty name given to Create becomes "Unnamed Window." for both window and kernel.
      std::snprintf(record->title, sizeof record->title, "changed");
    }
  };
  for (int round = 0; round < 2; ++round) {  // the class is registered on every creation
    Placing owner;
    HWND window = owner.Create("", 50, 40, kShellPopup, 0);
    ASSERT_NE(window, 0u) << round;
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 17);
    EXPECT_EQ(rect.top, 23);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "Unnamed Window.") << "the record's title is not used";
    EXPECT_STREQ(owner.GetKernel()->GetName(), "Unnamed Window.");
    EXPECT_EQ(owner.GetKernel()->GetRole(kRoleActive), owner.GetKernel());
    EXPECT_TRUE(owner.Stop());
    EXPECT_FALSE(IsWindow(window)) << "Stop leaves no window behind";
    // The first Stop released everything, so a repeated call is harmless and reports it by
    // answering false.
    EXPECT_FALSE(owner.Stop()) << "nothing left to stop";
  }
}

TEST(ClientTypeRecords, NamesAndBases) {
  struct Case {
    const EngineTypeInfo* info;
    const char* name;
  };
  const Case cases[] = {{&GUI::kTypeInfo, "GUI"},           {&GuiKernel::kTypeInfo, "GuiKernel"},
                        {&uiTextCtrl::kTypeInfo, "uiTextCtrl"}, {&uiEditCtrl::kTypeInfo, "uiEditCtrl"},
                        {&uiButton::kTypeInfo, "uiButton"}, {&uiPushButton::kTypeInfo, "uiPushButton"},
                        {&uiScrollBar::kTypeInfo, "uiScrollBar"}, {&uiPaintCtrl::kTypeInfo, "uiPaintCtrl"},
                        {&uiStyleCtrl::kTypeInfo, "uiStyleCtrl"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(c.info->className, c.name);
    // Records are compared by address. GUI is left out because it is the base the others are
    // checked against.
    if (c.info != &GUI::kTypeInfo) {
      // The base is GUI for each control listed, uiPushButton included: its record names GUI and
      // not uiButton.
      EXPECT_EQ(c.info->base, &GUI::kTypeInfo) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
