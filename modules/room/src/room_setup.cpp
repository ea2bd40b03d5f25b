// The room view put in order after every connect and join answer: the
// toolbar from its definition file, the room's records and marks, the
// welcome line, the desks, the room pages and the location text.
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "panel/GameCatalogObject.h"
#include "chat/chat_page_view.h"
#include "controls/room_toolbar.h"
#include "engine/file/work_folders.h"
#include "info_chat_panel.h"
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "player_list.h"
#include "room_dialogs.h"
#include "room_helpers.h"
#include "table_view.h"
#include "web/web_popup.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

namespace {

constexpr uint32_t kWelcomeColour = 0xFFFF0000u;
constexpr int32_t kRoomPageUrlId = 21;
constexpr int32_t kNoticePageUrlId = 23;
constexpr int32_t kPageUrlMax = 259;

}  // namespace

// An undecodable login leaves the account fields at their defaults. The game and room ids come
// from entered_room_, so for a new room this must be called after that record is replaced.
MemberPageValues MainFrame::PageValues() const {
  MemberPageValues values;
  LoginRecord login;
  if (DecodeLoginRecord(login_, sizeof login_, &login)) {
    values.area_id = static_cast<uint32_t>(login.areaId);
    values.number_id = static_cast<uint32_t>(login.numberId);
    values.account = std::string(LoginRecord::Text(login.accountName));
  }
  values.game_id = entered_room_.game_id;
  values.room_id = entered_room_.room_id;
  return values;
}

void MainFrame::UpdateLocationText() {
  // Does nothing until a room has been entered, which lets OnSize call it at any time.
  if (entered_room_.room_id == 0 || !toolbar_) return;
  const std::string text = "您的位置:" + BuildLocationPath(entered_room_.room_node);
  toolbar_->SetTitle(text.c_str());
}

