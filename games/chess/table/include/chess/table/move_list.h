// What the manual view needs of its move list, and a small list element
// that provides it: rows of one text cell with a key, text and row
// colours, one selected row and a vertical offset set from outside.
#pragma once

#include "chess/engine/gui.h"
#include "chess/engine/text_ctrl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chess::table {

using chess::engine::GUI;
using chess::engine::uiTextCtrl;

// Notification of the list (wParam the event, lParam a row key).
inline constexpr uint32_t kNotifyList = 592;
enum ListEvent : WPARAM {
  kListPressed = 1,
  kListRightPressed = 2,
  kListDoubleClicked = 3,
  kListSelected = 4,
  kListDeselected = 5,
  kListContentChanged = 7,
};

using RowKey = uint32_t;  // 0 = none

class MoveList {
 public:
  virtual ~MoveList() = default;
  virtual GUI* Element() = 0;
  // The list's look: text offset in a cell, selected fill and text colours,
  // one column of the width.
  virtual void SetUp(int32_t text_x, int32_t text_y, uint32_t selected_fill, uint32_t selected_text,
                     int32_t column_width) = 0;
  virtual RowKey AddRow(const char* text) = 0;
  virtual void SetRowTextColor(RowKey key, uint32_t colour) = 0;
  virtual uint32_t SetRowColor(RowKey key, uint32_t colour) = 0;
  virtual void DeleteRow(RowKey key) = 0;
  virtual void ClearRows() = 0;
  virtual int32_t RowCount() const = 0;
  virtual std::string RowText(RowKey key) const = 0;
  virtual uint32_t RowTextColor(RowKey key) const = 0;
  virtual RowKey SelectRow(RowKey key) = 0;
  virtual RowKey Selected() const = 0;
  virtual void SetScrollOffset(int32_t x, int32_t y) = 0;
  // Scrollable height (at least 0).
  virtual int32_t ScrollExtent() = 0;
  // What to add to the vertical offset for the selected row to show whole
  // (negative for a row below the view); 0 when it does.
  virtual int32_t ScrollIntoViewDistance() = 0;
};

class SimpleMoveList : public GUI, public MoveList {
 public:
  static constexpr int32_t kRowHeight = 20;
  ~SimpleMoveList() override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;

  GUI* Element() override { return this; }
  void SetUp(int32_t text_x, int32_t text_y, uint32_t selected_fill, uint32_t selected_text,
             int32_t column_width) override;
  RowKey AddRow(const char* text) override;
  void SetRowTextColor(RowKey key, uint32_t colour) override;
  uint32_t SetRowColor(RowKey key, uint32_t colour) override;
  void DeleteRow(RowKey key) override;
  void ClearRows() override;
  int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
  std::string RowText(RowKey key) const override;
  uint32_t RowTextColor(RowKey key) const override;
  RowKey SelectRow(RowKey key) override;
  RowKey Selected() const override { return selected_; }
  void SetScrollOffset(int32_t x, int32_t y) override;
  int32_t ScrollExtent() override;
  int32_t ScrollIntoViewDistance() override;
  int32_t scrollOffset() const { return offset_; }

 private:
  struct Row {
    RowKey key;
    uint32_t textColour;
    uint32_t rowColour;
    uiTextCtrl* label;
  };
  int IndexOf(RowKey key) const;
  void Layout();
  void Changed();
  std::vector<Row> rows_;
  RowKey nextKey_ = 1;
  RowKey selected_ = 0;
  int32_t offset_ = 0;
  int32_t textX_ = 0, textY_ = 0;
  uint32_t selectedFill_ = 0xFFFF00FF, selectedText_ = 0xFF000000;
  uint32_t textColour_ = 0xFF000000;
  int32_t columnWidth_ = 45;
};

}  // namespace chess::table
