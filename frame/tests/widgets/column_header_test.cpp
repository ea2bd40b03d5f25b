// Column headers and their outlined captions in a headless window: the
// caption named after the header, the shared font counted by living labels,
// the three-piece look per visual state, a header of too few frames and the
// outlined caption in a saved picture (font file pinned).
#include "frame/framework/column_header.h"
#include "frame/framework/list_ctrl.h"
#include "kernel_window.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "solid_animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace frame {
namespace {

class Headers : public engine::test::KernelWindow {
 protected:
  ColumnHeader* Make(const char* name, const char* look) {
    auto* header = new ColumnHeader;
    EXPECT_TRUE(header->CreateWithAnimationEx(name, look, 0, 0, 60, 18, &notes_, 0));
    return header;
  }
};

TEST_F(Headers, CaptionFontAndLook) {
  platform::gdi::PinFontFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1);
  engine::test::SolidAnimation("HeaderLook9", 9, 10, 18, 255);
  engine::test::SolidAnimation("HeaderLook8", 8, 10, 18, 255);
  const int32_t before = OutlineLabel::LivingLabels();
  auto* list = AddElement<uiListCtrl>("list", 10, 10, 180, 100);
  ColumnHeader* name = Make("Name", "HeaderLook9");
  ColumnHeader* plain = Make("Plain", "HeaderLook8");
  ASSERT_EQ(list->AddColumn(0, name), 0);
  ASSERT_EQ(list->AddColumn(0, plain), 1);
  ASSERT_NE(name->caption(), nullptr);
  EXPECT_STREQ(name->caption()->GetName(), "标题栏内容");
  EXPECT_EQ(name->caption()->GetText(), "Name");
  EXPECT_EQ(OutlineLabel::LivingLabels(), before + 2);
  EXPECT_NE(OutlineLabel::SharedFont(), 0u);
  list->SetSelectBkColor(0xFF2040C0u);
  list->SelectItem(list->AddRow("first row", TRUE));
  list->AddRow("second", TRUE);
  name->SetTextColors(0xFFFFFF00u, 0xFF800000u);

  uint32_t left = 0, middle = 0, right = 0, plainOwn = 0;
  // The caption's pixels (those not of the look) of every row of the first
  // header, left to right.
  std::vector<std::vector<uint32_t>> caption;
  const std::string dir = FRAME_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(RunSteps({[&] {},
                        [&] {
                          left = Pixel(12, 27);
                          middle = Pixel(40, 27);
                          right = Pixel(67, 27);
                          plainOwn = Pixel(128, 27);
                          for (int y = 10; y < 28; ++y) {
                            std::vector<uint32_t> row;
                            for (int x = 10; x < 70; ++x) {
                              const uint32_t p = Pixel(x, y);
                              if (p != 0x281E3Cu && p != 0x501E3Cu && p != 0x781E3Cu) row.push_back(p);
                            }
                            if (!row.empty()) caption.push_back(row);
                          }
                          EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/list_headers.png"));
                        }}));
  // Frame i is (40 * (i + 1), 30, 60): state 0 draws frames 0, 1, 2.
  EXPECT_EQ(left, 0x281E3Cu);
  EXPECT_EQ(middle, 0x501E3Cu);
  EXPECT_EQ(right, 0x781E3Cu);
  EXPECT_EQ(plainOwn, kClear & 0xFFFFFFu) << "eight frames draw nothing of the header's own";
  // Yellow text in a dark red outline: every row of the caption begins and
  // ends on the outline (no green), the text's yellow lies inside.
  ASSERT_GE(caption.size(), 6u);
  auto green = [](uint32_t p) { return (p >> 8) & 0xFF; };
  auto blue = [](uint32_t p) { return p & 0xFF; };
  bool yellow = false;
  for (const std::vector<uint32_t>& row : caption) {
    EXPECT_LT(green(row.front()), 0x40u);
    EXPECT_LT(green(row.back()), 0x40u);
    for (uint32_t p : row) {
      EXPECT_LE(blue(p), 0x01u) << std::hex << p;
      yellow = yellow || (p == 0xFFFF00u);
    }
  }
  EXPECT_TRUE(yellow);
  platform::gdi::PinFontFile("");
  // A caption keeps at most 255 bytes and splits no double-byte character.
  OutlineLabel* label = name->caption();
  label->SetText(std::string(300, 'a').c_str(), OutlineLabel::kDefaultFormat, 8, 1);
  EXPECT_EQ(label->GetText().size(), 255u);
  label->SetText((std::string(254, 'a') + "\xB0\xA1").c_str(), OutlineLabel::kDefaultFormat, 8, 1);
  EXPECT_EQ(label->GetText().size(), 254u);

  name->SetState(engine::kButtonLookHover, TRUE);
  EXPECT_EQ(name->visualState(), 1);
  name->SetState(engine::kButtonLookPressed, TRUE);
  EXPECT_EQ(name->visualState(), 2);
  name->SetState(engine::kButtonLookDisabled, TRUE);
  EXPECT_EQ(name->visualState(), 0);
  list->RemoveAllRows();
  list->RemoveColumns(-1);
}

}  // namespace
}  // namespace frame
