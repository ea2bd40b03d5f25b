// The framework's multi-column list: a header line of column header
// elements, rows of text cells under it, one selected row and scroll offsets
// set by its owner. The rows, keys, selection, sort states and extent are the
// core's `ListRowModel`; this element lays out, draws and notifies.
#pragma once

#include "frame/core/list_row_model.h"
#include "frame/core/recursive_lock.h"
#include "frame/framework/adapter.h"

#include <cstdint>

namespace frame {

// Notifications of the list: code kListEventCode, wParam the core's
// `ListEvent`.
inline constexpr uint32_t kListEventCode = 576;

class uiListCtrl : public adapter::Element {
 public:
  // Longest cell text kept, in bytes (no double-byte character is split).
  static constexpr size_t kMaxCellText = 259;
  static constexpr int32_t kMinColumnWidth = 45;

  using Cell = ListCell;
  using Row = ListRow;
  using RowKey = ListRowModel::RowKey;

  uiListCtrl();
  ~uiListCtrl() override;

  // -1 while rows exist or when the default header cannot be made.
  int32_t AddColumn(uint32_t user, adapter::Element* header);
  // -1 removes every column; always -1.
  int32_t RemoveColumns(int32_t n);
  int32_t SetColumnWidth(int32_t index, int32_t width);
  int32_t GetColumnWidth(int32_t index);
  int32_t GetColumnCount() const { return model_.ColumnCount(); }
  adapter::Element* GetColumnHeader(int32_t index) const;
  int32_t GetSortState(int32_t index) const;

  // The new row's key, 0 without columns.
  RowKey AddRow(const char* text, BOOL append);
  // The remaining row count. Removing the selected row clears the selection.
  int32_t RemoveRow(RowKey key);
  int32_t RemoveAllRows();
  BOOL HasRow(RowKey key) const;
  int32_t GetRowCount() const { return model_.RowCount(); }
  // The key of the row at a place in the list's order, 0 outside it.
  RowKey GetRowAt(int32_t index) const;
  // The stored length, 0 when the cell does not exist.
  int32_t SetItemText(RowKey key, int32_t column, const char* text);
  const char* GetItemText(RowKey key, int32_t column);
  // The previous colour, 0 when the cell does not exist.
  uint32_t SetItemValue(RowKey key, int32_t column, uint32_t color);
  // The selection afterwards.
  RowKey SelectItem(RowKey key);
  RowKey GetSelected() const { return model_.Selected(); }

  // Positive values count as 0.
  BOOL SetScrollOffset(int32_t x, int32_t y);
  POINT GetScrollExtent();
  void SetTextInset(int32_t x, int32_t y);
  uint32_t SetSelectBkColor(uint32_t color);
  uint32_t SetSelectTextColor(uint32_t color);
  // Row under a shell point, 0 for none.
  RowKey RowAtPoint(POINT point);

  // Draws the rows under the lock (painting and notifications re-enter it).
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  void OnRButton(int32_t local_x, int32_t local_y, int32_t state) override;
  void OnChildDragging(adapter::Element* sender, POINT* shell_position) override;
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  virtual void DrawCell(const RECT& cell, const Cell& content, uint32_t color);

  RecursiveLock& lock() { return lock_; }

 private:
  void LayoutColumns();
  void RowsChanged();

  RecursiveLock lock_;
  ListRowModel model_{ListModelSettings{.minColumnWidth = kMinColumnWidth, .maxCellText = kMaxCellText}};
  uint32_t selectBk_ = 0xFFFF00FFu;
  uint32_t selectText_ = 0xFF000000u;
  int32_t insetX_ = 0;
  int32_t insetY_ = 0;
};

}  // namespace frame
