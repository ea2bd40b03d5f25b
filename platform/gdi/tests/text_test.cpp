// Fonts, text metrics, formatted text and glyph outlines.
#include "gdi_test_support.h"
#include "platform/gdi/fonts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using gdi_test::Canvas;

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool FileExists(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0;
}

HFONT Font(int height, const char* face, int weight = FW_NORMAL, bool underline = false, int escapement = 0) {
  return CreateFontA(height, 0, escapement, escapement, weight, 0, underline, 0, GB2312_CHARSET, 0, 0,
                     ANTIALIASED_QUALITY, 0x10, face);
}

// Box glyphs: every glyph a filled box, metrics of the fixed cells.
struct BoxText : ::testing::Test {
  void SetUp() override { platform::gdi::UseBoxGlyphs(true); }
  void TearDown() override { platform::gdi::UseBoxGlyphs(false); }
};

struct Selected {
  Selected(HDC dc, HFONT f) : dc(dc), font(f), old(SelectObject(dc, f)) {}
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

TEST(FontMetrics, ChineseFacesHaveFixedDoubleByteCells) {
  Canvas c(1, 1);
  for (int height : {-12, 12}) {
    Selected f(c.dc(), Font(height, "宋体"));
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 12) << height;
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(tm.tmMaxCharWidth, 12);
    EXPECT_EQ(tm.tmCharSet, GB2312_CHARSET);
    SIZE s{};
    // Width is bytes times the average width.
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc(), "游戏ab", 6, &s));
    EXPECT_EQ(s.cx, 36);
    EXPECT_EQ(s.cy, 12);
  }
  Selected bold(c.dc(), Font(-14, "黑体", FW_BOLD));
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc(), &tm);
  EXPECT_EQ(tm.tmHeight, 14);
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  SetTextCharacterExtra(c.dc(), 2);
  SIZE s{};
  GetTextExtentPoint32A(c.dc(), "ab", 2, &s);
  EXPECT_EQ(s.cx, 18);
}

TEST(FontMetrics, LatinFacesKeepTheirOwnMetrics) {
  LOGFONTA tahoma{};
  std::strcpy(tahoma.lfFaceName, "Tahoma");
  tahoma.lfHeight = -11;
  if (platform::gdi::FontFileOf(tahoma).find("DejaVu") == std::string::npos) GTEST_SKIP() << "no DejaVu Sans";
  Canvas c(1, 1);
  Selected f(c.dc(), CreateFontIndirectA(&tahoma));
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc(), &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  EXPECT_GT(tm.tmInternalLeading, 0);
  SIZE narrow{}, wide{}, chinese{};
  GetTextExtentPoint32A(c.dc(), "iii", 3, &narrow);
  GetTextExtentPoint32A(c.dc(), "WWW", 3, &wide);
  EXPECT_LT(narrow.cx, wide.cx) << "proportional";
  // Chinese characters come from the Chinese face at the same size.
  GetTextExtentPoint32A(c.dc(), "游", 2, &chinese);
  EXPECT_EQ(chinese.cx, 11);
}

TEST_F(BoxText, DrawTextMeasuresLinesWrapsAndCuts) {
  Canvas c(1, 1);
  Selected f(c.dc(), Font(-12, "宋体"));
  struct Case {
    const char* text;
    int width, height;  // box given
    UINT format;
    int out_width, out_height;
  } cases[] = {
      {"ab游戏", 0, 0, DT_CALCRECT | DT_SINGLELINE, 36, 12},
      {"ab\r\ncd\nef", 0, 0, DT_CALCRECT, 12, 36},
      {"ab\r\ncd", 0, 0, DT_CALCRECT | DT_SINGLELINE, 24, 12},
      {"游戏大厅", 30, 0, DT_CALCRECT | DT_WORDBREAK, 24, 24},
      {"aaa bbb", 30, 0, DT_CALCRECT | DT_WORDBREAK, 18, 24},
      {"aaaaaaa", 30, 0, DT_CALCRECT | DT_WORDBREAK, 42, 12},  // one long word stays whole
      {"ab游戏大厅", 40, 12, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS, 30, 12},  // "ab..."
      {"&File", 0, 0, DT_CALCRECT | DT_SINGLELINE, 24, 12},
      {"&File", 0, 0, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX, 30, 12},
      {"a&&b", 0, 0, DT_CALCRECT | DT_SINGLELINE, 18, 12},
      {"游戏大厅游戏大厅", 30, 24, DT_CALCRECT | 0x8810, 30, 24},  // two lines, the second cut
      {"游戏大厅游戏大厅", 30, 24, DT_CALCRECT | DT_WORDBREAK, 24, 48},
      {"", 0, 0, DT_CALCRECT, 0, 0},
      {"ab游戏", 0, 0, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS, 36, 12},  // no box width: nothing to cut
  };
  for (const auto& k : cases) {
    RECT r{10, 20, 10 + k.width, 20 + k.height};
    int h = DrawTextA(c.dc(), k.text, -1, &r, k.format);
    EXPECT_EQ(h, k.out_height) << k.text << " " << std::hex << k.format;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right - r.left, k.out_width) << k.text << " " << std::hex << k.format;
    EXPECT_EQ(r.bottom - r.top, k.out_height) << k.text << " " << std::hex << k.format;
  }
}

