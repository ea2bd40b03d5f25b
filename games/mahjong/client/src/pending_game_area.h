// The program's game view until the table's view joins it: a view that
// answers the framework's operations with their defaults.
#pragma once

#include "frame/framework/game_area.h"

namespace mahjong {

class PendingGameArea : public frame::GameArea {
 public:
  int OnGamePacket(uint16_t, const uint8_t*, uint16_t) override { return 0; }
  int Reserved2(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnControlEvent(uint32_t, uint32_t, uint32_t, const char*, int, const char*) override { return 0; }
  int OnChatSend(uint32_t, const char*) override { return 0; }
  int OnSystemText(uint32_t, const char*) override { return 0; }
  // Answers -1, unlike the other int overrides, which return 0.
  int MatchPlayer(uint32_t, uint32_t, void*, frame::Player*) override { return -1; }
  int OnPlayerEnter(uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnPlayerEvent6(uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnPlayerLeave(uint32_t, uint32_t, const uint8_t*) override { return 0; }
  int OnPlayerEvent8(uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnPlayerEvent9(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnCountdownTick(int32_t, int32_t) override { return 0; }
  int Reserved13(uint32_t, uint32_t, uint32_t) override { return 0; }
  // Returns 0 and leaves the placement untouched, so a caller has to set it beforehand if it reads
  // it afterwards.
  int GetVideoPanelPlacement(uint32_t, uint32_t, frame::VideoPanelPlacement*) override { return 0; }
  int OnPlayerMenu(uint32_t, uint32_t, uint32_t) override { return 0; }
  // Writes without a check, so the pointer must not be null.
  void GetGameVersion(uint32_t* version) override { *version = 0x07286F34; }
  void OnLayoutChanged() override {}
};

}  // namespace mahjong
