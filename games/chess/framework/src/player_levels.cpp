#include "chess/framework/player_levels.h"

#include <cstdlib>
#include <cstring>

#include "chess/framework/runner.h"
#include "engine/config/xml_parser.h"

namespace chess::framework {
namespace {

constexpr const char* kSections[] = {"levelname", "levelrich", "levelexp"};

// A bound that is not a decimal number reads as its leading digits (0
// when there are none); out of range clamps to the 64-bit limits.
int64_t ReadBound(const char* text) {
  return std::strtoll(text, nullptr, 10);
}

}  // namespace

void PlayerLevels::Load(::engine::XmlParser* document) {
  for (Table& t : tables_) {
    t.bounds.clear();
    t.top.clear();
  }
  if (document == nullptr) return;
  ::engine::XmlNode levels = document->FirstElement("levels", TRUE);
  if (levels == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    ::engine::XmlNode section = document->FirstChildElement(levels, kSections[i], TRUE);
    if (section == nullptr) continue;
    Table& table = tables_[i];
    for (::engine::XmlNode level = document->FirstChildElement(section, "level", TRUE); level != nullptr;
         level = document->NextSiblingElement(level, "level", TRUE)) {
      const char* max = document->GetAttribute(level, "max", "0", TRUE);
      const char* name = document->GetAttribute(level, "name", "", TRUE);
      if (max == nullptr) max = "0";
      if (name == nullptr) name = "";
      if (std::strcmp(max, "+") == 0) {
        table.top = name;
      } else {
        table.bounds.emplace(ReadBound(max), name);  // a repeated bound keeps the first name
      }
    }
  }
}

const std::string& PlayerLevels::NameOf(LevelTable table, int64_t value) const {
  const Table& t = tables_[static_cast<int>(table)];
  auto it = t.bounds.lower_bound(value);
  return it != t.bounds.end() ? it->second : t.top;
}

PlayerLevels& GetPlayerLevels() {
  static PlayerLevels levels;
  return levels;
}

void LoadPlayerLevels() { GetPlayerLevels().Load(GetLevelDocument()); }

}  // namespace chess::framework
