// The upgrade panel on the headless desktop: its look with two tasks (a
// picture of it is saved) and its buttons and caption.
#include "update/patchmanager/InstallWaitPanel.h"
#include "update/patchmanager/PanelPainter.h"
#include "update/patchmanager/UpgradePanel.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/display/layered.h"
#include "platform/mfc/menus.h"
#include "platform/display/display.h"
#include "peers/http_responder.h"
#include "platform/user/modal.h"
#include "platform/user/shellapi.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace update::patchmanager;

std::string PictureFolder() {
  const std::string folder = fs::temp_directory_path() / "patchmanager-pictures";
  fs::create_directories(folder);
  return folder;
}

// The RGB of a pixel of a saved PNG picture.
uint32_t PixelAt(const std::string& path, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return 0xFFFFFFFF;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0xFFFFFFFF;
  if (x < 0 || y < 0 || x >= static_cast<int>(image.width) || y >= static_cast<int>(image.height)) return 0xFFFFFFFF;
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3];
  return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

// A hidden popup of a class of its own with that window procedure holding
// the tray icon of a created panel (callback 5121), as the main window
// does; 0 when either cannot be made.
HWND HoldTrayIcon(UpgradePanel& panel, const char* className, WNDPROC proc) {
  WNDCLASSA type{};
  type.lpfnWndProc = proc;
  type.lpszClassName = className;
  RegisterClassA(&type);
  const HWND holder = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (holder == 0 || !panel.Create(0)) return 0;
  panel.AddTrayIcon(holder, 5121);
  return holder;
}

class UpgradePanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("PLATFORM_DISPLAY", "headless", 1);
    platform::display::Start();
    ASSERT_EQ(LoadProgramSkin("\\nowhere\\"), 1);  // the built-in skin
  }
};

TEST_F(UpgradePanelTest, TwoTasksShowTheirRowsWithSizeProgressAndSpeed) {
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  DownloadRows& rows = panel.rows();
  DownloadRow& game = *rows.Find(rows.AddRow());
  game.name = "象棋";
  game.total = 3 * 1048576 + 524288;
  game.speed = 131072;
  game.phase = RowPhase::Downloading;
  game.percent = 42;
  game.status = "正在下载";
  DownloadRow& lobby = *rows.Find(rows.AddRow());
  lobby.name = "大厅更新包";
  lobby.total = 1048575;
  lobby.phase = RowPhase::Checking;
  lobby.percent = 80;
  lobby.status = "正在检测";
  SetWindowPos(panel.window(), HWND_TOP, 40, 40, UpgradePanel::kWidth, UpgradePanel::kHeight, SWP_SHOWWINDOW);
  UpdateWindow(panel.window());
  const auto saved = platform::automation::SavePicture(panel.window(), PictureFolder());
  ASSERT_TRUE(saved) << saved.error();
  const std::string picture = PictureFolder() + "/upgrade-panel.png";
  fs::rename(*saved, picture);
  // The first row's bar: 42 pixels of the download colour from x 5 + 3 +
  // 165 + 11 on its row (content top 63).
  const int barLeft = 5 + 3 + 105 + 60 + 11;
  EXPECT_EQ(PixelAt(picture, barLeft + 10, 63 + 10), 0x20B020u) << picture;
  EXPECT_EQ(PixelAt(picture, barLeft + 60, 63 + 10), 0x808080u) << picture;  // past 42 %
  EXPECT_EQ(PixelAt(picture, barLeft + 10, 84 + 10), 0xEDF071u) << picture;  // checking, GDI's byte order

  // The wheel: a notch down moves the rows 10 pixels, up never above 0.
  struct Wheel {
    int delta;
    int scroll;
  } wheels[] = {{-120, 10}, {-240, 31}, {120, 21}, {360, 0}, {120, 0}};  // two notches at once: 21
  for (const Wheel& wheel : wheels) {
    SendMessageA(panel.window(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(wheel.delta)), 0);
    EXPECT_EQ(panel.look().scroll, wheel.scroll) << wheel.delta;
  }

  // With fewer than four columns only the row backgrounds are drawn.
  panel.look().columns.pop_back();
  InvalidateRect(panel.window(), nullptr, FALSE);
  UpdateWindow(panel.window());
  const auto three = platform::automation::SavePicture(panel.window(), PictureFolder());
  ASSERT_TRUE(three) << three.error();
  const std::string backgrounds = PictureFolder() + "/upgrade-panel-three-columns.png";
  fs::rename(*three, backgrounds);
  EXPECT_NE(PixelAt(backgrounds, barLeft + 10, 63 + 10), 0x20B020u) << backgrounds;
  EXPECT_NE(PixelAt(backgrounds, barLeft + 10, 63 + 10), 0x808080u) << backgrounds;
  panel.Destroy();
}

