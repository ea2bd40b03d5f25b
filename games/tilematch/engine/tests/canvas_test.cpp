// The canvas: scenes recorded, replayed into a headless window's back
// buffer and presented; refusals, buffer growth and the redraw switch.
#include "tilematch/engine/canvas/canvas_dc.h"
#include "tilematch/engine/image/image_decoders.h"

#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace tilematch::engine {
namespace {

// The canvas and its window share this size, so a back buffer coordinate is also a window
// coordinate.
constexpr int32_t kW = 100, kH = 80;
constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

uint32_t Pixel(const Bitmap& b, int32_t x, int32_t y) { return b.Row(y)[x]; }

// Gives each test its own window, a canvas of the same size and a small source bitmap. A test
// records commands after BeginScene and then calls RenderAndPresent, after which the back buffer
// and the window can both be probed.
class TilematchCanvasTest : public ::testing::Test {
 protected:
  // The window class is registered once for the suite, because registering the same name again
  // would fail; the desktop has to be running before that.
  static void SetUpTestSuite() {
    ::engine::test::StartHeadlessDesktop();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "TilematchCanvasTest";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    // A popup without a border has a client area as large as the window, so the picture starts at
    // the window's corner.
    window_ = CreateWindowExA(0, "TilematchCanvasTest", "c", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    canvas_ = std::make_unique<CanvasDC>(window_);
    ASSERT_NE(canvas_->memoryDC(), 0u);
    ASSERT_TRUE(canvas_->Resize(kW, kH));
    // A 10 x 10 red source whose first column is blue.
    source_ = std::make_unique<Bitmap>(10, 10, kRed);
    // The blue column marks where each copy of the source begins, which makes repeats, cuts and
    // scaling visible.
    for (int32_t y = 0; y < 10; ++y) source_->Row(y)[0] = kBlue;
  }
  void TearDown() override {
    // The canvas goes first, while its window still exists. Left to the destructors, source_ would
    // go before canvas_, since members are destroyed in reverse order of declaration.
    canvas_.reset();
    DestroyWindow(window_);
  }
  // The item borrows the bitmap through a raw pointer, so source_ must stay alive as long as the
  // item is used.
  SceneImageItem Item(uint8_t opacity) const { return SceneImageItem{source_.get(), 0, 0, 10, 10, opacity}; }
  // Replays and presents the scene; the window's picture must be the
  // back buffer's.
  void RenderAndPresent() {
    // Rendering replays the commands into the back buffer and presenting brings that buffer to the
    // window, so the order matters.
    canvas_->RenderScene();
    HDC dc = GetDC(window_);
    canvas_->Present(dc);
    ReleaseDC(window_, dc);
  }

  HWND window_ = 0;
  std::unique_ptr<CanvasDC> canvas_;
  std::unique_ptr<Bitmap> source_;
};

TEST_F(TilematchCanvasTest, SceneReplayedIntoTheWindow) {
  canvas_->BeginScene();
  // Commands are replayed in the order they were added; this fill has to come first or it would
  // cover the images.
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, kW, kH, kWhite));
  SceneImageItem opaque = Item(255), half = Item(128);
  // Size 0: once at the source size.
  ASSERT_TRUE(canvas_->AddImageCommand(nullptr, 0, 0, 0, 0, 0, &opaque));
  // 25 x 10: three copies from the left, the third cut to 5, none scaled.
  ASSERT_TRUE(canvas_->AddImageCommand(nullptr, 0, 20, 25, 10, 0, &opaque));
  // Tint 0 at opacity 128: the opacity blend; 0xFF808080: the tinted blit
  // at mixed alpha 128; alpha 0 with colour bits: invisible.
  ASSERT_TRUE(canvas_->AddImageCommand(nullptr, 40, 0, 0, 0, 0, &half));
  ASSERT_TRUE(canvas_->AddImageCommand(nullptr, 60, 0, 0, 0, 0xFF808080u, &half));
  // An invisible tint is no error: the call still returns true, and the probe at (85, 5) finds the
  // white background.
  ASSERT_TRUE(canvas_->AddImageCommand(nullptr, 80, 0, 0, 0, 0x00FF0000u, &opaque));
  // An outline partly outside the buffer runs along its edge.
  ASSERT_TRUE(canvas_->AddRectOutlineCommand(nullptr, -5, 50, 20, 20, kGreen));
  RenderAndPresent();

