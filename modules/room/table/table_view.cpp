/*
 * Builds the scrolling desk area: a clipping container holds the background, the desks and a last
 * child that restores the clip, while the scroll bar and the two frames start out beside it. The
 * style, layout and level table are set first, then SetDeskCount makes or reuses desks, numbers
 * them from 1 and lays them out through OnSize. LayoutDesks records each desk's unscrolled home
 * place, and scrolling puts the desks at home plus the offset of the bar. Lookups by table go
 * through FindDesk, so an unknown number gives 0, null or no effect. The desks' mouse
 * notifications arrive in OnNotify and go on to the view's event target.
 */
#include "table_view.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/gui/adopt_child.h"
#include "engine/surface/surface.h"
#include "main_frame.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
using engine::GUI;

namespace {

// Clips its children to its own rectangle (the last child, `ClipEnd`,
// gives the previous clip back) and reports right clicks on its free area.
class Container : public GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override {
    RECT own{x, y, x + width, y + height};
    RECT old{};
    if (engine::ISurface* surface = GetShellSurface()) {
      surface->GetClipRect(&old);
      RECT clip = own;
      // An empty previous rectangle counts as no clip at all. Otherwise the two are intersected:
      // own (4,4)-(804,604) with old (0,100)-(1024,768) gives (4,100)-(804,604).
      if (old.right > old.left && old.bottom > old.top) {
        clip.left = std::max(own.left, old.left), clip.top = std::max(own.top, old.top);
        clip.right = std::min(own.right, old.right), clip.bottom = std::min(own.bottom, old.bottom);
        // Rectangles that do not overlap would give a negative extent, so the clip collapses to
        // zero width or height instead.
        if (clip.right < clip.left) clip.right = clip.left;
        if (clip.bottom < clip.top) clip.bottom = clip.top;
      }
      surface->SetClipRectEx(&clip, nullptr);
      // Kept for ClipEnd, which must paint after all other children of this container; there is
      // one slot, so each paint overwrites the last.
      saved_ = old;
    }
    GUI::OnPaint(x, y, width, height);
    return TRUE;
  }
  void OnRButton(int32_t x, int32_t y, int32_t state) override {
    // The high word of wparam holds the table, here kNoTable for the free area, giving 0xFFFF0000.
    // The cast comes before the shift because a 16-bit value promotes to int, where 0xFFFF shifted
    // by 16 does not fit.
    if (state == engine::kButtonClick) Notify(kNotifyDeskRButton, static_cast<WPARAM>(kNoTable) << 16, 0);
    GUI::OnRButton(x, y, state);
  }
  RECT saved_{};
};
const engine::EngineTypeInfo Container::kTypeInfo = {"Container", sizeof(Container), &GUI::kTypeInfo};

class ClipEnd : public GUI {
 public:
  explicit ClipEnd(Container* container) : container_(container) {}
  BOOL OnPaint(int32_t, int32_t, int32_t, int32_t) override {
    if (engine::ISurface* surface = GetShellSurface()) {
      const RECT& old = container_->saved_;
      // Mirrors the test in Container::OnPaint: an empty saved rectangle meant no clip, so null is
      // passed rather than a rectangle that would hide everything painted later.
      surface->SetClipRectEx(old.right > old.left && old.bottom > old.top ? &old : nullptr, nullptr);
    }
    return FALSE;
  }

 private:
  Container* container_;
};

// Shared by all views of the process, so a missing layout is logged once and not on each load.
std::atomic<bool> g_layout_error_logged{false};

}  // namespace

// Any value other than 1 and 2, including 0 and negative ones, falls back to the standard style.
uint32_t DeskStyleForRoomStyle(int room_style) {
  return room_style == 1 ? kDeskStyleMargins : room_style == 2 ? kDeskStyleVideo : kDeskStyleStandard;
}

const engine::EngineTypeInfo uiDeskCase::kTypeInfo = {"uiDeskCase", sizeof(uiDeskCase), &GUI::kTypeInfo};
const engine::EngineTypeInfo* uiDeskCase::GetTypeInfo() const { return &kTypeInfo; }

// The size is just a start or stop switch: a positive value starts at kFlashSize whatever it is.
// Calling it during a flash restarts the square on the new target.
void uiDeskCase::Flash(int32_t size, GUI* target) {
  if (size > 0) {
    size_ = kFlashSize;
    step_ = kFlashStep;
    target_ = target;
    // The size is set before the centring below, so the square is centred with its new extent;
    // OnUpdate keeps the same order.
    SetSize(size_, size_);
    Show(TRUE);
    SetEventTarget(target);
    CenterOn(target, 0, 0);
  } else {
    size_ = 0;
    step_ = 0;
    target_ = nullptr;
    Show(FALSE);
    CenterOn(nullptr, 0, 0);
  }
}

