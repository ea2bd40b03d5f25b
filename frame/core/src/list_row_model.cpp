#include "frame/core/list_row_model.h"

#include "frame/core/text_cut.h"

#include <algorithm>
#include <utility>

namespace frame {

ListRowModel::ListRowModel(ListModelSettings settings)
    : settings_(settings), headerHeight_(settings.headerHeight), contentWidth_(settings.contentWidth),
      contentHeight_(settings.contentHeight) {}

int32_t ListRowModel::AddColumn(void* header) {
  if (!CanAddColumn()) return -1;
  columns_.push_back(ListColumn{header, 0});
  return ColumnCount() - 1;
}

void ListRowModel::RemoveColumn(int32_t n) {
  if (n >= 0 && n < ColumnCount()) columns_.erase(columns_.begin() + n);
}

int32_t ListRowModel::ColumnOf(const void* header) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].header == header) return static_cast<int32_t>(i);
  return -1;
}

int32_t ListRowModel::SortState(int32_t column) const {
  return column >= 0 && column < ColumnCount() ? columns_[static_cast<size_t>(column)].sort : 0;
}

int32_t ListRowModel::CycleSort(int32_t column) {
  if (column < 0 || column >= ColumnCount()) return 0;
  int32_t& sort = columns_[static_cast<size_t>(column)].sort;
  sort = sort == 1 ? 2 : 1;
  return sort;
}

void ListRowModel::GrowHeaderHeight(int32_t height) { headerHeight_ = std::max(headerHeight_, height); }

int32_t ListRowModel::DragStop(int32_t x, int32_t left_edge) const {
  return std::max(x, left_edge + settings_.minColumnWidth);
}

ListRowModel::RowKey ListRowModel::AddRow(const char* text, bool append) {
  if (columns_.empty()) return 0;
  std::unique_ptr<ListRow> row;
  if (!pool_.empty()) {
    row = std::move(pool_.front());
    pool_.pop_front();
    if (settings_.freshReusedCells) row->cells.clear();
    row->color = 0;
    row->value = 0;
  } else {
    row = std::make_unique<ListRow>();
  }
  row->cells.resize(columns_.size());
  row->cells[0].text = CutText(text, settings_.maxCellText);
  const RowKey key = KeyOf(*row);
  if (append)
    rows_.push_back(std::move(row));
  else
    rows_.insert(rows_.begin(), std::move(row));
  MeasureRows();
  return key;
}

int32_t ListRowModel::RemoveRow(RowKey key) {
  const int32_t index = key != 0 ? IndexOf(key) : -1;
  if (index >= 0) {
    pool_.push_back(std::move(rows_[static_cast<size_t>(index)]));
    rows_.erase(rows_.begin() + index);
    if (selected_ == key) selected_ = 0;
  }
  MeasureRows();
  return RowCount();
}

void ListRowModel::RemoveAllRows() {
  for (auto& row : rows_) pool_.push_back(std::move(row));
  rows_.clear();
  selected_ = 0;
  MeasureRows();
}

void ListRowModel::FreeAll() {
  rows_.clear();
  pool_.clear();
  selected_ = 0;
}

ListRowModel::RowKey ListRowModel::RowAt(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return 0;
  return KeyOf(*rows_[static_cast<size_t>(index)]);
}

int32_t ListRowModel::IndexOf(RowKey key) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (KeyOf(*rows_[i]) == key) return static_cast<int32_t>(i);
  return -1;
}

const ListRow* ListRowModel::FindRow(RowKey key) const {
  const int32_t index = key != 0 ? IndexOf(key) : -1;
  return index >= 0 ? rows_[static_cast<size_t>(index)].get() : nullptr;
}

const ListCell* ListRowModel::FindCell(RowKey key, int32_t column) const {
  const ListRow* row = FindRow(key);
  if (row == nullptr || column < 0 || column >= ColumnCount()) return nullptr;
  return static_cast<size_t>(column) < row->cells.size() ? &row->cells[static_cast<size_t>(column)] : nullptr;
}

int32_t ListRowModel::SetCellText(RowKey key, int32_t column, const char* text) {
  ListCell* cell = FindCell(key, column);
  if (cell == nullptr) return 0;
  cell->text = CutText(text, settings_.maxCellText);
  return static_cast<int32_t>(cell->text.size());
}

uint32_t ListRowModel::SetCellColor(RowKey key, int32_t column, uint32_t color) {
  ListCell* cell = FindCell(key, column);
  return cell != nullptr ? std::exchange(cell->color, color) : 0;
}

ListRowModel::RowKey ListRowModel::Select(RowKey key) {
  selected_ = HasRow(key) ? key : 0;
  return selected_;
}

void ListRowModel::SetScrollOffset(int32_t x, int32_t y) {
  scrollX_ = std::min(x, 0);
  scrollY_ = std::min(y, 0);
  MeasureRows();
}

ListExtent ListRowModel::Extent(int32_t width, int32_t height) const {
  return ListExtent{std::max(contentWidth_ - width, 0), std::max(ContentHeight() + headerHeight_ - height, 0)};
}

ListRowModel::RowKey ListRowModel::RowAtPoint(int32_t x, int32_t y, int32_t width, int32_t height) const {
  RowKey hit = 0;
  if (x < 0 || x >= width) return 0;
  ForEachShownRow(height, [&](const ListRow&, RowKey key, int32_t, int32_t top) {
    if (hit == 0 && y >= top && y < top + settings_.rowHeight) hit = key;
  });
  return hit;
}

}  // namespace frame
