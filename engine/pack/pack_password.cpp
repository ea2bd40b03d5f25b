/*
 * Holds the passwords of seven pack settings, each a built-in text that the settings file may
 * replace. The first request loads them all under g_lock, later ones read the stored strings, and
 * ReloadPackPassword loads them afresh. The functions for default passwords need neither the file
 * nor the lock, as they read constant data.
 */
#include "engine/pack/pack_password.h"

#include "engine/base/text.h"
#include "engine/config/engine_settings.h"

#include <array>
#include <mutex>
#include <string>

namespace engine {
namespace {

struct PackPasswordSetting {
  const char* key;
  const char* builtIn;
};

constexpr std::array<PackPasswordSetting, 7> kSettings{{
    {kPackPasswordKey, "plumtree.skin"},
    {kCatalogPackPasswordKey, "quincebranch"},
    {kMahjongPackPasswordKey, "RuXenLapWoQZTMHBVS"},
    {kTributeCardsPackPasswordKey, "100.244.157.203"},
    {kPairLinkPackPasswordKey, "TiqoMervuds_TiqoMervuds"},
    {kRiverBoardPackPasswordKey, "RuXenLapWoQZTMHBVS"},
    {kBilliardsPackPasswordKey, "RuXenLapWoQZTMHBVS"},
}};

std::mutex g_lock;
// In the order of kSettings, so an index from SettingIndex fits both arrays.
std::array<std::string, kSettings.size()> g_passwords;
bool g_loaded = false;

int SettingIndex(std::string_view key) {
  for (size_t i = 0; i < kSettings.size(); ++i)
    if (key == kSettings[i].key) return static_cast<int>(i);
  return -1;
}

// Must run with g_lock held. The built-in values go in first, so a key that is missing or empty in
// the file keeps its own.
void Load() {
  for (size_t i = 0; i < kSettings.size(); ++i) g_passwords[i] = kSettings[i].builtIn;
  ReadSettingsFile([](IniFile& ini) {
    for (size_t i = 0; i < kSettings.size(); ++i) {
      const char* value = ini.GetValue(kPackPasswordSection, kSettings[i].key, nullptr);
      // Longer passwords would not fit a pack record.
      if (value != nullptr && value[0] != 0) g_passwords[i].assign(value, GbkCutLength(value, 255));
    }
  });
}

}  // namespace

const char* PackPasswordOf(std::string_view key) {
  const int index = SettingIndex(key);
  if (index < 0) return nullptr;
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_loaded) {
    Load();
    g_loaded = true;
  }
  // Points into the stored string, so a later reload can invalidate it.
  return g_passwords[index].c_str();
}

const char* DefaultPackPasswordOf(std::string_view key) {
  const int index = SettingIndex(key);
  return index < 0 ? nullptr : kSettings[index].builtIn;
}

const char* PackPassword() { return PackPasswordOf(kPackPasswordKey); }
const char* DefaultPackPassword() { return DefaultPackPasswordOf(kPackPasswordKey); }
const char* CatalogPackPassword() { return PackPasswordOf(kCatalogPackPasswordKey); }
const char* DefaultCatalogPackPassword() { return DefaultPackPasswordOf(kCatalogPackPasswordKey); }

void ReloadPackPassword() {
  std::lock_guard<std::mutex> guard(g_lock);
  Load();
  g_loaded = true;
}

}  // namespace engine
