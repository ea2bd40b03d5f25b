// The controller's notification slots: what the toolbar, the table view,
// the side panel, the dialogs and the notice board report, and the menus
// of the "更多功能" and loudspeaker buttons.
#include <cstring>
#include <string>

#include "QrLib/Controls/QrSkinMenu.h"
#include "panel/GameCatalogObject.h"
#include "commands/room_commands.h"
#include "controls/room_toolbar.h"
#include "desk.h"
#include "engine/base/text.h"
#include "info_chat_panel.h"
#include "item_view.h"
#include "main_frame.h"
#include "notices/link_button.h"
#include "panel/LoginRecord.h"
#include "player_tips.h"
#include "protocol/v10/ids.h"
#include "room_dialogs.h"
#include "table_view.h"

namespace TableRoomOne {

namespace RC = Protocol::V10::Game::RoomClient;

namespace {

constexpr uint32_t kShopUrlId = 14;
constexpr uint32_t kFastPayUrlId = 41;
constexpr size_t kShopUrlChars = 511;
constexpr size_t kFastPayUrlChars = 259;
constexpr size_t kLoudspeakerUrlChars = 259;
constexpr size_t kDeskPasswordChars = 63;
constexpr int kLoudspeakerMenuRise = 50;
constexpr uint32_t kDialogFlags = 0x2001;

// A chair notification carries the desk in the upper 16 bits and the seat in the lower ones:
// 0x00050002 is desk 5, seat 2. The seat is then cut to 8 bits.
uint16_t DeskOf(WPARAM packed) { return static_cast<uint16_t>(packed >> 16); }
uint8_t SeatOf(WPARAM packed) { return static_cast<uint8_t>(packed & 0xFFFF); }

const char* TextOf(LPARAM lparam) { return reinterpret_cast<const char*>(lparam); }
// The null test must come first, since the second test reads through the pointer.
bool HasText(LPARAM lparam) { return lparam && TextOf(lparam)[0]; }

// A catalogue web address of at most `chars` characters; "" when missing.
std::string WebAddress(GameCatalogObject* catalog, uint32_t id, size_t chars) {
  // One byte more than the limit leaves room for the terminator: 259 characters need a buffer of
  // 260. The zero fill keeps the bytes after the address defined.
  std::string address(chars + 1, '\0');
  if (!catalog || !catalog->GetWebUrl(static_cast<int32_t>(id), address.data(), static_cast<int32_t>(address.size())))
    return {};
  // The string still has the full buffer length here; cutting it at the first zero is what makes
  // empty() tell the callers that no address was given.
  address.resize(strnlen(address.data(), chars));
  return address;
}

// Points of an element in the room window: its bottom left, or `rise`
// pixels above its top left; (0, 0) without an element.
POINT BelowElement(engine::GUI* element) {
  return element ? POINT{element->GetScreenX(), element->GetScreenY() + element->GetHeight()} : POINT{0, 0};
}
POINT AboveElement(engine::GUI* element, int rise) {
  // With the element's top at 600 and a rise of 50 the point lies at 550.
  return element ? POINT{element->GetScreenX(), element->GetScreenY() - rise} : POINT{0, 0};
}

// A login record that cannot be decoded counts as level 0, so its owner is treated as a
// non-member.
int MemberFlagOf(const uint8_t* login) {
  LoginRecord record;
  return DecodeLoginRecord(login, kLoginRecordSize, &record) ? record.vipLevel : 0;
}

}  // namespace

// Toolbar clicks arrive with their command as the code, because RoomToolBar::OnNotify has already
// translated them; the other codes come from the panels, dialogs and table view. What wparam and
// lparam mean depends on the code, so each case unpacks them for itself. The result is 0 for every
// code.
LRESULT MainFrame::OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) {
  switch (code) {
    case kCommandScoreReset:
    case kCommandBank:
    case kNotifyLoudspeakerSend:
      OnPropsNotify(code, wparam, lparam);
      break;
    case kCommandJoin:
    case kCommandExit:
    case kNotifyChairRButton:
      OnRoomCommandNotify(code, wparam, lparam);
      break;
    case kNotifyBoardNotice:
      OnChatNotify(code, wparam, lparam);
      break;
    case kCommandShop: {
      const std::string address = WebAddress(catalog_, kShopUrlId, kShopUrlChars);
      if (address.empty()) {
        ShowRoomMessage("当前游戏无道具商城！", kDialogFlags, nullptr, 0);
      } else {
        OpenWebAddress(address.c_str());
      }
      break;
    }
    case kCommandReconnect:
      // The bank window and the queue status belong to the connection being given up, so they are
      // closed before the new one is started.
      commands_.services->ShowBankWindow(0);
      HideStatus();
      // The room last entered is preferred; an empty host there means none is recorded, and the
      // current room is used.
      ConnectRoom(entered_room_.host[0] ? &entered_room_ : &current_room_, 1, 1);
      break;
    case kCommandFind:
      if (MemberFlagOf(login_) != 0) {
        if (find_dialog_) find_dialog_->Show(TRUE);
      } else {
        ShowRoomMessage("会员才能使用该功能！", kDialogFlags, nullptr, 0);
      }
      break;
    case kCommandOwnTable:
      if (IsAtTable(0) == 1) {
        const PlayerRecord* self = FindSelf();
        tables_->ShowSeat(self->info.table, self->info.seat);
      } else {
        ShowRoomMessage("你没有坐在桌子上！", kDialogFlags, nullptr, 0);
      }
      break;
    case kCommandTableSettings:
      if (desk_rule_) {
        // The dialog gets a copy of the rules. The stored ones change only when
        // kNotifyDeskRulesConfirmed arrives, so closing the dialog without confirming alters
        // nothing.
        DeskRules rules;
        std::memcpy(rules.bytes, commands_.table_rules, sizeof rules.bytes);
        desk_rule_->ShowRules(rules, MemberFlagOf(login_));
      }
      break;
    case kCommandHelp:
      if (found_game_node_ && !found_game_node_->url.empty()) OpenWebAddress(found_game_node_->url.c_str());
      break;
    case kCommandMore:
      if (QrLib::QrSkinMenu* menu = EnsureMenu(commands_.more_menu, GetShellWindow())) {
        // GetCommandButton gives null for a command the controller has not added, so both pointers
        // may be null even with a toolbar.
        GUI* bank = toolbar_ ? toolbar_->GetCommandButton(kCommandBank) : nullptr;
        GUI* more = toolbar_ ? toolbar_->GetCommandButton(kCommandMore) : nullptr;
        // The menu is filled anew at each click, so it follows the present room mode and the
        // present state of the bank button.
        FillMoreMenu(*menu, toolbar_document_, bank && bank->IsVisible(), CurrentRoomMode());
        TrackMenuAt(*menu, GetShellWindow(), BelowElement(more));
      }
      break;
    case kCommandFastPay: {
      const std::string address = WebAddress(catalog_, kFastPayUrlId, kFastPayUrlChars);
      // A missing address is passed over in silence here, while the shop tells the player about
      // it.
      if (!address.empty()) OpenWebAddress(address.c_str());
      break;
    }
    case kNotifySidePanel:
      if (tool_panel_) tool_panel_->Show(wparam ? TRUE : FALSE);
      // The size has not changed; the call makes the window lay out its children again now that
      // the side panel has appeared or gone.
      OnSize(GetWidth(), GetHeight());
      break;
    case kNotifyChatText:
      if (wparam && HasText(lparam)) HandleCommandText(TextOf(lparam));
      break;
    case kNotifyLoudspeaker:
      // The address serves only as a test. Without a page for the large loudspeaker there is
      // nothing to choose, so the small one's command goes straight to the shell window and no
      // menu opens.
      if (WebAddress(catalog_, kLoudspeakerPageUrlId, kLoudspeakerUrlChars).empty()) {
        SendMessageA(GetShellWindow(), WM_COMMAND, kCommandSmallLoudspeaker, 0);
      } else if (QrLib::QrSkinMenu* menu = EnsureMenu(commands_.loudspeaker_menu, GetShellWindow())) {
        // The menu is kept between clicks; without clearing it, each click would add the two items
        // again.
        menu->ClearItems();
        menu->AppendItem(kCommandSmallLoudspeaker, "小喇叭", -1, FALSE, 0);
        menu->AppendItem(kCommandLargeLoudspeaker, "大喇叭", -1, FALSE, 0);
        TrackMenuAt(*menu, GetShellWindow(), AboveElement(reinterpret_cast<GUI*>(lparam), kLoudspeakerMenuRise));
      }
      break;
    case kNotifyShowPlayerSeat:
      if (wparam && HasText(lparam)) {
        const PlayerRecord* player = players_.FindByNickname(TextOf(lparam));
        // A player who is online but not seated carries the no-table or no-chair value, and there
        // is no seat to show.
        if (player && player->info.table != kNoTable && player->info.seat != kNoChair)
          tables_->ShowSeat(player->info.table, player->info.seat);
      }
      break;
    case kNotifyDeskRulesConfirmed:
      if (desk_rule_) {
        DeskRules rules;
        desk_rule_->ReadRules(&rules);
        // The confirmed rules are stored first and the request is filled from the stored copy, so
        // what the server receives and what the dialog shows next time are the same.
        std::memcpy(commands_.table_rules, rules.bytes, sizeof commands_.table_rules);
        Protocol::V10::ReqPlayerOptionBody body;
        std::memcpy(body.options, commands_.table_rules, sizeof body.options);
        SendBounded(RC::ReqPlayerOption, body, sizeof body.options);
      }
      break;
    case kNotifyTablePassword:
      if (password_dialog_) {
        // The password is put in place before the seat request that follows it. The size passed
        // includes the terminator, so up to 63 characters fit.
        engine::CopyText(desk_password_, kDeskPasswordChars + 1, password_dialog_->password());
        RequestSeat(password_dialog_->table(), password_dialog_->chair());
      }
      break;
    case kNotifyChairEnter:
      ShowUserDetailTip(DeskOf(wparam), SeatOf(wparam), reinterpret_cast<GUI*>(lparam));
      break;
    case kNotifyChairLeave:
      // The tips exist only once tips_ is set, and a leave notification may come before that.
      if (tips_) tips_->detail.Hide();
      break;
    case kNotifyChairLButton:
      RequestSeat(DeskOf(wparam), SeatOf(wparam));
      break;
    case kNotifyMobileEnter:
      ShowMobileTip(DeskOf(wparam), SeatOf(wparam), reinterpret_cast<GUI*>(lparam));
      break;
    case kNotifyMobileLeave:
      if (tips_) tips_->mobile.Hide();
      break;
    default:  // desk clicks (0x418, 0x419), plain button clicks and the rest
      break;
  }
  return 0;
}

// Score reset is the one code acted on here; the others are dropped.
LRESULT MainFrame::OnTargetNotify(GUI*, uint32_t code, WPARAM, LPARAM) {
  if (code == kCommandScoreReset) ClearNegativeScore();
  return 0;
}

}  // namespace TableRoomOne
