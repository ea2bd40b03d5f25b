// The text view: the 300-line limit, wrapping into display lines, the bar
// at the newest line and the wheel moving it by 10.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "platform/user/winuser.h"
#include "tilematch/client/text_view.h"

namespace tilematch::client::test {
namespace {

// Each test gets an empty 200 x 200 view at (300, 100) of the root.
class TextViewTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    if (HasFatalFailure()) return;
    view_ = new TextView;
    ASSERT_TRUE(view_->Create("m_lpTextView", 200, 200, nullptr, 0));
    ASSERT_TRUE(root_->AddChild(view_, 300, 100));
    view_->SetSize(200, 200);
  }
  // Walks the list's children from the first, so 0 is the oldest line kept. Past the end it
  // returns null; the cast relies on the children all being text controls.
  engine::uiTextCtrl* Line(int i) const {
    GUI* child = view_->list()->GetNextChild(nullptr);
    for (int k = 0; k < i && child != nullptr; ++k) child = view_->list()->GetNextChild(child);
    return static_cast<engine::uiTextCtrl*>(child);
  }
  TextView* view_ = nullptr;
};

TEST_F(TextViewTest, KeepsTheNewest300Lines) {
  for (int i = 1; i <= 301; ++i) view_->AppendLine(0xFFFFFFFF, ("line " + std::to_string(i)).c_str());
  EXPECT_EQ(view_->list()->GetChildCount(), 300);
  EXPECT_EQ(Line(0)->text(), "line 2");
  EXPECT_EQ(Line(299)->text(), "line 301");
  // The newest line sits on the list's bottom edge, the bar at its end.
  EXPECT_EQ(Line(299)->GetY() + Line(299)->GetHeight(), view_->list()->GetHeight());
  EXPECT_EQ(view_->bar()->position(), view_->bar()->range());
  EXPECT_GT(view_->bar()->range(), 0);
}

// Thirty characters break into 23 and 7, joined by a newline within a single child, so the item
// gets taller but the count stays 2.
TEST_F(TextViewTest, LongLinesWrapIntoDisplayLinesOfOneItem) {
  const std::string thirty(30, 'w');
  view_->AppendLine(0xFFFFFF00, thirty.c_str());
  view_->AppendLine(0xFFFFFF00, "short");
  ASSERT_EQ(view_->list()->GetChildCount(), 2);
  EXPECT_EQ(Line(0)->text(), std::string(23, 'w') + "\n" + std::string(7, 'w'));
  EXPECT_GT(Line(0)->GetHeight(), Line(1)->GetHeight());
  EXPECT_EQ(Line(0)->GetY() + Line(0)->GetHeight(), Line(1)->GetY());
}

TEST_F(TextViewTest, WheelMovesTheBarByTenAndTheLinesFollow) {
  for (int i = 0; i < 40; ++i) view_->AppendLine(0xFFFFFFFF, ("message " + std::to_string(i)).c_str());
  const int32_t range = view_->bar()->range();
  // The two upward steps need at least 20 units of travel, or the bar would stop at 0.
  ASSERT_GT(range, 20);
  ASSERT_EQ(view_->bar()->position(), range);
  const int32_t bottom = Line(39)->GetY();
  POINT at = {400, 200};
  // Wheel messages carry screen coordinates and mouse moves client ones, so only the wheel uses
  // the converted point. The move first puts the pointer at the view's centre.
  ClientToScreen(window_, &at);
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(400, 200));
  struct Step {
    int delta;
    int32_t position;
  };
  // The last step scrolls down at the end already reached and must leave the position unchanged.
  const Step steps[] = {{120, range - 10}, {120, range - 20}, {-120, range - 10}, {-120, range}, {-120, range}};
  for (const Step& s : steps) {
    // The delta is a signed value in the high word; the cast turns -120 into 0xFF88.
    SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(s.delta)), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(view_->bar()->position(), s.position) << s.delta;
    EXPECT_EQ(view_->list()->offset(), range - s.position);
    EXPECT_EQ(Line(39)->GetY(), bottom + range - s.position);
    for (int i = 0; i < 40; ++i) {
      // A line cut by either edge counts as outside and must be hidden.
      const bool inside = Line(i)->GetY() >= 0 && Line(i)->GetY() + Line(i)->GetHeight() <= view_->list()->GetHeight();
      EXPECT_EQ(Line(i)->IsVisible() != 0, inside) << i;
    }
  }
  std::printf("picture: %s\n", SavePicture("text-view").c_str());
}

}  // namespace
}  // namespace tilematch::client::test
