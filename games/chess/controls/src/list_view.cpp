/*
 * A table control built from a grid, a header item per column and two scroll bars, with rows
 * addressed by the caller's string keys. SetStyle comes before OnCreate, which makes the grid and
 * applies the style; SetColumns then parses the column description and builds the headers. SetCell
 * adds a row the first time its key is used and remembers it in rows_ together with the column
 * generation. Grid layout notices lead to SyncBars, which fits the bars to the contents, and bar
 * notices lead to FollowBars, which scrolls the grid.
 */
#include "chess/controls/list_view.h"

#include "chess/controls/gui_values.h"
#include "frame/core/text_cut.h"

#include <algorithm>
#include <cstdio>

namespace chess::controls {

using ::chess::engine::kButtonDown;
using ::chess::engine::kNotifyLButton;
using ::chess::engine::kNotifyList;
using ::chess::engine::kNotifyRButton;
using ::chess::engine::kNotifyScrollChanged;
using ::chess::engine::kNotifyScrollPart;
using ::chess::engine::ScrollBarStyle;
using ::chess::engine::uiListCtrl;
using ::chess::engine::uiScrollBar;

// --- string helpers ---

int32_t StringToInt(const std::string& text) {
  // Text without digits gives 0.
  int32_t value = 0;
  ParseGuiNumber(text.c_str(), &value, 0);
  return value;
}

void JoinStrings(const std::vector<std::string>& parts, const std::string& separator, std::string* out) {
  out->clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) *out += separator;
    *out += parts[i];
  }
}

// Empty fields are kept: "a;;b" gives "a", "" and "b", and "a;" gives "a" and "". Empty text or an
// empty separator gives no fields.
void SplitString(const std::string& text, const std::string& separator, std::vector<std::string>* out) {
  out->clear();
  if (text.empty() || separator.empty()) return;
  // The added separator closes the last field, so the loop needs no special case for it.
  const std::string whole = text + separator;
  for (size_t at = 0, next; (next = whole.find(separator, at)) != std::string::npos; at = next + separator.size())
    out->push_back(whole.substr(at, next - at));
}

// Semicolons part the two lists and apostrophes their colours. "0xFF'0;255" gives 255 and 0 in the
// first list and 255 in the second. Parts after the second are ignored.
void ParseColourLists(const std::string& text, std::vector<uint32_t>* first, std::vector<uint32_t>* second) {
  first->clear();
  second->clear();
  std::vector<std::string> parts;
  SplitString(text, ";", &parts);
  if (parts.empty()) return;
  auto fill = [](const std::string& part, std::vector<uint32_t>* list) {
    std::vector<std::string> elements;
    SplitString(part, "'", &elements);
    for (const std::string& e : elements) {
      // An element that can't be read still adds a 0, so the later colours keep their positions.
      unsigned value = 0;
      const bool hex = e.size() >= 2 && e[0] == '0' && (e[1] == 'x' || e[1] == 'X');
      int signed_value = 0;
      if (hex) {
        std::sscanf(e.c_str() + 2, "%x", &value);
      } else if (std::sscanf(e.c_str(), "%d", &signed_value) == 1) {
        value = static_cast<unsigned>(signed_value);
      }
      list->push_back(value);
    }
  };
  if (parts.size() >= 2) {
    fill(parts[0], first);
    fill(parts[1], second);
  } else {
    // A single part fills the second list, which ApplyGridStyle hands to the grid as the repeating
    // colours.
    fill(parts[0], second);
  }
}

// --- header items ---

BOOL ListHeaderItem::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  auto* caption = new uiBorderFontDraw;
  if (!caption->Create("title", width, height, this, 0) || !AddChild(caption, 0, 0)) {
    // Until AddChild succeeds the caption belongs to this method, which therefore deletes it on
    // failure.
    delete caption;
    return FALSE;
  }
  caption->Enable(FALSE);
  caption->SetText(GetName(), uiBorderFontDraw::kDefaultFormat | DT_CENTER, 0, 0);
  SetStretch(TRUE);  // the look spans the column
  // Set only once the caption is attached; OnSize and SetTitleColors test for null because they
  // may be called without one.
  caption_ = caption;
  return TRUE;
}

