/*
 * Puts the core resource manager from ::engine behind this namespace's own functions, adding a
 * dialect table with the type names and log wording. The free functions that load, build or look
 * up go through Core(), which runs Init on the singleton at each call, so they need no separate
 * start-up call. The members AddResource and RemoveResource use core() instead, which does not
 * initialise and gives null until Init has succeeded. The initialised_ flag ties the two paths
 * together, and Release clears it.
 */
#include "chess/engine/resource_manager.h"

#include "chess/engine/animation.h"
#include "engine/base/text.h"
#include "engine/log/engine_log.h"

namespace chess::engine {
namespace {

using ::engine::WriteLog;

constexpr char kInvalidEntry[] = "RM => 加载资源信息失败, 无效的文件名或无效的资源名.";
constexpr char kRemark[] = "RM => Remark: Each identifier is a nonempty sequence of letters.";

// A null source is logged as MEMORY, because handing a null pointer to a %s conversion is
// undefined.
void ListLine(const char* source) {
  if (source != nullptr) WriteLog(0, "RM => RESINDEX: \"%s\".", source);
  else WriteLog(0, "RM => RESINDEX: MEMORY");
}

}  // namespace

// The entries are positional and must follow the member order of ResourceListDialect. Several
// callbacks share a signature, so swapping two of them would still compile and would log the wrong
// message.
const ::engine::ResourceListDialect kResourceDialect = {
    {"resource", "texture", "animate", "effect", "stream"},
    "package",
    true,
    [](const char* source) {
      WriteLog(0, "RM => Can't create xml parser. RESINDEX = \"%s\".", source == nullptr ? "MEMORY" : source);
    },
    [](const char* error, const char* source) {
      WriteLog(0, "RM => Can't load resource list. #%s.", error);
      ListLine(source);
    },
    [] { WriteLog(0, "RM => XML Loading document parser failure. [resources note error]"); },
    [](const char* scope) {
      WriteLog(0, "RM => Resources in the name contains illegal characters. Resource Name Space = \"%s\".", scope);
      WriteLog(0, "%s", kRemark);
    },
    [] { WriteLog(0, "%s", kInvalidEntry); },
    [](const char* file) { WriteLog(0, "RM => Can't attach pack from \"%s\".", file); },
    [](const char* resname, const char* file) {
      WriteLog(0, "RM => Resources in the name contains illegal characters.");
      WriteLog(0, "RM => RESNAME: \"%s\", FILENAME: \"%s\".", resname, file);
      WriteLog(0, "%s", kRemark);
    },
    [](DWORD kind, const char* qualified, const char* file) {
      WriteLog(0, "RM => 资源管理器中存在同名资源.");
      // ResourceKindName returns one shared buffer, so a log line can name a single kind; a second
      // call in the same statement would make both print the same text.
      WriteLog(0, "RM => RESTYPE: \"%s\", RESNAME: \"%s\", FILENAME: \"%s\".", ResourceKindName(kind), qualified, file);
    },
    [](const char* qualified, const char* file) {
      WriteLog(0, "RM => 资源管理器构建资源信息失败.");
      WriteLog(0, "RM => RESNAME: \"%s\", FILENAME: \"%s\".", qualified, file);
    },
    [](DWORD kind, const char* qualified) {
      WriteLog(0, "RM => 添加资源信息失败, 资源管理器存在同名资源.");
      WriteLog(0, "RM => RESTYPE: \"%s\", RESNAME: \"%s\".", ResourceKindName(kind), qualified);
    },
    [](const char* qualified, const char* file) { WriteLog(0, "RM => Resource type error. -> {%s}{%s}", qualified, file); },
    [](DWORD kind, const char*, const char* qualified, const char* file) {
      WriteLog(0, "RM => Can't create resinfo.");
      WriteLog(0, "RM => RESTYPE: \"%s\", RESNAME: \"%s\", FILENAME: \"%s\".", ResourceKindName(kind), qualified, file);
    },
    [](const char* index) {
      WriteLog(0, "RM => Can't create xml parser.");
      WriteLog(0, "RM => RESINDEX: \"%s\".", index);
    },
    [](const char* error, const char* index) {
      WriteLog(0, "RM => Can't load resource list. #%s.", error);
      WriteLog(0, "RM => RESINDEX: \"%s\".", index);
    },
    [](const char* pack) { WriteLog(0, "RM => Can't create pack parser. PACKAGE = \"%s\".", pack); },
    [] { WriteLog(0, "%s", kInvalidEntry); },
    [](const char* file, const char* pack) { WriteLog(0, "RM => Can't add \"%s\" to pack \"%s\".", file, pack); },
};

// Can be called repeatedly: each call asks the core again and overwrites initialised_, so a core
// that was not ready before is picked up later, and one that is no longer ready is dropped.
BOOL ResourceManager::Init() {
  ::engine::ResourceManager* manager = ::engine::GetResourceManager();
  initialised_ = manager != nullptr && manager->Ready();
  // The animation dialect goes in only when the core reports ready, and is set again on each
  // successful Init.
  if (initialised_) manager->SetAnimationDialect(kAnimationDialect);
  return initialised_ ? TRUE : FALSE;
}

::engine::ResourceManager* ResourceManager::core() const {
  return initialised_ ? ::engine::GetResourceManager() : nullptr;
}

// Before a successful Init this returns FALSE and leaves entry untouched, so the caller still owns
// it.
BOOL ResourceManager::AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry,
                                  int index_only) {
  ::engine::ResourceManager* manager = core();
  return manager != nullptr && manager->AddResource(kind, qualified_name, entry, index_only, kResourceDialect);
}

