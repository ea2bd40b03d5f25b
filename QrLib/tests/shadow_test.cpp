/*
 * Tests the drop shadow first as a computed picture, then as a real window. MakeShadow takes a
 * window's size, its filled span per row and the settings, and returns premultiplied pixels whose
 * alpha is probed at worked-out distances. The window tests attach a QrShandowCtrl to a recorder
 * window and check that the layered shadow window follows its moves, size changes, visibility and
 * destruction. Initialize succeeds once in a process, so the suite setup calls it before the first
 * window test.
 */
#include "skin_support.h"

#include "QrLib/Controls/QrShandowCtrl.h"
#include "platform/kernel/module.h"

namespace {

using QrLib::QrShandowCtrl;
using skin_test::Pump;

// One span per row, from column 0 up to but not including w, describes a window without cut
// corners.
std::vector<QrShandowCtrl::Span> Rectangle(int w, int h) { return std::vector<QrShandowCtrl::Span>(h, {0, w}); }

struct Probe {
  int row, col;
  int alpha;
};

// The picture is a flat array read as row * width + column, so the width must be that of the
// picture, not of the window. Premultiplied black is 0 in the colour bytes at any alpha, which the
// second check relies on.
void ExpectAlphas(const std::vector<uint32_t>& image, int width, const std::vector<Probe>& probes, const char* what) {
  for (auto& p : probes) {
    uint32_t px = image[static_cast<size_t>(p.row) * width + p.col];
    EXPECT_EQ(static_cast<int>(px >> 24), p.alpha) << what << " at row " << p.row << ", column " << p.col;
    EXPECT_EQ(px & 0xFFFFFF, 0u) << "black stays black";
  }
}

TEST(ShadowPicture, DefaultsGiveASoftEdgeRightAndBelowTheWindow) {
  QrShandowCtrl::Settings settings;
  auto image = QrShandowCtrl::MakeShadow(100, 60, Rectangle(100, 60), settings);
  ASSERT_EQ(image.size(), 100u * 60u);
  // The picture sits 5 right and 5 down: what the window covers is clear;
  // the soft edge falls from the kernel's centre over 5 pixels:
  // (1 - d / 6) * 150 truncated: d 1 -> 125, 2 -> 100, 3 -> 75, 4 -> 50,
  // 5 -> 24, sqrt 2 -> 114, sqrt 8 -> 79, sqrt 18 -> 43.
  ExpectAlphas(image, 100,
               {{0, 0, 0},     {10, 50, 0},   {54, 94, 0},   {10, 95, 125}, {10, 97, 75},  {10, 99, 24},
                {55, 50, 125}, {57, 50, 75},  {59, 50, 24},  {55, 94, 125}, {55, 95, 114}, {4, 95, 114},
                {3, 96, 79},   {57, 97, 43},  {59, 99, 0},   {0, 97, 0},    {0, 95, 0}},
               "defaults");
}

// Moved by 20, the window covers the picture only up to column 79 and row 39. The solid core,
// columns 5 to 94 and rows 5 to 54, therefore shows at full alpha 150 from column 80 or row 40 on.
TEST(ShadowPicture, SolidCoreShowsWhereTheWindowDoesNotCoverIt) {
  QrShandowCtrl::Settings settings;
  settings.x_offset = 20;
  settings.y_offset = 20;
  auto image = QrShandowCtrl::MakeShadow(100, 60, Rectangle(100, 60), settings);
  ExpectAlphas(image, 100,
               {{45, 50, 150}, {20, 85, 150}, {20, 80, 150}, {20, 79, 0}, {20, 70, 0}, {39, 50, 0}, {40, 50, 150},
                {57, 50, 75}, {50, 97, 75}, {45, 3, 100}, {45, 5, 150}},
               "offset 20");
}

TEST(ShadowPicture, SizeColourAndShapeChangeThePicture) {
  QrShandowCtrl::Settings settings;
  settings.size = 3;
  settings.sharpness = 2;
  settings.x_offset = 0;
  settings.y_offset = 0;
  settings.colour = RGB(255, 0, 0);
  auto image = QrShandowCtrl::MakeShadow(40, 30, Rectangle(40, 30), settings);
  // A size of 3 adds three pixels on each side: 40 + 6 by 30 + 6.
  ASSERT_EQ(image.size(), 46u * 36u);
  // Kernel radius 3, core radius 1: alpha (1 - (d - 1) / 3) * 150.
  uint32_t edge = image[18 * 46 + 0];  // 3 left of the window, d = 3 from the stamp at column 3
  EXPECT_EQ(edge >> 24, 50u);
  EXPECT_EQ(edge >> 16 & 0xFF, 255u * 50 / 255) << "red premultiplied";
  // The window lies at columns 3 to 42 of the picture, so column 20 is covered and has to be
  // clear.
  EXPECT_EQ(image[18 * 46 + 20], 0u) << "behind the window";

  // A window with no pixels in its first ten rows casts nothing there.
  auto rows = Rectangle(40, 30);
  // A span whose start lies past its end marks a row without pixels.
  for (int y = 0; y < 10; ++y) rows[y] = {40, 0};
  auto cut = QrShandowCtrl::MakeShadow(40, 30, rows, settings);
  // Picture row 5 is window row 2. The first filled row, 10, is picture row 13, eight away and
  // beyond the kernel radius of 3, so nothing reaches it.
  for (int c = 0; c < 46; ++c) EXPECT_EQ(cut[5 * 46 + c], 0u) << c;
  EXPECT_EQ(cut[18 * 46 + 0] >> 24, 50u);

  // A width of 0 gives an empty picture, even with no spans supplied for the ten rows.
  EXPECT_TRUE(QrShandowCtrl::MakeShadow(0, 10, {}, settings).empty());
}

// Tracks the windows a test makes and destroys those left over. Tests may destroy their own, hence
// the IsWindow check before the second attempt.
class ShadowWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skin_test::StartDesktop();
    // Only the first call in the process registers anything, so it is made here, and a later call
    // must return false.
    first_init_ = QrShandowCtrl::Initialize(platform::ThisModule());
  }
  void TearDown() override {
    for (HWND h : windows_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    Pump();
  }
  HWND Window(int x, int y, int w, int h) {
    HWND hwnd = skin_test::MakeRecorder("QrTestShadowed", WS_POPUP | WS_VISIBLE, x, y, w, h);
    windows_.push_back(hwnd);
    return hwnd;
  }
  static CRect RectOf(HWND h) {
    CRect r;
    GetWindowRect(h, &r);
    return r;
  }
  static bool first_init_;
  std::vector<HWND> windows_;
};
bool ShadowWindows::first_init_ = false;

