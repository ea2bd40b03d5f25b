// The drawing surface: scenes recorded into a plain memory canvas and
// replayed (pixel checks with generated textures), presentation to windows
// of the headless back end, screenshots and the surface handles.
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "engine/log/engine_log.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Size of the test canvas and window. Tests use fixed positions such as pixel (40, 40) and text at
// x 40 to 59, which must stay inside it.
constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

// A fatal assertion leaves only this helper, so after a failure the calling SetUp still goes on.
void MakePools() {
  ASSERT_TRUE(test::EnsurePools());
}

// A texture whose every pixel differs: opaque, colour from the position.
DWORD PatternTexture(int32_t width, int32_t height, uint32_t alpha = 0xFF) {
  DWORD texture = CreateTexture(width, height, 0);
  Bitmap* bitmap = GetTextureBitmap(texture);
  // Each channel comes from one coordinate, so a shifted, mirrored or swapped copy fails a pixel
  // comparison. At x = 7 the red term is 279: its ninth bit falls into the alpha byte, where alpha
  // 0xFF already has it set, and red reads 23, still unlike the 20 at x = 0.
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      bitmap->Row(y)[x] = alpha << 24 | static_cast<uint32_t>(x * 37 + 20) << 16 | static_cast<uint32_t>(y * 29 + 10) << 8 | 0x55;
  return texture;
}

uint32_t At(const Bitmap& bitmap, int32_t x, int32_t y) { return bitmap.Row(y)[x]; }

// Copies row by row because a bitmap can be wider than the canvas drawn on it. Pixel (x, y) ends
// up at index y * width + x.
std::vector<uint32_t> Pixels(const Bitmap& bitmap, int32_t width, int32_t height) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < height; ++y) out.insert(out.end(), bitmap.Row(y), bitmap.Row(y) + width);
  return out;
}

// Takes the texture from its top left corner; w and h are the part that is drawn and repeated.
SceneImageSource Source(DWORD texture, int32_t w, int32_t h, uint8_t opacity = 255) {
  return SceneImageSource{texture, 0, 0, w, h, opacity};
}

// Fixture for canvases without a window. gtest builds a new fixture object for each test, so
// canvas_ starts with nothing recorded and zero pixels.
class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    MakePools();
    // The switch is not tied to the fixture object, so TearDown has to turn it off again for the
    // tests that follow.
    platform::gdi::UseBoxGlyphs(true);
    font_ = CreateXFont("宋体", 12, 0, 0);
    ASSERT_NE(font_, 0u);
    texture_ = PatternTexture(8, 6);
    ASSERT_TRUE(canvas_.Resize(kW, kH));
  }
  void TearDown() override {
    ReleaseTexture(texture_);
    ReleaseXFont(font_);
    platform::gdi::UseBoxGlyphs(false);
  }

  // One frame: begin, record, replay.
  template <typename Record>
  void Frame(CanvasDC& canvas, Record record) {
    // BeginScene drops the commands and the clip of the previous scene, so record must set a clip
    // after it. Nothing is drawn until RenderScene, which limits itself to the dirty area; a
    // record function may therefore still mark areas dirty after its last command.
    canvas.BeginScene();
    record(canvas);
    ASSERT_TRUE(canvas.RenderScene());
  }
  // A busy scene over the whole canvas, varied by `shade`.
  void BusyScene(CanvasDC& canvas, uint32_t shade) {
    // source is gone when this returns, while the replay comes later, so the recorded commands
    // cannot lean on its address.
    SceneImageSource source = Source(texture_, 8, 6);
    canvas.AddRectCommand(nullptr, 0, 0, kW, kH, 0, 0xFF000000u | shade);
    // The images step diagonally from (-3, -2) to (52, 33), so the first one is cut by the left
    // and top edges.
    for (int i = 0; i < 6; ++i) canvas.AddImageCommand(nullptr, i * 11 - 3, i * 7 - 2, 0, 0, 0, 0, &source);
    canvas.AddImageCommand(nullptr, 5, 30, 40, 12, 0, 0, &source);
    // shade has only 24 bits, so the XOR varies the colour and keeps the alpha: 0xC0FFFFFF with
    // 0x203040 gives 0xC0DFCFBF.
    canvas.AddLineCommand(nullptr, 0, kH - 1, kW - 1, 0, 0xC0FFFFFFu ^ shade);
    canvas.AddTextCommand(nullptr, 20, 20, 0, 0, 0xFF00FF00u ^ shade, 0, font_, "Ab游", 0);
  }

  DWORD font_ = 0;
  DWORD texture_ = 0;
  CanvasDC canvas_;
};

