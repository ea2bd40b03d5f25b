// The framework's list control in a headless window: selection by injected
// presses, header clicks and drags, scroll offsets and extent, the row pool,
// text limits and a saved picture of the selected band.
#include "frame/framework/list_ctrl.h"
#include "kernel_window.h"
#include "platform/display/display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace frame {
namespace {

using Key = uiListCtrl::RowKey;
using Event = std::pair<uint32_t, LPARAM>;  // (576 event or 84 state) with its lParam

class ListCtrl : public engine::test::KernelWindow {
 protected:
  // A 150 x 100 list at (10, 10) with three 45-wide columns and three rows.
  void Build() {
    // The list starts at (10, 10), so injected mouse positions are 10 larger in x and y than the
    // list's own coordinates.
    list_ = AddElement<uiListCtrl>("list", 10, 10, 150, 100);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(list_->AddColumn(0, nullptr), i);
    for (const char* text : {"one", "two", "three"}) keys_.push_back(list_->AddRow(text, TRUE));
    // Building the list may send notes of its own; dropping them lets Events() begin with what the
    // test does. Every test calls Build() first.
    notes_.notes.clear();
  }
  // Row and button events in order: 576 with its event (not the layouts),
  // and 84 as event 100 + state.
  std::vector<Event> Events() const {
    // Adding 100 keeps the button states apart from the event numbers: a 576 note with event 4
    // becomes {4, key}, and an 84 note with state 1 becomes {101, key}.
    std::vector<Event> out;
    for (const auto& n : notes_.notes) {
      if (n.sender != list_) continue;
      if (n.code == kListEventCode && n.wparam != kListLayout) out.emplace_back(n.wparam, n.lparam);
      if (n.code == 84) out.emplace_back(100 + n.wparam, n.lparam);
    }
    return out;
  }
  static LPARAM L(Key key) { return static_cast<LPARAM>(key); }

