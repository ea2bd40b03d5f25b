/*
 * Shows a table of rows and cells under header windows that the user can drag and click. The rows,
 * cells, selection and scroll offset live in model_, while the column widths are those of the
 * header windows themselves. An edit takes the lock, changes the model and asks for a repaint;
 * changes that affect the layout also send kListLayout to the owner. Mouse presses go through
 * RowAt to a row key, then to SelectItem, and are then reported. Rows are addressed by key, with 0
 * for no row.
 */
#include "tilematch/client/list_ctrl.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/surface/surface.h"

namespace tilematch::client {

using engine::GUI;
using engine::TypeInfo;

namespace {

constexpr UINT kHeaderClick = 259;  // a header's left button, state 2: a click
constexpr WPARAM kClickState = 2;
constexpr int32_t kHeaderGap = 5;   // between the header line and the first row

// The header height is a starting value, equal to that of the default header; AddColumn lets
// taller headers raise it.
frame::ListModelSettings Settings() {
  frame::ListModelSettings s;
  s.rowHeight = uiListCtrl::kRowHeight;
  s.headerHeight = 22;
  s.minColumnWidth = uiListCtrl::kMinColumnWidth;
  s.contentWidth = 50;
  s.contentHeight = 0;
  s.rowGap = kHeaderGap;
  s.freshReusedCells = true;
  return s;
}

}  // namespace

const TypeInfo uiListCtrl::kTypeInfo = {"uiListCtrl", sizeof(uiListCtrl), &GUI::kTypeInfo};
const TypeInfo* uiListCtrl::GetTypeInfo() { return &kTypeInfo; }

uiListCtrl::uiListCtrl() : model_(Settings()) {}

// The list's own notices share the code kNotifyList: the event travels in wparam, and lparam holds
// a row key, a pointer or 0, depending on the event.
void uiListCtrl::Tell(uint32_t event, LPARAM value) { Notify(kNotifyList, event, value); }

// Returns the new column's index, or -1 if the model takes no more columns or the header can't be
// created or attached. A null header gets a plain default one, and a header that is already a
// child of the list is taken as it is.
int32_t uiListCtrl::AddColumn(GUI* header, int32_t width) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Tested before the header is created or attached, so a refused column leaves no stray child
  // behind.
  if (!model_.CanAddColumn()) return -1;
  if (header == nullptr) {
    header = engine::AdoptChild(
        this, std::make_unique<GUI>(), [this](GUI& h) { return h.Create("LISTHEADITEM", 50, 22, this, 0) != FALSE; }, 0,
        0);
    if (header == nullptr) return -1;
  } else if (header->GetParent() != this && !AddChild(header, 0, 0)) {
    return -1;
  }
  // As event target the list receives header clicks in OnNotify; making the header draggable
  // brings its drags to OnChildDragging.
  header->SetEventTarget(this);
  header->SetDraggable(TRUE);
  const int32_t column = model_.AddColumn(header);
  model_.GrowHeaderHeight(header->GetHeight());
  header->SetSize(width, header->GetHeight());
  LayoutHeaders();
  return column;
}

// An unknown column is ignored. LayoutHeaders then runs with the lock still held, so a kListLayout
// handler that calls back into the list on this thread relies on the mutex being recursive.
void uiListCtrl::SetColumnWidth(int32_t column, int32_t width) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  GUI* header = model_.HeaderOf<GUI>(column);
  if (header == nullptr) return;
  header->SetSize(width, header->GetHeight());
  LayoutHeaders();
}

int32_t uiListCtrl::GetColumnWidth(int32_t column) const {
  GUI* header = model_.HeaderOf<GUI>(column);
  return header ? header->GetWidth() : 0;
}

void uiListCtrl::LayoutHeaders() {
  // Each header is put at the x the model hands in, and its width is returned so that the model
  // can place the next one.
  model_.PlaceHeaders<GUI>([](GUI& header, int32_t x) {
    header.SetPosition(x, 0);
    return header.GetWidth();
  });
  Invalidate(nullptr, TRUE);
  Tell(frame::kListLayout, 0);
}

uiListCtrl::RowKey uiListCtrl::AddRow(const char* text, bool append) {
  RowKey row;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    row = model_.AddRow(text ? text : "", append);
  }
  Invalidate(nullptr, TRUE);
  Tell(frame::kListLayout, 0);
  return row;
}

int32_t uiListCtrl::RemoveRow(RowKey row) {
  int32_t left;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    left = model_.RemoveRow(row);
  }
  Invalidate(nullptr, TRUE);
  Tell(frame::kListLayout, 0);
  return left;
}

void uiListCtrl::Clear() {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    model_.RemoveAllRows();
  }
  Invalidate(nullptr, TRUE);
  Tell(frame::kListLayout, 0);
}

// Null text is stored as an empty string. The list is repainted, but no layout notice goes out.
int32_t uiListCtrl::SetCellText(RowKey row, int32_t column, const char* text) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int32_t n = model_.SetCellText(row, column, text ? text : "");
  Invalidate(nullptr, TRUE);
  return n;
}

int32_t uiListCtrl::SetCellTextFormat(RowKey row, int32_t column, const char* format, ...) {
  char text[8192];
  va_list args;
  va_start(args, format);
  // Longer results are cut to 8191 characters plus the terminator.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return SetCellText(row, column, text);
}

// The pointer leads into the cell's own string and the lock is gone on return, so use or copy it
// before the cell changes or its row is removed. Null means there is no such cell.
const char* uiListCtrl::CellText(RowKey row, int32_t column) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const frame::ListCell* cell = model_.FindCell(row, column);
  return cell ? cell->text.c_str() : nullptr;
}

