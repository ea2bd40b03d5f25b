// The list control of this generation: a thin element over the core's row
// model (keyed rows, one selection, sort states, scroll offsets, the
// content extent), with draggable column headers, row fills, the selection
// and the cells painted under its lock, and its notifications (code 576).
#pragma once

#include <cstdint>
#include <mutex>

#include "frame/core/list_row_model.h"
#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

inline constexpr UINT kNotifyList = 576;

class uiListCtrl : public engine::GUI {
 public:
  using RowKey = frame::ListRowModel::RowKey;
  static constexpr int32_t kMinColumnWidth = 50;
  static constexpr int32_t kRowHeight = 22;

  uiListCtrl();
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void OnChildDragging(GUI* child, POINT& position) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  // A header element (or a plain "LISTHEADITEM" of 50 x 22 without one) as
  // the next column; its index, -1 while rows exist.
  int32_t AddColumn(GUI* header, int32_t width);
  void SetColumnWidth(int32_t column, int32_t width);
  int32_t GetColumnWidth(int32_t column) const;
  int32_t ColumnCount() const { return model_.ColumnCount(); }
  GUI* Header(int32_t column) const { return model_.HeaderOf<GUI>(column); }
  int32_t SortState(int32_t column) const { return model_.SortState(column); }

  RowKey AddRow(const char* text, bool append);
  int32_t RemoveRow(RowKey row);
  void Clear();
  int32_t SetCellText(RowKey row, int32_t column, const char* text);
  int32_t SetCellTextFormat(RowKey row, int32_t column, const char* format, ...) __attribute__((format(printf, 4, 5)));
  const char* CellText(RowKey row, int32_t column) const;
  uint32_t CellColour(RowKey row, int32_t column) const;
  void SetRowColor(RowKey row, uint32_t colour);
  // The colour of a cell's text.
  void SetItemValue(RowKey row, int32_t column, uint32_t colour);
  void SetRowData(RowKey row, uint64_t value);
  uint64_t GetRowData(RowKey row) const;
  RowKey SelectItem(RowKey row);
  RowKey Selected() const { return model_.Selected(); }
  int32_t RowCount() const { return model_.RowCount(); }

  // Offsets of 0 or below (positive ones count as 0).
  void SetScrollOffset(int32_t x, int32_t y);
  int32_t ScrollX() const { return model_.ScrollX(); }
  int32_t ScrollY() const { return model_.ScrollY(); }
  frame::ListExtent GetContentExtent() const;
  void SetMargins(int32_t x, int32_t y);
  void SetSelectionColors(uint32_t fill, uint32_t text);

 private:
  void LayoutHeaders();
  void Tell(uint32_t event, LPARAM value);
  // The row under a point of the control, or 0.
  RowKey RowAt(int32_t x, int32_t y) const;

  mutable std::recursive_mutex lock_;
  frame::ListRowModel model_;
  int32_t marginX_ = 0;
  int32_t marginY_ = 0;
  uint32_t selectionFill_ = 0xFFFF00FF;
  uint32_t selectionText_ = 0xFF000000;
};

}  // namespace tilematch::client
