#include "lobby/LabelBar.h"

#include "attach.h"
#include "engine/base/text.h"
#include "engine/pool/object_pools.h"
#include "lobby/LobbyServices.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace lobby {
namespace {

using detail::AttachNew;
using detail::AttachStyle;

constexpr const char* kTabName = "按钮模板";
constexpr const char* kTabStyle = "Default.LabelBarButton";
constexpr const char* kHomeCaption = "游戏大厅";
constexpr size_t kCaptionLimit = 63;
constexpr size_t kCaptionKeep = 12;
constexpr size_t kCaptionCut = 9;
constexpr UINT kShowFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;
constexpr UINT kHideFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW;

DWORD MakeFont(bool bold) {
  LOGFONTA font{};
  font.lfHeight = 12;
  font.lfWeight = bold ? 700 : 400;
  font.lfCharSet = 1;
  std::strncpy(font.lfFaceName, "宋体", sizeof font.lfFaceName - 1);
  return engine::CreateXFontIndirect(&font, bold ? 2 : 0, 0);
}

}  // namespace

std::string TabCaption(const char* text) {
  std::string_view whole(text != nullptr ? text : "");
  std::string kept(whole.substr(0, engine::GbkCutLength(whole, kCaptionLimit)));
  if (kept.size() <= kCaptionKeep) return kept;
  size_t cut = 0;
  while (cut < kept.size() && cut < kCaptionCut) cut += engine::GbkCharLength(kept, cut);
  return kept.substr(0, cut) + "...";
}

// --- tabs ---

const engine::EngineTypeInfo uiLabelButton::kTypeInfo = {"uiLabelButton", sizeof(uiLabelButton),
                                                         &engine::uiPushButton::kTypeInfo};

const engine::EngineTypeInfo* uiLabelButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiLabelButton::OnCreate(int32_t width, int32_t height) {
  if (!uiPushButton::OnCreate(width, height)) return FALSE;
  normalBack_ = AttachStyle(this, "标签按钮普通", "Default.LabelBarNormal");
  activeBack_ = AttachStyle(this, "标签按钮激活", "Default.LabelBarActive");
  caption_ = AttachNew<engine::uiTextCtrl>(this, 0, 0, [](engine::uiTextCtrl& text) {
    return text.Create("按钮标题", 0, 0, nullptr, 0) != FALSE;
  });
  closeButton_ = AttachNew<engine::uiButton>(this, 0, 0, [&](engine::uiButton& button) {
    return button.Create("关闭按钮", "Default.LabelBtnClose", this, 0) != FALSE;
  });
  if (normalBack_ == nullptr || activeBack_ == nullptr || caption_ == nullptr || closeButton_ == nullptr) return FALSE;
  for (engine::GUI* back : {static_cast<engine::GUI*>(normalBack_), static_cast<engine::GUI*>(activeBack_)}) {
    back->Enable(FALSE);
    back->Show(FALSE);
  }
  caption_->Show(TRUE);
  caption_->Enable(FALSE);
  caption_->SetFont(activeFont_);
  closeButton_->Show(FALSE);
  closeButton_->SetEnable(FALSE);
  OnSize(GetWidth(), GetHeight());
  return TRUE;
}

void uiLabelButton::SetCaption(const char* text) {
  if (caption_ == nullptr) return;
  caption_->SetText(TabCaption(text).c_str(), 0);
  CentreCaption();
}

void uiLabelButton::CentreCaption() {
  if (caption_ != nullptr) caption_->CenterOn(this, 0, 0);
}

void uiLabelButton::SetKeys(uint32_t game_id, uint32_t room_id) {
  gameId_ = game_id;
  roomId_ = room_id;
  if (closeButton_ != nullptr) closeButton_->SetEnable(game_id != 0 && room_id != 0);
  RefreshLook();
}

