/*
 * Moves the table settings between a struct and one INI section through a single key table shared
 * by loading and saving, and packs four of them into a flag word for the settings dialog.
 */
#include "doudizhu/table/table_settings.h"

#include <memory>

#include "doudizhu/engine/ini/ini_reader.h"

namespace doudizhu {
namespace {

constexpr const char* kSection = "GAME";

struct ReleaseIni {
  void operator()(engine::IniReader* reader) const { reader->Release(); }
};
using OwnedIni = std::unique_ptr<engine::IniReader, ReleaseIni>;

struct Key {
  const char* name;
  int32_t TableSettings::*field;
};
constexpr Key kKeys[] = {{"SND", &TableSettings::sound},
                         {"ANI", &TableSettings::animation},
                         {"WNDTOP", &TableSettings::topmost},
                         {"WNDFLASH", &TableSettings::window_prompt},
                         {"SCREEN", &TableSettings::screen}};

}  // namespace

// A nonzero setting sets its bit: sound 1 and topmost 1 with the others 0 give 1 | 4 = 5. The
// screen setting has no bit here, so it never travels through the word.
uint32_t TableSettings::FlagWord() const {
  return (sound != 0 ? 1u : 0u) | (animation != 0 ? 2u : 0u) | (topmost != 0 ? 4u : 0u) |
         (window_prompt != 0 ? 8u : 0u);
}

void TableSettings::ApplyFlagWord(uint32_t word) {
  sound = (word & 1u) != 0;
  animation = (word & 2u) != 0;
  topmost = (word & 4u) != 0;
  window_prompt = (word & 8u) != 0;
}

TableSettings LoadTableSettings(const std::string& path) {
  TableSettings settings;
  OwnedIni ini(engine::CreateIniReader());
  if (!ini || !ini->LoadFile(path.c_str())) return settings;
  for (const Key& key : kKeys) settings.*key.field = static_cast<int32_t>(ini->GetInt(kSection, key.name, 0));
  return settings;
}

bool SaveTableSettings(const std::string& path, const TableSettings& settings) {
  OwnedIni ini(engine::CreateIniReader());
  if (!ini) return false;
  // The result is not checked, so a file that cannot be read does not stop the keys from being set
  // and saved.
  ini->LoadFile(path.c_str());
  for (const Key& key : kKeys) ini->SetInt(kSection, key.name, settings.*key.field);
  return ini->Save(path.c_str()) != 0;
}

}  // namespace doudizhu
