/*
 * Draws a list with column headers and turns mouse input into selection, sorting and column
 * resizing. The model keeps the rows, columns, selection and scroll offset, while this control
 * owns the drawing, the header elements and the notices to its parent. Changes follow one path:
 * alter the model, invalidate, then send kListEventCode where others must know. The lock is held
 * while rows are added, removed, painted or looked up by point.
 */
#include "frame/framework/list_ctrl.h"

#include "engine/gui/gui_notify_codes.h"
#include "engine/surface/surface.h"

#include <algorithm>
#include <utility>

namespace frame {

uiListCtrl::uiListCtrl() = default;

uiListCtrl::~uiListCtrl() {
  LockHeld hold(lock_);
  model_.FreeAll();
}

int32_t uiListCtrl::AddColumn(uint32_t, adapter::Element* header) {
  if (!model_.CanAddColumn()) return -1;
  // Without a header from the caller a plain one of 45 by 18 is made.
  if (header == nullptr) {
    header = new adapter::Element;
    if (!header->Create("LISTHEADITEM", 45, 18, this, 0)) {
      delete header;
      return -1;
    }
  }
  model_.GrowHeaderHeight(header->GetHeight());
  if (!AddChild(header, 0, 0)) return -1;
  // Dragging is what brings OnChildDragging its calls, through which the columns are resized.
  header->SetDraggable(TRUE);
  const int32_t index = model_.AddColumn(header);
  LayoutColumns();
  return index;
}

int32_t uiListCtrl::RemoveColumns(int32_t n) {
  if (n == -1) {
    // The loop reads the header pointers from the model, so the children must go before the model
    // drops its columns.
    for (const ListColumn& c : model_.columns()) RemoveChild(static_cast<adapter::Element*>(c.header), TRUE);
    model_.RemoveAllColumns();
  } else if (adapter::Element* header = GetColumnHeader(n)) {
    RemoveChild(header, TRUE);
    model_.RemoveColumn(n);
  }
  return -1;
}

adapter::Element* uiListCtrl::GetColumnHeader(int32_t index) const {
  return model_.HeaderOf<adapter::Element>(index);
}

int32_t uiListCtrl::GetSortState(int32_t index) const { return model_.SortState(index); }

int32_t uiListCtrl::GetColumnWidth(int32_t index) {
  adapter::Element* header = GetColumnHeader(index);
  return header != nullptr ? header->GetWidth() : 0;
}

int32_t uiListCtrl::SetColumnWidth(int32_t index, int32_t width) {
  const int32_t previous = GetColumnWidth(index);
  // GetColumnWidth gives 0 for a column without a header, so this test also keeps the null header
  // from being used below. A column whose width is 0 is left as it is.
  if (previous <= 0) return previous;
  adapter::Element* header = GetColumnHeader(index);
  header->SetSize(width, header->GetHeight());
  LayoutColumns();
  return previous;
}

void uiListCtrl::LayoutColumns() {
  // The model decides where each header goes; the callback moves the element and reports its width
  // back.
  model_.PlaceHeaders<adapter::Element>([](adapter::Element& header, int32_t x) {
    header.SetPosition(x, 0);
    return header.GetWidth();
  });
  Invalidate(nullptr, FALSE);
  Notify(kListEventCode, kListLayout, 0);
}

void uiListCtrl::RowsChanged() {
  Invalidate(nullptr, FALSE);
  Notify(kListEventCode, kListLayout, 0);
}

uiListCtrl::RowKey uiListCtrl::AddRow(const char* text, BOOL append) {
  LockHeld hold(lock_);
  const RowKey key = model_.AddRow(text, append != FALSE);
  // Key 0 means that no row was added, so there is nothing to redraw or announce.
  if (key != 0) RowsChanged();
  return key;
}

uiListCtrl::RowKey uiListCtrl::GetRowAt(int32_t index) const { return model_.RowAt(index); }

int32_t uiListCtrl::RemoveRow(RowKey key) {
  LockHeld hold(lock_);
  const int32_t remaining = model_.RemoveRow(key);
  RowsChanged();
  return remaining;
}

int32_t uiListCtrl::RemoveAllRows() {
  {
    // The inner block releases the lock before the layout notice goes out.
    LockHeld hold(lock_);
    model_.RemoveAllRows();
  }
  RowsChanged();
  return 0;
}

BOOL uiListCtrl::HasRow(RowKey key) const { return model_.HasRow(key); }

int32_t uiListCtrl::SetItemText(RowKey key, int32_t column, const char* text) {
  if (model_.FindCell(key, column) == nullptr) return 0;
  const int32_t length = model_.SetCellText(key, column, text);
  Invalidate(nullptr, FALSE);
  return length;
}

const char* uiListCtrl::GetItemText(RowKey key, int32_t column) {
  const Cell* cell = model_.FindCell(key, column);
  // The pointer refers to the cell's own string, so it holds only until that text changes or the
  // row goes. Null means no such cell, while an empty cell gives an empty string.
  return cell != nullptr ? cell->text.c_str() : nullptr;
}

// The value is the cell's text colour, which OnPaint uses as long as the row is not selected.
uint32_t uiListCtrl::SetItemValue(RowKey key, int32_t column, uint32_t color) {
  if (model_.FindCell(key, column) == nullptr) return 0;
  Invalidate(nullptr, FALSE);
  return model_.SetCellColor(key, column, color);
}

uiListCtrl::RowKey uiListCtrl::SelectItem(RowKey key) {
  // The model reports its selection events through the callback, and each goes out with the row
  // key in the LPARAM. The return value is read back from the model, so it tells what is selected
  // now, not what was asked for.
  model_.Select(key, [this](ListEvent event, RowKey row) { Notify(kListEventCode, event, static_cast<LPARAM>(row)); });
  Invalidate(nullptr, FALSE);
  return model_.Selected();
}

BOOL uiListCtrl::SetScrollOffset(int32_t x, int32_t y) {
  model_.SetScrollOffset(x, y);
  // The headers scroll sideways with the cells, so they are placed again before the rows are
  // redrawn.
  LayoutColumns();
  RowsChanged();
  return TRUE;
}

POINT uiListCtrl::GetScrollExtent() {
  const ListExtent extent = model_.Extent(GetWidth(), GetHeight());
  return POINT{extent.x, extent.y};
}

void uiListCtrl::SetTextInset(int32_t x, int32_t y) {
  insetX_ = x;
  insetY_ = y;
  Invalidate(nullptr, FALSE);
}

// Both setters return the colour they replace; the new one appears with the next paint.
uint32_t uiListCtrl::SetSelectBkColor(uint32_t color) { return std::exchange(selectBk_, color); }
uint32_t uiListCtrl::SetSelectTextColor(uint32_t color) { return std::exchange(selectText_, color); }

uiListCtrl::RowKey uiListCtrl::RowAtPoint(POINT point) {
  LockHeld hold(lock_);
  // The point comes in screen coordinates and the model wants it relative to the list. For a list
  // at (100, 50) the point (130, 90) becomes (30, 40).
  return model_.RowAtPoint(point.x - GetScreenX(), point.y - GetScreenY(), GetWidth(), GetHeight());
}

BOOL uiListCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // The base class paints first, so that the rows lie on top of its background.
  adapter::Element::OnPaint(x, y, width, height);
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  LockHeld hold(lock_);
  const int32_t left = GetScreenX();
  const int32_t top = GetScreenY();
  const int32_t right = left + GetWidth();
  const int32_t rowHeight = model_.settings().rowHeight;
  const RECT area{x, y, x + width, y + height};
  // The model hands out row tops relative to the list, so the list's screen top is added. The
  // selection bar is filled before the cells, otherwise it would cover their text.
  model_.ForEachShownRow(GetHeight(), [&](const Row& row, RowKey key, int32_t, int32_t band_top) {
    const int32_t band = top + band_top;
    const bool selected = key == model_.Selected();
    if (selected) surface->FillRect(&area, x, band, width, rowHeight, selectBk_, selectBk_);
    model_.ForEachShownCell<adapter::Element>(
        row, left, right,
        [](adapter::Element& header) { return std::pair{header.GetScreenX(), header.GetScreenX() + header.GetWidth()}; },
        [&](const Cell& cell, int32_t from, int32_t to) {
          DrawCell(RECT{from, band, to, band + rowHeight}, cell, selected ? selectText_ : cell.color);
        });
  });
  return TRUE;
}

