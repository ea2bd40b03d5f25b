// The tip bubble (its nine pieces and its timed hide on the test clock),
// the message box and the settings panel with their notes, and the turned
// name labels drawn with the pinned CJK font.
#include "controls_fixture.h"
#include "engine/controls/paint_canvas.h"
#include "engine/font/font_by_name.h"
#include "engine/pool/object_pools.h"
#include "mahjong/table/angle_label.h"
#include "mahjong/table/table_dialogs.h"
#include "mahjong/table/tip_panel.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace mahjong {
namespace {

class Dialogs : public test::TableWindow {
 protected:
  void SetUp() override {
    TableWindow::SetUp();
    test::MakeDialogLooks();
  }
};

TEST_F(Dialogs, TheTipFramesAShortTextAt200By100) {
  TipPanel* tip = Add<TipPanel>(10, 10);
  // A text of at most 134 x 10 pixels.
  const DWORD small = engine::CreateFontByName("宋体", 10, 0, 0);
  ASSERT_NE(small, 0u);
  // The font is set before ShowText, since the tip takes its size from the measured text.
  tip->Text()->SetFont(small);
  tip->ShowText("好", 0);
  // A precondition for the sizes below: the tip adds 90 to the text height and is at least 100
  // high, so a text of up to 10 pixels stays at the minimum.
  ASSERT_LE(tip->Text()->GetTextHeight(), 10);
  EXPECT_EQ(tip->GetSize().cx, 200);
  EXPECT_EQ(tip->GetSize().cy, 100);
  EXPECT_EQ(tip->Text()->GetPosition().x, 60);
  EXPECT_EQ(tip->Text()->GetPosition().y, 10);
  EXPECT_STREQ(tip->Text()->GetName(), "手牌");
  struct Place {
    TipPanel::Piece piece;
    // The RECT is used as place and size, so right and bottom hold a width and a height here, not
    // edges.
    RECT rect;  // x, y, width, height
  };
  // Corners are 20 by 20 and keep that size. The edges and the centre take what is left: 200 - 40
  // = 160 across and 100 - 40 = 60 down.
  const Place places[] = {
      {TipPanel::kTL, {0, 0, 20, 20}},    {TipPanel::kTC, {20, 0, 160, 20}},  {TipPanel::kTR, {180, 0, 20, 20}},
      {TipPanel::kCL, {0, 20, 20, 60}},   {TipPanel::kCC, {20, 20, 160, 60}}, {TipPanel::kCR, {180, 20, 20, 60}},
      {TipPanel::kBL, {0, 80, 20, 20}},   {TipPanel::kBC, {20, 80, 160, 20}}, {TipPanel::kBR, {180, 80, 20, 20}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(static_cast<int>(p.piece));
    engine::GUI* piece = tip->PieceAt(p.piece);
    EXPECT_EQ(piece->GetPosition().x, p.rect.left);
    EXPECT_EQ(piece->GetPosition().y, p.rect.top);
    EXPECT_EQ(piece->GetSize().cx, p.rect.right);
    EXPECT_EQ(piece->GetSize().cy, p.rect.bottom);
    EXPECT_FALSE(piece->IsEnabled());
  }
  // Takes the small font off the text, so that it is no longer in use when it is released at the
  // end.
  tip->Text()->SetFont(0);
  tip->ShowText("一段比较长的提示文字，超过两百像素的宽度", 0);
  // Above the minimum the width follows the text: 66 pixels are added, so 134 is the widest text
  // that still fits in 200.
  EXPECT_EQ(tip->GetSize().cx, tip->Text()->GetTextWidth() + 66);
  EXPECT_GT(tip->GetSize().cx, 200);
  EXPECT_EQ(tip->GetSize().cy, std::max(tip->Text()->GetTextHeight() + 90, 100));
  EXPECT_TRUE(engine::ReleaseXFont(small));
}

TEST_F(Dialogs, ATimedTipHidesItselfOnTheClockAndAnUntimedOneStays) {
  TipPanel* timed = Add<TipPanel>(0, 0);
  TipPanel* untimed = Add<TipPanel>(200, 0);
  DWORD shown = 0, hiddenAt = 0;
  bool visibleBefore = false;
  ASSERT_TRUE(RunSteps({
      [&] {
        timed->ShowText("好", 500);
        untimed->ShowText("好", 0);
        // The start is taken in the same step as ShowText. Tick differences are unsigned, so they
        // stay right even if the counter wraps during the test.
        shown = GetTickCount();
      },
      [&] { return GetTickCount() - shown >= 400; },
      [&] { visibleBefore = timed->IsVisible() != 0; },
      [&] {
        // A step that returns false is run again, so hiddenAt is overwritten on each try and ends
        // as the time at which the tip was first seen hidden.
        hiddenAt = GetTickCount();
        return !timed->IsVisible();
      },
      [&] { return GetTickCount() - shown >= 1500; },
  }));
  EXPECT_TRUE(visibleBefore);
  EXPECT_GE(hiddenAt - shown, 500u);
  // The tip may not hide early, but it is noticed only when a step runs, which is why there are
  // 200 ms of room above the 500.
  EXPECT_LT(hiddenAt - shown, 700u);
  EXPECT_FALSE(timed->Timer().IsRunning());
  EXPECT_TRUE(untimed->IsVisible()) << "0 ms: until the controller hides it";
}

TEST_F(Dialogs, TheMessageBoxShowsTheButtonsOfItsMask) {
  TableMessageBox* box = Add<TableMessageBox>(10, 10);
  EXPECT_EQ(box->GetSize().cx, 240);
  EXPECT_TRUE(box->IsDraggable());
  EXPECT_FALSE(box->CloseButton()->IsVisible());
  struct Case {
    uint32_t mask;
    bool ok, cancel;
    POINT okAt, cancelAt;
  };
  // Bit 1 of the mask shows OK and bit 2 Cancel. OK alone stands in the middle at x 115, and with
  // both the buttons move to 70 and 160. The places of hidden buttons are checked too.
  const Case cases[] = {
      {0, false, false, {115, 53}, {180, 117}},
      {1, true, false, {115, 53}, {180, 117}},
      {3, true, true, {70, 53}, {160, 53}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    box->Show("确定要离开吗?", c.mask);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_EQ(box->OkButton()->IsVisible() != 0, c.ok);
    EXPECT_EQ(box->CancelButton()->IsVisible() != 0, c.cancel);
    EXPECT_EQ(box->OkButton()->GetPosition().x, c.okAt.x);
    EXPECT_EQ(box->OkButton()->GetPosition().y, c.okAt.y);
    EXPECT_EQ(box->CancelButton()->GetPosition().x, c.cancelAt.x);
    EXPECT_EQ(box->CancelButton()->GetPosition().y, c.cancelAt.y);
    engine::uiTextCtrl* text = box->Text();
    // The text is centred across the 240 pixel box, and down the 150 pixels it sits 10 above the
    // centre.
    EXPECT_EQ(text->GetPosition().x, (240 - text->GetWidth()) / 2);
    EXPECT_EQ(text->GetPosition().y, (150 - text->GetHeight()) / 2 - 10);
  }
  struct Press {
    engine::uiButton* button;
    uint32_t code;
  };
  // The close button reports the same code as Cancel, so a listener has two outcomes to handle,
  // not three.
  for (const Press& p : {Press{box->OkButton(), kNotifyMessageOk}, Press{box->CancelButton(), kNotifyMessageCancel},
                         Press{box->CloseButton(), kNotifyMessageCancel}}) {
    // Each press hides the box, so it is shown again for the next one. The notes are cleared after
    // that, which leaves only those of the click.
    box->Show("?", 3);
    notes_.notes.clear();
    p.button->Click();
    ASSERT_EQ(notes_.notes.size(), 1u) << p.button->GetName();
    EXPECT_EQ(notes_.notes[0].code, p.code) << p.button->GetName();
    EXPECT_FALSE(box->IsVisible()) << p.button->GetName();
  }
}

TEST_F(Dialogs, TheSettingsPanelChecksItsValuesAndReadsThemBack) {
  SetupPanel* panel = Add<SetupPanel>(10, 10);
  panel->Show(FALSE);
  const SetupValues defaults;
  EXPECT_EQ(defaults.sound, 1);
  EXPECT_EQ(defaults.windowNotice, 1);
  EXPECT_EQ(defaults.animation + defaults.alwaysOnTop + defaults.bringToFront, 0);
  EXPECT_STREQ(panel->Check(4)->GetName(), "窗口跳转");
  EXPECT_EQ(panel->Check(4)->GetPosition().y, 101);
  EXPECT_EQ(panel->Check(2)->GetSize().cx, 80);

  // SetValues also brings up the panel hidden above. Each value is the opposite of its default, so
  // a box that ignored its value would be noticed.
  panel->SetValues({0, 1, 1, 0, 1});
  EXPECT_TRUE(panel->IsVisible());
  const std::vector<BOOL> checks{FALSE, TRUE, TRUE, FALSE, TRUE};
  for (int i = 0; i < SetupPanel::kCheckCount; ++i) EXPECT_EQ(panel->Check(i)->GetCheck(), checks[i]) << i;

  panel->Check(0)->SetCheck(TRUE);
  panel->Check(2)->SetCheck(FALSE);
  panel->CancelButton()->Click();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(notes_.NotesOf(kNotifySetupOk).empty()) << "cancel reports nothing";
  // GetValues returns the values last set or confirmed, not the current state of the boxes: box 0
  // is checked by now while sound is still 0.
  EXPECT_EQ(panel->GetValues().sound, 0) << "cancel reads nothing back";

  // Show alone does not reload the boxes. The edits made before Cancel are still in them, so OK
  // now reads sound 1 and always on top 0.
  panel->Show(TRUE);
  panel->OkButton()->Click();
  ASSERT_EQ(notes_.NotesOf(kNotifySetupOk).size(), 1u);
  const SetupValues& read = panel->GetValues();
  EXPECT_EQ(read.sound, 1);
  EXPECT_EQ(read.animation, 1);
  EXPECT_EQ(read.alwaysOnTop, 0);
  EXPECT_EQ(read.windowNotice, 0);
  EXPECT_EQ(read.bringToFront, 1);
  EXPECT_FALSE(panel->IsVisible());
}

// Ink of a label's picture (the brighter half of the white glyphs), row by
// row.
struct Mask {
  int32_t width = 0, height = 0;
  std::vector<bool> ink;
  bool At(int32_t x, int32_t y) const {
    // A point outside the picture counts as no ink, so the mappings below need no range checks of
    // their own. Ink is stored row by row, index y * width + x.
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y * width + x)];
  }
};

Mask InkOf(AngleLabel& label) {
  Mask mask;
  mask.width = label.GetWidth();
  mask.height = label.GetHeight();
  const engine::PaintCanvas* canvas = label.canvas();
  for (int32_t y = 0; y < mask.height; ++y)
    for (int32_t x = 0; x < mask.width; ++x) {
      // rowBytes is divided by 4 to step in pixels, since a row of the canvas need not be exactly
      // as long as the label is wide.
      const uint32_t pixel = canvas->pixels()[y * (canvas->rowBytes() / 4) + x];
      // A pixel is ink when it is not fully transparent and its second lowest byte is above 0x90.
      // Pixels are pushed in the order in which At computes its index.
      mask.ink.push_back((pixel >> 24) != 0 && ((pixel >> 8) & 0xFF) > 0x90);
    }
  return mask;
}

// How much of `turned`'s ink is ink of the upright picture at the point
// `from` maps it to (turned point -> upright point).
template <typename Map>
double Agreement(const Mask& upright, const Mask& turned, Map from) {
  int inked = 0, agreed = 0;
  for (int32_t y = 0; y < turned.height; ++y)
    for (int32_t x = 0; x < turned.width; ++x) {
      // Only the ink of the turned picture is counted, so the result is the share of it that lands
      // on upright ink, from 0 to 1.
      if (!turned.At(x, y)) continue;
      ++inked;
      const POINT p = from(x, y);
      agreed += upright.At(p.x, p.y);
    }
  // A blank picture gives 0 and not a division by zero, so a label that drew nothing fails the 0.8
  // limits.
  return inked == 0 ? 0 : static_cast<double>(agreed) / inked;
}

class Labels : public test::TableWindow {
 protected:
  void SetUp() override {
    // The font is pinned before the window is set up and released after the window is gone, so
    // every label is drawn with it.
    if (!engine::test::PinCjkFont()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    TableWindow::SetUp();
  }
  void TearDown() override {
    TableWindow::TearDown();
    engine::test::UnpinFont();
  }
};

TEST_F(Labels, TheFourDirectionsTurnTheUprightPicture) {
  // The pinned font's metrics for the label's description.
  auto* probe = new AngleLabel;
  // The probe label is there only to lend its font description and its canvas, from which the
  // expected sizes are worked out independently of the labels under test.
  ASSERT_TRUE(probe->Create("probe", 1, 1, nullptr, 0));
  ASSERT_TRUE(kernel_->AddChild(probe, 0, 0));
  HFONT font = CreateFontIndirectA(&probe->FontDescription());
  HDC dc = probe->GetCanvasDC();
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
  // The old font goes back into the canvas first, because GDI does not delete an object properly
  // while it is selected.
  SelectObject(dc, old);
  DeleteObject(font);
  const char* text = "a黑";  // three bytes: sparse, then dense
  // The length counts bytes and not characters: one for the letter and two for the Han character
  // make 3 average widths.
  const int32_t H = metrics.tmHeight, L = 3 * metrics.tmAveCharWidth;

  AngleLabel* labels[4] = {};
  const POINT places[4] = {{10, 10}, {60, 10}, {110, 10}, {60, 80}};
  for (int d = 0; d < 4; ++d) {
    labels[d] = new AngleLabel;
    ASSERT_TRUE(labels[d]->Create("名字", 1, 1, nullptr, 0));
    ASSERT_TRUE(kernel_->AddChild(labels[d], places[d].x, places[d].y));
    labels[d]->SetText(text, d);
  }
  for (int d = 0; d < 4; ++d) {
    // Upright and upside down labels are L wide and H high; the two that run vertically have the
    // sides exchanged.
    const bool across = d == kLabelUpright || d == kLabelUpsideDown;
    EXPECT_EQ(labels[d]->GetSize().cx, across ? L : H) << d;
    EXPECT_EQ(labels[d]->GetSize().cy, across ? H : L) << d;
  }
  const Mask up = InkOf(*labels[kLabelUpright]);
  const Mask down = InkOf(*labels[kLabelDown]);
  const Mask rising = InkOf(*labels[kLabelUp]);
  const Mask flipped = InkOf(*labels[kLabelUpsideDown]);
  // Each mapping leads from a turned point back to the upright one. For the clockwise turn (0, 0)
  // comes from (0, H - 1), the lower left corner. For the counter turn it comes from (L - 1, 0),
  // the upper right, and for the half turn from (L - 1, H - 1).
  auto clockwise = [&](int32_t x, int32_t y) { return POINT{y, H - 1 - x}; };
  auto counter = [&](int32_t x, int32_t y) { return POINT{L - 1 - y, x}; };
  auto half = [&](int32_t x, int32_t y) { return POINT{L - 1 - x, H - 1 - y}; };
  auto same = [&](int32_t x, int32_t y) { return POINT{x, y}; };
  // Every picture is also compared under a wrong mapping. The right one must win by 0.2, so ink
  // that would overlap any way it is turned does not pass. The sparse and the dense character make
  // the two ends differ.
  const double downGood = Agreement(up, down, clockwise), downBad = Agreement(up, down, counter);
  const double upGood = Agreement(up, rising, counter), upBad = Agreement(up, rising, clockwise);
  const double flipGood = Agreement(up, flipped, half), flipBad = Agreement(up, flipped, same);
  EXPECT_GT(downGood, 0.8) << "direction 0 reads top to bottom";
  EXPECT_GT(downGood, downBad + 0.2);
  EXPECT_GT(upGood, 0.8) << "direction 2 reads bottom to top";
  EXPECT_GT(upGood, upBad + 0.2);
  EXPECT_GT(flipGood, 0.8) << "direction 3 is upside down";
  EXPECT_GT(flipGood, flipBad + 0.2);

  // A copy of the ink, taken before the call, since the label would be read again afterwards.
  const std::vector<bool> before = InkOf(*labels[kLabelUp]).ink;
  const SIZE sizeBefore = labels[kLabelUp]->GetSize();
  // 4 lies outside the four directions 0 to 3. The new text is much longer, so a redraw would show
  // in both the ink and the width.
  labels[kLabelUp]->SetText("另一个名字", 4);
  EXPECT_EQ(InkOf(*labels[kLabelUp]).ink, before) << "direction 4 keeps the picture";
  EXPECT_EQ(labels[kLabelUp]->GetSize().cx, sizeBefore.cx);

  ASSERT_TRUE(RunSteps({[&] {
    EXPECT_TRUE(platform::display::SaveWindowPng(window_, std::string(MAHJONG_TABLE_PICTURES) + "/angle_labels.png"));
  }}));
}

TEST_F(Labels, ALongTextIsCutAtThirtyOneBytesWithItsCharactersWhole) {
  auto* label = new AngleLabel;
  ASSERT_TRUE(label->Create("名字", 1, 1, nullptr, 0));
  ASSERT_TRUE(kernel_->AddChild(label, 0, 0));
  // The single letter shifts the characters to odd offsets: 1 + 15 * 2 = 31, so the cut falls
  // exactly between two of them.
  std::string text = "a";
  for (int i = 0; i < 20; ++i) text += "名";
  label->SetText(text.c_str(), kLabelUpright);
  EXPECT_EQ(std::strlen(label->GetText()), 31u);
  EXPECT_EQ(std::string(label->GetText()), text.substr(0, 31));
  // Without the letter the characters start at even offsets: 15 of them fill 30 bytes, and byte 31
  // would be the first half of the sixteenth, so it is dropped.
  std::string han;
  for (int i = 0; i < 20; ++i) han += "名";
  label->SetText(han.c_str(), kLabelUpright);
  EXPECT_EQ(std::strlen(label->GetText()), 30u) << "the 31st byte would split a character";
}

}  // namespace
}  // namespace mahjong
