// The skinned header and list: layout, hot row, row height, custom draw and
// the sort state.
#include "QrLib/Controls/QrListCtrl.h"
#include "QrLib/Painter/SkinImage.h"
#include "skin_support.h"
#include "window_test_support.h"

#include <memory>
#include <vector>

namespace {

using QrLib::QrHeaderCtrl;
using QrLib::QrListCtrl;

// Records the sort state as it stands when Sort is called, so the column and direction must
// already be updated by then.
class RecordingList : public QrListCtrl {
 public:
  void Sort() override { sorts.emplace_back(SortColumn(), Ascending()); }
  void OnHotRowChanged(int row) override { hot_rows.push_back(row); }
  std::vector<std::pair<int, bool>> sorts;
  std::vector<int> hot_rows;
};

class ListCtrlTest : public qr_test::WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 50, 40, 400, 300, 0, 0));
    windows_.push_back(parent_.m_hWnd);
  }
  // The order matters: a report-style list makes its own header, so the header can be subclassed
  // only after Create. Its height is set before the rows are inserted, and eight rows leave empty
  // space at the bottom of the 200-pixel list for the hot-row test.
  void MakeList(DWORD style = 0) {
    ASSERT_TRUE(list_.Create(WS_VISIBLE | LVS_REPORT | style, CRect(0, 0, 300, 200), &parent_, 77));
    ASSERT_TRUE(header_.SubclassWindow(list_.GetHeaderCtrl()->m_hWnd));
    header_.SetHeight(15);
    list_.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    list_.InsertColumn(1, "score", LVCFMT_RIGHT, 80);
    for (int i = 0; i < 8; ++i) list_.InsertItem(i, ("row " + std::to_string(i)).c_str());
  }
  CRect Row(int i) {
    CRect r;
    list_.GetItemRect(i, &r, LVIR_BOUNDS);
    return r;
  }
  CWnd parent_;
  RecordingList list_;
  QrHeaderCtrl header_;
};

TEST_F(ListCtrlTest, HeaderHeightPutsTheFirstRowBelowIt) {
  MakeList();
  CRect header;
  header_.GetWindowRect(&header);
  EXPECT_EQ(header.Height(), 15);
  EXPECT_EQ(Row(0).top, 15);
  header_.SetHeight(0);  // the header's own height again
  // One pixel more in height is a real size change, which makes the list place its header again;
  // setting the same size would not.
  list_.SetWindowPos(nullptr, 0, 0, 300, 201, SWP_NOMOVE | SWP_NOZORDER);
  header_.GetWindowRect(&header);
  EXPECT_GT(header.Height(), 15);
  EXPECT_EQ(Row(0).top, header.Height());
}

TEST_F(ListCtrlTest, ColumnClicksToggleTheDirectionAndStartNewColumnsAscending) {
  MakeList();
  struct Click {
    int column;
    int sort_column;
    bool ascending;
  };
  // A repeated click flips the direction, and a change of column starts ascending. The last click
  // returns to column 0, which was left descending, and expects ascending again: a column's
  // earlier direction is not remembered.
  const Click clicks[] = {{0, 0, true}, {0, 0, false}, {1, 1, true}, {1, 1, false}, {1, 1, true}, {0, 0, true}};
  std::vector<std::pair<int, bool>> expected;
  CRect first;
  header_.GetItemRect(0, &first);
  int n = 0;
  for (const Click& c : clicks) {
    CRect r;
    header_.GetItemRect(c.column, &r);
    // Presses alternate between 10 and 30 pixels from the column's left edge, which keeps two in a
    // row on one column too far apart to pair up. Both spots stay well inside the 80-pixel column,
    // away from the dividers.
    Press(header_.m_hWnd, r.left + 10 + 20 * (n++ % 2), r.top + 5);  // never a double click
    Release();
    expected.emplace_back(c.sort_column, c.ascending);
  }
  // Comparing whole lists also proves that one click causes exactly one Sort.
  EXPECT_EQ(list_.sorts, expected);
}