  // The expected blends come from direct bitmap calls, so the test checks which blit the canvas
  // chose rather than repeating the arithmetic.
  Bitmap expected(kW, kH, kWhite);
  expected.Blit(0, 0, *source_, 0, 0, 10, 10);
  expected.AlphaBlit(40, 0, *source_, 0, 0, 10, 10, 128);
  // The tint's alpha 255 and the item's opacity 128 combine to (255 x 128 + 128) >> 8 = 128, or
  // 0x80, which is the top byte passed here.
  expected.TintBlit(60, 0, *source_, 0, 0, 10, 10, 0x80808080u);
  const Bitmap& back = *canvas_->GetBackBuffer();
  // Many probes come in pairs on either side of an edge. In the tiled strip, the third copy starts
  // blue at column 20, is still red at 24 and has ended at 25.
  struct Probe {
    int32_t x, y;
    uint32_t colour;
  } probes[] = {{9, 9, kRed},     {0, 0, kBlue},     {10, 10, kWhite},  {0, 20, kBlue},  {10, 25, kBlue},
                {20, 25, kBlue},  {21, 25, kRed},    {24, 29, kRed},    {25, 25, kWhite}, {5, 30, kWhite},
                {45, 5, Pixel(expected, 45, 5)},     {65, 5, Pixel(expected, 65, 5)},     {85, 5, kWhite},
                {0, 60, kGreen},  {14, 60, kGreen},  {7, 50, kGreen},   {7, 69, kGreen},  {7, 60, kWhite},
                {15, 60, kWhite}};
  for (const Probe& p : probes) {
    EXPECT_EQ(Pixel(back, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(::engine::test::WindowPixel(window_, p.x, p.y), p.colour & 0xFFFFFF) << p.x << "," << p.y;
  }
  // If both blends gave the same colour, the two probes could not tell the opacity path from the
  // tinted one.
  EXPECT_NE(Pixel(expected, 45, 5), Pixel(expected, 65, 5));
  RECT dirty;
  canvas_->GetInvalidRect(&dirty);
  EXPECT_TRUE(IsRectEmpty(&dirty)) << "presented";

  // The path is kept in Windows form for the engine's loader and converted for the function that
  // writes the PNG.
  std::string file = ::engine::test::TempFolder("tilematch-canvas") + "\\scene.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(window_, ::engine::test::LinuxForm(file)));
  // With size 0 the first argument is taken as a file path instead of image bytes. The caller owns
  // the returned bitmap.
  std::unique_ptr<Bitmap> picture(LoadImageFromMemory(file.data(), 0));
  ASSERT_NE(picture, nullptr);
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      ASSERT_EQ(Pixel(*picture, x, y) & 0xFFFFFF, Pixel(back, x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(TilematchCanvasTest, OnlyTheDirtyRectangleIsReplayed) {
  canvas_->BeginScene();
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, kW, kH, kWhite));
  // Presenting the white frame empties the dirty area, so the next replay is limited to what is
  // invalidated explicitly.
  RenderAndPresent();
  canvas_->BeginScene();
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, kW, kH, kRed));
  // Right and bottom are exclusive: (19, 19) turns red and (20, 20) stays white although the
  // recorded fill covers the whole canvas. Recording a command does not mark anything dirty by
  // itself.
  RECT part{10, 10, 20, 20};
  canvas_->Invalidate(&part);
  RenderAndPresent();
  const Bitmap& back = *canvas_->GetBackBuffer();
  EXPECT_EQ(Pixel(back, 10, 10), kRed);
  EXPECT_EQ(Pixel(back, 19, 19), kRed);
  EXPECT_EQ(Pixel(back, 20, 20), kWhite);
  EXPECT_EQ(Pixel(back, 9, 10), kWhite);
}

// Bad arguments, and areas wholly outside the buffer, return false. A valid command that the clip
// removes returns true but is not stored, so true does not mean that a command was recorded.
TEST_F(TilematchCanvasTest, RefusalsAndClippedAwayCommands) {
  canvas_->BeginScene();
  SceneImageItem item = Item(255);
  SceneImageItem no_opacity = Item(0), negative = Item(255), empty = Item(255);
  negative.x = -1;
  empty.width = 0;
  EXPECT_FALSE(canvas_->AddImageCommand(nullptr, 0, 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(canvas_->AddImageCommand(nullptr, 0, 0, 0, 0, 0, &no_opacity));
  EXPECT_FALSE(canvas_->AddImageCommand(nullptr, 0, 0, 0, 0, 0, &negative));
  EXPECT_FALSE(canvas_->AddImageCommand(nullptr, 0, 0, 0, 0, 0, &empty));
  EXPECT_FALSE(canvas_->AddImageCommand(nullptr, kW, 0, 0, 0, 0, &item)) << "outside the buffer";
  // The area ends at -10 + 10 = 0, exclusive, so it stops just short of the first column.
  EXPECT_FALSE(canvas_->AddFillRectCommand(nullptr, -10, 0, 10, 10, kRed));
  // The two rectangles do not overlap, so the clip combined from them is empty.
  RECT clip{0, 0, 10, 10}, miss{50, 50, 60, 60};
  canvas_->SetClipRect(&clip);
  EXPECT_TRUE(canvas_->AddFillRectCommand(&miss, 0, 0, 5, 5, kRed));
  EXPECT_TRUE(canvas_->AddImageCommand(&miss, 0, 0, 0, 0, 0, &item));
  EXPECT_TRUE(canvas_->AddLineCommand(&miss, 0, 0, 5, 5, kRed));
  EXPECT_EQ(canvas_->GetCommands().count(), 0u);

  struct stat info;
  const char* font_file = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  // Without this font file the test ends here and still passes, which is why the text checks come
  // last.
  if (stat(font_file, &info) != 0) return;
  platform::gdi::PinFontFile(font_file, 1);
  XFont font;
  ASSERT_EQ(font.Create(0, nullptr, kFontGreyGlyphs), 1);
  canvas_->SetClipRect(nullptr);
  // Colour 0 is refused for text, whereas for images a tint of 0 means no tint.
  EXPECT_FALSE(canvas_->AddTextCommand(nullptr, 0, 0, 0, 0, 0, "A", &font));
  EXPECT_FALSE(canvas_->AddTextCommand(nullptr, 0, 0, 0, 0, kRed, "", &font));
  EXPECT_FALSE(canvas_->AddTextCommand(nullptr, 0, 0, 0, 0, kRed, nullptr, &font));
  EXPECT_FALSE(canvas_->AddTextCommand(nullptr, 0, 0, 0, 0, kRed, "A", nullptr));
  EXPECT_EQ(canvas_->GetCommands().count(), 0u);
  ASSERT_TRUE(canvas_->AddTextCommand(nullptr, 2, 2, 0, 0, kRed, "AB", &font));
  EXPECT_EQ(canvas_->GetTextPool().capacity(), kTextPoolStep);
  // The pool counts the terminating zero as well: "AB" takes 3 characters.
  EXPECT_EQ(canvas_->GetTextPool().count(), 3u);
  canvas_->RenderScene();
  EXPECT_EQ(font.GetColor(), kRed) << "the replay sets the font's colour";
  platform::gdi::PinFontFile("");
}

TEST_F(TilematchCanvasTest, BuffersGrowInStepsAndKeepTheirMemory) {
  canvas_->BeginScene();
  // Exactly 1024 commands fill the first step; the next one makes the capacity grow to 2048.
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, 1, 1, kRed));
  EXPECT_EQ(canvas_->GetCommands().capacity(), 1024u);
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, 1, 1, kRed));
  EXPECT_EQ(canvas_->GetCommands().capacity(), 2048u);
  EXPECT_EQ(canvas_->GetCommands().count(), 1025u);
  canvas_->BeginScene();
  EXPECT_EQ(canvas_->GetCommands().count(), 0u);
  // Starting a scene resets the count but keeps the memory, so later scenes of this size need no
  // growth.
  EXPECT_EQ(canvas_->GetCommands().capacity(), 2048u);
}

