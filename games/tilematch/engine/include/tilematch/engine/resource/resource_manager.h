// The resource manager of this generation: one process-wide catalogue of
// textures, animations, sound effects and music streams by qualified name
// ("PUBLIC" the default scope), read from XML resource indexes that may
// attach further packs, loaded on first use, all pending ones at once with
// the core's progress posts, or one pending one per call.
#pragma once

#include "engine/resource/resource_manager.h"
#include "platform/wintypes.h"
#include "tilematch/engine/animation/animation.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tilematch::engine {

class XmlParser;

enum ResourceKind : DWORD {
  kResourceTexture = 0,    // Bitmap*, "texture"
  kResourceAnimation = 1,  // Animation*, "animation"
  kResourceEffect = 2,     // sound sample, "effect"
  kResourceStream = 3,     // music stream, "stream"
};
inline constexpr DWORD kResourceKindCount = 4;

using ::engine::kMemoryResourceMarker;
inline constexpr char kPublicScope[] = "PUBLIC";
// Entry file names and qualified names hold at most 259 characters.
inline constexpr size_t kResourceNameSize = 260;

class ResourceManager;

struct ResourceEntry {
  char fileName[kResourceNameSize] = {};
  void* object = nullptr;  // of the entry's kind; null until loaded

  // Loads the object unless it has one (then 1). Source null: the entry's
  // file; size 0: `source` is a file name, kept in fileName; else memory
  // data, after which fileName is "[MEMORYRESOURCE]". An entry marked so is
  // never loaded from a file.
  BOOL Load(ResourceManager& manager, DWORD kind, const char* name, const void* source, DWORD size);
  // Frees the object of the given kind.
  void Unload(DWORD kind);
};

class ResourceManager {
 public:
  using EntryMap = std::map<std::string, std::unique_ptr<ResourceEntry>>;

  ResourceManager() = default;
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Makes the manager's script document; 1 once per process.
  BOOL Initialize();

  // Not empty and free of '.', '/' and '\'.
  static BOOL IsValidName(const char* text);
  // "PUBLIC." + a name without '.', a name with one unchanged, into `out`
  // (kResourceNameSize bytes); 0 for an empty name or one too long.
  static BOOL QualifyName(char* out, const char* name);

  // The entry of the kind's map, loaded when needed; null when missing, the
  // kind is unknown or the load fails. Pending entries are not searched.
  ResourceEntry* FindResource(DWORD kind, const char* name);
  void* GetResourceObject(DWORD kind, const char* name);
  // Takes the entry on success (textures and animations into their pending
  // map when `pending` is set); a refused one stays with the caller.
  BOOL AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry, int pending);
  // In the kind's map or, for textures and animations, its pending map.
  BOOL Contains(DWORD kind, const char* qualified_name) const;
  // Size 0: `source` is a file name; else memory data of that size. Loaded
  // at once and added.
  BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size);
  // The module's resource of `type` with the numeric id, unless the name is
  // taken already.
  BOOL LoadModuleResource(DWORD kind, const char* name, HMODULE module, const char* type, WORD id);

  // Size 0: `source` is a path read as given; else index text of that size.
  BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int pending);
  // Every pending texture, then every pending animation, with the core's
  // progress posts to `window`.
  BOOL BuildResources(HWND window, UINT message);
  int32_t GetPendingCount() const;
  // Loads the first pending texture (else animation): the number still
  // pending, 0 when none was, -1 when it failed (its kind's pending map is
  // then emptied).
  int32_t LoadNextPending();
  // Frees every object and entry and the script document.
  void Clear();

  // Animations (new objects, or null after a log line).
  Animation* LoadAnimationScript(const char* name, const void* source, DWORD size);
  // Frames first .. first + count - 1 (count 0 or above the frames: all) of
  // the animation into the state.
  BOOL CreateAnimation(AnimationState* state, const char* name, uint32_t first, uint32_t count);
  // One frame of the texture (width or height 0: the texture's).
  BOOL CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y, int32_t width,
                              int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha);

  const EntryMap& Catalogue(DWORD kind) const { return maps_[kind]; }
  const EntryMap& PendingTextures() const { return pendingTextures_; }
  const EntryMap& PendingAnimations() const { return pendingAnimations_; }

 private:
  // The pending map of the kind, or null.
  EntryMap* PendingMap(DWORD kind);
  // Loads the first entry of `pending` and moves it into the kind's map;
  // false (the map emptied) when the load fails.
  bool BuildFirst(EntryMap& pending, DWORD kind);

  XmlParser* parser_ = nullptr;
  EntryMap pendingTextures_;
  EntryMap pendingAnimations_;
  std::array<EntryMap, kResourceKindCount> maps_;
};

// The process's manager, made and initialised on the first call; null when
// that fails (and after ReleaseResourceManager: it is made once).
ResourceManager* GetResourceManager();
void ReleaseResourceManager();

BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int pending);
BOOL LoadModuleResource(DWORD kind, const char* name, HMODULE module, const char* type, WORD id);
BOOL BuildResources(HWND window, UINT message);
void* GetResource(DWORD kind, const char* name);
Animation* GetAnimationResource(const char* name);

}  // namespace tilematch::engine
