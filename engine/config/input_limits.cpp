/*
 * Keeps the input limits from the settings file in one shared copy, loaded on first use and again
 * on ReloadInputLimits. Both public functions hold g_lock, and callers receive a copy.
 */
#include "engine/config/input_limits.h"

#include "engine/config/engine_settings.h"

#include <mutex>

namespace engine {
namespace {

std::mutex g_lock;
InputLimits g_limits;
bool g_loaded = false;

// A positive number of `unit`s, else `fallback`.
uint64_t PositiveSetting(IniFile& ini, const char* key, uint64_t unit, uint64_t fallback) {
  // A missing, zero or negative entry selects the fallback. With a unit of 2^20, an entry of 64
  // gives 67108864.
  const LONG value = ini.GetLongValue(kInputLimitsSection, key, 0);
  return value > 0 ? static_cast<uint64_t>(value) * unit : fallback;
}

// The caller must hold g_lock. A failed read leaves the initial values and still counts as loaded,
// so it is not retried until a reload.
void Load() {
  g_limits = InputLimits{};
  ReadSettingsFile([](IniFile& ini) {
    g_limits.image_pixels = PositiveSetting(ini, kMaxImagePixelsKey, 1, kDefaultMaxImagePixels);
    g_limits.texture_pixels = PositiveSetting(ini, kMaxTexturePixelsKey, 1, kDefaultMaxTexturePixels);
    g_limits.pack_entry_bytes = PositiveSetting(ini, kMaxPackEntryKey, uint64_t{1} << 20, kDefaultMaxPackEntryBytes);
  });
  g_loaded = true;
}

}  // namespace

InputLimits CurrentInputLimits() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_loaded) Load();
  return g_limits;
}

void ReloadInputLimits() {
  std::lock_guard<std::mutex> guard(g_lock);
  Load();
}

}  // namespace engine
