// The controller's contact actions (friends, blacklist) and the tips over
// the chairs of the table view.
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "player_tips.h"
#include "QrLib/Controls/QrSkinMenu.h"
#include "panel/ImSession.h"
#include "room_panel.h"

namespace TableRoomOne {

namespace {

constexpr uint32_t kSelfContactFlags = 0x4001;

// The contact call for a player unless it is the own player.
template <class Call>
int ContactAction(MainFrame& room, const uint8_t* login, const PlayerRecord* player, const char* self_text,
                  Call call) {
  if (!player) return 1;
  LoginRecord own;
  if (DecodeLoginRecord(login, kLoginRecordSize, &own) && player->info.area_id == static_cast<uint32_t>(own.areaId) &&
      player->info.number_id == static_cast<uint32_t>(own.numberId)) {
    room.ShowRoomMessage(self_text, kSelfContactFlags, nullptr, 0);
    return 0;
  }
  if (IImSession* contacts = Module().contacts) {
    const std::string nickname(player->info.nickname, strnlen(player->info.nickname, sizeof player->info.nickname));
    call(*contacts, player->info.area_id, player->info.number_id, nickname.c_str());
  }
  return 1;
}

// The room window or one of its ancestors is the foreground window.
bool RoomInFront(HWND room) {
  const HWND front = GetForegroundWindow();
  if (!front) return false;
  for (HWND h = room; h; h = GetParent(h))
    if (h == front) return true;
  return false;
}

}  // namespace

int MainFrame::AddFriend(const PlayerRecord* player) {
  return ContactAction(*this, login_, player, "不能添加自己为好友！",
                       [](IImSession& s, uint32_t area, uint32_t number, const char* name) { s.AddFriend(area, number, name); });
}

int MainFrame::AddToBlacklist(const PlayerRecord* player) {
  return ContactAction(*this, login_, player, "不能添加自己为黑名单！",
                       [](IImSession& s, uint32_t area, uint32_t number, const char* name) {
                         s.MoveToBlacklist(area, number, name);
                       });
}

void MainFrame::ShowUserDetailTip(uint16_t desk, uint8_t chair, GUI* element) {
  const HWND room = GetShellWindow();
  if (!tips_ || !RoomInFront(room)) return;
  const PlayerRecord* player = tables_->GetChairPlayer(desk, chair);
  if (!player) return;
  const QrLib::QrSkinMenu* menu = commands_.player_menu.get();
  if ((menu && menu->m_hWnd && IsWindowVisible(menu->m_hWnd)) || tips_->info.IsVisible() || !element) return;
  RECT area{};
  element->GetScreenRect(&area, nullptr);
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ClientToScreen(room, &centre);
  tips_->detail.ShowAt(centre, const_cast<PlayerRecord*>(player), room);
}

void MainFrame::ShowMobileTip(uint16_t desk, uint8_t chair, GUI* element) {
  const HWND room = GetShellWindow();
  if (!tips_ || !RoomInFront(room)) return;
  const PlayerRecord* player = tables_->GetChairPlayer(desk, chair);
  if (!player || !element) return;
  RECT area{};
  element->GetScreenRect(&area, nullptr);
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ClientToScreen(room, &centre);
  tips_->mobile.ShowAt(centre, const_cast<PlayerRecord*>(player), room);
}

}  // namespace TableRoomOne
