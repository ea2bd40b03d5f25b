// A chess-like scene on an 800 x 570 canvas of a headless window, flushed
// into three dirty rectangles: the window's saved picture changes inside
// them only, and there it matches a full replay of the same scene.
#include "chess/engine/surface.h"
#include "engine/image/image_codecs.h"
#include "engine/pool/object_pools.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace chess::engine {
namespace {

// Window and canvas share this size, so a pixel of the saved picture has the same coordinates as
// on the canvas.
constexpr int32_t kW = 800;
constexpr int32_t kH = 570;

// Colour changes with each column and row, so a shifted source shows up in a comparison. Pixel (1,
// 2) with alpha 0xFF is 0xFF3F2B60: red 23 + 40, green 34 + 9. The caller has to release the
// texture.
DWORD PatternTexture(int32_t width, int32_t height, uint32_t alpha) {
  DWORD texture = ::engine::CreateTexture(width, height, 0);
  ::engine::Bitmap* bitmap = ::engine::GetTextureBitmap(texture);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      bitmap->Row(y)[x] = alpha << 24 | static_cast<uint32_t>(x * 23 + 40) << 16 | static_cast<uint32_t>(y * 17 + 9) << 8 | 0x60;
  return texture;
}

class WindowScene : public ::testing::Test {
 protected:
  // Runs once for the suite, because a window class name can be registered only once in a process.
  static void SetUpTestSuite() {
    ::engine::test::StartHeadlessDesktop();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ChessSceneTest";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    // The pools must exist before the textures below are created.
    ASSERT_TRUE(::engine::test::EnsurePools());
    // This switch outlives the test, so TearDown turns it off again.
    platform::gdi::UseBoxGlyphs(true);
    window_ = CreateWindowExA(0, "ChessSceneTest", "chess", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    board_ = PatternTexture(10, 10, 0xFF);
    piece_ = PatternTexture(34, 36, 0xC0);
    folder_ = ::engine::test::LinuxForm(::engine::test::TempFolder("scene"));
  }
  void TearDown() override {
    ::engine::ReleaseTexture(board_);
    ::engine::ReleaseTexture(piece_);
    DestroyWindow(window_);
    platform::gdi::UseBoxGlyphs(false);
  }

  // The scene of frame `n`: what changes between frames is the clock text,
  // one piece's place and the panel's highlight.
  void Record(ISurface& surface, int n) {
    SceneImageSource board{board_, 0, 0, 10, 10, 255};
    SceneImageSource piece{piece_, 0, 0, 34, 36, 255};
    SceneImageSource faded{piece_, 0, 0, 34, 36, 150};
    surface.FillRect(nullptr, 0, 0, kW, kH, 0xFF203040u, 0);
    // The 10 x 10 board is stretched to 376 x 419; the pieces pass 0 for both sizes.
    surface.DrawImage(nullptr, 20, 20, 376, 419, 0, 0, &board);
    for (int i = 0; i < 8; ++i) surface.DrawImage(nullptr, 40 + i * 40, 60, 0, 0, 0, 0, &piece);
    surface.DrawImage(nullptr, n == 0 ? 60 : 100, 300, 0, 0, 0xFF30C030u, 0, &piece);  // tinted, moves
    surface.DrawImage(nullptr, 200, 380, 0, 0, 0, 0, &faded);
    // The mode stays set for all later drawing, so it is put back to 1 right after the one image
    // that needs it.
    surface.SetBlendMode(2);
    surface.DrawImage(nullptr, 250, 380, 0, 0, 0, 0, &faded);
    surface.SetBlendMode(1);
    surface.FillRect(nullptr, 450, 20, 300, 200, n == 0 ? 0xFF606060u : 0xFFC0A000u, 0xFFFFFFFFu);
    surface.DrawText(nullptr, 600, 460, 0, 0, 0xFFFFFFFFu, 0, n == 0 ? "10:00" : "09:59", 0);
    surface.DrawText(nullptr, 470, 300, 0, 0, 0xFFE0E0E0u, 0, "红方 胜", 0);
    surface.DrawLine(nullptr, 450, 250, 750, 250, 0xFFFF0000u);
  }

  std::unique_ptr<::engine::Bitmap> SavedPicture(const std::string& name) {
    std::string path = folder_ + "/" + name;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this function
    // has to return one.
    EXPECT_TRUE(platform::display::SaveWindowPng(window_, path));
    std::string bytes = ::engine::test::ReadBytes(path);
    return std::unique_ptr<::engine::Bitmap>(::engine::LoadPngImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  }

  HWND window_ = 0;
  DWORD board_ = 0, piece_ = 0;
  std::string folder_;
};

// Compares three pictures: the window before, the window after a partial flush, and a full drawing
// of the second frame. Any pixel has to equal the first outside the dirty rectangles and the last
// inside them.
TEST_F(WindowScene, ThreeDirtyRectanglesChangeOnlyTheirPartOfTheWindow) {
  ISurface surface;
  ASSERT_TRUE(surface.Startup(window_, kW, kH));
  ASSERT_TRUE(surface.BeginScene(0));
  Record(surface, 0);
  ASSERT_TRUE(surface.EndScene());
  ASSERT_TRUE(surface.Present(0, FALSE));
  auto before = SavedPicture("before.png");
  ASSERT_NE(before, nullptr);

  // Each rectangle encloses both states of one change. The piece covers x 60 to 94, then 100 to
  // 134, at y 300 to 336; the panel covers 450 to 750 by 20 to 220; the clock text starts at 600,
  // 460.
  const RECT dirty[] = {{50, 290, 150, 350}, {440, 10, 760, 230}, {590, 450, 700, 490}};
  ASSERT_TRUE(surface.BeginScene(0));
  // The whole scene is recorded again although only three parts are shown; the rectangles limit
  // the flush, not the recording.
  Record(surface, 1);
  for (const RECT& r : dirty) surface.InvalidateRect(&r, nullptr);
  ASSERT_TRUE(surface.EndScene());
  // The rectangles lie apart and must stay three; presenting uses them up.
  EXPECT_EQ(surface.GetDirtyCount(), 3u);
  ASSERT_TRUE(surface.Present(0, FALSE));
  EXPECT_EQ(surface.GetDirtyCount(), 0u);
  auto after = SavedPicture("after.png");
  ASSERT_NE(after, nullptr);

  // A second surface without a window, drawn in full, gives the expected pixels. Its bitmap is
  // read directly, so it needs no Present, and the reference holds only while this surface lives.
  ISurface full;
  ASSERT_TRUE(full.Startup(0, kW, kH));
  ASSERT_TRUE(full.BeginScene(0));
  Record(full, 1);
  full.InvalidateAll();
  ASSERT_TRUE(full.EndScene());
  const ::engine::Bitmap& replay = *full.ownCanvas()->bitmap();

  auto inside = [&](int32_t x, int32_t y) {
    for (const RECT& r : dirty)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  };
  // Pixels are counted and judged once at the end, since a check for each of the 456000 would bury
  // the output on failure.
  int changed = 0, outside_changes = 0, inside_mismatches = 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x) {
      // The mask drops the alpha byte, so only the visible colour is compared.
      uint32_t was = before->Row(y)[x] & 0xFFFFFF, now = after->Row(y)[x] & 0xFFFFFF;
      if (inside(x, y)) {
        changed += was != now;
        inside_mismatches += now != (replay.Row(y)[x] & 0xFFFFFF);
      } else {
        outside_changes += was != now;
      }
    }
  // Without this, a window that never changed would pass the check on the outside. The panel alone
  // brings nearly 60000 changed pixels.
  EXPECT_GT(changed, 1000) << "the moved piece, the panel and the clock";
  EXPECT_EQ(outside_changes, 0);
  EXPECT_EQ(inside_mismatches, 0);
}

}  // namespace
}  // namespace chess::engine
