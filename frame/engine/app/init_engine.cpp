// The start and teardown of the client engine line under BaseApp::Initialize
// and Release: only the profile's version word starts it, the version line is
// always written, and there is no flash system to start.
#include "base/system.h"
#include "engine/app/base_app.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/sound/sound.h"

namespace engine {
namespace {

bool PoolsReady() { return Pools().surfaces.size() != 0; }

}  // namespace

BOOL InitEngine(DWORD version, HINSTANCE instance, EngineStartInfo* info, const char* title) {
  if (version != kEngineInterfaceVersion || !EngineGlobals::Initialize(instance)) return FALSE;
  EngineStartInfo none;
  if (info == nullptr) info = &none;
  if (!(info->flags & EngineStartInfo::kNoLogFile)) {
    info->flags &= static_cast<uint8_t>(~EngineStartInfo::kClearedAtStart);
    OpenEngineLog(info->logName, 0, FALSE);
  }
  // Texts are logged as they are, never read as a format.
  if (title != nullptr) WriteLog(0, "%s", title);
  WriteLog(0, "Version: %d.%d.%d", kClientEngineMajor, kClientEngineMinor, kClientEngineBuild);
  if (!PoolsReady() && !InitObjectPools()) return FALSE;
  // The audio library loads while the program goes on (its first use waits
  // for it); without it the engine runs silent.
  if (info->flags & EngineStartInfo::kEnableSound) StartSoundModule(info->soundModule, ClientProfile::kSoundFrequency);
  SeedRandomRange(sys::TickCount());
  return TRUE;
}

void ShutdownEngine(const char* text) {
  if (text != nullptr) WriteLog(0, "%s", text);
  DetachAllPacks();
  UnloadSoundModule();
  CloseEngineLog();
}

}  // namespace engine