// Takes one step per update without scaling by the elapsed seconds, so the flash lasts a number of
// frames, not a fixed time. From 200 in steps of 10 it reaches 40, and the next step to 30 falls
// below 33 and ends it.
BOOL uiDeskCase::OnUpdate(float seconds) {
  if (step_ > 0) {
    size_ -= step_;
    if (size_ < kFlashEnd) {
      Flash(0, nullptr);
    } else {
      SetSize(size_, size_);
      CenterOn(target_, 0, 0);
      // Asks for the next frame at once, so the shrinking goes on without waiting for another
      // cause to redraw.
      RequestFrameWithin(0);
    }
  }
  return GUI::OnUpdate(seconds);
}

const engine::EngineTypeInfo TableView::kTypeInfo = {"TableView", sizeof(TableView), &GUI::kTypeInfo};

TableView::TableView() : room_info_(std::make_unique<V10::RoomInfoRecord>()) {
  std::memset(room_info_.get(), 0, sizeof *room_info_);
}
TableView::~TableView() = default;

const engine::EngineTypeInfo* TableView::GetTypeInfo() const { return &kTypeInfo; }

// A child that cannot be created makes the whole creation fail with 0. The order matters inside
// the container: the background goes in before the desks, which are added later by SetDeskCount
// and lie over it.
BOOL TableView::OnCreate(int32_t width, int32_t height) {
  Container* container = engine::AdoptChild(this, std::make_unique<Container>(), [&](Container& e) {
    return e.Create("Container", width, height, this, 0) != FALSE;
  });
  if (!container) return 0;
  // The member is a plain GUI pointer; the typed local is still needed because ClipEnd reads the
  // saved clip from the Container.
  container_ = container;
  background_ = engine::AdoptChild(container_, std::make_unique<GUI>(), [&](GUI& e) {
    return e.CreateWithAnimation("Background", "RoomRes.ContainerBG", width, height, nullptr, 0) != FALSE;
  });
  if (!background_) return 0;
  background_->SetStretch(TRUE);
  // The background takes no input of its own; right clicks on the free area are reported by the
  // container.
  background_->Enable(FALSE);
  background_->Show(TRUE);
  clip_end_ = engine::AdoptChild(container_, std::make_unique<ClipEnd>(container),
                                 [](ClipEnd& e) { return e.Create("ClipEnd", 1, 1, nullptr, 0) != FALSE; });
  if (!clip_end_) return 0;
  clip_end_->Enable(FALSE);
  scroll_ = engine::AdoptChild(this, std::make_unique<engine::uiScrollBar>(), [&](engine::uiScrollBar& e) {
    return e.Create("滚动条", engine::ScrollBarStyle{1, "Interface.ScrollBarV"}, 100, this) != FALSE;
  });
  if (!scroll_) return 0;
  struct Frame {
    uiDeskCase** slot;
    const char* name;
    const char* skin;
  };
  // Both frames are made alike and stay hidden and disabled: HighlightDesk shows the first, Flash
  // the second.
  for (const Frame& f : {Frame{&highlight_, "uiDeskCase", "RoomRes.DeskCase"}, Frame{&flash_, "SeatCase", "RoomRes.SeatCase"}}) {
    uiDeskCase* frame = engine::AdoptChild(this, std::make_unique<uiDeskCase>(), [&](uiDeskCase& e) {
      return e.CreateWithAnimation(f.name, f.skin, 100, 100, nullptr, 0) != FALSE;
    });
    if (!frame) return 0;
    // The frame's look follows its size: the desk's for the highlight, the
    // shrinking square of the seat flash.
    frame->SetStretch(TRUE);
    frame->Show(FALSE);
    frame->Enable(FALSE);
    *f.slot = frame;
  }
  return 1;
}

int TableView::LoadDeskLayout(int chairs, const char* path_format) {
  char path[MAX_PATH] = {};
  std::snprintf(path, sizeof path, path_format ? path_format : "", chairs);
  // Cleared before loading, so the previous layout is gone even when the load fails. The desks
  // keep a pointer to this one object, which is why it is refilled in place and not replaced.
  layout_.Clear();
  if (layout_.LoadFile(path)) return 1;
  // The exchange returns the former value, so just the first failure finds false and logs, even
  // with several threads.
  if (!g_layout_error_logged.exchange(true)) RoomLog("加载桌子资源错误: %s", path);
  return 0;
}

