// The operations of the room's other windows that the commands, modes and
// menus call: the bank window, props use, the contacts actions, the player
// list and the player tip. Until those windows are given (MainFrame::
// SetServices), these defaults have nothing there and do nothing.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace TableRoomOne {

struct PlayerRecord;

class RoomServices {
 public:
  virtual ~RoomServices() = default;
  // Shows or hides the bank window.
  virtual void ShowBankWindow(int show) { (void)show; }
  // A props of the player menu (50, 51, 70, 71) used on the player, count times.
  virtual void UseTargetProp(uint32_t props_id, uint32_t area_id, uint32_t number_id, uint32_t count) {
    (void)props_id, (void)area_id, (void)number_id, (void)count;
  }
  virtual int AddFriend(const PlayerRecord* record) { (void)record; return 1; }
  virtual int AddToBlacklist(const PlayerRecord* record) { (void)record; return 1; }
  // The player list shows "-" in every column but 1 for the other players.
  virtual void MaskOtherPlayers(int mask) { (void)mask; }
  // The own desk's highlight stays hidden when this is not 0.
  virtual int DeskHighlightHidden() { return 0; }
  // The player tip with face, coloured 0x808080, for the player, owned by the window.
  virtual void ShowPlayerTip(const PlayerRecord* record, HWND owner) { (void)record, (void)owner; }
  // Commands 12829 and 12830.
  virtual void SmallLoudspeaker() {}
  virtual void LargeLoudspeaker() {}
};

}  // namespace TableRoomOne
