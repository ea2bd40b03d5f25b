// The controller's side of the side panel: making it (with the chair tips)
// and the own player's display.
#include <cstring>

#include "info_chat_panel.h"
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "player_list.h"
#include "player_tips.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

namespace {

constexpr COLORREF kPlayerTipColour = RGB(128, 128, 128);

}  // namespace

// AddElement takes ownership, so a panel whose creation fails must not be touched after the null
// return. tool_panel_ is still null here: a catalogue set earlier waits in catalog_ and is handed
// on now, while a later SetGameCatalog reaches the panel itself.
InfoChatPanel* MainFrame::CreateSidePanel() {
  auto* panel = new InfoChatPanel;
  panel->SetPlayersModel(&players_);
  if (!AddElement(panel, "ToolPanel", nullptr, true)) return nullptr;  // deleted there
  panel->SetCatalog(catalog_);
  panel->InitProps(&props_, [this](const char* text, uint32_t kind) { ShowRoomMessage(text, kind, nullptr, 0); });
  panel->SetMemberPage([this] { return PageValues(); });
  chat_view_ = panel->GetChatView();
  // The chair tips are windows of the room window.
  tips_ = std::make_unique<ControllerTips>();
  CWnd* room = CWnd::FromHandle(GetShellWindow());
  for (QrLib::QrCoolTip* tip : {static_cast<QrLib::QrCoolTip*>(&tips_->detail), static_cast<QrLib::QrCoolTip*>(&tips_->info),
                                static_cast<QrLib::QrCoolTip*>(&tips_->mobile)})
    tip->Create(room, nullptr);
  return panel;
}

// Clearing the column masks first makes a mask of 0 a full restore and keeps repeated calls from
// adding up. SI_STATE is left out, so the state stays readable.
void MainFrame::MaskOtherPlayers(int mask) {
  PlayerListView* list = tool_panel_ ? tool_panel_->player_list() : nullptr;
  if (!list) return;
  list->ClearColumnMasks();
  if (mask)
    for (int id = 0; id < kPlayerColumnIds; ++id)
      if (id != SI_STATE) list->SetColumnMask(id, "-");
  list->SetAnonymous(mask != 0);
  list->SetIconMask(mask != 0);
}

// Reads back the flag that MaskOtherPlayers sets on the list.
int MainFrame::DeskHighlightHidden() const {
  PlayerListView* list = tool_panel_ ? tool_panel_->player_list() : nullptr;
  return list && list->anonymous() ? 1 : 0;
}

void MainFrame::ShowPlayerTip(const PlayerRecord* record, HWND owner) {
  if (!tips_) return;
  tips_->info.text_colour = kPlayerTipColour;
  // Activate takes a non-const record, hence the cast.
  tips_->info.Activate(const_cast<PlayerRecord*>(record), owner);
}

void MainFrame::RefreshSkin() {
  if (tool_panel_ && tool_panel_->player_list()) tool_panel_->player_list()->ApplySkinIndex();
  if (HWND notice = notice_.window()) RedrawWindow(notice, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// hooks_ needs no null check because SetViews puts default_hooks_ in place of a null argument.
void MainFrame::ShowOwnPlayer(const PlayerRecord* record) {
  if (tool_panel_) tool_panel_->ShowPlayer(record);
  hooks_->RefreshOwnPlayer(record);
}

}  // namespace TableRoomOne
