/*
 * Shows players as rows of a ten-column list and keeps a record for each, keyed by the two halves
 * of the id. A caller gets a record from FindPlayer, fills it in and then calls RefreshRow, which
 * writes the record into the row's cells. The list carries the record's address as row data, so a
 * selected row can be reported to the parent as a record. Removed players go to a pool and are
 * used again. The methods that touch the player map hold one recursive lock, while scrolling and
 * notifications run without it.
 */
#include "tilematch/client/user_list.h"

#include <cinttypes>
#include <cstdio>

#include "tilematch/client/list_head_item.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/game/view_rules.h"

namespace tilematch::client {

namespace {

const engine::ScrollBarStyle kHorizontal = {0, "Default.ScrollBarH"};
const engine::ScrollBarStyle kVertical = {1, "Default.ScrollBarV"};
constexpr int32_t kWheelStep = 10;

}  // namespace

const engine::TypeInfo uiUserList::kTypeInfo = {"uiUserList", sizeof(uiUserList), &engine::GUI::kTypeInfo};
const engine::TypeInfo* uiUserList::GetTypeInfo() { return &kTypeInfo; }

const char* const uiUserList::kTitles[kColumns] = {" ",    "昵称", "等级", "积分", "财富",
                                                   "胜利", "失败", "平局", "逃跑", "盘数"};
// Parallel to kTitles, in pixels. They add up to 615, and a narrower control needs the horizontal
// bar to reach the last columns.
const int uiUserList::kWidths[kColumns] = {45, 80, 80, 80, 80, 50, 50, 50, 50, 50};

// Creates both bars and the list, then one header per column. The first and last headers have
// their own end pictures, and the ones between share a third.
BOOL uiUserList::OnCreate(int32_t, int32_t) {
  auto bar = [this](const char* name, const engine::ScrollBarStyle* style) {
    return engine::AdoptChild(
        this, std::make_unique<engine::uiScrollBar>(),
        [&](engine::uiScrollBar& b) { return b.Create(name, style, 100, this) != FALSE; }, 0, 0);
  };
  horizontal_ = bar("横向滚动", &kHorizontal);
  vertical_ = bar("纵向滚动", &kVertical);
  list_ = engine::AdoptChild(
      this, std::make_unique<uiListCtrl>(), [this](uiListCtrl& l) { return l.Create("uiListCtrl", 256, 256, this, 0) != FALSE; },
      0, 0);
  if (!horizontal_ || !vertical_ || !list_) return FALSE;
  list_->SetMargins(8, 6);
  list_->SetSelectionColors(0xFFFE9400, 0xFF000000);
  for (int c = 0; c < kColumns; ++c) {
    const char* look = c == 0 ? "Default.ListHeaderL" : c == kColumns - 1 ? "Default.ListHeaderR" : "Default.ListHeaderM";
    auto* header = new ListHeadItem;
    if (!header->Create(kTitles[c], look, list_) || !list_->AddChild(header, 0, 0)) {
      // Deleted here only while it is not yet a child of the list. Once AddChild has succeeded the
      // list holds it, so the failure exit after AddColumn must not delete it.
      delete header;
      return FALSE;
    }
    header->SetSize(50, header->GetHeight());
    if (list_->AddColumn(header, 50) < 0) return FALSE;
    list_->SetColumnWidth(c, kWidths[c]);
  }
  return TRUE;
}

void uiUserList::OnSize(int32_t width, int32_t height) {
  if (list_) {
    horizontal_->SetPosition(-2, height - horizontal_->GetHeight() + 6);
    horizontal_->SetSize(width - vertical_->GetWidth() - 13, horizontal_->GetHeight());
    vertical_->SetPosition(width - vertical_->GetWidth(), 0);
    vertical_->SetSize(vertical_->GetWidth(), height - horizontal_->GetHeight());
    // The vertical bar is hidden, yet it still has a use: the wheel moves its position and
    // ScrollList reads it. The list also leaves its width free.
    vertical_->Show(FALSE);
    list_->SetPosition(0, 0);
    list_->SetSize(width - vertical_->GetWidth(), height - horizontal_->GetHeight());
  }
  GUI::OnSize(width, height);
}

// The bars count forward while the content moves the other way: a bar at 30 puts the content at
// -30.
void uiUserList::ScrollList() { list_->SetScrollOffset(-horizontal_->position(), -vertical_->position()); }

void uiUserList::OnMouseWheel(int32_t, int32_t, int32_t delta) {
  // Only the sign of delta counts. A positive one moves 10 towards the top, however large it is.
  vertical_->SetPos(vertical_->position() + (delta > 0 ? -kWheelStep : kWheelStep));
  ScrollList();
}

// Handles three sources: the bars scroll the list, a new list layout resets the bars' ranges, and
// row selections or double clicks go on to the parent. Other list events end here with 0, and the
// rest goes to the base class.
LRESULT uiUserList::OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) {
  if ((sender == horizontal_ && code == engine::kNotifyScrollHorizontal) ||
      (sender == vertical_ && code == engine::kNotifyScrollVertical)) {
    ScrollList();
    return 0;
  }
  if (sender == list_ && code == kNotifyList) {
    if (wparam == frame::kListLayout) {
      const frame::ListExtent extent = list_->GetContentExtent();
      horizontal_->SetRange(extent.x, 10, 1);
      vertical_->SetRange(extent.y, 10, 1);
    } else if (wparam == frame::kListLeftSelect || wparam == frame::kListRightSelect || wparam == frame::kListDoubleClick) {
      // The event names the row by its key. The parent receives the address of that row's
      // PlayerRecord, which FindPlayer stored as row data.
      Notify(kNotifyListRow, wparam, LPARAM(list_->GetRowData(uiListCtrl::RowKey(lparam))));
    }
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

// The player's own row stands out by colour in columns 1 and up. Column 0, the member mark, has
// the same colour in each row.
void uiUserList::PaintRowColours(const Player& p) {
  const bool own = p.record.idLow == selfLow_ && p.record.idHigh == selfHigh_;
  for (int c = 1; c < kColumns; ++c) list_->SetItemValue(p.row, c, own ? kOwnColour : kOtherColour);
  list_->SetItemValue(p.row, 0, kMemberColour);
}

// Returns the record for an id, or null when it is unknown and create is false or the list does
// not exist yet. A new row has empty cells until RefreshRow is called. The pointer is good until
// RemovePlayer or Clear, after which the same storage may be reset and given to another player.
game::PlayerRecord* uiUserList::FindPlayer(uint32_t low, uint32_t high, bool create) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it != players_.end()) return &it->second->record;
  if (!create || list_ == nullptr) return nullptr;
  std::unique_ptr<Player> p;
  if (!pool_.empty()) {
    p = std::move(pool_.front());
    pool_.erase(pool_.begin());
    *p = Player{};
  } else {
    p = std::make_unique<Player>();
  }
  p->record.idLow = low;
  p->record.idHigh = high;
  p->row = list_->AddRow("", true);
  // The address stays valid when the map grows, because the map holds pointers and the Player
  // itself does not move.
  list_->SetRowData(p->row, reinterpret_cast<uintptr_t>(&p->record));
  PaintRowColours(*p);
  game::PlayerRecord* record = &p->record;
  players_.emplace(Key(low, high), std::move(p));
  return record;
}

