#include "update/qrlib/Painter/QrResource.h"

#include "QrLib/Utility/PathUtil.h"
#include "platform/kernel/file.h"
#include "platform/kernel/resource.h"
#include "update/qrlib/FileUtil.h"
#include "utility/LogRecord.h"
#include "utility/XmlDepth.h"

#include <tinyxml.h>

#include <cstdlib>
#include <string_view>

namespace update::qrlib {
namespace {

std::string Attribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? text : "";
}

int IntAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? std::atoi(text) : 0;
}

// The bytes of a "QRBIN" resource, empty when there is none.
std::string_view ResourceBytes(HMODULE module, const std::string& name) {
  HRSRC found = ::FindResourceA(module, name.c_str(), "QRBIN");
  if (!found) return {};
  HGLOBAL loaded = ::LoadResource(module, found);
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = ::SizeofResource(module, found);
  if (!data || size == 0) return {};
  return {static_cast<const char*>(data), size};
}

bool ParseText(TiXmlDocument* doc, const std::string& text) {
  utility::ParseXmlWithinDepth(doc, text.c_str(), TIXML_ENCODING_LEGACY);
  return !doc->Error() && doc->RootElement();
}

// The text up to and including the last '\', else the last '/'.
std::string FolderOf(const std::string& path) { return QrLib::GetPathDirectory(path); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

QrResource& QrResource::Instance() {
  static QrResource store;
  return store;
}

COLORREF QrResource::ParseColour(const char* rgb) {
  if (!rgb) return 0;
  COLORREF value = 0;
  size_t length = std::strlen(rgb);
  for (int pair = 0; pair < 3; ++pair) {
    int byte = 0;
    if (length >= static_cast<size_t>(pair * 2 + 2)) {
      const int high = HexDigit(rgb[pair * 2]);
      const int low = HexDigit(rgb[pair * 2 + 1]);
      byte = high < 0 || low < 0 ? 0 : high * 16 + low;
    }
    value = value << 8 | static_cast<COLORREF>(byte);
  }
  return value;
}

int QrResource::LoadSchemeFile(const std::string& path) {
  std::string text;
  TiXmlDocument doc;
  if (!platform::ReadWholeFile(path, &text) || !ParseText(&doc, text)) return 0;
  const TiXmlElement* root = doc.RootElement();
  const bool relative = IntAttribute(root, "RelativePath") != 0;
  for (const TiXmlElement* set = root->FirstChildElement("Imageset"); set; set = set->NextSiblingElement("Imageset")) {
    std::string name = Attribute(set, "Filename");
    if (relative) name = ResolveRelativePath(FolderOf(path), name);
    utility::LogRecord(__FILE__, __LINE__).stream() << "加载ImageSet文件:" << name;
    LoadImageSetFile(name);
  }
  return 1;
}

int QrResource::LoadSchemeResource(const std::string& name) {
  const std::string_view bytes = ResourceBytes(module_, name);
  TiXmlDocument doc;
  if (bytes.empty() || !ParseText(&doc, std::string(bytes))) return 0;
  const TiXmlElement* root = doc.RootElement();
  for (const TiXmlElement* set = root->FirstChildElement("Imageset"); set; set = set->NextSiblingElement("Imageset")) {
    const std::string file = Attribute(set, "Filename");
    utility::LogRecord(__FILE__, __LINE__).stream() << "加载ImageSet文件:" << file;
    LoadImageSetResource(QrLib::GetPathFileName(file));
  }
  return 1;
}

int QrResource::LoadImageSetFile(const std::string& path) {
  std::string text;
  TiXmlDocument doc;
  if (!platform::ReadWholeFile(path, &text) || !ParseText(&doc, text)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "加载ImageSet文件出错:Name:" << path << " Desc" << (doc.Error() ? doc.ErrorDesc() : "");
    return 0;
  }
  return ParseImageSet(doc, path, false);
}

int QrResource::LoadImageSetResource(const std::string& name) {
  const std::string_view bytes = ResourceBytes(module_, name);
  TiXmlDocument doc;
  if (bytes.empty() || !ParseText(&doc, std::string(bytes))) return 0;
  return ParseImageSet(doc, name, true);
}

int QrResource::ParseImageSet(const TiXmlDocument& doc, const std::string& path, bool from_resource) {
  const TiXmlElement* root = doc.RootElement();
  std::string picture_name = Attribute(root, "Imagefile");
  const std::string set_name = Attribute(root, "Name");
  if (!from_resource && IntAttribute(root, "RelativePath") != 0) {
    picture_name = ResolveRelativePath(FolderOf(path), picture_name);
  }
  DibSection* picture = nullptr;
  if (auto it = pictures_.find(picture_name); it != pictures_.end()) {
    picture = it->second.get();
  } else {
    picture = from_resource ? LoadPngResource(QrLib::GetPathFileName(picture_name)) : LoadPngFile(picture_name);
    if (!picture) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "加载图片出错:" << path;
      return 0;
    }
    pictures_.emplace(picture_name, std::unique_ptr<DibSection>(picture));
  }
  for (const TiXmlElement* item = root->FirstChildElement("Image"); item; item = item->NextSiblingElement("Image")) {
    auto image = std::make_unique<SkinImage>();
    image->name = set_name + "." + Attribute(item, "Name");
    image->x = IntAttribute(item, "XPos");
    image->y = IntAttribute(item, "YPos");
    image->width = IntAttribute(item, "Width");
    image->height = IntAttribute(item, "Height");
    image->sheet = picture;
    const std::string key = image->name;
    images_.emplace(key, std::move(image));  // the first entry of a key stays
  }
  for (const TiXmlElement* item = root->FirstChildElement("Color"); item; item = item->NextSiblingElement("Color")) {
    colours_.emplace(set_name + "." + Attribute(item, "Name"), ParseColour(item->Attribute("RGB")));
  }
  return 1;
}

SkinImage* QrResource::GetImage(const std::string& key) const {
  auto it = images_.find(key);
  return it == images_.end() ? nullptr : it->second.get();
}

COLORREF QrResource::GetColour(const std::string& key) const {
  auto it = colours_.find(key);
  return it == colours_.end() ? 0 : it->second;
}

DibSection* QrResource::LoadPngFile(const std::string& path) { return QrLib::SkinImageManager::LoadPng(path); }

DibSection* QrResource::LoadPngResource(const std::string& name) {
  const std::string_view bytes = ResourceBytes(Instance().module_, name);
  static const unsigned char kSignature[4] = {0x89, 'P', 'N', 'G'};
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kSignature, 4) != 0) return nullptr;
  return QrLib::SkinImageManager::LoadPngData(bytes.data(), bytes.size());
}

}  // namespace update::qrlib
