// The window map and the shell system's start and shutdown.
#include "engine/shell/shell_system.h"

#include "base/system.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/update_timer.h"
#include "shell/shell_describe.h"

#include <map>
#include <vector>

namespace engine {
namespace {

std::map<HWND, GuiShell*>*& Map() {
  static std::map<HWND, GuiShell*>* map = nullptr;
  return map;
}

}  // namespace

BOOL WindowMap::Add(HWND window, GuiShell* shell) {
  if (Map() == nullptr) Map() = new std::map<HWND, GuiShell*>;
  return Map()->emplace(window, shell).second ? TRUE : FALSE;
}

BOOL WindowMap::Remove(HWND window, GuiShell* shell) {
  auto* map = Map();
  if (map == nullptr) return FALSE;
  auto it = map->find(window);
  if (it != map->end()) {
    map->erase(it);
    return TRUE;
  }
  if (shell != nullptr) ForgetShell(shell);
  return FALSE;
}

void WindowMap::ForgetShell(GuiShell* shell) {
  auto* map = Map();
  if (map == nullptr) return;
  for (auto it = map->begin(); it != map->end();) it = it->second == shell ? map->erase(it) : std::next(it);
}

GuiShell* WindowMap::Find(HWND window) {
  auto* map = Map();
  if (map == nullptr) return nullptr;
  auto it = map->find(window);
  return it != map->end() ? it->second : nullptr;
}

size_t WindowMap::Size() { return Map() != nullptr ? Map()->size() : 0; }
BOOL WindowMap::Exists() { return Map() != nullptr ? TRUE : FALSE; }

GuiShell* GetShellOfWindow(HWND window) { return window != 0 ? WindowMap::Find(window) : nullptr; }
GuiShell* FindShellByWindow(HWND window) { return WindowMap::Find(window); }

BOOL StartShellSystem() {
  if (Map() == nullptr) Map() = new std::map<HWND, GuiShell*>;
  AddShellDescribeHook();
  if constexpr (kShellUsesUpdateTimer) return UpdateTimer::Instance().Start();
  return TRUE;
}

void ShutdownShellSystem() {
  RemoveShellDescribeHook();
  if constexpr (kShellUsesUpdateTimer) UpdateTimer::Instance().Stop();
  auto* map = Map();
  if (map == nullptr) return;
  while (!map->empty()) {
    auto it = map->begin();
    HWND window = it->first;
    GuiShell* shell = it->second;
    map->erase(it);
    if (shell == nullptr) continue;
    if (sys::IsWindow(window) && !sys::DestroyWindow(window))
      PostThreadMessageChecked(window, WM_DESTROY, 0, static_cast<LPARAM>(window));
    delete shell;
  }
  delete map;
  Map() = nullptr;
}

}  // namespace engine
