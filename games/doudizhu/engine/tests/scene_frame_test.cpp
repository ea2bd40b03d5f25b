// The scene functions over a started scene: a whole frame of images, shapes,
// texts and text controls in the nine alignments presented to a headless
// window and checked in its saved picture; shots, image front ends, fonts and
// off-screen targets.
#include "doudizhu/engine/base/bounded_format.h"
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "image_fixture.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_folder.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

constexpr int32_t kW = 300, kH = 160;
constexpr uint32_t kBlue = 0xFF0000FF;

// The scene functions work on shared state and not on an object, so each test starts the scene on
// a fresh window and releases it again. StartScene provides the main scene and the default font
// that the drawing calls use when no other is chosen.
class SceneFrameTest : public test::TestFolder {
 protected:
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderSceneFrameTest");
  }
  void SetUp() override {
    TestFolder::SetUp();
    // The state is shared by the whole process, so it is reset before the scene starts and again
    // after it is released; nothing a test selects reaches the next one.
    GetUiState() = UiState{};
    // Box glyphs are switched on before StartScene because that call already makes the default
    // font.
    platform::gdi::UseBoxGlyphs(true);
    window_ = CreateWindowExA(0, "OlderSceneFrameTest", "frame", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, 0, 0, 0,
                              nullptr);
    ASSERT_NE(window_, 0u);
    ASSERT_EQ(StartScene(window_, kW, kH), 1);
    ASSERT_NE(GetDefaultFont(), nullptr);
  }
  void TearDown() override {
    // The scene was started on this window and is released while the window still exists.
    ReleaseScene();
    DestroyWindow(window_);
    platform::gdi::UseBoxGlyphs(false);
    GetUiState() = UiState{};
    TestFolder::TearDown();
  }
  HWND window_ = 0;
};

