// Resource indexes read into the catalogue, and the pending textures and
// animations built with the core's progress posts.
#include "tilematch/engine/resource/resource_manager.h"

#include "engine/resource/build_progress.h"
#include "platform/kernel/codepage.h"
#include "tilematch/engine/config/xml_parser.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"

// The core's private header (engine/resource/): its rule for index file
// names (inside their folder) and the directory part of an index path.
#include "resource/resource_internal.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace tilematch::engine {
namespace {

// The position of each name is the kind number: LoadResourceIndex uses one index both to find the
// elements and to file the entries. The longest name, "animation", takes 10 of the 12 bytes with
// its terminator.
constexpr char kKindElements[kResourceKindCount][12] = {"texture", "animation", "effect", "stream"};
// Text for the log lines; the test itself is the character set in IsValidName, so the two have to
// be changed together.
constexpr char kIllegalCharacters[] = "\".\",\"/\",\"\\\"";
constexpr char kInvalidEntry[] = "加载资源信息时遇到无效文件名或无效资源名!";

// The parser ends through Release rather than delete. Holding it in a unique_ptr gives each early
// return of LoadResourceIndex the same cleanup.
struct ReleaseXml {
  void operator()(XmlParser* xml) const { xml->Release(); }
};

// Passes "" as the fallback, because the callers look at the first character of the result without
// a null check.
const char* Attribute(XmlParser& xml, XmlNode* node, const char* name) { return xml.GetAttribute(node, name, ""); }

}  // namespace