TEST_F(BoxText, DrawTextPlacesCentredAndEllipsizedLines) {
  Canvas c(60, 20);
  Selected f(c.dc(), Font(-12, "宋体"));
  SetTextColor(c.dc(), RGB(255, 255, 255));
  SetBkMode(c.dc(), TRANSPARENT);
  RECT r{0, 0, 50, 20};
  // CENTER | VCENTER | SINGLELINE | NOPREFIX | END_ELLIPSIS: "游戏..." is 42 wide.
  int offset = DrawTextA(c.dc(), "游戏大厅游戏大厅", -1, &r, 34853);
  EXPECT_EQ(offset, 16);  // from the top of the box to the bottom of the text
  RECT ink = c.InkBox(0);
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.right, 45);  // the last full stop is a 5-pixel box at pen 40
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.bottom, 14);
  // Nothing is drawn outside the box.
  Canvas d(60, 20);
  Selected g(d.dc(), Font(-12, "宋体"));
  SetTextColor(d.dc(), RGB(255, 255, 255));
  RECT narrow{0, 0, 20, 20};
  DrawTextA(d.dc(), "abcdefgh", -1, &narrow, DT_SINGLELINE);
  EXPECT_LE(d.InkBox(0x000000).right, 20);
  EXPECT_EQ(d.Rgb(0, 11), 0xFFFFFFu) << "the opaque background fills the text cells";
  RECT right{0, 0, 60, 20};
  Canvas e(60, 20);
  Selected h(e.dc(), Font(-12, "宋体"));
  SetTextColor(e.dc(), RGB(255, 255, 255));
  SetBkMode(e.dc(), TRANSPARENT);
  DrawTextA(e.dc(), "ab", -1, &right, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_EQ(e.InkBox(0).right, 59);
  EXPECT_EQ(e.InkBox(0).bottom, 18);
}

TEST_F(BoxText, TextOutAlignmentBackgroundAndCurrentPosition) {
  Canvas c(40, 30);
  Selected f(c.dc(), Font(-12, "宋体"));
  SetTextColor(c.dc(), RGB(255, 255, 255));
  SetBkColor(c.dc(), RGB(255, 0, 0));
  TextOutA(c.dc(), 2, 3, "a", 1);  // opaque: the cell is red
  EXPECT_EQ(c.Rgb(7, 3), 0xFF0000u);
  EXPECT_EQ(c.Rgb(2, 4), 0xFFFFFFu);
  EXPECT_EQ(c.Rgb(2, 3), 0xFF0000u);
  Canvas d(40, 30);
  Selected g(d.dc(), Font(-12, "宋体"));
  SetTextColor(d.dc(), RGB(255, 255, 255));
  SetBkMode(d.dc(), TRANSPARENT);
  SetTextAlign(d.dc(), TA_RIGHT | TA_BASELINE);
  TextOutA(d.dc(), 30, 20, "ab", 2);
  EXPECT_EQ(d.InkBox(0).right, 29);
  EXPECT_EQ(d.InkBox(0).bottom, 20);
  EXPECT_EQ(d.InkBox(0).left, 18);
  SetTextAlign(d.dc(), TA_UPDATECP);
  MoveToEx(d.dc(), 0, 0, nullptr);
  TextOutA(d.dc(), 99, 99, "abc", 3);
  POINT p;
  GetCurrentPositionEx(d.dc(), &p);
  EXPECT_EQ(p.x, 18);
  // A lone lead byte at the end is one single-byte character.
  SIZE s{};
  GetTextExtentPoint32A(d.dc(), "a\xD3", 2, &s);
  EXPECT_EQ(s.cx, 12);
}

