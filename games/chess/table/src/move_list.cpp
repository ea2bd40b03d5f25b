/*
 * Keeps text rows of equal height, each with a label child, and draws them itself. A row's place
 * follows from its index and offset_, while its key stays the same when rows above it go. Changes
 * to rows end in Changed, which lays out the labels and notifies the parent; selecting and
 * scrolling only lay out again. Key 0 means no row.
 */
#include "chess/table/move_list.h"

#include "chess/engine/surface.h"

#include <algorithm>

namespace chess::table {

using chess::engine::ISurface;
using chess::engine::kButtonDoubleClick;
using chess::engine::kButtonDown;

SimpleMoveList::~SimpleMoveList() = default;

void SimpleMoveList::SetUp(int32_t text_x, int32_t text_y, uint32_t selected_fill, uint32_t selected_text,
                           int32_t column_width) {
  textX_ = text_x;
  textY_ = text_y;
  selectedFill_ = selected_fill;
  selectedText_ = selected_text;
  columnWidth_ = column_width;
  Layout();
}

int SimpleMoveList::IndexOf(RowKey key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].key == key) return static_cast<int>(i);
  return -1;
}

void SimpleMoveList::Layout() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const int32_t top = static_cast<int32_t>(i) * kRowHeight + offset_;
    row.label->SetTextColor(row.key == selected_ ? selectedText_ : row.textColour);
    row.label->SetPosition(textX_, top + textY_);
    // A row partly in view still shows. With rows 20 high and an offset of -30, row 0 ends at -10
    // and is hidden, while row 1 spans -10 to 10 and is shown.
    row.label->Show(top + kRowHeight > 0 && top < GetHeight());
  }
}

void SimpleMoveList::Changed() {
  Layout();
  Notify(kNotifyList, kListContentChanged, 0);
}

void SimpleMoveList::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // The height decides which labels show and how far the list scrolls, so the parent is notified
  // of a new size too.
  Changed();
}

BOOL SimpleMoveList::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return FALSE;
  RECT previous{};
  surface->GetClipRect(&previous);
  surface->SetClipRect(x, y, width, height);
  const RECT clip = {x, y, x + width, y + height};
  // All fills come before the labels, so no fill covers text. The selected fill replaces the row's
  // own colour, and an alpha of 0 draws nothing.
  for (size_t i = 0; i < rows_.size(); ++i) {
    const uint32_t fill = rows_[i].key == selected_ ? selectedFill_ : rows_[i].rowColour;
    if ((fill >> 24) == 0) continue;
    surface->FillRect(&clip, x, y + static_cast<int32_t>(i) * kRowHeight + offset_, std::min(width, columnWidth_),
                      kRowHeight, fill, 0);
  }
  for (const Row& row : rows_)
    if (row.label->IsVisible()) row.label->PaintTree();
  // The surface is shared, so the earlier clip goes back once the labels are painted.
  surface->SetClipRectEx(&previous, nullptr);
  return FALSE;
}

void SimpleMoveList::OnLButton(int32_t, int32_t y, int32_t state) {
  if (state != kButtonDown && state != kButtonDoubleClick) return;
  const int32_t local = y - offset_;
  // Needed before the division, which rounds towards zero: -5 / 20 is 0 and would hit the first
  // row.
  if (local < 0) return;
  const size_t index = static_cast<size_t>(local / kRowHeight);
  if (index >= rows_.size()) return;
  // The parent hears of the selection change first and of the press after it.
  SelectRow(rows_[index].key);
  Notify(kNotifyList, state == kButtonDown ? kListPressed : kListDoubleClicked, static_cast<LPARAM>(selected_));
}

RowKey SimpleMoveList::AddRow(const char* text) {
  auto* label = new uiTextCtrl;
  if (!label->Create("棋谱行", 0, 0, this, 0) || !AddChild(label, textX_, 0)) {
    delete label;
    return 0;
  }
  // Presses belong to the list, whose OnLButton finds the row from y.
  label->Enable(FALSE);
  label->SetText(text);
  rows_.push_back({nextKey_++, textColour_, 0, label});
  Changed();
  return rows_.back().key;
}

void SimpleMoveList::SetRowTextColor(RowKey key, uint32_t colour) {
  const int index = IndexOf(key);
  if (index < 0) return;
  rows_[index].textColour = colour;
  Changed();
}

uint32_t SimpleMoveList::SetRowColor(RowKey key, uint32_t colour) {
  const int index = IndexOf(key);
  if (index < 0) return 0;
  const uint32_t previous = rows_[index].rowColour;
  rows_[index].rowColour = colour;
  Changed();
  return previous;
}

void SimpleMoveList::DeleteRow(RowKey key) {
  const int index = IndexOf(key);
  if (index < 0) return;
  // The selection is cleared without a kListDeselected notification.
  if (selected_ == key) selected_ = 0;
  RemoveChild(rows_[index].label, TRUE);
  rows_.erase(rows_.begin() + index);
  Changed();
}

// nextKey_ runs on, so a key from before the clearing does not match a new row.
void SimpleMoveList::ClearRows() {
  for (const Row& row : rows_) RemoveChild(row.label, TRUE);
  rows_.clear();
  selected_ = 0;
  Changed();
}

std::string SimpleMoveList::RowText(RowKey key) const {
  const int index = IndexOf(key);
  return index < 0 ? std::string() : std::string(rows_[index].label->GetText());
}

uint32_t SimpleMoveList::RowTextColor(RowKey key) const {
  const int index = IndexOf(key);
  return index < 0 ? 0 : rows_[index].textColour;
}

RowKey SimpleMoveList::SelectRow(RowKey key) {
  if (selected_ != 0) Notify(kNotifyList, kListDeselected, static_cast<LPARAM>(selected_));
  // An unknown key clears the selection. Selecting the current row again sends both notifications
  // once more.
  selected_ = IndexOf(key) >= 0 ? key : 0;
  if (selected_ != 0) Notify(kNotifyList, kListSelected, static_cast<LPARAM>(selected_));
  Layout();
  return selected_;
}

void SimpleMoveList::SetScrollOffset(int32_t, int32_t y) {
  // Offsets are zero or negative; a positive one would leave a gap above the first row.
  offset_ = std::min(y, 0);
  Layout();
}

int32_t SimpleMoveList::ScrollExtent() {
  // Fifteen rows of 20 in a height of 254 leave 46 to scroll; a list that fits gives 0.
  return std::max(0, static_cast<int32_t>(rows_.size()) * kRowHeight - GetHeight());
}

// Returns the change the offset needs. With rows 20 high and a height of 100, a top of -10 gives
// 10, and a top of 120 gives -40, which puts the row at the bottom edge.
int32_t SimpleMoveList::ScrollIntoViewDistance() {
  const int index = IndexOf(selected_);
  if (index < 0) return 0;
  const int32_t top = index * kRowHeight + offset_;
  if (top < 0) return -top;
  if (top + kRowHeight > GetHeight()) return GetHeight() - top - kRowHeight;
  return 0;
}

}  // namespace chess::table