void ListHeaderItem::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (caption_ != nullptr) caption_->SetSize(width, height);
}

void ListHeaderItem::SetTitleColors(uint32_t text, uint32_t outline) {
  if (caption_ != nullptr) caption_->SetColors(text, outline);
}

// --- the list view ---

BOOL uiListView::SetStyle(const ListViewStyle* style) {
  if (style == nullptr) return FALSE;
  style_ = *style;
  // A list made before (handed out again) takes the new style's grid part.
  if (grid_ != nullptr) ApplyGridStyle();
  return TRUE;
}

// Needs grid_ to be set. It ends in SetColumns, so giving a live list a new style also clears its
// rows and rebuilds its headers.
void uiListView::ApplyGridStyle() {
  grid_->SetTextOffset(8, 4);
  grid_->SetSelectedFillColor(style_.selectBkColor);
  grid_->SetSelectedTextColor(style_.selectColor);
  grid_->SetBackColorsFirst(style_.backList1);
  grid_->SetBackColorsRepeat(style_.backList2);
  grid_->SetTextColorsFirst(style_.colourList1);
  grid_->SetTextColorsRepeat(style_.colourList2);
  SetColumns(style_.headerColumns.c_str());
}

// Lets the owner supply the bar when useChild is set; null is ignored and keeps the present bar.
void uiListView::SetHorizontalBar(uiScrollBar* bar) {
  if (bar != nullptr) horizontal_ = bar;
}

void uiListView::SetVerticalBar(uiScrollBar* bar) {
  if (bar != nullptr) vertical_ = bar;
}

BOOL uiListView::OnCreate(int32_t, int32_t) {
  // With useChild the list makes no bars of its own and depends on the two setters.
  if (!style_.useChild) {
    auto bar = [&](const char* name, int32_t vertical, const std::string& look) -> uiScrollBar* {
      auto* made = new uiScrollBar;
      if (!made->Create(name, ScrollBarStyle{vertical, look.c_str(), true}, 100, this) || !AddChild(made, 0, 0)) {
        delete made;
        return nullptr;
      }
      return made;
    };
    if ((horizontal_ = bar("横向滚动", 0, style_.horizontalLook)) == nullptr) return FALSE;
    if ((vertical_ = bar("纵向滚动", 1, style_.verticalLook)) == nullptr) return FALSE;
    horizontal_->BringToFront();
    vertical_->BringToFront();
  }
  auto* grid = new uiListCtrl(::chess::engine::ListViewGridSettings());
  if (!grid->Create("uiListCtrl", 256, 256, nullptr, 0) || !AddChild(grid, 0, 0)) {
    delete grid;
    return FALSE;
  }
  // Must precede ApplyGridStyle, which uses grid_ without a test.
  grid_ = grid;
  ApplyGridStyle();
  SetSize(500, 300);
  return TRUE;
}

// Gives the grid what the bars leave over. At width 500, with a visible vertical bar 16 wide and a
// verticalDistance of 4, the grid gets 480.
void uiListView::Layout() {
  if (!Ready()) return;
  const int32_t w = GetWidth(), h = GetHeight();
  // A hidden bar still takes up one pixel.
  const int32_t hb = horizontal_->IsVisible() ? horizontal_->GetHeight() : 1;
  const int32_t vb = vertical_->IsVisible() ? vertical_->GetWidth() : 1;
  grid_->SetStretch(TRUE);
  grid_->SetPosition(0, 0);
  // Bars supplied from outside are not moved or resized here; only the grid is fitted.
  if (style_.useChild) {
    grid_->SetSize(w - vb, h - hb);
    return;
  }
  horizontal_->SetPosition(style_.horizontalStartX, h - hb);
  horizontal_->SetSize(w - vb - style_.horizontalStartX, horizontal_->GetHeight());
  vertical_->SetPosition(w - vb, style_.verticalStartY);
  vertical_->SetSize(vertical_->GetWidth(), h - style_.verticalStartY - hb);
  grid_->SetSize(w - style_.verticalDistance - vb, h - style_.horizontalDistance - hb);
}

