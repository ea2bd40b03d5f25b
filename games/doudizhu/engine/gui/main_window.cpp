// The main-window operations and the sound shortcuts of the element code.
#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/sound/sound.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

namespace doudizhu::engine {

// Acts on the main window and starts sounds by resource name. Closing and dragging post messages,
// so they return before the window reacts, while moving and the show commands call the window
// functions directly. The play functions turn a name into a handle through the resource manager
// and return 0 when a switch is off or nothing is found.
void CloseMainWindow() { PostMessageA(GetMainWindow(), WM_CLOSE, 0, 0); }

void DragMainWindow() {
  // Capture is released first because the posted caption press makes the system start its own move
  // loop, which needs the mouse.
  ReleaseCapture();
  POINT at = GetUiState().lastMouse;
  // Masking keeps a negative x out of the upper half: x -1, y 20 packs to 0x0014FFFF.
  LPARAM point = static_cast<LPARAM>((static_cast<uint32_t>(at.y & 0xFFFF) << 16) | static_cast<uint32_t>(at.x & 0xFFFF));
  PostMessageA(GetMainWindow(), WM_NCLBUTTONDOWN, HTCAPTION, point);
}

void MoveMainWindow(int32_t x, int32_t y, int32_t width, int32_t height, int client_area) {
  HWND window = GetMainWindow();
  RECT rect{x, y, x + width, y + height};
  // With client_area set, the rectangle is the wanted client area and grows by the frame for the
  // current styles; FALSE means no menu bar is counted.
  if (client_area != 0)
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  SetWindowPos(window, HWND_NOTOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_FRAMECHANGED);
}

void RestoreMainWindow() { ShowWindow(GetMainWindow(), SW_RESTORE); }
void MaximizeMainWindow() { ShowWindow(GetMainWindow(), SW_SHOWMAXIMIZED); }
void MinimizeMainWindow() { ShowWindow(GetMainWindow(), SW_MINIMIZE); }

DWORD PlaySoundByName(const char* name, int volume, int pan, float speed, int loop) {
  if (IsSoundSystemOn() == 0 || !IsSoundModuleLoaded() || IsSoundOn() == 0) return 0;
  ResourceManager* manager = GetResourceManager();
  uintptr_t sample = manager != nullptr ? manager->GetResource(kResourceEffect, name) : 0;
  if (sample == 0) return 0;
  return static_cast<DWORD>(PlaySoundEffectEx(static_cast<HSAMPLE>(sample), volume, pan, speed, loop != 0));
}

DWORD PlayMusicByName(const char* name, int loop, int volume) {
  if (IsMusicOn() == 0) return 0;
  ResourceManager* manager = GetResourceManager();
  uintptr_t stream = manager != nullptr ? manager->GetResource(kResourceStream, name) : 0;
  if (stream == 0) return 0;
  return static_cast<DWORD>(PlaySoundStream(static_cast<HSTREAM>(stream), loop != 0, volume));
}

}  // namespace doudizhu::engine
