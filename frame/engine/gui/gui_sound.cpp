// Sounds of elements and the shell's mute flag.
#include "engine/gui/gui.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "engine/sound/sound_play.h"

#include <cstdint>

namespace engine {

DWORD GUI::PlaySound(const char* name, int32_t volume, int32_t pan, float speed, BOOL loop) {
  if (IsShellMuted()) return 0;
  void* effect = GetResource(kResourceEffect, name);
  if (effect == nullptr) return 0;
  return PlaySoundEffect(static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(effect)), volume, pan, speed, loop);
}

BOOL GuiShell::EnableSound(BOOL enable) {
  BOOL was_muted = muted_;
  muted_ = enable ? FALSE : TRUE;
  return was_muted;
}

}  // namespace engine