// The desk list grows but never shrinks: going from 20 tables to 12 hides desks 13 to 20 and keeps
// them for a later increase. A new desk stays hidden until ShowAllDesks. A failed creation returns
// 0 with the earlier desks still in the list.
int TableView::SetDeskCount(int tables, int chairs) {
  if (tables < 0) tables = 0;
  while (static_cast<int>(desks_.size()) < tables) {
    // Style, level table and layout are handed over when a desk is made, so they must be set
    // before the call that creates it.
    const int32_t width = style_ == kDeskStyleVideo ? 150 : 210;
    Desk* desk = engine::AdoptChild(
        container_, std::unique_ptr<Desk>(style_ == kDeskStyleVideo ? new VideoDesk : new Desk),
        [&](Desk& e) { return e.Create("桌子", width, 210, nullptr, 0) != FALSE; });
    if (!desk) return 0;
    desk->Show(FALSE);
    desk->SetLevelTable(levels_);
    desk->SetLayout(&layout_);
    if (!desk->Init(chairs)) return 0;
    desk->SetEventTarget(this);
    desks_.push_back(desk);
  }
  for (size_t i = static_cast<size_t>(tables); i < desks_.size(); ++i) desks_[i]->Show(FALSE);
  // Reused desks still carry the state of their former table, so each one in use is captioned,
  // numbered and reset again. Index 0 is table 1.
  for (int i = 0; i < tables; ++i) {
    desks_[i]->SetCaption(caption_);
    desks_[i]->SetTableNumber(static_cast<uint16_t>(i + 1));
    desks_[i]->Reset();
  }
  // New desks were added behind the clip-restoring child in the order of children, so it must go
  // last again; otherwise they would paint after the clip was given back.
  if (clip_end_) clip_end_->BringToFront();
  highest_ = tables;
  chairs_ = chairs;
  SetSize(GetWidth(), GetHeight());
  // Called directly so that the new desks are placed and the scroll range is recomputed even
  // though the view's size is unchanged.
  OnSize(GetWidth(), GetHeight());
  return 1;
}

void TableView::ResetDesks() {
  for (size_t i = 0; i < desks_.size(); ++i) {
    desks_[i]->SetTableNumber(static_cast<uint16_t>(i + 1));
    desks_[i]->Reset();
  }
}

void TableView::SetRuleScript(const char* script) {
  for (Desk* desk : desks_) desk->SetRuleScript(script);
}

// 0 and kNoTable both mean no table and are refused before the search, so a desk holding such a
// number is never found.
Desk* TableView::FindDesk(uint16_t table) const {
  if (table == 0 || table == kNoTable) return nullptr;
  for (Desk* desk : desks_)
    if (desk->GetTableNumber() == table) return desk;
  return nullptr;
}

int TableView::UpdateTable(uint16_t table, const V10::TableRecord& record) {
  Desk* desk = FindDesk(table);
  if (!desk) return 0;
  desk->SetTable(record);
  return 1;
}

V10::TableRecord* TableView::GetTableRecord(uint16_t table) {
  Desk* desk = FindDesk(table);
  return desk ? desk->GetTableRecord() : nullptr;
}

int TableView::IsTableLocked(uint16_t table) {
  const V10::TableRecord* record = GetTableRecord(table);
  return record && record->lock != 0 ? 1 : 0;
}

int TableView::SetChairPlayer(uint16_t table, uint8_t chair, const PlayerRecord* player) {
  Desk* desk = FindDesk(table);
  if (!desk) return 0;
  // The desk gets the view's own room record, which is all zero until SetRoomInfo has run.
  desk->SetChairPlayer(chair, player, room_info_.get());
  return 1;
}

void TableView::UpdatePlayerFace(const PlayerRecord* player) {
  // A player without a table or seat has no face on a desk, so the update is dropped.
  if (!player || player->info.table >= kNoTable || player->info.seat >= kNoChair) return;
  if (Desk* desk = FindDesk(player->info.table)) desk->UpdateFace(player);
}

const PlayerRecord* TableView::GetChairPlayer(uint16_t table, uint8_t chair) {
  Desk* desk = FindDesk(table);
  return desk ? desk->GetChairSlot(chair) : nullptr;
}