void uiListCtrl::DrawCell(const RECT& cell, const Cell& content, uint32_t color) {
  if (content.text.empty()) return;
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  // The clip is the part of the cell inside the list and below the headers, so a half-scrolled row
  // can't paint over them. With the headers ending at 68 and a cell starting at 60, the clip
  // starts at 68.
  RECT clip = cell;
  const RECT own{GetScreenX(), GetScreenY() + model_.HeaderHeight(), GetScreenX() + GetWidth(),
                 GetScreenY() + GetHeight()};
  clip.left = std::max(clip.left, own.left);
  clip.top = std::max(clip.top, own.top);
  clip.right = std::min(clip.right, own.right);
  clip.bottom = std::min(clip.bottom, own.bottom);
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  // The text starts from the unclipped corner, so a partly hidden cell shows its text cut off and
  // not shifted.
  surface->DrawText(&clip, cell.left + insetX_, cell.top + insetY_, 0, 0, color, 0, content.text.c_str(), 0);
}

void uiListCtrl::OnMove(int32_t x, int32_t y) {
  adapter::Element::OnMove(x, y);
  Invalidate(nullptr, TRUE);
}

void uiListCtrl::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  LayoutColumns();
  model_.MeasureRows();
  RowsChanged();
}

void uiListCtrl::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown) {
    // RowAtPoint takes screen coordinates, so the local position is converted first.
    const RowKey key = RowAtPoint(POINT{GetScreenX() + local_x, GetScreenY() + local_y});
    if (SelectItem(key) != 0) {
      Notify(kListEventCode, kListLeftSelect, static_cast<LPARAM>(key));
      // A press is also passed on as a plain button notice, with the row key or with 0 when
      // nothing is selected.
      Notify(engine::kNotifyLButton, 1, static_cast<LPARAM>(key));
    } else {
      Notify(engine::kNotifyLButton, 1, 0);
    }
  } else if (state == engine::kButtonDoubleClick) {
    // No new lookup is made: the double click applies to the row already selected.
    Notify(kListEventCode, kListDoubleClick, static_cast<LPARAM>(model_.Selected()));
  }
}

