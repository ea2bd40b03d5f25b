/*
 * Turns an online count into a short display text, either the number itself or the name of the
 * level it falls in. Format loads the XML settings on first use, through Configure, and later
 * calls work from the stored mode and the three groups. GroupOf picks the group for a catalogue
 * kind. Calling Configure directly replaces those settings.
 */
#include "CatalogObject.h"

#include "engine/file/work_folders.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "utility/XmlDepth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace catalog {
namespace {

constexpr size_t kMaxLevelName = 19;

// Matches the whole text, so "-" means no lower limit while "-5" goes through atoi and gives -5. A
// missing attribute gives 0, not an open end.
int32_t Bound(const TiXmlElement& e, const char* name) {
  const char* value = e.Attribute(name);
  if (!value) return 0;
  if (std::strcmp(value, "-") == 0) return INT32_MIN;
  if (std::strcmp(value, "+") == 0) return INT32_MAX;
  return std::atoi(value);
}

}  // namespace

OnlineCountTexts::Group* OnlineCountTexts::GroupOf(int32_t kind) {
  switch (kind) {
    case catalog_kind::kRoot: return &total_;
    case catalog_kind::kGame: return &games_;
    case catalog_kind::kRoom: return &rooms_;
    default: return nullptr;
  }
}

bool OnlineCountTexts::Configure(const std::string& xml) {
  // Set before parsing, so Format does not read the file again after a failed parse.
  loaded_ = true;
  mode_ = 0;
  total_ = games_ = rooms_ = Group{};
  TiXmlDocument document;
  utility::ParseXmlWithinDepth(&document, xml.c_str(), TIXML_ENCODING_LEGACY);
  const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
  if (!root) return false;
  mode_ = IntAttribute(*root, "type");
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    Group* group = std::strcmp(e->Value(), "totallevel") == 0  ? &total_
                   : std::strcmp(e->Value(), "gamelevel") == 0 ? &games_
                   : std::strcmp(e->Value(), "roomlevel") == 0 ? &rooms_
                                                               : nullptr;
    if (!group) continue;
    group->show = IntAttribute(*e, "show") != 0;
    for (const TiXmlElement* l = e->FirstChildElement(); l; l = l->NextSiblingElement()) {
      std::string name = TextAttribute(*l, "name");
      name.resize(platform::SafeCutLength(name, kMaxLevelName));
      group->levels.push_back({Bound(*l, "min"), Bound(*l, "max"), std::move(name),
                               static_cast<uint32_t>(std::strtoul(TextAttribute(*l, "color").c_str(), nullptr, 16))});
    }
  }
  return true;
}

void OnlineCountTexts::Format(int32_t count, int32_t kind, std::string& text) {
  text.clear();
  if (!loaded_) {
    char path[MAX_PATH] = {};
    std::string xml;
    bool read = engine::GetAreaDirPath("Config\\online.xml", path, sizeof path) && platform::ReadWholeFile(path, &xml);
    if (!Configure(read ? xml : std::string())) return;
  }
  Group* group = GroupOf(kind);
  char buffer[64];
  if (mode_ == 0) {
    if (group && !group->show) return;
    std::snprintf(buffer, sizeof buffer, "(%d人)", count);
    text = buffer;
  } else if (mode_ == 1) {
    if (!group || !group->show) return;
    const Level* match = nullptr;
    // Both ends are inclusive and the loop has no break, so the last matching level wins: with 0
    // to 100 and then 50 to "+", a count of 70 takes the second.
    for (const Level& level : group->levels) {
      if (level.min <= count && level.max >= count) match = &level;
    }
    if (match) text = "(" + match->name + ")";
  }
}

}  // namespace catalog
