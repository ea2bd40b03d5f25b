/*
 * A popup menu whose entries are text items stacked from top to bottom. AddItem fills a hidden
 * item or makes a new one, then Relayout positions the visible items and fits the menu around
 * them. Clear hides items instead of deleting them, so visibility is what marks an item as in use.
 * A press on an item reaches the menu through OnNotify and is passed on as kNotifyMenuItem with
 * the item's id and data.
 */
#include "chess/controls/menu_ctrl.h"

#include <algorithm>

namespace chess::controls {

using ::chess::engine::kButtonDown;
using ::chess::engine::kNotifyLButton;
using ::chess::engine::kNotifyRButton;
using ::chess::engine::uiStyleCtrl;
using ::chess::engine::uiTextCtrl;

const EngineTypeInfo uiListItr::kTypeInfo = {"uiListItr", sizeof(uiListItr), &uiTextCtrl::kTypeInfo};
const EngineTypeInfo uiMenuCtrl::kTypeInfo = {"uiMenuCtrl", sizeof(uiMenuCtrl), &uiStyleCtrl::kTypeInfo};
const EngineTypeInfo* uiListItr::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiMenuCtrl::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiListItr::OnCreate(int32_t width, int32_t height) {
  if (!uiTextCtrl::OnCreate(width, height)) return FALSE;
  auto* highlight = new uiStyleCtrl;
  // Without a style the highlight has no look.
  const BOOL made = style_.empty() ? highlight->Create("项列表", 0, 0, this, 0)
                                   : highlight->CreateWithAnimation("项列表", style_.c_str(), 0, 0, this, 0);
  if (!made || !AddChild(highlight, 0, 0)) {
    // The highlight is still owned here when creation or attaching fails.
    delete highlight;
    return FALSE;
  }
  highlight->Enable(FALSE);
  // Stays hidden until the mouse enters the item.
  highlight->Show(FALSE);
  if (auto* state = highlight->GetAnimationState()) state->AdjustAlpha(kHighlightOpacity, 0, -1);
  highlight_ = highlight;
  SetAutoSize(FALSE);
  SetAlign(-1, 0);
  return TRUE;
}

BOOL uiListItr::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Children are painted first so that the highlight lies beneath the text.
  PaintChildren();
  uiTextCtrl::OnPaint(x, y, width, height);
  return FALSE;
}

void uiListItr::OnMouseEnter() {
  uiTextCtrl::OnMouseEnter();
  if (highlight_ == nullptr) return;
  // Four less in each direction, once centred, leaves a margin of two pixels on every side. The
  // size is set on each entry because Relayout may have changed the item.
  highlight_->SetSize(GetWidth() - 4, GetHeight() - 4);
  highlight_->Show(TRUE);
  highlight_->CenterOn(this, 0, 0);
}

void uiListItr::OnMouseLeave() {
  uiTextCtrl::OnMouseLeave();
  if (highlight_ != nullptr) highlight_->Show(FALSE);
}

// Finds an item free for reuse, or null when all are in use.
uiListItr* uiMenuCtrl::FindHiddenItem() const {
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child->IsKindOf(&uiListItr::kTypeInfo) && !child->IsVisible()) return static_cast<uiListItr*>(child);
  return nullptr;
}

// Counts hidden items kept for reuse as well as those on display.
int32_t uiMenuCtrl::ItemCount() const {
  int32_t count = 0;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    count += child->IsKindOf(&uiListItr::kTypeInfo);
  return count;
}

// The id and data are handed back when the item is pressed. Null text gives a blank entry.
void uiMenuCtrl::AddItem(int32_t id, int32_t data, const char* text, BOOL enabled) {
  uiListItr* item = FindHiddenItem();
  if (item != nullptr) {
    // Relayout goes by child order, so a reused item is moved among its siblings before it is
    // placed.
    item->BringToFront();
  } else {
    item = new uiListItr;
    item->SetStyleName(itemStyle_);
    if (!item->Create("列表项", 0, 0, nullptr, 0) || !AddChild(item, 0, 0)) {
      delete item;
      return;
    }
  }
  // Everything below is set for new and reused items alike, since a reused one still carries its
  // previous id, text, colour and state.
  item->SetEventTarget(this);
  item->Show(TRUE);
  item->SetItem(id, data);
  item->SetTextFormat("  %s", text != nullptr ? text : "");
  item->SetTextColor(enabled ? enabledColour_ : disabledColour_);
  item->Enable(enabled);
  Relayout();
}

// Hidden items take no space: three visible ones give a height of three times kItemHeight. With
// none, the menu shrinks to the minimum width and height 0.
void uiMenuCtrl::Relayout() {
  int32_t width = minWidth_, y = 0, height = 0;
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    if (!child->IsKindOf(&uiListItr::kTypeInfo) || !child->IsVisible()) continue;
    child->SetPosition(0, y);
    child->SetSize(width, kItemHeight);
    y += child->GetHeight();
    // If an item ends up wider than asked, the items after it and the menu take over that width.
    width = std::max(width, child->GetWidth());
    height += kItemHeight;
  }
  SetSize(width, height);
}

void uiMenuCtrl::Clear() {
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child->IsKindOf(&uiListItr::kTypeInfo)) child->Show(FALSE);
  Relayout();
}

BOOL uiMenuCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Keeps the items' drawing within the menu's rectangle; the previous clip has to be restored
  // before returning.
  const RECT previous = SetShellClip(RECT{x, y, x + width, y + height});
  uiStyleCtrl::OnPaint(x, y, width, height);
  PaintChildren();
  SetShellClip(previous);
  return FALSE;
}

LRESULT uiMenuCtrl::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  // Left and right presses are treated alike.
  if ((code == kNotifyLButton || code == kNotifyRButton) && wparam == kButtonDown && sender != nullptr &&
      sender->IsKindOf(&uiListItr::kTypeInfo)) {
    auto* item = static_cast<uiListItr*>(sender);
    Notify(kNotifyMenuItem, static_cast<WPARAM>(item->GetId()), static_cast<LPARAM>(item->GetData()));
  }
  return 0;
}

}  // namespace chess::controls
