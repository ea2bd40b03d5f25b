// Double-byte text helpers, the text buffer, font measuring by handle and
// the edit record's text, composition and caret rules.
#include "engine/controls/edit_record.h"
#include "engine/controls/font_measure.h"
#include "engine/controls/text_buffer.h"
#include "engine/pool/object_pools.h"
#include "controls_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace engine {
namespace {

// Each row gives the character count of the whole text and the byte size of its first n
// characters. An n of 0 measures the whole text, and an n beyond the end stops at the terminator:
// "游戏a" with 9 gives 2 + 2 + 1 = 5. The sizes need the Chinese literals compiled in a double-byte
// encoding; UTF-8 would give them three bytes each.
TEST(MbcsText, CountsAndSteps) {
  struct Case {
    const char* text;
    int32_t chars;
    int32_t n;
    int32_t bytes;  // of the first n characters
  } cases[] = {
      {"", 0, 0, 0},
      {"abc", 3, 0, 3},
      {"abc", 3, 2, 2},
      {"游戏a", 3, 1, 2},
      {"游戏a", 3, 2, 4},
      {"游戏a", 3, 9, 5},
      {"a\xB4", 2, 0, 2},      // a lead byte before the terminator is one character
      {"\xB4\x40z", 2, 1, 2},  // a trail byte may lie in the ASCII range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountMbcsChars(c.text), c.chars) << c.text;
    EXPECT_EQ(CountMbcsBytes(c.text, c.n), c.bytes) << c.text << " " << c.n;
  }
  EXPECT_EQ(CountMbcsChars(nullptr), 0);
  EXPECT_EQ(CountMbcsBytes(nullptr, 1), 0);
  // Byte layout: 游 at 0 and 1, a at 2, the terminator at 3.
  const char* text = "游a";
  EXPECT_EQ(MbcsCharSize(text), 2);
  EXPECT_EQ(NextMbcsChar(text), text + 2);
  EXPECT_EQ(MbcsCharSize(text + 2), 1);
  EXPECT_EQ(NextMbcsChar(text + 3), text + 3) << "the terminator stays";
}

// The copy ends at the first zero byte, so comparing it also checks that the buffer is terminated
// directly behind its text.
std::string Content(TextBuffer& b) { return b.data(); }

TEST(TextBuffer, InsertsAtCharacterPositions) {
  TextBuffer b;
  EXPECT_EQ(b.byteCapacity() % TextBuffer::kStep, 0u);
  EXPECT_EQ(Content(b), "");
  EXPECT_EQ(b.InsertText(0, "游戏", 0), 2);
  // Position 1 counts characters, so the letters go in at byte 2, behind both bytes of 游. The
  // result is the number of characters inserted, not of bytes.
  EXPECT_EQ(b.InsertText(1, "ab", 0), 2);
  EXPECT_EQ(Content(b), "游ab戏");
  EXPECT_EQ(b.InsertText(-1, "xyz", 2), 2) << "-1 is the end, n characters only";
  EXPECT_EQ(Content(b), "游ab戏xy");
  EXPECT_EQ(b.charCount(), 6);
  // Six characters take eight bytes, as 游 and 戏 have two each; the terminator is not counted.
  EXPECT_EQ(b.used(), 8u);
  EXPECT_EQ(b.InsertText(7, "q", 0), 0) << "beyond the end";
  EXPECT_EQ(b.InsertText(0, "", 0), 0);
  EXPECT_EQ(b.InsertText(0, nullptr, 0), 0);
  EXPECT_EQ(std::string(b.CharPtr(3)), "戏xy");
  EXPECT_EQ(*b.CharPtr(40), 0) << "the terminator beyond the end";
  EXPECT_EQ(b.InsertFill(0, '*', 0), 1) << "n 0 inserts one";
  EXPECT_EQ(b.InsertFill(-1, '-', 2), 2);
  EXPECT_EQ(Content(b), "*游ab戏xy--");
}

TEST(TextBuffer, MaxCharsLimitsInsertions) {
  TextBuffer b;
  // The limit counts characters: "abc游" is accepted with its five bytes.
  b.SetMaxChars(4);
  EXPECT_EQ(b.InsertText(0, "abc", 0), 3);
  EXPECT_EQ(b.InsertText(-1, "游戏", 0), 1) << "one character of room";
  EXPECT_EQ(Content(b), "abc游");
  EXPECT_EQ(b.InsertText(0, "x", 0), 0) << "full";
  EXPECT_EQ(b.InsertFill(0, '*', 3), 0);
  // The setter returns the former limit, and 0 lifts it. That is why three more characters then
  // fit into a buffer that was full.
  EXPECT_EQ(b.SetMaxChars(0), 4);
  EXPECT_EQ(b.InsertFill(0, '*', 3), 3);
}

TEST(TextBuffer, EraseKeepsTheTailZero) {
  TextBuffer b;
  b.InsertText(0, "a游b", 0);
  // Both bytes of 游 go and b moves from byte 3 to byte 1, which vacates bytes 2 and 3.
  EXPECT_EQ(b.EraseChar(1), 1);
  EXPECT_EQ(Content(b), "ab");
  EXPECT_EQ(b.data()[2], 0);
  EXPECT_EQ(b.data()[3], 0) << "the vacated bytes are zero";
  EXPECT_EQ(b.EraseChar(2), 0) << "at the end nothing is erased";
  // For erasing, -1 does not mean the end as it does for InsertText.
  EXPECT_EQ(b.EraseChar(-1), 0);
  EXPECT_EQ(b.charCount(), 2);
  b.Clear();
  EXPECT_EQ(b.charCount(), 0);
  EXPECT_EQ(b.used(), 0u);
  EXPECT_EQ(Content(b), "");
}

TEST(TextBuffer, GrowsInSteps) {
  TextBuffer b;
  std::string long_text(300, 'x');
  EXPECT_EQ(b.InsertText(0, long_text.c_str(), 0), 300);
  EXPECT_EQ(b.byteCapacity(), 512u);
  // Everything from the text to the capacity has to be zero, not just one terminator. The
  // assertion stops at the first wrong byte instead of reporting up to 212 of them.
  for (uint32_t i = 300; i < b.byteCapacity(); ++i) ASSERT_EQ(b.data()[i], 0) << i;
  EXPECT_EQ(b.InsertText(150, "游", 0), 1);
  EXPECT_EQ(std::string(b.CharPtr(150), 2), "游");
  EXPECT_EQ(b.charCount(), 301);
  // A request of 0 sets 256 bytes aside. With 302 bytes in use that makes 558, more than the
  // capacity of 512, so the buffer has to grow here; data() is read again after the call for the
  // comparison.
  char* at = b.Reserve(0);
  EXPECT_EQ(at, b.data() + b.used());
  EXPECT_EQ(b.pending(), 256u);
  EXPECT_GE(b.byteCapacity() - b.used(), 256u);
}

// Keeps the metrics of a pinned font, so that widths can be expected as sums instead of fixed
// pixels: a letter counts as ave_ and a Chinese character as max_.
class FontMeasure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnsurePools());
    if (!test::PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
    font_ = CreateXFont("宋体", 12, 0, 0);
    ASSERT_NE(font_, 0u);
    const TEXTMETRICA& m = GetXFont(font_)->GetTextMetrics();
    ave_ = m.tmAveCharWidth;
    max_ = m.tmMaxCharWidth;
    height_ = m.tmHeight;
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, and then font_ is still 0.
    if (font_ != 0) ReleaseXFont(font_);
    test::UnpinFont();
  }

  DWORD font_ = 0;
  int32_t ave_ = 0, max_ = 0, height_ = 0;
};

