// Engine start and release, the root shell's window and loop, the element
// tree and the roles, on the headless desktop with a test application.
#include "resource/resource_testing.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"

#include "engine_log_file.h"
#include "platform/gdi/fonts.h"
#include "platform/user/winuser.h"
#include "platform/kernel/clock.h"
#include "engine/shell/update_timer.h"
#include "resource_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"
#include "tilematch/engine/path/engine_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// An application whose hooks return settable values and record their arguments. With quitAtInit
// left true, OnInitFrame posts a quit message, so a start that would otherwise stay in the message
// loop comes back by itself. A null started means that OnInitFrame was never reached.
class TestApp : public BaseApp {
 public:
  BOOL InitGlobalResources() override { return initResources; }
  void OnLoadProgress(uiRoot*, int32_t stage, int32_t percent) override { progress.emplace_back(stage, percent); }
  BOOL OnInitFrame(uiRoot* root) override {
    started = root;
    if (quitAtInit) PostQuitMessage(0);
    return TRUE;
  }
  BOOL OnShowFrame(uiRoot*) override { return show; }

  BOOL initResources = TRUE;
  BOOL show = TRUE;
  bool quitAtInit = true;
  uiRoot* started = nullptr;
  std::vector<std::pair<int32_t, int32_t>> progress;
};

// Records every call the tests look at.
class Probe : public GUI {
 public:
  // The log is not owned and may be shared by several probes, which puts their notes in one common
  // order. With null, Note does nothing and only the counters and vectors are filled.
  explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}
  BOOL OnRealize(int32_t w, int32_t h, GuiCreation& c) override {
    ++realized;
    return GUI::OnRealize(w, h, c);
  }
  // The overrides that only take a note do not pass the call on to GUI; OnRealize and OnLButton
  // do, so the base handling of those two still runs.
  void OnShow(BOOL v) override { Note("show " + std::to_string(v)); }
  void OnLButton(int32_t x, int32_t y, int32_t state) override {
    states.push_back(state);
    GUI::OnLButton(x, y, state);
  }
  void OnShellRole(int32_t role, BOOL gained) override {
    Note(std::string(GetName()) + " role " + std::to_string(role) + (gained ? " gained" : " lost"));
  }
  void OnKey(UINT key, LPARAM, BOOL down) override { Note(std::string(GetName()) + " key " + std::to_string(key) + (down ? "" : " up")); }
  void OnSysKey(UINT key, LPARAM, BOOL) override { Note(std::string(GetName()) + " syskey " + std::to_string(key)); }
  LRESULT OnImeMessage(UINT message, WPARAM, LPARAM) override {
    Note(std::string(GetName()) + " ime " + std::to_string(message));
    return 0;
  }
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM, LPARAM) override {
    notes.push_back(std::string(sender->GetName()) + " " + std::to_string(code));
    return 0;
  }
  LRESULT OnShellDestroy() override {
    ++destroyed;
    return 0;
  }
  void Note(const std::string& text) {
    if (log_ != nullptr) log_->push_back(text);
  }

  int realized = 0;
  int destroyed = 0;
  std::vector<int32_t> states;
  std::vector<std::string> notes;

 private:
  std::vector<std::string>* log_;
};

// The tests hand the raw pointer to AddChild and do not delete it themselves.
Probe* MakeProbe(const char* name, int32_t w, int32_t h, std::vector<std::string>* log = nullptr) {
  auto* p = new Probe(log);
  p->Create(name, w, h, nullptr, 0);
  return p;
}

class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::engine::test::StartHeadlessDesktop(); }
  void SetUp() override {
    struct stat info;
    // A skip returns from SetUp at once and the test body does not run, but TearDown still does,
    // so it has to cope with an engine that was never started.
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no CJK font file";
    platform::gdi::PinFontFile(kMicroHei, 1);
    resource_testing::AllowNewManager();
  }
  void TearDown() override {
    // Root windows go first, then the resource manager, then the engine. After a test that called
    // Release itself, ShutdownEngine runs here on an engine already released.
    WindowMap::ReleaseAll();
    ReleaseResourceManager();
    ShutdownEngine(nullptr);
    platform::gdi::PinFontFile("");
  }
  // Starts the engine with logOff set, which leaves GetEngineLog() null, so tests that start this
  // way check state and recorded calls instead of log text.
  bool StartQuiet(TestApp& app) {
    EngineStartInfo info;
    info.logOff = 1;
    return app.Initialize(0, &info) != 0;
  }
  static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

  TestApp app_;
};