TEST_F(Scene, AReplayChangesOnlyThePixelsInsideTheDirtyArea) {
  Frame(canvas_, [&](CanvasDC& c) { BusyScene(c, 0x203040); });
  std::vector<uint32_t> before = Pixels(*canvas_.bitmap(), kW, kH);
  // Resize left the whole canvas dirty. Without this step the second frame would redraw everything
  // and the small rectangle would prove nothing.
  ASSERT_TRUE(canvas_.Present(0)) << "nothing to copy without a window; the dirty area empties";
  EXPECT_TRUE(RectIsEmpty(&canvas_.GetInvalidRect()));

  const RECT dirty{10, 8, 37, 29};
  Frame(canvas_, [&](CanvasDC& c) {
    BusyScene(c, 0x8090A0);
    c.SetInvalidRect(&dirty, nullptr);
  });
  // The same second scene replayed whole on a fresh canvas.
  CanvasDC whole;
  // A freshly sized canvas is dirty all over, so this one gives the reference for every pixel
  // inside the rectangle.
  ASSERT_TRUE(whole.Resize(kW, kH));
  Frame(whole, [&](CanvasDC& c) { BusyScene(c, 0x8090A0); });

  int changed = 0;
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      // Right and bottom are exclusive: columns 10 to 36 and rows 8 to 28 must match the new
      // scene, and all others must keep the old one.
      bool inside = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
      uint32_t now = At(*canvas_.bitmap(), x, y);
      if (inside) {
        ASSERT_EQ(now, At(*whole.bitmap(), x, y)) << x << "," << y;
        changed += now != before[y * kW + x];
      } else {
        ASSERT_EQ(now, before[y * kW + x]) << x << "," << y;
      }
    }
  }
  // Guards against an empty proof: if both scenes looked alike inside the rectangle, the
  // comparisons above would pass without any redraw.
  EXPECT_GT(changed, 0);
}

TEST_F(Scene, AnImageOfSizeZeroDrawsItsSourceOnceAndAWiderOneTiles) {
  SceneImageSource source = Source(texture_, 8, 6);
  const Bitmap& texture = *GetTextureBitmap(texture_);
  // The first image takes its size from the source, 8 by 6, and covers x 2 to 9. The second is 24
  // wide, which makes three copies at x 4, 12 and 20, the last ending at x 27. Pixels (10, 3) and
  // (28, 20) are the first ones past them and stay 0.
  Frame(canvas_, [&](CanvasDC& c) {
    ASSERT_TRUE(c.AddImageCommand(nullptr, 2, 3, 0, 0, 0, 0, &source));
    ASSERT_TRUE(c.AddImageCommand(nullptr, 4, 20, 24, 6, 0, 0, &source));
  });
  const Bitmap& out = *canvas_.bitmap();
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 8; ++x) {
      ASSERT_EQ(At(out, 2 + x, 3 + y), At(texture, x, y));
      for (int copy = 0; copy < 3; ++copy) ASSERT_EQ(At(out, 4 + copy * 8 + x, 20 + y), At(texture, x, y));
    }
  EXPECT_EQ(At(out, 10, 3), 0u) << "once";
  EXPECT_EQ(At(out, 28, 20), 0u) << "three times";
}

TEST_F(Scene, OpacityZeroIsRefusedAndATintWithoutAlphaHidesTheImage) {
  SceneImageSource clear = Source(texture_, 8, 6, 0);
  // A refused command returns false and leaves the list as it was, unlike one that is merely
  // clipped away, which returns true.
  EXPECT_FALSE(canvas_.AddImageCommand(nullptr, 0, 0, 0, 0, 0, 0, &clear));
  EXPECT_EQ(canvas_.commands().count(), 0u);
  SceneImageSource source = Source(texture_, 8, 6);
  SceneImageSource negative = source;
  negative.x = -1;
  EXPECT_FALSE(canvas_.AddImageCommand(nullptr, 0, 0, 0, 0, 0, 0, &negative));
  EXPECT_FALSE(canvas_.AddImageCommand(nullptr, kW + 5, 0, 0, 0, 0, 0, &source)) << "off the canvas";

  // Relies on the mode constants being consecutive. No Present happens between the frames, so the
  // canvas stays dirty all over and the opaque rectangle wipes what the previous mode drew.
  for (uint32_t mode = kBlendAlpha; mode <= kBlendPremultiplied; ++mode) {
    SCOPED_TRACE(mode);
    Frame(canvas_, [&](CanvasDC& c) {
      c.AddRectCommand(nullptr, 0, 0, kW, kH, 0, 0xFF406080u);
      c.SetBlendMode(mode);
      // The three items stand in separate columns so that each can be sampled alone: the hidden
      // image at x 4 to 11, the tinted one at x 20 to 27 and the text from x 40. Pixels (7, 7) and
      // (23, 7) lie inside the two images.
      ASSERT_TRUE(c.AddImageCommand(nullptr, 4, 4, 0, 0, 0x00FF0000u, 0, &source)) << "tint alpha 0";
      ASSERT_TRUE(c.AddImageCommand(nullptr, 20, 4, 0, 0, 0x80FF0000u, 0, &source)) << "a visible tint";
      ASSERT_TRUE(c.AddTextCommand(nullptr, 40, 4, 0, 0, 0xFFFFFFFFu, 0, font_, "AB", 0));
      // The mode belongs to the canvas and not to a single command, so it is put back once the
      // commands are recorded.
      c.SetBlendMode(kBlendAlpha);
    });
    const Bitmap& out = *canvas_.bitmap();
    EXPECT_EQ(At(out, 7, 7), 0xFF406080u) << "invisible";
    // Looks for any changed pixel in a box around the text, so the check does not depend on the
    // exact glyph shapes.
    bool text_drawn = false;
    for (int32_t y = 4; y < 20; ++y)
      for (int32_t x = 40; x < 60; ++x) text_drawn |= At(out, x, y) != 0xFF406080u;
    if (mode == kBlendPremultiplied) {
      EXPECT_EQ(At(out, 23, 7), 0xFF406080u) << "a tinted image draws nothing in mode 5";
      EXPECT_FALSE(text_drawn) << "text draws nothing in mode 5";
    } else {
      EXPECT_NE(At(out, 23, 7), 0xFF406080u);
      EXPECT_TRUE(text_drawn);
    }
  }
}