  uiListCtrl* list_ = nullptr;
  std::vector<Key> keys_;
};

TEST_F(ListCtrl, PressesSelectRows) {
  Build();
  // Three clicks: one on the first row, one on the second and one below the last row, with every
  // release part of the sequence too.
  EXPECT_TRUE(RunSteps({MouseTo(20, 30), LeftButton(true), LeftButton(false), MouseTo(20, 50), LeftButton(true),
                        LeftButton(false), MouseTo(20, 100), LeftButton(true), LeftButton(false)}));
  const std::vector<Event> want = {
      {4, L(keys_[0])}, {1, L(keys_[0])}, {101, L(keys_[0])},                     // first row
      {5, L(keys_[0])}, {4, L(keys_[1])}, {1, L(keys_[1])}, {101, L(keys_[1])},  // second row
      {5, L(keys_[1])}, {101, 0},                                                // below the rows
  };
  EXPECT_EQ(Events(), want);
  // The press below the rows cleared the selection: event 5 went out for the old row and the state
  // note carried 0 in place of a key.
  EXPECT_EQ(list_->GetSelected(), 0u);

  notes_.notes.clear();
  // The first call sends only 4, as nothing is selected; repeating it on the same row sends 5 and
  // then 4 again.
  list_->SelectItem(keys_[2]);
  list_->SelectItem(keys_[2]);
  // Called directly, so the point is in list coordinates: (10, 20) is the spot on the first row
  // that the injected (20, 30) hit above. Event 3 still carries keys_[2], the row selected at that
  // time, and the sequence ends with 4 and 2 for keys_[0].
  list_->OnLButton(10, 20, engine::kButtonDoubleClick);
  list_->OnRButton(10, 20, engine::kButtonDown);
  const std::vector<Event> again = {{4, L(keys_[2])}, {5, L(keys_[2])}, {4, L(keys_[2])}, {3, L(keys_[2])},
                                    {5, L(keys_[2])}, {4, L(keys_[0])}, {2, L(keys_[0])}};
  EXPECT_EQ(Events(), again);
}

TEST_F(ListCtrl, HeaderClicksSortAndDragsKeepTheMinimumWidth) {
  Build();
  list_->SetColumnWidth(0, 80);
  std::vector<int32_t> sorts;
  // Only queues the steps; the sort state is read when they run, once after each release.
  auto click = [&](std::vector<Step>& steps) {
    steps.push_back(MouseTo(15, 15));
    steps.push_back(LeftButton(true));
    steps.push_back(LeftButton(false));
    steps.push_back([&] { sorts.push_back(list_->GetSortState(0)); });
  };
  std::vector<Step> steps;
  // Three clicks on the same header give the states 1, 2 and 1, so after the first click the
  // header switches between two directions.
  for (int i = 0; i < 3; ++i) click(steps);
  // The first column is 80 wide and the list starts at 10, so its right edge is at x 90 and this
  // press lands 5 pixels into the second header. Dragging from there to the left narrows the first
  // column.
  steps.push_back(MouseTo(10 + 80 + 5, 15));
  steps.push_back(LeftButton(true));
  for (int x : {80, 50, 20, 2}) steps.push_back(MouseTo(x, 15));
  steps.push_back(LeftButton(false));
  EXPECT_TRUE(RunSteps(std::move(steps)));
  EXPECT_EQ(sorts, (std::vector<int32_t>{1, 2, 1}));
  size_t sortEvents = 0;
  // The condition counts as 0 or 1. A total of three shows that the drag's press and release did
  // not register as a sort click.
  for (const auto& n : notes_.notes) sortEvents += n.code == kListEventCode && n.wparam == kListSortClick;
  EXPECT_EQ(sortEvents, 3u);
  EXPECT_EQ(list_->GetColumnWidth(0), uiListCtrl::kMinColumnWidth);
  EXPECT_EQ(list_->GetColumnHeader(1)->GetX(), 45) << "headers side by side again";
  EXPECT_EQ(list_->GetColumnHeader(0)->GetX(), 0) << "the first header does not move";
}

TEST_F(ListCtrl, ScrollOffsetsAndExtent) {
  Build();
  // A positive x offset does not move the headers to the right: they stay at 0 and 90. The
  // negative one below shifts them all, to -30, 15 and 60.
  list_->SetScrollOffset(10, 5);
  EXPECT_EQ(list_->GetColumnHeader(0)->GetX(), 0);
  EXPECT_EQ(list_->GetColumnHeader(2)->GetX(), 90);
  list_->SetScrollOffset(-30, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list_->GetColumnHeader(i)->GetX(), 45 * i - 30);
  list_->SetScrollOffset(0, 0);
  for (int i = 3; i < 10; ++i) list_->AddRow("more", TRUE);
  EXPECT_EQ(list_->GetScrollExtent().y, 98);
  // Three columns of 45 take 135 of the 150 pixels, so there is nothing to scroll sideways even
  // with ten rows.
  EXPECT_EQ(list_->GetScrollExtent().x, 0);
}

TEST_F(ListCtrl, RowsColumnsAndTheirLimits) {
  Build();
  EXPECT_EQ(list_->AddColumn(0, nullptr), -1) << "refused while rows exist";
  EXPECT_EQ(list_->GetColumnCount(), 3);
  list_->SelectItem(keys_[1]);
  EXPECT_EQ(list_->RemoveRow(keys_[1]), 2);
  EXPECT_EQ(list_->GetSelected(), 0u) << "removing the selected row drops the selection";
  // The new row gets the removed row's key, so a key kept across RemoveRow can later name a
  // different row. The next check makes sure the new row does not inherit the old selection with
  // it.
  const Key reused = list_->AddRow("new", TRUE);
  EXPECT_EQ(reused, keys_[1]) << "the removed row's record";
  EXPECT_EQ(list_->GetSelected(), 0u);
  EXPECT_STREQ(list_->GetItemText(reused, 0), "new");

  // Columns 0 to 2 exist, so 3 is the first index out of range; a refused call returns 0.
  EXPECT_EQ(list_->SetItemText(reused, 3, "x"), 0) << "no such column";
  EXPECT_EQ(list_->SetItemText(12345, 0, "x"), 0) << "no such row";
  EXPECT_EQ(list_->SetItemValue(reused, 1, 0xFF00FF00u), 0xFFFFFFFFu);
  struct Cut {
    std::string text;
    size_t kept;
  };
  // A cell keeps at most 259 bytes and never half of a two-byte character. 258 letters and such a
  // character make 260, so the whole character is dropped and 258 remain; 257 letters and the
  // character fit exactly. The return value is the number of bytes kept.
  const Cut cuts[] = {{std::string(300, 'a'), 259},
                      {std::string(258, 'a') + "\xB0\xA1", 258},
                      {std::string(257, 'a') + "\xB0\xA1", 259}};
  for (const Cut& c : cuts) EXPECT_EQ(list_->SetItemText(reused, 2, c.text.c_str()), static_cast<int32_t>(c.kept));
  EXPECT_EQ(list_->RemoveAllRows(), 0);
  // Index 3 shows that the three existing columns survived RemoveAllRows.
  EXPECT_EQ(list_->AddColumn(0, nullptr), 3) << "allowed again without rows";
}

TEST_F(ListCtrl, TheSelectedBandIsFilled) {
  Build();
  list_->SetSelectBkColor(0xFF2040C0u);
  list_->SelectItem(keys_[1]);
  uint32_t band = 0, other = 0;
  const std::string dir = FRAME_TEST_PICTURES;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(RunSteps({[&] {},
                        [&] {
                          // x 150 is 140 in the list, past the last column's end at 135, so the
                          // band must reach beyond the columns. y 50 is the height that hit the
                          // second row in the press test, and 35 lies above it. The pixel value
                          // has no alpha, hence the comparison with 0x2040C0.
                          band = Pixel(150, 50);
                          other = Pixel(150, 35);
                          EXPECT_TRUE(platform::display::SaveWindowPng(window_, dir + "/list_selected.png"));
                        }}));
  EXPECT_EQ(band, 0x2040C0u);
  EXPECT_NE(other, 0x2040C0u);
}

}  // namespace
}  // namespace frame
