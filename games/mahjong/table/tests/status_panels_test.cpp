// The table's status panels: the clock's digits, warning and pointer, the
// last-tile panel, the trust marker and picture panels, and the selection
// band driven by injected mouse input.
#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "mahjong/table/last_tile_panel.h"
#include "mahjong/table/selection_band.h"
#include "mahjong/table/status_panels.h"
#include "resource_fixture.h"
#include "table_window.h"

#include <gtest/gtest.h>

#include <string>

namespace mahjong {
namespace {

class Panels : public test::TableWindow {
 protected:
  void SetUp() override {
    TableWindow::SetUp();
    // The looks are made here, before a test adds its first panel.
    test::MakePanelLooks();
  }
};

TEST_F(Panels, TheClockShowsTwoDigitsAndWarnsAtFiveAndBelow) {
  ClockPanel* clock = Add<ClockPanel>(10, 30);
  ASSERT_EQ(clock->GetSize().cx, 60);
  // Worked out, the left digit stands at x (60 - 24 - 2) / 2 = 17 and y (50 - 20) / 2 = 15, and
  // the right digit 13 further at x 30.
  EXPECT_EQ(clock->LeftDigit()->GetPosition().x, (60 - 24 - 2) / 2);
  EXPECT_EQ(clock->LeftDigit()->GetPosition().y, (50 - 20) / 2);
  EXPECT_EQ(clock->RightDigit()->GetPosition().x, 17 + 13);
  EXPECT_STREQ(clock->Case()->GetName(), "钟壳");
  struct Case {
    uint32_t seconds;
    int left, right;
    bool warning;
  };
  // 105 shows 05 and warns: only the last two digits count, for the warning as well as for the
  // display. 5 and 6 are the two sides of the warning limit.
  const Case cases[] = {
      {9, 0, 9, false}, {5, 0, 5, true}, {4, 0, 4, true}, {3, 0, 3, true},
      {2, 0, 2, true},  {6, 0, 6, false}, {105, 0, 5, true}, {37, 3, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    if (c.seconds == 6) clock->Case()->SetFrame(2, TRUE, TRUE);  // as a running warning leaves it
    clock->SetSeconds(c.seconds);
    // A digit's frame number is the digit itself, so 37 gives frames 3 and 7.
    EXPECT_EQ(clock->LeftDigit()->GetFrameIndex(), c.left);
    EXPECT_EQ(clock->RightDigit()->GetFrameIndex(), c.right);
    EXPECT_EQ(clock->IsWarning(), c.warning);
    EXPECT_EQ(clock->Case()->GetAnimationState()->IsPlaying(), c.warning);
    // The frame is compared only when no warning runs, because a playing animation may stand on
    // any of its frames.
    if (!c.warning) {
      EXPECT_EQ(clock->Case()->GetFrameIndex(), 0);
    }
  }
}

TEST_F(Panels, TheClockPointerFollowsTheDirection) {
  ClockPanel* clock = Add<ClockPanel>(10, 30);
  struct Case {
    int16_t direction;
    bool shown;
    int frame;
    POINT at;
  };
  // Only directions 0 and 1 have a pointer: 0 places it above the panel's top edge at y -20, 1 low
  // down at y 39. For 2 and -1 it is hidden, yet GetAspect still returns the value that was set.
  const Case cases[] = {{0, true, 3, {20, -20}}, {2, false, 0, {}}, {1, true, 1, {20, 39}}, {-1, false, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    clock->SetAspect(c.direction);
    EXPECT_EQ(clock->GetAspect(), c.direction);
    EXPECT_EQ(clock->Pointer()->IsVisible() != 0, c.shown);
    // The frame and place of a hidden pointer are left open, so the empty values in those cases
    // are never compared.
    if (!c.shown) continue;
    EXPECT_EQ(clock->Pointer()->GetFrameIndex(), c.frame);
    EXPECT_EQ(clock->Pointer()->GetPosition().x, c.at.x);
    EXPECT_EQ(clock->Pointer()->GetPosition().y, c.at.y);
  }
}

TEST_F(Panels, TheLastTilePanelShowsItsStoredWords) {
  LastTilePanel* panel = Add<LastTilePanel>(0, 0);
  EXPECT_EQ(panel->GetSize().cx, 459);
  EXPECT_EQ(panel->GetSize().cy, 183);
  EXPECT_TRUE(panel->IsDraggable());
  // The qualified name selects the base class's Show with a flag. The panel's own Show, called
  // below without arguments, is the one that brings up the stored data.
  panel->GUI::Show(FALSE);
  const TileWord words[] = {{0x21, 0, 0, 0}, {0x35, 0, 0, 0}};
  // Two words are passed, and the 7 is a separate number that appears as the count text. It has no
  // bearing on how many rows are shown.
  panel->SetData("玩家甲", words, 2, 7, 0);
  EXPECT_FALSE(panel->IsVisible()) << "stored only";
  panel->Show();
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_STREQ(panel->NameText()->GetText(), "玩家甲");
  EXPECT_STREQ(panel->CountText()->GetText(), "7");
  EXPECT_EQ(panel->NameText()->GetPosition().x, 110);
  // One row for each word: two of the three rows are visible, and row 1 starts with the second
  // word, 0x35.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->TileRow(i)->IsVisible() != 0, i < 2) << i;
  EXPECT_EQ(panel->TileRow(1)->TileAt(0)->GetTileWord().code, 0x35);
  EXPECT_EQ(panel->TileRow(1)->GetStyle().gather, 3);
  EXPECT_FALSE(panel->DrawButton()->IsEnable());
  // The draw button starts disabled, so it is enabled before the click that has to send the note.
  panel->EnableButton(TRUE);
  panel->DrawButton()->Click();
  // ASSERT, because the next line reads element 0.
  ASSERT_EQ(notes_.NotesOf(kNotifyLastTileDraw).size(), 1u);
  EXPECT_EQ(notes_.NotesOf(kNotifyLastTileDraw)[0].sender, panel);
}

TEST_F(Panels, TheTrustMarkerCentresItsPictureAndPicturePanelsTakeTheirSize) {
  TrustMarker* marker = Add<TrustMarker>(10, 10);
  marker->SetSize(100, 60);
  // The two sizes fit a picture of 30 by 20: (100 - 30) / 2 = 35 and (60 - 20) / 2 = 20, then (50
  // - 30) / 2 = 10 and (40 - 20) / 2 = 10. The second size shows that the picture is centred anew
  // on each SetSize.
  EXPECT_EQ(marker->Picture()->GetPosition().x, 35);
  EXPECT_EQ(marker->Picture()->GetPosition().y, 20);
  marker->SetSize(50, 40);
  EXPECT_EQ(marker->Picture()->GetPosition().x, 10);
  EXPECT_EQ(marker->Picture()->GetPosition().y, 10);
  EXPECT_FALSE(marker->Picture()->IsEnabled());

  struct Case {
    PicturePanelKind kind;
    SIZE size;
    bool shadow;
  };
  const Case cases[] = {{kPictureWind, {40, 40}, false}, {kPictureBase, {90, 30}, true}, {kPictureBanker, {80, 30}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto* panel = new PicturePanel(c.kind);
    ASSERT_TRUE(panel->Create("picture", 1, 1, nullptr, 0));
    ASSERT_TRUE(kernel_->AddChild(panel, 0, 100));
    EXPECT_EQ(panel->GetSize().cx, c.size.cx);
    EXPECT_EQ(panel->GetSize().cy, c.size.cy);
    EXPECT_STREQ(panel->Picture()->GetName(), "数字左");
    // The wind picture has no shadow part and returns null for it, so code that uses ShadowPart
    // must check first.
    EXPECT_EQ(panel->ShadowPart() != nullptr, c.shadow);
  }
}

TEST_F(Panels, TheBandReportsDragsBeyondTenPixels) {
  SelectionBandLayer* layer = Add<SelectionBandLayer>(0, 0);
  layer->SetSize(400, 200);
  // The band's size and place hold only while the button is down, so a step copies them out for
  // the checks after the run.
  SIZE bandDuring{};
  POINT bandAt{};
  bool hiddenAfterShort = false;
  ASSERT_TRUE(RunSteps({
      MouseTo(50, 50), LeftButton(true), MouseTo(58, 59), LeftButton(false),
      [&] {
        // The first drag, 8 by 9 pixels, hides the layer on release. It has to be shown again
        // before the second drag can reach it.
        hiddenAfterShort = !layer->IsVisible() && !layer->Band()->IsVisible();
        layer->Show(TRUE);
      },
      MouseTo(70, 70), LeftButton(true), MouseTo(50, 50),
      [&] {
        bandDuring = layer->Band()->GetSize();
        bandAt = layer->Band()->GetPosition();
      },
      LeftButton(false),
  }));
  EXPECT_TRUE(hiddenAfterShort) << "a short drag still hides the layer";
  // The press is reported at once, before the length of the drag is known, so the short drag also
  // counts here.
  EXPECT_EQ(notes_.NotesOf(kNotifyBandPressed).size(), 2u);
  EXPECT_EQ(bandDuring.cx, 20);
  EXPECT_EQ(bandDuring.cy, 20);
  // The drag ran up and to the left, from 70 to 50, and the band still starts at its upper left
  // corner.
  EXPECT_EQ(bandAt.x, 50);
  EXPECT_EQ(bandAt.y, 50);
  const auto dragged = notes_.NotesOf(kNotifyBandDragged);
  ASSERT_EQ(dragged.size(), 1u) << "8 by 9 sends nothing";
  // The note carries the address of a RECT in wparam. Its edges are put in order: pressed at 70
  // and released at 50 gives left 50 and right 70.
  const RECT* rect = reinterpret_cast<const RECT*>(dragged[0].wparam);
  EXPECT_EQ(rect->left, 50);
  EXPECT_EQ(rect->top, 50);
  EXPECT_EQ(rect->right, 70);
  EXPECT_EQ(rect->bottom, 70);
  EXPECT_FALSE(layer->IsVisible());
}

}  // namespace
}  // namespace mahjong
