#include "info_chat_panel.h"

#include <memory>
#include <string>

#include "add_part.h"
#include "chat/chat_page_view.h"
#include "engine/base/engine_globals.h"
#include "engine/controls/edit_codes.h"
#include "engine/log/engine_log.h"
#include "item_view.h"
#include "platform/gdi/owned.h"
#include "player_info.h"
#include "player_list.h"
#include "players_model.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace {

void CenterOnBar(engine::GUI* element, engine::GUI* bar, int32_t x) {
  element->SetPosition(x, bar->GetY() + (bar->GetHeight() - element->GetHeight()) / 2);
}

}  // namespace

// ---- tab button ------------------------------------------------------------------

const engine::EngineTypeInfo TabButton::kTypeInfo = {"TabButton", sizeof(TabButton), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* TabButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL TabButton::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  label_ = AddPart<GUI>(this, Animated("DefaultName", label_name_.c_str()));
  if (!label_) return FALSE;
  label_->Enable(FALSE);
  ShowLook(false);
  return TRUE;
}

void TabButton::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (label_) label_->SetPosition((width - label_->GetWidth()) / 2, (height - label_->GetHeight()) / 2);
}

void TabButton::ShowLook(bool hot) {
  const int32_t look = selected_ ? (hot ? kSelectedHot : kSelected) : (hot ? kPlainHot : kPlain);
  SetFrame(look, TRUE, TRUE);
  if (label_) label_->SetFrame(look, TRUE, TRUE);
}

void TabButton::SetSelected(bool selected) {
  selected_ = selected;
  ShowLook(GetHoverElement() == this);
  Invalidate(nullptr, TRUE);
}

void TabButton::OnMouseEnter() {
  GUI::OnMouseEnter();
  ShowLook(true);
}

void TabButton::OnMouseLeave() {
  GUI::OnMouseLeave();
  ShowLook(false);
}

void TabButton::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state != engine::kButtonClick) return;
  (void)local_x, (void)local_y;
  if (selected_) return;
  SetSelected(true);
  Notify(engine::kNotifyButtonClick, 1, 0);
}

// ---- tab bar ---------------------------------------------------------------------

