#include "props/item_library.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/config/xml_parser.h"
#include "engine/crypto/crypto.h"
#include "engine/file/file_stream.h"

namespace TableRoomOne {

namespace {

struct ParserRelease {
  void operator()(engine::XmlParser* parser) const { parser->Release(); }
};

uint32_t U32At(const uint8_t* at) {
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

}  // namespace

bool UnpackItemArchive(const char* path, std::vector<char>* text) {
  std::vector<uint8_t> file;
  if (!path || !engine::ReadWholeFile(path, &file) || file.size() < kItemHeaderSize) return false;
  const uint32_t announced = U32At(file.data() + kItemLengthOffset);
  if (announced == 0 || announced > kItemMaxTextLength) return false;
  text->assign(announced, 0);
  DWORD length = announced;
  const DWORD got = engine::UncompressData(text->data(), &length, file.data() + kItemHeaderSize,
                                           static_cast<DWORD>(file.size() - kItemHeaderSize));
  return got == announced && length == announced;
}

void ItemLibrary::Clear() {
  props_.clear();
  sets_.clear();
}

const ItemLibrary::PropsEntry* ItemLibrary::FindProps(uint32_t props_id) const {
  auto it = props_.find(props_id);
  return it == props_.end() ? nullptr : &it->second;
}

int ItemLibrary::Load(const char* path) {
  Clear();
  std::vector<char> text;
  if (!UnpackItemArchive(path, &text)) return 0;
  std::unique_ptr<engine::XmlParser, ParserRelease> xml(engine::CreateXmlParser());
  if (!xml || !xml->LoadData(text.data(), text.size(), 0)) return 0;
  engine::XmlNode root = xml->FirstChildElement(nullptr, nullptr, TRUE);
  if (!root) return 0;
  auto attribute = [&](engine::XmlNode node, const char* name) {
    return std::string(xml->GetAttribute(node, name, "", TRUE));
  };
  for (engine::XmlNode list = xml->FirstChildElement(root, "propslist", TRUE); list;
       list = xml->NextSiblingElement(list, "propslist", TRUE)) {
    for (engine::XmlNode p = xml->FirstChildElement(list, "props", TRUE); p; p = xml->NextSiblingElement(p, "props", TRUE)) {
      PropsEntry entry;
      static const char* const kNames[] = {"id", "name", "propsid", "pricetype", "price", "awardsr", "awarddou"};
      for (size_t i = 0; i < 7; ++i) entry[i + 1] = attribute(p, kNames[i]);
      if (entry[3].empty()) continue;
      props_.emplace(static_cast<uint32_t>(std::atoi(entry[3].c_str())), std::move(entry));
    }
  }
  for (engine::XmlNode list = xml->FirstChildElement(root, "propses", TRUE); list;
       list = xml->NextSiblingElement(list, "propses", TRUE)) {
    for (engine::XmlNode p = xml->FirstChildElement(list, "props", TRUE); p; p = xml->NextSiblingElement(p, "props", TRUE)) {
      SetEntry entry;
      static const char* const kNames[] = {"id", "name", "propsid", "pricetype", "price", "awardsr"};
      for (size_t i = 0; i < 6; ++i) entry[i + 1] = attribute(p, kNames[i]);
      if (entry[1].empty()) continue;
      sets_.emplace(static_cast<uint32_t>(std::atoi(entry[1].c_str())), std::move(entry));
    }
  }
  return 1;
}

}  // namespace TableRoomOne