TEST_F(ShadowWindows, InitializeWorksOnce) {
  ASSERT_TRUE(QrShandowCtrl::Available()) << "the layered update resolves in USER32.DLL";
  EXPECT_FALSE(QrShandowCtrl::Initialize(platform::ThisModule())) << "a second call";
  (void)first_init_;
}

TEST_F(ShadowWindows, UpdatePlacesTheLayeredShadowBehindTheWindow) {
  HWND window = Window(200, 150, 100, 60);
  QrShandowCtrl shadow;
  shadow.Create(window);
  HWND sw = shadow.ShadowWindow();
  ASSERT_TRUE(IsWindow(sw));
  EXPECT_TRUE(GetWindowLongA(sw, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_TRUE(GetWindowLongA(sw, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  EXPECT_TRUE(IsWindowVisible(sw));
  // All three bits are expected together: shadow switched on, shadow on screen, and its window
  // visible.
  EXPECT_EQ(shadow.Status(), QrShandowCtrl::kEnabled | QrShandowCtrl::kShown | QrShandowCtrl::kParentVisible);
  // The default offset of 5 in both directions moves (200, 150) to (205, 155); the size stays 100
  // x 60.
  EXPECT_EQ(RectOf(sw), CRect(205, 155, 305, 215));

  SetWindowPos(window, 0, 300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(RectOf(sw), CRect(305, 105, 405, 165)) << "follows a move";

  auto picture = platform::display::WindowSurface(sw);
  ASSERT_NE(picture, nullptr);
  // Column 97, row 10 is three pixels past the solid core, so its alpha matches the 75 computed
  // for the default picture.
  EXPECT_EQ(picture->GetPixel(97, 10) >> 24, 75u) << "the layered picture is the shadow";

  DestroyWindow(window);
  Pump();
  EXPECT_FALSE(IsWindow(sw)) << "the shadow goes with its window";
}

TEST_F(ShadowWindows, MaximizedOrMinimizedWindowsHaveNoShadow) {
  HWND window = Window(100, 100, 120, 80);
  QrShandowCtrl shadow;
  shadow.Create(window);
  HWND sw = shadow.ShadowWindow();
  ASSERT_TRUE(IsWindowVisible(sw));
  // Both states must hide the shadow and clear its kShown bit, and restoring must bring it back at
  // the old place, 5 right and 5 down of (100, 100).
  for (int cmd : {SW_MAXIMIZE, SW_MINIMIZE}) {
    ShowWindow(window, cmd);
    Pump();
    EXPECT_FALSE(IsWindowVisible(sw)) << cmd;
    EXPECT_FALSE(shadow.Status() & QrShandowCtrl::kShown);
    ShowWindow(window, SW_RESTORE);
    Pump();
    EXPECT_TRUE(IsWindowVisible(sw)) << "restored after " << cmd;
    EXPECT_EQ(RectOf(sw), CRect(105, 105, 225, 185));
  }
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(sw));
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(sw));
}

// Growth is put off until the window has painted, so the shadow does not run ahead of the window's
// content; a smaller size is applied within the SetWindowPos call itself.
TEST_F(ShadowWindows, GrowingWaitsForThePaintAndShrinkingUpdatesAtOnce) {
  HWND window = Window(100, 100, 120, 80);
  QrShandowCtrl shadow;
  shadow.Create(window);
  HWND sw = shadow.ShadowWindow();
  SetWindowPos(window, 0, 0, 0, 90, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);  // settles the last size
  Pump();
  ASSERT_EQ(RectOf(sw), CRect(105, 105, 195, 155));

  SetWindowPos(window, 0, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(shadow.UpdatePending());
  EXPECT_EQ(RectOf(sw).Width(), 90) << "not before the paint";
  // RDW_UPDATENOW delivers the paint before returning, and that paint completes the pending
  // update.
  RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_FALSE(shadow.UpdatePending());
  EXPECT_EQ(RectOf(sw), CRect(105, 105, 255, 205));

  SetWindowPos(window, 0, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(shadow.UpdatePending());
  EXPECT_EQ(RectOf(sw), CRect(105, 105, 165, 145)) << "at once";
}

TEST_F(ShadowWindows, AShadowObjectGoneFirstLeavesTheWindowWorking) {
  HWND window = Window(100, 100, 120, 80);
  HWND sw;
  {
    // The object ends before its window does. The shadow window has to survive that, and the
    // window's messages must still get through.
    QrShandowCtrl shadow;
    shadow.Create(window);
    sw = shadow.ShadowWindow();
  }
  QrShandowCtrl again;
  // The window still has its first shadow, so a second object is refused and its handle stays 0.
  again.Create(window);
  EXPECT_EQ(again.ShadowWindow(), 0u) << "one shadow per window";
  // Drops the messages recorded during setup, so the single WM_COMMAND sent below can be counted
  // exactly.
  skin_test::Records().clear();
  SetWindowPos(window, 0, 10, 10, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(window, WM_COMMAND, 42, 0);
  ASSERT_EQ(skin_test::RecordsOf(WM_COMMAND).size(), 1u) << "messages reach the window's own procedure";
  DestroyWindow(window);
  Pump();
  EXPECT_FALSE(IsWindow(sw)) << "the owned shadow window goes with it";
}

}  // namespace