void uiLabelButton::SetLook(int32_t look) {
  if (caption_ == nullptr) return;
  const bool checked = look >= 2;
  caption_->SetTextColor(checked ? kActiveColor : kNormalColor);
  caption_->SetFont(checked ? activeFont_ : normalFont_);
  CentreCaption();
  normalBack_->Show(!checked);
  activeBack_->Show(checked);
  if (gameId_ != 0 && roomId_ != 0) closeButton_->Show(checked);
  Invalidate(nullptr, TRUE);
}

void uiLabelButton::RefreshLook() {
  const bool hovered = GetHoverElement() == this;
  SetLook((GetCheck() ? 2 : 0) + (hovered ? 1 : 0));
}

void uiLabelButton::OnSize(int32_t width, int32_t height) {
  uiPushButton::OnSize(width, height);
  if (normalBack_ == nullptr) return;
  normalBack_->SetSize(width, normalBack_->GetHeight());
  activeBack_->SetSize(width, activeBack_->GetHeight());
  CentreCaption();
  closeButton_->SetPosition(width - closeButton_->GetWidth() - 8, (height - closeButton_->GetHeight()) / 2);
}

void uiLabelButton::OnMouseEnter() {
  uiPushButton::OnMouseEnter();
  SetLook(GetCheck() ? 3 : 1);
}

void uiLabelButton::OnMouseLeave() {
  uiPushButton::OnMouseLeave();
  SetLook(GetCheck() ? 2 : 0);
}

LRESULT uiLabelButton::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender == closeButton_ && code == engine::kNotifyButtonClick) return Notify(kNotifyTabClose, 0, 0);
  return uiPushButton::OnNotify(sender, code, wparam, lparam);
}

// --- the bar ---

LabelBar::~LabelBar() {
  if (boldFont_ != 0) engine::ReleaseXFont(boldFont_);
  if (normalFont_ != 0) engine::ReleaseXFont(normalFont_);
}

template <typename Visit>
void LabelBar::ForEachTab(Visit&& visit) {
  std::vector<uiLabelButton*> tabs;
  for (engine::GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child->IsKindOf(&uiLabelButton::kTypeInfo)) tabs.push_back(static_cast<uiLabelButton*>(child));
  for (uiLabelButton* tab : tabs) visit(tab);
}

BOOL LabelBar::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  boldFont_ = MakeFont(true);
  normalFont_ = MakeFont(false);
  baseLine_ = AttachStyle(this, "标签背景", "Default.LabelBaseLine");
  // The first child: painted behind the tabs.
  if (baseLine_ == nullptr) return FALSE;
  homeTab_ = NewTab(0, 0, 0, kHomeCaption);
  if (homeTab_ == nullptr) return FALSE;
  Check(homeTab_);
  Layout();
  return TRUE;
}

uiLabelButton* LabelBar::NewTab(HWND window, uint32_t game_id, uint32_t room_id, const char* caption) {
  uiLabelButton* tab = AttachNew<uiLabelButton>(
      this, 0, 0, [&](uiLabelButton& made) { return made.Create(kTabName, kTabStyle, this, window) != FALSE; }, boldFont_,
      normalFont_);
  if (tab == nullptr) return nullptr;
  tab->SetGroup(kRadioGroup);
  tab->SetWindow(window);
  tab->SetCaption(caption);
  tab->SetKeys(game_id, room_id);
  return tab;
}

BOOL LabelBar::AddTab(HWND window, uint32_t game_id, uint32_t room_id, const char* caption, uint32_t) {
  if (window == 0 || NewTab(window, game_id, room_id, caption) == nullptr) return FALSE;
  Layout();
  return TRUE;
}

void LabelBar::Check(uiLabelButton* tab) {
  currentTab_ = tab;
  tab->SetCheck(TRUE);
  ForEachTab([](uiLabelButton* each) { each->RefreshLook(); });
}

