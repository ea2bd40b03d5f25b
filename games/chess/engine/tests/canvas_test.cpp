// The canvas's dirty rectangles, clear colour, visibility, regions and blend
// modes, on a data canvas (no window).
#include "chess/engine/surface.h"
#include "engine/pool/object_pools.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace chess::engine {
namespace {

// Drives a canvas and a surface without a window and compares the dirty rectangles, recorded
// commands and pixels they end up with. The Canvas fixture works on the dirty list directly; the
// Surface fixture goes through whole scenes, where BeginScene opens the recording, DrawImage adds
// to it and EndScene makes the result readable in the canvas bitmap. Both fixtures call
// EnsurePools first and end their setup with a Present, so a test starts from an empty dirty list.
// List comparisons are exact in count, order and edges, so an extra invalidation in a test shows
// up as a failure.
constexpr int32_t kW = 800;
constexpr int32_t kH = 570;

std::vector<RECT> Dirty(const CanvasDC& canvas) {
  std::vector<RECT> out;
  for (uint32_t i = 0; i < canvas.DirtyCount(); ++i) out.push_back(canvas.DirtyAt(i));
  return out;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult SameList(const std::vector<RECT>& got, const std::vector<RECT>& want) {
  bool same = got.size() == want.size();
  // The length test above also guards this loop: with unequal sizes it does not run, so want is
  // not indexed past its end.
  for (size_t i = 0; same && i < got.size(); ++i) same = Same(got[i], want[i]);
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "dirty list:";
  for (const RECT& r : got) failure << " (" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
  return failure;
}

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(::engine::test::EnsurePools());
    ASSERT_TRUE(canvas_.Resize(kW, kH));
    canvas_.Present(0);  // empties the list
  }
  CanvasDC canvas_;
};

// A separate 20 x 20 square of the grid: 8 columns, 4 rows of 100 x 100 cells.
RECT Cell(int i) { return RECT{(i % 8) * 100, (i / 8) * 100, (i % 8) * 100 + 20, (i / 8) * 100 + 20}; }