// Writes the chair on success alone; on failure the caller's value stays as it was, unlike
// FindFreeSeat, which resets its outputs first.
int TableView::GetFirstFreeChair(uint16_t table, uint8_t* chair) {
  Desk* desk = FindDesk(table);
  uint8_t first = kNoChair;
  if (!desk || desk->CountFreeChairs(&first) == 0) return 0;
  if (chair) *chair = first;
  return 1;
}

// Searches from the start table to the last one, then wraps to those before it: with 10 tables and
// start 7 it tries 7 to 10, then 1 to 6. A start of 0, kNoTable or beyond the last table begins at
// 1. Either output may be null.
int TableView::FindFreeSeat(uint16_t* table, uint8_t* chair, uint16_t start, uint8_t wanted) {
  if (table) *table = kNoTable;
  if (chair) *chair = kNoChair;
  if (wanted > chairs_) return 0;
  const int first = start < kNoTable && start <= highest_ && start != 0 ? start : 1;
  auto search = [&](int from, int to) -> bool {
    for (int number = from; number < to; ++number) {
      Desk* desk = FindDesk(static_cast<uint16_t>(number));
      if (!desk) continue;
      uint8_t free_chair = kNoChair;
      const int free = desk->CountFreeChairs(&free_chair);
      // A wanted count of 0 accepts any free chair; otherwise the number of free chairs must match
      // exactly. At four-chair tables, 4 finds an empty table and 1 finds a table lacking one
      // player.
      if (wanted == 0 ? free > 0 : free == wanted) {
        if (table) *table = static_cast<uint16_t>(number);
        if (chair) *chair = free_chair;
        return true;
      }
    }
    return false;
  };
  if (search(first, highest_ + 1)) return 1;
  if (first >= 2 && search(1, first)) return 1;
  return 0;
}

void TableView::ShowAllDesks(int show) {
  // Bounded by the current table count, so surplus desks stay hidden.
  for (int i = 0; i < highest_ && i < static_cast<int>(desks_.size()); ++i) desks_[i]->Show(show ? TRUE : FALSE);
}

int TableView::ShowSeat(uint16_t table, uint8_t chair) {
  Desk* desk = FindDesk(table);
  if (!desk) return 0;
  RECT view{}, shown{};
  GetScreenRect(&view, nullptr);
  desk->GetScreenRect(&shown, nullptr);
  const bool inside = shown.left >= view.left && shown.top >= view.top && shown.right <= view.right &&
                      shown.bottom <= view.bottom;
  if (!inside && scroll_) {
    // The desk's Y already includes the scroll, so adding the bar position gives its home Y: at
    // position 220 a desk with home 665 stands at 445, and 220 + 445 = 665 brings it to the top.
    scroll_->SetPos(scroll_->GetPos() + desk->GetY());
    ScrollDesks(0, -scroll_->GetPos(), false);
  }
  // A chair without an element skips the flash, yet the call still returns 1 because the desk was
  // found.
  if (GUI* element = desk->GetChairElement(chair); element && flash_) {
    flash_->BringToFront();
    flash_->Flash(uiDeskCase::kFlashSize, element);
  }
  return 1;
}

void TableView::HighlightDesk(uint16_t table, int hide) {
  if (!highlight_) return;
  // The frame becomes a child of the desk, so it moves with it when scrolling. It is attached
  // again below in either case, so the removal must leave the object alive.
  highlight_->RemoveFromParent(FALSE);
  Desk* desk = FindDesk(table);
  if (!desk) {
    // With no such desk the frame is parked hidden on the view, which keeps it in the element
    // tree; ClearDeskHighlight relies on this branch.
    AddChild(highlight_, 0, 0);
    highlight_->Show(FALSE);
    return;
  }
  desk->AddChild(highlight_, 0, 0);
  if (desk->IsVisible()) {
    highlight_->SetSize(desk->GetWidth(), desk->GetHeight());
  } else {
    highlight_->SetSize(0, 0);
  }
  highlight_->Show(hide ? FALSE : TRUE);
}

void TableView::SetInputEnabled(int enabled) {
  // Disables the container with its desks, not the scroll bar, which is a child of the view
  // itself.
  if (container_) container_->Enable(enabled ? TRUE : FALSE);
}

void TableView::SetRoomInfo(const V10::RoomInfoRecord& room) { std::memcpy(room_info_.get(), &room, sizeof room); }

