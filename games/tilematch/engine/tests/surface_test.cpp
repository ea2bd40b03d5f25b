// The drawing surface on a headless window: scenes, clips, fonts, resizing,
// formatted text, screenshots and the text layouts.
#include "tilematch/engine/surface/surface.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/path/engine_paths.h"

#include "platform/gdi/fonts.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tilematch::engine {
namespace {

// Each test draws or changes state through an ISurface on a real window of a headless desktop,
// then checks window pixels, the surface's getters, logged message boxes or files on disk. The
// window class is registered once for the suite, while the window and its surface are made anew
// for each test. Drawing takes place between BeginScene and EndScene, and EndScene(TRUE) brings
// the canvas to the window and empties the invalid rectangle. Scene state, selected font and dirty
// area all belong to the surface, so the order of calls within a test matters.
constexpr int32_t kW = 120, kH = 60;
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class TilematchSurfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::engine::test::StartHeadlessDesktop();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TilematchSurfaceTest";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    struct stat info;
    // Skipping leaves SetUp at once but TearDown still runs, with window_ 0 and surface_ null.
    // Cleanup has to cope with both.
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no CJK font file";
    platform::gdi::PinFontFile(kMicroHei, 1);
    window_ = CreateWindowExA(0, "TilematchSurfaceTest", "s", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    surface_ = CreateSurface(window_, kW, kH);
    ASSERT_NE(surface_, nullptr);
  }
  void TearDown() override {
    // The surface goes before the window it draws on. ReleaseSurface also sets the caller's
    // pointer to null.
    ReleaseSurface(surface_);
    EXPECT_EQ(surface_, nullptr);
    if (window_ != 0) DestroyWindow(window_);
    platform::gdi::PinFontFile("");
  }

  HWND window_ = 0;
  ISurface* surface_ = nullptr;
};

TEST_F(TilematchSurfaceTest, ScenesClipsAndFonts) {
  RECT clip;
  surface_->SetClipRect(5, 5, 10, 10);
  surface_->GetClipRect(&clip);
  // The last two arguments are width and height, not a corner: 5 + 10 = 15.
  EXPECT_EQ(clip.right, 15);
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}}) {
    // A usable clip is set first, so an empty result can only come from the call with a zero side.
    surface_->SetClipRect(5, 5, 10, 10);
    surface_->SetClipRect(5, 5, w, h);
    surface_->GetClipRect(&clip);
    EXPECT_TRUE(IsRectEmpty(&clip)) << w << "x" << h;
  }

  ASSERT_TRUE(OpenEngineLog("tmsurface", FALSE, FALSE));
  // Cleared so that the count of one below covers only the box raised by the nested BeginScene.
  platform::user::ClearModalLog();
  ASSERT_TRUE(surface_->BeginScene(nullptr));
  // Scenes do not nest. The refused call leaves the first scene open, which is why the fill and
  // EndScene below still succeed.
  EXPECT_FALSE(surface_->BeginScene(nullptr));
  std::vector<platform::user::ModalRequest> boxes = platform::user::ModalLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Can't begin scene!");
  EXPECT_EQ(boxes[0].caption, "Warning");
  CloseEngineLog();
  char program[MAX_PATH];
  GetModuleFileNameA(0, program, sizeof program);
  std::string folder(program);
  std::error_code ignored;
  std::filesystem::remove(platform::ToLinuxPath(folder.substr(0, folder.rfind('\\') + 1) + "tmsurface~0.log"), ignored);
  ASSERT_TRUE(surface_->FillRect(nullptr, 0, 0, kW, kH, 0xFF336699u));
  ASSERT_TRUE(surface_->EndScene(TRUE));
  // The point is the middle of the 120 by 60 window. The fill colour has its alpha in the top
  // byte, and the window pixel is compared without it.
  EXPECT_EQ(::engine::test::WindowPixel(window_, 60, 30), 0x336699u);
  EXPECT_TRUE(surface_->BeginScene(nullptr)) << "closed again";
  surface_->EndScene(FALSE);

  XFont* standard = surface_->GetDefaultFont();
  ASSERT_NE(standard, nullptr);
  EXPECT_STREQ(standard->GetLogFont()->lfFaceName, "宋体");
  EXPECT_EQ(standard->GetLogFont()->lfHeight, 12);
  XFont other;
  ASSERT_EQ(other.Create(0, nullptr, 0), 1);
  // SelectFont returns the font selected before, or null while the default is in use; GetFont
  // falls back to the default in that case. Selecting null below also detaches the local font
  // before it is destroyed.
  EXPECT_EQ(surface_->SelectFont(&other), nullptr);
  EXPECT_EQ(surface_->GetFont(), &other);
  EXPECT_EQ(surface_->SelectFont(nullptr), &other);
  EXPECT_EQ(surface_->GetFont(), standard);
}