// The bounding box of the pixels of one colour inside a rectangle.
RECT BoxOf(const Surface& picture, const RECT& area, uint32_t rgb) {
  // The box starts inside out, with left at the area's right edge and right at its left edge, so
  // the first match sets all four sides. Without a match it stays that way, and callers test left
  // < right to see whether anything was found. Right and bottom are exclusive: a single pixel at
  // (5, 6) gives {5, 6, 6, 7}.
  RECT box{area.right, area.bottom, area.left, area.top};
  for (int32_t y = area.top; y < area.bottom; ++y)
    for (int32_t x = area.left; x < area.right; ++x)
      if ((picture.Pixel(x, y) & 0xFFFFFF) == rgb) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

TEST_F(SceneFrameTest, AFrameReachesTheSavedWindowPicture) {
  // Ten text controls in cells of 54 x 40: alignments 0 to 9.
  GUI root;
  ASSERT_TRUE(root.Create("root", kW, kH, nullptr, nullptr));
  constexpr int32_t kCellW = 54, kCellH = 40;
  uiTextCtrl* texts[10];
  for (int i = 0; i < 10; ++i) {
    texts[i] = new uiTextCtrl;
    ASSERT_TRUE(texts[i]->Create("text", kCellW, kCellH, nullptr, nullptr));
    // Five cells make a row, 58 pixels apart across and 44 down, which leaves 4 pixels between
    // neighbours so that one text cannot fall into another's scan. Control 7, for example, sits at
    // column 2 of row 1, at (120, 48).
    ASSERT_TRUE(root.AddChild(texts[i], 4 + (i % 5) * 58, 4 + (i / 5) * 44));
    texts[i]->SetTextColor(kBlue);
    texts[i]->SetAlign(i);
    texts[i]->SetText("ab", 0);
  }
  const SIZE text = texts[0]->GetTextSize();
  // The text must be smaller than its cell. If it filled the cell, the start, centre and end
  // positions would coincide and the alignments could not be told apart.
  ASSERT_GT(text.cx, 0);
  ASSERT_LT(text.cx, kCellW);
  ASSERT_LT(text.cy, kCellH);

  auto red = Surface::Create(12, 12, 0xFFFF0000);
  SceneImageItem image{red.get(), 0, 0, 12, 12, 0, 0, 0, 0, 255};
  ASSERT_EQ(BeginScene(nullptr), 1);
  // The black ground also clears what the window showed before, so the colour scans below find
  // only what this frame drew.
  SetFillColor(0xFF000000);
  // Repaint queues the controls' texts into the scene that BeginScene made current, so it has to
  // run before EndScene.
  root.Repaint();
  EXPECT_EQ(DrawImageAt(nullptr, 10, 110, &image), 1);
  EXPECT_EQ(QueueShape5(nullptr, 40, 110, 12, 12, 0xFF00FF00), 1);
  EXPECT_EQ(QueueShape7(nullptr, 70, 110, 12, 12, 0xFFFFFF00), 1);
  // The last two coordinates are the line's end point, not a size as in the two calls above: it
  // runs from (100, 115) to (120, 115).
  EXPECT_EQ(QueueShape8(nullptr, 100, 115, 120, 115, 0xFFFF00FF), 1);
  EXPECT_EQ(DrawTextFormat(nullptr, 140, 110, 1, 0xFF00FFFF, "%d", 42), 1);
  // Both refused texts answer 0, which lets a caller tell them from a drawn text, which answers 1.
  EXPECT_EQ(DrawText(nullptr, 200, 110, 0, "x"), 0) << "colour 0";
  EXPECT_EQ(DrawText(nullptr, 200, 110, kBlue, ""), 0);
  // Called with 1, EndScene brings the frame to the window by itself; no separate present call
  // follows before the picture is saved.
  EndScene(1);

  std::string png = Path("frame.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window_, png));
  std::unique_ptr<Surface> picture(LoadImage(png.c_str(), 0));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), kW);

  // Each text where its alignment puts it, the glyphs' own inset aside:
  // measured against alignment 0 of the first cell.
  const RECT first = BoxOf(*picture, RECT{4, 4, 4 + kCellW, 4 + kCellH}, 0x0000FF);
  ASSERT_LT(first.left, first.right) << "no text in the first cell";
  // The ink of a glyph does not start exactly at the text's corner. The first cell, aligned to the
  // top left, gives that offset, and it is subtracted from the other nine.
  const int32_t inset_x = first.left - 4, inset_y = first.top - 4;
  // The start, centre and end offsets. A text 10 wide in the 54 wide cell would give 0, 22 and 44.
  const int32_t columns[3] = {0, (kCellW - text.cx) / 2, kCellW - text.cx};
  const int32_t rows[3] = {0, (kCellH - text.cy) / 2, kCellH - text.cy};
  for (int i = 0; i < 10; ++i) {
    // The alignment counts down the columns: dividing by 3 gives the column and the remainder
    // gives the row. Alignment 5 is column 1, row 2, so centred across and at the bottom. Mapping
    // 9 to 4 also keeps both indices inside the tables of three.
    const int align = i == 9 ? 4 : i;  // any other value is centred
    const int32_t cx = 4 + (i % 5) * 58, cy = 4 + (i / 5) * 44;
    RECT box = BoxOf(*picture, RECT{cx, cy, cx + kCellW, cy + kCellH}, 0x0000FF);
    EXPECT_EQ(box.left - cx - inset_x, columns[align / 3]) << "alignment " << i;
    EXPECT_EQ(box.top - cy - inset_y, rows[align % 3]) << "alignment " << i;
    // An equal width shows that the text was moved as a whole and not cut at the cell's edge.
    EXPECT_EQ(box.right - box.left, first.right - first.left) << "alignment " << i;
  }

  struct Probe {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {10, 110, 0xFF0000}, {21, 121, 0xFF0000}, {22, 122, 0x000000},  // the image, 12 x 12
      {45, 115, 0x00FF00},                                           // the filled rectangle
      {70, 115, 0xFFFF00}, {75, 115, 0x000000},                      // the outline and its inside
      {110, 115, 0xFF00FF},                                          // the line
      {2, 2, 0x000000},                                              // the fill colour
  };
  for (const Probe& p : probes) EXPECT_EQ(picture->Pixel(p.x, p.y) & 0xFFFFFF, p.rgb) << p.x << "," << p.y;
  RECT formatted = BoxOf(*picture, RECT{140, 110, 200, 140}, 0x00FFFF);
  EXPECT_LT(formatted.left, formatted.right) << "the formatted text was drawn";
}

