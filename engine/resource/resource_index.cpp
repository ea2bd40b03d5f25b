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

constexpr char kInvalidEntry[] = "加载资源信息时遇到无效文件名或无效资源名!";
constexpr char kIllegalRemark[] = "Remark: Each identifier is a nonempty sequence of letters.";

// Runs on each early return of the two loaders. unique_ptr skips the deleter for a null pointer,
// so a parser that could not be created needs no test of its own.
struct ReleaseXml {
  void operator()(XmlParser* xml) const { xml->Release(); }
};
using XmlHolder = std::unique_ptr<XmlParser, ReleaseXml>;

// A pack goes back through Release, also when OpenFile fails and BuildResourcePack returns before
// Close.
struct ReleasePack {
  void operator()(IPack* pack) const { pack->Release(); }
};

// Callers test the first character with no null check, so they rely on the empty-string fallback:
// a missing attribute and an empty one are handled alike.
const char* Attribute(XmlParser& xml, XmlNode node, const char* name) {
  return xml.GetAttribute(node, name, "", FALSE);
}

// Parses an index file (resolved under the base directory).
BOOL LoadIndexFile(XmlParser& xml, const char* path) {
  // A null path bypasses MakeFullPath and reaches the parser as it is, so result and error text
  // come from the parser.
  if (path == nullptr) return xml.LoadFile(nullptr, 0);
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(path, full, sizeof full);
  return xml.LoadFile(full, 0);
}

}  // namespace

// The initialisers are positional, so their order must follow the fields of the struct. The first
// list is indexed by resource kind and names the XML element of each. The false lets
// BuildResourcePack accept an index that has no "resources" group.
const ResourceListDialect kCoreResourceDialect = {
    {"resource", "texture", "animation", "effect", "stream"},
    "packet",
    false,
    [](const char* source) { WriteLog(0, "Can't create xml parser! '%s'", source == nullptr ? "MEMORY" : source); },
    [](const char* error, const char* source) {
      WriteLog(0, "Can't load resource list! #%s.", error);
      WriteLog(0, "FILENAME: %s", source == nullptr ? "MEMORY" : source);
    },
    [] { WriteLog(0, "XML Loading document parser failure![resources note error]"); },
    [](const char* scope) {
      WriteLog(0, "Resources in the name contains illegal characters! Resource Name Space = \"%s\"", scope);
      WriteLog(0, "%s", kIllegalRemark);
    },
    [] { WriteLog(0, "%s", kInvalidEntry); },
    [](const char* file) { WriteLog(0, "Can't attach pack from '%s'!", file); },
    [](const char* resname, const char* file) {
      WriteLog(0, "Resources in the name contains illegal characters! Resname = \"%s\", Filename = \"%s\"", resname,
               file);
      WriteLog(0, "%s", kIllegalRemark);
    },
    [](DWORD kind, const char* qualified, const char* file) {
      WriteLog(0, "资源管理器中存在相同名称的%s类型资源! Resname = \"%s\", Filename = \"%s\"", ResourceKindKeyword(kind),
               qualified, file);
    },
    [](const char* qualified, const char* file) {
      WriteLog(0, "资源管理器构建源信息失败! Resname = \"%s\", Filename = \"%s\"", qualified, file);
    },
    [](DWORD kind, const char* qualified) {
      WriteLog(0, "添加资源错误, 资源管理器中已存在名称为 %s 的%s资源!", qualified, ResourceKindName(kind));
    },
    [](const char* qualified, const char* file) { WriteLog(0, "Resource type error! -> {%s}{%s}", qualified, file); },
    [](DWORD, const char* name, const char*, const char* file) {
      // Logs the name as the caller gave it and leaves out the kind and the qualified form, which
      // LoadResource passes as well.
      WriteLog(0, "为 Resname = \"%s\", FileName = \"%s\" 创建资源指针时失败!", name, file);
    },
    [](const char* index) { WriteLog(0, "Can't create xml parser! '%s'", index); },
    [](const char* error, const char* index) {
      WriteLog(0, "Can't load resource list! #%s.", error);
      WriteLog(0, "FILENAME: %s.", index);
    },
    [](const char* pack) { WriteLog(0, "Can't create pack parser! '%s'", pack); },
    [] { WriteLog(0, "XML Loading resinfo error![FileName == NULL]"); },
    [](const char* file, const char* pack) { WriteLog(0, "Can't add '%s' to pack '%s'!", file, pack); },
};

