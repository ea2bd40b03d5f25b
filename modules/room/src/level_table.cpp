/*
 * Reads an XML levels file into two lists of value ranges and looks values up in them. Load fills
 * both lists through ReadList, which numbers the records by their place and turns the bound texts
 * into integers with ParseLevelBound. Find then scans one list in file order, so the order of the
 * elements decides both the level numbers and which of two overlapping ranges wins.
 */
#include "level_table.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "utility/XmlDepth.h"

namespace TableRoomOne {

int64_t ParseLevelBound(const char* text) {
  if (!text) return 0;
  if (std::strcmp(text, "-") == 0) return std::numeric_limits<int64_t>::min();
  if (std::strcmp(text, "+") == 0) return std::numeric_limits<int64_t>::max();
  // Text that does not start with a number gives 0, and a value out of range is clamped to the
  // int64_t limits.
  return std::strtoll(text, nullptr, 10);
}

void LevelTable::Clear() {
  avatar_.clear();
  name_.clear();
}

void LevelTable::ReadList(const TiXmlElement* parent, std::vector<LevelRecord>& out) {
  for (const TiXmlElement* e = parent->FirstChildElement("level"); e; e = e->NextSiblingElement("level")) {
    const char* min = e->Attribute("min");
    const char* max = e->Attribute("max");
    if (!min || !max) continue;
    LevelRecord r{};
    // Skipped elements use up no number: with the second of three lacking max, the others become
    // levels 0 and 1.
    r.level = static_cast<int32_t>(out.size());
    r.lower = ParseLevelBound(min);
    r.upper = ParseLevelBound(max);
    if (const char* name = e->Attribute("name")) engine::CopyText(r.name, sizeof r.name, name);
    engine::WriteLog(1, "GetLevel => level:%d min:%lld max:%lld name:%s", r.level, static_cast<long long>(r.lower),
                     static_cast<long long>(r.upper), r.name);
    out.push_back(r);
  }
}

void LevelTable::Load(const char* path) {
  Clear();
  if (!path || !*path) return;
  DWORD size = 0;
  void* data = engine::LoadDiskFile(path, &size, TRUE);
  if (!data) return;
  const std::string text(static_cast<const char*>(data), size);
  engine::SafeFree(data);
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, text.c_str(), TIXML_ENCODING_LEGACY);
  if (document.Error()) return;
  const TiXmlElement* root = document.RootElement();
  const TiXmlElement* avatar = root ? root->FirstChildElement("levelavatar") : nullptr;
  if (!avatar) return;
  ReadList(avatar, avatar_);
  if (const TiXmlElement* names = root->FirstChildElement("levelname")) ReadList(names, name_);
}

int32_t LevelTable::Find(List list, int64_t value) const {
  // Both bounds are inclusive: with ranges 0 to 100 and 100 to 200, the value 100 gives level 0.
  for (const LevelRecord& r : records(list))
    if (r.lower <= value && value <= r.upper) return r.level;
  return 0;
}

}  // namespace TableRoomOne