TEST_F(TilematchSurfaceTest, ResizeNeedsASizeAndACanvas) {
  // A surface without Startup has no canvas of its own.
  ISurface bare;
  EXPECT_FALSE(bare.Resize(0, 10));
  EXPECT_EQ(bare.ownCanvas(), nullptr);
  EXPECT_FALSE(bare.Startup(0, kW, kH));
  EXPECT_FALSE(surface_->Startup(window_, kW, kH)) << "started already";
  EXPECT_FALSE(surface_->Resize(kW, 0));
  ASSERT_TRUE(surface_->Resize(60, 30));
  EXPECT_EQ(surface_->GetWidth(), 60);
  EXPECT_EQ(surface_->GetHeight(), 30);
}

TEST_F(TilematchSurfaceTest, FormattedTextDirtiesItsMeasuredRectangle) {
  ASSERT_TRUE(surface_->BeginScene(nullptr));
  // Leaves the invalid rectangle empty, so what is found later comes from the text alone.
  surface_->EndScene(TRUE);  // presents the whole canvas
  RECT dirty;
  surface_->GetInvalidRect(&dirty);
  ASSERT_TRUE(IsRectEmpty(&dirty));
  ASSERT_TRUE(surface_->BeginScene(nullptr));
  ASSERT_TRUE(surface_->DrawTextFormat(nullptr, 7, 9, TRUE, 0xFFFF0000u, "%s %d", "score", 42));
  SIZE size{};
  surface_->GetFont()->MeasureText(&size, "score 42");
  surface_->GetInvalidRect(&dirty);
  EXPECT_EQ(dirty.left, 7);
  EXPECT_EQ(dirty.top, 9);
  // The dirty area is the pen position plus the size of the formatted text "score 42", measured
  // with the surface's current font.
  EXPECT_EQ(dirty.right, 7 + size.cx);
  EXPECT_EQ(dirty.bottom, 9 + size.cy);
  ASSERT_EQ(surface_->currentCanvas()->GetCommands().count(), 1u);
  surface_->EndScene(FALSE);
}

TEST_F(TilematchSurfaceTest, ScreenshotsTakeTheFirstFreeNumber) {
  std::string folder = ::engine::test::TempFolder("tilematch-shots");
  SetEngineBaseDirectory((folder + "\\").c_str());
  const std::string linux_folder = ::engine::test::LinuxForm(folder);
  // Empty files are enough, since only the names count. With 000 and 002 taken, the first shot
  // fills the gap at 001 and the second gets 003. Numbers are counted per extension, so the QMX
  // shot starts at 000 although Shot000.PNG exists.
  for (const char* name : {"Shot000.PNG", "Shot002.PNG"}) std::fclose(std::fopen((linux_folder + "/" + name).c_str(), "w"));
  ASSERT_TRUE(surface_->SaveScreenshot(nullptr, 20));
  EXPECT_TRUE(std::filesystem::exists(linux_folder + "/Shot001.PNG"));
  ASSERT_TRUE(surface_->SaveScreenshot(nullptr, 20));
  EXPECT_TRUE(std::filesystem::exists(linux_folder + "/Shot003.PNG"));
  ASSERT_TRUE(surface_->SaveScreenshot(nullptr, 7));
  EXPECT_TRUE(std::filesystem::exists(linux_folder + "/Shot000.QMX"));
  // The base directory is not part of the surface and would stay set for later tests.
  SetEngineBaseDirectory("");
}

TEST_F(TilematchSurfaceTest, TextLayoutRefusals) {
  const TextLayoutRecord good{1, 0, 0, 10, 10};
  struct Case {
    const char* text;
    int32_t length;
    // Each row spoils one thing in an otherwise good call: the text, the length, or the first,
    // fourth or fifth field of the record.
    TextLayoutRecord record;
  } refused[] = {{nullptr, 3, good},
                 {"abc", 0, good},
                 {"abc", 3, {0, 0, 0, 10, 10}},
                 {"abc", 3, {1, 0, 0, 0, 10}},
                 {"abc", 3, {1, 0, 0, 10, 0}}};
  for (const Case& c : refused)
    EXPECT_EQ(surface_->CreateTextLayout(c.text, c.length, &c.record, 0, 0), nullptr) << c.length;
  EXPECT_EQ(surface_->CreateTextLayout("abc", 3, nullptr, 0, 0), nullptr);
  // The caller owns the layout. It is destroyed at the end of the test body, before TearDown
  // releases the surface it points to.
  std::unique_ptr<TextLayout> layout(surface_->CreateTextLayout("abcdef", 3, &good, 0, 0));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->surface, surface_);
  // Only the given length is taken: 3 of the 6 characters.
  EXPECT_EQ(layout->text, "abc");
}

}  // namespace
}  // namespace tilematch::engine