TEST_F(ShellTest, StartChecksTheVersionWordAndLogsFailures) {
  EngineStartInfo info;
  info.logOff = 1;
  EXPECT_FALSE(EngineStart(0x020502D8, 0, &info, nullptr));
  EXPECT_TRUE(EngineStart(kEngineVersionWord, 0, &info, nullptr));
  EXPECT_EQ(GetEngineLog(), nullptr);  // word 0 set: no log, no version line
  ShutdownEngine(nullptr);

  test::EngineLogFile log("shell_start");
  ASSERT_TRUE(log.opened());
  info.logOff = 0;
  // A FALSE from the application's own hook makes Initialize fail with a logged reason. The same
  // object is initialized again below, so a failed start must not block a later one.
  app_.initResources = FALSE;
  EXPECT_FALSE(app_.Initialize(0, &info));
  std::string text = log.Text();
  EXPECT_NE(text.find("VESK'S GAME ENGINE."), std::string::npos);
  EXPECT_NE(text.find("Version: 2.5.729"), std::string::npos);
  EXPECT_NE(text.find("Can't load resource!"), std::string::npos);

  app_.initResources = TRUE;
  ASSERT_TRUE(app_.Initialize(0, &info));
  // A missing input method module is logged but does not fail the start.
  EXPECT_NE(log.Text().find("Can't load input method module!"), std::string::npos);
  // The last argument is not a window. The bad parent is logged and dropped, and the root is
  // created without one instead of failing.
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, static_cast<HWND>(0x7ffff0));
  ASSERT_NE(window, 0u);
  EXPECT_NE(log.Text().find("Invalid \"Parent\" window handle!"), std::string::npos);
  EXPECT_EQ(GetParent(window), 0u);
  // Nothing pending: no progress call, the root starts at once.
  EXPECT_TRUE(app_.StartFrame(window, 0, 0, 30, 1));
  EXPECT_TRUE(app_.progress.empty());
  EXPECT_NE(app_.started, nullptr);
  EXPECT_TRUE(app_.Release());
  text = log.Text();
  ASSERT_GE(text.size(), 1u);
  size_t last = text.rfind("Successful release.");
  ASSERT_NE(last, std::string::npos);
  // Only line ends may follow the message, which makes it the last thing the release writes to the
  // log.
  EXPECT_EQ(text.find_first_not_of("\r\n", last + std::strlen("Successful release.")), std::string::npos);
  EXPECT_EQ(WindowMap::Size(), 0u);
}

TEST_F(ShellTest, QuitDuringPreloadEndsStartFrameWithoutStartingTheRoot) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, 0);
  ASSERT_NE(window, 0u);
  EXPECT_FALSE(app_.StartFrame(0, 0, 0, 30, 1));
  PostQuitMessage(0);
  // Without pending resources the quit is taken by the loop, not the preloading.
  EXPECT_TRUE(app_.StartFrame(window, 0, 0, 30, 1));
  // OnInitFrame has run although a quit was already queued, because there was nothing to preload.
  // With pending resources the same quit keeps the root from starting, as the end of
  // PreloadingReportsProgressAndStopsAtQuit shows.
  EXPECT_NE(app_.started, nullptr);
}

TEST_F(ShellTest, RootWindowPlacementNameAndSecondCreate) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("连连看", 800, 570, 0x161, 0);
  ASSERT_NE(window, 0u);
  uiRoot* root = WindowMap::Find(window);
  ASSERT_NE(root, nullptr);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 800);
  EXPECT_EQ(client.bottom - client.top, 570);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // The requested size is that of the client area, and it is the client area that gets centred,
  // not the outer frame. On a 1024 by 768 screen the origin would be (112, 99).
  EXPECT_EQ(origin.x, (sw - 800) / 2);
  EXPECT_EQ(origin.y, (sh - 570) / 2);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "连连看");
  // A second Create on the same root returns 0 and leaves the first window's size as it was.
  EXPECT_EQ(root->Create("again", 10, 10, 0, 0), 0u);
  EXPECT_EQ(root->GetWidth(), 800);

  HWND unnamed = app_.CreateRootWindow("", 50, 40, 0x002, window);
  ASSERT_NE(unnamed, 0u);
  GetWindowTextA(unnamed, title, sizeof title);
  EXPECT_STREQ(title, "Unnamed Window.");
  RECT r;
  GetWindowRect(unnamed, &r);
  POINT corner = {r.left, r.top};
  // Converted to the parent's client coordinates, so (0, 0) means that this window sits in the
  // parent's client corner and is not centred like the one above.
  ScreenToClient(window, &corner);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
}