void TableView::LayoutDesks(int32_t width, int32_t height) {
  const bool margins = style_ == kDeskStyleMargins;
  const int32_t m = margins ? 5 : 0;
  const int32_t g = margins ? 5 : 10;
  // Every desk of the list takes a place, the hidden surplus of a smaller
  // count too.
  const int count = static_cast<int>(desks_.size());
  int rows = 1;
  int32_t h = 0;
  if (count > 0) {
    const int32_t w = desks_[0]->GetWidth();
    h = desks_[0]->GetHeight();
    // The first desk's size stands for all. In standard style, width 1000 and desks of 210 give 4
    // columns, and the 160 pixels left over make 3 gaps of 53, so the desks stand at 0, 263, 526
    // and 789.
    int32_t columns = w + m > 0 ? (width - 2 * m) / (w + m) : 1;
    int32_t spacing = m;
    if (columns > 1) {
      spacing = (width - 2 * m - columns * w) / (columns - 1);
    } else {
      columns = 1;
    }
    int32_t x = m, y = 5;
    int in_row = 0;
    for (int i = 0; i < count; ++i) {
      Desk* desk = desks_[i];
      desk->SetHome(x, y);
      desk->SetPosition(x, y);
      // The second condition avoids opening an empty row after a full last one: with 4 columns, 8
      // desks give 2 rows and 9 give 3.
      if (++in_row == columns && columns * rows != count) {
        x = m, y += h + g;
        in_row = 0;
        ++rows;
      } else {
        x += w + spacing;
      }
    }
  }
  if (background_) {
    // The background covers every row, at least the visible height. Three rows of 210 with a gap
    // of 10 give 220 * 3 + 10 = 670; OnSize derives the scroll range from this.
    background_->SetSize(width, count > 0 ? std::max(height, (h + g) * rows + 10) : height);
    background_->SetPosition(0, 0);
  }
}

void TableView::ScrollDesks(int32_t dx, int32_t dy, bool animate) {
  bool first = true;
  for (Desk* desk : desks_) {
    // Offsets count from the home place, not the current one, so repeated calls do not add up and
    // 0 restores the layout.
    const int32_t x = desk->home_x() + dx, y = desk->home_y() + dy;
    if (animate) {
      // The value grows by 1 per 200 pixels of distance and is at least 1: 1000 pixels give 5, 150
      // give 1.
      desk->MoveDecelerated(x, y, std::max(1, std::abs(dy) / 200), FALSE);
    } else {
      desk->SetPosition(x, y);
    }
    // The background follows the first desk, so it scrolls along with the list.
    if (first && background_) background_->SetScreenPosition(desk->GetScreenX(), desk->GetScreenY());
    first = false;
  }
}

void TableView::OnSize(int32_t width, int32_t height) {
  if (container_) {
    container_->SetPosition(4, 4);
    // Leaves a strip on the right for the scroll bar.
    container_->SetSize(width - 24, height - 8);
    if (background_) {
      background_->SetPosition(0, 0);
      background_->SetSize(container_->GetWidth(), container_->GetHeight());
    }
    LayoutDesks(container_->GetWidth(), container_->GetHeight());
  }
  if (scroll_) {
    scroll_->SetPosition(width - scroll_->GetWidth() + 4, 5);
    scroll_->SetSize(scroll_->GetWidth(), height - 4);
    // LayoutDesks has just put all desks back to their home places, so the bar must return to 0 to
    // agree with them.
    scroll_->SetPos(0);
    if (background_ && container_)
      scroll_->SetRange(background_->GetHeight() - container_->GetHeight(), container_->GetHeight(), 1);
  }
  GUI::OnSize(width, height);
}

void TableView::OnMouseWheel(int32_t, int32_t, BOOL up) {
  if (!scroll_) return;
  scroll_->SetPos(scroll_->GetPos() + (up ? -kWheelStep : kWheelStep));
  // The position is read back from the bar, so the desks follow what it holds, not the requested
  // value.
  ScrollDesks(0, -scroll_->GetPos(), false);
}

LRESULT TableView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // The bar is recognised by its pointer before the codes are looked at; its scrolling is handled
  // here and not passed on.
  if (sender && sender == scroll_ && code == engine::kNotifyVScroll) {
    ScrollDesks(0, -scroll_->GetPos(), false);
    return 0;
  }
  switch (code) {
    case kNotifyDeskLButton:
    case kNotifyDeskRButton:
    case kNotifyChairEnter:
    case kNotifyChairLeave:
    case kNotifyChairLButton:
    case kNotifyChairRButton:
    case kNotifyMobileEnter:
    case kNotifyMobileLeave:
      // Passed on unchanged, with the receiver's result returned to the desk; codes not listed end
      // here with 0.
      return Notify(code, wparam, lparam);
    default:
      return 0;
  }
}

}  // namespace TableRoomOne