TEST_F(BoxText, TurnedTextRotatesAboutTheReferencePoint) {
  struct Case {
    int escapement;
    RECT ink;
  } cases[] = {
      {0, {10, 21, 21, 30}},
      {900, {11, 9, 20, 20}},   // upwards from (10, 20)
      {2700, {0, 20, 9, 31}},   // downwards
      {1800, {0, 10, 10, 19}},  // upside down, to the left
  };
  for (const auto& k : cases) {
    Canvas c(40, 40);
    Selected f(c.dc(), Font(-12, "宋体", FW_NORMAL, false, k.escapement));
    SetTextColor(c.dc(), RGB(255, 255, 255));
    SetBkMode(c.dc(), TRANSPARENT);
    TextOutA(c.dc(), 10, 20, "ab", 2);
    RECT ink = c.InkBox(0);
    EXPECT_EQ(ink.left, k.ink.left) << k.escapement;
    EXPECT_EQ(ink.top, k.ink.top) << k.escapement;
    EXPECT_EQ(ink.right, k.ink.right) << k.escapement;
    EXPECT_EQ(ink.bottom, k.ink.bottom) << k.escapement;
  }
}

TEST_F(BoxText, GlyphOutlinesInBothBitmapForms) {
  Canvas c(1, 1);
  Selected f(c.dc(), Font(-12, "宋体"));
  MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  DWORD grey = GetGlyphOutlineA(c.dc(), 'A', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
  EXPECT_EQ(gm.gmBlackBoxX, 5u);
  EXPECT_EQ(gm.gmBlackBoxY, 9u);
  EXPECT_EQ(gm.gmptGlyphOrigin.x, 0);
  EXPECT_EQ(gm.gmptGlyphOrigin.y, 9);
  EXPECT_EQ(gm.gmCellIncX, 6);
  EXPECT_EQ(grey, 8u * 9);  // rows padded to 4 bytes
  std::vector<uint8_t> buffer(grey);
  EXPECT_EQ(GetGlyphOutlineA(c.dc(), 'A', GGO_GRAY8_BITMAP, &gm, grey, buffer.data(), &identity), grey);
  EXPECT_EQ(buffer[0], 64);
  EXPECT_EQ(buffer[5], 0) << "padding";
  DWORD mono = GetGlyphOutlineA(c.dc(), 'A', GGO_BITMAP, &gm, 0, nullptr, &identity);
  EXPECT_EQ(mono, 4u * 9);  // rows padded to 32 bits
  buffer.assign(mono, 0);
  GetGlyphOutlineA(c.dc(), 'A', GGO_BITMAP, &gm, mono, buffer.data(), &identity);
  EXPECT_EQ(buffer[0], 0xF8);
  EXPECT_EQ(GetGlyphOutlineA(c.dc(), 'A', GGO_BITMAP, &gm, 3, buffer.data(), &identity), static_cast<DWORD>(GDI_ERROR));
  // A double-byte character: its code is lead << 8 | trail.
  unsigned code = (static_cast<unsigned char>("游"[0]) << 8) | static_cast<unsigned char>("游"[1]);
  GetGlyphOutlineA(c.dc(), code, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity);
  EXPECT_EQ(gm.gmCellIncX, 12);
  // Blanks have no bitmap.
  EXPECT_EQ(GetGlyphOutlineA(c.dc(), ' ', GGO_GRAY8_BITMAP, &gm, 0, nullptr, &identity), 0u);
  EXPECT_EQ(GetGlyphOutlineA(c.dc(), 'A', GGO_NATIVE, &gm, 0, nullptr, &identity), static_cast<DWORD>(GDI_ERROR));
  EXPECT_EQ(GetGlyphOutlineA(c.dc(), 'A', GGO_BITMAP, &gm, 0, nullptr, nullptr), static_cast<DWORD>(GDI_ERROR));
}

TEST(GlyphOutline, RealGlyphsUseWholeRangeAndRepeat) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  Canvas c(1, 1);
  Selected f(c.dc(), Font(-12, "宋体"));
  MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  unsigned code = (static_cast<unsigned char>("游"[0]) << 8) | static_cast<unsigned char>("游"[1]);
  GLYPHMETRICS a{}, b{};
  DWORD size = GetGlyphOutlineA(c.dc(), code, GGO_GRAY8_BITMAP, &a, 0, nullptr, &identity);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> grey(size);
  GetGlyphOutlineA(c.dc(), code, GGO_GRAY8_BITMAP, &b, size, grey.data(), &identity);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
  EXPECT_EQ(size, ((a.gmBlackBoxX + 3) & ~3u) * a.gmBlackBoxY);
  EXPECT_LE(a.gmBlackBoxX, 12u);
  EXPECT_LE(static_cast<int>(a.gmBlackBoxY), 12);
  EXPECT_LE(a.gmptGlyphOrigin.y, 10) << "within the ascent";
  uint8_t highest = 0;
  for (uint8_t v : grey) highest = std::max(highest, v);
  EXPECT_LE(highest, 64);
  EXPECT_GT(highest, 32);
  platform::gdi::PinFontFile("");
}