TEST_F(SceneFrameTest, NullTextLeavesTheSizeAndDrawsNothing) {
  GUI root;
  ASSERT_TRUE(root.Create("root", kW, kH, nullptr, nullptr));
  auto* label = new uiTextCtrl;
  ASSERT_TRUE(label->Create("label", 80, 30, nullptr, nullptr));
  ASSERT_TRUE(root.AddChild(label, 0, 0));
  // The second argument 1 fits the control to its text, so the 80 x 30 given to Create is replaced
  // by the measured size.
  label->SetText("abc", 1);
  const SIZE measured = MeasureText("abc");
  EXPECT_EQ(label->GetWidth(), measured.cx);
  EXPECT_EQ(label->GetHeight(), measured.cy);
  EXPECT_EQ(label->GetWideText(), (std::basic_string<WCHAR>{'a', 'b', 'c'}));
  // The size is set back to a known value first, so that the next call can be seen to leave it
  // alone even though it asks for fitting.
  label->SetSize(80, 30, 0);
  label->SetText(nullptr, 1);
  EXPECT_EQ(label->GetWidth(), 80);
  EXPECT_EQ(label->GetHeight(), 30);
  EXPECT_TRUE(label->GetWideText().empty());
  ASSERT_EQ(BeginScene(nullptr), 1);
  root.Repaint();
  // Counted before EndScene, while the list of this frame is still open: a control without text
  // queues no command at all.
  EXPECT_EQ(GetMainScene()->command_count(), 0);
  EndScene(0);
  // The text comes in as bytes and is kept as wide characters, so the two bytes become the single
  // unit 0x554A.
  label->SetTextFormat(0, "%s", "\xB0\xA1");  // one GBK character
  EXPECT_EQ(label->GetWideText(), (std::basic_string<WCHAR>{0x554A}));
}