TEST_F(ShellTest, StartDefaultsHiddenShowAndQuitSignalsTheEvent) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  ASSERT_NE(root, nullptr);
  // A FALSE from OnShowFrame only keeps the window hidden; the root still starts and runs until
  // the quit posted by OnInitFrame.
  app_.show = FALSE;
  EXPECT_TRUE(root->Start(0, 0, 0, 1));
  // The rate of 0 passed to Start was replaced by 30.
  EXPECT_EQ(root->fps(), 30u);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(root->running());
  ASSERT_NE(root->threadEvent(), 0u);
  // A timeout of 0 polls without waiting: the event must already be signalled when Start returns.
  EXPECT_EQ(WaitForSingleObject(root->threadEvent(), 0), WAIT_OBJECT_0);
  // A second Start may return either value; the check fails only if it succeeds and leaves the
  // root running.
  EXPECT_FALSE(root->Start(0, 0, 0, 1) && root->running());
}

TEST_F(ShellTest, AltKeysReachNoElementAndDestroyTellsTheCallbackHolder) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  std::vector<std::string> log;
  Probe* focus = MakeProbe("f", 10, 10, &log);
  ASSERT_TRUE(root->AddChild(focus, 0, 0));
  root->SetKeyboardFocus(focus);
  // Drops whatever adding and focusing noted, so the log holds only the keys sent below.
  log.clear();
  // The root keeps Alt+F4 and Alt+Enter to itself: the focused element does not hear of them and
  // the window stays open. Another system key, 'A' (65), does go on to the focus.
  SendMessageA(window, WM_SYSKEYDOWN, VK_F4, 0);
  SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(IsWindow(window));
  SendMessageA(window, WM_SYSKEYDOWN, 'A', 0);
  EXPECT_EQ(log, std::vector<std::string>{"f syskey 65"});

  Probe* callback = MakeProbe("cb", 1, 1);
  ASSERT_TRUE(root->AddChild(callback, 0, 0));
  root->SetCallbackElement(callback);
  DestroyWindow(window);
  EXPECT_EQ(callback->destroyed, 1);
}

TEST_F(ShellTest, TreeRealizationShowAndCreate) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 200, 100, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  std::vector<std::string> log;
  // The width of 0 is raised to 1. A second Create on an element is refused, as it is on a root.
  Probe* a = MakeProbe("a", 0, 20, &log);
  EXPECT_EQ(a->GetWidth(), 1);
  EXPECT_FALSE(a->Create("again", 5, 5, nullptr, 0));
  Probe* b = MakeProbe("b", 10, 10, &log);
  ASSERT_TRUE(root->AddChild(a, 5, 5));
  // An element that already has a parent cannot be added again, and a cannot go below its own
  // child b, which would close a loop in the tree.
  EXPECT_FALSE(root->AddChild(a, 5, 5));
  ASSERT_TRUE(a->AddChild(b, 1, 2));
  EXPECT_FALSE(b->AddChild(a, 0, 0));
  // Screen positions add up the offsets of the chain: 5 + 1 = 6 across and 5 + 2 = 7 down.
  EXPECT_EQ(b->GetScreenX(), 6);
  EXPECT_EQ(b->GetScreenY(), 7);
  EXPECT_EQ(b->GetShell(), root);
  EXPECT_EQ(a->RemoveChild(b, FALSE), b);
  EXPECT_EQ(b->GetShell(), nullptr);
  ASSERT_TRUE(root->AddChild(b, 0, 0));
  // Added twice but realized once: taking an element out with FALSE hands it back intact, and
  // putting it into the tree again does not repeat OnRealize.
  EXPECT_EQ(b->realized, 1);
  log.clear();
  // OnShow reports changes only. An element starts out visible, so this call is silent and the
  // FALSE below is the first to be noted.
  b->Show(TRUE);
  EXPECT_TRUE(log.empty());
  b->Show(FALSE);
  EXPECT_EQ(log, std::vector<std::string>{"show 0"});

  // Notifications go to the event target, else the parent; a root has neither.
  b->Notify(kNotifyMouseEnter, 0, 0);
  EXPECT_TRUE(root->Notify(kNotifyMouseEnter, 0, 0) == 0);
  Probe* c = MakeProbe("c", 3, 3);
  ASSERT_TRUE(a->AddChild(c, 0, 0));
  c->Notify(kNotifyMoveFinished, 0, 0);
  // The parent receives the sender and the code; 274 is the value of kNotifyMoveFinished.
  EXPECT_EQ(a->notes, std::vector<std::string>{"c 274"});
}

