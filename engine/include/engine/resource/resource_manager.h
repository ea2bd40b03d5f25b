// The resource manager of an engine instance: a catalogue of named
// textures, animations, sound effects, music streams and raw data, filled
// from resource index XML files and built once at start or on first use.
#pragma once

#include "engine/resource/resource_name_rules.h"
#include "platform/wintypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Animation;
class AnimationState;
class BuildProgress;
class XmlParser;
struct AnimationDialect;

enum ResourceKind : DWORD {
  kResourceRaw = 0,        // raw data buffer, "resource"
  kResourceTexture = 1,    // texture handle, "texture"
  kResourceAnimation = 2,  // Animation*, "animation"
  kResourceEffect = 3,     // sound sample, "effect"
  kResourceStream = 4,     // music stream, "stream"
};
inline constexpr DWORD kResourceKindCount = 5;

// Entries whose data came from memory carry this file name and never load
// from a file.
inline constexpr char kMemoryResourceMarker[] = "[MEMORYRESOURCE]";
// The scope of plain names.
inline constexpr char kGlobalScope[] = "_GLOBAL";
inline constexpr size_t kResourceNameSize = 260;

class ResourceManager;

// What an engine generation names and words apart in its resource lists:
// the element names and the log lines of reading lists, adding resources
// and writing packs. Each line function writes its own line or lines.
struct ResourceListDialect {
  const char* kindElements[kResourceKindCount];  // "resource", "texture", ...
  const char* packElement;                       // the element naming a pack to attach
  // BuildResourcePack of a list without resource groups writes no pack.
  bool packNeedsGroups;

  void (*noParser)(const char* source);                            // source null: memory
  void (*listUnreadable)(const char* error, const char* source);   // source null: memory
  void (*noGroups)();
  void (*illegalScope)(const char* scope);
  void (*invalidEntry)();                                          // an empty or unsafe file name
  void (*attachFailed)(const char* file);
  void (*illegalName)(const char* resname, const char* file);
  void (*duplicateInList)(DWORD kind, const char* qualified, const char* file);
  void (*noEntryMemory)(const char* qualified, const char* file);
  void (*duplicateAdded)(DWORD kind, const char* qualified);
  void (*wrongKind)(const char* qualified, const char* file);
  void (*loadFailed)(DWORD kind, const char* name, const char* qualified, const char* file);
  void (*packNoParser)(const char* index);
  void (*packListUnreadable)(const char* error, const char* index);
  void (*packNotCreated)(const char* pack);
  void (*packNoFileName)();
  void (*packAddFailed)(const char* file, const char* pack);
};
// The core's own ("animation", "packet", "Can't load resource list! ...").
extern const ResourceListDialect kCoreResourceDialect;

struct ResourceEntry {
  char fileName[MAX_PATH] = {};
  void* object = nullptr;  // of the entry's kind; null until loaded

  // Loads the object unless it has one. Source null: the entry's file;
  // size 0: `source` is a file name (kept in fileName); else memory data.
  BOOL Load(ResourceManager& manager, DWORD kind, const char* name, const void* source, DWORD size);
  // Takes a texture handle as the object (0: none).
  void KeepTexture(DWORD texture);
  // Frees the object of the given kind.
  void Unload(DWORD kind);
};

class ResourceManager {
 public:
  using EntryMap = std::map<std::string, std::unique_ptr<ResourceEntry>>;

  ResourceManager();
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Created with the manager; false when the script reader could not be made.
  bool Ready() const { return scriptReader != nullptr; }

  // "_GLOBAL." + a plain name, a scoped name unchanged; 0 for an empty name,
  // a leading '.', two or more dots or a disallowed character. `out` holds
  // kResourceNameSize bytes.
  BOOL QualifyName(char* out, const char* name) const;
  // 1 when the text is non-empty and every character is allowed.
  BOOL IsValidName(const char* text) const;

