// The upgrade panel on the headless desktop: its look with two tasks (a
// picture of it is saved) and its buttons and caption.
#include "update/patchmanager/InstallWaitPanel.h"
#include "update/patchmanager/PanelPainter.h"
#include "update/patchmanager/UpgradePanel.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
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
  WNDCLASSA type{};
  type.lpfnWndProc = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (message == 5121 && target != nullptr) {
      target->OnTrayNotice(lparam);
      return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  };
  type.lpszClassName = "TrayHolder";
  RegisterClassA(&type);
  const HWND holder = CreateWindowExA(0, "TrayHolder", "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
  ASSERT_NE(holder, 0u);
  UpgradePanel panel;
  ASSERT_TRUE(panel.Create(0));
  target = &panel;
  panel.AddTrayIcon(holder, 5121);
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
  platform::user::AddScriptedAnswer("确定关闭末完成的更新任务吗?", platform::user::ModalAnswer{IDNO});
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