TEST_F(ShellTest, ClickStatesAndReleaseElsewhere) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 200, 100, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  Probe* a = MakeProbe("a", 50, 50);
  Probe* b = MakeProbe("b", 50, 50);
  ASSERT_TRUE(root->AddChild(a, 0, 0));
  ASSERT_TRUE(root->AddChild(b, 100, 0));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessageA(window, WM_LBUTTONUP, 0, At(12, 10));
  // A press gives 1, and a release over the same element gives 0 and then 2; the two pixels moved
  // in between do not matter. When the release lands on b instead, a gets 4 and b gets 0, so
  // neither of them sees a 2.
  EXPECT_EQ(a->states, (std::vector<int32_t>{1, 0, 2}));
  a->states.clear();
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessageA(window, WM_LBUTTONUP, 0, At(110, 10));
  EXPECT_EQ(a->states, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(b->states, (std::vector<int32_t>{0}));
}

TEST_F(ShellTest, RolesAndRouting) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 200, 100, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  std::vector<std::string> log;
  Probe* modal = MakeProbe("modal", 100, 100, &log);
  Probe* inner = MakeProbe("inner", 10, 10, &log);
  Probe* outer = MakeProbe("outer", 10, 10, &log);
  ASSERT_TRUE(root->AddChild(modal, 0, 0));
  ASSERT_TRUE(modal->AddChild(inner, 0, 0));
  ASSERT_TRUE(root->AddChild(outer, 150, 0));
  log.clear();

  root->SetActiveElement(outer);
  root->SetActiveElement(outer);
  // Setting the element that is already active changes nothing, so two calls leave one note.
  EXPECT_EQ(log, std::vector<std::string>{"outer role 0 gained"});
  log.clear();
  root->SetActiveElement(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"outer role 0 lost"});
  // The active role falls back to the root when cleared, whereas the modal and focus roles checked
  // further down become null.
  EXPECT_EQ(root->GetRole(kRoleActive), root);

  // While a modal element is set, the focus counts only inside it. The child inner gets its own
  // keys, but with the focus on outer or on nothing the message goes to modal itself. In the
  // expected texts 65 is 'A' and 271 is WM_IME_COMPOSITION.
  struct Case {
    GUI* focus;
    UINT message;
    std::string expected;
  } cases[] = {
      {inner, WM_KEYDOWN, "inner key 65"},
      {outer, WM_KEYDOWN, "modal key 65"},
      {nullptr, WM_KEYUP, "modal key 65 up"},
      {outer, WM_IME_COMPOSITION, "modal ime 271"},
  };
  root->SetModalElement(modal);
  for (const Case& c : cases) {
    root->SetKeyboardFocus(c.focus);
    // Cleared after the focus change, so that role notes it may cause are not counted with the
    // message.
    log.clear();
    SendMessageA(window, c.message, 'A', 0);
    ASSERT_EQ(log.size(), 1u) << c.expected;
    EXPECT_EQ(log[0], c.expected);
  }

  // Releasing the parent releases every role inside it.
  root->SetKeyboardFocus(inner);
  // The button stays down, so the removal below has the pressed and hovered elements to let go of
  // as well as the focus and the modal role.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(root->lButtonElement(), inner);
  root->RemoveChild(modal, TRUE);
  EXPECT_EQ(root->GetRole(kRoleModal), nullptr);
  EXPECT_EQ(root->GetRole(kRoleFocus), nullptr);
  EXPECT_EQ(root->lButtonElement(), nullptr);
  EXPECT_EQ(root->hoverElement(), nullptr);
  EXPECT_EQ(root->GetRole(kRoleActive), root);
  // RemoveChild with TRUE queues the element instead of deleting it on the spot, and modal counts
  // as one entry together with its child. After FreeDeferred neither pointer may be used.
  EXPECT_EQ(root->deferredCount(), 1u);
  root->FreeDeferred();
}