  // The catalogued entry, loaded when needed; null when missing or the load
  // fails. Pending entries are not searched.
  ResourceEntry* FindResource(DWORD kind, const char* name);
  void* GetResourceObject(DWORD kind, const char* name);
  // Takes the entry on success; a refused entry stays with the caller.
  BOOL AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry, int direct,
                   const ResourceListDialect& dialect = kCoreResourceDialect);
  BOOL Contains(DWORD kind, const char* name) const;
  BOOL IsKnown(DWORD kind, const char* qualified_name) const;

  BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int direct,
                         const ResourceListDialect& dialect = kCoreResourceDialect);
  BOOL BuildResources(HWND window, UINT message);
  BOOL BuildResourcePack(const char* pack_path, const char* password, const char* index_path,
                         const ResourceListDialect& dialect = kCoreResourceDialect);
  BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size,
                    const ResourceListDialect& dialect = kCoreResourceDialect);
  // Frees the catalogued entry of the kind and its object, and forgets it in
  // the lookup cache; 0 when the name is not catalogued there.
  BOOL RemoveResource(DWORD kind, const char* name);
  // Releases the pending entries and their objects.
  BOOL Clear();
  // Releases every catalogued object and entry and the pending ones; the
  // script reader stays for the manager's life, so animations load after.
  void UnloadAll();

  // Animations (new objects, or null with a log line).
  Animation* LoadAnimationScript(const char* name, const void* source, DWORD size);
  Animation* LoadBinaryAnimation(const char* name, const void* data, DWORD size);
  // Animation data of either format, told apart by the first bytes.
  Animation* LoadAnimationData(const char* name, const void* data, DWORD size);
  BOOL CreateAnimation(AnimationState* state, const char* name, uint32_t first, uint32_t count);
  BOOL CreateTextureAnimation(AnimationState* state, const char* name, int32_t x, int32_t y, int32_t width,
                              int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha, int32_t method);

  // Of the client engine line only (defined in frame/engine; the core never
  // calls them): the pending textures and animations together, and the
  // build of one of them, textures first, smallest qualified name first:
  // the number still pending, 0 when none was, -1 when it failed to load
  // (the rest of its kind is dropped).
  int32_t CountPending() const;
  int32_t BuildNext();

  // The rules and lines of animation scripts and play-back records for the
  // generation running this manager (the core's by default).
  void SetAnimationDialect(const AnimationDialect& dialect) { animationDialect = &dialect; }

  const EntryMap& Catalogue(DWORD kind) const { return index[kind]; }
  const EntryMap& PendingTextures() const { return pendingTextures; }
  const EntryMap& PendingAnimations() const { return pendingAnimations; }

 private:
  struct LastFound {
    char name[kResourceNameSize] = {};
    ResourceEntry* entry = nullptr;
  };

  BOOL BuildPending(EntryMap& pending, DWORD kind, BuildProgress& progress);

  XmlParser* scriptReader = nullptr;
  const AnimationDialect* animationDialect;
  EntryMap pendingTextures;
  EntryMap pendingAnimations;
  std::array<EntryMap, kResourceKindCount> index;
  std::array<LastFound, kResourceKindCount> lastFound;
  ResourceNameRules nameRules;
};

// The manager of this engine instance, created on first call; null on
// failure and after it was released (it is made once per instance).
ResourceManager* GetResourceManager();
void ReleaseResourceManager();

// Size 0: `source` is a path; else it is index data of that size.
BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int direct);
// Progress goes to `window` only for a message above WM_USER: (message, 0,
// 0) first, (message, 1, index << 16 | total) per built entry, (message, 2,
// 0) at the end or (message, 3, 0) on failure.
BOOL BuildResources(HWND window, UINT message);
BOOL BuildResourcePack(const char* pack_path, const char* password, const char* index_path);
void* GetResource(DWORD kind, const char* name);
// The bitmap of a texture resource, or null; its pixels are its own (not
// shared with other loads of the same picture), so the caller may write them.
class Bitmap;
Bitmap* GetTextureResourceBitmap(const char* name);
// A skin's resource index: from the pack when it attaches with the password
// (its "Index.xml", loaded with the password), else from the loose index
// file. Failures are logged with `kind` ("global", "module"): "Can't load
// %s resources file %s. #1" (the pack) or "Can't load %s resources index
// file %s." (the loose file); an unreadable "Index.xml" in the pack fails
// without a line.
BOOL LoadSkinIndex(const char* pack_path, const char* index_path, const char* password, const char* kind);
// The same without log lines, for callers with lines of their own: which
// step failed.
enum class SkinIndexResult { kLoaded, kPackWithoutIndex, kPackIndexBroken, kFolderIndexBroken };
SkinIndexResult ReadSkinIndex(const char* pack_path, const char* index_path, const char* password);
// A skin built into its pack and loaded: the pack is built from the index
// when it is missing or BOOT.INI of the base directory says [INSIDE] build=1;
// the index is read by LoadSkinIndex (with `kind` in its lines), every entry
// is built with progress to `window` ("Can't build %s resources!" on
// failure), and the pack is detached closed. 1 when everything loaded.
BOOL LoadSkinPack(const char* pack_path, const char* index_path, const char* password, const char* kind,
                  HWND window, UINT message);
// LoadSkinPack of a pack that is never built here.
BOOL LoadBuiltSkinPack(const char* pack_path, const char* index_path, const char* password, const char* kind,
                       HWND window, UINT message);
Animation* GetAnimationResource(const char* name);
BOOL ResourceExists(DWORD kind, const char* name);
// Of the client engine line only (defined in frame/engine): ResourceExists
// on ResourceManager::IsKnown (listed, or for textures and animations
// already loaded).
BOOL ResourceIsKnown(DWORD kind, const char* name);
// Size 0: `source` is a file name; else memory data of that size.
BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size);
// The module's resource of `type` with the numeric id; its data is not
// copied (it stays in the module image).
BOOL LoadResourceFromModule(DWORD kind, const char* name, HMODULE module, const char* type, WORD id);

// Texts of a kind: the log keyword ("texture") and the display name
// ("纹理"); each function returns its own static buffer.
const char* ResourceKindKeyword(DWORD kind);
const char* ResourceKindName(DWORD kind);

}  // namespace engine
