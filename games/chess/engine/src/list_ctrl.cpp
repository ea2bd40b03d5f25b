// The list element over the framework core's row model.
#include "chess/engine/list_ctrl.h"

#include "chess/engine/base_controls.h"
#include "chess/engine/surface.h"

#include <algorithm>
#include <utility>

namespace chess::engine {

using ::frame::ListCell;
using ::frame::ListRow;
using ::frame::LockHeld;
using ::frame::kListDoubleClick;
using ::frame::kListLayout;
using ::frame::kListLeftSelect;
using ::frame::kListRightSelect;

const EngineTypeInfo uiListCtrl::kTypeInfo = {"uiListCtrl", sizeof(uiListCtrl), &GUI::kTypeInfo};

namespace {
// Any non-zero alpha byte counts as a colour to draw with; 0x00FFFFFF counts as no colour.
bool Opaque(uint32_t colour) { return (colour >> 24) != 0; }
}  // namespace

ListCtrlSettings MoveListSettings() {
  ListCtrlSettings s;
  s.rows.rowHeight = 20;
  s.rows.headerHeight = 20;
  return s;
}

// Starts from the move list's settings, so a change to the row or header height there changes the
// grid as well.
ListCtrlSettings ListViewGridSettings() {
  ListCtrlSettings s = MoveListSettings();
  s.rows.minColumnWidth = 2;
  s.rows.contentWidth = 2;
  s.headerWidth = 2;
  s.headerHeight = 18;
  s.pressBesideRowsClears = true;
  return s;
}

uiListCtrl::uiListCtrl(const ListCtrlSettings& settings) : settings_(settings), model_(settings.rows) {}

uiListCtrl::~uiListCtrl() {
  LockHeld hold(lock_);
  model_.FreeAll();
}

const EngineTypeInfo* uiListCtrl::GetTypeInfo() const { return &kTypeInfo; }

int32_t uiListCtrl::AddColumn(GUI* header) {
  if (!model_.CanAddColumn()) return -1;
  // Set only for a header created here, so the failure path below can delete it without touching
  // one that came from the caller.
  GUI* made = nullptr;
  if (header == nullptr) {
    made = header = new GUI;
    if (!header->Create("LISTHEADITEM", settings_.headerWidth, settings_.headerHeight, this, 0)) {
      delete made;
      return -1;
    }
  }
  if (!AddChild(header, 0, 0)) {
    delete made;  // a header of the caller stays the caller's
    return -1;
  }
  model_.GrowHeaderHeight(header->GetHeight());
  // The flag is read once, when the column is added. A call to SetHeaderClicks therefore affects
  // later columns only and has to come before AddColumn.
  if (headerClicks_)
    header->SetDragFlag2(TRUE);
  else
    header->Enable(FALSE);
  const int32_t index = model_.AddColumn(header);
  LayoutColumns();
  return index;
}

// Passing -1 removes all columns; an index without a column does nothing. The result is -1 in
// every case and tells nothing about success.
int32_t uiListCtrl::RemoveColumns(int32_t n) {
  if (n == -1) {
    for (const ::frame::ListColumn& c : model_.columns()) RemoveChild(static_cast<GUI*>(c.header), TRUE);
    model_.RemoveAllColumns();
  } else if (GUI* header = GetColumnHeader(n)) {
    // The child goes first, while the model still has its record of the column.
    RemoveChild(header, TRUE);
    model_.RemoveColumn(n);
  }
  return -1;
}

int32_t uiListCtrl::GetColumnWidth(int32_t column) const {
  GUI* header = GetColumnHeader(column);
  return header != nullptr ? header->GetWidth() : 0;
}

// Returns the width before the change. A column that is missing or currently has no width is left
// alone, and the result is then 0 or less.
int32_t uiListCtrl::SetColumnWidth(int32_t column, int32_t width) {
  const int32_t previous = GetColumnWidth(column);
  if (previous <= 0) return previous;
  GUI* header = GetColumnHeader(column);
  header->SetSize(width, header->GetHeight());
  LayoutColumns();
  return previous;
}

BOOL uiListCtrl::SetHeaderClicks(BOOL on) { return std::exchange(headerClicks_, on ? TRUE : FALSE); }

void uiListCtrl::LayoutColumns() {
  // The callback places one header at the x it is given and returns its width, from which the
  // model can work out where the next one starts.
  model_.PlaceHeaders<GUI>([](GUI& header, int32_t x) {
    header.SetPosition(x, 0);
    return header.GetWidth();
  });
  // Pictures take their x from the headers, so they are placed only after the headers have moved.
  PlacePictures();
  Invalidate(nullptr, FALSE);
  Notify(kNotifyList, kListLayout, 0);
}

void uiListCtrl::RowsChanged() {
  PlacePictures();
  Invalidate(nullptr, FALSE);
  Notify(kNotifyList, kListLayout, 0);
}

// Rows first use up the list first, then cycle through repeated. With 2 and 3 entries, row 7 takes
// repeated[(7 - 2) % 3], which is entry 2. The empty test also avoids a remainder by zero, and its
// 0 means that no colour is listed.
uint32_t uiListCtrl::ColourLists::Of(int32_t r) const {
  const size_t row = static_cast<size_t>(r);
  if (row < first.size()) return first[row];
  return repeated.empty() ? 0 : repeated[(row - first.size()) % repeated.size()];
}

void uiListCtrl::ReplaceColours(std::vector<uint32_t>& list, std::vector<uint32_t> colours) {
  list = std::move(colours);
  Invalidate(nullptr, FALSE);
}
void uiListCtrl::SetBackColorsFirst(std::vector<uint32_t> colours) { ReplaceColours(backColours_.first, colours); }
void uiListCtrl::SetBackColorsRepeat(std::vector<uint32_t> colours) { ReplaceColours(backColours_.repeated, colours); }
void uiListCtrl::SetTextColorsFirst(std::vector<uint32_t> colours) { ReplaceColours(textColours_.first, colours); }
void uiListCtrl::SetTextColorsRepeat(std::vector<uint32_t> colours) { ReplaceColours(textColours_.repeated, colours); }

BOOL uiListCtrl::SetCellPicture(RowKey key, int32_t column, const char* animation, int32_t frame) {
  if (model_.FindCell(key, column) == nullptr) return FALSE;
  // The lookup inserts a null entry for a new cell. It must be filled or erased before leaving,
  // because PlacePictures and DropPictures use each stored pointer without a test.
  GUI*& picture = pictures_[{key, column}];
  if (picture == nullptr) {
    auto* made = new GUI;
    if (!made->Create("ItemGui", 1, 1, nullptr, 0) || !AddChild(made, 0, 0)) {
      delete made;
      pictures_.erase({key, column});
      return FALSE;
    }
    made->Enable(FALSE);
    picture = made;
  }
  if (!picture->SetAnimation(animation, 0, 0, TRUE)) return FALSE;
  // A frame outside the animation falls back to frame 0.
  picture->SetFrame(frame >= 0 && frame < picture->GetFrameCount() ? frame : 0, TRUE, TRUE);
  picture->SizeToLook(TRUE);
  // The column grows to fit the picture but never shrinks for a smaller one.
  if (GetColumnWidth(column) < picture->GetWidth()) SetColumnWidth(column, picture->GetWidth());
  picture->BringToFront();
  picture->Show(TRUE);
  // The picture was just raised to the front, so the headers are raised again after it; otherwise
  // a picture scrolled upwards would cover them.
  for (const ::frame::ListColumn& c : model_.columns()) static_cast<GUI*>(c.header)->BringToFront();
  RowsChanged();
  return TRUE;
}

GUI* uiListCtrl::GetCellPicture(RowKey key, int32_t column) const {
  auto it = pictures_.find({key, column});
  return it != pictures_.end() ? it->second : nullptr;
}

void uiListCtrl::PlacePictures() {
  if (pictures_.empty()) return;
  const int32_t rowHeight = settings_.rows.rowHeight;
  // Row tops are the scroll offset plus header and gap. With a scroll of -40, a header of 20, no
  // gap and rows of 20, row 3 starts at -20 + 60 = 40, and a picture 16 high is centred at 42.
  const int32_t top = model_.ScrollY() + model_.HeaderHeight() + settings_.rows.rowGap;
  for (const auto& [cell, picture] : pictures_) {
    const int32_t index = model_.IndexOf(cell.first);
    GUI* header = GetColumnHeader(cell.second);
    // A picture whose row or column cannot be found keeps its last place.
    if (index < 0 || header == nullptr) continue;
    picture->SetPosition(header->GetX(), top + index * rowHeight + (rowHeight - picture->GetHeight()) / 2);
  }
}

// Key 0 stands for all rows. The iterator is taken from erase, since the one for the removed entry
// is no longer valid.
void uiListCtrl::DropPictures(RowKey key) {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (key != 0 && it->first.first != key) {
      ++it;
      continue;
    }
    it->second->Show(FALSE);
    RemoveChild(it->second, TRUE);
    it = pictures_.erase(it);
  }
}

