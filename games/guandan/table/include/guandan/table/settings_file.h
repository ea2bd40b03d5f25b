// The client's settings in Config.ini [GAME] of the base folder, and the
// window-on-top switch the view applies them with.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>
#include <string>

namespace guandan {

struct GuandanSettings {
  int32_t sound = 1;
  int32_t voice = 0;
  int32_t windowTop = 0;
  int32_t windowFlash = 1;
  int32_t pattern = 0;  // custom background picture on
  int32_t screen = 1;   // maximised window
  uint8_t skin = 0;
  std::string url;  // the custom background's file name

  // The values of the file at `path` (Config.ini of the base folder when
  // empty); a missing file or key gives its default.
  void Load(const std::string& path = {});
  // The seven integers and "Url" written into the file, its other keys and
  // sections kept; false when it cannot be written (or exists and does not
  // read, in which case it is left as it is).
  bool Save(const std::string& path = {}) const;
};

// The full name of Config.ini in the engine's base folder.
std::string SettingsPath();

// The view's shell window at the top of the window order as a topmost
// window for on = 1, as a plain one otherwise; neither moved nor sized.
void SetTopmost(engine::GUI* view, int32_t on);

}  // namespace guandan
