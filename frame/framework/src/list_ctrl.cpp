#include "frame/framework/list_ctrl.h"

#include "frame/framework/text_cut.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/surface/surface.h"

#include <algorithm>
#include <utility>

namespace frame {

namespace {

class Locked {
 public:
  explicit Locked(RecursiveLock& lock) : lock_(lock) { lock_.Lock(); }
  ~Locked() { lock_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  RecursiveLock& lock_;
};

}  // namespace

uiListCtrl::uiListCtrl() = default;

uiListCtrl::~uiListCtrl() {
  Locked hold(lock_);
  rows_.clear();
  pool_.clear();
}

int32_t uiListCtrl::AddColumn(uint32_t, adapter::Element* header) {
  if (!rows_.empty()) return -1;
  if (header == nullptr) {
    header = new adapter::Element;
    if (!header->Create("LISTHEADITEM", 45, 18, this, 0)) {
      delete header;
      return -1;
    }
  }
  headerHeight_ = std::max(headerHeight_, header->GetHeight());
  if (!AddChild(header, 0, 0)) return -1;
  header->SetDraggable(TRUE);
  columns_.push_back(Column{header, 0});
  LayoutColumns();
  return static_cast<int32_t>(columns_.size()) - 1;
}

int32_t uiListCtrl::RemoveColumns(int32_t n) {
  if (n == -1) {
    for (Column& c : columns_) RemoveChild(c.header, TRUE);
    columns_.clear();
  } else if (n >= 0 && n < GetColumnCount()) {
    RemoveChild(columns_[static_cast<size_t>(n)].header, TRUE);
    columns_.erase(columns_.begin() + n);
  }
  return -1;
}

adapter::Element* uiListCtrl::GetColumnHeader(int32_t index) const {
  return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].header : nullptr;
}

int32_t uiListCtrl::GetSortState(int32_t index) const {
  return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].sort : 0;
}

int32_t uiListCtrl::GetColumnWidth(int32_t index) {
  adapter::Element* header = GetColumnHeader(index);
  return header != nullptr ? header->GetWidth() : 0;
}

int32_t uiListCtrl::SetColumnWidth(int32_t index, int32_t width) {
  const int32_t previous = GetColumnWidth(index);
  if (previous <= 0) return previous;
  adapter::Element* header = GetColumnHeader(index);
  header->SetSize(width, header->GetHeight());
  LayoutColumns();
  return previous;
}

void uiListCtrl::LayoutColumns() {
  int32_t x = scrollX_;
  for (Column& c : columns_) {
    c.header->SetPosition(x, 0);
    x += c.header->GetWidth();
  }
  contentWidth_ = x - scrollX_;
  Invalidate(nullptr, FALSE);
  Notify(kListEventCode, kListLayout, 0);
}

void uiListCtrl::RowsChanged() {
  contentHeight_ = static_cast<int32_t>(rows_.size()) * rowHeight_;
  Invalidate(nullptr, FALSE);
  Notify(kListEventCode, kListLayout, 0);
}

uiListCtrl::RowKey uiListCtrl::AddRow(const char* text, BOOL append) {
  Locked hold(lock_);
  if (columns_.empty()) return 0;
  std::unique_ptr<Row> row;
  if (!pool_.empty()) {
    row = std::move(pool_.front());
    pool_.pop_front();
  } else {
    row = std::make_unique<Row>();
  }
  row->cells.resize(columns_.size());
  row->cells[0].text = CutText(text, kMaxCellText);
  const RowKey key = reinterpret_cast<RowKey>(row.get());
  if (append)
    rows_.push_back(std::move(row));
  else
    rows_.insert(rows_.begin(), std::move(row));
  RowsChanged();
  return key;
}

int32_t uiListCtrl::IndexOfRow(RowKey key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (reinterpret_cast<RowKey>(rows_[i].get()) == key) return static_cast<int32_t>(i);
  return -1;
}

uiListCtrl::RowKey uiListCtrl::GetRowAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return 0;
  return reinterpret_cast<RowKey>(rows_[static_cast<size_t>(index)].get());
}