void uiListView::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Layout();
}

void uiListView::SyncBars() {
  // Layout resizes the grid, and a layout notice from the grid leads back here through OnNotify.
  // The flag stops that recursion.
  if (!Ready() || syncing_) return;
  syncing_ = true;
  // Twice at most: a bar shown or hidden changes the grid's size.
  for (int pass = 0; pass < 2; ++pass) {
    const POINT overhang = grid_->GetScrollExtent();
    const bool hor_shown = horizontal_->IsVisible(), ver_shown = vertical_->IsVisible();
    // Contents smaller than the grid would give a negative overhang, so the range stops at 0.
    horizontal_->SetRange(std::max<int32_t>(0, overhang.x), horizontal_->GetPage(), horizontal_->GetStep());
    vertical_->SetRange(std::max<int32_t>(0, overhang.y), vertical_->GetPage(), vertical_->GetStep());
    if (style_.autoHideHorizontal) horizontal_->Show(overhang.x >= 1);
    if (style_.autoHideVertical) vertical_->Show(overhang.y >= 1);
    Layout();
    // When neither bar changed visibility, the grid size used for the ranges still holds and the
    // second pass is not needed.
    if (horizontal_->IsVisible() == hor_shown && vertical_->IsVisible() == ver_shown) break;
  }
  syncing_ = false;
}

void uiListView::FollowBars() {
  // Contents move against the bar: a vertical position of 40 draws the rows 40 higher.
  if (Ready()) grid_->SetScrollOffset(-horizontal_->GetPos(), -vertical_->GetPos());
}

void uiListView::OnMouseWheel(int32_t, int32_t, BOOL up) {
  if (!Ready()) return;
  // One wheel event moves by a whole page; the grid is then scrolled directly, without waiting for
  // a bar notice.
  vertical_->SetPos(vertical_->GetPos() + (up ? -vertical_->GetPage() : vertical_->GetPage()));
  FollowBars();
}

LRESULT uiListView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == nullptr) return 0;
  if (code == kNotifyList && wparam == ::chess::engine::ListEvent::kListLayout && sender == grid_) {
    SyncBars();
  } else if ((code == kNotifyScrollPart || code == kNotifyScrollChanged) &&
             (sender == horizontal_ || sender == vertical_)) {
    FollowBars();
  } else if ((code == kNotifyLButton || code == kNotifyRButton) && wparam == kButtonDown && sender == grid_ &&
             lparam != 0) {
    // The grid reports its own row key. The loop looks for the caller's key that belongs to it,
    // since the press handlers receive both.
    const auto row = static_cast<RowKey>(lparam);
    for (const auto& [key, ref] : rows_) {
      if (!Current(ref) || ref.row != row) continue;
      if (code == kNotifyLButton)
        OnRowPressed({key, row});
      else
        OnRowRightPressed({key, row});
    }
  }
  return 0;
}

// Returns the position in display order, or -1 for an unknown key.
int32_t uiListView::FindColumn(const std::string& key) const {
  auto it = std::find(columnKeys_.begin(), columnKeys_.end(), key);
  return it != columnKeys_.end() ? static_cast<int32_t>(it - columnKeys_.begin()) : -1;
}

// Replaces all columns from text such as "name'Player'120,score'Score'60", where each piece holds
// key, title and width. All rows go as well, and a null description leaves no columns.
BOOL uiListView::SetColumns(const char* description) {
  if (grid_ == nullptr) return FALSE;
  style_.headerColumns = description != nullptr ? description : "";
  grid_->ClearRows();
  // Columns are left alone unless the grid really is empty.
  if (grid_->RowCount() != 0) return FALSE;
  // Each RowRef stores this count when its row is made, so raising it sets rows of the old columns
  // apart from new ones.
  ++columnsMade_;
  grid_->RemoveColumns(-1);
  columns_.clear();
  columnKeys_.clear();
  std::vector<std::string> pieces, fields;
  SplitString(style_.headerColumns, ",", &pieces);
  for (const std::string& piece : pieces) {
    SplitString(piece, "'", &fields);
    // Pieces with fewer than three fields are skipped; further fields are ignored.
    if (fields.size() < 3) continue;
    columns_.emplace(fields[0], ListColumnSpec{StringToInt(fields[2]), frame::CutText(fields[1].c_str(), kMaxTitleBytes)});
    columnKeys_.push_back(fields[0]);
  }
  ApplyColumns();
  Layout();
  return TRUE;
}