TEST_F(Canvas, DirtyRectanglesMergeAsTheListRules) {
  std::vector<RECT> full32;
  // The 32 cells lie at least 80 pixels apart, so none merge and the list is full; one more
  // rectangle must then share an entry.
  for (int i = 0; i < 32; ++i) full32.push_back(Cell(i));
  struct Case {
    const char* name;
    std::vector<RECT> added;  // the null rectangle is {-1, -1, -1, -1}
    std::vector<RECT> want;
    int last;                 // index of the entry last added or merged into
  };
  std::vector<RECT> nearest = full32;
  // The runner-up is cell 10 with centre (210, 110): 55 across and 35 down, against 45 and 35 for
  // cell 9.
  nearest.push_back(RECT{150, 140, 160, 150});  // centre (155, 145): cell 9 centre (110, 110), cell 1 (110, 10)
  std::vector<RECT> merged = full32;
  // Union of cell 9, {100, 100, 120, 120}, and the new rectangle. It stays at index 9 and the
  // count stays 32.
  merged[9] = RECT{100, 100, 160, 150};
  std::vector<RECT> tie = full32;
  tie.push_back(RECT{150, 50, 160, 60});  // centre (155, 55): 45 + 45 away from cells 1 and 9 alike
  std::vector<RECT> tie_merged = full32;
  tie_merged[1] = RECT{100, 0, 160, 60};
  // Right and bottom edges are exclusive, so rectangles sharing x = 50 do not overlap. In the
  // third row the strip from 5 to 25 overlaps both entries; entry 0 alone grows, to 0..25, and
  // although it now overlaps entry 1 the two stay separate in the list.
  const Case cases[] = {
      {"overlapping become one union", {{10, 10, 50, 50}, {40, 40, 90, 70}}, {{10, 10, 90, 70}}, 0},
      {"touching stay two", {{10, 10, 50, 50}, {50, 10, 90, 50}}, {{10, 10, 50, 50}, {50, 10, 90, 50}}, 1},
      {"the first overlapped entry absorbs",
       {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 5, 25, 8}},
       {{0, 0, 25, 10}, {20, 0, 30, 10}},
       0},
      {"cut to the canvas", {{-10, -10, 20, 20}, {790, 560, 900, 900}}, {{0, 0, 20, 20}, {790, 560, 800, 570}}, 1},
      {"off the canvas changes nothing", {{900, 0, 950, 10}}, {}, -1},
      {"32 separate entries", full32, full32, 31},
      {"a 33rd merges into the nearest centre", nearest, merged, 9},
      {"on equal distances the earlier entry", tie, tie_merged, 1},
      {"null leaves exactly the canvas", {{10, 10, 50, 50}, {200, 200, 300, 300}, {-1, -1, -1, -1}}, {{0, 0, kW, kH}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas_.Present(0);
    // Both left and right must be -1 to stand for null, so a real rectangle with a negative left
    // edge, such as {-10, -10, 20, 20}, is still passed on and cut.
    for (const RECT& r : c.added) canvas_.InvalidateRect(r.left == -1 && r.right == -1 ? nullptr : &r, nullptr);
    EXPECT_TRUE(SameList(Dirty(canvas_), c.want));
    // A last of -1 marks a row with an empty want, where there is no entry to index.
    if (c.last >= 0) { EXPECT_TRUE(Same(canvas_.LastDirty(), c.want[c.last])); }
  }
}

TEST_F(Canvas, ThePreviousRectangleIsTheEntryLastTouched) {
  RECT a{10, 10, 20, 20}, b{100, 100, 120, 120}, previous{};
  canvas_.InvalidateRect(&a, &previous);
  EXPECT_TRUE(Same(previous, RECT{})) << "an empty list gives nothing";
  canvas_.InvalidateRect(&b, &previous);
  EXPECT_TRUE(Same(previous, a));
  // This call merges a into its own entry at index 0, yet previous reports b: the out rectangle
  // describes the state before the call, not its result.
  canvas_.InvalidateRect(&a, &previous);
  EXPECT_TRUE(Same(previous, b));
}

TEST_F(Canvas, IntegerSquareRoot) {
  // The root is rounded down: 63 * 63 = 3969 and 64 * 64 = 4096, so 4049 and 4050 both give 63.
  // The two maxima are one below 65536 squared and 2^32 squared, where an intermediate overflow
  // would show.
  const std::pair<uint64_t, uint32_t> cases[] = {{0, 0},   {1, 1},           {3, 1},          {4, 2},
                                                 {99, 9},  {100, 10},        {2025, 45},      {4049, 63},
                                                 {4050, 63}, {UINT32_MAX, 65535}, {~uint64_t{0}, 0xFFFFFFFFu}};
  for (auto [n, root] : cases) EXPECT_EQ(CanvasDC::IntegerSqrt(n), root) << n;
}

TEST_F(Canvas, FlushConsolidatesOverlapsIntoTheLaterEntry) {
  // After the bridge, entry 0 is {0, 0, 25, 10} and b still starts at 20. Flush moves the union
  // {0, 0, 30, 10} into entry 1 and leaves entry 0 as an empty rectangle, so indexes do not shift.
  RECT a{0, 0, 10, 10}, b{20, 0, 30, 10}, bridge{5, 0, 25, 5};
  canvas_.InvalidateRect(&a, nullptr);
  canvas_.InvalidateRect(&b, nullptr);
  canvas_.InvalidateRect(&bridge, nullptr);  // absorbed by a, which now overlaps b
  canvas_.BeginScene();
  ASSERT_TRUE(canvas_.Flush());
  EXPECT_TRUE(SameList(Dirty(canvas_), {RECT{}, RECT{0, 0, 30, 10}})) << "the count stays";
}

class Surface : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(::engine::test::EnsurePools());
    ASSERT_TRUE(surface_.Startup(0, kW, kH));
    texture_ = ::engine::CreateTexture(4, 4, 0xFF102030u);
    surface_.Present(0, FALSE);
  }
  void TearDown() override { ::engine::ReleaseTexture(texture_); }

  // A scene of one small image at (x, y); returns the canvas pixel there.
  uint32_t Scene(int32_t x, int32_t y, const RECT* dirty = nullptr) {
    // EXPECT is used here because the ASSERT macros return without a value and so do not compile
    // in a function returning uint32_t.
    EXPECT_TRUE(surface_.BeginScene(0));
    SceneImageSource source{texture_, 0, 0, 4, 4, 255};
    surface_.DrawImage(nullptr, x, y, 0, 0, 0, 0, &source);
    // This has to precede EndScene: the pixel returned below is read right after it, and areas
    // outside the dirty list are not redrawn.
    if (dirty != nullptr) surface_.InvalidateRect(dirty, nullptr);
    EXPECT_TRUE(surface_.EndScene());
    return Pixel(x, y);
  }
  // Nothing here checks the range, so x and y must lie inside the 800 x 570 canvas.
  uint32_t Pixel(int32_t x, int32_t y) { return surface_.ownCanvas()->bitmap()->Row(y)[x]; }

  ISurface surface_;
  DWORD texture_ = 0;
};

