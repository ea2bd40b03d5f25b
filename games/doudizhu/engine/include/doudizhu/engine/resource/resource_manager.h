// The engine's named resources: textures, sound effects, sound streams and
// animations, declared by XML resource lists (textures and animations wait
// for the loading phase) or one by one, loaded on first use, looked up by
// kind and name, and freed at release. Names are "group.name"; a name
// without a point is in the group "PUBLIC". Maps are ordered by name, which
// is also the loading order. Single-threaded (the UI thread).
#pragma once

#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/slots/handle_slot_table.h"
#include "platform/wintypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace doudizhu::engine {

class XmlReader;
class Surface;

enum ResourceKind : int32_t {
  kResourceTexture = 0,
  kResourceEffect = 1,
  kResourceStream = 2,
  kResourceAnimation = 3,
};

inline constexpr const char* kDefaultResourceGroup = "PUBLIC";
inline constexpr const char* kMemoryResource = "[MEMORYRESOURCE]";
// The window message of the loading phase's progress: lParam is
// (index << 16) | total.
inline constexpr UINT kResourceProgressMessage = 1124;

// "texture", "effect", "stream", "animation"; "unknown" for other kinds.
const char* ResourceKindKeyword(int32_t kind);
// A name with a point unchanged, any other "PUBLIC." + name; empty for null.
std::string QualifyResourceName(const char* name);
// False for null and for names holding '.', '/' or '\'.
bool IsValidResourceName(const char* name);

struct ResourceEntry {
  std::string file_name;  // at most 259 characters, or kMemoryResource
  uintptr_t object = 0;   // Surface*, sample or stream handle, Animation*
  // Loads from `source` (size 0: a file name, which the entry keeps) or
  // from its own file name; a memory-made entry is never reloaded.
  bool Load(int32_t kind, XmlReader* reader, const std::string& qualified_name, const void* source, DWORD size);
};

// A resource found by name for the game: its object (an Animation* or a
// Surface*) and its frame size.
struct GameResource {
  int32_t kind = 0;  // kResourceAnimation or kResourceTexture
  uintptr_t object = 0;
  int32_t frame_width = 0;
  int32_t frame_height = 0;
};

class ResourceManager {
 public:
  ResourceManager() = default;
  ~ResourceManager() { Clear(); }
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // The handle table and the animation scripts' XML reader; 0 when either
  // cannot be made.
  int Init();
  void Clear();

  // `list` is a file (size 0, relative to the program's folder) or text of
  // `size` bytes; packs of "packet" elements are attached with `password`.
  // A name error or a duplicate fails the list; what came before stays.
  int LoadResourceList(const char* list, DWORD size, const char* password);
  int AttachResource(int32_t kind, const char* name, const char* file_name);
  int LoadResource(int32_t kind, const char* name, const void* source, DWORD size);
  int LoadModuleResource(int32_t kind, const char* name, HMODULE module, const char* type, int identifier);
  // Loaded on first use; null when unknown or when loading fails.
  ResourceEntry* FindEntry(int32_t kind, const char* name);
  uintptr_t GetResource(int32_t kind, const char* name);
  Surface* GetTexture(const char* name) { return reinterpret_cast<Surface*>(GetResource(kResourceTexture, name)); }
  Animation* GetAnimation(const char* name) {
    return reinterpret_cast<Animation*>(GetResource(kResourceAnimation, name));
  }
  int RemoveResource(int32_t kind, const char* name);
  // The animation of the name (its frame size), else the texture (its
  // size); empty when neither is known or loads.
  std::optional<GameResource> FindGameResource(const char* name);
  // Loads every pending texture, then every pending animation, reporting
  // each to `window` (kResourceProgressMessage) unless a message for it is
  // waiting, which is dispatched instead. A failure drops the rest of that
  // kind's pending entries (0).
  int LoadAll(HWND window);
  // One pending texture or animation; the number still pending, -1 when it
  // failed (it stays pending).
  int LoadNext();
  int PendingCount() const { return static_cast<int>(pending_textures_.size() + pending_animations_.size()); }
  // Kinds 0 to 3: that map; any other: the sum.
  int Count(int32_t kind) const;
  // Every file a list names, in one zip pack named by the list's own texts,
  // with the comment "TARN'S GAME ENGINE."; unreadable files are skipped.
  int BuildResourcePack(const char* pack_path, const char* password, const char* list_path);

  int CreateAnimation(AnimationState* state, const char* name, int32_t first, int32_t count);
  int CreateTextureAnimation(AnimationState* state, const char* texture, int32_t x, int32_t y, int32_t width,
                             int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha);

  XmlReader* xml_reader() const { return reader_; }

 private:
  using EntryMap = std::map<std::string, std::unique_ptr<ResourceEntry>>;
  EntryMap* LoadedMap(int32_t kind);
  bool Exists(int32_t kind, const std::string& name);
  bool AddEntry(int32_t kind, const std::string& name, std::unique_ptr<ResourceEntry> entry, bool deferred);
  int LoadPending(EntryMap& pending, EntryMap& loaded, int32_t kind, HWND window, int* index, int total);

  EntryMap pending_textures_;
  EntryMap pending_animations_;
  EntryMap textures_;
  EntryMap animations_;
  EntryMap effects_;
  EntryMap streams_;
  std::unique_ptr<HandleSlotTable> handles_;
  XmlReader* reader_ = nullptr;
};

// The process's manager: made and initialised on first use (once per
// process: after ReleaseResourceManager no new one is made); null when that
// fails.
ResourceManager* GetResourceManager();
void ReleaseResourceManager();
// FindGameResource of the process's manager.
std::optional<GameResource> FindGameResource(const char* name);

// The bytes of a module's resource (an integer identifier); null when it is
// missing or empty.
const void* LoadModuleResourceData(HMODULE module, const char* type, int identifier, DWORD* size);
// Loads an image and saves it as QMX (null output: the image's name +
// ".qmx"); 1 when saved.
int ConvertImageToQmx(const char* image, const char* output, int compress);
int ResourceReservedA(int, int, int);
int ResourceReservedB(int, int, int);

}  // namespace doudizhu::engine