TEST_F(ListCtrlTest, HotRowIsReportedOnceAndOnlyItsRowsRepaint) {
  MakeList();
  MoveTo(list_.m_hWnd, 20, Row(3).top + 2);
  ASSERT_EQ(list_.hot_rows, std::vector<int>{3});
  // Painting now empties the update area, so what is found later comes from the move from row 3 to
  // row 5 alone.
  parent_.UpdateWindow();
  list_.UpdateWindow();
  // Sent directly rather than injected, so no queued paint can run in between and clear the update
  // area. The second message stays within row 5 and must not be reported again.
  list_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, Row(5).top + 2));
  list_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(24, Row(5).top + 4));
  EXPECT_EQ(list_.hot_rows, (std::vector<int>{3, 5}));
  EXPECT_EQ(list_.HotRow(), 5);
  // Update areas are kept as bounding rectangles: rows 3 to 5, nothing else.
  CRect update;
  ASSERT_TRUE(GetUpdateRect(list_.m_hWnd, &update, FALSE));
  CRect both, row3 = Row(3), row5 = Row(5);
  UnionRect(&both, &row3, &row5);
  EXPECT_EQ(update, both);
  MoveTo(list_.m_hWnd, 20, 190);  // below the last row
  EXPECT_EQ(list_.hot_rows.back(), -1);
}

TEST_F(ListCtrlTest, SetRowHeightMakesTheListMeasureAgain) {
  MakeList(LVS_OWNERDRAWFIXED);
  list_.SetRowHeight(18);
  EXPECT_EQ(Row(1).top - Row(0).top, 18);
  // A second, different height shows that measuring is repeated on each change, not just the first
  // time.
  list_.SetRowHeight(30);
  EXPECT_EQ(Row(1).top - Row(0).top, 30);
  EXPECT_EQ(Row(0).top, 15);
}

TEST_F(ListCtrlTest, CustomDrawAsksForItemsAndPaintsTheirTextRed) {
  MakeList();
  NMLVCUSTOMDRAW cd{};
  // The message goes to the parent, as a real notification would, yet the list supplies the
  // answer; the handle and the id 77 must match those of the created list.
  cd.nmcd.hdr = NMHDR{list_.m_hWnd, 77, static_cast<UINT>(NM_CUSTOMDRAW)};
  struct Stage {
    DWORD stage;
    LRESULT answer;
  };
  for (Stage s : {Stage{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW}, Stage{CDDS_ITEMPREPAINT, CDRF_DODEFAULT},
                  Stage{CDDS_ITEMPOSTPAINT, 0}, Stage{CDDS_POSTPAINT, 0}}) {
    cd.nmcd.dwDrawStage = s.stage;
    // The record is reused for all stages, so the colour is reset each time; otherwise the red
    // from the item stage would still be there in the next one.
    cd.clrText = RGB(0, 0, 0);
    EXPECT_EQ(parent_.SendMessage(WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&cd)), s.answer) << s.stage;
    EXPECT_EQ(cd.clrText, s.stage == CDDS_ITEMPREPAINT ? RGB(255, 2, 2) : RGB(0, 0, 0));
  }
}

