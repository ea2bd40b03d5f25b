// The table's settings in section "GAME" of the client's Config.ini: sound
// on, animation, window on top, the window brought forward on the own turn,
// and the maximised state of the window.
#pragma once

#include <cstdint>
#include <string>

namespace doudizhu {

struct TableSettings {
  int32_t sound = 0;          // "SND"
  int32_t animation = 0;      // "ANI"
  int32_t topmost = 0;        // "WNDTOP"
  int32_t window_prompt = 0;  // "WNDFLASH"
  int32_t screen = 0;         // "SCREEN"

  // The settings dialog's flag word: bit 0 sound, 1 animation, 2 topmost,
  // 3 window prompt (each 1 or 0).
  uint32_t FlagWord() const;
  void ApplyFlagWord(uint32_t word);
};

// Each key an integer, 0 when missing (all 0 without the file).
TableSettings LoadTableSettings(const std::string& path);
// The five keys into section "GAME"; the rest of the file stays. False
// when the file cannot be written.
bool SaveTableSettings(const std::string& path, const TableSettings& settings);

}  // namespace doudizhu
