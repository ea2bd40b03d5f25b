// The text control's sizing and alignment and the paint control's canvas,
// drawn in a headless engine window and read back from its saved picture.
#include "controls_window.h"
#include "engine/controls/font_measure.h"
#include "engine/controls/paint_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/pool/object_pools.h"
#include "platform/gdi/wingdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Draws text controls in the test window and judges them by the pixels that differ from the
// background.
class TextCtrl : public test::ControlsWindow {
 protected:
  uiTextCtrl* Make(int32_t x, int32_t y, int32_t width, int32_t height) {
    return AddElement<uiTextCtrl>("text", x, y, width, height);
  }
  // Bounding box of the pixels that differ from the background.
  RECT Inked(const RECT& area) {
    // Starts inside out, so the first inked pixel sets all four sides. With no ink it stays that
    // way, left greater than right, which callers can test for.
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (Pixel(x, y) != (kBackground & 0xFFFFFF)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          // One past the pixel, because right and bottom lie outside the box.
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
};

TEST_F(TextCtrl, AutoSizeFollowsEveryNonEmptyText) {
  uiTextCtrl* text = Make(10, 10, 5, 5);
  // A length of 0 takes the whole text; the result is the number of characters shown.
  EXPECT_EQ(text->SetText("abc", 0), 3);
  const int32_t height = GetXFontHeight(text->GetFont());
  ASSERT_GT(height, 0);
  EXPECT_EQ(text->GetWidth(), text->GetTextWidth());
  EXPECT_EQ(text->GetHeight(), height);
  const int32_t three = text->GetWidth();
  EXPECT_EQ(text->SetText("abcdef", 0), 6);
  EXPECT_GT(text->GetWidth(), three);
  const int32_t six = text->GetWidth();
  EXPECT_EQ(text->SetText("", 0), 0);
  EXPECT_EQ(text->GetWidth(), six) << "an empty text leaves the size";
  // The size is taken from the three characters kept, not from the eight passed in.
  EXPECT_EQ(text->SetText("abcdefgh", 3), 3) << "a length in characters";
  EXPECT_EQ(text->GetWidth(), three);
  text->SetAutoSize(FALSE);
  text->SetText("abcdefgh", 0);
  EXPECT_EQ(text->GetWidth(), three) << "without auto-size the size stays";
  EXPECT_EQ(text->SetTextFormat("%d-%s", 42, "x"), 4);
  EXPECT_STREQ(text->GetText(), "42-x");
}

TEST_F(TextCtrl, NineAlignmentsPlaceTheText) {
  const RECT cell{20, 30, 120, 70};
  uiTextCtrl* text = Make(cell.left, cell.top, 100, 40);
  // Otherwise the control would shrink to its text and leave no room to align in.
  text->SetAutoSize(FALSE);
  text->SetText("W", 0);
  const int32_t tw = text->GetTextWidth(), th = text->GetTextHeight();
  ASSERT_GT(tw, 0);
  // Only the sign of an alignment counts, which is why -5 here and multiples of 7 in the loop are
  // used: negative is left or top, 0 the centre, positive right or bottom.
  text->SetAlign(-5, -1);
  Frames();
  const RECT origin = Inked(cell);
  ASSERT_LT(origin.left, origin.right) << "the text is drawn";
  // A glyph's ink does not start exactly at the corner of its text box. This offset is measured
  // once at the top left and added to each expected position.
  const int32_t ox = origin.left - cell.left, oy = origin.top - cell.top;
  for (int32_t v : {-1, 0, 1}) {
    for (int32_t h : {-1, 0, 1}) {
      text->SetAlign(h * 7, v);
      Frames();
      const RECT box = Inked(cell);
      // The free space goes to the right, is halved, or goes to the left. A text 11 wide, for
      // example, would start at 0, 44 or 89; the halving rounds down.
      const int32_t x = h < 0 ? 0 : (h == 0 ? (100 - tw) / 2 : 100 - tw);
      const int32_t y = v < 0 ? 0 : (v == 0 ? (40 - th) / 2 : 40 - th);
      EXPECT_EQ(box.left - cell.left, x + ox) << h << "," << v;
      EXPECT_EQ(box.top - cell.top, y + oy) << h << "," << v;
    }
  }
}

TEST_F(TextCtrl, ASingleLineTextWiderThanTheControlEndsInDots) {
  // The same row drawn by a single-line control and by a plain one that
  // shows `text` itself.
  const RECT row{10, 10, 70, 40};
  uiTextCtrl* single = Make(row.left, row.top, 60, 30);
  single->SetAutoSize(FALSE);
  single->SetSingleLine(1);
  // Reads the row and then hides the control, so that the other one can be drawn alone in the same
  // place. Each control must be shown again before its next turn.
  auto drawn = [&](uiTextCtrl* text) {
    Frames();
    std::vector<uint32_t> pixels;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = row.left; x < row.right; ++x) pixels.push_back(Pixel(x, y));
    text->Show(FALSE);
    return pixels;
  };
  single->SetText("abcdefghijklmnopqrstuvwxyz\r\nsecond", 0);
  const auto cut = drawn(single);
  uiTextCtrl* plain = Make(row.left, row.top, 60, 30);
  plain->SetAutoSize(FALSE);
  std::string matched;
  // The number of letters that fit depends on the font, so each beginning is tried until one gives
  // the same pixels. A match also shows that the second line was left out.
  for (int n = 1; n <= 26 && matched.empty(); ++n) {
    const std::string shown = std::string("abcdefghijklmnopqrstuvwxyz").substr(0, n) + "...";
    plain->Show(TRUE);
    plain->SetText(shown.c_str(), 0);
    if (drawn(plain) == cut) matched = shown;
  }
  EXPECT_FALSE(matched.empty()) << "the cut text is a beginning and three dots";
  // The loop stops at the match, so the plain control still holds that text and can measure it.
  EXPECT_LE(plain->GetTextWidth(), 60) << matched;

  single->Show(TRUE);
  single->SetText("abc", 0);
  const auto whole = drawn(single);
  plain->Show(TRUE);
  plain->SetText("abc", 0);
  EXPECT_EQ(drawn(plain), whole) << "a text that fits is drawn whole";
}

class PaintCtrl : public test::ControlsWindow {
 protected:
  uiPaintCtrl* Make(int32_t x, int32_t y, int32_t width, int32_t height) {
    return AddElement<uiPaintCtrl>("paint", x, y, width, height);
  }
  // A red element behind the control under test.
  void RedBehind() { Make(10, 10, 60, 30)->ClearCanvas(0xFFFF0000, 255); }
  // Without alpha, in the form that Pixel returns.
  static constexpr uint32_t kRed = 0xFF0000;
};

TEST_F(PaintCtrl, KeyedGdiTextOverAnElementBehind) {
  // Added first, so it lies behind; wherever the canvas is transparent, red must show through.
  RedBehind();
  uiPaintCtrl* paint = Make(10, 10, 60, 30);
  HDC dc = paint->GetCanvasDC();
  ASSERT_NE(dc, 0u);
  ASSERT_TRUE(TextOutA(dc, 4, 4, "HI", 2));
  // GDI drawing reaches the screen only through this call, which copies it to the texture with
  // black as the transparent colour.
  EXPECT_TRUE(paint->UpdateCanvas(0xFF000000, 255));
  Frames();
  int text = 0;
  for (int y = 10; y < 40; ++y) {
    for (int x = 10; x < 70; ++x) {
      uint32_t p = Pixel(x, y);
      ASSERT_NE(p, 0u) << "black is keyed out at " << x << "," << y;
      // Any pixel that is no longer red is counted as text.
      if (p != kRed) ++text;
    }
  }
  EXPECT_GT(text, 10) << "the text shows";
  EXPECT_EQ(Pixel(65, 35), kRed);
}

TEST_F(PaintCtrl, ResizesKeepTheDrawingAndOneOldTexture) {
  uiPaintCtrl* paint = Make(10, 10, 20, 20);
  const DWORD first = paint->canvas()->texture();
  ASSERT_NE(first, 0u) << "sized when it was added";
  paint->ClearCanvas(0xFF00FF00, 255);
  paint->SetSize(40, 30);
  Frames();
  // The last pixel of the old 20 x 20 canvas. The one read next lies outside it but inside the new
  // 40 x 30 one.
  EXPECT_EQ(Pixel(10 + 19, 10 + 19), 0x00FF00u) << "the earlier drawing at the top left";
  EXPECT_EQ(Pixel(10 + 30, 10 + 25), 0u) << "padded with colour 0";
  EXPECT_NE(GetTextureBitmap(first), nullptr);
  // The handle is taken before the next resize, which makes this texture the old one and frees the
  // first.
  const DWORD second = paint->canvas()->texture();
  paint->SetSize(30, 30);
  EXPECT_EQ(GetTextureBitmap(first), nullptr) << "released by the second resize";
  EXPECT_NE(GetTextureBitmap(second), nullptr);
}

TEST_F(PaintCtrl, ClearWithAlphaZeroHidesUntilAnUpdateShowsIt) {
  RedBehind();
  uiPaintCtrl* paint = Make(10, 10, 60, 30);
  // The fill is stored, but an alpha of 0 for the whole canvas makes the element invisible.
  EXPECT_TRUE(paint->ClearCanvas(0xFF0000FF, 0));
  Frames();
  EXPECT_EQ(Pixel(30, 20), kRed);
  // Nothing new is drawn: the update raises the alpha to 255, and blue is not the key colour, so
  // the earlier fill appears.
  EXPECT_TRUE(paint->UpdateCanvas(0xFF000000, 255));
  Frames();
  EXPECT_EQ(Pixel(30, 20), 0x0000FFu);
}

}  // namespace
}  // namespace engine