TEST_F(Scene, ClipsOfCommands) {
  SceneImageSource source = Source(texture_, 8, 6);
  const RECT canvas_clip{0, 0, 20, 20};
  const RECT missing{30, 30, 40, 40};
  const RECT overlapping{10, 10, 50, 50};
  // The scene has to begin before the clip is set, because beginning a scene clears the clip.
  canvas_.BeginScene();
  canvas_.SetClipRect(&canvas_clip, nullptr);
  // The rectangle starts at 30 and the canvas clip ends at 20, so nothing can show. Each kind of
  // command reports success and records nothing.
  EXPECT_TRUE(canvas_.AddImageCommand(&missing, 0, 0, 0, 0, 0, 0, &source));
  EXPECT_TRUE(canvas_.AddRectCommand(&missing, 0, 0, 5, 5, 0, 0xFF000000u));
  EXPECT_TRUE(canvas_.AddLineCommand(&missing, 0, 0, 5, 5, 0xFF000000u));
  EXPECT_TRUE(canvas_.AddTextCommand(&missing, 0, 0, 0, 0, 0xFF000000u, 0, font_, "A", 0));
  EXPECT_EQ(canvas_.commands().count(), 0u) << "clipped away, still 1";
  ASSERT_TRUE(canvas_.AddLineCommand(&overlapping, 0, 0, 5, 5, 0xFF000000u));
  ASSERT_TRUE(canvas_.AddLineCommand(nullptr, 0, 0, 5, 5, 0xFF000000u));
  canvas_.SetClipRect(nullptr, nullptr);
  ASSERT_TRUE(canvas_.AddLineCommand(&overlapping, 0, 0, 5, 5, 0xFF000000u));
  ASSERT_EQ(canvas_.commands().count(), 3u);
  // The stored clip is the intersection when both clips are given, 10 to 20 here, and otherwise
  // whichever one exists. RECT is four integers without padding, so comparing the bytes is enough.
  const RECT expected[] = {{10, 10, 20, 20}, canvas_clip, overlapping};
  for (uint32_t i = 0; i < 3; ++i) {
    const RECT& clip = canvas_.commands().At(i).clip;
    EXPECT_EQ(std::memcmp(&clip, &expected[i], sizeof clip), 0) << i;
  }
  canvas_.BeginScene();
  EXPECT_EQ(canvas_.commands().count(), 0u);
  EXPECT_TRUE(RectIsEmpty(&canvas_.GetClipRect())) << "a new scene has no clip";
}

