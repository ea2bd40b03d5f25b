// The room window's menu commands 12817 to 12830, the seat finding of the
// controller (quick seat, the desk finder, quick join, a seat at a given
// desk) and the toolbar notifications that lead to them.
#include "commands/room_commands.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QrLib/Controls/QrMsgWnd.h"
#include "QrLib/Controls/QrSkinMenu.h"
#include "controls/anti_cheat_page.h"
#include "controls/room_toolbar.h"
#include "engine/shell/base_wnd.h"
#include "main_frame.h"
#include "platform/kernel/profile.h"
#include "common/settings.h"
#include "table_view.h"
#include "web/web_popup.h"

namespace TableRoomOne {

RoomCommandState::RoomCommandState() = default;
RoomCommandState::~RoomCommandState() = default;

std::string MobileEditionName(bool tablet) {
  char name[128] = {};
  GetPrivateProfileStringA("RoomMenu", tablet ? "TabletEdition" : "PhoneEdition", tablet ? "平板版" : "手机版",
                           name, sizeof name, common::SettingsFilePath().c_str());
  return name;
}

QrLib::QrSkinMenu* EnsureMenu(std::unique_ptr<QrLib::QrSkinMenu>& menu, HWND owner) {
  if (!menu) {
    auto made = std::make_unique<QrLib::QrSkinMenu>();
    if (!made->Create(CWnd::FromHandle(owner))) return nullptr;
    menu = std::move(made);
  }
  return menu.get();
}

void ApplyMenuColours(QrLib::QrSkinMenu& menu) {
  const char* index = std::getenv("SKIN_INDEX");
  if (index && std::strcmp(index, "1") == 0) {
    menu.m_hotTop = 0x9c9c9c, menu.m_hotBottom = 0x808080, menu.m_band = 0xf4c66a, menu.m_border = 0x808080;
  } else {
    menu.m_hotTop = 0x2ca7f1, menu.m_hotBottom = 0x1796e3, menu.m_band = 0x4bbbf0, menu.m_border = 0x54bff2;
  }
}

void TrackMenuAt(QrLib::QrSkinMenu& menu, HWND window, POINT at) {
  ApplyMenuColours(menu);
  ClientToScreen(window, &at);
  menu.TrackPopup(at.x, at.y, CWnd::FromHandle(window));
}

int FrameServices::AddFriend(const PlayerRecord* record) { return frame_ ? frame_->AddFriend(record) : 1; }
int FrameServices::AddToBlacklist(const PlayerRecord* record) { return frame_ ? frame_->AddToBlacklist(record) : 1; }
void FrameServices::MaskOtherPlayers(int mask) {
  if (frame_) frame_->MaskOtherPlayers(mask);
}
int FrameServices::DeskHighlightHidden() { return frame_ ? frame_->DeskHighlightHidden() : 0; }
void FrameServices::ShowPlayerTip(const PlayerRecord* record, HWND owner) {
  if (frame_) frame_->ShowPlayerTip(record, owner);
}

void MainFrame::SetServices(RoomServices* services) {
  commands_.services = services ? services : &commands_.default_services;
}

void MainFrame::OnCommand(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_COMMAND) return;
  const uint32_t id = LOWORD(wparam);
  if (id < kCommandQuickSeat || id > kCommandLargeLoudspeaker) return;
  if (id == kCommandQuickSeat) return QuickSeat(static_cast<uint8_t>(lparam));
  if (id == kCommandSmallLoudspeaker) return commands_.services->SmallLoudspeaker();
  if (id == kCommandLargeLoudspeaker) return commands_.services->LargeLoudspeaker();
  // The menu commands repeat the toolbar's notifications (the join's with 1
  // as its first argument).
  for (const MoreMenuCommand& c : kMoreMenuCommands) {
    if (c.menu_command == id) {
      if (toolbar_) toolbar_->Notify(c.toolbar_command, c.toolbar_command == kCommandJoin ? 1 : 0, 0);
      return;
    }
  }
}

void MainFrame::QuickSeat(uint8_t wanted) {
  if (!table_view_) return;
  uint16_t desk = 0;
  uint8_t seat = 0;
  if (!table_view_->FindFreeSeat(&desk, &seat, static_cast<uint16_t>(commands_.last_desk + 1), wanted)) return;
  commands_.last_desk = desk;
  commands_.last_seat = seat;
  tables_->ShowSeat(desk, seat);
  RequestSeat(desk, seat);
}

void MainFrame::QuickJoin() { QuickSeat(0); }

void MainFrame::ShowDeskFinderMenu() {
  QrLib::QrSkinMenu* made = EnsureMenu(commands_.finder_menu, GetShellWindow());
  if (!made) return;
  QrLib::QrSkinMenu& menu = *made;
  menu.ClearItems();
  const int seats = commands_.seats_per_desk;
  menu.AppendItem(kCommandQuickSeat, "没有人的桌子", -1, FALSE, static_cast<DWORD>(seats));
  static const char* const kFree[] = {"一个空位的桌子", "两个空位的桌子", "三个空位的桌子"};
  for (int free = 1; free <= 3; ++free)
    if (seats >= free + 1) menu.AppendItem(kCommandQuickSeat, kFree[free - 1], -1, FALSE, static_cast<DWORD>(free));
  POINT at{0, 0};
  if (toolbar_) {
    if (GUI* join = toolbar_->GetCommandButton(kCommandJoin))
      at = POINT{join->GetScreenX(), join->GetScreenY() + join->GetHeight()};
  }
  TrackMenuAt(menu, GetShellWindow(), at);
}

void MainFrame::SeatAtDesk(uint16_t desk) {
  if (!tables_->GetTableRecord(desk)) {
    ShowRoomMessage("未找到指定的桌子，请重新尝试！", 1, nullptr, 0);
    return;
  }
  uint8_t seat = 0;
  if (!table_view_ || !table_view_->GetFirstFreeChair(desk, &seat)) {
    char text[256];
    std::snprintf(text, sizeof text, "第%d桌已经没有空位置可以坐下，请稍候尝试！", desk);
    ShowRoomMessage(text, 1, nullptr, 0);
    return;
  }
  tables_->ShowSeat(desk, seat);
  RequestSeat(desk, seat);
}

bool MainFrame::OnRoomCommandNotify(uint32_t code, WPARAM wparam, LPARAM lparam) {
  switch (code) {
    case kNotifyJoin:
      if (lparam == 0) ShowDeskFinderMenu();
      if (lparam == 1) QuickJoin();
      return true;
    case kNotifyCloseRoom:
      RequestCloseRoom();
      return true;
    case kNotifySeatMenu:
      ShowSeatMenu(static_cast<uint16_t>(wparam >> 16), static_cast<uint8_t>(wparam & 0xFFFF), lparam);
      return true;
    default:
      return false;
  }
}

}  // namespace TableRoomOne