BOOL LabelBar::SelectTab(HWND window) {
  ForEachTab([&](uiLabelButton* tab) {
    if (tab->window() != window) return;
    SendLobbyCommand(kCommandHomeContent, window == 0 ? 1 : 0, 0);
    Check(tab);
  });
  ForEachTab([&](uiLabelButton* tab) {
    HWND shown = tab->window();
    if (shown == 0 || !IsWindow(shown)) return;
    const bool selected = shown == window;
    SetWindowPos(shown, 0, 0, 0, 0, 0, selected ? kShowFlags : kHideFlags);
    if (selected) SetFocus(shown);
  });
  SendLobbyCommand(kCommandRoomShown, static_cast<uintptr_t>(window), 0);
  return TRUE;
}

void LabelBar::CloseAllTabs(BOOL force) {
  SelectTab(0);
  ForEachTab([&](uiLabelButton* tab) {
    HWND room = tab->window();
    if (room != 0 && IsWindow(room)) SendMessageA(room, force ? kRoomForcedCloseMessage : kRoomCloseMessage, 0, 0);
    tab->SetWindow(0);
  });
  RemoveChild(homeTab_, FALSE);
  RemoveChild(baseLine_, FALSE);
  RemoveAllChildren(TRUE);
  AddChild(baseLine_, 0, 0);  // first again: behind the tabs
  AddChild(homeTab_, 0, 0);
  currentTab_ = homeTab_;
  Layout();
}

BOOL LabelBar::DropTab(HWND window) {
  uiLabelButton* dropped = window != 0 ? FindTab(window) : nullptr;
  if (dropped == nullptr) return FALSE;
  HWND next = 0;
  bool before = true;
  ForEachTab([&](uiLabelButton* tab) {
    if (tab == dropped) before = false;
    if (before && tab->window() != 0 && IsWindow(tab->window())) next = tab->window();
  });
  const bool was_current = dropped == currentTab_;
  RemoveChild(dropped, TRUE);
  if (was_current) currentTab_ = nullptr;
  Layout();
  if (was_current || currentTab_ == nullptr) SelectTab(next);
  return TRUE;
}

uiLabelButton* LabelBar::FindTab(HWND window) {
  uiLabelButton* found = nullptr;
  ForEachTab([&](uiLabelButton* tab) {
    if (found == nullptr && tab->window() == window) found = tab;
  });
  return found;
}

BOOL LabelBar::SetTabKeys(HWND window, uint32_t game_id, uint32_t room_id) {
  uiLabelButton* tab = FindTab(window);
  if (tab == nullptr) return FALSE;
  tab->SetKeys(game_id, room_id);
  return TRUE;
}

uint32_t LabelBar::GetTabRoomId(HWND window) {
  uiLabelButton* tab = FindTab(window);
  return tab != nullptr ? tab->roomId() : 0;
}

HWND LabelBar::FindTabWindow(uint32_t game_id) {
  HWND found = 0;
  ForEachTab([&](uiLabelButton* tab) {
    if (found == 0 && tab->gameId() == game_id) found = tab->window();
  });
  return found;
}

int32_t LabelBar::CountTabs() {
  int32_t count = 0;
  ForEachTab([&](uiLabelButton*) { ++count; });
  return count;
}

void LabelBar::Layout() {
  int32_t x = kFirstTabX;
  ForEachTab([&](uiLabelButton* tab) {
    tab->SetPosition(x, GetHeight() - tab->GetHeight());
    x += tab->GetWidth() + kTabGap;
  });
  if (baseLine_ != nullptr) {
    baseLine_->SetPosition(0, 0);
    baseLine_->SetSize(GetWidth(), baseLine_->GetHeight());
  }
}

void LabelBar::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  Layout();
}

LRESULT LabelBar::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender != nullptr && sender->IsKindOf(&uiLabelButton::kTypeInfo)) {
    auto* tab = static_cast<uiLabelButton*>(sender);
    if (code == engine::kNotifyGroupButtonChanged) {
      SelectTab(tab->window());
      return 0;
    }
    if (code == kNotifyTabClose) {
      if (tab->window() != 0 && IsWindow(tab->window())) PostMessageA(tab->window(), kRoomCloseMessage, 0, 0);
      return 0;
    }
  }
  return uiStyleCtrl::OnNotify(sender, code, wparam, lparam);
}

}  // namespace lobby
