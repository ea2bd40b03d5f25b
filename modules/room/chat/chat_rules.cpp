#include "chat_rules.h"

#include <cstring>

namespace TableRoomOne {

int IsChatCommand(const char* text) {
  if (!text) return 0;
  static constexpr const char* kPrefixes[] = {"CMD:CHAT:ROOM:", "CMD:CHAT:SERVER:"};
  for (const char* prefix : kPrefixes)
    if (std::strncmp(text, prefix, std::strlen(prefix)) == 0) return 1;
  return 0;
}

const char* GetPrivateMessageOption(const TiXmlDocument& document, const char* name, const char* fallback) {
  const TiXmlElement* root = document.RootElement();
  if (!root || !name || std::strcmp(root->Value(), "privatemessage") != 0) return fallback;
  const TiXmlElement* setting = root->FirstChildElement("setting");
  if (!setting) return fallback;
  for (const TiXmlElement* option = setting->FirstChildElement("option"); option;
       option = option->NextSiblingElement("option")) {
    const char* option_name = option->Attribute("name");
    if (option_name && std::strcmp(option_name, name) == 0) {
      const char* value = option->Attribute("value");
      return value ? value : fallback;
    }
  }
  return fallback;
}

}  // namespace TableRoomOne
