// The resource manager of this generation: the core's catalogue, lookup,
// loading and build pass, reading this generation's resource lists
// ("animate", "package") with its "RM => ..." log lines.
#pragma once

#include "engine/app/working_set.h"
#include "engine/resource/resource_manager.h"
#include "platform/wintypes.h"

#include <memory>

namespace chess::engine {

using ::engine::ResourceEntry;

// Element names and log lines of this generation's lists.
extern const ::engine::ResourceListDialect kResourceDialect;

// One per process, a function-local static over the core's manager.
class ResourceManager {
 public:
  // 1 when the core's manager exists with its script reader (at once when
  // already initialised); 0 when it cannot be made, also after Release.
  BOOL Init();
  bool initialised() const { return initialised_; }
  // The core's manager; null before Init or after Release.
  ::engine::ResourceManager* core() const;

  // indexOnly 0 puts textures and animations into the build pass.
  BOOL AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry, int index_only);
  // Frees the object and entry of the name; a name not held, or a kind
  // outside 0 to 4, changes nothing.
  void RemoveResource(DWORD kind, const char* name);
  // Frees every resource and the script reader (BaseApp::Release).
  void Release();

 private:
  bool initialised_ = false;
};

ResourceManager* GetResourceManager();

// Size 0: `source` names the list file (its folder prefixes the file names);
// else `size` bytes of list text (file names used as written).
BOOL LoadResourceIndex(const char* source, DWORD size, const char* pack_password, int build_flag);
BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size);
// The chess client passes no window and message 1124.
BOOL BuildResources(HWND window, UINT message);
BOOL BuildResourcePack(const char* pack_path, const char* password, const char* index_path);
BOOL ResourceExists(DWORD kind, const char* name);
void RemoveResource(DWORD kind, const char* name);
void* GetResource(DWORD kind, const char* name);
// "unknown", "texture", "animate", "effect", "stream", else "invalid"; one
// static buffer, overwritten by the next call.
const char* ResourceKindName(DWORD kind);
// Makes sure the manager exists, then asks the system to trim the process's
// working set.
using ::engine::TrimWorkingSet;

}  // namespace chess::engine