uiListCtrl::RowKey uiListCtrl::AddRow(const char* text, BOOL append) {
  LockHeld hold(lock_);
  const RowKey key = model_.AddRow(text, append != FALSE);
  // Key 0 means that no row was added, so nothing is laid out or reported.
  if (key != 0) RowsChanged();
  return key;
}

int32_t uiListCtrl::DeleteRow(RowKey key) {
  int32_t remaining = 0;
  {
    LockHeld hold(lock_);
    // Pictures are children of the list and not part of the model's row, so they have to be
    // dropped along with it.
    if (model_.HasRow(key)) DropPictures(key);
    remaining = model_.RemoveRow(key);
  }
  // Runs after the lock has been released, so receivers of kListLayout are not called under this
  // hold. It is sent even when the key matched no row.
  RowsChanged();
  return remaining;
}

void uiListCtrl::ClearRows() {
  {
    LockHeld hold(lock_);
    DropPictures(0);
    model_.RemoveAllRows();
  }
  RowsChanged();
}

int32_t uiListCtrl::SetCellText(RowKey key, int32_t column, const char* text) {
  ListCell* cell = model_.FindCell(key, column);
  if (cell == nullptr) return 0;
  // The kind is reset to 0 before the model stores the text.
  cell->kind = 0;
  const int32_t length = model_.SetCellText(key, column, text);
  Invalidate(nullptr, FALSE);
  return length;
}

