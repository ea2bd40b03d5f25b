// The list control over the core's row model: header clicks cycling the
// sort state with their notification, header drags that keep the column
// before at its minimum width, offsets never positive, and the user list's
// rows, cells and colours.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board_fixture.h"
#include "tilematch/client/list_ctrl.h"
#include "tilematch/engine/gui/adopt_child.h"

namespace tilematch::client::test {
namespace {

// Keeps the list's notifications.
class ListReports : public engine::GUI {
 public:
  LRESULT OnNotify(GUI*, UINT code, WPARAM wparam, LPARAM lparam) override {
    if (code != kNotifyList) return 0;
    // For a sort click lparam points to two numbers, the column and its new sort state. They are
    // copied during the call, so the event need not outlive it.
    if (wparam == frame::kListSortClick) {
      const auto* event = reinterpret_cast<const int32_t*>(lparam);
      sorts.emplace_back(event[0], event[1]);
    }
    // Each list event is kept, sort clicks included, in the order of arrival.
    events.push_back(uint32_t(wparam));
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> sorts;
  std::vector<uint32_t> events;
};

class ListCtrlTest : public BoardFixture {
 protected:
  // Puts up a 300 x 120 list with three columns of 80, 240 in all, so the columns fit without
  // scrolling. The recorder is made first because the list gets it as its receiver.
  void SetUp() override {
    BoardFixture::SetUp();
    if (HasFatalFailure()) return;
    reports_ = engine::AdoptChild(
        root_, std::make_unique<ListReports>(), [](ListReports& r) { return r.Create("reports", 1, 1, nullptr, 0) != FALSE; },
        0, 0);
    list_ = engine::AdoptChild(
        root_, std::make_unique<uiListCtrl>(),
        [this](uiListCtrl& l) { return l.Create("uiListCtrl", 300, 120, reports_, 0) != FALSE; }, 10, 10);
    ASSERT_NE(list_, nullptr);
    for (int c = 0; c < 3; ++c) ASSERT_EQ(list_->AddColumn(nullptr, 80), c);
  }
  ListReports* reports_ = nullptr;
  uiListCtrl* list_ = nullptr;
};

TEST_F(ListCtrlTest, HeaderClicksCycleTheSortState) {
  engine::GUI* header = list_->Header(1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(list_->SortState(1), 0);
  for (int i = 0; i < 3; ++i) list_->OnNotify(header, 259, 2, 0);
  // The state goes from 0 to 1, then to 2 and back to 1. Clicks do not bring back the unsorted
  // state 0.
  const std::vector<std::pair<int32_t, int32_t>> want = {{1, 1}, {1, 2}, {1, 1}};
  EXPECT_EQ(reports_->sorts, want);
  list_->OnNotify(header, 259, 1, 0);  // a press is no click
  EXPECT_EQ(reports_->sorts.size(), 3u);
}

TEST_F(ListCtrlTest, AHeaderDragKeepsTheColumnBeforeAtItsMinimum) {
  engine::GUI* second = list_->Header(1);
  POINT to{10, 7};
  // Dragging a header sets the width of the column before it. The point is passed in and changed:
  // x 10 is raised to the minimum width, and y is forced to 0 so that the header stays in its row.
  list_->OnChildDragging(second, to);
  EXPECT_EQ(list_->GetColumnWidth(0), uiListCtrl::kMinColumnWidth);
  EXPECT_EQ(to.x, uiListCtrl::kMinColumnWidth);
  EXPECT_EQ(to.y, 0);
  POINT wider{130, 0};
  list_->OnChildDragging(second, wider);
  EXPECT_EQ(list_->GetColumnWidth(0), 130);
  // The headers behind follow: column 0 at 130 plus column 1, still 80, puts header 2 at 210.
  EXPECT_EQ(list_->Header(2)->GetX(), 130 + 80);
  POINT first{40, 0};
  list_->OnChildDragging(list_->Header(0), first);
  EXPECT_EQ(first.x, 0);  // the first header stays
}

TEST_F(ListCtrlTest, OffsetsAreNeverPositive) {
  for (int r = 0; r < 10; ++r) list_->AddRow("row", true);
  list_->SetScrollOffset(5, 7);
  EXPECT_EQ(list_->ScrollX(), 0);
  EXPECT_EQ(list_->ScrollY(), 0);
  list_->SetScrollOffset(-20, -30);
  // Only the upper limit of zero is applied here. The columns fit and leave nothing to scroll
  // sideways, yet -20 is kept, so a caller has to mind the extent itself.
  EXPECT_EQ(list_->ScrollX(), -20);
  EXPECT_EQ(list_->ScrollY(), -30);
  // The headers move sideways together with the rows.
  EXPECT_EQ(list_->Header(0)->GetX(), -20);
  const frame::ListExtent extent = list_->GetContentExtent();
  EXPECT_EQ(extent.x, 0);                      // 240 wide in 300
  // Ten rows of 22 and the header of 22 make 242; less the height of 120, 122 are left to scroll.
  EXPECT_EQ(extent.y, 10 * 22 + 22 - 120);     // rows and header over the height
}

TEST_F(ListCtrlTest, PressesSelectRowsAndTellTheirTarget) {
  const uiListCtrl::RowKey first = list_->AddRow("a", true);
  const uiListCtrl::RowKey second = list_->AddRow("b", true);
  // y is 52: past the header of 22, a gap of 5 and the first row of 22, then 3 into the second
  // row. The right press below, at 30, falls into the first row.
  list_->OnLButton(20, 22 + 5 + 22 + 3, 1);  // the second row's band
  EXPECT_EQ(list_->Selected(), second);
  list_->OnRButton(20, 22 + 5 + 3, 1);
  EXPECT_EQ(list_->Selected(), first);
  // The selection changes before the press itself is told. The right press moves to another row,
  // so the old row is first unselected; the left press had none to unselect.
  const std::vector<uint32_t> want = {frame::kListSelected, frame::kListLeftSelect, frame::kListUnselected,
                                      frame::kListSelected, frame::kListRightSelect};
  std::vector<uint32_t> seen;
  // Layout events are left out, since they say nothing about the presses.
  for (uint32_t e : reports_->events)
    if (e != frame::kListLayout) seen.push_back(e);
  EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace tilematch::client::test