TEST_F(Scene, BlendModes) {
  ISurface surface;
  ASSERT_TRUE(surface.Resize(kW, kH));
  EXPECT_EQ(surface.GetBlendMode(), 1u);
  // An accepted mode returns the one it replaces; a mode outside 1 to 5 returns 5 and changes
  // nothing. The cases depend on their order, as each starts from the mode the last one left: 3
  // returns 1, then 5 returns 3, then 1 returns 5. A result of 5 is therefore ambiguous, which is
  // why the mode is read back as well.
  struct Case {
    uint32_t mode, result, after;
  } cases[] = {{7, 5, 1}, {0, 5, 1}, {3, 1, 3}, {5, 3, 5}, {1, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(surface.SetBlendMode(c.mode), c.result) << c.mode;
    EXPECT_EQ(surface.GetBlendMode(), c.after) << c.mode;
  }
}

TEST_F(Scene, TextsStoreTheirFirstCharactersAndAZero) {
  // The count is in characters, not bytes, and 0 takes the whole text. A Chinese character has two
  // bytes here, so three of them make 6 bytes plus the zero, 7 in all. A count of 9 on a text of
  // two stops at its end.
  struct Case {
    const char* text;
    int32_t count;
    std::string stored;
  } cases[] = {{"ABCD", 2, std::string("AB\0", 3)},
               {"ABCD", 0, std::string("ABCD\0", 5)},
               {"游戏大厅", 3, std::string("游戏大\0", 7)},
               {"A游B", 2, std::string("A游\0", 4)},
               {"AB", 9, std::string("AB\0", 3)}};
  canvas_.BeginScene();
  // The texts lie back to back in one shared byte list, each with its zero, so the expected
  // offsets are 0, 3, 8, 15 and 19.
  uint32_t offset = 0;
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(canvas_.AddTextCommand(nullptr, 1, 2, 30, 0, 0xFF000000u, 0x11223344u, font_, c.text, c.count));
    const SceneTextItem& item = canvas_.texts().At(i);
    EXPECT_EQ(item.offset, offset);
    EXPECT_EQ(item.byteCount, c.stored.size());
    EXPECT_EQ(std::string(&canvas_.textBytes().At(offset), item.byteCount), c.stored) << c.text;
    EXPECT_EQ(item.font, font_);
    EXPECT_EQ(item.wrapWidth, 30);
    offset += item.byteCount;
  }
  // Colour 0, an empty text and an unknown font handle are each refused with false.
  EXPECT_FALSE(canvas_.AddTextCommand(nullptr, 0, 0, 0, 0, 0, 0, font_, "A", 0)) << "colour 0";
  EXPECT_FALSE(canvas_.AddTextCommand(nullptr, 0, 0, 0, 0, 0xFF000000u, 0, font_, "", 0));
  EXPECT_FALSE(canvas_.AddTextCommand(nullptr, 0, 0, 0, 0, 0xFF000000u, 0, 0xFFu, "A", 0)) << "no such font";
}

TEST_F(Scene, RectanglesHaveDarkerCornersAndIgnoreTheBlendMode) {
  for (uint32_t mode : {kBlendAlpha, kBlendAdd, kBlendGrey}) {
    SCOPED_TRACE(mode);
    Frame(canvas_, [&](CanvasDC& c) {
      c.AddRectCommand(nullptr, 0, 0, kW, kH, 0, 0xFFFFFFFFu);
      c.SetBlendMode(mode);
      // The outline is half-transparent black, so a pixel drawn by two edges gets darker than one
      // drawn by a single edge. The rectangle covers x 10 to 29 and y 10 to 21, which puts the
      // opposite corner at (29, 21).
      c.AddRectCommand(nullptr, 10, 10, 20, 12, 0x80000000u, 0x40FF0000u);
      c.SetBlendMode(kBlendAlpha);
    });
    const Bitmap& out = *canvas_.bitmap();
    uint32_t corner = At(out, 10, 10), edge = At(out, 20, 10), inside = At(out, 20, 15);
    // Blue is compared because the red fill adds none of it, which leaves the white ground and the
    // black outline to decide the value.
    EXPECT_LT(corner & 0xFF, edge & 0xFF) << "corners are drawn by two edges";
    EXPECT_EQ(At(out, 29, 21), corner);
    EXPECT_EQ(At(out, 30, 22), 0xFFFFFFFFu) << "the outline ends at width - 1";
    EXPECT_EQ(inside, BlendPixel(0xFFFFFFFFu, 0x40FF0000u)) << "the fill blends alike in every mode";
  }
}

TEST_F(Scene, ResizingNeverShrinksTheBitmap) {
  EXPECT_FALSE(canvas_.Resize(0, 10));
  EXPECT_FALSE(canvas_.Resize(10, 0));
  // No frame has been drawn yet. The bitmap has to exist at 64 wide before the smaller size
  // arrives, since a canvas without one keeps only its last size.
  Bitmap* before = canvas_.bitmap();
  ASSERT_TRUE(canvas_.Resize(20, 10));
  // The canvas reports the new size of 20 while the bitmap keeps its memory and its width of 64,
  // so code must take the limits from the canvas and not from the bitmap.
  EXPECT_EQ(canvas_.bitmap(), before);
  EXPECT_EQ(canvas_.bitmap()->GetWidth(), kW);
  EXPECT_EQ(canvas_.Width(), 20);
  // A resize marks exactly the new size dirty, even when the bitmap is larger.
  const RECT all{0, 0, 20, 10};
  EXPECT_EQ(std::memcmp(&canvas_.GetInvalidRect(), &all, sizeof all), 0);
  // 128 is wider than the bitmap, so this time it has to grow.
  ASSERT_TRUE(canvas_.Resize(kW * 2, kH));
  EXPECT_EQ(canvas_.bitmap()->GetWidth(), kW * 2);
}