// Text with the pinned fonts, compared with pictures checked by eye.
TEST(TextPixels, ChineseAndLatinWithThePinnedFont) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  Canvas c(200, 64);
  c.Fill(0xF0F0F0);
  SetBkMode(c.dc(), TRANSPARENT);
  {
    Selected f(c.dc(), Font(-12, "宋体"));
    SetTextColor(c.dc(), RGB(0, 0, 0));
    TextOutA(c.dc(), 4, 4, "游戏大厅 Lobby 123", 18);
  }
  {
    Selected f(c.dc(), Font(16, "黑体", FW_BOLD, true));
    SetTextColor(c.dc(), RGB(200, 30, 30));
    TextOutA(c.dc(), 4, 22, "欢迎光临!", 9);
  }
  {
    Selected f(c.dc(), Font(-12, "宋体"));
    SetTextColor(c.dc(), RGB(20, 60, 160));
    RECT r{4, 44, 120, 60};
    DrawTextA(c.dc(), "正在进入游戏房间请稍候", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  EXPECT_TRUE(gdi_test::MatchesFixture(*platform::gdi::BitmapPixels(c.bitmap()), "text_chinese.png"));
  platform::gdi::PinFontFile("");
}

TEST(TextPixels, TahomaWithThePinnedLatinFont) {
  if (!FileExists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
  platform::gdi::PinFontFile(kDejaVu);
  Canvas c(120, 20);
  c.Fill(0xFFFFFF);
  Selected f(c.dc(), Font(-11, "Tahoma"));
  SetBkMode(c.dc(), TRANSPARENT);
  TextOutA(c.dc(), 2, 3, "Tahoma 11px: Ag", 15);
  EXPECT_TRUE(gdi_test::MatchesFixture(*platform::gdi::BitmapPixels(c.bitmap()), "text_tahoma.png"));
  platform::gdi::PinFontFile("");
}

// Text cut by a clip region, by the bitmap's edges, by DrawText's box and
// drawn into a 24-bit bitmap has, where it shows, the pixels of the same text
// drawn whole, and leaves the rest as it was: glyph rows cut anywhere across
// their width and height, in grey glyphs of every coverage.
TEST(TextPixels, CutTextKeepsTheWholeTextsPixels) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  const char* const text = "游戏Wg大厅 jam";
  const int length = static_cast<int>(std::strlen(text));
  constexpr uint32_t kBack = 0x336699;
  constexpr int kAt = 100, kTop = 20;
  // A format draws with DrawText into the clip as its box, else TextOut
  // draws within a clip region of the clip and `also`, when not empty.
  auto draw = [&](Canvas& c, int x, int y, const RECT* clip, const RECT& also = {}, UINT format = 0) {
    c.Fill(kBack);
    Selected f(c.dc(), Font(-12, "宋体"));
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), RGB(250, 220, 20));
    if (format != 0) {
      RECT box = *clip;
      DrawTextA(c.dc(), text, length, &box, format);
      return;
    }
    HRGN region = clip ? CreateRectRgn(clip->left, clip->top, clip->right, clip->bottom) : 0;
    if (region && also.right > also.left) {
      HRGN more = CreateRectRgn(also.left, also.top, also.right, also.bottom);
      CombineRgn(region, region, more, RGN_OR);
      DeleteObject(more);
    }
    if (region) SelectClipRgn(c.dc(), region);
    TextOutA(c.dc(), x, y, text, length);
    if (region) {
      SelectClipRgn(c.dc(), 0);
      DeleteObject(region);
    }
  };
  Canvas whole(300, 60);
  draw(whole, kAt, kTop, nullptr);
  struct Case {
    const char* what;
    int x, y;
    bool clipped;
    RECT clip;
    int bits;
    RECT also = {};   // a second rectangle of the clip region
    UINT format = 0;  // DrawText into the clip as its box
  } cases[] = {
      {"across the left and top edges", -7, -5, false, {}, 32},
      {"across the right and bottom edges", 30, 10, false, {}, 32},
      {"a clip cutting the glyphs", 2, 1, true, {5, 3, 23, 11}, 32},
      {"a clip of single columns", 2, 1, true, {9, 0, 10, 20}, 32},
      {"a clip of two rectangles", 2, 1, true, {4, 2, 14, 9}, 32, {20, 6, 41, 16}},
      {"a 24-bit bitmap across its edges", -3, 9, false, {}, 24},
      {"DrawText's box cutting the glyphs", 2, 1, true, {2, 1, 37, 10}, 32, {}, DT_SINGLELINE | DT_NOPREFIX},
      {"DrawText's box with prefixes", 2, 3, true, {2, 3, 50, 12}, 32, {}, DT_SINGLELINE},
      {"DrawText's box wide enough for no ellipsis", 2, 1, true, {2, 1, 200, 10}, 32, {},
       DT_SINGLELINE | DT_END_ELLIPSIS},
      {"DrawText's box on a 24-bit bitmap", 2, 1, true, {2, 1, 37, 10}, 24, {}, DT_SINGLELINE | DT_NOPREFIX},
  };
  auto inside = [](const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas cut(60, 20, c.bits);
    draw(cut, c.x, c.y, c.clipped ? &c.clip : nullptr, c.also, c.format);
    int inked = 0;
    for (int y = 0; y < cut.height(); ++y)
      for (int x = 0; x < cut.width(); ++x) {
        bool shows = !c.clipped || inside(c.clip, x, y) || inside(c.also, x, y);
        uint32_t expected = shows ? whole.Rgb(x - c.x + kAt, y - c.y + kTop) : kBack;
        ASSERT_EQ(cut.Rgb(x, y), expected) << x << "," << y;
        inked += expected != kBack;
      }
    EXPECT_GT(inked, 0);
  }
  platform::gdi::PinFontFile("");
}