TEST_F(TilematchCanvasTest, RedrawSwitchAndResize) {
  canvas_->BeginScene();
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, kW, kH, kWhite));
  RenderAndPresent();
  // Switching redraw off does not stop drawing at once: one more frame goes through, and the state
  // becomes stopped after it.
  EXPECT_EQ(canvas_->SetRedraw(0), 0);
  canvas_->Invalidate(nullptr);
  RenderAndPresent();  // the last frame let through
  EXPECT_EQ(canvas_->GetRedrawState(), kRedrawStopped);
  canvas_->BeginScene();
  ASSERT_TRUE(canvas_->AddFillRectCommand(nullptr, 0, 0, kW, kH, kRed));
  // While stopped, invalidating leaves the dirty rectangle empty, yet commands can still be
  // recorded.
  canvas_->Invalidate(nullptr);
  canvas_->RenderScene();
  RECT dirty;
  canvas_->GetInvalidRect(&dirty);
  EXPECT_TRUE(IsRectEmpty(&dirty));
  EXPECT_EQ(Pixel(*canvas_->GetBackBuffer(), 50, 50), kWhite) << "stopped: nothing drawn";
  // Switching back on marks the whole canvas dirty, so the red scene recorded in the meantime
  // appears without another Invalidate.
  EXPECT_EQ(canvas_->SetRedraw(1), 1);
  canvas_->GetInvalidRect(&dirty);
  EXPECT_EQ(dirty.right, kW);
  EXPECT_EQ(dirty.bottom, kH);
  RenderAndPresent();
  EXPECT_EQ(Pixel(*canvas_->GetBackBuffer(), 50, 50), kRed);
  EXPECT_EQ(::engine::test::WindowPixel(window_, 50, 50), kRed & 0xFFFFFF);

  const Bitmap* before = canvas_->GetBackBuffer();
  // Shrinking changes only the logical size. The back buffer remains the same object, 100 wide, so
  // GetWidth of the canvas and of its buffer can differ.
  ASSERT_TRUE(canvas_->Resize(40, 30));
  EXPECT_EQ(canvas_->GetBackBuffer(), before);
  EXPECT_EQ(canvas_->GetBackBuffer()->GetWidth(), kW);
  EXPECT_EQ(canvas_->GetWidth(), 40);
  EXPECT_EQ(canvas_->GetHeight(), 30);
  EXPECT_FALSE(canvas_->Resize(0, 30));
  // The call returns the previous mode. 7 is ignored, so the next call still reports kBlendNormal
  // while it sets mode 2, kBlendSubtract.
  EXPECT_EQ(canvas_->SetBlendMode(7), kBlendNormal);
  EXPECT_EQ(canvas_->SetBlendMode(2), kBlendNormal);
  EXPECT_EQ(canvas_->GetBlendMode(), kBlendSubtract);
}

}  // namespace
}  // namespace tilematch::engine