// A plain canvas makes its Bitmap when first drawn: sizes given before
// that leave only the last, and what is recorded meanwhile is kept for it.
TEST_F(Scene, ACanvasResizedBeforeItsFirstFrameDrawsAtItsLastSize) {
  CanvasDC canvas;
  ASSERT_TRUE(canvas.Resize(10, 8));
  ASSERT_TRUE(canvas.Resize(kW * 2, kH));
  // The refusal must leave the earlier size standing, which the width of 128 shows.
  EXPECT_FALSE(canvas.Resize(1 << 20, 1 << 20)) << "a size beyond the block limit is refused at once";
  EXPECT_EQ(canvas.Width(), kW * 2);
  SceneImageSource source = Source(texture_, 8, 6);
  Frame(canvas, [&](CanvasDC& c) {
    EXPECT_TRUE(c.AddRectCommand(nullptr, 0, 0, kW * 2, kH, 0, 0xFF102030u));
    // x is 84, outside both the first width of 10 and the fixture's 64, so the image shows only if
    // the last size is used for recording and drawing alike.
    EXPECT_TRUE(c.AddImageCommand(nullptr, kW + 20, 10, 0, 0, 0, 0, &source)) << "past the first size, on the last";
  });
  ASSERT_NE(canvas.bitmap(), nullptr);
  EXPECT_EQ(canvas.bitmap()->GetWidth(), kW * 2);
  EXPECT_EQ(canvas.bitmap()->GetHeight(), kH);
  EXPECT_EQ(At(*canvas.bitmap(), 3, 3), 0xFF102030u);
  EXPECT_EQ(At(*canvas.bitmap(), kW + 20, 10), At(*GetTextureBitmap(texture_), 0, 0));
}

TEST_F(Scene, InvalidatingStaysOnTheCanvas) {
  // Empties the dirty area left by Resize; otherwise the union checked below would be the whole
  // canvas.
  canvas_.Present(0);
  const RECT outside{kW + 1, 0, kW + 9, 9};
  RECT old{1, 1, 1, 1};
  EXPECT_FALSE(canvas_.SetInvalidRect(&outside, &old));
  EXPECT_TRUE(RectIsEmpty(&old));
  // The first rectangle is cut to 0, 0, 4, 4. Joined with the second it gives one bounding box, 0,
  // 0, 40, 30, which also takes in the pixels between the two.
  const RECT a{-5, -5, 4, 4}, b{30, 20, 40, 30};
  EXPECT_TRUE(canvas_.SetInvalidRect(&a, nullptr));
  EXPECT_TRUE(canvas_.SetInvalidRect(&b, nullptr));
  const RECT joined{0, 0, 40, 30};
  EXPECT_EQ(std::memcmp(&canvas_.GetInvalidRect(), &joined, sizeof joined), 0);
}

TEST(GrowArray, GrowsInStepsOf32AndChecksIndices) {
  GrowArray<SceneParams> list;
  EXPECT_THROW(list.At(0), utilx::memory::memory_exception);
  // Reserve only makes room; the entries count once Commit is called. On an empty list 0 stands
  // for 32 entries: 32 missing, rounded down to 32, plus 32 gives a capacity of 64.
  SceneParams* first = list.Reserve(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(list.capacity(), 64u) << "0 means 32: grows by 32 rounded down, plus 32";
  list.Commit();
  EXPECT_EQ(list.count(), 32u);
  list.Reserve(40);  // (32 + 40 - 64) = 8 -> 0, plus 32
  EXPECT_EQ(list.capacity(), 96u);
  list.Commit();
  try {
    // Indices are checked against the capacity and not the count: 72 entries are committed, and 96
    // is the first index that throws.
    list.At(96);
    FAIL();
  } catch (const utilx::memory::memory_exception& e) {
    EXPECT_EQ(e.code(), utilx::memory::memory_exception::kIndexBeyondCapacity);
  }
  list.Clear();
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.capacity(), 96u) << "memory kept";
}

// Windows of the headless back end.
class SurfaceWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The back end is chosen through the environment, so the variable has to be set before the
    // display starts.
    setenv(platform::kEnvDisplay, "headless", 1);
    ASSERT_TRUE(platform::display::Start());
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "EngineSurfaceTest";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    MakePools();
    EngineGlobals::Initialize(0);
    // A popup without border or caption is all client area, so window and canvas coordinates
    // agree.
    window_ = CreateWindowExA(0, "EngineSurfaceTest", "s", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0, nullptr);
    ASSERT_NE(window_, 0u);
    handle_ = CreateSurface(window_, kW, kH);
    ASSERT_NE(handle_, 0u);
    // The pointer is borrowed from the pool and is valid until ReleaseSurface in TearDown.
    surface_ = GetSurface(handle_);
    texture_ = PatternTexture(8, 6);
  }
  void TearDown() override {
    // The surface goes first because it still refers to the window.
    ReleaseSurface(handle_);
    ReleaseTexture(texture_);
    DestroyWindow(window_);
  }

  // The image covers x 3 to 10 and y 5 to 10, so a test that wants the plain fill has to sample
  // elsewhere, for example at (40, 40). Without dirty the frame adds no area of its own, and what
  // is redrawn depends on what was already dirty.
  void Frame(uint32_t fill, const RECT* dirty = nullptr) {
    ASSERT_TRUE(surface_->BeginScene(0));
    SceneImageSource source = Source(texture_, 8, 6);
    surface_->FillRect(nullptr, 0, 0, kW, kH, 0, fill);
    surface_->DrawImage(nullptr, 3, 5, 0, 0, 0, 0, &source);
    if (dirty != nullptr) surface_->InvalidateRect(dirty, nullptr);
    ASSERT_TRUE(surface_->EndScene());
  }
  uint32_t WindowPixel(int x, int y) {
    // The alpha byte is dropped on both sides of a comparison, as only the colour matters in the
    // window.
    return platform::display::WindowSurface(window_)->GetPixel(x, y) & 0xFFFFFF;
  }
  // Whether the window shows the canvas over the rectangle.
  bool WindowShowsCanvas(const RECT& r) {
    const Bitmap& canvas = *surface_->ownCanvas()->bitmap();
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if (WindowPixel(x, y) != (At(canvas, x, y) & 0xFFFFFF)) return false;
    return true;
  }
  // Paints the window behind the surface's back. A pixel that still reads 0x010203 later was not
  // copied, which tells a skipped copy from one that happened to bring the same colours.
  void Scribble() {
    HDC dc = GetDC(window_);
    RECT all{0, 0, kW, kH};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ::FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window_, dc);
  }

  HWND window_ = 0;
  DWORD handle_ = 0;
  ISurface* surface_ = nullptr;
  DWORD texture_ = 0;
};