// A line of more glyphs than the 32-bit path blends at once has, glyph for
// glyph, the pixels the same line gets in a 24-bit bitmap (drawn a glyph at
// a time through a copy), its last glyphs included; drawn pixels get alpha 0.
TEST(TextPixels, LongLineMatchesTheLineDrawnThroughACopy) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  std::string text;
  for (int i = 0; i < 5; ++i) text += "欢迎来到游戏大厅Wg 123";
  constexpr uint32_t kBack = 0xFF336699;
  auto draw = [&](Canvas& c) {
    c.Fill(kBack);
    Selected f(c.dc(), Font(-12, "宋体"));
    SetBkMode(c.dc(), TRANSPARENT);
    SetTextColor(c.dc(), RGB(250, 220, 20));
    RECT box{0, 0, c.width(), c.height()};
    DrawTextA(c.dc(), text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  };
  Canvas wide(560, 20), copied(560, 20, 24);
  draw(wide);
  draw(copied);
  int inked = 0, last = 0;
  for (int y = 0; y < wide.height(); ++y)
    for (int x = 0; x < wide.width(); ++x) {
      ASSERT_EQ(wide.Rgb(x, y), copied.Rgb(x, y)) << x << "," << y;
      if (wide.Rgb(x, y) == (kBack & 0xFFFFFF)) continue;
      ASSERT_EQ(wide.At(x, y) >> 24, 0u) << x << "," << y;
      ++inked;
      last = std::max(last, x);
    }
  EXPECT_GT(inked, 0);
  EXPECT_GT(last, 500);  // the line's end drawn
  platform::gdi::PinFontFile("");
}

