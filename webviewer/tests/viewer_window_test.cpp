// The viewer's application, frame and view made inside the test process on
// the headless desktop, from a work tree of the test's own: the skin's
// recolouring, seen in the loaded textures. (What a user sees of the window
// is tested on the program itself, program_test.cpp.)
#include "web_viewer_app.h"

#include "resource/resource_internal.h"

#include "engine/bitmap/bitmap.h"
#include "engine/controls/text_ctrl.h"
#include "engine/file/paths.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"

#include "platform/com/objbase.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace webviewer {
namespace {

using platform::user::InjectMouseButton;
using platform::user::MouseButton;

constexpr RECT kWorkArea{0, 0, 1024, 738};

// Empties this thread's message queue before each check of done, so the condition sees the effect
// of everything already posted. The condition is tested before the clock: it gets at least one
// look even with ms at 0, and a success on the last round still counts. Window work happens only
// while this loop runs, since nothing else here dispatches messages.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  const uint64_t end = platform::clock::NowMs() + static_cast<uint64_t>(ms);
  for (;;) {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (platform::clock::NowMs() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
// The condition is never true, so this dispatches messages for the full time.
void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

// Empty until SetUpTestSuite fills it; LoadSkin reads it on each start.
std::string& Tree() {
  static std::string tree;
  return tree;
}

// The viewer with its base directory in the test's tree.
class TreeViewerApp : public WebViewerApp {
 public:
  // The base directory has to be in place before the inherited loading runs. If it can't be set, 0
  // is returned and no skin is loaded.
  BOOL LoadSkin() override {
    if (!engine::SetBaseDirectory(Tree().c_str())) return 0;
    return WebViewerApp::LoadSkin();
  }
};

// One pixel of a loaded texture, alpha in the top byte. A missing texture or a point past the
// right or bottom edge gives 0xDEAD, whose alpha is 0, so it can't equal either of the opaque
// colours expected below. x and y must not be negative.
uint32_t TexturePixel(const char* name, int x, int y) {
  const auto handle = static_cast<DWORD>(
      reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceTexture, name)));
  const engine::Bitmap* bitmap = handle != 0 ? engine::GetTextureBitmap(handle) : nullptr;
  if (!bitmap || x >= bitmap->GetWidth() || y >= bitmap->GetHeight()) return 0xDEADu;
  return bitmap->Row(y)[x];
}

class ViewerWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The program tests of this executable may have made the desktop already.
    if (!getenv(platform::kEnvDesktop)) {
      // Static because mkdtemp writes the final name into this array and the exit handler reads it
      // long after this function has returned.
      static char desktop[] = "/tmp/webviewer-window-XXXXXX";
      setenv(platform::kEnvDesktop, mkdtemp(desktop), 1);
      std::atexit([] { std::system(("rm -rf '" + std::string(desktop) + "'").c_str()); });
    }
    setenv(platform::kEnvDisplay, "headless", 1);
    ASSERT_TRUE(platform::display::Start());
    Tree() = std::string(WEBVIEWER_TEST_WORK_DIR) + "/Temp/webviewer_window_" + std::to_string(getpid());
    // A captureless lambda can use a static. It is constructed before the handler is registered,
    // so at exit the handler runs before the string is destroyed.
    static std::string tree = Tree();
    std::atexit([] { std::system(("rm -rf '" + tree + "'").c_str()); });
    const std::string copy = "mkdir -p '" + tree + "/Skins/Interface' && cp '" +
                             WEBVIEWER_SKIN_SOURCE + "'/* '" + tree + "/Skins/Interface/'";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    oleStarted_ = OleInitialize(nullptr) == S_OK;
  }
  static void TearDownTestSuite() {
    if (oleStarted_) OleUninitialize();
  }

  // Clears what an earlier Start, or the environment of the test run, left behind: setenv lasts
  // for the whole process.
  void SetUp() override {
    for (const char* name : {kEnvOwnerHwnd, kEnvOwnerSsid, kEnvAppName, kEnvTitle, kEnvUrl, kEnvWindowCx,
                             kEnvWindowCy, kEnvWindowTop, kEnvWindowTopmost, kEnvScrollNo, kEnvSetting, kEnvContext,
                             kEnvSkin}) {
      unsetenv(name);
    }
    platform::display::SetWorkArea(kWorkArea);
  }
  void TearDown() override { Stop(); }

  // Starts the viewer with the given variables; its window, or 0.
  HWND Start(const std::vector<std::pair<const char*, std::string>>& env) {
    // Set before the application exists, so that its start-up finds them.
    for (const auto& [name, value] : env) setenv(name, value.c_str(), 1);
    engine::resource_detail::AllowNewManager();
    app_ = std::make_unique<TreeViewerApp>();
    engine::EngineStartInfo info;
    info.Clear();
    info.flags |= engine::EngineStartInfo::kNoLogFile;
    started_ = app_->Initialize(0, &info, nullptr) != 0;
    if (!started_) return 0;
    // Gives messages posted during start-up a chance to be handled before the test looks at the
    // window.
    PumpFor(30);
    return app_->Frame().GetWindow();
  }
  // May be called twice, as when a test stops the viewer itself and TearDown follows: the second
  // call finds app_ null. The button is released first so that a press can't carry over into the
  // next start.
  void Stop() {
    InjectMouseButton(MouseButton::Left, false);
    if (app_) app_->Release(nullptr);
    app_.reset();
    started_ = false;
  }

  static bool oleStarted_;
  std::unique_ptr<TreeViewerApp> app_;
  bool started_ = false;
};
bool ViewerWindow::oleStarted_ = false;

