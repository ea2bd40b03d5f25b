// The process's map of root windows and the root class's window procedure.
#include "tilematch/engine/shell/ui_root.h"

#include "platform/user/winuser.h"

#include <map>

namespace tilematch::engine {
namespace {

// Routes window messages to root objects through one process-wide table keyed by window handle.
// GuiShellWindowProc looks the handle up for each message, and a handle without an entry gets the
// system's default handling. The table is built on first use, so code that runs during static
// initialization also finds it constructed.
std::map<HWND, uiRoot*>& Map() {
  static std::map<HWND, uiRoot*> map;
  return map;
}

}  // namespace

// A handle that is already present keeps its old root, and the call returns FALSE.
BOOL WindowMap::Add(HWND window, uiRoot* root) { return Map().emplace(window, root).second ? TRUE : FALSE; }
void WindowMap::Remove(HWND window) { Map().erase(window); }
uiRoot* WindowMap::Find(HWND window) {
  auto it = Map().find(window);
  return it != Map().end() ? it->second : nullptr;
}
size_t WindowMap::Size() { return Map().size(); }

BOOL WindowMap::ReleaseAll() {
  while (!Map().empty()) {
    uiRoot* root = Map().begin()->second;
    // The entry goes before Release runs, so a Release that calls Remove or Find for this window
    // meets no half-released root, and the loop always shrinks the map.
    Map().erase(Map().begin());
    if (root != nullptr) root->Release();
  }
  return TRUE;
}

LRESULT GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  uiRoot* root = WindowMap::Find(window);
  if (root == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  GUI* callback = root->GetRole(kRoleCallback);
  if (message == WM_DESTROY) {
    root->StopRunning();
    if (callback != nullptr) callback->OnShellDestroy();
    return 0;
  }
  if (callback != nullptr) return callback->WindowProc(message, wparam, lparam);
  return root->WindowProc(message, wparam, lparam);
}

}  // namespace tilematch::engine
