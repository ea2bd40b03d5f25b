// PatchAgent's window in this process on the headless display, with the
// layer's test clock driving its timers.
#include "lobby_fixture.h"

#include "QrLib/Painter/SkinImage.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "update/installer/PatchAgentDlg.h"
#include "update/qrlib/IniDocument.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace update_test {
namespace {

namespace fs = std::filesystem;
using patchagent::PatchAgentDlg;

// Drives PatchAgentDlg inside the test process and replaces its surroundings through the callbacks
// in setup_: a flag says whether a lobby runs, restarts are noted in a list, and a hook holds the
// install thread until the test releases it. Timers follow a test clock that Step moves forward
// before it dispatches the waiting messages, so the status texts can be checked at exact times.
// The install thread runs in real time, so the tests mix Step with short real sleeps until WM_QUIT
// arrives.
constexpr uint32_t kRgb = 0x00FFFFFF;
// Packs a colour as 0xRRGGBB: 1, 2, 3 gives 0x010203. Parts above 255 would spill into their
// neighbour.
uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }
// A colour of the skin sheet as drawn: its sheet is premultiplied as c * a >> 8.
uint32_t Skin(int r, int g, int b) { return Rgb(r * 255 >> 8, g * 255 >> 8, b * 255 >> 8); }

class PatchAgentWindow : public LobbyTree {
 protected:
  void SetUp() override {
    LobbyTree::SetUp();
    ASSERT_TRUE(platform::display::Start());
    QrLib::SkinImageManager::Instance().LoadXml(platform::ToSystemPath(PATCHAGENT_SKIN "/Update.xml"));
    // Looks up one image of the skin, so a sheet that failed to load shows up here and not later
    // as wrong pixels.
    ASSERT_NE(QrLib::SkinImageManager::Instance().GetImage("Update.BGCenter"), nullptr);
    setup_.work_folder = TreeSystem();
    setup_.program_folder = TreeSystem();
    // The callbacks capture the fixture, so a dialog built from setup_ must be gone before the
    // fixture is. The tests keep theirs as a local of the test body.
    setup_.lobby_running = [this] { return lobby_.load(); };
    setup_.start_lobby = [this](const std::string& folder) {
      restarted_.push_back(folder);
      return true;
    };
    setup_.before_install = [this] {
      // Set before the wait, so the test can tell that the installation was reached while nothing
      // has been changed yet.
      install_started_ = true;
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    // From here on the timers' time moves only when Step advances it.
    platform::clock::SetTestClock(5000000, 0);
  }
  void TearDown() override {
    // Comes first, so that an install thread still held in the hook can finish.
    release_ = true;
    platform::clock::UseRealClock();
    // The image manager is shared by the whole process, so the next test must find it empty.
    QrLib::SkinImageManager::Instance().Clear();
  }
  // Dispatches what is waiting; true once WM_QUIT came.
  bool Pump() {
    MSG msg{};
    bool quit = false;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      // WM_QUIT is noted and not dispatched, and the loop goes on, so that messages behind it are
      // handled too.
      if (msg.message == WM_QUIT) {
        quit = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return quit;
  }
  bool Step(DWORD ms) {
    // The clock moves before the messages are read, so timers that fall due in this step are
    // handled in the same call.
    platform::clock::Advance(ms);
    return Pump();
  }

  patchagent::AgentSetup setup_;
  std::atomic<bool> lobby_{true};
  // Atomic because the install thread reads it while the test sets it; install_started_ goes the
  // other way.
  std::atomic<bool> release_{false};
  std::atomic<bool> install_started_{false};
  std::vector<std::string> restarted_;
};

// Lets the install thread go when a test ends early, before the window
// (which waits for it) is destroyed.
struct ReleaseOnExit {
  std::atomic<bool>& release;
  ~ReleaseOnExit() { release = true; }
};

TEST_F(PatchAgentWindow, WaitsForTheLobbyTurnsItsMarkWhileInstallingAndRestartsTheLobby) {
  Publish();
  const auto before = LobbyDigests();
  PatchAgentDlg dialog(setup_);
  // Declared after the dialog and so destroyed before it. In the opposite order a failed assertion
  // would leave the dialog waiting for a thread that nobody releases, as TearDown runs later
  // still.
  ReleaseOnExit release_on_exit{release_};
  ASSERT_TRUE(dialog.Create(PatchAgentDlg::kTemplate));
  Pump();
  EXPECT_EQ(dialog.StatusText(), "正在安装大厅更新...");
  EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
  EXPECT_TRUE(GetWindowLongA(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongA(dialog.m_hWnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);

  // A running lobby: the window waits and changes nothing.
  for (int i = 0; i < 5; ++i) Step(100);
  // The opening text has given way to the request to close the lobby.
  EXPECT_EQ(dialog.StatusText(), "请先退出大厅程序...");
  EXPECT_FALSE(install_started_);
  EXPECT_EQ(LobbyDigests(), before);

  // The lobby has gone: the install starts within one period.
  lobby_ = false;
  Step(100);
  // Measured on the real clock, because the thread's start does not depend on the test clock,
  // which stands still here.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!install_started_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(install_started_);
  // One step of the mark every 200 ms, in the cycle's order.
  const std::vector<std::string> cycle = {"---", " \\", " |", " /"};
  const std::string prefix = "正在安装大厅更新...";
  // The old text stays until the mark takes its first step, 200 ms after the start.
  EXPECT_EQ(dialog.StatusText(), "请先退出大厅程序...");
  std::vector<std::string> seen;
  for (int i = 1; i <= 8; ++i) {
    Step(100);
    const std::string status = dialog.StatusText();
    // Takes in a status only if it starts with the install text and differs from the last one, so
    // the leftover waiting text and repeats are not counted.
    if (status.rfind(prefix, 0) == 0 && (seen.empty() || seen.back() != status)) seen.push_back(status);
    // Whole-number halves: after 100 ms 0 texts, after 200 and 300 ms 1, after 800 ms 4. A mark
    // that turns too early or too late fails at that step.
    EXPECT_EQ(seen.size(), static_cast<size_t>(i / 2)) << i * 100 << " ms: " << status;
  }
  ASSERT_EQ(seen.size(), 4u);
  // 4 means not found, as the valid places are 0 to 3.
  size_t first = 4;
  for (size_t k = 0; k < 4; ++k) {
    if (seen[0] == prefix + cycle[k]) first = k;
  }
  ASSERT_LT(first, 4u) << seen[0];
  // The cycle may begin at any place but must keep its order: with first = 2 the marks expected
  // are " |", " /", "---", " \".
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[i], prefix + cycle[(first + i) % 4]);

  // The install ends: the outcome is recorded, the lobby started, the loop told to end.
  release_ = true;
  bool quit = false;
  for (int i = 0; i < 500 && !quit; ++i) {
    quit = Step(100);
    // Gives the install thread real time to work, since advancing the test clock alone would use
    // up the 500 rounds almost at once.
    if (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(quit);
  EXPECT_EQ(dialog.StatusText(), "正在重新启动大厅...");
  EXPECT_TRUE(dialog.outcome().installed) << dialog.outcome().failure;
  // Compares the whole list, so a second start of the lobby would fail as well.
  EXPECT_EQ(restarted_, std::vector<std::string>{TreeSystem()});
  EXPECT_EQ(LobbyDigests(), NewDigests());
  EXPECT_FALSE(fs::exists(Tree("Update/Lobby")));
  update::qrlib::IniDocument config(TreeSystem() + "Config.ini");
  config.Load();
  EXPECT_EQ(config.GetValue("VERSION", "Version"), "7");
  EXPECT_EQ(config.GetValue("VERSION", "Update"), "0");
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, PatchAgentDlg::kBar), PBM_GETPOS, 0, 0), 100);

  // Its picture: the nine parts, the status text and the full bar.
  RedrawWindow(dialog.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  fs::create_directories(PATCHAGENT_TEST_PICTURES);
  ASSERT_TRUE(platform::display::SaveWindowPng(dialog.m_hWnd, PATCHAGENT_TEST_PICTURES "/patchagent-window.png"));
  const auto surface = platform::display::WindowSurface(dialog.m_hWnd);
  ASSERT_TRUE(surface);
  RECT client{};
  GetClientRect(dialog.m_hWnd, &client);
  const int w = client.right, h = client.bottom;
  RECT bar{}, status{};
  GetWindowRect(GetDlgItem(dialog.m_hWnd, PatchAgentDlg::kBar), &bar);
  GetWindowRect(GetDlgItem(dialog.m_hWnd, PatchAgentDlg::kStatus), &status);
  // GetWindowRect gives screen coordinates while the pixels are read in client coordinates. A RECT
  // is passed as its two corner points.
  MapWindowPoints(0, dialog.m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
  MapWindowPoints(0, dialog.m_hWnd, reinterpret_cast<POINT*>(&status), 2);
  auto at = [&](int x, int y) { return surface->GetPixel(x, y) & kRgb; };
  EXPECT_EQ(at(3, 3), Skin(40, 84, 130));
  EXPECT_EQ(at(w / 2, 3), Skin(52, 100, 150));
  EXPECT_EQ(at(w - 4, 3), Skin(41, 85, 131));
  // The middle row is sampled just below the status text, where neither the text nor the bar
  // covers the background.
  EXPECT_EQ(at(3, status.bottom + 2), Skin(44, 88, 134));
  EXPECT_EQ(at(w / 2, status.bottom + 2), Skin(236, 242, 248));
  EXPECT_EQ(at(w - 4, status.bottom + 2), Skin(45, 89, 135));
  EXPECT_EQ(at(3, h - 3), Skin(38, 80, 124));
  EXPECT_EQ(at(w / 2, h - 3), Skin(34, 74, 116));
  EXPECT_EQ(at(w - 4, h - 3), Skin(39, 81, 125));
  int text = 0;
  for (int y = status.top; y < status.bottom; ++y) {
    // Any pixel of the status area that is not plain background counts as text; more than 20 are
    // required below.
    for (int x = status.left; x < status.right; ++x) text += at(x, y) != Skin(236, 242, 248);
  }
  EXPECT_GT(text, 20);
  const uint32_t filled = at((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
  EXPECT_NE(filled, Skin(236, 242, 248));
  EXPECT_EQ(at(bar.right - 3, (bar.top + bar.bottom) / 2), filled);  // filled to its end
  dialog.DestroyWindow();
}

TEST_F(PatchAgentWindow, AFailedInstallStillRestartsTheOldLobby) {
  Publish();
  fs::remove(Tree("Update/Lobby/X.txt.zip"));
  // Released in advance, so the hook lets the installation through at once and no guard is needed
  // around the dialog.
  release_ = true;
  lobby_ = false;
  const auto before = LobbyDigests();
  PatchAgentDlg dialog(setup_);
  ASSERT_TRUE(dialog.Create(PatchAgentDlg::kTemplate));
  bool quit = false;
  for (int i = 0; i < 500 && !quit; ++i) {
    quit = Step(100);
    if (!quit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(quit);
  EXPECT_FALSE(dialog.outcome().installed);
  EXPECT_EQ(restarted_, std::vector<std::string>{TreeSystem()});
  EXPECT_EQ(LobbyDigests(), before);
  // The list is still in the download folder, which a successful installation would have removed.
  EXPECT_TRUE(fs::exists(Tree("Update/Lobby/Lobby.xml")));
  // The bar is full after a failure too, so its position says nothing about success.
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, PatchAgentDlg::kBar), PBM_GETPOS, 0, 0), 100);
  dialog.DestroyWindow();
}

}  // namespace
}  // namespace update_test