const engine::EngineTypeInfo TabBar::kTypeInfo = {"TabBar", sizeof(TabBar), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* TabBar::GetTypeInfo() const { return &kTypeInfo; }

int TabBar::AddTab(const char* background, const char* label, uint32_t id) {
  TabButton* button =
      AddOwned(this, std::make_unique<TabButton>(id, label ? label : ""), Animated("标签页按钮", background));
  if (!button) return 0;
  button->SetEventTarget(this);
  tabs_.push_back(button);
  by_id_[id] = button;
  Layout();
  return 1;
}

TabButton* TabBar::FindTab(uint32_t id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

void TabBar::Select(uint32_t id) {
  for (TabButton* tab : tabs_) tab->SetSelected(tab->id() == id);
  Invalidate(nullptr, TRUE);
}

void TabBar::Layout() {
  int32_t at = 0, last_width = 0, last_height = 0;
  for (TabButton* tab : tabs_) {
    if (orientation_ == 0) {
      tab->SetPosition(at, 0);
      at += tab->GetWidth();
    } else if (orientation_ == 1) {
      tab->SetPosition(0, at);
      at += tab->GetHeight();
    }
    last_width = tab->GetWidth(), last_height = tab->GetHeight();
  }
  if (!auto_size_ || tabs_.empty()) return;
  if (orientation_ == 0) total_width_ = at, total_height_ = last_height;
  if (orientation_ == 1) total_width_ = last_width, total_height_ = at;
  if (orientation_ == 0 || orientation_ == 1) SetSize(total_width_, total_height_);
}

LRESULT TabBar::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && sender && sender->IsKindOf(&TabButton::kTypeInfo)) {
    const uint32_t id = static_cast<TabButton*>(sender)->id();
    Notify(engine::kNotifyButtonClick, id, 0);
    Select(id);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

// ---- room tree -------------------------------------------------------------------

const engine::EngineTypeInfo RoomTreePage::kTypeInfo = {"RoomTreePage", sizeof(RoomTreePage), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* RoomTreePage::GetTypeInfo() const { return &kTypeInfo; }

RoomTreePage::~RoomTreePage() {
  if (tree_.m_hWnd && ::IsWindow(tree_.m_hWnd)) tree_.DestroyWindow();
}

BOOL RoomTreePage::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetStyleBits(engine::kStyleUpdates, TRUE);
  if (!images_.Create(16, 16, ILC_COLOR8 | ILC_MASK, 5, 5)) return FALSE;
  // The layer's image lists take bitmaps: the icon is a bitmap resource.
  if (const platform::gdi::OwnedObject icon(LoadBitmapA(engine::ThisModuleHandle(), MAKEINTRESOURCEA(kRoomTreeIcon)));
      icon) {
    ImageList_AddMasked(images_.GetSafeHandle(), icon.get(), RGB(255, 0, 255));
  }
  const HWND shell = GetShellWindow();
  if (!tree_.Create(kTreeStyle, CRect(0, 0, 0, 0), CWnd::FromHandle(shell), 0)) return FALSE;
  tree_.SetNotifyWindow(shell);
  tree_.SetItemHeight(20);
  tree_.SetImageList(&images_, TVSIL_NORMAL);
  return TRUE;
}

void RoomTreePage::PlaceWindow() {
  if (!tree_.m_hWnd) return;
  POINT at{};
  GetScreenPosition(&at);
  tree_.MoveWindow(at.x + 4, at.y + 4, GetWidth() - 17 - 8, GetHeight() - 8, TRUE);
  tree_.LayoutScrollBar();
}

void RoomTreePage::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  PlaceWindow();
}

void RoomTreePage::OnMove(int32_t x, int32_t y) {
  GUI::OnMove(x, y);
  PlaceWindow();
}

BOOL RoomTreePage::OnUpdate(float seconds) {
  elapsed_ += seconds;
  if (elapsed_ >= 0.5f) {
    elapsed_ = 0;
    if (tree_.m_hWnd) tree_.LayoutScrollBar();
  }
  // The tree's scroll bar follows the tree's items while the page shows.
  if (IsVisible() && tree_.m_hWnd) RequestFrameWithin(static_cast<DWORD>((0.5f - elapsed_) * 1000));
  return GUI::OnUpdate(seconds);
}

void RoomTreePage::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  if (tree_.m_hWnd) tree_.ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void RoomTreePage::OnDetach(BOOL deleting) {
  if (tree_.m_hWnd && ::IsWindow(tree_.m_hWnd)) tree_.DestroyWindow();
  GUI::OnDetach(deleting);
}

void RoomTreePage::SetCurrentGame(CatalogNode* node) {
  if (!tree_.m_hWnd) return;
  tree_.DeleteAllItems();
  if (!node) return;
  CatalogNode* game = node->parent;
  while (game && game->kind != catalog_kind::kGame) game = game->parent;
  if (!game || EnteredMark(*node) == 0) return;
  std::string text = !game->nodeName.empty()                      ? game->nodeName
                     : game->content && !game->content->name.empty() ? game->content->name
                                                                   : std::string("当前游戏");
  TVINSERTSTRUCTA insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = text.data();
  insert.item.lParam = reinterpret_cast<LPARAM>(game);
  HTREEITEM root = tree_.InsertItem(&insert);
  if (!root) return;
  game->InsertChildren(&tree_, root, catalog_kind::kRoom, 1);
  tree_.Expand(root, TVE_EXPAND);
  for (HTREEITEM child = tree_.GetChildItem(root); child; child = tree_.GetNextSiblingItem(child))
    tree_.Expand(child, TVE_EXPAND);
}

// ---- split buttons ---------------------------------------------------------------

const engine::EngineTypeInfo SplitButtons::kTypeInfo = {"SplitButtons", sizeof(SplitButtons), &engine::GUI::kTypeInfo};
const engine::EngineTypeInfo* SplitButtons::GetTypeInfo() const { return &kTypeInfo; }

BOOL SplitButtons::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  auto button = [this](const char* look, bool visible) {
    return AddPart<engine::uiButton>(this, [&](engine::uiButton& e) { return e.Create("uiButton", look, this) != FALSE; },
                                     visible);
  };
  if (!(left_ = button("RoomRes.SplitBtnHorzL", true))) return FALSE;
  if (!(right_ = button("RoomRes.SplitBtnHorzR", false))) return FALSE;
  return TRUE;
}

void SplitButtons::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  for (engine::uiButton* b : {left_, right_})
    if (b) b->SetPosition(b->GetX(), (height - b->GetHeight()) / 2 + 2);
}

