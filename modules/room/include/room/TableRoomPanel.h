// The room module's panel object as the lobby sees it: the common slots 0
// to 8 of PanelInterface, then the room's slots 9 to 16.
#pragma once

#include <cstdint>

#include "panel/PanelInterface.h"
#include "panel/RoomRecord.h"
#include "platform/wintypes.h"

class GameCatalogObject;

// Host notification codes of OnHostNotify.
namespace room_host_code {
constexpr int kMayClose = 1;      // -1 when the room refuses to close
constexpr int kContacts = 2;      // data: the contact service (IImSession*)
constexpr int kBroadcast = 3;     // data: a JSON text
constexpr int kSkinTint = 4;      // data: a SkinTintRecord
}  // namespace room_host_code

// Code 4's record: the first word is unused, then the offsets of alpha, hue,
// saturation and lightness (-255..255 each).
struct SkinTintRecord {
  int32_t unused;
  int32_t alpha, hue, saturation, lightness;
};

class TableRoomPanelInterface : public PanelInterface {
 public:
  virtual int Reserved9(int a, int b) = 0;                                 // 9
  virtual int OnHostNotify(HWND sender, int code, int value, void* data) = 0;  // 10
  // The 732 bytes of the login record.
  virtual int SetLoginRecord(const void* record) = 0;                      // 11
  virtual int EnterRoom(const RoomRecord* room) = 0;                       // 12
  virtual void SetGameCatalog(GameCatalogObject* catalog) = 0;             // 13
  virtual int HasRoomFrame(int ignored) = 0;                               // 14
  virtual int ConnectRoom(int reconnect) = 0;                              // 15
  virtual int QueryLeave() = 0;                                            // 16

 protected:
  ~TableRoomPanelInterface() = default;
};