// The pointer refers to the cell's own string, so it must not be kept beyond a change of the text
// or the removal of the row. Null means there is no such cell, while an empty cell gives an empty
// string.
const char* uiListCtrl::GetCellText(RowKey key, int32_t column) const {
  const ListCell* cell = model_.FindCell(key, column);
  return cell != nullptr ? cell->text.c_str() : nullptr;
}

// The value set here is the cell's colour, which OnPaint uses for the text when neither the
// selection nor the row lists supply one.
uint32_t uiListCtrl::SetItemValue(RowKey key, int32_t column, uint32_t colour) {
  if (model_.FindCell(key, column) == nullptr) return 0;
  Invalidate(nullptr, FALSE);
  return model_.SetCellColor(key, column, colour);
}

// Overwrites the colour of each cell in the row, including those set one by one through
// SetItemValue.
BOOL uiListCtrl::SetRowTextColor(RowKey key, uint32_t colour) {
  ListRow* row = model_.FindRow(key);
  if (row == nullptr) return FALSE;
  for (ListCell& cell : row->cells) cell.color = colour;
  RowsChanged();
  return TRUE;
}

// Sets the row's background, which shows only where the background lists give 0 for that row.
uint32_t uiListCtrl::SetRowColor(RowKey key, uint32_t colour) {
  ListRow* row = model_.FindRow(key);
  if (row == nullptr) return 0;
  const uint32_t previous = std::exchange(row->color, colour);
  RowsChanged();
  return previous;
}