TEST_F(Surface, AClearColourMakesEveryFlushCoverTheCanvas) {
  EXPECT_EQ(surface_.SetClearColor(0xFF445566u), 0xFF445566u);
  RECT small{0, 0, 4, 4};
  EXPECT_EQ(Scene(0, 0, &small), 0xFF102030u);
  ASSERT_EQ(surface_.GetDirtyCount(), 1u);
  RECT dirty{};
  surface_.GetInvalidRect(&dirty);
  EXPECT_TRUE(Same(dirty, RECT{0, 0, kW, kH}));
  // Pixel (700, 500) is far outside the 4 x 4 invalidated corner, so it can take the colour only
  // if the whole canvas was flushed.
  EXPECT_EQ(Pixel(700, 500), 0xFF445566u);
  surface_.Present(0, FALSE);
  Scene(0, 0, &small);
  EXPECT_EQ(Pixel(700, 500), 0xFF445566u) << "the colour was used once, the canvas keeps it";
  EXPECT_EQ(surface_.GetDirtyCount(), 1u);
  surface_.GetInvalidRect(&dirty);
  EXPECT_TRUE(Same(dirty, small)) << "without a pending colour only the invalidated part";
}

TEST_F(Surface, AHiddenSurfaceDrawsNothingAfterOnePresent) {
  RECT area{100, 100, 110, 110};
  surface_.SetVisible(0);
  // Each scene in this test draws at a different place, so a pixel left by an earlier scene cannot
  // satisfy a later check.
  EXPECT_EQ(Scene(100, 100, &area), 0xFF102030u) << "hidden but not presented yet: still drawn";
  surface_.Present(0, FALSE);
  surface_.Invalidate(0, 0, 0, 0);
  EXPECT_EQ(Scene(200, 200), 0u) << "presented once: scenes draw nothing";
  EXPECT_EQ(surface_.GetDirtyCount(), 0u);
  surface_.SetVisible(1);
  EXPECT_EQ(surface_.GetDirtyCount(), 1u);
  // No rectangle is passed here; the entry that SetVisible(1) added must already cover (300, 300).
  EXPECT_EQ(Scene(300, 300), 0xFF102030u) << "visible again: everything redrawn";
}

TEST_F(Surface, RegionsDecideWhatIsDirty) {
  EXPECT_EQ(surface_.SetFirstRegion(10, 10, 100, 50), 0);
  EXPECT_TRUE(SameList(Dirty(*surface_.ownCanvas()), {RECT{0, 0, kW, kH}})) << "one region: the whole canvas";
  surface_.Present(0, FALSE);
  EXPECT_EQ(surface_.SetSecondRegion(400, 300, 50, 50), 1);
  // Regions are given as position and size but listed as edges: 10 + 100 = 110 and 10 + 50 = 60.
  // The setters return 1 here once both regions are set, and 0 while one is missing.
  EXPECT_TRUE(SameList(Dirty(*surface_.ownCanvas()), {RECT{10, 10, 110, 60}, RECT{400, 300, 450, 350}}));
  RECT previous{};
  EXPECT_EQ(surface_.SetFirstRegionEx(nullptr, &previous), 0);
  EXPECT_TRUE(Same(previous, RECT{10, 10, 110, 60}));
  EXPECT_TRUE(SameList(Dirty(*surface_.ownCanvas()), {RECT{0, 0, kW, kH}}));

  surface_.SetVisible(0);
  surface_.Present(0, FALSE);
  ASSERT_EQ(surface_.ownCanvas()->GetVisibility(), kVisibilityPresented);
  // Emptying the second region brings a hidden, already presented surface back to drawing, without
  // a SetVisible(1).
  surface_.SetSecondRegion(0, 0, 0, 0);
  EXPECT_EQ(surface_.ownCanvas()->GetVisibility(), kVisibilityDrawing) << "leaving region mode draws again";
}

TEST_F(Surface, BlendModesOneToFour) {
  ASSERT_TRUE(surface_.BeginScene(0));
  EXPECT_EQ(surface_.SetBlendMode(2), 1u);
  // SetBlendMode returns the previous mode, or 0 when it refuses one outside 1 to 4. A refusal
  // leaves mode 2 in place, which the later call with 4 confirms by returning 2.
  EXPECT_EQ(surface_.SetBlendMode(0), 0u);
  EXPECT_EQ(surface_.SetBlendMode(5), 0u);
  EXPECT_EQ(surface_.GetBlendMode(), 2u);
  EXPECT_EQ(surface_.SetBlendMode(4), 2u);
  EXPECT_TRUE(surface_.EndScene());
}