TEST_F(FontMeasure, ByHandle) {
  EXPECT_EQ(GetXFontHeight(font_), height_);
  EXPECT_EQ(GetXFontHeight(0), 0);
  // Width and height come back packed in one 64-bit value, which MeasuredWidth and MeasuredHeight
  // take apart.
  uint64_t one_line = MeasureXFontText(font_, 0, 0, "ab游", 0);
  EXPECT_EQ(MeasuredWidth(one_line), 2 * ave_ + max_);
  EXPECT_EQ(MeasuredHeight(one_line), height_);
  EXPECT_EQ(MeasuredWidth(MeasureXFontText(font_, 0, 0, "ab游", 2)), 2 * ave_) << "count limits";
  // Sets a known wrap width first, so that the check below can tell whether measuring with another
  // one put it back.
  GetXFont(font_)->SetWrapWidth(0);
  uint64_t wrapped = MeasureXFontText(font_, 2 * max_, 0, "abcdefghij", 0);
  EXPECT_GT(MeasuredHeight(wrapped), height_) << "wrapped into lines";
  EXPECT_EQ(GetXFont(font_)->GetWrapWidth(), 0) << "wrap width restored";
  EXPECT_EQ(MeasureXFontText(font_, 0, 0, "", 0), 0u);
  EXPECT_EQ(MeasureXFontText(0, 0, 0, "ab", 0), 0u);

  // The last argument picks the edge of the character: 0 its left, 1 its right. 游 has index 2,
  // starts behind two letters and ends max_ further on.
  EXPECT_EQ(GetXFontCharX(font_, "ab游c", 2, 0), 2 * ave_);
  EXPECT_EQ(GetXFontCharX(font_, "ab游c", 2, 1), 2 * ave_ + max_);
  EXPECT_EQ(GetXFontCharX(font_, "ab", 2, 1), 2 * ave_) << "end of text: start = end";
  EXPECT_EQ(GetXFontCharX(0, "ab", 1, 0), 0);
  int32_t index = -1, after = -1;
  // The last pixel column of 游 still belongs to it and lies in its right half, so after is 1. One
  // pixel into the first letter is its left half, so after is 0.
  ASSERT_TRUE(XFontCharFromX(font_, "ab游c", 2 * ave_ + max_ - 1, &index, &after));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(after, 1);
  ASSERT_TRUE(XFontCharFromX(font_, "ab游c", 1, &index, &after));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(XFontCharFromX(font_, "a\nb", 3 * ave_, &index, &after)) << "line break";
  EXPECT_FALSE(XFontCharFromX(0, "ab", 0, &index, &after));
}

