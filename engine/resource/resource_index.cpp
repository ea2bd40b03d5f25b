// Resource index files: reading them into the catalogue, and writing a pack
// of every file an index lists.
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/config/xml_parser.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_memory.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "resource/resource_internal.h"

#include <cstdio>
#include <memory>
#include <new>
#include <set>
#include <string>

namespace engine {
namespace {

// Index element names by kind.
constexpr const char* kKindElements[kResourceKindCount] = {"resource", "texture", "animation", "effect", "stream"};

constexpr char kInvalidEntry[] = "加载资源信息时遇到无效文件名或无效资源名!";
constexpr char kIllegalRemark[] = "Remark: Each identifier is a nonempty sequence of letters.";

struct ReleaseXml {
  void operator()(XmlParser* xml) const { xml->Release(); }
};
using XmlHolder = std::unique_ptr<XmlParser, ReleaseXml>;

struct ReleasePack {
  void operator()(IPack* pack) const { pack->Release(); }
};

const char* Attribute(XmlParser& xml, XmlNode node, const char* name) {
  return xml.GetAttribute(node, name, "", FALSE);
}

// Parses an index file (resolved under the base directory).
BOOL LoadIndexFile(XmlParser& xml, const char* path) {
  if (path == nullptr) return xml.LoadFile(nullptr, 0);
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(path, full, sizeof full);
  return xml.LoadFile(full, 0);
}

}  // namespace

BOOL ResourceManager::LoadResourceIndex(const char* source, DWORD size, const char* password, int direct) {
  XmlHolder xml(CreateXmlParser());
  if (!xml) {
    WriteLog(0, "Can't create xml parser! '%s'", size != 0 || source == nullptr ? "MEMORY" : source);
    return FALSE;
  }
  std::string prefix;
  BOOL parsed;
  if (size != 0) {
    parsed = source != nullptr && xml->LoadData(source, size, 0);
  } else {
    prefix = resource_detail::DirectoryPrefix(source);
    parsed = LoadIndexFile(*xml, source);
  }
  if (!parsed) {
    WriteLog(0, "Can't load resource list! #%s.", xml->GetErrorText());
    if (size != 0 || source == nullptr)
      WriteLog(0, "FILENAME: MEMORY");
    else
      WriteLog(0, "FILENAME: %s", source);
    return FALSE;
  }
  XmlNode group = xml->FirstChildElement(nullptr, "resources", FALSE);
  if (group == nullptr) {
    WriteLog(0, "XML Loading document parser failure![resources note error]");
    return FALSE;
  }
  for (; group != nullptr; group = xml->NextSiblingElement(group, "resources", FALSE)) {
    const char* scope = Attribute(*xml, group, "name");
    if (scope[0] == 0) {
      scope = kGlobalScope;
    } else if (!IsValidName(scope)) {
      WriteLog(0, "Resources in the name contains illegal characters! Resource Name Space = \"%s\"", scope);
      WriteLog(0, "%s", kIllegalRemark);
      return FALSE;
    }

    for (XmlNode packet = xml->FirstChildElement(group, "packet", FALSE); packet != nullptr;
         packet = xml->NextSiblingElement(packet, "packet", FALSE)) {
      const char* file = Attribute(*xml, packet, "filename");
      if (file[0] == 0) {
        WriteLog(0, "%s", kInvalidEntry);
        break;
      }
      if (!resource_detail::IsContainedFileName(file)) {
        WriteLog(0, "%s", kInvalidEntry);
        continue;
      }
      char full[MAX_PATH];
      MakeEnginePath(file, full, sizeof full);
      if (!AttachPack(full, password, FALSE)) WriteLog(0, "Can't attach pack from '%s'!", file);
    }

    for (DWORD kind = 0; kind < kResourceKindCount; ++kind) {
      for (XmlNode element = xml->FirstChildElement(group, kKindElements[kind], FALSE); element != nullptr;
           element = xml->NextSiblingElement(element, kKindElements[kind], FALSE)) {
        const char* file = Attribute(*xml, element, "filename");
        const char* resname = Attribute(*xml, element, "resname");
        if (file[0] == 0 || resname[0] == 0) {
          WriteLog(0, "%s", kInvalidEntry);
          break;
        }
        if (!IsValidName(resname)) {
          WriteLog(0, "Resources in the name contains illegal characters! Resname = \"%s\", Filename = \"%s\"",
                   resname, file);
          WriteLog(0, "%s", kIllegalRemark);
          return FALSE;
        }
        if (!resource_detail::IsContainedFileName(file)) {
          WriteLog(0, "%s", kInvalidEntry);
          continue;
        }
        char qualified[kResourceNameSize];
        std::snprintf(qualified, sizeof qualified, "%s.%s", scope, resname);
        if (IsKnown(kind, qualified)) {
          WriteLog(0, "资源管理器中存在相同名称的%s类型资源! Resname = \"%s\", Filename = \"%s\"",
                   ResourceKindKeyword(kind), qualified, file);
          continue;
        }
        auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry);
        if (!entry) {
          WriteLog(0, "资源管理器构建源信息失败! Resname = \"%s\", Filename = \"%s\"", qualified, file);
          return FALSE;
        }
        CopyText(entry->fileName, sizeof entry->fileName, prefix + file);
        AddResource(kind, qualified, entry, direct);  // a refused entry is freed here
      }
    }
  }
  return TRUE;
}