TEST_F(Surface, ARenderTextureTakesTheSceneAndHoldsThePresent) {
  ISurface texture_surface;
  ASSERT_TRUE(texture_surface.Startup(0, 16, 16));
  CanvasDC* texture = texture_surface.ownCanvas();
  ::engine::CanvasDC core_canvas;
  ASSERT_TRUE(core_canvas.Resize(16, 16));
  // The pool is handed pointers to local canvases, so both handles must be removed before this
  // test returns.
  const DWORD handle = static_cast<DWORD>(::engine::Pools().scenes.Add(texture));
  const DWORD core_handle = static_cast<DWORD>(::engine::Pools().scenes.Add(&core_canvas));
  ASSERT_GT(handle, 0u);

  ASSERT_TRUE(surface_.BeginScene(handle));
  EXPECT_EQ(surface_.currentCanvas(), texture);
  EXPECT_TRUE(surface_.FillRect(nullptr, 0, 0, 4, 4, 0xFF0000FFu, 0));
  EXPECT_FALSE(surface_.Present(0, TRUE)) << "refused while a scene records into a texture";
  EXPECT_TRUE(surface_.EndScene());
  EXPECT_EQ(surface_.currentCanvas(), surface_.ownCanvas());
  EXPECT_EQ(texture->bitmap()->Row(2)[2], 0xFF0000FFu);
  EXPECT_NE(Pixel(2, 2), 0xFF0000FFu) << "the own canvas is left alone";
  EXPECT_TRUE(surface_.Present(0, TRUE));

  // A handle to a canvas of the core's own type and a handle not in use both fall back to the
  // surface's own canvas; BeginScene still succeeds.
  for (DWORD other : {core_handle, DWORD{999}}) {
    ASSERT_TRUE(surface_.BeginScene(other));
    EXPECT_EQ(surface_.currentCanvas(), surface_.ownCanvas()) << other;
    EXPECT_TRUE(surface_.EndScene());
  }
  ::engine::Pools().scenes.Remove(handle);
  ::engine::Pools().scenes.Remove(core_handle);
}

TEST_F(Surface, ASecondBeginSceneIsRefused) {
  ASSERT_TRUE(surface_.BeginScene(0));
  EXPECT_FALSE(surface_.BeginScene(0));
  EXPECT_TRUE(surface_.EndScene());
  EXPECT_EQ(surface_.CreateBufferObject("x", 1, nullptr, 0, 0), nullptr);
}

TEST_F(Surface, ImagesTakeTheColourRuleAndTheirBackground) {
  ASSERT_TRUE(surface_.BeginScene(0));
  SceneImageSource half{texture_, 0, 0, 4, 4, 128};
  ASSERT_TRUE(surface_.DrawImage(nullptr, 0, 0, 0, 0, 0x80FF0000u, 0, &half));
  const auto& canvas = *surface_.ownCanvas();
  ASSERT_EQ(canvas.commands().count(), 1u);
  uint32_t stored = static_cast<uint32_t>(canvas.params().At(canvas.commands().At(0).firstParam).words[2]);
  // The two alphas combine as (128 + 1) * 128 / 256 = 64, rounded down, so the stored colour is
  // 0x40FF0000.
  EXPECT_EQ(stored, (((0x80u + 1) * 128) / 256) << 24 | 0xFF0000u);
  SceneImageSource refused{texture_, -1, 0, 4, 4, 255};
  // The source starts at x = -1 and is refused. The check on it must come before the background is
  // recorded, or the command count below would rise.
  EXPECT_FALSE(surface_.DrawImage(nullptr, 10, 10, 8, 8, 0, 0xFF00FF00u, &refused));
  EXPECT_EQ(canvas.commands().count(), 1u) << "a refused image leaves no background";
  SceneImageSource whole{texture_, 0, 0, 4, 4, 255};
  ASSERT_TRUE(surface_.DrawImage(nullptr, 20, 20, 8, 8, 0, 0xFF00FF00u, &whole));
  surface_.InvalidateAll();
  ASSERT_TRUE(surface_.EndScene());
  // (27, 27) is the last pixel of the 8 x 8 target at (20, 20), so the 4 x 4 image was stretched
  // over the whole green background.
  EXPECT_EQ(Pixel(27, 27), 0xFF102030u);
  SceneImageSource clear{::engine::CreateTexture(4, 4, 0), 0, 0, 4, 4, 255};
  ASSERT_TRUE(surface_.BeginScene(0));
  ASSERT_TRUE(surface_.DrawImage(nullptr, 40, 40, 8, 8, 0, 0xFF00FF00u, &clear));
  surface_.InvalidateAll();
  ASSERT_TRUE(surface_.EndScene());
  EXPECT_EQ(Pixel(47, 47), 0xFF00FF00u) << "the background under a transparent image";
  ::engine::ReleaseTexture(clear.texture);
}

}  // namespace
}  // namespace chess::engine
