// A module library that starts its own engine instance from its init export
// and opens a window, as a panel module does; the host's loop drives it.
#include "engine/app/base_app.h"
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/shell/base_wnd.h"

// The attribute exports the function even when the library is built with hidden symbols, and the C
// linkage lets a host look it up by its plain name.
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class ModuleApp : public engine::BaseApp {};
class ModuleWindow : public engine::BaseWnd {};

ModuleApp* g_app = nullptr;
ModuleWindow* g_window = nullptr;

}  // namespace

// Gives 0 at the first step that fails. What was made until then stays in the globals, where
// ModuleExit deletes it.
MODULE_EXPORT int ModuleInit(const char* log_name) {
  g_app = new ModuleApp;
  engine::EngineStartInfo info;
  info.logName = log_name;
  if (!g_app->Initialize(engine::ThisModuleHandle(), &info, "module engine")) return 0;
  g_window = new ModuleWindow;
  if (g_window->Create("module window", 40, 30, engine::kShellPopup, 0, 0) == 0) return 0;
  return g_window->Start(0, 0xFF204060u, 60, 0, 0);
}

MODULE_EXPORT HWND ModuleWindowHandle() { return g_window != nullptr ? g_window->GetWindow() : 0; }

MODULE_EXPORT unsigned ModuleFrames() {
  // No window, no shell and no frame yet all read as 0.
  engine::GuiShell* shell = g_window != nullptr ? g_window->GetShell() : nullptr;
  return shell != nullptr ? shell->frameCounter() : 0;
}

MODULE_EXPORT const char* ModuleBaseDirectory() { return engine::GetBaseDirectory(nullptr, 0); }

MODULE_EXPORT const char* ModuleLogPath() {
  engine::EngineLog* log = engine::GetEngineLog();
  return log != nullptr ? log->FilePath().c_str() : "";
}

MODULE_EXPORT void ModuleExit() {
  // The window goes before the app, in reverse order of their making. The null pointers make a
  // second call do nothing.
  delete g_window;
  g_window = nullptr;
  if (g_app != nullptr) g_app->Release(nullptr);
  delete g_app;
  g_app = nullptr;
}
