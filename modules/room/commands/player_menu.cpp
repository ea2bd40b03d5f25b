// The player menu (from the player list or a chair), its commands, and the
// room window's messages: menu commands, player actions, seats by desk
// number, the close messages and the room switch from the room's game tree.
#include <cstdio>
#include <cstring>
#include <string>

#include "QrLib/Controls/QrSkinMenu.h"
#include "panel/GameCatalogObject.h"
#include "commands/room_commands.h"
#include "controls/room_toolbar.h"
#include "desk.h"
#include "engine/base/text.h"
#include "main_frame.h"
#include "panel/ImSession.h"
#include "panel/PanelNotifyRecord.h"
#include "room_panel.h"
#include "table_view.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

namespace {

constexpr char kTooFast[] = "您的操作速度过快，请稍微休息一下后再做尝试！";

int Percent(uint32_t part, uint32_t wins, uint32_t losses, uint32_t draws) {
  double games = static_cast<double>(wins) + losses + draws;
  if (games == 0) games = 1;
  return static_cast<int>(static_cast<double>(part) * 100.0 / games);
}

bool Seated(const PlayerRecord& p) { return p.info.table != kNoTable && p.info.seat != kNoChair; }

// The commands that need the menu's player still in the room.
bool NeedsTarget(uint32_t id) {
  switch (id) {
    case kMenuDetails:
    case kMenuPrivateChat:
    case kMenuPrivateChatQuiet:
    case kMenuInvite:
    case kMenuRose:
    case kMenuDiamond:
    case kMenuEgg:
    case kMenuBrick:
    case kMenuLeaveDesk:
      return true;
    default:
      return false;
  }
}

uint32_t PropsOfCommand(uint32_t id) {
  switch (id) {
    case kMenuRose: return 50;
    case kMenuDiamond: return 51;
    case kMenuEgg: return 70;
    case kMenuBrick: return 71;
    default: return 0;
  }
}

template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

void MainFrame::ShowPlayerMenu(const PlayerRecord* record, POINT point) {
  if (!record) {
    commands_.menu_target = 0;
    return;
  }
  commands_.menu_target = PlayerKey(*record);
  (void)point;
  POINT cursor{};
  GetCursorPos(&cursor);
  QrLib::QrSkinMenu* made = EnsureMenu(commands_.player_menu, GetShellWindow());
  if (!made) return;
  QrLib::QrSkinMenu& menu = *made;
  menu.ClearItems();
  const V10::PlayerInfoRecord& p = record->info;
  menu.AppendItem(kMenuDetails, "详细资料", -1, FALSE, 0);
  menu.AppendItem(kMenuPrivateChat, "玩家私聊", -1, FALSE, 0);
  menu.AppendItem(kMenuInvite, "游戏邀请", -1, FALSE, 0);
  menu.AppendItem(kMenuRose, "赠送玫瑰花", -1, FALSE, 0);
  menu.AppendItem(kMenuDiamond, "赠送钻石", -1, FALSE, 0);
  menu.AppendItem(kMenuEgg, "扔鸡蛋", -1, FALSE, 0);
  menu.AppendItem(kMenuBrick, "拍板砖", -1, FALSE, 0);
  // The contact items carry a mark only: the command finds the player by the menu target.
  if (IImSession* contacts = Module().contacts) {
    if (!contacts->IsFriend(p.area_id, p.number_id, nullptr)) menu.AppendItem(kMenuAddFriend, "添加好友", -1, FALSE, 1);
    if (!contacts->IsBlacklisted(p.area_id, p.number_id, nullptr))
      menu.AppendItem(kMenuBlacklist, "添加黑名单", -1, FALSE, 1);
  }
  const PlayerRecord* self = FindSelf();
  if (p.member_type == 0 && Seated(*record) && self && self->info.member_type != 0 && Seated(*self) &&
      self->info.table == p.table)
    menu.AppendItem(kMenuLeaveDesk, "请此玩家离开本桌", -1, FALSE, 0);
  menu.AppendSeparator();
  char line[260];
  std::snprintf(line, sizeof line, "玩家昵称： %s", FieldText(p.nickname).c_str());
  menu.AppendItem(0, line, -1, TRUE, 0);
  std::snprintf(line, sizeof line, "战    绩： %d 赢 %d 输 %d 和", static_cast<int>(p.wins), static_cast<int>(p.losses),
                static_cast<int>(p.draws));
  menu.AppendItem(0, line, -1, TRUE, 0);
  std::snprintf(line, sizeof line, "胜    率： %d%%", Percent(p.wins, p.wins, p.losses, p.draws));
  menu.AppendItem(0, line, -1, TRUE, 0);
  std::snprintf(line, sizeof line, "逃 跑 率： %d%%", Percent(p.escapes, p.wins, p.losses, p.draws));
  menu.AppendItem(0, line, -1, TRUE, 0);
  const int32_t kind = static_cast<int32_t>(MobileKind(*record));
  if (kind >= 1000) {
    menu.AppendSeparator();
    if (kind >= 1200) {
      menu.AppendItem(kMenuPlainPhone, "手机游戏版本：普通手机版", -1, FALSE, 0);
    } else {
      const std::string text = "手机游戏版本：" + MobileEditionName(kind >= 1100);
      menu.AppendItem(kMenuMobileEdition, text.c_str(), -1, FALSE, 0);
    }
  }
  ApplyMenuColours(menu);
  menu.TrackPopup(cursor.x, cursor.y, CWnd::FromHandle(GetShellWindow()));
}

void MainFrame::ShowSeatMenu(uint16_t desk, uint8_t seat, LPARAM) {
  const PlayerRecord* player = tables_->GetChairPlayer(desk, seat);
  POINT at{};
  GetCursorPos(&at);
  ShowPlayerMenu(player, at);
}

void MainFrame::OnMenuCommand(WPARAM wparam, LPARAM lparam) {
  const uint32_t id = LOWORD(wparam);
  if (id == 0x401 || id == kMenuMobileEdition || id == kMenuPlainPhone) return;
  const uint64_t key = commands_.menu_target;
  PlayerRecord* target = key ? FindPlayer(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32)) : nullptr;
  if (NeedsTarget(id) && !target) return;
  switch (id) {
    case kMenuDetails:
      commands_.services->ShowPlayerTip(target, GetShellWindow());
      return;
    case kMenuPrivateChat:
    case kMenuPrivateChatQuiet:
    case kMenuInvite: {
      const PlayerKeyRecord player{target->info.area_id, target->info.number_id};
      SendMessageA(GetShellWindow(), kPlayerActionMessage, id, reinterpret_cast<LPARAM>(&player));
      return;
    }
    case kMenuRose:
    case kMenuDiamond:
    case kMenuEgg:
    case kMenuBrick:
      commands_.services->UseTargetProp(PropsOfCommand(id), target->info.area_id, target->info.number_id, 1);
      return;
    case kMenuLeaveDesk: {
      V10::ReqVipKickUserBody kick{};
      kick.area_id = target->info.area_id;
      kick.number_id = target->info.number_id;
      if (!RequestVipKick(kick)) AddSystemMessage(kTooFast, 0xFFFF0000u, 1);
      return;
    }
    case kMenuAddFriend:
    case kMenuBlacklist:
      // The item's mark; the player is the menu's, when still in the room.
      if (lparam == 0 || !target) return;
      if (id == kMenuAddFriend) {
        commands_.services->AddFriend(target);
      } else {
        commands_.services->AddToBlacklist(target);
      }
      return;
    default:
      OnCommand(WM_COMMAND, wparam, lparam);
      return;
  }
}