TEST_F(SurfaceWindow, PresentCopiesTheDirtyAreaToTheWindow) {
  Frame(0xFF336699u);
  ASSERT_TRUE(surface_->Present(0, FALSE));
  EXPECT_TRUE(WindowShowsCanvas(RECT{0, 0, kW, kH})) << "the first frame is dirty all over";

  Scribble();
  surface_->Present(0, FALSE);
  EXPECT_EQ(WindowPixel(5, 5), 0x010203u) << "nothing dirty, nothing copied";
  // Only x 12 to 29 and y 6 to 19 may be copied. Pixels (11, 6) and (30, 19) are the nearest
  // neighbours on the left and right and must keep the scribble.
  const RECT dirty{12, 6, 30, 20};
  Frame(0xFF993366u, &dirty);
  ASSERT_TRUE(surface_->Present(0, TRUE));
  EXPECT_TRUE(WindowShowsCanvas(dirty));
  EXPECT_EQ(WindowPixel(11, 6), 0x010203u);
  EXPECT_EQ(WindowPixel(30, 19), 0x010203u);
}

TEST_F(SurfaceWindow, AnInactiveSurfaceFreezesTheWindowUntilActiveAgain) {
  Frame(0xFF336699u);
  surface_->Present(0, FALSE);
  // Deactivation does not take effect at once: the next frame is still drawn and presented, and
  // only the one after it is dropped.
  surface_->SetActive(FALSE);
  const RECT all{0, 0, kW, kH};
  Frame(0xFF00FF00u, &all);
  surface_->Present(0, FALSE);
  EXPECT_EQ(WindowPixel(40, 40), 0x00FF00u) << "one more frame";
  // The scene calls still succeed while frozen, so a caller cannot tell from them that nothing was
  // drawn.
  Frame(0xFFFF0000u, &all);
  surface_->Present(0, FALSE);
  EXPECT_EQ(WindowPixel(40, 40), 0x00FF00u) << "frozen";
  EXPECT_EQ(At(*surface_->ownCanvas()->bitmap(), 40, 40), 0xFF00FF00u) << "nothing replayed either";
  surface_->SetActive(TRUE);
  // No dirty rectangle is given, yet the whole window must change, so becoming active again has to
  // mark everything dirty.
  Frame(0xFF0000FFu);
  surface_->Present(0, FALSE);
  EXPECT_TRUE(WindowShowsCanvas(RECT{0, 0, kW, kH})) << "repainted whole";
  EXPECT_EQ(WindowPixel(40, 40), 0x0000FFu);
}

TEST_F(SurfaceWindow, ASecondBeginSceneIsLoggedAndFails) {
  // The process id keeps test processes running side by side from sharing a log.
  std::string name = "SurfaceTest" + std::to_string(getpid());
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  std::string path = GetEngineLog()->FilePath();
  ASSERT_TRUE(surface_->BeginScene(0));
  surface_->FillRect(nullptr, 0, 0, 4, 4, 0, 0xFF000000u);
  // The failed call must not clear the list as a successful one does: the rectangle recorded
  // before it is still there, and one EndScene closes the scene.
  EXPECT_FALSE(surface_->BeginScene(0));
  EXPECT_EQ(surface_->ownCanvas()->commands().count(), 1u) << "the open scene is untouched";
  EXPECT_TRUE(surface_->EndScene());
  // The log is closed before it is read, and its path was fetched while it was still open.
  CloseEngineLog();
  std::string log = test::ReadBytes(path);
  std::remove(test::LinuxForm(path).c_str());
  EXPECT_NE(log.find("Can't begin scene!"), std::string::npos) << log;
}

