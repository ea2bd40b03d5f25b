// The outlined label on a root: text in its colour ringed by the outline,
// nothing at all for an empty text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board_fixture.h"
#include "tilematch/client/outline_label.h"

namespace tilematch::client::test {
namespace {

// The colour behind the labels. Comparisons mask off the top byte, so alpha plays no part in what
// counts as ground.
constexpr uint32_t kBackground = 0xFF1E5A3C;

class OutlineLabelTest : public BoardFixture {
 protected:
  // A label the root does not take is deleted here and null returned; after a successful add this
  // fixture no longer deletes it.
  OutlineLabel* MakeLabel(const char* text, int x, int y) {
    auto* label = new OutlineLabel;
    EXPECT_TRUE(label->Create("提示信息", 120, 30, nullptr, 0));
    if (!root_->AddChild(label, x, y)) {
      ADD_FAILURE() << "label not added";
      delete label;
      return nullptr;
    }
    label->SetColors(0xFFFFFF00, 0xFF100000);
    label->SetText(text, OutlineLabel::kDefaultFormat, 2, 0);
    return label;
  }
  enum Shade { kText, kOutline, kGround, kBlend };
  // Anti-aliased glyphs: yellow-ish is text, near black the outline.
  static Shade ShadeOf(uint32_t pixel) {
    // Pure yellow FFFF00 lands in kText and the outline colour 100000 in kOutline; an even mix of
    // the two, about 135, 127, 0, fits neither range and is kBlend.
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if ((pixel & 0xFFFFFF) == (kBackground & 0xFFFFFF)) return kGround;
    if (r > 160 && g > 160 && b < 110) return kText;
    if (r < 60 && g < 60 && b < 60) return kOutline;
    return kBlend;
  }
  static std::map<Shade, int> Shades(const std::vector<std::vector<uint32_t>>& rows, int x0, int y0, int w, int h) {
    std::map<Shade, int> shades;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) ++shades[ShadeOf(rows[y][x])];
    }
    return shades;
  }
};

TEST_F(OutlineLabelTest, TextIsRingedByTheOutlineAndAnEmptyLabelDrawsNothing) {
  ASSERT_NE(MakeLabel("提示信息 OK", 20, 20), nullptr);
  OutlineLabel* empty = MakeLabel("", 20, 80);
  ASSERT_NE(empty, nullptr);
  const auto rows = PicturePixels("outline-label");
  ASSERT_GE(rows.size(), 120u);

  auto text = Shades(rows, 20, 20, 120, 30);
  EXPECT_GT(text[kText], 20);
  EXPECT_GT(text[kOutline], 20);
  EXPECT_GT(text[kGround], 2000) << "see-through around the text";
  // No text pixel touches the background: the outline rings it.
  for (int y = 21; y < 49; ++y) {
    // One pixel in from the label's edges, so the four neighbours read below stay within its 120
    // by 30 area.
    for (int x = 21; x < 139; ++x) {
      if (ShadeOf(rows[y][x]) != kText) continue;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        ASSERT_NE(ShadeOf(rows[y + dy][x + dx]), kGround) << x << "," << y;
      }
    }
  }

  // The map gains an entry only for a shade that was met or looked up, so the size is checked
  // before any lookup: 1 means a single shade in all 3600 pixels.
  auto none = Shades(rows, 20, 80, 120, 30);
  EXPECT_EQ(none.size(), 1u);
  EXPECT_EQ(none[kGround], 120 * 30);

  // A text set and then cleared must leave no trace in the next picture.
  empty->SetText("x");
  empty->SetText("");
  EXPECT_EQ(Shades(PicturePixels("outline-label-cleared"), 20, 80, 120, 30)[kGround], 120 * 30);
}

TEST(OutlineLabelText, KeepsAtMost255Bytes) {
  OutlineLabel label;
  // 45 bytes over the limit: the tail is dropped, and a null text afterwards reads back as empty.
  const std::string long_text(300, 'a');
  label.SetText(long_text.c_str());
  EXPECT_EQ(std::string(label.text()), std::string(255, 'a'));
  label.SetText(nullptr);
  EXPECT_STREQ(label.text(), "");
}

}  // namespace
}  // namespace tilematch::client::test