uint32_t uiListCtrl::CellColour(RowKey row, int32_t column) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const frame::ListCell* cell = model_.FindCell(row, column);
  return cell ? cell->color : 0;
}

// Sets the background of the row. OnPaint skips the fill when the top byte of the colour is 0.
void uiListCtrl::SetRowColor(RowKey row, uint32_t colour) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (frame::ListRow* r = model_.FindRow(row)) r->color = colour;
  Invalidate(nullptr, TRUE);
}

// Sets the text colour of one cell, which OnPaint uses while the row isn't selected.
void uiListCtrl::SetItemValue(RowKey row, int32_t column, uint32_t colour) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  model_.SetCellColor(row, column, colour);
  Invalidate(nullptr, TRUE);
}

void uiListCtrl::SetRowData(RowKey row, uint64_t value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (frame::ListRow* r = model_.FindRow(row)) r->value = value;
}

uint64_t uiListCtrl::GetRowData(RowKey row) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const frame::ListRow* r = model_.FindRow(row);
  return r ? r->value : 0;
}

uiListCtrl::RowKey uiListCtrl::SelectItem(RowKey row) {
  RowKey selected = model_.Select(row, [this](uint32_t event, RowKey key) { Tell(event, LPARAM(key)); });
  Invalidate(nullptr, TRUE);
  return selected;
}

// Laying out the headers again also repaints and sends kListLayout. An owner that sets the offset
// in answer to that notice needs a guard, or the two calls repeat without end.
void uiListCtrl::SetScrollOffset(int32_t x, int32_t y) {
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    model_.SetScrollOffset(x, y);
  }
  LayoutHeaders();
}

frame::ListExtent uiListCtrl::GetContentExtent() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return model_.Extent(GetWidth(), GetHeight());
}

// Affects the position of cell text alone and asks for no repaint, so it shows at the next one.
void uiListCtrl::SetMargins(int32_t x, int32_t y) {
  marginX_ = x;
  marginY_ = y;
}

void uiListCtrl::SetSelectionColors(uint32_t fill, uint32_t text) {
  selectionFill_ = fill;
  selectionText_ = text;
}

uiListCtrl::RowKey uiListCtrl::RowAt(int32_t x, int32_t y) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return model_.RowAtPoint(x, y, GetWidth(), GetHeight());
}

// State 1 selects the row under the pointer first, so that a handler of kListLeftSelect already
// sees the new selection. State 3 reports the row selected before it and doesn't look at the
// pointer's position.
void uiListCtrl::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (state == 1) {
    if (RowKey row = RowAt(x, y)) {
      SelectItem(row);
      Tell(frame::kListLeftSelect, LPARAM(row));
    }
  } else if (state == 3 && model_.Selected() != 0) {
    Tell(frame::kListDoubleClick, LPARAM(model_.Selected()));
  }
}

void uiListCtrl::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (state != 1) return;
  if (RowKey row = RowAt(x, y)) {
    SelectItem(row);
    Tell(frame::kListRightSelect, LPARAM(row));
  }
}

LRESULT uiListCtrl::OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) {
  // For a header click lparam is the address of an int32_t state, not a row key. Anything that
  // ClickHeader doesn't accept goes on to the base class.
  if (code == kHeaderClick && wparam == kClickState &&
      model_.ClickHeader(sender, [this](uint32_t event, int32_t* state) { Tell(event, LPARAM(state)); })) {
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

void uiListCtrl::OnChildDragging(GUI* child, POINT& position) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int32_t column = model_.ColumnOf(child);
  if (column < 0) return;
  // Holds the header on its line. The model turns the sideways movement into new header widths and
  // returns the x the header may take.
  position.y = 0;
  position.x = model_.DragHeader<GUI>(
      column, position.x, [](GUI& h) { return h.GetX(); },
      [](GUI& h, int32_t width) { h.SetSize(width, h.GetHeight()); });
  LayoutHeaders();
}

BOOL uiListCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  RECT area = {x, y, x + width, y + height}, clip;
  // Fills clip with the part to be drawn; when the call returns false there is nothing to paint.
  if (!InvalidateRect(&area, &clip, FALSE)) return TRUE;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  const int32_t rowHeight = model_.settings().rowHeight;
  model_.ForEachShownRow(height, [&](const frame::ListRow& row, RowKey key, int32_t, int32_t band) {
    const int32_t top = y + band;
    const bool selected = key == model_.Selected();
    // The order counts: the row colour lies lowest, the selection fill covers it, and the text
    // comes on top.
    if (row.color >> 24) surface->FillRect(&clip, x, top, width, rowHeight, row.color);
    if (selected) surface->FillRect(&clip, x, top, width, rowHeight, selectionFill_);
    model_.ForEachShownCell<GUI>(
        row, 0, width, [](GUI& h) { return std::pair<int32_t, int32_t>(h.GetX(), h.GetX() + h.GetWidth()); },
        [&](const frame::ListCell& cell, int32_t left, int32_t right) {
          if (cell.text.empty()) return;
          // Limits the text to its own column. With the list at x 20 and a header from 100 to 180,
          // drawing stays between 120 and 200, narrowed further by the area to be painted.
          RECT cellClip = {std::max<LONG>(clip.left, x + left), clip.top, std::min<LONG>(clip.right, x + right),
                           clip.bottom};
          if (cellClip.left >= cellClip.right) return;
          surface->DrawText(&cellClip, x + left + marginX_, top + marginY_, 0, 0,
                            selected ? selectionText_ : cell.color, cell.text.c_str());
        });
  });
  return TRUE;
}

}  // namespace tilematch::client