void MainFrame::OnPlayerAction(uint32_t command, const PlayerKeyRecord& key) {
  PlayerRecord* player = FindPlayer(key.number_id, key.area_id);
  if (!player) return;
  switch (command) {
    case kMenuPrivateChat:
      OpenPrivateChat(key.area_id, key.number_id, 1);
      return;
    case kMenuInvite:
      InvitePlayer(key.area_id, key.number_id);
      return;
    case kMenuAddFriend:
      commands_.services->AddFriend(player);
      return;
    case kMenuBlacklist:
      commands_.services->AddToBlacklist(player);
      return;
    default:
      return;
  }
}

void MainFrame::OnGameTreeNotify(uint32_t code, uintptr_t a, uintptr_t) {
  if (code != panel_notify::kGameTreeDoubleClick) return;
  HideStatus();
  auto* room = reinterpret_cast<CatalogNode*>(a);
  if (!room || room->kind != catalog_kind::kRoom) return;
  CatalogNode* game = room->parent;
  while (game && game->kind != catalog_kind::kGame) game = game->parent;
  if (!game) return;
  found_game_node_ = game;
  const auto* room_entry = dynamic_cast<const RoomEntry*>(room->content);
  const auto* game_entry = dynamic_cast<const GameEntry*>(game->content);
  if (!room_entry || !game_entry) return;
  RoomRecord record{};
  engine::CopyText(record.host, sizeof record.host, room_entry->host);
  std::snprintf(record.port, sizeof record.port, "%d", room_entry->port);
  engine::CopyText(record.game_title, sizeof record.game_title,
                   game->nodeName.empty() ? game_entry->name : game->nodeName);
  engine::CopyText(record.room_title, sizeof record.room_title,
                   room->nodeName.empty() ? room_entry->name : room->nodeName);
  engine::CopyText(record.game_short_name, sizeof record.game_short_name, game_entry->keyword);
  engine::CopyText(record.room_module, sizeof record.room_module, game_entry->roomModule);
  record.game_id = static_cast<uint32_t>(game_entry->id);
  record.room_id = static_cast<uint32_t>(room_entry->id);
  record.play_type = static_cast<uint32_t>(room_entry->playType);
  record.play_type2 = static_cast<uint32_t>(room_entry->playType2);
  record.table_count = static_cast<uint32_t>(room_entry->tableCount);
  record.chairs_per_table = static_cast<uint32_t>(room_entry->tableChairCount);
  record.table_style = static_cast<uint32_t>(room_entry->tableStyle);
  record.opened_node = room;
  record.room_node = room;
  ConnectRoom(&record, IsOtherRoom(record, entered_room_), 0);
}