// Each name becomes one texture entry and all share t.png, so {"e", "f"} gives two resources to
// load from a single file.
std::string PendingIndex(std::initializer_list<const char*> names) {
  std::string text = "<resources>";
  for (const char* name : names) text += std::string("<texture filename=\"t.png\" resname=\"") + name + "\"/>";
  return text + "</resources>";
}

TEST_F(ShellTest, PreloadingReportsProgressAndStopsAtQuit) {
  ASSERT_TRUE(StartQuiet(app_));
  std::string folder = ::engine::test::TempFolder("ShellPreload");
  ::engine::test::WriteBytes(folder + "\\t.png", ::engine::test::SolidPng(4, 4));
  SetEngineBaseDirectory((folder + "\\").c_str());
  std::string index = PendingIndex({"a", "b", "c", "d"});
  // This only registers the entries; they stay pending until StartFrame loads them and reports
  // progress.
  ASSERT_TRUE(LoadResourceIndex(index.c_str(), static_cast<DWORD>(index.size()), nullptr, 1));
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, 0);
  ASSERT_TRUE(app_.StartFrame(window, 0, 0, 30, 1));
  // Stage 0 opens the preloading, stage 2 follows each loaded resource and stage 1 closes it. With
  // four entries each one adds 100 / 4 = 25 percent.
  EXPECT_EQ(app_.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {2, 25}, {2, 50}, {2, 75}, {2, 100},
                                                                     {1, 0}}));
  EXPECT_NE(app_.started, nullptr);
  EXPECT_NE(GetResource(kResourceTexture, "d"), nullptr);

  // A quit while resources are pending ends the start without the root.
  TestApp second;
  index = PendingIndex({"e", "f"});
  ASSERT_TRUE(LoadResourceIndex(index.c_str(), static_cast<DWORD>(index.size()), nullptr, 1));
  HWND other = second.CreateRootWindow("u", 100, 80, 0x161, 0);
  // Queued before the start, so preloading gets no further than its opening report. StartFrame
  // returns TRUE all the same: its result does not tell whether the root was started.
  PostQuitMessage(0);
  EXPECT_TRUE(second.StartFrame(other, 0, 0, 30, 1));
  EXPECT_EQ(second.started, nullptr);
  EXPECT_EQ(second.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
  SetEngineBaseDirectory("");
}

// Records the step of each update; the first one stalls the clock for a
// second, the second asks the loop to end.
class Staller : public GUI {
 public:
  BOOL OnUpdate(float time) override {
    steps.push_back(time);
    // Only the test clock jumps ahead; nothing sleeps, so the test stays fast.
    if (steps.size() == 1) platform::clock::Advance(1000);
    if (steps.size() == 2) PostQuitMessage(0);
    return TRUE;
  }
  std::vector<float> steps;
};

TEST_F(ShellTest, AStallIsUpdatedWithTheNominalStep) {
  ::engine::UpdateTimer::Instance().Stop();
  platform::clock::SetTestClock(50000, 0);
  // The loop has to live until the second update, where Staller posts the quit itself.
  app_.quitAtInit = false;
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 100, 80, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  auto* staller = new Staller;
  staller->Create("s", 1, 1, nullptr, 0);
  ASSERT_TRUE(root->AddChild(staller, 0, 0));
  EXPECT_TRUE(root->Start(0, 0, 30, 1));
  // Restored before the checks, because a failing ASSERT returns from the test and would leave the
  // test clock in place for later ones.
  platform::clock::UseRealClock();
  ASSERT_GE(staller->steps.size(), 2u);
  EXPECT_NEAR(staller->steps[0], 1.0f / 30, 0.002f);
  // The clock moved on by more than a second before this update, yet its step is again about 0.033
  // and not 1.0: a stall is not passed on to the elements as one large step.
  EXPECT_NEAR(staller->steps[1], 1.0f / 30, 0.002f);
  // One more update is tolerated between posting the quit and the loop taking it.
  EXPECT_LE(staller->steps.size(), 3u);
  EXPECT_EQ(WaitForSingleObject(root->threadEvent(), 0), WAIT_OBJECT_0);
}

