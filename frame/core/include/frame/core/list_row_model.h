// The rows of a multi-column list without its element: keyed rows of text
// cells, the records of removed rows reused oldest first, one selection, the
// columns' sort states, the scroll offsets and the content extent, and the
// row bands under the header line. Each engine generation's list element
// keeps one and draws and notifies around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace frame {

inline constexpr uint32_t kListCellColor = 0xFFFFFFFFu;

// What a list tells its target (wParam of its notification code).
enum ListEvent : uint32_t {
  kListLeftSelect = 1,   // lParam the row key
  kListRightSelect = 2,  // lParam the row key
  kListDoubleClick = 3,  // lParam the selection or 0
  kListSelected = 4,     // lParam the row key
  kListUnselected = 5,   // lParam the previous key
  kListSortClick = 6,    // lParam int[2] {column, sort state}, valid during the call
  kListLayout = 7,       // layout, content size or offset changed
};

struct ListCell {
  uint32_t kind = 0;  // 0 text, 1 image (generations with image cells)
  uint32_t color = kListCellColor;
  std::string text;
  int32_t image = 0;
};

struct ListRow {
  std::vector<ListCell> cells;
  uint32_t color = 0;  // the row's fill, drawn only when its alpha is not 0
  uint64_t value = 0;  // the owner's value of the row
};

struct ListColumn {
  void* header = nullptr;  // the generation's header element
  int32_t sort = 0;        // 0 never clicked, then 1 and 2 in turn
};

struct ListModelSettings {
  int32_t rowHeight = 18;
  int32_t headerHeight = 18;  // at first; grows to the tallest header
  int32_t minColumnWidth = 45;
  int32_t contentWidth = 45;  // before the first column layout
  int32_t contentHeight = 18; // before the first row change
  size_t maxCellText = 259;   // bytes, cut on a character boundary
  int32_t rowGap = 0;         // between the header line and the first row
  // A reused record's cells start empty (else the cells beyond the first
  // keep their text and colour).
  bool freshReusedCells = false;
};

struct ListExtent {
  int32_t x = 0;
  int32_t y = 0;
};

class ListRowModel {
 public:
  using RowKey = uintptr_t;

  explicit ListRowModel(ListModelSettings settings = {});
  ListRowModel(const ListRowModel&) = delete;
  ListRowModel& operator=(const ListRowModel&) = delete;

  const ListModelSettings& settings() const { return settings_; }

  // Columns may be added only while there are no rows.
  bool CanAddColumn() const { return rows_.empty(); }
  // The new index, -1 while rows exist.
  int32_t AddColumn(void* header);
  // Removes column n (nothing outside the columns); cells are not touched.
  void RemoveColumn(int32_t n);
  void RemoveAllColumns() { columns_.clear(); }
  int32_t ColumnCount() const { return static_cast<int32_t>(columns_.size()); }
  const std::vector<ListColumn>& columns() const { return columns_; }
  template <typename Header>
  Header* HeaderOf(int32_t index) const {
    return index >= 0 && index < ColumnCount() ? static_cast<Header*>(columns_[static_cast<size_t>(index)].header)
                                               : nullptr;
  }
  // The index of the column of a header, -1 for none.
  int32_t ColumnOf(const void* header) const;
  int32_t SortState(int32_t column) const;
  // 0 -> 1, 1 -> 2, 2 -> 1; the new state, 0 for no such column.
  int32_t CycleSort(int32_t column);
  // A click on a header: its column's sort state moves on and
  // tell(kListSortClick, {column, state}) follows; false for no header.
  template <typename Tell>
  bool ClickHeader(const void* header, Tell&& tell) {
    const int32_t column = ColumnOf(header);
    if (column < 0) return false;
    int32_t event[2] = {column, CycleSort(column)};
    tell(kListSortClick, event);
    return true;
  }
  // Places the headers side by side from the horizontal offset:
  // place(header, x) puts one there and answers its width. The sum is the
  // content width.
  template <typename Header, typename Place>
  void PlaceHeaders(Place&& place) {
    int32_t x = scrollX_;
    for (const ListColumn& c : columns_) x += place(*static_cast<Header*>(c.header), x);
    contentWidth_ = x - scrollX_;
  }

  int32_t HeaderHeight() const { return headerHeight_; }
  // The header line is as tall as the tallest header ever added.
  void GrowHeaderHeight(int32_t height);
  // Where a header border dragged to x stops: never less than the minimum
  // width right of the left edge of the column before it.
  int32_t DragStop(int32_t x, int32_t left_edge) const;
  // Where the header of a column dragged towards x stays: the first keeps
  // its place; another one's left border resizes the column before it
  // (resize(header, width)) down to the minimum width. left(header) is a
  // header's left edge.
  template <typename Header, typename Left, typename Resize>
  int32_t DragHeader(int32_t column, int32_t x, Left&& left, Resize&& resize) const {
    if (column == 0) return left(*HeaderOf<Header>(0));
    Header& before = *HeaderOf<Header>(column - 1);
    const int32_t edge = left(before);
    const int32_t to = DragStop(x, edge);
    resize(before, to - edge);
    return to;
  }

