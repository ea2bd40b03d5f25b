// The client's settings in "Config.ini" [GAME] and the window behaviours
// that follow them: sound, effects, keeping the window on top, flashing on
// the own turn, the reserved jump flag (read, never written) and the large
// layout.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace chess::client {

inline constexpr char kSettingsFile[] = "Config.ini";
inline constexpr char kSettingsSection[] = "GAME";

struct ClientSettings {
  int32_t sound = 1;        // SND
  int32_t effect = 1;       // EFFECT
  int32_t windowTop = 0;    // WNDTOP
  int32_t windowFlash = 1;  // WNDFLASH
  int32_t windowJump = 0;   // WNDJUMP
  int32_t largeScreen = 1;  // SCREEN
};

// SCREEN becomes 1, then the six keys are read from the file when it opens;
// otherwise the other fields keep their values.
void LoadSettings(const char* path, ClientSettings* settings);
// SND, EFFECT, WNDTOP, WNDFLASH and SCREEN into the file, every other key
// and section of it kept; false when it could not be written.
bool SaveSettings(const char* path, const ClientSettings& settings);
// The engine path of "Config.ini".
const char* SettingsPath(char* buffer, size_t size);

// Flag 1 puts the window above the non-topmost windows, any other value
// takes that away; position, size and order otherwise stay.
void SetTopmost(HWND window, int32_t flag);
// Flashes the window once when the own seat (-1: no own player) is the seat
// and flashing is on; whether it did.
bool FlashIfSelf(HWND window, int32_t own_seat, int32_t seat, const ClientSettings& settings);

// The key handler's one line: a press (state 1) of the space bar.
inline constexpr uint32_t kSpaceKey = 32;
inline constexpr char kSpaceKeyText[] = "VK_SPACE";
inline constexpr uint32_t kSpaceKeyColour = 0xFFFFFFFFu;
inline bool IsSpaceKeyPress(uint32_t key, uint32_t state) { return key == kSpaceKey && state == 1; }

}  // namespace chess::client