int32_t uiListCtrl::RemoveRow(RowKey key) {
  Locked hold(lock_);
  const int32_t index = IndexOfRow(key);
  if (index >= 0) {
    pool_.push_back(std::move(rows_[static_cast<size_t>(index)]));
    rows_.erase(rows_.begin() + index);
    if (selected_ == key) selected_ = 0;
  }
  RowsChanged();
  return static_cast<int32_t>(rows_.size());
}

int32_t uiListCtrl::RemoveAllRows() {
  {
    Locked hold(lock_);
    for (auto& row : rows_) pool_.push_back(std::move(row));
    rows_.clear();
    selected_ = 0;
  }
  RowsChanged();
  return 0;
}

BOOL uiListCtrl::HasRow(RowKey key) const { return key != 0 && IndexOfRow(key) >= 0; }

uiListCtrl::Cell* uiListCtrl::FindCell(RowKey key, int32_t column) {
  const int32_t index = key != 0 ? IndexOfRow(key) : -1;
  if (index < 0 || column < 0 || column >= GetColumnCount()) return nullptr;
  Row& row = *rows_[static_cast<size_t>(index)];
  return static_cast<size_t>(column) < row.cells.size() ? &row.cells[static_cast<size_t>(column)] : nullptr;
}

int32_t uiListCtrl::SetItemText(RowKey key, int32_t column, const char* text) {
  Cell* cell = FindCell(key, column);
  if (cell == nullptr) return 0;
  cell->text = CutText(text, kMaxCellText);
  Invalidate(nullptr, FALSE);
  return static_cast<int32_t>(cell->text.size());
}

const char* uiListCtrl::GetItemText(RowKey key, int32_t column) {
  Cell* cell = FindCell(key, column);
  return cell != nullptr ? cell->text.c_str() : nullptr;
}

uint32_t uiListCtrl::SetItemValue(RowKey key, int32_t column, uint32_t color) {
  Cell* cell = FindCell(key, column);
  if (cell == nullptr) return 0;
  Invalidate(nullptr, FALSE);
  return std::exchange(cell->color, color);
}

uiListCtrl::RowKey uiListCtrl::SelectItem(RowKey key) {
  if (selected_ != 0) Notify(kListEventCode, kListUnselected, static_cast<LPARAM>(selected_));
  if (HasRow(key)) {
    selected_ = key;
    Notify(kListEventCode, kListSelected, static_cast<LPARAM>(key));
  } else {
    selected_ = 0;
  }
  Invalidate(nullptr, FALSE);
  return selected_;
}

BOOL uiListCtrl::SetScrollOffset(int32_t x, int32_t y) {
  scrollX_ = std::min(x, 0);
  scrollY_ = std::min(y, 0);
  LayoutColumns();
  RowsChanged();
  return TRUE;
}

POINT uiListCtrl::GetScrollExtent() {
  return POINT{std::max(contentWidth_ - GetWidth(), 0), std::max(contentHeight_ + headerHeight_ - GetHeight(), 0)};
}

void uiListCtrl::SetTextInset(int32_t x, int32_t y) {
  insetX_ = x;
  insetY_ = y;
  Invalidate(nullptr, FALSE);
}

uint32_t uiListCtrl::SetSelectBkColor(uint32_t color) { return std::exchange(selectBk_, color); }
uint32_t uiListCtrl::SetSelectTextColor(uint32_t color) { return std::exchange(selectText_, color); }

uiListCtrl::RowKey uiListCtrl::RowAtPoint(POINT point) {
  Locked hold(lock_);
  const int32_t left = GetScreenX();
  const int32_t top = GetScreenY();
  const int32_t right = left + GetWidth();
  const int32_t bottom = top + GetHeight();
  int32_t band = top + scrollY_ + headerHeight_;
  for (const auto& row : rows_) {
    if (band > bottom) break;
    const int32_t band_bottom = band + rowHeight_;
    if (band_bottom > top && point.x >= left && point.x < right && point.y >= band && point.y < band_bottom)
      return reinterpret_cast<RowKey>(row.get());
    band = band_bottom;
  }
  return 0;
}