TEST(EditRecord, InsertsOneLineWithItsMask) {
  EditRecord r;
  // The line break characters are dropped and not counted, hence 2 for four source characters.
  EXPECT_EQ(r.InsertText("a\r\nb", 0), 2);
  EXPECT_STREQ(r.text.data(), "ab");
  EXPECT_EQ(r.changed, 1);
  r.caret = 1;
  r.password = 1;
  r.maskChar = '*';
  // The password fields are set directly here, so the mask has to be built by hand once.
  // Afterwards InsertText and DeleteAt keep it in step, with one mask character per character: 游
  // adds a single star.
  r.RebuildMask();
  EXPECT_STREQ(r.mask.data(), "**");
  EXPECT_EQ(r.InsertText("游\n", 0), 1);
  EXPECT_STREQ(r.text.data(), "a游b");
  EXPECT_STREQ(r.mask.data(), "***");
  EXPECT_EQ(r.Visible().charCount(), 3);
  EXPECT_EQ(r.InsertText("\r\n", 0), 0) << "nothing left to insert";
  // InsertText leaves the caret where it is. It is still 1 from above, so x and y land between a
  // and 游.
  EXPECT_EQ(r.InsertText("xyz", 2), 2) << "n counts the source's characters";
  EXPECT_STREQ(r.text.data(), "axy游b");
  // Five characters are in the record, so a limit of 6 leaves room for the 1 alone.
  r.text.SetMaxChars(6);
  EXPECT_EQ(r.InsertText("123", 0), 1);
  EXPECT_STREQ(r.mask.data(), "******");
  EXPECT_EQ(r.DeleteAt(0), 1);
  EXPECT_STREQ(r.text.data(), "1xy游b");
  EXPECT_STREQ(r.mask.data(), "*****");
  r.changed = 0;
  EXPECT_EQ(r.DeleteAt(5), 0) << "nothing at the end";
  EXPECT_EQ(r.changed, 0);
}