// A nonzero size makes source the XML text itself; with size 0 it is the path of an index file.
// The password goes to AttachPack, and pending goes to AddResource. A FALSE result does not undo
// anything: packs attached and entries added before the failing element stay.
BOOL ResourceManager::LoadResourceIndex(const char* source, DWORD size, const char* password, int pending) {
  std::unique_ptr<XmlParser, ReleaseXml> xml(CreateXmlParser());
  if (!xml) {
    WriteLog(0, "Can't create xml parser! '%s'", size != 0 || source == nullptr ? "MEMORY" : source);
    return FALSE;
  }
  // Stays empty for an index read from memory, so its file names are used as written. For an index
  // file it becomes the folder of the index.
  std::string prefix;
  XmlNode* root;
  if (size != 0) {
    root = source == nullptr ? nullptr : xml->LoadData(source, size, 0);
    if (root == nullptr) {
      WriteLog(0, "XML Loading string parser failure![%d]", static_cast<int>(size));
      return FALSE;
    }
  } else {
    root = source == nullptr ? nullptr : xml->LoadFile(source, 0);
    if (root == nullptr) {
      WriteLog(0, "XML Loading document parser failure![%s]", MakeEnginePath(source == nullptr ? "" : source, nullptr));
      return FALSE;
    }
    prefix = ::engine::resource_detail::DirectoryPrefix(source);
  }
  if (!platform::EqualsNoCase(xml->GetName(root, ""), "resources")) {
    WriteLog(0, "XML Loading document parser failure![resources note err]");
    return FALSE;
  }
  // The walk starts at the root element and goes on to its siblings, so one document can hold
  // several groups, each with its own scope.
  for (XmlNode* group = root; group != nullptr; group = xml->FindNextSibling(group, "resources")) {
    const char* scope = Attribute(*xml, group, "name");
    // A group without a name gets the scope that QualifyName adds to a name without a dot, so its
    // resources can be looked up by their bare names.
    if (scope[0] == 0) scope = kPublicScope;
    if (!IsValidName(scope)) {
      WriteLog(0, "Resources in the name contains illegal characters '%s'! Resource Name Space = \"%s\"",
               kIllegalCharacters, scope);
      return FALSE;
    }

    // Packs are attached while the index is read; one that does not attach
    // is logged and the reading goes on.
    for (XmlNode* packet = xml->FindChild(group, "packet"); packet != nullptr;
         packet = xml->FindNextSibling(packet, "packet")) {
      const char* file = Attribute(*xml, packet, "filename");
      if (!::engine::resource_detail::IsContainedFileName(file)) {
        WriteLog(0, "%s", kInvalidEntry);
        continue;
      }
      // The path of a pack is built from the name alone; the index's folder prefix is not put
      // before it.
      char full[kEnginePathSize];
      MakeEnginePath(file, full);
      if (!AttachPack(full, password)) WriteLog(0, "Can't attach resinfo from '%s'!", file);
    }

    for (DWORD kind = 0; kind < kResourceKindCount; ++kind) {
      for (XmlNode* element = xml->FindChild(group, kKindElements[kind]); element != nullptr;
           element = xml->FindNextSibling(element, kKindElements[kind])) {
        const char* file = Attribute(*xml, element, "filename");
        const char* resname = Attribute(*xml, element, "resname");
        if (file[0] == 0 || resname[0] == 0) {
          WriteLog(0, "%s", kInvalidEntry);
          break;  // the rest of this kind in this scope
        }
        std::string full_name = prefix + file;
        if (!IsValidName(resname)) {
          WriteLog(0, "Resources in the name contains illegal characters '%s'! Resname = \"%s\",Filename = \"%s\"",
                   kIllegalCharacters, resname, full_name.c_str());
          return FALSE;
        }
        char qualified[kResourceNameSize];
        // Scope "ui" and name "button" give "ui.button". Both parts passed IsValidName, so the
        // joining dot is the one dot in the result. snprintf returns the length it needed, which
        // is how a name that was cut is noticed below.
        int written = std::snprintf(qualified, sizeof qualified, "%s%c%s", scope, '.', resname);
        // A name outside its folder, or a file or qualified name that does
        // not fit its 260 bytes, is refused (not cut).
        if (!::engine::resource_detail::IsContainedFileName(file) || full_name.size() >= kResourceNameSize ||
            written < 0 || static_cast<size_t>(written) >= sizeof qualified) {
          WriteLog(0, "%s", kInvalidEntry);
          continue;
        }
        // Contains looks in the pending maps too and loads nothing, unlike the FindResource call
        // in AddResource. A duplicate ends the whole index, while the invalid entry above is just
        // skipped.
        if (Contains(kind, qualified)) {
          WriteLog(0, "资源管理器中存在相同名称的同类型资源! Resname = \"%s\",Filename = \"%s\"", qualified,
                   full_name.c_str());
          return FALSE;
        }
        auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry);
        if (!entry) {
          WriteLog(0, "资源管理器构建源信息失败! Resname = \"%s\", Filename = \"%s\"", qualified, full_name.c_str());
          return FALSE;
        }
        // The length check above leaves room for the terminator, which the + 1 copies along.
        std::memcpy(entry->fileName, full_name.c_str(), full_name.size() + 1);
        AddResource(kind, qualified, entry, pending);  // a refused entry is freed here
      }
    }
  }
  return TRUE;
}

// Textures are built before animations, each map from its first name on. When a build fails,
// BuildFirst empties the map it was working on; after a failed texture the pending animations are
// therefore still there.
BOOL ResourceManager::BuildResources(HWND window, UINT message) {
  ::engine::BuildProgress progress(window, message);
  // The total has to be read before the loop, since each build takes an entry out of its map. With
  // 3 textures and 2 animations it is 5, followed by five steps.
  progress.Start(static_cast<uint32_t>(GetPendingCount()));
  for (EntryMap* pending : {&pendingTextures_, &pendingAnimations_}) {
    DWORD kind = pending == &pendingTextures_ ? kResourceTexture : kResourceAnimation;
    while (!pending->empty()) {
      if (!BuildFirst(*pending, kind)) {
        progress.Failed();
        return FALSE;
      }
      progress.Step();
    }
  }
  progress.Done();
  return TRUE;
}

}  // namespace tilematch::engine
