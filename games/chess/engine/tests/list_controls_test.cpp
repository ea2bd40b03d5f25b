// The text log of the game area and its scroll bar on a headless window:
// the 300-line cap with recycled lines, the newest line at the bottom, the
// wheel's step and the scroll bar's notifications.
#include "chess/engine/list_controls.h"
#include "gui_fixture.h"
#include "platform/user/input.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace chess::engine {
namespace {

using test::Note;
using test::Recorder;

// Fixture that puts a 200 x 150 log at (20, 10) of a 240 x 180 window. The scroll bar's look has
// to be registered before the log is created. After AddChild the fixture keeps log_ only as a
// plain pointer and never deletes it.
class TextLog : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The scroll bar skin: arrows, thumb and the track picture.
    const uint8_t shades[4][3] = {{0x6A, 0x50, 0x30}, {0x8A, 0x6A, 0x40}, {0x4A, 0x38, 0x20}, {0x40, 0x40, 0x40}};
    std::string xml = "<animation>";
    // The frame index in the look equals i. Frames 0 to 11 are 12 x 12 and frame 12 is the 12 x 40
    // track. Frames 4 to 7 get 40 more green: i = 5 takes shades[1], so its green is 0x6A + 40 =
    // 0x92.
    for (int i = 0; i < 13; ++i) {
      const std::string name = "sb" + std::to_string(i);
      const uint8_t* c = i == 12 ? shades[3] : shades[i % 4 == 3 ? 3 : i % 4 % 3];
      Write(name + ".png", ::engine::test::SolidPng(12, i == 12 ? 40 : 12, c[0], c[1] + (i >= 4 && i < 8 ? 40 : 0), c[2]));
      ASSERT_TRUE(LoadResource(1, name.c_str(), (name + ".png").c_str(), 0));
      xml += "<aniframe texture=\"" + name + "\" rectangle=\"0, 0, 12, " + (i == 12 ? "40" : "12") + "\" alpha=\"255\"/>";
    }
    xml += "</animation>";
    // Type 1 above took a file name, type 2 takes the XML itself with its length. The frames name
    // their textures, so the pictures are loaded first.
    ASSERT_TRUE(LoadResource(2, "Game.ScrollBarV_NoArrow", xml.data(), static_cast<DWORD>(xml.size())));
    MakeWindow(240, 180);
    StartShell(100);
    log_ = new TextLogView;
    ASSERT_TRUE(log_->Create("moves", 200, 150, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(log_, 20, 10));
  }
  TextLogView* log_ = nullptr;
};

TEST_F(TextLog, ThreeHundredLinesAtMost) {
  EXPECT_FALSE(log_->RemoveNewest()) << "an empty log";
  EXPECT_EQ(log_->items()->LineCount(), 0);
  for (int i = 1; i <= 301; ++i) ASSERT_TRUE(log_->AddLine(0xFFFFFFFFu, ("line " + std::to_string(i)).c_str()));
  TextItems* items = log_->items();
  EXPECT_EQ(items->LineCount(), 300);
  EXPECT_STREQ(static_cast<uiTextCtrl*>(items->GetNextChild(nullptr))->GetText(), "line 2") << "the oldest went";
  EXPECT_EQ(items->RecycledCount(), 0u) << "its element took the new line";
  EXPECT_TRUE(log_->RemoveNewest());
  EXPECT_EQ(items->LineCount(), 299);
  EXPECT_EQ(items->RecycledCount(), 1u);
  log_->Clear();
  EXPECT_EQ(items->LineCount(), 0);
  EXPECT_EQ(items->RecycledCount(), 300u);
  EXPECT_EQ(log_->scrollBar()->GetRange(), 0);
}

TEST_F(TextLog, TheNewestLineShowsAtTheBottom) {
  for (int i = 1; i <= 20; ++i) log_->AddLine(i % 2 ? 0xFFFF6060u : 0xFFE0E0E0u, (std::to_string(i) + ". 炮二平五").c_str());
  TextItems* items = log_->items();
  GUI* newest = items->GetLastChild(nullptr);
  EXPECT_EQ(newest->GetY() + newest->GetHeight(), items->GetHeight()) << "at the end the newest is lowest";
  const int32_t content = items->ContentHeight();
  EXPECT_GT(content, 0);
  EXPECT_EQ(log_->scrollBar()->GetRange(), content);
  EXPECT_EQ(log_->scrollBar()->GetPos(), content);
  // The wheel moves by 10: up shows older lines.
  POINT over = Screen(60, 60);
  // Puts the pointer over the log before the wheel turns, with a tick between two moves to
  // different pixels.
  platform::user::InjectMouseMove(over.x, over.y);
  SendMessageA(window_, kShellTickMessage, 0, 0);
  platform::user::InjectMouseMove(over.x + 1, over.y);
  Drain();
  platform::user::InjectMouseWheel(120);
  Drain();
  EXPECT_EQ(log_->scrollBar()->GetPos(), content - 10);
  // One notch up moves the lines down by 10, so the newest line hangs 10 pixels below the visible
  // box.
  EXPECT_EQ(newest->GetY() + newest->GetHeight(), items->GetHeight() + 10);
  platform::user::InjectMouseWheel(-120);
  Drain();
  EXPECT_EQ(log_->scrollBar()->GetPos(), content);
  log_->scrollBar()->SetPos(0);
  // The positions are read only after three more ticks, counted from the present number because
  // the shell has been ticking since SetUp.
  const uint32_t goal = shell()->ticksHandled() + 3;
  ASSERT_TRUE(Pump([&] { return shell()->ticksHandled() >= goal; }));
  GUI* oldest = items->GetNextChild(nullptr);
  // Position 0 shows the first line at the top; the content counts one
  // pixel per line that the layout does not leave between the lines.
  EXPECT_EQ(oldest->GetY(), items->LineCount());
  SavePicture("text_log.png");
}

TEST_F(TextLog, TheScrollBarsPositionAndNotices) {
  Recorder target;
  ASSERT_TRUE(target.Create("target", 1, 1, nullptr, 0));
  auto* bar = new uiScrollBar;
  ScrollBarStyle style;
  style.animation = "Game.ScrollBarV_NoArrow";
  ASSERT_TRUE(bar->Create("bar", style, 100, &target));
  ASSERT_TRUE(shell()->AddChild(bar, 225, 10));
  EXPECT_EQ(bar->GetWidth(), 12);
  bar->SetRange(50, 80, 5);
  EXPECT_EQ(bar->GetPage(), 50) << "the page is clamped to the range";
  // 70 is beyond the range and becomes 50. Setting 50 again still returns true but sends nothing,
  // and SetRange sent no such notice either, so the recorder holds a single note with the clamped
  // position.
  EXPECT_TRUE(bar->SetPos(70));
  EXPECT_EQ(bar->GetPos(), 50);
  EXPECT_TRUE(bar->SetPos(50));
  EXPECT_EQ(target.Of(kNotifyScrollChanged), (std::vector<Note>{{bar, 561, 50, 0}})) << "only a change notifies";
  // The thumb's top is at 76 of 100; with a thumb 12 high, 12 pixels stay free below it.
  EXPECT_EQ(bar->GetThumb()->GetY(), 100 - 12 - 12) << "the thumb at the end of its way";
  bar->SetRange(0, 0, 0);
  EXPECT_FALSE(bar->GetThumb()->IsVisible());
  uiScrollBar few;
  style.animation = "look_missing";
  EXPECT_FALSE(few.Create("few", style, 100, nullptr));
  TakeLog();
}

}  // namespace
}  // namespace chess::engine
