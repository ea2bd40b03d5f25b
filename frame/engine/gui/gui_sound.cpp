// Sounds of elements and the shell's mute flag.
#include "engine/gui/gui.h"
#include "gui/gui_properties.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/gui_shell.h"
#include "engine/sound/sound_play.h"
#include "engine/sound/stream_play.h"

#include <cstdint>

namespace engine {

DWORD GUI::PlaySound(const char* name, int32_t volume, int32_t pan, float speed, BOOL loop) {
  if (IsShellMuted()) return 0;
  void* effect = GetResource(kResourceEffect, name);
  if (effect == nullptr) return 0;
  return PlaySoundEffect(static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(effect)), volume, pan, speed, loop);
}

DWORD GUI::PlayStream(const char* name, BOOL loop, int32_t volume) {
  if (IsShellMuted()) return 0;
  void* stream = GetResource(kResourceStream, name);
  if (stream == nullptr) return 0;
  return engine::PlayStream(static_cast<HSTREAM>(reinterpret_cast<uintptr_t>(stream)), loop, volume);
}

BOOL GUI::SetSoundOn(BOOL on) {
  GuiShell* shell = properties()->shell;
  return shell != nullptr ? shell->EnableSound(on) : FALSE;
}

BOOL GuiShell::EnableSound(BOOL enable) {
  BOOL was_muted = muted_;
  muted_ = enable ? FALSE : TRUE;
  return was_muted;
}

}  // namespace engine