LRESULT SplitButtons::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyButtonClick && (sender == left_ || sender == right_)) {
    const bool collapse = sender == left_;
    left_->Show(collapse ? FALSE : TRUE);
    right_->Show(collapse ? TRUE : FALSE);
    Notify(kNotifySidePanel, collapse ? 0 : 1, 0);
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

// ---- side panel --------------------------------------------------------------------

const engine::EngineTypeInfo InfoChatPanel::kTypeInfo = {"InfoChatPanel", sizeof(InfoChatPanel),
                                                          &engine::uiStyleCtrl::kTypeInfo};
const engine::EngineTypeInfo* InfoChatPanel::GetTypeInfo() const { return &kTypeInfo; }

BOOL InfoChatPanel::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height) || !model_) return FALSE;
  if (!(info_back_ = AddPart<GUI>(this, Animated("背景", "RoomRes.InfoBack")))) return FALSE;
  info_back_->Enable(FALSE);
  if (!(chat_back_ = AddPart<GUI>(this, Animated("聊天背景", "RoomRes.ChatView")))) return FALSE;
  chat_back_->Enable(FALSE);
  chat_back_->SetStretch(TRUE);  // down to the panel's bottom, whatever its height
  if (!(tabs_ = AddPart<TabBar>(this, [](TabBar& e) { return e.Create("标签页控件", 0, 0, nullptr, 0) != FALSE; })))
    return FALSE;
  tabs_->SetOrientation(0);
  if (!tabs_->AddTab("RoomRes.TabBtnLeft", "RoomRes.TabBtnPersonal", kTabPersonal) ||
      !tabs_->AddTab("RoomRes.TabBtnMid", "RoomRes.TabBtnPlayer", kTabPlayers) ||
      !tabs_->AddTab("RoomRes.TabBtnRight", "RoomRes.TabBtnRoom", kTabRooms))
    return FALSE;
  tabs_->Select(kTabPlayers);
  selected_tab_ = kTabPlayers;
  if (!(info_page_ = AddPart<PlayerInfoPanel>(this, Animated("玩家信息控件", "RoomRes.OwnerStyle"), false))) return FALSE;
  if (!(player_list_ = AddOwned(this, std::make_unique<PlayerListView>(*model_),
                                [](PlayerListView& e) { return e.Create("玩家列表控件", 0, 0, nullptr, 0) != FALSE; }, false)))
    return FALSE;
  if (!(room_tree_ = AddPart<RoomTreePage>(this, [](RoomTreePage& e) { return e.Create("游戏房间列表", 0, 0, nullptr, 0) != FALSE; })))
    return FALSE;
  if (!(props_ = AddPart<ItemView>(this, Animated("ItemView", "Items.ItemView")))) {
    engine::WriteLog(1, "Can't init item library!");
    return FALSE;
  }
  if (!(notice_ = AddPart<WebStrip>(this, Animated("网页视图", "RoomRes.ChatStyle"), false))) return FALSE;
  if (!(chat_view_ = AddOwned(this, std::make_unique<ChatPageView>(ChatPageKind::kPublic), Animated("聊天框", "RoomRes.ChatStyle"))))
    return FALSE;
  if (!(chat_bar_ = AddPart<GUI>(this, Animated("默认头像", "RoomRes.ChatBarBack")))) return FALSE;
  auto button = [this](const char* look) {
    return AddPart<engine::uiButton>(this, [&](engine::uiButton& e) { return e.Create("按钮", look, this) != FALSE; });
  };
  if (!(speaker_ = button("RoomRes.ChatBtnSpeaker"))) return FALSE;
  if (!(input_ = AddPart<engine::uiEditCtrl>(
            this, [this](engine::uiEditCtrl& e) { return e.Create("文本框", 147, 14, this, 0) != FALSE; })))
    return FALSE;
  input_->SetTextColor(0xFF000000u);
  input_->SetCaretColor(0xFF000000u);
  if (!(send_ = button("RoomRes.ChatBtnSend"))) return FALSE;
  return TRUE;
}

void InfoChatPanel::SelectPage(uint32_t tab) {
  selected_tab_ = tab;
  if (info_page_) info_page_->Show(tab == kTabPersonal ? TRUE : FALSE);
  if (player_list_) player_list_->Show(tab == kTabPlayers ? TRUE : FALSE);
  if (room_tree_) room_tree_->Show(tab == kTabRooms ? TRUE : FALSE);
}

void InfoChatPanel::OnShow(BOOL visible) {
  uiStyleCtrl::OnShow(visible);
  if (visible) {
    SelectPage(selected_tab_);
  } else {
    for (GUI* page : {static_cast<GUI*>(info_page_), static_cast<GUI*>(player_list_), static_cast<GUI*>(room_tree_)})
      if (page) page->Show(FALSE);
  }
  if (notice_given_ && notice_) notice_->Show(visible);
  if (chat_view_) chat_view_->OnShow(visible);
}