// Rebuilds the header items from columns_ in the order of columnKeys_.
BOOL uiListView::ApplyColumns() {
  if (grid_ == nullptr) return FALSE;
  grid_->RemoveColumns(-1);
  const int32_t n = static_cast<int32_t>(columnKeys_.size());
  for (const std::string& key : columnKeys_) {
    auto spec = columns_.find(key);
    if (spec == columns_.end()) continue;
    const int32_t i = FindColumn(key);
    // The first column gets the left look, the last the right one and the rest the middle one. A
    // single column counts as first.
    const std::string& look = i == 0 ? style_.headerLeft : i == n - 1 ? style_.headerRight : style_.headerMiddle;
    auto* header = new ListHeaderItem;
    if (!header->CreateWithAnimation(spec->second.title.c_str(), look.c_str(), 0, 0, grid_, 0)) {
      delete header;
      continue;
    }
    const int32_t column = grid_->AddColumn(header);
    // A header the grid did not accept is still owned here and has to be deleted.
    if (column < 0) {
      delete header;
      continue;
    }
    grid_->SetColumnWidth(column, spec->second.width);
    header->SetTitleColors(style_.textColor, style_.borderColor);
  }
  return TRUE;
}

// 0 means that there is no current row for the key.
uiListView::RowKey uiListView::RowOf(const std::string& key) const {
  auto it = rows_.find(key);
  return it != rows_.end() && Current(it->second) ? it->second.row : 0;
}

// Writes one cell, adding the row if the key is new. An unknown column name still returns TRUE,
// and a new row stays in place without that cell.
BOOL uiListView::SetCell(const std::string& key, const ListCellData& cell) {
  if (grid_ == nullptr) return FALSE;
  auto it = rows_.find(key);
  if (it == rows_.end() || it->second.row == 0) {
    const RowKey row = grid_->AddRow("", TRUE);
    if (row == 0) return FALSE;
    it = rows_.insert_or_assign(key, RowRef{row, columnsMade_}).first;
  }
  // A key whose row is not current, or is gone from the grid, is refused until RemoveRows drops
  // the key.
  if (!Current(it->second) || !grid_->HasRow(it->second.row)) return FALSE;
  const RowKey row = it->second.row;
  const int32_t c = FindColumn(cell.column);
  if (c >= 0) {
    grid_->SetItemValue(row, c, style_.firstColour2);
    grid_->SetCellText(row, c, cell.text.c_str());
    // An empty picture name leaves the cell's present picture as it was.
    if (!cell.picture.empty()) grid_->SetCellPicture(row, c, cell.picture.c_str(), cell.frame);
  }
  return TRUE;
}

// Takes keys separated by semicolons; null or empty text removes every row. Unknown keys are
// skipped.
void uiListView::RemoveRows(const char* keys) {
  if (grid_ == nullptr) return;
  const std::string text = keys != nullptr ? keys : "";
  if (text.empty()) {
    for (const auto& [key, ref] : rows_)
      if (Current(ref)) grid_->DeleteRow(ref.row);
    rows_.clear();
    return;
  }
  std::vector<std::string> list;
  SplitString(text, ";", &list);
  for (const std::string& key : list) {
    auto it = rows_.find(key);
    if (it == rows_.end()) continue;
    // A reference that is not current is only forgotten, so its old row key is never passed to the
    // grid.
    if (Current(it->second)) grid_->DeleteRow(it->second.row);
    rows_.erase(it);
  }
}

}  // namespace chess::controls
