// A table with a header row, rows addressed by text keys, cells of a text
// and optionally a picture, and two scroll bars: the grid is this engine
// line's list (its list-view settings), the bars its scroll bars. The list
// view turns a column description into header columns, keeps the row keys,
// fills cells, keeps the bars and the grid's offsets in step and reports
// row presses to its owner.
#pragma once

#include "chess/controls/border_font.h"
#include "chess/engine/gui.h"
#include "chess/engine/list_controls.h"
#include "chess/engine/list_ctrl.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace chess::controls {

using ::chess::engine::GUI;

// What the "ListView" node hands its list before it is created.
struct ListViewStyle {
  std::string headerLeft, headerMiddle, headerRight;
  uint32_t textColor = 0;
  uint32_t borderColor = 0;
  bool useChild = false;
  std::string horizontalLook, verticalLook;
  int32_t horizontalDistance = 0, verticalDistance = 0;
  int32_t horizontalStartX = 0, verticalStartY = 0;
  bool autoHideHorizontal = false, autoHideVertical = false;
  uint32_t firstColour2 = 0;  // the first of colour list 2, 0xFFFFFFFF without one
  uint32_t selectColor = 0;
  uint32_t selectBkColor = 0;
  std::string headerColumns;
  std::vector<uint32_t> backList1, backList2, colourList1, colourList2;
};

// Up to two parts of a text split at ";": two or more feed `first` and
// `second` from the first two, one feeds `second` alone; each part's
// elements split at "'" are "0x" hexadecimal or decimal numbers.
void ParseColourLists(const std::string& text, std::vector<uint32_t>* first, std::vector<uint32_t>* second);

struct ListColumnSpec {
  int32_t width = 0;
  std::string title;  // at most 63 bytes
};

struct ListCellData {
  std::string column;
  std::string text;
  std::string picture;  // an animation; empty: none
  int32_t frame = 0;
};

struct ListRowEntry {
  std::string key;
  ::chess::engine::uiListCtrl::RowKey row = 0;
};

// A header item on its look with its title outlined over it.
class ListHeaderItem : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void SetTitleColors(uint32_t text, uint32_t outline);
  uiBorderFontDraw* Caption() const { return caption_; }

 private:
  uiBorderFontDraw* caption_ = nullptr;
};

// No type-info record of its own: it answers as GUI.
class uiListView : public GUI {
 public:
  using RowKey = ::chess::engine::uiListCtrl::RowKey;
  static constexpr size_t kMaxTitleBytes = 63;

  // 0 for null; else a copy is kept for the creation (a created list's grid
  // takes it at once). 1.
  BOOL SetStyle(const ListViewStyle* style);
  const ListViewStyle& GetStyle() const { return style_; }
  // Null keeps the bar there is.
  void SetHorizontalBar(::chess::engine::uiScrollBar* bar);
  void SetVerticalBar(::chess::engine::uiScrollBar* bar);
  // Columns of "key'title'width" pieces joined by ","; every row goes and
  // the keys made so far reach no row any more. 0 without a grid or when
  // rows stay.
  BOOL SetColumns(const char* description);
  // The key's row (a new one at the end for a new key) gets the cell's
  // text, colour and picture in the column of its key. 0 without a grid, or
  // when the key's row is gone.
  BOOL SetCell(const std::string& key, const ListCellData& cell);
  // Keys joined by ";"; an empty text removes every keyed row.
  void RemoveRows(const char* keys);
  // The bars at the bottom and the right, the grid over the rest.
  void Layout();
  BOOL ApplyColumns();
  // The key's place in the column keys, -1 when absent.
  int32_t FindColumn(const std::string& key) const;
  ::chess::engine::uiListCtrl* GetGrid() const { return grid_; }
  ::chess::engine::uiScrollBar* HorizontalBar() const { return horizontal_; }
  ::chess::engine::uiScrollBar* VerticalBar() const { return vertical_; }
  // The row of a key, 0 when it has none or it was made before the columns.
  RowKey RowOf(const std::string& key) const;

  // The bars (unless the style uses child bars) and the grid; 0 when one
  // cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  // A notch moves the rows by one page of the vertical bar.
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;
  // The grid's layout, the bars' moves and the row presses. 0.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  virtual void OnRowPressed(const ListRowEntry& entry) = 0;
  virtual void OnRowRightPressed(const ListRowEntry& entry) = 0;

 private:
  struct RowRef {
    RowKey row = 0;
    uint32_t columns = 0;  // the SetColumns it was made under
  };
  // Cell padding, selection colours, the four colour lists and the header
  // columns of the style on the grid.
  void ApplyGridStyle();
  bool Ready() const { return grid_ != nullptr && horizontal_ != nullptr && vertical_ != nullptr; }
  // The bars' ranges from the grid's overhang, the auto-hidden bars, the
  // layout.
  void SyncBars();
  void FollowBars();
  bool Current(const RowRef& ref) const { return ref.row != 0 && ref.columns == columnsMade_; }

  ::chess::engine::uiScrollBar* horizontal_ = nullptr;
  ::chess::engine::uiScrollBar* vertical_ = nullptr;
  ::chess::engine::uiListCtrl* grid_ = nullptr;
  std::map<std::string, RowRef> rows_;
  std::map<std::string, ListColumnSpec> columns_;
  std::vector<std::string> columnKeys_;
  ListViewStyle style_;
  uint32_t columnsMade_ = 0;
  bool syncing_ = false;
};

// The decimal number at the text's start (blanks, a sign, digits); 0 when
// there is none.
int32_t StringToInt(const std::string& text);
void JoinStrings(const std::vector<std::string>& parts, const std::string& separator, std::string* out);
// The pieces between separators (empty ones too) of the text with one
// separator appended; nothing for an empty text or separator.
void SplitString(const std::string& text, const std::string& separator, std::vector<std::string>* out);

}  // namespace chess::controls