TEST(EditRecord, SelectedTextIsCutOnCharacters) {
  EditRecord r;
  r.InsertText("a游戏b", 0);
  char out[8];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(r.GetSelectedText(out, sizeof out), 0) << "empty selection";
  EXPECT_EQ(out[0], '#');
  // The selection runs from anchor to caret; until now both were equal, which left the output
  // untouched.
  r.anchor = 0;
  r.caret = 3;
  EXPECT_EQ(r.GetSelectedText(out, sizeof out), 3);
  EXPECT_STREQ(out, "a游戏");
  // Five bytes leave four for text beside the terminator. a and 游 take three, and 戏 would need two
  // more, so it is left out whole.
  EXPECT_EQ(r.GetSelectedText(out, 5), 3) << "the length, though the copy is cut";
  EXPECT_STREQ(out, "a游") << "no split character";
}

TEST(EditRecord, ComposesTypedBytes) {
  struct Case {
    const char* name;
    std::initializer_list<uint32_t> codes;
    uint32_t last;  // result of the last code
  } cases[] = {
      {"ascii", {'a'}, 'a'},
      {"lead byte alone", {0xD3}, 0},
      {"lead and trail", {0xD3, 0xCE}, 0xD3CE},
      {"trail in the ASCII range", {0x81, 0x40}, 0x8140},
      {"lead then a control-range byte", {0xD3, 0x20}, 0x20},
      {"complete code", {0xB4F3}, 0xB4F3},
      {"127 has a zero high byte", {127}, 0},
      {"255 has a zero high byte", {255}, 0},
      {"zero", {0}, 0},
  };
  for (const Case& c : cases) {
    // A lead byte waits in the record for its trail byte, so each case needs a fresh one.
    // Completed pairs put the lead byte high: 0xD3 and 0xCE give 0xD3CE.
    EditRecord r;
    uint32_t result = 0;
    for (uint32_t code : c.codes) result = r.ComposeChar(code);
    EXPECT_EQ(result, c.last) << c.name;
  }
}

class EditRecordCaret : public FontMeasure {};

TEST_F(EditRecordCaret, ScrollsWithTheTwoBackSteps) {
  EditRecord r;
  r.font = font_;
  r.InsertText("abcdefghijklmnopqrstuvwxyz", 0);
  const int32_t width = 5 * ave_;
  // Caret positions run from 0 to 26, where 26 is the place behind the last letter.
  EXPECT_FALSE(r.PlaceCaret(27, 0, width));
  EXPECT_FALSE(r.PlaceCaret(-1, 0, width));
  ASSERT_TRUE(r.PlaceCaret(26, 0, width));
  EXPECT_EQ(r.caret, 26);
  // No character stands at position 26, so the five columns hold 21 to 25.
  EXPECT_EQ(r.firstVisible, 21) << "the last five characters show";
  ASSERT_TRUE(r.PlaceCaret(22, 2, width));
  EXPECT_EQ(r.firstVisible, 21) << "still in view";
  // 20 lies left of the first visible character 21, so the view moves to 20 - 2 = 18.
  ASSERT_TRUE(r.PlaceCaret(20, 2, width));
  EXPECT_EQ(r.firstVisible, 18) << "two characters before the caret come into view";
  ASSERT_TRUE(r.PlaceCaret(1, 2, width));
  EXPECT_EQ(r.firstVisible, 0) << "not below 0";
  // Scrolling to the right keeps the character at the caret in view as well: five columns ending
  // with 8 begin at 4.
  ASSERT_TRUE(r.PlaceCaret(8, 0, width));
  EXPECT_EQ(r.firstVisible, 4) << "characters 4 to 8 show";
  ASSERT_TRUE(r.PlaceCaret(2, 0, width));
  EXPECT_EQ(r.firstVisible, 2) << "back step 0: the caret character itself";

  // Clicks: the right half of a character puts the caret after it.
  r.firstVisible = 0;
  // The point is just past the middle of the character with index 1, so the caret goes to 2; one
  // pixel into the same character gives 1.
  EXPECT_EQ(r.PositionFromX(ave_ + ave_ / 2 + 1), 2);
  EXPECT_EQ(r.PositionFromX(ave_ + 1), 1);
  EXPECT_EQ(r.PositionFromX(1000 * ave_), 26) << "beyond the text: the end";
  EXPECT_EQ(r.PositionFromX(-5), 0);
}

}  // namespace
}  // namespace engine