TEST_F(SurfaceWindow, AScenePoolCanvasTakesTheScene) {
  CanvasDC pooled;
  ASSERT_TRUE(pooled.Resize(16, 16));
  // The pool is given the address of a local canvas, so the entry has to be removed before the
  // test returns.
  int32_t scene = Pools().scenes.Add(&pooled);
  ASSERT_GT(scene, 0);
  // A handle found in the pool sends the drawing calls to that canvas until EndScene, and the
  // surface's own list stays empty.
  ASSERT_TRUE(surface_->BeginScene(static_cast<DWORD>(scene)));
  EXPECT_EQ(surface_->currentCanvas(), &pooled);
  surface_->FillRect(nullptr, 0, 0, 4, 4, 0, 0xFF000000u);
  EXPECT_EQ(pooled.commands().count(), 1u);
  EXPECT_EQ(surface_->ownCanvas()->commands().count(), 0u);
  // With TRUE the call insists on the surface's own canvas and fails while a pooled one is
  // current; with FALSE it goes through.
  EXPECT_FALSE(surface_->Present(0, TRUE)) << "own canvas only, inside a pooled scene";
  EXPECT_TRUE(surface_->Present(0, FALSE));
  EXPECT_TRUE(surface_->EndScene());
  EXPECT_EQ(surface_->currentCanvas(), surface_->ownCanvas());
  Pools().scenes.Remove(static_cast<DWORD>(scene));

  // The handle was just removed. An unknown handle is no error: the surface falls back to its own
  // canvas, and the strict Present succeeds.
  ASSERT_TRUE(surface_->BeginScene(static_cast<DWORD>(scene))) << "a handle the pool does not hold";
  EXPECT_EQ(surface_->currentCanvas(), surface_->ownCanvas());
  EXPECT_TRUE(surface_->Present(0, TRUE));
  surface_->EndScene();
}

TEST_F(SurfaceWindow, StartingAStartedSurfaceShutsItDown) {
  DWORD font = surface_->GetDefaultFont();
  ASSERT_NE(GetXFont(font), nullptr);
  EXPECT_EQ(surface_->GetFont(), font);
  // Startup on a running surface returns false and also tears it down, releasing canvas, target
  // and default font. Only the next call starts it again, under the same pool handle.
  EXPECT_FALSE(surface_->Startup(window_, kW, kH));
  EXPECT_EQ(surface_->ownCanvas(), nullptr);
  EXPECT_EQ(surface_->target(), 0u);
  EXPECT_EQ(GetXFont(font), nullptr) << "default font released";
  EXPECT_EQ(surface_->GetWidth(), 0);
  EXPECT_FALSE(surface_->BeginScene(0));
  EXPECT_TRUE(surface_->Startup(window_, kW, kH));
  EXPECT_EQ(surface_->GetWidth(), kW);
}

TEST_F(SurfaceWindow, APresentCallbackGetsTheMemoryDcOfTheDibCanvas) {
  struct Seen {
    int calls = 0;
    HWND window = 0;
    HDC dc = 0;
    int32_t width = 0, height = 0;
  } seen;
  // The lambda captures nothing, so it converts to a plain function pointer and reaches seen
  // through the data value. The callback takes the place of the engine's copy, so it has to move
  // the pixels to the window itself.
  PresentSetup setup{kPresentSetupSize, 0,
                     [](uintptr_t data, HWND window, HDC dc, int32_t width, int32_t height) {
                       Seen* s = reinterpret_cast<Seen*>(data);
                       ++s->calls;
                       s->window = window;
                       s->dc = dc;
                       s->width = width;
                       s->height = height;
                       HDC target = GetDC(window);
                       BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
                       ReleaseDC(window, target);
                     },
                     reinterpret_cast<uintptr_t>(&seen)};
  ASSERT_TRUE(surface_->Setup(&setup));
  CanvasDC* canvas = surface_->ownCanvas();
  // With a callback set the canvas draws into a DIB section selected in a memory DC, which gives
  // the callback something BitBlt can read.
  ASSERT_NE(canvas->memoryDC(), 0u);
  ASSERT_NE(canvas->dibSection(), 0u);
  Frame(0xFF445566u);
  ASSERT_TRUE(surface_->Present(0, FALSE));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.window, window_);
  EXPECT_EQ(seen.dc, canvas->memoryDC());
  EXPECT_EQ(seen.width, kW);
  EXPECT_EQ(seen.height, kH);
  EXPECT_TRUE(WindowShowsCanvas(RECT{0, 0, kW, kH})) << "the canvas draws into the DIB section";

  // Takes the callback away while seen still exists. The canvas object stays the same but gives up
  // its memory DC.
  ASSERT_TRUE(surface_->Setup(nullptr));
  EXPECT_EQ(canvas->memoryDC(), 0u);
  // Removes the picture the callback painted, so the final check passes only if the engine has
  // copied the whole canvas itself.
  Scribble();
  Frame(0xFF112233u);
  surface_->Present(0, FALSE);
  EXPECT_EQ(seen.calls, 1) << "back to the engine's own copy";
  EXPECT_TRUE(WindowShowsCanvas(RECT{0, 0, kW, kH}));
}