TEST_F(ViewerWindow, SkinSettingRecoloursTheCaptionParts) {
  // The close button's hover face at (29, 16) of the template is
  // (200, 92, 84). RgbToHsl: lightness (284 * 255 + 255) / 510 = 142;
  // saturation (116 * 255 + 113) / 226 = 131; hue 42 - 39 = 3. Plus
  // (123, 21, 85): hue 126, saturation 152, lightness 227. HslToRgb:
  // m2 = 0.8902 + 0.5961 - 0.5306 = 0.9556, m1 = 0.8247, hue 177.9 degrees:
  // red m1 = 210, green m2 = 243, blue m1 + (m2 - m1) * 57.9 / 60 -> 242.
  constexpr int kX = 29, kY = 16;
  constexpr uint32_t kLoaded = 0xFFC85C54u;
  constexpr uint32_t kRecoloured = 0xFFD2F3F2u;
  struct Row {
    const char* skin;  // nullptr: not set
    uint32_t parts;
  };
  const Row rows[] = {{nullptr, kLoaded}, {"0", kLoaded}, {"1", kRecoloured}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skin ? row.skin : "unset");
    std::vector<std::pair<const char*, std::string>> env{{kEnvWindowCx, "400"}, {kEnvWindowCy, "300"}};
    if (row.skin) env.emplace_back(kEnvSkin, row.skin);
    ASSERT_NE(Start(env), 0u);
    // The template keeps its loaded colours in all three rows; only the interface's own texture is
    // recoloured.
    EXPECT_EQ(TexturePixel("Templet.Parts", kX, kY), kLoaded);
    EXPECT_EQ(TexturePixel("Interface.Parts", kX, kY), row.parts);
    Stop();
    // Unsets this row's variables, so a row with a null skin really runs without one, whatever the
    // order of the rows.
    SetUp();
  }
}

TEST_F(ViewerWindow, ATitleWiderThanTheCaptionIsCut) {
  std::string title;
  // 20 times 4 characters make 80, far more than a window 300 wide can show.
  for (int i = 0; i < 20; ++i) title += "网页标题";
  ASSERT_NE(Start({{kEnvWindowCx, "300"}, {kEnvWindowCy, "200"}, {kEnvTitle, title}}), 0u);
  engine::GUI* view = app_->Frame().View();
  ASSERT_NE(view, nullptr);
  engine::uiTextCtrl* caption = nullptr;
  // The cast relies on the name alone, so the control with this name must be a text control.
  for (engine::GUI* child = view->GetNextChild(nullptr); child != nullptr; child = view->GetNextChild(child))
    if (std::string(child->GetName()) == "标题栏文本") caption = static_cast<engine::uiTextCtrl*>(child);
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption->GetText(), title.c_str()) << "the whole title is kept";
  ASSERT_GT(caption->GetWidth(), 0);
  EXPECT_LT(caption->GetWidth(), 300);
  EXPECT_LE(caption->GetTextWidth(), caption->GetWidth()) << "measured as drawn: cut to the caption, with \"...\"";
  // A lower bound as well, since an empty caption would pass the check above.
  EXPECT_GT(caption->GetTextWidth(), caption->GetWidth() / 2);
}

}  // namespace
}  // namespace webviewer