// Rebuilds the view in stages: toolbar and chat, then the change of room, then the desks, and last
// the web pages. Several steps depend on whether entered_room_ still holds the previous room or
// already the new one.
void MainFrame::SetupRoomView(uint32_t room_id, int code) {
  hooks_->SetupRoomView(room_id, code);
  // The mask keeps the low 31 bits of the pointer, so the logged number is not negative.
  RoomLog("当前Socket(%d)连接到:%s:%s", static_cast<int>(reinterpret_cast<uintptr_t>(link_.socket()) & 0x7FFFFFFF),
          current_room_.host, current_room_.port);

  // The toolbar's buttons as the definition file has them.
  if (toolbar_) {
    for (const ToolbarButtonEntry& button : ReadToolbarButtons(toolbar_document_)) {
      toolbar_->AddCommand(button.command);
      // The bank button is left out because its visibility depends on the room's bank setting: it
      // is hidden below and settled later by SetBankButton.
      if (button.command != kCommandBank) toolbar_->SetCommandVisible(button.command, button.show == 1, 0);
    }
    // Called with the unchanged size to lay the toolbar out again with its new buttons.
    toolbar_->OnSize(toolbar_->GetWidth(), toolbar_->GetHeight());
  }
  if (chat_view_) chat_view_->Reload();
  commands_.bank_visible = 0;
  if (toolbar_) toolbar_->SetCommandVisible(kCommandBank, 0, 1);
  if (table_view_) table_view_->SetInputEnabled(1);
  // With code 3 the work ends here, and the players, room marks and desks stay as they are.
  if (code == 3) return;

  if (loudspeaker_dialog_) loudspeaker_dialog_->Show(FALSE);
  // Must run while entered_room_ is still the previous room, since ChangeOnlineCount takes the
  // removed players off that room's node.
  ClearPlayers();
  // Clearing before setting matters when both records point to the same node: it ends up marked 1.
  if (entered_room_.room_node) EnteredMark(*entered_room_.room_node) = 0;
  if (current_room_.room_node) EnteredMark(*current_room_.room_node) = 1;
  char welcome[272] = {};  // room for both titles whole
  std::snprintf(welcome, sizeof welcome, "欢迎光临 %s %s", current_room_.game_title, current_room_.room_title);
  AddSystemMessage(welcome, kWelcomeColour, 1);

  const V10::RoomInfoRecord* info = FindRoomInfo(room_id);
  if (!info) {
    commands_.room_mode = -1;
    RoomLog("未找到指定房间(ID:%d)的房间数据", static_cast<int>(room_id));
    return;
  }
  const int mode = info->mode;
  const int desks = DeskCountOf(*info);
  const int seats = SeatsPerDeskOf(*info);
  commands_.room_mode = mode;
  commands_.seats_per_desk = seats;
  ShowBankWindow(0);
  ReloadProps(1);
  const int bank = BankSettingOf(*info);
  // Settings 2, 3 and 4 give 1, anything else 0.
  commands_.bank_visible = bank == 2 || bank == 3 || bank == 4 ? 1 : 0;
  SetBankButton();

  // From here on the location text, the page values and the online count refer to the new room.
  entered_room_ = current_room_;
  UpdateLocationText();
  if (tool_panel_) tool_panel_->RefreshRoomTree();
  found_game_node_ = NearestGameNode(entered_room_.room_node);

  // The desks read the room mode of the view's copy of the record.
  tables_->SetRoomInfo(*info);
  const std::string& pattern = chair_layout_pattern_;
  char layout[MAX_PATH] = {};
  // Without a pattern of its own the room uses the default desk layout from the work folder.
  if (pattern.empty()) engine::GetWorkDirPath(kDefaultDeskLayout, layout, sizeof layout);
  const char* format = pattern.empty() ? layout : pattern.c_str();
  // The layout is loaded only when the table view itself serves as tables_; otherwise the step
  // counts as done. A failed load skips SetDeskCount and ends the setup.
  const int loaded = table_view_ && tables_ == table_view_ ? table_view_->LoadDeskLayout(seats, format) : 1;
  if (!loaded || !tables_->SetDeskCount(desks, seats)) {
    RoomLog("Error: InitRoomDeskSeat(%d,%d)", desks, seats);
    return;
  }
  if (table_view_) {
    table_view_->SetRuleScript(info->texts[1]);
    table_view_->ClearDeskHighlight();
  }
  if (tool_panel_) tool_panel_->ClearPlayers();

  std::fill(std::begin(commands_.table_rules), std::end(commands_.table_rules), uint8_t{0});
  // A seat request still pending from before must not be applied to the new desks.
  pending_seat_.Reset(kNoTable, kNoChair);
  HideStatus();
  if (desk_rule_) desk_rule_->Show(FALSE);
  if (password_dialog_) password_dialog_->Show(FALSE);
  if (tool_panel_ && tool_panel_->player_list()) {
    const uint64_t self = players_.GetSelfId();
    // The 64-bit id is passed as its low and then its high half: 0x0000000500000007 becomes 7 and
    // 5.
    tool_panel_->player_list()->SetOwnPlayer(static_cast<uint32_t>(self), static_cast<uint32_t>(self >> 32));
    MaskOtherPlayers(0);
  }

  ApplyRoomMode(mode, seats);

  const CatalogNode* node = entered_room_.room_node;
  // Any node other than a room with content empties the address, so that of the previous room does
  // not linger.
  room_page_ = node && node->kind == catalog_kind::kRoom && node->content ? node->url : std::string();

  const MemberPageValues values = PageValues();
  // Gives an empty string when there is no catalog or it has no address for the id, and the
  // callers below then skip the page. The buffer holds 259 characters and the closing zero.
  auto page_address = [&](int32_t id) {
    char buffer[kPageUrlMax + 1] = {};
    if (!catalog_ || !catalog_->GetWebUrl(id, buffer, sizeof buffer)) return std::string();
    std::string address = buffer;
    ExpandMemberMacros(address, values);
    return address;
  };
  if (mode != 200) {
    const std::string address = page_address(kRoomPageUrlId);
    if (!address.empty() && chat_web_view_) {
      chat_web_view_->Show(TRUE);
      static_cast<WebStrip*>(chat_web_view_)->Load(address.c_str());
      // The strip is visible now, so a new layout takes its height off the table view.
      OnSize(GetWidth(), GetHeight());
    }
  }
  const std::string notice = page_address(kNoticePageUrlId);
  if (!notice.empty() && tool_panel_) {
    tool_panel_->SetNoticeUrl(notice.c_str());
    tool_panel_->OnSize(tool_panel_->GetWidth(), tool_panel_->GetHeight());
  }
  // Runs for all modes, so the final layout does not depend on a page having been loaded.
  OnSize(GetWidth(), GetHeight());
}

}  // namespace TableRoomOne