BOOL ResourceManager::BuildResourcePack(const char* pack_path, const char* password, const char* index_path) {
  XmlHolder xml(CreateXmlParser());
  if (!xml) {
    WriteLog(0, "Can't create xml parser! '%s'", index_path == nullptr ? "" : index_path);
    return FALSE;
  }
  if (index_path == nullptr || !LoadIndexFile(*xml, index_path)) {
    WriteLog(0, "Can't load resource list! #%s.", xml->GetErrorText());
    WriteLog(0, "FILENAME: %s.", index_path == nullptr ? "" : index_path);
    return FALSE;
  }
  std::unique_ptr<IPack, ReleasePack> pack(CreatePackMemory());
  char pack_full[MAX_PATH] = {};
  if (pack_path != nullptr) EngineGlobals::MakeFullPath(pack_path, pack_full, sizeof pack_full);
  if (!pack || pack_path == nullptr || !pack->OpenFile(pack_full, password, 1)) {
    WriteLog(0, "Can't create pack parser! '%s'", pack_path == nullptr ? "" : pack_path);
    return FALSE;
  }
  std::string prefix = resource_detail::DirectoryPrefix(index_path);
  std::set<std::string> added;
  bool complete = true;
  // Adds one file under its entry name; a file that cannot be read is logged
  // and makes the result 0 (the pack is still written).
  auto add = [&](const std::string& entry_name, const std::string& disk_path) {
    std::string key = UpperBackslashKey(entry_name);
    if (added.count(key) != 0) return;
    char full[MAX_PATH];
    EngineGlobals::MakeFullPath(disk_path.c_str(), full, sizeof full);
    if (pack->AddFile(entry_name.c_str(), full) == 0) {
      WriteLog(0, "Can't add '%s' to pack '%s'!", disk_path.c_str(), pack_path);
      complete = false;
      return;
    }
    added.insert(key);
  };
  add(std::string(index_path).substr(prefix.size()), index_path);
  for (XmlNode group = xml->FirstChildElement(nullptr, "resources", FALSE); group != nullptr;
       group = xml->NextSiblingElement(group, "resources", FALSE)) {
    for (const char* element_name : kKindElements) {
      for (XmlNode element = xml->FirstChildElement(group, element_name, FALSE); element != nullptr;
           element = xml->NextSiblingElement(element, element_name, FALSE)) {
        const char* file = Attribute(*xml, element, "filename");
        if (file[0] == 0) {
          WriteLog(0, "XML Loading resinfo error![FileName == NULL]");
          break;
        }
        if (!resource_detail::IsContainedFileName(file)) {
          WriteLog(0, "%s", kInvalidEntry);
          continue;
        }
        add(file, prefix + file);
      }
    }
  }
  BOOL closed = pack->Close();
  return complete ? closed : FALSE;
}

}  // namespace engine
