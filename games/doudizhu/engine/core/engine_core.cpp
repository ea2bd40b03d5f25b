/*
 * Starts and stops the engine and keeps its process-wide values (two handles, the sound switch and
 * the random state) in one struct reached through Core(). A start checks the version, opens the
 * log, seeds the generator, stores the handles, then brings up the scene and the sound module. A
 * failure in those last two runs the same steps as a normal release. The random and CPU functions
 * need no start.
 */
#include "doudizhu/engine/core/engine_core.h"

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/sound/sound.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace doudizhu::engine {
namespace {

struct CoreValues {
  HINSTANCE instance = 0;
  HWND main_window = 0;
  int sound_on = 0;
  uint32_t random = 0;
};

CoreValues& Core() {
  static CoreValues values;
  return values;
}

uint32_t NextRandom() {
  uint32_t& state = Core().random;
  state = state * 214013u + 2531011u;
  return state;
}

void ReleaseSteps() {
  CoreValues& core = Core();
  // A non-zero window also marks that a start got as far as the scene; clearing it below makes a
  // second release skip the unloading.
  if (core.main_window != 0) {
    UnloadSoundModule();
    ReleaseScene();
  }
  // Logged first, while the log still exists.
  LogMessage(0, "Successful release.");
  if (GetEngineLog() != nullptr) DeleteEngineLog();
  core.main_window = 0;
}

}  // namespace

int StartEngineCore(uint32_t version, HINSTANCE instance, HWND main_window, int32_t width, int32_t height,
                    EngineConfig* config) {
  if (version != kEngineVersion) return 0;
  EngineConfig defaults;
  if (config == nullptr) config = &defaults;
  // An existing log is kept, and the config's log settings are then not read.
  if (GetEngineLog() == nullptr) {
    config->console = 0;
    if (config->noLog == 0) {
      EngineLog* log = CreateEngineLog(main_window, config->console, 1);
      if (log == nullptr) return 0;
      if (!log->Open(0, 0)) {
        DeleteEngineLog();
        return 0;
      }
    }
  }
  LogMessage(0, "TARN'S GAME ENGINE.");
  // Eight bits, eight bits, sixteen bits: 0x01020003 would print as 1.2.3.
  LogMessage(0, "Version: %d.%d.%d", static_cast<int>(kEngineVersion >> 24), static_cast<int>((kEngineVersion >> 16) & 0xFF),
             static_cast<int>(kEngineVersion & 0xFFFF));
  CoreValues& core = Core();
  SeedRandom(0);
  core.instance = instance;
  core.main_window = main_window;
  core.sound_on = config->soundOn != 0;
  bool started = StartScene(main_window, width, height) != 0;
  if (started && core.sound_on && !IsSoundModuleLoaded()) {
    SetSoundEnabled(TRUE);
    SetSoundOwnerWindow(main_window);
    const char* library = config->soundLibrary != nullptr && config->soundLibrary[0] != '\0' ? config->soundLibrary
                                                                                            : "BASS.DLL";
    started = LoadSoundModule(library) != FALSE;
  }
  if (started) return 1;
  ReleaseSteps();
  return 0;
}

int ReleaseEngineCore(uint32_t version) {
  if (version != kEngineVersion) return 0;
  ReleaseSteps();
  return 1;
}

HWND GetMainWindow() { return Core().main_window; }
HINSTANCE GetEngineInstance() { return Core().instance; }
int IsSoundSystemOn() { return Core().sound_on; }

void DestroyMainWindow() {
  if (Core().main_window != 0) DestroyWindow(Core().main_window);
}

uint32_t SeedRandom(uint32_t seed) {
  // Zero asks for a seed from the clock; the seed used is returned, so a caller can replay the
  // sequence.
  if (seed == 0) seed = GetTickCount();
  Core().random = seed;
  return seed;
}

int32_t RandomInt(int32_t low, int32_t high) {
  if (high < low) return low;
  uint32_t state = NextRandom();
  // The lowest bit of the raw state merely alternates from step to step, so higher bits are folded
  // in before the remainder is taken.
  uint32_t mixed = state ^ (state >> 15);
  // Both ends are included: 1 to 6 gives a range of 6, remainders 0 to 5, results 1 to 6. Unsigned
  // arithmetic keeps negative bounds right.
  uint32_t range = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
  // The full 32-bit range wraps to 0: every mixed value is in range.
  if (range == 0) return static_cast<int32_t>(mixed);
  return static_cast<int32_t>(static_cast<uint32_t>(low) + mixed % range);
}

float RandomFloat(float low, float high) {
  uint32_t state = NextRandom();
  // The top 16 bits give at most 65535 * 65537 / 2^32, just under 1.
  double fraction = static_cast<double>(state >> 16) * 65537.0 / 4294967296.0;
  return static_cast<float>(low + (high - low) * fraction);
}

uint32_t GetCpuFeatures() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
  unsigned family = (eax >> 8) & 0xF;
  if (family == 3 || family == 4) return 0;
  return edx;
#else
  return 0;
#endif
}

int32_t GetCpuSpeedMHz() {
#if defined(__x86_64__) || defined(__i386__)
  if ((GetCpuFeatures() & 0x10) == 0) return -1;
  // Waits for a tick to change so that the measured second starts on a tick edge; the call blocks
  // for over a second.
  DWORD start = GetTickCount();
  while (GetTickCount() == start) Sleep(1);
  start = GetTickCount();
  uint64_t first = __rdtsc();
  while (GetTickCount() - start < 1000) Sleep(1);
  uint64_t second = __rdtsc();
  // Cycles in one second over a million: 3000000000 gives 3000.
  return static_cast<int32_t>((second - first) / 1000000u);
#else
  return -1;
#endif
}

}  // namespace doudizhu::engine