// With size 0, source is a path; otherwise it is XML text of that many bytes. Each group has its
// packs attached first, then its entries catalogued through AddResource, without loading their
// objects. An illegal scope or name or lack of memory stops with FALSE, and what was added up to
// then stays. Other bad entries are logged and passed over.
BOOL ResourceManager::LoadResourceIndex(const char* source, DWORD size, const char* password, int direct,
                                        const ResourceListDialect& dialect) {
  // In-memory XML is not a file name, so it is reported as null, which the core dialect prints as
  // "MEMORY".
  const char* const listed = size != 0 ? nullptr : source;
  XmlHolder xml(CreateXmlParser());
  if (!xml) {
    dialect.noParser(listed);
    return FALSE;
  }
  std::string prefix;
  BOOL parsed;
  if (size != 0) {
    parsed = source != nullptr && xml->LoadData(source, size, 0);
  } else {
    // Entry files are relative to the folder of the index: "ui/Index.xml" gives "ui/". For
    // in-memory XML the prefix stays empty and file names are used as listed.
    prefix = resource_detail::DirectoryPrefix(source);
    parsed = LoadIndexFile(*xml, source);
  }
  if (!parsed) {
    dialect.listUnreadable(xml->GetErrorText(), listed);
    return FALSE;
  }
  XmlNode group = xml->FirstChildElement(nullptr, "resources", FALSE);
  if (group == nullptr) {
    dialect.noGroups();
    return FALSE;
  }
  for (; group != nullptr; group = xml->NextSiblingElement(group, "resources", FALSE)) {
    const char* scope = Attribute(*xml, group, "name");
    if (scope[0] == 0) {
      scope = kGlobalScope;
    } else if (!IsValidName(scope)) {
      dialect.illegalScope(scope);
      return FALSE;
    }

    for (XmlNode packet = xml->FirstChildElement(group, dialect.packElement, FALSE); packet != nullptr;
         packet = xml->NextSiblingElement(packet, dialect.packElement, FALSE)) {
      const char* file = Attribute(*xml, packet, "filename");
      // A missing file name ends the pack list of this group, while a name that leaves the folder
      // skips only its own element.
      if (file[0] == 0) {
        dialect.invalidEntry();
        break;
      }
      if (!resource_detail::IsContainedFileName(file)) {
        dialect.invalidEntry();
        continue;
      }
      char full[MAX_PATH];
      MakeEnginePath(file, full, sizeof full);
      // A failed attach is logged and loading goes on. Pack paths do not get the index prefix,
      // unlike the entry files below.
      if (!AttachPack(full, password, FALSE)) dialect.attachFailed(file);
    }

    // Entries are taken kind by kind, not in document order, so the break for an empty attribute
    // ends just this kind within this group.
    for (DWORD kind = 0; kind < kResourceKindCount; ++kind) {
      const char* element_name = dialect.kindElements[kind];
      for (XmlNode element = xml->FirstChildElement(group, element_name, FALSE); element != nullptr;
           element = xml->NextSiblingElement(element, element_name, FALSE)) {
        const char* file = Attribute(*xml, element, "filename");
        const char* resname = Attribute(*xml, element, "resname");
        if (file[0] == 0 || resname[0] == 0) {
          dialect.invalidEntry();
          break;
        }
        if (!IsValidName(resname)) {
          dialect.illegalName(resname, file);
          return FALSE;
        }
        if (!resource_detail::IsContainedFileName(file)) {
          dialect.invalidEntry();
          continue;
        }
        char qualified[kResourceNameSize];
        // Scope "ui" and resname "button" give "ui.button". A dot is not an allowed name
        // character, so a checked scope and name are joined by the only dot.
        std::snprintf(qualified, sizeof qualified, "%s.%s", scope, resname);
        // The first listing of a name wins. IsKnown also sees entries still waiting in the pending
        // maps, and it loads nothing.
        if (IsKnown(kind, qualified)) {
          dialect.duplicateInList(kind, qualified, file);
          continue;
        }
        auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry);
        if (!entry) {
          dialect.noEntryMemory(qualified, file);
          return FALSE;
        }
        CopyText(entry->fileName, sizeof entry->fileName, prefix + file);
        AddResource(kind, qualified, entry, direct, dialect);  // a refused entry is freed here
      }
    }
  }
  return TRUE;
}

