#include "private_chat/private_chat_log.h"

#include <cstdio>
#include <vector>

#include "engine/file/file_stream.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "utility/XmlDepth.h"

namespace TableRoomOne {

namespace {

constexpr char kRoot[] = "privatemessage";

bool SameName(const char* a, const char* b) { return a && b && platform::EqualsNoCase(a, b); }

std::string LocalTimeText() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char text[48];
  std::snprintf(text, sizeof text, "%02u/%02u/%02u %02u:%02u:%02u", t.wMonth, t.wDay, t.wYear % 100u, t.wHour,
                t.wMinute, t.wSecond);
  return text;
}

}  // namespace

void PrivateChatLog::Open(const char* path) {
  path_ = path ? path : "";
  document_.Clear();
  std::vector<uint8_t> bytes;
  if (!path_.empty() && engine::ReadWholeFile(path_.c_str(), &bytes)) {
    bytes.push_back(0);
    utility::ParseXmlWithinDepth(&document_, reinterpret_cast<const char*>(bytes.data()), TIXML_ENCODING_LEGACY);
  }
  TiXmlElement* root = document_.Error() ? nullptr : document_.RootElement();
  if (!root || !SameName(root->Value(), kRoot)) {
    document_.Clear();
    document_.LinkEndChild(new TiXmlDeclaration("1.0", "GB2312", ""));
    document_.LinkEndChild(new TiXmlElement(kRoot));
  }
  TiXmlElement* describe = Root()->FirstChildElement("describe");
  if (!describe) {
    describe = new TiXmlElement("describe");
    describe->SetAttribute("updated", "(none)");
    describe->LinkEndChild(new TiXmlText("玩家私聊历史记录"));
    Root()->LinkEndChild(describe);
  }
  describe->SetAttribute("updated", LocalTimeText().c_str());
}

TiXmlElement* PrivateChatLog::Root() {
  if (TiXmlElement* root = document_.RootElement()) return root;
  document_.LinkEndChild(new TiXmlDeclaration("1.0", "GB2312", ""));
  return static_cast<TiXmlElement*>(document_.LinkEndChild(new TiXmlElement(kRoot)));
}

TiXmlElement* PrivateChatLog::Child(const char* name) {
  TiXmlElement* child = Root()->FirstChildElement(name);
  return child ? child : static_cast<TiXmlElement*>(Root()->LinkEndChild(new TiXmlElement(name)));
}

const char* PrivateChatLog::GetOption(const char* name, const char* fallback) const {
  const TiXmlElement* root = document_.RootElement();
  const TiXmlElement* setting = root ? root->FirstChildElement("setting") : nullptr;
  for (const TiXmlElement* option = setting ? setting->FirstChildElement("option") : nullptr; option;
       option = option->NextSiblingElement("option")) {
    if (SameName(option->Attribute("name"), name)) {
      const char* value = option->Attribute("value");
      return value ? value : fallback;
    }
  }
  return fallback;
}

void PrivateChatLog::SetOption(const char* name, const char* value) {
  TiXmlElement* setting = Child("setting");
  for (TiXmlElement* option = setting->FirstChildElement("option"); option;
       option = option->NextSiblingElement("option")) {
    if (SameName(option->Attribute("name"), name)) {
      option->SetAttribute("value", value ? value : "");
      return;
    }
  }
  auto* option = new TiXmlElement("option");
  option->SetAttribute("name", name ? name : "");
  option->SetAttribute("value", value ? value : "");
  setting->LinkEndChild(option);
}

void PrivateChatLog::SetText(const char* element, const char* text) {
  TiXmlElement* child = Child(element);
  child->Clear();
  child->LinkEndChild(new TiXmlText(text ? text : ""));
}

void CreateDirectoryTree(const char* path) {
  if (!path || !*path) return;
  std::string tree = path;
  if (tree.back() == '\\' || tree.back() == '/') tree.pop_back();
  size_t start = 0;
  if (const size_t drive = tree.find(":\\"); drive != std::string::npos) {
    start = drive + 2;
  } else if (tree.compare(0, 2, "\\\\") == 0) {
    start = 2;
  }
  for (size_t at = start; at <= tree.size(); ++at) {
    if (at != tree.size() && tree[at] != '\\' && tree[at] != '/') {
      // A double-byte character's trail byte may be '\'.
      if (platform::CharLength(tree, at) == 2) ++at;
      continue;
    }
    const std::string folder = tree.substr(0, at);
    if (folder.empty()) continue;
    if (GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
    if (!CreateDirectoryA(folder.c_str(), nullptr)) return;
  }
}

}  // namespace TableRoomOne