// The list's scroll bar: its commands move the rows (never above the top),
// and the bar's thumb follows within the rows' height.
TEST_F(UpgradePanelTest, TheScrollBarMovesTheRows) {
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  ASSERT_NE(panel.scrollBar().m_hWnd, 0u);
  EXPECT_EQ(GetDlgCtrlID(panel.scrollBar().m_hWnd), 2);
  DownloadRows& rows = panel.rows();
  for (int i = 0; i < 5; ++i) {
    DownloadRow& row = *rows.Find(rows.AddRow());
    row.name = "游戏" + std::to_string(i + 1);
    row.total = 1024 * (i + 1);
  }
  // Five rows of 21 in 68 pixels: the thumb stops at 105 - 68 + 1.
  const int thumbEnd = 5 * 21 - 68 + 1;
  struct Step {
    const char* what;
    WORD command, position;
    int offset;
  } steps[] = {
      {"line down", SB_LINEDOWN, 0, 32},      {"line down again", SB_LINEDOWN, 0, 64},
      {"page up", SB_PAGEUP, 0, 0},           {"line up at the top", SB_LINEUP, 0, 0},
      {"page down", SB_PAGEDOWN, 0, 96},      {"thumb track", SB_THUMBTRACK, 20, 20},
      {"thumb position", SB_THUMBPOSITION, 37, 37}, {"top", SB_TOP, 0, 0},
      {"bottom", SB_BOTTOM, 0, 0xFFFFFF},
  };
  for (const Step& step : steps) {
    SendMessageA(panel.window(), WM_VSCROLL, MAKEWPARAM(step.command, step.position),
                 static_cast<LPARAM>(panel.scrollBar().m_hWnd));
    EXPECT_EQ(panel.look().scroll, step.offset) << step.what;
    EXPECT_EQ(panel.scrollBar().GetScrollPos(), std::min(step.offset, thumbEnd)) << step.what;
  }
  SendMessageA(panel.window(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 21), 0);
  SetWindowPos(panel.window(), HWND_TOP, 40, 40, UpgradePanel::kWidth, UpgradePanel::kHeight, SWP_SHOWWINDOW);
  UpdateWindow(panel.window());
  const auto saved = platform::automation::SavePicture(panel.window(), PictureFolder());
  ASSERT_TRUE(saved) << saved.error();
  fs::rename(*saved, PictureFolder() + "/upgrade-panel-scrolled.png");
  panel.Destroy();
}

TEST_F(UpgradePanelTest, ButtonsAndTheCaptionStrip) {
  struct Row {
    int x, y;
    PanelButton button;
    bool caption;
  } rows[] = {
      {415, 10, PanelButton::Close, false}, {390, 10, PanelButton::Minimise, false},
      {380, 160, PanelButton::Cancel, false}, {100, 10, PanelButton::None, true},
      {384, 26, PanelButton::None, true},   {385, 10, PanelButton::Minimise, false},
      {100, 27, PanelButton::None, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PanelButtonAt(row.x, row.y, UpgradePanel::kWidth), row.button) << row.x << "," << row.y;
    EXPECT_EQ(InPanelCaption(row.x, row.y, UpgradePanel::kWidth), row.caption) << row.x << "," << row.y;
  }
}

// The tray icon at a window of its own, as the main window holds it.
TEST_F(UpgradePanelTest, TheTrayIconShowsThePanelAndGoesWithTheInstallView) {
  static UpgradePanel* target = nullptr;
  const WNDPROC proc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (message == 5121 && target != nullptr) {
      target->OnTrayNotice(lparam);
      return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  };
  UpgradePanel panel;
  target = &panel;
  const HWND holder = HoldTrayIcon(panel, "TrayHolder", proc);
  ASSERT_NE(holder, 0u);
  auto icons = platform::user::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 128u);
  EXPECT_EQ(icons[0].tip, "自动更新");
  EXPECT_NE(icons[0].icon, 0u);  // icon group 128 of the program
  auto pump = [] {
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  };
  // A single click does nothing, a double click shows the panel.
  ASSERT_TRUE(platform::user::ClickTrayIcon(holder, 128, WM_LBUTTONDOWN));
  pump();
  EXPECT_FALSE(IsWindowVisible(panel.window()));
  ASSERT_TRUE(platform::user::ClickTrayIcon(holder, 128, WM_LBUTTONDBLCLK));
  pump();
  EXPECT_TRUE(IsWindowVisible(panel.window()));
  // Minimised by its button: hidden, and the balloon tells how to get it back.
  SendMessageA(panel.window(), WM_LBUTTONUP, 0, MAKELPARAM(UpgradePanel::kWidth - 70, 10));
  EXPECT_FALSE(IsWindowVisible(panel.window()));
  icons = platform::user::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].balloons, 1);
  EXPECT_EQ(icons[0].info, "双击打开自动更新窗口!");
  EXPECT_EQ(icons[0].info_title, "提示");
  EXPECT_EQ(icons[0].info_timeout, 3000u);
  // The install view takes the icon away.
  panel.ShowInstallView();
  EXPECT_TRUE(platform::user::TrayIcons().empty());
  EXPECT_FALSE(IsWindowVisible(panel.window()));
  target = nullptr;
  panel.Destroy();
  DestroyWindow(holder);
}

