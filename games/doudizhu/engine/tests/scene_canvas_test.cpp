// The render list: a small scene flushed into a headless window's back
// buffer and presented, the fixed list limits and the dirty-rectangle rules.
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace doudizhu::engine {
namespace {

using test::TestFolder;

constexpr int32_t kW = 120, kH = 80;

// Each test gets its own popup window and a canvas bound to it, both 120 x 80, so window and
// canvas coordinates agree. Drawing takes two stages: Flush changes the canvas's back buffer, and
// Present carries that into the window. A test can therefore check either stage, through
// back_buffer() or through WindowPixel.
class WindowCanvas : public TestFolder {
 protected:
  // The class must exist before SetUp can create a window by that name, and one registration
  // serves the whole suite.
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderSceneTest");
  }
  void SetUp() override {
    TestFolder::SetUp();
    platform::gdi::UseBoxGlyphs(true);
    window_ = CreateWindowExA(0, "OlderSceneTest", "scene", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    canvas_ = SceneCanvas::Create(window_);
    ASSERT_TRUE(canvas_);
    ASSERT_NE(canvas_->dc(), 0u);
    ASSERT_TRUE(canvas_->Resize(kW, kH));
  }
  void TearDown() override {
    // The canvas was created on this window, so it goes first, while the handle still names a live
    // window.
    canvas_.reset();
    DestroyWindow(window_);
    platform::gdi::UseBoxGlyphs(false);
    TestFolder::TearDown();
  }
  void Present() {
    HDC dc = GetDC(window_);
    canvas_->Present(dc);
    ReleaseDC(window_, dc);
  }
  HWND window_ = 0;
  std::unique_ptr<SceneCanvas> canvas_;
};

TEST_F(WindowCanvas, SceneOfEveryKindReachesTheWindow) {
  auto white = Surface::Create(10, 10, 0xFFFFFFFF);
  auto half = Surface::Create(10, 10, 0x80FFFFFF);
  // The fields after the surface are the source rectangle (0, 0, 10, 10), the target position (5,
  // 5) and the drawn size. A drawn size of 0, 0 takes the source's own size. The item holds a bare
  // pointer; the unique_ptr above keeps the ownership, so the surface has to outlive the Flush.
  SceneImageItem normal{half.get(), 0, 0, 10, 10, 5, 5, 0, 0, 255};
  SceneImageItem added{white.get(), 0, 0, 10, 10, 25, 5, 0, 0, 255};
  SceneImageItem subtracted{white.get(), 0, 0, 10, 10, 45, 5, 0, 0, 255};
  // Here the drawn size is given and is larger than the source: the 4 x 4 piece is repeated over
  // 30 x 10 pixels from (5, 60), which makes x = 34 the last white column.
  SceneImageItem tiled{white.get(), 0, 0, 4, 4, 5, 60, 30, 10, 255};
  GlyphFont font;
  ASSERT_EQ(font.Create(0, nullptr, 0), 1);

  canvas_->Begin();
  canvas_->RequestClear(0xFF808080);
  EXPECT_TRUE(canvas_->AddImage(nullptr, &normal));
  // The blend mode belongs to each command as it is added. All images go out in one Flush, yet
  // each keeps the mode that was set before its AddImage.
  canvas_->SetBlendMode(1);
  EXPECT_TRUE(canvas_->AddImage(nullptr, &added));
  canvas_->SetBlendMode(2);
  EXPECT_TRUE(canvas_->AddImage(nullptr, &subtracted));
  // SetBlendMode answers the mode it replaces, here 2. Going back to 0 matters for the tiled
  // image, which would otherwise be subtracted as well.
  EXPECT_EQ(canvas_->SetBlendMode(0), 2);
  EXPECT_TRUE(canvas_->AddImage(nullptr, &tiled));
  EXPECT_TRUE(canvas_->AddText(nullptr, 70, 5, &font, 0xFF0000FF, "W"));
  EXPECT_TRUE(canvas_->AddFillRect(nullptr, 5, 30, 10, 10, 0xFFFF0000));
  EXPECT_TRUE(canvas_->AddRectOutline(nullptr, 25, 30, 10, 10, 0xFF00FF00));
  EXPECT_TRUE(canvas_->AddLine(nullptr, 50, 30, 60, 30, 0xFF0000FF));
  // No Invalidate is needed for this first frame, since Resize leaves the whole canvas dirty. Once
  // the frame is flushed and presented the dirty rectangle is empty again.
  canvas_->Flush();
  Present();
  EXPECT_TRUE(IsRectEmpty(&canvas_->dirty_rect()));

  struct Probe {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {7, 7, 0xBFBFBF},     // half-white over grey 128: 128 + (127 x 128 >> 8)
      {27, 7, 0xFFFFFF},    // additive saturates
      {47, 7, 0x000000},    // subtractive floors
      {2, 2, 0x808080},     // the clear colour
      {7, 32, 0xFF0000},    // filled rectangle
      {25, 35, 0x00FF00},   // outline's left edge
      {30, 35, 0x808080},   // inside the outline
      {55, 30, 0x0000FF},   // the line
      {34, 69, 0xFFFFFF},   // the tiled image's last column
      {35, 69, 0x808080},   // past it
  };
  // Commands take colours with alpha in the top byte, while a window pixel has none, so the probes
  // are written as plain RRGGBB.
  for (const Probe& p : probes) EXPECT_EQ(::engine::test::WindowPixel(window_, p.x, p.y), p.rgb) << p.x << "," << p.y;
  // Where the glyph's ink falls inside its cell is not fixed here, so a 20 x 20 area is scanned
  // and a single pure blue pixel is enough.
  bool blue_text = false;
  for (int y = 5; y < 25; ++y)
    for (int x = 70; x < 90; ++x) blue_text |= ::engine::test::WindowPixel(window_, x, y) == 0x0000FF;
  EXPECT_TRUE(blue_text);
  std::string picture = Path("scene.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window_, picture));
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
}

TEST_F(WindowCanvas, OnlyTheDirtyRectangleIsReplayedAndPresented) {
  canvas_->Begin();
  canvas_->RequestClear(0xFF000000);
  canvas_->Flush();
  Present();
  canvas_->Begin();
  // The fill and the image stay queued through the first Flush below. No second Begin comes before
  // the next Flush, so that one replays the same two commands.
  EXPECT_TRUE(canvas_->AddFillRect(nullptr, 0, 0, kW, kH, 0xFFFFFFFF));
  auto white = Surface::Create(20, 20, 0xFFFFFFFF);
  SceneImageItem image{white.get(), 0, 0, 20, 20, 80, 40, 0, 0, 255};
  RECT outside{80, 40, 100, 60};
  EXPECT_TRUE(canvas_->AddImage(&outside, &image));
  canvas_->Flush();  // nothing dirty, no clear: nothing drawn
  EXPECT_EQ(canvas_->back_buffer()->Pixel(5, 5), 0xFF000000u);
  RECT dirty{0, 0, 10, 10};
  // The rectangle (0, 0, 10, 10) does not meet the image's clip at (80, 40, 100, 60), but it is
  // enough to make Flush run the list.
  canvas_->Invalidate(&dirty);
  canvas_->Flush();
  Present();
  // Shapes are clipped to the back buffer only: the fill covered everything.
  EXPECT_EQ(canvas_->back_buffer()->Pixel(50, 50), 0xFFFFFFFFu);
  // The image lies outside the dirty rectangle and was not replayed.
  EXPECT_EQ(canvas_->back_buffer()->Pixel(85, 45), 0xFFFFFFFFu);
  // The window was black after the first Present. Pixel (5, 5) lies in the dirty rectangle and
  // turns white; (50, 50) is already white in the back buffer but keeps its old black in the
  // window.
  EXPECT_EQ(::engine::test::WindowPixel(window_, 5, 5), 0xFFFFFFu);
  EXPECT_EQ(::engine::test::WindowPixel(window_, 50, 50), 0x000000u) << "only the dirty part is presented";
}

TEST_F(WindowCanvas, ScreenshotsTakeTheNextFreeNumber) {
  // Numbered shots are written beside the program file, so the test folder is made the program's
  // folder. The setting outlives the test object and is taken back at the end.
  UseProgramFile((folder_ + "/game").c_str());
  // Only the names count, not the contents. The gap at 002 shows that the first free number is
  // taken, not the one after the highest.
  for (const char* name : {"shot000.bmp", "shot001.bmp", "shot003.bmp"}) WriteFile(Path(name), "x");
  canvas_->Begin();
  canvas_->RequestClear(0xFF102030);
  canvas_->Flush();
  ASSERT_TRUE(canvas_->SaveScreenshot(nullptr, 0));
  // A BMP has 54 header bytes, then rows padded to a multiple of 4: 120 x 3 = 360 needs no
  // padding, so the file has 54 + 360 x 80 = 28854 bytes.
  EXPECT_EQ(std::filesystem::file_size(Path("shot002.bmp")), 54u + ((kW * 3 + 3) / 4 * 4) * kH);
  // Numbers are counted for each extension: shot000.bmp exists, yet the first QMX shot is still
  // 000.
  ASSERT_TRUE(canvas_->SaveScreenshot(nullptr, kScreenshotQmx));
  std::unique_ptr<Surface> shot(LoadTexture(Path("shot000.qmx").c_str(), 0));
  ASSERT_TRUE(shot) << "kind 17 is named after the QMX data it holds";
  EXPECT_EQ(shot->Pixel(3, 3), 0xFF102030u);
  UseProgramFile(nullptr);
}

TEST(SceneLists, LimitsAndRefusals) {
  // A canvas without a window is enough here, since the lists and the back buffer are used but
  // nothing is presented.
  auto canvas = SceneCanvas::Create(0);
  ASSERT_TRUE(canvas);
  EXPECT_FALSE(canvas->Resize(0, 10));
  ASSERT_TRUE(canvas->Resize(50, 40));
  auto texture = Surface::Create(4, 4, 0xFFFFFFFF);
  SceneImageItem item{texture.get(), 0, 0, 4, 4, 0, 0, 0, 0, 255};
  SceneImageItem no_width{texture.get(), 0, 0, 0, 4, 0, 0, 0, 0, 255};
  EXPECT_FALSE(canvas->AddImage(nullptr, nullptr));
  EXPECT_FALSE(canvas->AddImage(nullptr, &no_width));
  canvas->Begin();
  // The list has a fixed size of 4000 commands, and the same item may be queued again and again.
  // When it is full AddImage answers false, and Begin makes the room free again.
  for (int i = 0; i < SceneCanvas::kMaxCommands; ++i) ASSERT_TRUE(canvas->AddImage(nullptr, &item)) << i;
  EXPECT_FALSE(canvas->AddImage(nullptr, &item)) << "the 4001st command";
  canvas->Begin();
  EXPECT_EQ(canvas->command_count(), 0);

  // A clip that the given rectangle misses: answered true, nothing queued.
  RECT clip{0, 0, 10, 10}, elsewhere{20, 20, 30, 30};
  canvas->SetClipRect(&clip);
  // The answer true therefore means that the call was valid, not that something will be drawn;
  // only command_count() tells the two apart.
  EXPECT_TRUE(canvas->AddFillRect(&elsewhere, 0, 0, 5, 5, 0xFFFFFFFF));
  EXPECT_EQ(canvas->command_count(), 0);
  canvas->SetClipRect(nullptr);

  platform::gdi::UseBoxGlyphs(true);
  GlyphFont font;
  ASSERT_EQ(font.Create(0, nullptr, 0), 1);
  EXPECT_FALSE(canvas->AddText(nullptr, 0, 0, &font, 0, "text")) << "colour 0";
  EXPECT_FALSE(canvas->AddText(nullptr, 0, 0, &font, 0xFFFFFFFF, ""));
  EXPECT_FALSE(canvas->AddText(nullptr, 0, 0, nullptr, 0xFFFFFFFF, "text"));
  // The pool also holds the terminating zero, so a text of kPoolSize characters is one byte too
  // long and one of kPoolSize - 1 fills it exactly. The refused text must take nothing from the
  // pool, or the shorter one would not fit after it. After that even "b" finds no room.
  std::string long_text(SceneCanvas::kPoolSize, 'a');
  EXPECT_FALSE(canvas->AddText(nullptr, 0, 0, &font, 0xFFFFFFFF, long_text.c_str())) << "no pool room";
  long_text.pop_back();
  EXPECT_TRUE(canvas->AddText(nullptr, 0, 0, &font, 0xFFFFFFFF, long_text.c_str()));
  EXPECT_FALSE(canvas->AddText(nullptr, 0, 0, &font, 0xFFFFFFFF, "b"));
  platform::gdi::UseBoxGlyphs(false);

  // The back buffer keeps its larger size; the canvas takes the new one.
  Surface* buffer = canvas->back_buffer();
  // Shrinking from 50 x 40 to 20 x 10 reuses the same surface, so the buffer may be wider than the
  // canvas: use the canvas's width() for its extent, not the buffer's. The dirty rectangle follows
  // the canvas. Only a width beyond 50, as in the next Resize, makes the buffer grow.
  ASSERT_TRUE(canvas->Resize(20, 10));
  EXPECT_EQ(canvas->back_buffer(), buffer);
  EXPECT_EQ(canvas->back_buffer()->width(), 50);
  EXPECT_EQ(canvas->width(), 20);
  EXPECT_EQ(canvas->dirty_rect().right, 20);
  ASSERT_TRUE(canvas->Resize(60, 10));
  EXPECT_EQ(canvas->back_buffer()->width(), 60);
}

}  // namespace
}  // namespace doudizhu::engine
