// The multi-column list of this generation (the manual window's move list
// and the grid of the control library's list view): header items over rows
// of text cells (with pictures for the grid), a row fill colour or lists of
// row colours, one selected row and scroll offsets set by the owner. The rows are the framework core's `ListRowModel`; this
// element lays out, draws and notifies (code 592).
#pragma once

#include "chess/engine/gui.h"
#include "frame/core/list_row_model.h"
#include "frame/core/recursive_lock.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace chess::engine {

// The list's notification; wParam the core's `frame::ListEvent`.
inline constexpr uint32_t kNotifyList = 592;
using ::frame::ListEvent;

// What the move list and the list view's grid differ in.
struct ListCtrlSettings {
  ::frame::ListModelSettings rows;
  int32_t headerWidth = 45;  // of a header item the list makes itself
  int32_t headerHeight = 20;
  // A press beside the rows clears the selection and tells the button
  // notification with 0; else it does nothing.
  bool pressBesideRowsClears = false;
};
// The move list: rows and header line 20 high, header items 45 x 20.
ListCtrlSettings MoveListSettings();
// The list view's grid: the narrowest column and the width before the first
// column 2, header items 2 x 18, a press beside the rows clears.
ListCtrlSettings ListViewGridSettings();

class uiListCtrl : public GUI {
 public:
  using RowKey = ::frame::ListRowModel::RowKey;
  using Cell = ::frame::ListCell;
  using Row = ::frame::ListRow;
  static const EngineTypeInfo kTypeInfo;

  explicit uiListCtrl(const ListCtrlSettings& settings = MoveListSettings());
  ~uiListCtrl() override;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The new index; -1 while rows exist or when the header item cannot be
  // made or added. Without one a "LISTHEADITEM" element is made.
  int32_t AddColumn(GUI* header);
  // -1 removes every column; always -1.
  int32_t RemoveColumns(int32_t n);
  // The previous width; 0 or less for no such column.
  int32_t SetColumnWidth(int32_t column, int32_t width);
  int32_t GetColumnWidth(int32_t column) const;
  int32_t GetColumnCount() const { return model_.ColumnCount(); }
  GUI* GetColumnHeader(int32_t column) const { return model_.HeaderOf<GUI>(column); }
  int32_t GetSortState(int32_t column) const { return model_.SortState(column); }
  // Set: new header items are dragged with the second drag flag and clicked;
  // clear: they take no input. The previous flag.
  BOOL SetHeaderClicks(BOOL on);

  // The new row's key, 0 without columns.
  RowKey AddRow(const char* text, BOOL append);
  // The remaining row count; deleting the selected row clears the selection.
  int32_t DeleteRow(RowKey key);
  void ClearRows();
  int32_t RowCount() const { return model_.RowCount(); }
  BOOL HasRow(RowKey key) const { return model_.HasRow(key); }
  RowKey GetRowAt(int32_t index) const { return model_.RowAt(index); }
  // The stored length, 0 when the cell does not exist.
  int32_t SetCellText(RowKey key, int32_t column, const char* text);
  const char* GetCellText(RowKey key, int32_t column) const;
  // The cell's text colour; the previous one, 0 when the cell does not exist.
  uint32_t SetItemValue(RowKey key, int32_t column, uint32_t colour);
  // Every cell of the row; FALSE for no such row.
  BOOL SetRowTextColor(RowKey key, uint32_t colour);
  // The row's fill (none while its alpha is 0); the previous one, 0 for no
  // such row.
  uint32_t SetRowColor(RowKey key, uint32_t colour);

  // 592/5 for the old selection, then 592/4 when the key is a row; the
  // selection afterwards.
  RowKey SelectRow(RowKey key);
  RowKey GetSelected() const { return model_.Selected(); }

  // Positive values count as 0.
  BOOL SetScrollOffset(int32_t x, int32_t y);
  POINT GetScrollOffset() const { return POINT{model_.ScrollX(), model_.ScrollY()}; }
  POINT GetScrollExtent();
  // What to add to the vertical offset for the selected row to show whole
  // under the header line (negative for a row below the view); 0 when it
  // does or nothing is selected.
  int32_t ScrollIntoViewDistance();
  void SetTextOffset(int32_t x, int32_t y);
  uint32_t SetSelectedFillColor(uint32_t colour);
  uint32_t SetSelectedTextColor(uint32_t colour);
  // The row under a shell point, 0 for none.
  RowKey RowAtPoint(POINT point);

  // The cell's picture: a plain element "ItemGui" on the animation (the
  // frame when it has one, else frame 0) placed in the cell, the column
  // widened to it, under the header items. 0 for no such cell or look.
  BOOL SetCellPicture(RowKey key, int32_t column, const char* animation, int32_t frame);
  // The cell's picture element, null when it has none.
  GUI* GetCellPicture(RowKey key, int32_t column) const;
  // Row colours: row r takes first[r] while r is inside the first list,
  // else repeated[(r - first length) % repeated length]; a background is
  // filled, a text colour replaces the cells', only when its alpha is not
  // 0. Empty lists leave each row its own fill and the cells their colours.
  void SetBackColorsFirst(std::vector<uint32_t> colours);
  void SetBackColorsRepeat(std::vector<uint32_t> colours);
  void SetTextColorsFirst(std::vector<uint32_t> colours);
  void SetTextColorsRepeat(std::vector<uint32_t> colours);

  // The look, then under a clip to the element the rows and the header
  // items; answers 0 so the children are not painted again.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void OnChildDragging(GUI* child, POINT* delta) override;
  void OnChildDragged(GUI* child) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  virtual void DrawCell(const RECT& cell, const Cell& content, uint32_t colour);

 private:
  struct ColourLists {
    std::vector<uint32_t> first, repeated;
    // The colour of row r, 0 (none) when the lists give none.
    uint32_t Of(int32_t r) const;
  };
  void LayoutColumns();
  void RowsChanged();
  void ReplaceColours(std::vector<uint32_t>& list, std::vector<uint32_t> colours);
  // Each picture in its row at its column's left, centred in the row.
  void PlacePictures();
  // The pictures of the row (of every row for 0) hidden and let go.
  void DropPictures(RowKey key);
  // A button pressed at a local point: the row there is selected, then the
  // list's event and the button's notification.
  void Press(int32_t x, int32_t y, ListEvent event, uint32_t button_code);

  ListCtrlSettings settings_;
  ::frame::RecursiveLock lock_;
  ::frame::ListRowModel model_;
  BOOL headerClicks_ = TRUE;
  uint32_t selectedFill_ = 0xFFFF00FFu;
  uint32_t selectedText_ = 0xFF000000u;
  int32_t textX_ = 0;
  int32_t textY_ = 0;
  std::map<std::pair<RowKey, int32_t>, GUI*> pictures_;
  ColourLists backColours_;
  ColourLists textColours_;
};

}  // namespace chess::engine
