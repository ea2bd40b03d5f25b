// What the controller's toolbar commands, room modes, menus and closing
// keep: identifiers, texts and the state the controller owns for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/room_services.h"
#include "protocol/v10/bodies.h"

namespace QrLib {
class QrMsgWnd;
class QrSkinMenu;
}
namespace engine {
class BaseWnd;
}

namespace TableRoomOne {

class AntiCheatPage;
class BankWindow;
class WebPopup;

// Menu commands of the room window.
inline constexpr uint32_t kCommandQuickSeat = 12817;
inline constexpr uint32_t kCommandSmallLoudspeaker = 12829;
inline constexpr uint32_t kCommandLargeLoudspeaker = 12830;
// The player menu's items.
inline constexpr uint32_t kMenuDetails = 0x103;
inline constexpr uint32_t kMenuPrivateChat = 0x105;
inline constexpr uint32_t kMenuPrivateChatQuiet = 0x106;
inline constexpr uint32_t kMenuInvite = 0x108;
inline constexpr uint32_t kMenuAddFriend = 0x109;
inline constexpr uint32_t kMenuBlacklist = 0x10a;
inline constexpr uint32_t kMenuRose = 0x110, kMenuDiamond = 0x111, kMenuEgg = 0x112, kMenuBrick = 0x113;
inline constexpr uint32_t kMenuMobileEdition = 0x114, kMenuPlainPhone = 0x115;
inline constexpr uint32_t kMenuLeaveDesk = 0x120;

// Toolbar notifications of the controller (the button codes and the menu
// commands that repeat them).
inline constexpr uint32_t kNotifyJoin = 0x405;
inline constexpr uint32_t kNotifyBank = 0x40a;
inline constexpr uint32_t kNotifyCloseRoom = 0x40c;
inline constexpr uint32_t kNotifySeatMenu = 0x41d;
inline constexpr uint32_t kNotifyShowPlayerSeat = 0x415;  // (non-zero, a nickname)

// Popup ids of the room message box.
inline constexpr uint32_t kQueuePromptId = 16434;
inline constexpr uint32_t kQueueRefusedId = 16435;

// Room window messages.
inline constexpr UINT kPlayerActionMessage = 0x84C;   // wParam: command, lParam: a PlayerKeyRecord (in-process)
inline constexpr UINT kSeatAtDeskMessage = 0x914;     // wParam: desk number
inline constexpr UINT kPlaceScrollTextMessage = 0x18CC;
inline constexpr UINT kRequestCloseMessage = 0x2300;
inline constexpr UINT kCloseConfirmedMessage = 0x2301;

inline constexpr char kQueuePrompt[] = "当前房间为自动排队模式,请按确定按钮进入排队!";
inline constexpr char kGameRunningText[] = "你目前正在游戏中，请先关闭游戏再退出房间！";

// The player a 0x84C message names.
struct PlayerKeyRecord {
  uint32_t area_id;
  uint32_t number_id;
};

// Fields of the room information record read by the set-up: the desk count
// and the seats per desk are the first two words, the bank setting the byte
// after the mode.
inline int DeskCountOf(const Protocol::V10::RoomInfoRecord& r) { return static_cast<int16_t>(r.words[0]); }
inline int SeatsPerDeskOf(const Protocol::V10::RoomInfoRecord& r) { return static_cast<int16_t>(r.words[1]); }
inline int BankSettingOf(const Protocol::V10::RoomInfoRecord& r) { return r.value_b; }
// The desk layouts under the work folder, by chairs per desk.
inline constexpr char kDefaultDeskLayout[] = "Theme\\default\\0\\chair%d.layout";

// Room modes of the room information record.
inline bool IsQueueMode(int mode) { return mode == 3 || mode == 200; }

// The names of the phone and tablet editions shown in the player menu
// ([RoomMenu] PhoneEdition and TabletEdition of the work tree's settings).
std::string MobileEditionName(bool tablet);

// The menu made (window included) on first use, owned by the window; null
// when it cannot be made.
QrLib::QrSkinMenu* EnsureMenu(std::unique_ptr<QrLib::QrSkinMenu>& menu, HWND owner);

// The four colours every menu of the room takes, by SKIN_INDEX.
void ApplyMenuColours(QrLib::QrSkinMenu& menu);
// The menu in those colours, tracked at a point of the window's client area.
void TrackMenuAt(QrLib::QrSkinMenu& menu, HWND window, POINT at);

class MainFrame;

// The room's own services until others are given: the contacts actions
// (side/contacts.cpp), the bank window, props use and the loudspeakers
// (commands/props_use.cpp) are the room's; the rest have no window yet.
class FrameServices : public RoomServices {
 public:
  void Attach(MainFrame* frame) { frame_ = frame; }
  void ShowBankWindow(int show) override;
  void UseTargetProp(uint32_t props_id, uint32_t area_id, uint32_t number_id, uint32_t count) override;
  int AddFriend(const PlayerRecord* record) override;
  int AddToBlacklist(const PlayerRecord* record) override;
  void MaskOtherPlayers(int mask) override;
  int DeskHighlightHidden() override;
  void ShowPlayerTip(const PlayerRecord* record, HWND owner) override;
  void SmallLoudspeaker() override;
  void LargeLoudspeaker() override;

 private:
  MainFrame* frame_ = nullptr;
};

struct RoomCommandState {
  RoomCommandState();
  ~RoomCommandState();

  // The desk and seat the controller chose itself (0 and 0 at first).
  uint16_t last_desk = 0;
  uint8_t last_seat = 0;
  uint32_t queue_value = 0;
  int bank_visible = 0;
  // The room information's mode and seats per desk of the last set-up.
  int room_mode = -1;
  int seats_per_desk = 0;
  uint64_t menu_target = 0;
  std::string close_settings;
  AntiCheatPage* anti_cheat = nullptr;  // a child of the room element
  std::unique_ptr<QrLib::QrMsgWnd> status;
  std::unique_ptr<QrLib::QrSkinMenu> player_menu;
  std::unique_ptr<QrLib::QrSkinMenu> finder_menu;
  std::unique_ptr<QrLib::QrSkinMenu> more_menu;         // the "更多功能" button's
  std::unique_ptr<QrLib::QrSkinMenu> loudspeaker_menu;  // small and large loudspeaker
  // The table rules of the table settings panel (sent as 11022).
  uint8_t table_rules[64] = {};
  std::unique_ptr<engine::BaseWnd> close_window;
  WebPopup* close_page = nullptr;  // the confirmation window's element
  std::unique_ptr<engine::BaseWnd> loudspeaker_window;
  WebPopup* loudspeaker_page = nullptr;  // the large loudspeaker's element
  std::unique_ptr<engine::BaseWnd> bank_window;
  BankWindow* bank_view = nullptr;  // the bank window's element
  // Set when a negative-score clearing went out; the use answer clears it.
  bool clearing_score = false;
  FrameServices default_services;
  RoomServices* services = &default_services;
};

}  // namespace TableRoomOne