void InfoChatPanel::Layout(int32_t w, int32_t h) {
  if (!tabs_ || !chat_bar_) return;
  tabs_->SetPosition(4, 3);
  tabs_->SetSize(w - 6, tabs_->GetHeight());
  info_back_->SetPosition(0, 0);
  info_back_->SetSize(w, 280);
  const int32_t page_width = info_back_->GetWidth() - 12;
  for (GUI* page : {static_cast<GUI*>(info_page_), static_cast<GUI*>(player_list_), static_cast<GUI*>(room_tree_)}) {
    page->SetPosition(7, tabs_->GetBottom());
    page->SetSize(page_width, 244);
  }
  props_->SetPosition(info_back_->GetX() + 1, info_page_->GetBottom() + 4);
  chat_back_->SetPosition(1, props_->GetBottom() - 3);
  chat_back_->SetSize(info_back_->GetWidth() - 1, h - chat_back_->GetY() + 3);
  notice_->SetSize(props_->GetWidth() - 8, 88);
  notice_->SetPosition(props_->GetX() + 4, props_->GetBottom());
  chat_view_->SetPosition(notice_->GetX(), notice_->IsVisible() ? notice_->GetBottom() + 1 : notice_->GetY());
  chat_view_->SetSize(notice_->GetWidth(), h - chat_view_->GetY() - 41);
  chat_bar_->SetPosition(6, h - chat_bar_->GetHeight() - 2);
  CenterOnBar(speaker_, chat_bar_, 10);
  input_->SetSize(147, 14);
  CenterOnBar(input_, chat_bar_, speaker_->GetRight() + 10);
  CenterOnBar(send_, chat_bar_, input_->GetRight());
  player_list_->PlaceWindow();
  room_tree_->PlaceWindow();
}

void InfoChatPanel::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  Layout(width, height);
}

void InfoChatPanel::OnMove(int32_t x, int32_t y) {
  uiStyleCtrl::OnMove(x, y);
  // The windows of the pages follow the panel on the screen.
  if (player_list_) player_list_->PlaceWindow();
  if (room_tree_) room_tree_->PlaceWindow();
  if (chat_view_) chat_view_->OnMove(chat_view_->GetX(), chat_view_->GetY());
  if (notice_) notice_->OnMove(notice_->GetX(), notice_->GetY());
}

void InfoChatPanel::SendChat() {
  const std::string text = input_->GetText();
  Notify(kNotifySendChat, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.c_str()));
  input_->ClearText();
}

LRESULT InfoChatPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == engine::kNotifyEditEnter) {
    if (sender == input_) SendChat();
    return 0;
  }
  if (code == engine::kNotifyButtonClick) {
    if (sender == tabs_) {
      SelectPage(static_cast<uint32_t>(wparam));
    } else if (sender == speaker_) {
      Notify(kNotifyLoudspeaker, 1, reinterpret_cast<LPARAM>(speaker_));
    } else if (sender == send_) {
      SendChat();
    } else {
      selected_tab_ = static_cast<uint32_t>(wparam);
    }
    return 0;
  }
  return Notify(code, wparam, lparam);
}

void InfoChatPanel::ShowPlayer(const PlayerRecord* record) {
  if (info_page_) info_page_->ShowPlayer(record);
}

void InfoChatPanel::RefreshRoomTree() {
  if (room_tree_ && room_tree_->tree().m_hWnd) room_tree_->tree().Invalidate(TRUE);
}

void InfoChatPanel::SetNoticeUrl(const char* address) {
  if (!notice_) return;
  if (address && *address) {
    notice_given_ = true;
    notice_->Show(TRUE);
    notice_->Load(address);
  } else {
    notice_->Show(FALSE);
  }
}

int InfoChatPanel::InitProps(PlayerProps* props, std::function<void(const char*, uint32_t)> notice) {
  if (!props_ || !props) {
    engine::WriteLog(1, "Can't init item library!");
    return 0;
  }
  props_->Init(props, std::move(notice));
  props_->ShowPage(0);
  return 1;
}

void InfoChatPanel::ClearPlayers() {
  if (model_) model_->Clear();
}

void InfoChatPanel::SetCurrentGame(CatalogNode* node) {
  if (room_tree_) room_tree_->SetCurrentGame(node);
}

void InfoChatPanel::SetCatalog(GameCatalogObject* catalog) {
  catalog_ = catalog;
  if (room_tree_) room_tree_->SetCatalog(catalog);
  if (props_) props_->SetCatalog(catalog);
  if (info_page_) info_page_->SetCatalog(catalog);
}

void InfoChatPanel::SetMemberPage(std::function<MemberPageValues()> values) {
  if (info_page_) info_page_->SetMemberPage(catalog_, std::move(values));
}

}  // namespace TableRoomOne