TEST_F(ShellTest, PressesOutsidePopupsAndCapture) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 200, 100, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  ShowWindow(window, SW_SHOW);
  Probe* a = MakeProbe("a", 50, 50);
  Probe* top = MakeProbe("top", 20, 20);
  Probe* popup = MakeProbe("popup", 20, 20);
  ASSERT_TRUE(root->AddChild(a, 0, 0));
  ASSERT_TRUE(root->AddChild(top, 100, 0));
  ASSERT_TRUE(root->AddChild(popup, 150, 0));

  // The cursor is away from the window: presses are dropped.
  SetCursorPos(0, 0);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  // If the client area began in the screen's corner, the cursor at (0, 0) would be inside it and
  // the next checks would prove nothing.
  ASSERT_TRUE(origin.x > 0 || origin.y > 0);
  root->CheckMouseOutside();
  ASSERT_TRUE(root->IsMouseOutside());
  HWND focus = GetFocus(), capture = GetCapture();
  // The point in the message lies over a, but the root goes by the cursor state taken in
  // CheckMouseOutside. The press therefore changes neither focus nor capture and does not reach a.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(GetCapture(), capture);
  EXPECT_TRUE(a->states.empty());
  SetCursorPos(origin.x + 10, origin.y + 10);
  root->CheckMouseOutside();
  ASSERT_FALSE(root->IsMouseOutside());

  // A press outside hides whichever popups are set. With only the top popup set the press still
  // goes on to a; once the other popup is set the press is used up, even when both are hidden by
  // it.
  struct Case {
    bool withTop, withPopup;
    int expectedStates;  // presses that reach `a`
  } cases[] = {{true, false, 1}, {false, true, 0}, {true, true, 0}};
  for (const Case& c : cases) {
    a->states.clear();
    // The round before may have hidden them, and a popup that is already hidden could not show
    // what this press does.
    top->Show(TRUE);
    popup->Show(TRUE);
    root->SetTopPopup(c.withTop ? top : nullptr);
    root->SetPopup(c.withPopup ? popup : nullptr);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    EXPECT_EQ(top->IsVisible(), !c.withTop);
    EXPECT_EQ(popup->IsVisible(), !c.withPopup);
    EXPECT_EQ(a->states.empty() ? 0 : 1, c.expectedStates) << c.withTop << c.withPopup;
    // Ends the press, so the next round starts with no button held.
    SendMessageA(window, WM_LBUTTONUP, 0, At(10, 10));
  }
  root->SetTopPopup(nullptr);
  root->SetPopup(nullptr);

  // The capture goes only when no other button is held.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, At(10, 10));
  EXPECT_EQ(GetCapture(), window);
  SendMessageA(window, WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(GetCapture(), window);
  SendMessageA(window, WM_RBUTTONUP, 0, At(10, 10));
  EXPECT_NE(GetCapture(), window);
}

// Keeps dragged children left of x = 20.
class Fence : public Probe {
 public:
  // The position comes by reference, so what the parent writes here is where the child ends up.
  void OnChildDragging(GUI*, POINT& position) override { position.x = std::min<LONG>(position.x, 20); }
};

TEST_F(ShellTest, ADraggedElementIsClampedByItsParent) {
  ASSERT_TRUE(StartQuiet(app_));
  HWND window = app_.CreateRootWindow("t", 200, 100, 0x161, 0);
  uiRoot* root = WindowMap::Find(window);
  auto* fence = new Fence;
  fence->Create("fence", 200, 100, nullptr, 0);
  ASSERT_TRUE(root->AddChild(fence, 0, 0));
  Probe* knob = MakeProbe("knob", 10, 10);
  knob->SetDraggable(TRUE);
  ASSERT_TRUE(fence->AddChild(knob, 0, 0));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, At(105, 35));
  root->UpdateTree(0.03f);
  // Grabbed at (5, 5) and moved to (105, 35), the knob is asked to go to (100, 30). The fence cuts
  // x to 20 and leaves y alone.
  EXPECT_EQ(knob->GetX(), 20);
  EXPECT_EQ(knob->GetY(), 30);
  EXPECT_TRUE(knob->IsBeingDragged());
  SendMessageA(window, WM_LBUTTONUP, 0, At(105, 35));
  EXPECT_FALSE(knob->states.empty());
  // The release that ends a drag still reaches the knob, but it must not count as a click.
  EXPECT_NE(knob->states.back(), kButtonClick);
}

}  // namespace
}  // namespace tilematch::engine