void uiListCtrl::OnRButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state != engine::kButtonDown) return;
  const RowKey key = RowAtPoint(POINT{GetScreenX() + local_x, GetScreenY() + local_y});
  if (SelectItem(key) != 0) Notify(kListEventCode, kListRightSelect, static_cast<LPARAM>(key));
}

void uiListCtrl::OnChildDragging(adapter::Element* sender, POINT* shell_position) {
  if (model_.ColumnCount() == 0 || shell_position == nullptr) return;
  // Keeping the header's own y lets it move sideways only. The position is changed in place for
  // the caller, and a child that is no column header gets just this.
  shell_position->y = sender->GetScreenY();
  if (const int32_t column = model_.ColumnOf(sender); column >= 0) {
    shell_position->x = model_.DragHeader<adapter::Element>(
        column, shell_position->x, [](adapter::Element& header) { return header.GetScreenX(); },
        [](adapter::Element& header, int32_t width) { header.SetSize(width, header.GetHeight()); });
  }
  LayoutColumns();
}

LRESULT uiListCtrl::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code != engine::kNotifyLButton || wparam != engine::kButtonClick) return 0;
  model_.ClickHeader(sender, [this](ListEvent event, int32_t* state) {
    // The LPARAM carries the address of the state, not its value, so a receiver must cast it back
    // to int32_t*.
    Notify(kListEventCode, event, reinterpret_cast<LPARAM>(state));
  });
  return 0;
}

}  // namespace frame