// A font selected before the font settings change draws with the new ones:
// box glyphs, then the pinned face again, pixel for pixel.
TEST(TextPixels, SelectedFontFollowsChangedFontSettings) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  Canvas c(20, 20);
  Selected f(c.dc(), Font(-12, "宋体"));
  SetBkMode(c.dc(), TRANSPARENT);
  auto draw = [&] {
    c.Fill(0xFFFFFF);
    TextOutA(c.dc(), 2, 2, "游", 2);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) pixels.push_back(c.Rgb(x, y));
    return pixels;
  };
  auto grey = [&] {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) n += c.Rgb(x, y) != 0 && c.Rgb(x, y) != 0xFFFFFF;
    return n;
  };
  const std::vector<uint32_t> face = draw();
  EXPECT_GT(grey(), 0) << "smoothed edges";
  platform::gdi::UseBoxGlyphs(true);
  draw();
  EXPECT_EQ(grey(), 0) << "a box glyph";
  const RECT box = c.InkBox(0xFFFFFF);
  EXPECT_EQ(box.right - box.left, 11);
  platform::gdi::UseBoxGlyphs(false);
  EXPECT_EQ(draw(), face);
  platform::gdi::PinFontFile("");
}

// Dark pixels of a canvas region.
int Ink(const Canvas& c, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += (c.Rgb(x, y) & 0xFF) < 128;
  }
  return n;
}

TEST(UnicodeText, MatchesGbkTextAndBoxesWhatNoFaceHas) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  platform::gdi::PinFontFile(kMicroHei, 1);
  Canvas a(80, 16), w(80, 16);
  for (Canvas* c : {&a, &w}) {
    c->Fill(0xFFFFFF);
    SetBkMode(c->dc(), TRANSPARENT);
  }
  const std::u16string wide = u"游戏 ab";
  SIZE by_bytes{}, by_units{};
  {
    Selected fa(a.dc(), Font(-12, "宋体"));
    Selected fw(w.dc(), Font(-12, "宋体"));
    TextOutA(a.dc(), 2, 2, "游戏 ab", 7);
    TextOutW(w.dc(), 2, 2, wide.c_str(), static_cast<int>(wide.size()));
    GetTextExtentPoint32A(a.dc(), "游戏 ab", 7, &by_bytes);
    GetTextExtentPoint32W(w.dc(), wide.c_str(), static_cast<int>(wide.size()), &by_units);
  }
  EXPECT_EQ(by_units.cx, by_bytes.cx);  // the same double-byte cells
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(w.Rgb(x, y), a.Rgb(x, y)) << x << "," << y;
  }
  // A character no installed face has (a private-use one of plane 16, as a
  // surrogate pair): a hollow box in its cell, never nothing or '?'.
  Canvas box(24, 16);
  box.Fill(0xFFFFFF);
  {
    Selected f(box.dc(), Font(-12, "宋体"));
    SetTextColor(box.dc(), RGB(0, 0, 0));
    const char16_t missing[] = {0xDBFF, 0xDFFD};
    TextOutW(box.dc(), 0, 0, missing, 2);
    SIZE size{};
    GetTextExtentPoint32W(box.dc(), missing, 2, &size);
    EXPECT_EQ(size.cx, 12);
  }
  EXPECT_GT(Ink(box, 0, 0, 3, 16), 3);    // the left side
  EXPECT_GT(Ink(box, 9, 0, 12, 16), 3);   // the right side
  EXPECT_EQ(Ink(box, 4, 4, 8, 8), 0);     // hollow
  EXPECT_EQ(Ink(box, 12, 0, 24, 16), 0);  // inside its own cell
  platform::gdi::PinFontFile("");
}

TEST(UnicodeText, BoldAndOtherScriptsFromTheInstalledFaces) {
  if (!FileExists(kMicroHei)) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  Canvas c(120, 40);
  c.Fill(0xFFFFFF);
  SetBkMode(c.dc(), TRANSPARENT);
  const std::u16string text = u"Ab 한국";
  {
    Selected f(c.dc(), Font(-16, "宋体"));
    TextOutW(c.dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
  }
  {
    Selected f(c.dc(), Font(-16, "宋体", FW_BOLD));
    TextOutW(c.dc(), 0, 20, text.c_str(), static_cast<int>(text.size()));
  }
  // A face without a bold style of its own is emboldened.
  EXPECT_GT(Ink(c, 0, 20, 24, 40), Ink(c, 0, 0, 24, 20) * 5 / 4);
  // Korean from a face that has it: drawn, not a box and not blank.
  EXPECT_GT(Ink(c, 24, 0, 90, 20), 20);
}

}  // namespace
