#include "engine/pack/pack_password.h"

#include "engine/base/text.h"
#include "engine/config/engine_settings.h"

#include <mutex>
#include <string>

namespace engine {
namespace {

std::mutex g_lock;
std::string g_password;
std::string g_catalog_password;
bool g_loaded = false;

void Load() {
  g_password = DefaultPackPassword();
  g_catalog_password = DefaultCatalogPackPassword();
  ReadSettingsFile([](IniFile& ini) {
    auto read = [&ini](const char* key, std::string* out) {
      const char* value = ini.GetValue(kPackPasswordSection, key, nullptr);
      // Longer passwords would not fit a pack record.
      if (value != nullptr && value[0] != 0) out->assign(value, GbkCutLength(value, 255));
    };
    read(kPackPasswordKey, &g_password);
    read(kCatalogPackPasswordKey, &g_catalog_password);
  });
}

void LoadOnce() {
  if (!g_loaded) {
    Load();
    g_loaded = true;
  }
}

}  // namespace

const char* DefaultPackPassword() { return "plumtree.skin"; }

const char* PackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  LoadOnce();
  return g_password.c_str();
}

const char* DefaultCatalogPackPassword() { return "quincebranch"; }

const char* CatalogPackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  LoadOnce();
  return g_catalog_password.c_str();
}

void ReloadPackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  Load();
  g_loaded = true;
}

}  // namespace engine