// Parses the index, opens the pack, then adds the index itself and the file of each listed
// element. Scopes, resource names and pack elements are not looked at here.
BOOL ResourceManager::BuildResourcePack(const char* pack_path, const char* password, const char* index_path,
                                        const ResourceListDialect& dialect) {
  XmlHolder xml(CreateXmlParser());
  if (!xml) {
    dialect.packNoParser(index_path == nullptr ? "" : index_path);
    return FALSE;
  }
  // Past this point index_path is not null, which the prefix and substr calls below depend on.
  if (index_path == nullptr || !LoadIndexFile(*xml, index_path)) {
    dialect.packListUnreadable(xml->GetErrorText(), index_path == nullptr ? "" : index_path);
    return FALSE;
  }
  // Tested before the pack is opened, so an index refused here does not touch the pack file. This
  // return logs nothing.
  if (dialect.packNeedsGroups && xml->FirstChildElement(nullptr, "resources", FALSE) == nullptr) return FALSE;
  std::unique_ptr<IPack, ReleasePack> pack(CreatePackMemory());
  char pack_full[MAX_PATH] = {};
  if (pack_path != nullptr) EngineGlobals::MakeFullPath(pack_path, pack_full, sizeof pack_full);
  if (!pack || pack_path == nullptr || !pack->OpenFile(pack_full, password, 1)) {
    dialect.packNotCreated(pack_path == nullptr ? "" : pack_path);
    return FALSE;
  }
  std::string prefix = resource_detail::DirectoryPrefix(index_path);
  std::set<std::string> added;
  bool complete = true;
  // Adds one file under its entry name; a file that cannot be read is logged
  // and makes the result 0 (the pack is still written).
  auto add = [&](const std::string& entry_name, const std::string& disk_path) {
    // Duplicates are compared by this key, so one file listed under several resource names is
    // stored once.
    std::string key = UpperBackslashKey(entry_name);
    if (added.count(key) != 0) return;
    char full[MAX_PATH];
    EngineGlobals::MakeFullPath(disk_path.c_str(), full, sizeof full);
    if (pack->AddFile(entry_name.c_str(), full) == 0) {
      dialect.packAddFailed(disk_path.c_str(), pack_path);
      complete = false;
      return;
    }
    // Recorded only after success: a file that failed is tried, and logged, again if it is listed
    // again.
    added.insert(key);
  };
  // The index is stored without its folder: "ui/Index.xml" has a prefix of 3 characters and
  // becomes "Index.xml", the name ReadSkinIndex asks for.
  add(std::string(index_path).substr(prefix.size()), index_path);
  for (XmlNode group = xml->FirstChildElement(nullptr, "resources", FALSE); group != nullptr;
       group = xml->NextSiblingElement(group, "resources", FALSE)) {
    for (const char* element_name : dialect.kindElements) {
      for (XmlNode element = xml->FirstChildElement(group, element_name, FALSE); element != nullptr;
           element = xml->NextSiblingElement(element, element_name, FALSE)) {
        const char* file = Attribute(*xml, element, "filename");
        if (file[0] == 0) {
          dialect.packNoFileName();
          break;
        }
        if (!resource_detail::IsContainedFileName(file)) {
          dialect.invalidEntry();
          continue;
        }
        // The entry name stays relative while the disk path gets the prefix: "tex/a.png" is read
        // from "ui/tex/a.png". That matches the empty prefix used when the packed index is later
        // loaded from memory.
        add(file, prefix + file);
      }
    }
  }
  BOOL closed = pack->Close();
  return complete ? closed : FALSE;
}

}  // namespace engine