  // A new row from the oldest removed record, or a new one, with one cell per
  // column and the text in its first; 0 without columns.
  RowKey AddRow(const char* text, bool append);
  // The remaining row count (also when the key is none); removing the
  // selected row drops the selection.
  int32_t RemoveRow(RowKey key);
  void RemoveAllRows();
  // Frees every row and every kept record.
  void FreeAll();
  bool HasRow(RowKey key) const { return key != 0 && IndexOf(key) >= 0; }
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }
  // The row at a place in the list's order, 0 outside it.
  RowKey RowAt(int32_t index) const;
  int32_t IndexOf(RowKey key) const;
  const ListRow* FindRow(RowKey key) const;
  ListRow* FindRow(RowKey key) { return const_cast<ListRow*>(std::as_const(*this).FindRow(key)); }
  // Null unless the key is a row and 0 <= column < the column count.
  const ListCell* FindCell(RowKey key, int32_t column) const;
  ListCell* FindCell(RowKey key, int32_t column) {
    return const_cast<ListCell*>(std::as_const(*this).FindCell(key, column));
  }
  // The stored length, 0 when the cell does not exist.
  int32_t SetCellText(RowKey key, int32_t column, const char* text);
  // The previous colour, 0 when the cell does not exist.
  uint32_t SetCellColor(RowKey key, int32_t column, uint32_t color);

  // The key when it is a row, else 0; the selection afterwards.
  RowKey Select(RowKey key);
  // The same, telling tell(kListUnselected, previous) when a row was
  // selected, then tell(kListSelected, key) when the key is a row.
  template <typename Tell>
  RowKey Select(RowKey key, Tell&& tell) {
    if (selected_ != 0) tell(kListUnselected, selected_);
    if (Select(key) != 0) tell(kListSelected, key);
    return selected_;
  }
  RowKey Selected() const { return selected_; }

  // Positive values count as 0.
  void SetScrollOffset(int32_t x, int32_t y);
  int32_t ScrollX() const { return scrollX_; }
  int32_t ScrollY() const { return scrollY_; }
  // The sum of the column widths at the last column layout.
  void SetContentWidth(int32_t width) { contentWidth_ = width; }
  int32_t ContentWidth() const { return contentWidth_; }
  // Rows x row height at the last row change, scroll offset or `MeasureRows`.
  int32_t ContentHeight() const { return contentHeight_; }
  void MeasureRows() { contentHeight_ = RowCount() * settings_.rowHeight; }
  // How far the content overhangs a view of this size, never negative.
  ListExtent Extent(int32_t width, int32_t height) const;

  // Each row whose band shows in a view of this height, in order: visit(row,
  // key, index, band top), the top relative to the view's. The bands start
  // under the header line, moved by the vertical offset.
  template <typename Visit>
  void ForEachShownRow(int32_t height, Visit&& visit) const {
    int32_t band = scrollY_ + headerHeight_ + settings_.rowGap;
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (band > height) break;
      if (band + settings_.rowHeight > 0)
        visit(*rows_[i], KeyOf(*rows_[i]), static_cast<int32_t>(i), band);
      band += settings_.rowHeight;
    }
  }
  // Each cell of a row whose column shows between left and right:
  // visit(cell, column left, column right); span(header) gives a header's
  // left and right.
  template <typename Header, typename Span, typename Visit>
  void ForEachShownCell(const ListRow& row, int32_t left, int32_t right, Span&& span, Visit&& visit) const {
    for (size_t i = 0; i < columns_.size() && i < row.cells.size(); ++i) {
      const auto [from, to] = span(*static_cast<Header*>(columns_[i].header));
      if (from > right) break;
      if (to < left) continue;
      visit(row.cells[i], from, to);
    }
  }
  // The shown row under a point relative to the view, 0 for none.
  RowKey RowAtPoint(int32_t x, int32_t y, int32_t width, int32_t height) const;

 private:
  static RowKey KeyOf(const ListRow& row) { return reinterpret_cast<RowKey>(&row); }

  ListModelSettings settings_;
  std::vector<ListColumn> columns_;
  std::vector<std::unique_ptr<ListRow>> rows_;
  std::deque<std::unique_ptr<ListRow>> pool_;  // removed rows, oldest first
  int32_t headerHeight_;
  int32_t scrollX_ = 0;
  int32_t scrollY_ = 0;
  int32_t contentWidth_;
  int32_t contentHeight_;
  RowKey selected_ = 0;
};

}  // namespace frame