BOOL uiListCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  adapter::Element::OnPaint(x, y, width, height);
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  Locked hold(lock_);
  const int32_t left = GetScreenX();
  const int32_t top = GetScreenY();
  const int32_t right = left + GetWidth();
  const int32_t bottom = top + GetHeight();
  const RECT area{x, y, x + width, y + height};
  int32_t band = top + headerHeight_ + scrollY_;
  for (const auto& row : rows_) {
    if (band > bottom) break;
    const int32_t band_bottom = band + rowHeight_;
    if (band_bottom > top) {
      const bool selected = reinterpret_cast<RowKey>(row.get()) == selected_;
      if (selected) surface->FillRect(&area, x, band, width, rowHeight_, selectBk_, selectBk_);
      for (size_t i = 0; i < columns_.size() && i < row->cells.size(); ++i) {
        adapter::Element* header = columns_[i].header;
        const RECT cell{header->GetScreenX(), band, header->GetScreenX() + header->GetWidth(), band_bottom};
        if (cell.left > right) break;
        if (cell.right < left) continue;
        DrawCell(cell, row->cells[i], selected ? selectText_ : row->cells[i].color);
      }
    }
    band = band_bottom;
  }
  return TRUE;
}

void uiListCtrl::DrawCell(const RECT& cell, const Cell& content, uint32_t color) {
  if (content.text.empty()) return;
  engine::ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  RECT clip = cell;
  const RECT own{GetScreenX(), GetScreenY() + headerHeight_, GetScreenX() + GetWidth(), GetScreenY() + GetHeight()};
  clip.left = std::max(clip.left, own.left);
  clip.top = std::max(clip.top, own.top);
  clip.right = std::min(clip.right, own.right);
  clip.bottom = std::min(clip.bottom, own.bottom);
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  surface->DrawText(&clip, cell.left + insetX_, cell.top + insetY_, 0, 0, color, 0, content.text.c_str(), 0);
}

void uiListCtrl::OnMove(int32_t x, int32_t y) {
  adapter::Element::OnMove(x, y);
  Invalidate(nullptr, TRUE);
}

void uiListCtrl::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  LayoutColumns();
  RowsChanged();
}

void uiListCtrl::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown) {
    const RowKey key = RowAtPoint(POINT{GetScreenX() + local_x, GetScreenY() + local_y});
    if (SelectItem(key) != 0) {
      Notify(kListEventCode, kListLeftSelect, static_cast<LPARAM>(key));
      Notify(engine::kNotifyLButton, 1, static_cast<LPARAM>(key));
    } else {
      Notify(engine::kNotifyLButton, 1, 0);
    }
  } else if (state == engine::kButtonDoubleClick) {
    Notify(kListEventCode, kListDoubleClick, static_cast<LPARAM>(selected_));
  }
}

void uiListCtrl::OnRButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state != engine::kButtonDown) return;
  const RowKey key = RowAtPoint(POINT{GetScreenX() + local_x, GetScreenY() + local_y});
  if (SelectItem(key) != 0) Notify(kListEventCode, kListRightSelect, static_cast<LPARAM>(key));
}

void uiListCtrl::OnChildDragging(adapter::Element* sender, POINT* shell_position) {
  if (columns_.empty() || shell_position == nullptr) return;
  shell_position->y = sender->GetScreenY();
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].header != sender) continue;
    if (i == 0) {
      shell_position->x = sender->GetScreenX();
    } else {
      adapter::Element* before = columns_[i - 1].header;
      const int32_t edge = before->GetScreenX();
      shell_position->x = std::max(shell_position->x, edge + kMinColumnWidth);
      before->SetSize(shell_position->x - edge, before->GetHeight());
    }
    break;
  }
  LayoutColumns();
}

LRESULT uiListCtrl::OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code != engine::kNotifyLButton || wparam != engine::kButtonClick) return 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].header != sender) continue;
    Column& c = columns_[i];
    c.sort = c.sort == 1 ? 2 : 1;
    int32_t event[2] = {static_cast<int32_t>(i), c.sort};
    Notify(kListEventCode, kListSortClick, reinterpret_cast<LPARAM>(event));
    return 0;
  }
  return 0;
}

}  // namespace frame