// The tray's right click while another program's window is in front (as
// the lobby's is): the menu takes the keys pressed while it runs, and the
// choice reaches the window holding the icon.
TEST_F(UpgradePanelTest, TheTrayMenuTakesTheKeysAndSendsTheChoice) {
  // The window in front, on a thread of its own.
  std::promise<HWND> front;
  std::thread other([&front] {
    WNDCLASSA type{};
    type.lpfnWndProc = DefWindowProcA;
    type.lpszClassName = "FrontProgram";
    RegisterClassA(&type);
    const HWND window = CreateWindowExA(0, "FrontProgram", "front", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    SetForegroundWindow(window);
    front.set_value(window);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) DispatchMessageA(&message);
    DestroyWindow(window);
  });
  const HWND frontWindow = front.get_future().get();

  static UpgradePanel* target = nullptr;
  static std::vector<UINT> keys;
  static std::vector<WPARAM> commands;
  const WNDPROC proc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (message == 5121 && target != nullptr) {
      target->OnTrayNotice(lparam);
      return 0;
    }
    if (message == WM_ENTERMENULOOP) {
      SetTimer(window, 1, 1, nullptr);     // the keys, once the menu is up
      SetTimer(window, 2, 3000, nullptr);  // keys that never arrive end the menu
    }
    if (message == WM_TIMER) {
      KillTimer(window, wparam);
      if (wparam == 1) {
        for (UINT key : keys) EXPECT_TRUE(platform::automation::PressKey(platform::mfc::TrackedMenuWindow(), key));
      } else {
        EndMenu();
      }
      return 0;
    }
    if (message == WM_COMMAND) commands.push_back(wparam);
    return DefWindowProcA(window, message, wparam, lparam);
  };
  UpgradePanel panel;
  target = &panel;
  const HWND holder = HoldTrayIcon(panel, "TrayMenuHolder", proc);
  ASSERT_NE(holder, 0u);
  struct Case {
    const char* what;
    std::vector<UINT> keys;
    std::vector<WPARAM> commands;
  } cases[] = {
      {"the first item", {VK_DOWN, VK_RETURN}, {32775}},
      {"the second item", {VK_DOWN, VK_DOWN, VK_RETURN}, {32776}},
      {"escape", {VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    keys = c.keys;
    commands.clear();
    ASSERT_TRUE(platform::user::ClickTrayIcon(holder, 128, WM_RBUTTONDOWN));
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    KillTimer(holder, 2);
    EXPECT_EQ(commands, c.commands) << c.what;
  }
  target = nullptr;
  panel.Destroy();
  DestroyWindow(holder);
  PostMessageA(frontWindow, WM_QUIT, 0, 0);
  other.join();
}

TEST_F(UpgradePanelTest, TheInstallWaitPanelShowsItsStatusAndProgress) {
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  InstallWaitPanel& wait = panel.waitPanel();
  ASSERT_NE(wait.m_hWnd, 0u);
  EXPECT_FALSE(IsWindowVisible(wait.m_hWnd));
  EXPECT_FALSE(wait.bar()->IsVisible());
  panel.ShowInstallView();
  EXPECT_TRUE(IsWindowVisible(wait.m_hWnd));
  panel.SetStatus("正在安装大厅更新...");
  EXPECT_EQ(wait.status(), "正在安装大厅更新...");
  struct Step {
    int position, maximum;
    bool shown;
    int at;
  } steps[] = {{10, 0, false, 0}, {40, 100, true, 40}, {150, 100, true, 40}, {-1, 100, true, 40}, {100, 100, true, 100}};
  for (const Step& step : steps) {
    wait.SetProgress(step.position, step.maximum);
    EXPECT_EQ(wait.bar()->IsVisible() != 0, step.shown) << step.position << "/" << step.maximum;
    EXPECT_EQ(wait.bar()->GetPos(), step.at) << step.position << "/" << step.maximum;
  }
  wait.SetProgress(40, 100);
  UpdateWindow(wait.m_hWnd);
  const auto saved = platform::automation::SavePicture(wait.m_hWnd, PictureFolder());
  ASSERT_TRUE(saved) << saved.error();
  fs::rename(*saved, PictureFolder() + "/install-wait.png");
  panel.Destroy();
}

// Whether a window's region holds a point of it (no region: every point).
bool RegionHolds(HWND window, int x, int y) {
  platform::gdi::OwnedObject region(CreateRectRgn(0, 0, 0, 0));
  if (GetWindowRgn(window, static_cast<HRGN>(region.get())) == ERROR) return true;
  return PtInRegion(static_cast<HRGN>(region.get()), x, y) != 0;
}

TEST_F(UpgradePanelTest, BothPanelsAreCutToTheirBordersOutlineAtEverySize) {
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  struct Case {
    const char* name;
    HWND window;
    int width, height;
  } cases[] = {
      {"upgrade panel", panel.window(), UpgradePanel::kWidth, UpgradePanel::kHeight},
      {"upgrade panel, smaller", panel.window(), 300, 120},
      {"install panel", panel.waitPanel().m_hWnd, InstallWaitPanel::kWidth, InstallWaitPanel::kHeight},
      {"install panel, wider", panel.waitPanel().m_hWnd, 400, 90},
  };
  for (const Case& c : cases) {
    SetWindowPos(c.window, 0, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int w = c.width, h = c.height;
    struct Point {
      int x, y;
      bool inside;
    } points[] = {{0, 0, false},         {w - 1, 0, false},     {0, h - 1, false}, {w - 1, h - 1, false},
                  {w / 2, h / 2, true},  {w / 2, 0, true},      {0, h / 2, true},  {w - 1, h / 2, true},
                  {w / 2, h - 1, true},  {w, h / 2, false},     {8, 8, true}};
    for (const Point& p : points) {
      EXPECT_EQ(RegionHolds(c.window, p.x, p.y), p.inside) << c.name << " at " << p.x << "," << p.y;
    }
  }
  panel.Destroy();
}

// What the panel reports when its rows end.
struct Outcomes : OutcomeListener {
  void OnTaskFinished(int32_t outcome, update::UpdateTask& task, const std::string& text, int32_t endKind) override {
    seen.push_back({outcome, task.key(), text, endKind});
  }
  struct Seen {
    int32_t outcome;
    std::string key;
    std::string text;
    int32_t endKind;
  };
  std::vector<Seen> seen;
};

// Handles every message queued so far.
void PumpQueued() {
  MSG message;
  while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// A task whose server never answers stays running: the user's close asks
// (No keeps the row), a stray event changes nothing, and the end of all
// tasks reports outcome 2 without a question.
TEST_F(UpgradePanelTest, RowsEndWithTheirOutcomesAndOnlyTheUsersCloseAsks) {
  update_test::TempRoot root;
  peers::HttpResponder server;
  peers::HttpAnswer never;
  never.delay_ms = -1;
  server.Answer("/Update/Games/Chess/Chess.xml.zip", never);
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  Outcomes outcomes;
  panel.SetOutcomeListener(&outcomes);
  panel.tasks().SetProgramFolder(root.System("") + "\\");
  panel.tasks().AddServer("", server.Url("/"), 1, 0);
  panel.AddTask("Chess", "象棋", "Games\\Chess\\", "Update/Games/Chess/", "Update\\Chess\\", 1, 3);
  ASSERT_TRUE(server.WaitForRequests(1, std::chrono::milliseconds(10000)));
  PumpQueued();
  ASSERT_EQ(panel.rows().rows().size(), 1u);

  // A task-event message of a task that is gone.
  PostMessageA(panel.window(), update::kTaskEventMessage, 999, update::kEventFinished);
  PumpQueued();
  EXPECT_EQ(panel.rows().rows().size(), 1u);
  EXPECT_TRUE(outcomes.seen.empty());

  platform::user::ClearModalLog();
  platform::user::AddScriptedAnswer("确定关闭末完成的更新任务吗?", platform::user::ModalAnswer{IDNO, {}});
  panel.CloseSelected();
  ASSERT_EQ(platform::user::ModalLog().size(), 1u);
  EXPECT_EQ(platform::user::ModalLog()[0].caption, "提示");
  ASSERT_EQ(panel.rows().rows().size(), 1u);
  EXPECT_TRUE(panel.rows().rows()[0]->finished);  // its later events are ignored
  EXPECT_TRUE(outcomes.seen.empty());

  panel.StopAll();
  EXPECT_EQ(platform::user::ModalLog().size(), 1u);  // no second question
  ASSERT_EQ(outcomes.seen.size(), 1u);
  EXPECT_EQ(outcomes.seen[0].outcome, 2);
  EXPECT_EQ(outcomes.seen[0].key, "Chess");
  EXPECT_EQ(outcomes.seen[0].text, "任务被用户取消");
  EXPECT_TRUE(panel.rows().rows().empty());
  EXPECT_EQ(panel.tasks().TaskCount(), 0u);
  platform::user::ClearScriptedAnswers();
  server.Stop();
  panel.Destroy();
}

}  // namespace