// Header skin: a 4-pixel red start, a green span, a 4-pixel blue end, 15 high.
void LoadHeaderSkin() {
  // The initialiser of a local static runs once per process, so several tests share one load. The
  // folder is static too, which keeps the image file on disk as long as the skin may be used.
  static bool loaded = [] {
    static skin_test::TempFolder folder("header");
    std::vector<uint8_t> px;
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 12; ++x) {
        uint8_t r = x < 4 ? 255 : 0, g = x >= 4 && x < 8 ? 255 : 0, b = x >= 8 ? 255 : 0;
        px.insert(px.end(), {r, g, b, 255});
      }
    }
    folder.Write("Head.png", skin_test::MakePng(12, 15, 8, 6, px));
    folder.Write("ListCtrl.xml",
                 "<List Name=\"ListCtrl\" Imagefile=\"Head.png\" RelativePath=\"1\">"
                 "<I Name=\"HeadCtrl.StartHover\" XPos=\"0\" YPos=\"0\" Width=\"4\" Height=\"15\"/>"
                 "<I Name=\"HeadCtrl.SpanHover\" XPos=\"4\" YPos=\"0\" Width=\"4\" Height=\"15\"/>"
                 "<I Name=\"HeadCtrl.EndHover\" XPos=\"8\" YPos=\"0\" Width=\"4\" Height=\"15\"/></List>");
    QrLib::SkinImageManager::Instance().LoadXml(folder.System("ListCtrl.xml"));
    return true;
  }();
  (void)loaded;
}

// Adds painted output to the list fixture. The skin is registered before the header loads it, and
// the titles are set before the redraw. RDW_UPDATENOW paints before the call returns, so the
// surface already holds the finished header when the tests read it.
class HeaderPaintTest : public ListCtrlTest {
 protected:
  void SetUp() override {
    ListCtrlTest::SetUp();
    LoadHeaderSkin();
    MakeList();
    header_.LoadSkin();
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = const_cast<char*>("a column title far too long for it");
    header_.SetItem(0, &item);
    item.pszText = const_cast<char*>("ab");
    header_.SetItem(1, &item);
    parent_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    surface_ = platform::display::WindowSurface(parent_.m_hWnd);
  }
  // The header lies at (0, 0) of the top-level window.
  uint32_t At(int x, int y) const { return surface_->GetPixel(x, y) & 0xFFFFFF; }
  // Text ink over the green span or the blue end: any red in the pixel.
  bool Ink(int x, int y) const { return (At(x, y) >> 16 & 0xFF) > 40; }
  // The leftmost and rightmost columns in [from, to) holding text ink.
  std::pair<int, int> WhiteSpan(int from, int to) const {
    // Both stay -1 when the range holds no ink.
    int first = -1, last = -1;
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < 15; ++y) {
        if (Ink(x, y)) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    return {first, last};
  }
  std::shared_ptr<platform::gdi::PixelBuffer> surface_;
};

TEST_F(HeaderPaintTest, ColumnsGetStartSpanAndEndImages) {
  // Column 0 spans 0..100, column 1 100..180; the span fills the rest.
  struct Spot {
    int x;
    uint32_t colour;
  };
  // A full channel of 255 in the image reads back as 0xFE. End images begin 4 pixels before the
  // column's edge, at 96 and 176, and x = 250 lies past the last column, where the span goes on.
  for (Spot s : {Spot{0, 0xFE0000}, Spot{3, 0xFE0000}, Spot{4, 0x00FE00}, Spot{95, 0x00FE00}, Spot{96, 0x0000FE},
                 Spot{99, 0x0000FE}, Spot{100, 0xFE0000}, Spot{176, 0x0000FE}, Spot{250, 0x00FE00}}) {
    EXPECT_EQ(At(s.x, 1), s.colour) << s.x;
  }
}

TEST_F(HeaderPaintTest, LongTextsEndInAnEllipsisTwoPixelsBeforeTheEdge) {
  auto [first, last] = WhiteSpan(4, 100);
  EXPECT_GE(first, 6);
  EXPECT_LT(last, 98);
  // Ink this close to the edge shows that the title was cut to fit rather than merely being short.
  EXPECT_GT(last, 86);  // the dots
}

TEST_F(HeaderPaintTest, ARightAlignedColumnStillDrawsLeftAligned) {
  auto [first, last] = WhiteSpan(104, 176);
  EXPECT_GE(first, 106);
  EXPECT_LE(first, 108);
  // The column was inserted with LVCFMT_RIGHT. Right-aligned, the short title would end near 180;
  // ending before 120 rules that out.
  EXPECT_LT(last, 120);
}

}  // namespace