TEST_F(SceneFrameTest, ShotsImagesFontsAndOffScreenTargets) {
  UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
  ASSERT_EQ(BeginScene(nullptr), 1);
  SetFillColor(0xFF204060);
  EndScene(1);
  ASSERT_EQ(SaveSceneShot(nullptr, 0), 1);
  // A row is 300 x 3 = 900 bytes, already a multiple of 4, so the file has 54 + 900 x 160 = 144054
  // bytes.
  EXPECT_EQ(std::filesystem::file_size(Path("shot000.bmp")), 54u + (kW * 3 + 3) / 4 * 4 * kH);
  ASSERT_EQ(SaveSceneShot(nullptr, 17), 1);
  std::unique_ptr<Surface> shot(LoadImage(Path("shot000.qmx").c_str(), 0));
  ASSERT_TRUE(shot) << "the QMX shot is read back";
  EXPECT_EQ(shot->Pixel(5, 5) & 0xFFFFFF, 0x204060u);
  // A given name is used as it stands and takes no number.
  ASSERT_EQ(SaveSceneShot(Path("named.bmp").c_str(), 0), 1);
  EXPECT_TRUE(std::filesystem::exists(Path("named.bmp")));

  // Chosen by the first bytes: a BMP named .png is a BMP.
  ::engine::test::BmpSpec spec;
  spec.width = 2, spec.height = 2, spec.bits = 24;
  // Two pixels of 3 bytes make 6, padded to 8 bytes for each of the two rows.
  spec.rows.assign(2 * 8, 0x40);
  WriteFile(Path("looks.png"), ::engine::test::EncodeBmp(spec));
  std::unique_ptr<Surface> bmp(LoadImage(Path("looks.png").c_str(), 0));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(GetImageWidth(bmp.get(), 1), 2);
  EXPECT_EQ(GetImageHeight(bmp.get()), 2);
  EXPECT_EQ(GetImageWidth(nullptr, 1), 0);
  EXPECT_EQ(GetImageHeight(nullptr), 0);
  EXPECT_EQ(LoadImage("none at all", 4), nullptr);
  EXPECT_EQ(SaveImage(bmp.get(), 17, Path("looks.qmx").c_str(), 1), 1);
  EXPECT_EQ(SaveImage(bmp.get(), 18, Path("copy.bmp").c_str(), 0), 1);
  // An unknown kind is refused without leaving an empty file behind.
  EXPECT_EQ(SaveImage(bmp.get(), 19, Path("other.bmp").c_str(), 0), 0);
  EXPECT_FALSE(std::filesystem::exists(Path("other.bmp")));
  std::unique_ptr<Surface> qmx(LoadImage(Path("looks.qmx").c_str(), 0));
  ASSERT_TRUE(qmx);
  // The pixel is compared with the loaded BMP and not with a constant, so this checks the way
  // through the QMX file alone.
  EXPECT_EQ(qmx->Pixel(1, 1), bmp->Pixel(1, 1));
  std::unique_ptr<Surface> made(CreateImage(3, 4, 0));
  ASSERT_TRUE(made);
  EXPECT_EQ(GetImageHeight(made.get()), 4);
  EXPECT_EQ(CreateImage(0, 4, 0), nullptr);

  // Fonts: the selection falls back to the default.
  GlyphFont* big = CreateFontByName("\xCB\xCE\xCC\xE5", 24, 0, 0);
  ASSERT_NE(big, nullptr);
  // Creating a font does not select it; the default stays current until SelectFont is called.
  EXPECT_EQ(GetCurrentFont(), GetDefaultFont());
  const int32_t normal = GetFontHeight();
  // SelectFont answers the earlier selection, and that is null while only the default is in use.
  // Passing null, as below, drops the selection.
  EXPECT_EQ(SelectFont(big), nullptr);
  EXPECT_EQ(GetCurrentFont(), big);
  EXPECT_GT(GetFontHeight(), normal);
  EXPECT_EQ(SelectFont(nullptr), big);
  EXPECT_EQ(GetCurrentFont(), GetDefaultFont());
  SelectFont(big);
  // The font is released while selected on purpose. Had the selection stayed, the next text would
  // be drawn with a font that is gone.
  ReleaseFont(big);
  EXPECT_EQ(GetCurrentFont(), GetDefaultFont()) << "a released font is no longer selected";

  // An off-screen target: its own frame, the main surface current again.
  SceneCanvas* target = CreateSurface(16, 8, 0);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(CreateSurface(0, 8, 0), nullptr);
  // BeginScene with a target makes it the current scene, so the fill colour and the shape that
  // follow go there and not to the main scene. EndScene makes the main scene current again.
  ASSERT_EQ(BeginScene(target), 1);
  EXPECT_EQ(GetCurrentScene(), target);
  SetFillColor(0xFF000000);
  EXPECT_EQ(QueueShape5(nullptr, 2, 2, 4, 4, 0xFFFFFFFF), 1);
  EndScene(1);
  EXPECT_EQ(GetCurrentScene(), GetMainScene());
  // The shape covers x and y from 2 to 5, so (3, 3) is inside it and (7, 3) still shows the fill
  // colour.
  EXPECT_EQ(target->back_buffer()->Pixel(3, 3), 0xFFFFFFFFu);
  EXPECT_EQ(target->back_buffer()->Pixel(7, 3), 0xFF000000u);
  DestroySurface(target);
  UseProgramFile(nullptr);
}

TEST(BoundedFormat, CutsAtAWholeCharacter) {
  struct Case {
    size_t capacity;
    const char* text;
    const char* expected;
  } cases[] = {
      {16, "ab\xB0\xA1", "ab\xB0\xA1"},
      {6, "ab\xB0\xA1\xB0\xA1", "ab\xB0\xA1"},  // the second character's lead byte alone would fit
      {5, "ab\xB0\xA1\xB0\xA1", "ab\xB0\xA1"},
      {4, "ab\xB0\xA1", "ab"},
      {4, "abcdef", "abc"},
      {1, "abc", ""},
  };
  for (const Case& c : cases) {
    char out[32];
    // The capacity counts the terminating zero: 5 bytes hold "ab", one two-byte character and the
    // zero. With 4 there is room for only one of that character's bytes, so it is dropped whole
    // and the length is 2, not 3.
    size_t length = FormatBounded(out, c.capacity, "%s", c.text);
    EXPECT_EQ(std::string(out), c.expected) << c.capacity;
    EXPECT_EQ(length, std::strlen(c.expected));
  }
  EXPECT_EQ(FormatBounded(nullptr, 4, "%s", "x"), 0u);
}

}  // namespace
}  // namespace doudizhu::engine