// The cell numbers follow kTitles, so a change of column order must be made in both. Returns false
// when the id has no row.
bool uiUserList::RefreshRow(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it == players_.end()) return false;
  const Player& p = *it->second;
  const game::PlayerRecord& r = p.record;
  list_->SetCellText(p.row, 0, r.member >= 1 ? "会员" : "");
  list_->SetCellText(p.row, 1, r.nickname);
  list_->SetCellText(p.row, 2, game::LevelTitle(r.score));
  list_->SetCellTextFormat(p.row, 3, "%" PRId64, r.score);
  list_->SetCellTextFormat(p.row, 4, "%" PRId64, r.wealth);
  // The last figure is the number of games and leaves out the escapes: 3 wins, 2 losses, 1 draw
  // and 4 escapes show 6.
  const uint32_t figures[] = {r.wins, r.losses, r.draws, r.escapes, r.wins + r.losses + r.draws};
  for (int i = 0; i < 5; ++i) list_->SetCellTextFormat(p.row, 5 + i, "%d", int(figures[i]));
  PaintRowColours(p);
  return true;
}

bool uiUserList::RemovePlayer(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  if (it == players_.end()) return false;
  // The row must go first, since the move on the next line leaves the map entry empty.
  list_->RemoveRow(it->second->row);
  pool_.push_back(std::move(it->second));
  players_.erase(it);
  return true;
}

void uiUserList::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The players are pooled even when there is no list. The list is emptied afterwards and both
  // bars return to 0 together with its scroll offset.
  for (auto& [key, p] : players_) pool_.push_back(std::move(p));
  players_.clear();
  if (!list_) return;
  list_->Clear();
  horizontal_->SetPos(0);
  vertical_->SetPos(0);
  list_->SetScrollOffset(0, 0);
}

void uiUserList::SetSelfId(uint32_t low, uint32_t high) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  selfLow_ = low;
  selfHigh_ = high;
  // The own id may arrive after rows were added, so all of them are painted again, including one
  // that was the own row before.
  for (auto& [key, p] : players_) PaintRowColours(*p);
}

size_t uiUserList::PlayerCount() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return players_.size();
}

const char* uiUserList::CellText(uint32_t low, uint32_t high, int column) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  return it == players_.end() ? nullptr : list_->CellText(it->second->row, column);
}

uint32_t uiUserList::CellColour(uint32_t low, uint32_t high, int column) const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = players_.find(Key(low, high));
  return it == players_.end() ? 0 : list_->CellColour(it->second->row, column);
}

}  // namespace tilematch::client