TEST_F(SurfaceWindow, ScreenshotsTakeTheFirstFreeNumberAndReadBack) {
  std::string folder = test::TempFolder("shots");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  // Numbers 0 and 2 are taken, so the first BMP has to become Shot001 and the next one Shot003.
  test::WriteBytes(folder + "\\Shot000.BMP", "old 0");
  test::WriteBytes(folder + "\\Shot002.BMP", "old 2");
  Frame(0xFF336699u);
  ASSERT_TRUE(surface_->SaveScreenshot(nullptr, kImageBmp));
  EXPECT_EQ(test::ReadBytes(folder + "\\Shot002.BMP"), "old 2") << "not overwritten";
  std::string shot = test::ReadBytes(folder + "\\Shot001.BMP");
  ASSERT_FALSE(shot.empty());

  const Bitmap& canvas = *surface_->ownCanvas()->bitmap();
  // Numbers are counted for each extension separately. The order matters: the unknown type 77 is
  // saved as QMX, and the case before it has already taken Shot000.QMX.
  struct Case {
    uint32_t type;
    const char* file;
    bool lossy;
  } cases[] = {{kImageBmp, "Shot003.BMP", false}, {kImagePng, "Shot000.PNG", false}, {kImageJpg, "Shot000.JPG", true},
               {kImageTga, "Shot000.TGA", false}, {kImageQmx, "Shot000.QMX", false}, {77, "Shot001.QMX", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(surface_->SaveScreenshot(nullptr, c.type));
    std::string bytes = test::ReadBytes(folder + "\\" + c.file);
    ASSERT_FALSE(bytes.empty());
    // The decoded bitmap belongs to the caller and is deleted at the end of each round.
    Bitmap* decoded = DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->GetWidth(), kW);
    ASSERT_EQ(decoded->GetHeight(), kH);
    int worst = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        uint32_t a = At(canvas, x, y), b = At(*decoded, x, y);
        if (!c.lossy) {
          ASSERT_EQ(a, b) << x << "," << y;
          continue;
        }
        // The texture ends at row 10, well within the skipped rows.
        if (y < 16) continue;  // the sharp texture; the flat fill below must survive
        for (int shift = 0; shift < 24; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      }
    // Largest difference in a single colour channel; it stays 0 for the formats compared exactly.
    EXPECT_LE(worst, 6);
    delete decoded;
  }
  // A given path is used as it stands, without a number.
  std::string path = folder + "\\given.png";
  EXPECT_TRUE(surface_->SaveScreenshot(path.c_str(), kImagePng));
  EXPECT_FALSE(test::ReadBytes(path).empty());
  // The base directory outlives the fixture, so it is reset for later tests.
  SetBaseDirectory(nullptr);
}

TEST_F(SurfaceWindow, SurfaceHandles) {
  std::string name = "SurfaceHandles" + std::to_string(getpid());
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  std::string path = GetEngineLog()->FilePath();
  EXPECT_EQ(CreateSurface(0, kW, kH), 0u);
  EXPECT_EQ(CreateSurface(window_, 0, kH), 0u);
  EXPECT_EQ(GetSurface(0), nullptr);
  EXPECT_EQ(GetSurface(handle_), surface_);

  // A full pool refuses a started surface and frees it.
  std::vector<ISurface*> fillers;
  std::vector<DWORD> filler_handles;
  // The pool counts as full at size() - 1 entries, as the refused CreateSurface below confirms.
  while (Pools().surfaces.count() < Pools().surfaces.size() - 1) {
    fillers.push_back(new ISurface);
    filler_handles.push_back(static_cast<DWORD>(Pools().surfaces.Add(fillers.back())));
  }
  // Starting a surface creates a default font, so an unchanged count shows that the refused
  // surface was shut down and not just dropped.
  uint32_t fonts = Pools().fonts.count();
  EXPECT_EQ(CreateSurface(window_, kW, kH), 0u);
  EXPECT_EQ(Pools().fonts.count(), fonts) << "its default font went with it";
  for (size_t i = 0; i < fillers.size(); ++i) {
    // Each filler leaves the pool before it is deleted, so the pool never holds a pointer to freed
    // memory.
    Pools().surfaces.Remove(filler_handles[i]);
    delete fillers[i];
  }

  DWORD second = CreateSurface(window_, 10, 10);
  ASSERT_NE(second, 0u);
  EXPECT_TRUE(ReleaseSurface(second));
  // Releasing a handle twice is reported as false, and looking it up gives null.
  EXPECT_FALSE(ReleaseSurface(second));
  EXPECT_EQ(GetSurface(second), nullptr);
  CloseEngineLog();
  std::string log = test::ReadBytes(path);
  std::remove(test::LinuxForm(path).c_str());
  EXPECT_NE(log.find("Can't startup surface!"), std::string::npos) << log;
}

}  // namespace
}  // namespace engine