// The model decides which events a change of selection raises, and the callback passes them on as
// kNotifyList. The result is the row selected afterwards, which callers should use instead of
// assuming it is the key they passed.
uiListCtrl::RowKey uiListCtrl::SelectRow(RowKey key) {
  model_.Select(key, [this](ListEvent event, RowKey row) { Notify(kNotifyList, event, static_cast<LPARAM>(row)); });
  Invalidate(nullptr, FALSE);
  return model_.Selected();
}

BOOL uiListCtrl::SetScrollOffset(int32_t x, int32_t y) {
  model_.SetScrollOffset(x, y);
  LayoutColumns();
  RowsChanged();
  return TRUE;
}

POINT uiListCtrl::GetScrollExtent() {
  const ::frame::ListExtent extent = model_.Extent(GetWidth(), GetHeight());
  return POINT{extent.x, extent.y};
}

// Computes how far the rows would have to move and scrolls nothing itself. With a header of 20 and
// rows of 20 in a height of 100, a row at 5 gives 15 and a row at 90 gives -10. Zero means that
// the row is in view or nothing is selected.
int32_t uiListCtrl::ScrollIntoViewDistance() {
  const int32_t index = model_.IndexOf(model_.Selected());
  if (model_.Selected() == 0 || index < 0) return 0;
  const int32_t rowHeight = settings_.rows.rowHeight;
  const int32_t header = model_.HeaderHeight();
  const int32_t top = model_.ScrollY() + header + settings_.rows.rowGap + index * rowHeight;
  if (top < header) return header - top;
  // The second bound keeps a row taller than the visible space from being moved up under the
  // header: its top stops at the header's lower edge.
  if (top + rowHeight > GetHeight()) return std::max(GetHeight() - (top + rowHeight), header - top);
  return 0;
}

void uiListCtrl::SetTextOffset(int32_t x, int32_t y) {
  textX_ = x;
  textY_ = y;
  Invalidate(nullptr, FALSE);
}

// Both setters return the former colour and request no repaint, so the new one shows at the next
// paint.
uint32_t uiListCtrl::SetSelectedFillColor(uint32_t colour) { return std::exchange(selectedFill_, colour); }
uint32_t uiListCtrl::SetSelectedTextColor(uint32_t colour) { return std::exchange(selectedText_, colour); }

// Takes screen coordinates and hands the model coordinates relative to the list.
uiListCtrl::RowKey uiListCtrl::RowAtPoint(POINT point) {
  LockHeld hold(lock_);
  return model_.RowAtPoint(point.x - GetScreenX(), point.y - GetScreenY(), GetWidth(), GetHeight());
}

BOOL uiListCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return FALSE;
  const RECT own = GetScreenRect();
  const RECT previous = SetShellClip(own);
  {
    // The lock covers the walk over the rows and is released before the children paint. Headers
    // and pictures are children, so they end up on top of the row bands.
    LockHeld hold(lock_);
    const int32_t rowHeight = settings_.rows.rowHeight;
    model_.ForEachShownRow(GetHeight(), [&](const ListRow& row, RowKey key, int32_t index, int32_t band_top) {
      const int32_t band = own.top + band_top;
      const bool selected = key == model_.Selected();
      const uint32_t listed = backColours_.Of(index);
      // Any non-zero listed colour replaces the row's own. One such as 0x00FFFFFF therefore hides
      // the row colour while filling nothing itself.
      const uint32_t fill = listed != 0 ? listed : row.color;
      if (Opaque(fill)) surface->FillRect(&own, own.left, band, own.right - own.left, rowHeight, fill, fill);
      if (selected && Opaque(selectedFill_))
        surface->FillRect(&own, own.left, band, own.right - own.left, rowHeight, selectedFill_, selectedFill_);
      const uint32_t row_text = textColours_.Of(index);
      // The selection's text colour comes first, then the list's; 0 leaves the choice to each
      // cell's own colour.
      const uint32_t text = selected && Opaque(selectedText_) ? selectedText_ : Opaque(row_text) ? row_text : 0;
      model_.ForEachShownCell<GUI>(
          row, own.left, own.right,
          [](GUI& header) { return std::pair{header.GetScreenX(), header.GetScreenX() + header.GetWidth()}; },
          [&](const ListCell& cell, int32_t from, int32_t to) {
            DrawCell(RECT{from, band, to, band + rowHeight}, cell, text != 0 ? text : cell.color);
          });
    });
  }
  PaintChildren();
  SetShellClip(previous);
  return FALSE;  // the children are painted
}