void ResourceManager::RemoveResource(DWORD kind, const char* name) {
  if (::engine::ResourceManager* manager = core()) manager->RemoveResource(kind, name);
}

void ResourceManager::Release() {
  // Without a successful Init, or on a second Release, the core's release is not called.
  if (!initialised_) return;
  ::engine::ReleaseResourceManager();
  initialised_ = false;
}

ResourceManager* GetResourceManager() {
  static ResourceManager manager;
  return &manager;
}

namespace {

::engine::ResourceManager* Core() {
  // Init has to run before core(), which returns null while initialised_ is false. It also means
  // that a call through here after Release tries to initialise again.
  ResourceManager* manager = GetResourceManager();
  return manager->Init() ? manager->core() : nullptr;
}

}  // namespace

BOOL LoadResourceIndex(const char* source, DWORD size, const char* pack_password, int build_flag) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr && manager->LoadResourceIndex(source, size, pack_password, build_flag, kResourceDialect);
}

BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr && manager->LoadResource(kind, name, source, size, kResourceDialect);
}

BOOL BuildResources(HWND window, UINT message) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr && manager->BuildResources(window, message);
}

BOOL BuildResourcePack(const char* pack_path, const char* password, const char* index_path) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr && manager->BuildResourcePack(pack_path, password, index_path, kResourceDialect);
}

BOOL ResourceExists(DWORD kind, const char* name) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr && manager->Contains(kind, name);
}

// Bypasses Core(), so a removal does not initialise anything; it does nothing until some other
// call has run Init successfully.
void RemoveResource(DWORD kind, const char* name) { GetResourceManager()->RemoveResource(kind, name); }

void* GetResource(DWORD kind, const char* name) {
  ::engine::ResourceManager* manager = Core();
  return manager != nullptr ? manager->GetResourceObject(kind, name) : nullptr;
}

// The result points into a static buffer that the next call overwrites, so copy it if it must last
// longer.
const char* ResourceKindName(DWORD kind) {
  static char text[16];
  // Indexed by kind: 1 gives "texture", 4 gives "stream". kResourceKindCount must not exceed the
  // number of names here, or the lookup would run past the table.
  static const char* const kNames[] = {"unknown", "texture", "animate", "effect", "stream"};
  ::engine::CopyText(text, sizeof text, kind < ::engine::kResourceKindCount ? kNames[kind] : "invalid");
  return text;
}

}  // namespace chess::engine
