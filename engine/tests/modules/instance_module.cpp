// A small module library carrying its own engine instance; built twice
// under two names for the instance test.
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

MODULE_EXPORT int ModuleStart(const char* base_directory, const char* log_name) {
  engine::EngineGlobals::Initialize(engine::ThisModuleHandle());
  if (!engine::SetBaseDirectory(base_directory)) return 0;
  return engine::OpenEngineLog(log_name, 0, 0);
}

MODULE_EXPORT const char* ModuleBaseDirectory() { return engine::GetBaseDirectory(nullptr, 0); }

MODULE_EXPORT const char* ModuleLogPath() {
  engine::EngineLog* log = engine::GetEngineLog();
  return log ? log->FilePath().c_str() : "";
}

MODULE_EXPORT void ModuleWrite(const char* text) { engine::WriteLog(0, "%s", text); }

MODULE_EXPORT void ModuleStop() { engine::CloseEngineLog(); }