void uiListCtrl::DrawCell(const RECT& cell, const Cell& content, uint32_t colour) {
  if (content.text.empty()) return;
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  const RECT own = GetScreenRect();
  // The clip starts below the header, so the text of a row scrolled partly under it is cut there.
  // The text origin still comes from the unclipped cell, which keeps the text from shifting as the
  // row scrolls.
  const RECT clip{std::max(cell.left, own.left), std::max(cell.top, own.top + model_.HeaderHeight()),
                  std::min(cell.right, own.right), std::min(cell.bottom, own.bottom)};
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  surface->DrawText(&clip, cell.left + textX_, cell.top + textY_, 0, 0, colour, 0, content.text.c_str(), 0);
}

void uiListCtrl::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  LayoutColumns();
  model_.MeasureRows();
  RowsChanged();
}

// The position is relative to the list and RowAtPoint expects screen coordinates, hence the
// additions. Selection comes first, so receivers of the later notifications already find the new
// row selected. The button code is also sent for key 0, when a press beside the rows clears the
// selection.
void uiListCtrl::Press(int32_t x, int32_t y, ListEvent event, uint32_t button_code) {
  const RowKey key = RowAtPoint(POINT{GetScreenX() + x, GetScreenY() + y});
  if (key == 0 && !settings_.pressBesideRowsClears) return;
  if (SelectRow(key) != 0) Notify(kNotifyList, event, static_cast<LPARAM>(key));
  Notify(button_code, kButtonDown, static_cast<LPARAM>(key));
}

void uiListCtrl::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (state == kButtonDown)
    Press(x, y, kListLeftSelect, kNotifyLButton);
  else if (state == kButtonDoubleClick)
    Notify(kNotifyList, kListDoubleClick, static_cast<LPARAM>(model_.Selected()));
}

void uiListCtrl::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (state == kButtonDown) Press(x, y, kListRightSelect, kNotifyRButton);
}

void uiListCtrl::OnChildDragging(GUI* child, POINT* delta) {
  if (model_.ColumnCount() == 0 || delta == nullptr) return;
  const int32_t column = model_.ColumnOf(child);
  if (column < 0) {
    LayoutColumns();
    return;
  }
  // Header items move sideways only; the columns are laid out once the
  // shell has moved the item (OnChildDragged).
  const int32_t to = model_.DragHeader<GUI>(
      column, child->GetScreenX() + delta->x, [](GUI& header) { return header.GetScreenX(); },
      [](GUI& header, int32_t width) { header.SetSize(width, header.GetHeight()); });
  *delta = POINT{to - child->GetScreenX(), 0};
}

void uiListCtrl::OnChildDragged(GUI* child) {
  if (model_.ColumnOf(child) >= 0) LayoutColumns();
}

LRESULT uiListCtrl::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  // A header may be a plain element, which reports a left button click, or a button with its own
  // click code; both count.
  if ((code == kNotifyLButton && wparam == kButtonClick) || code == kNotifyButtonClick)
    model_.ClickHeader(sender, [this](ListEvent event, int32_t* state) {
      // The receiver gets the address of the column's state and can change it during the call.
      Notify(kNotifyList, event, reinterpret_cast<LPARAM>(state));
    });
  return 0;
}

}  // namespace chess::engine
