#include "engine/pack/pack_password.h"

#include "engine/base/text.h"
#include "engine/config/engine_settings.h"

#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex g_lock;
std::string g_password;
bool g_loaded = false;

void Load() {
  g_password = DefaultPackPassword();
  ReadSettingsFile([](IniFile& ini) {
    const char* value = ini.GetValue(kPackPasswordSection, kPackPasswordKey, nullptr);
    // Longer passwords would not fit a pack record.
    if (value != nullptr && value[0] != 0) g_password.assign(value, GbkCutLength(value, 255));
  });
}

}  // namespace

const char* DefaultPackPassword() { return "plumtree.skin"; }

const char* PackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_loaded) {
    Load();
    g_loaded = true;
  }
  return g_password.c_str();
}

void ReloadPackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  Load();
  g_loaded = true;
}

}  // namespace engine