bool MainFrame::OnRoomWindowMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      OnMenuCommand(wparam, lparam);
      return false;
    case kPlayerActionMessage:
      // Sent by the room itself; the desktop bus delivers no such message
      // from another process.
      if (lparam) OnPlayerAction(static_cast<uint32_t>(wparam), *reinterpret_cast<const PlayerKeyRecord*>(lparam));
      *result = 0;
      return true;
    case kSeatAtDeskMessage:
      SeatAtDesk(static_cast<uint16_t>(wparam & 0xFFFF));
      return false;
    case WM_GETDLGCODE:
      *result = 4;
      return true;
    case WM_NOTIFY:
      if (const auto* header = reinterpret_cast<const NMHDR*>(lparam); header && header->hwndFrom)
        SendMessageA(header->hwndFrom, WM_NOTIFY, wparam, lparam);
      return false;
    case WM_MBUTTONDOWN:
      RoomLog("GuiCount:%d", static_cast<int>(CountDescendants(nullptr)));
      return false;
    case kPanelNotifyMessage:
      if (const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam))
        OnGameTreeNotify(record->code, record->a, record->b);
      return false;
    case kPlaceScrollTextMessage: {
      const HWND strip = tip_windows_[3];
      if (strip && IsWindow(strip)) {
        const int32_t top = toolbar_ && toolbar_->IsVisible() ? toolbar_->GetHeight() : 0;
        const int32_t split = split_bar_ ? split_bar_->GetX() : 0;
        SetWindowPos(strip, 0, 5, top + 5, split - 25, 20, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return false;
    }
    case kRequestCloseMessage:
      RequestCloseRoom();
      return false;
    case kCloseConfirmedMessage:
      CloseRoomIfNoGame();
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace TableRoomOne
