// The engine's start and teardown under BaseApp::Initialize and Release.
#include "engine/app/base_app.h"

#include "base/system.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/sound/sound.h"

namespace engine {
namespace {

constexpr DWORD kSoundFrequency = 44100;

// The flash subsystem of this engine version: an empty hook that succeeds.
BOOL StartFlashHook(uint32_t) { return TRUE; }
void ReleaseFlashHook() {}

// A surface pool with a size marks the pools as set up, so InitEngine does not build them twice.
bool PoolsReady() { return Pools().surfaces.size() != 0; }

}  // namespace

BOOL InitEngine(DWORD version, HINSTANCE instance, EngineStartInfo* info, const char* title) {
  // Checked first, so a caller with another interface version changes nothing.
  if (version != kEngineInterfaceVersion) return FALSE;
  EngineGlobals::Initialize(instance);
  EngineStartInfo none;
  // A null info is replaced by a default one, so the flags below can be read without further
  // checks.
  if (info == nullptr) info = &none;
  if (!(info->flags & EngineStartInfo::kNoLogFile)) {
    // Clears the console bit in the caller's own struct when the log file is opened.
    info->flags &= static_cast<uint8_t>(~EngineStartInfo::kLogConsole);
    OpenEngineLog(info->logName, 0, FALSE);
  }
  // Texts are logged as they are, never read as a format.
  if (title != nullptr) WriteLog(0, "%s", title);
  if (!(info->flags & EngineStartInfo::kNoVersionLine)) {
    const int* v = kEngineVersionLine;
    WriteLog(0, "VXR Version: %d.%d.%d(Build%d)", v[0], v[1], v[2], v[3]);
  }
  if (!PoolsReady() && !InitObjectPools()) {
    WriteLog(0, "Can't init graph system.");
    return FALSE;
  }
  // A sound failure is only logged and the start goes on, while the pools and the flash hook end
  // it with FALSE.
  if ((info->flags & EngineStartInfo::kEnableSound) && !LoadSoundModule(info->soundModule, kSoundFrequency))
    WriteLog(0, "Can't init sound system.");
  if ((info->flags & EngineStartInfo::kEnableFlash) && !StartFlashHook(info->flashParam)) {
    WriteLog(0, "Can't init flash system.");
    return FALSE;
  }
  SeedRandomRange(sys::TickCount());
  return TRUE;
}

void ShutdownEngine(const char* text) {
  if (text != nullptr) WriteLog(0, "%s", text);
  DetachAllPacks();
  ReleaseFlashHook();
  UnloadSoundModule();
  // The log closes last, so the steps before it can still write to it.
  CloseEngineLog();
}

}  // namespace engine
