// The catalogue: names, entries and their objects, lookups, adding and
// loading, the pending maps one entry at a time, teardown and the
// process's manager.
#include "tilematch/engine/resource/resource_manager.h"

#include "resource/resource_testing.h"

#include "base/system.h"
#include "engine/resource/entry_source.h"
#include "tilematch/engine/config/xml_parser.h"
#include "tilematch/engine/image/image_decoders.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/sound/sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace tilematch::engine {
namespace {

constexpr uint8_t kBinaryMagic[4] = {0x89, 0x41, 0x4E, 0x49};

// Owned here: GetResourceManager stores it after a successful Initialize, and
// ReleaseResourceManager deletes it.
ResourceManager* g_manager = nullptr;
// Releasing the manager does not clear this, so a later GetResourceManager returns null unless
// AllowNewManager was called first.
bool g_initialised = false;  // once per process

// Sound handles are numbers, but an entry keeps a void*. Handle 0 turns into a null pointer, so a
// sound that failed to load reads as "no object" like the other kinds.
void* AsObject(DWORD handle) { return reinterpret_cast<void*>(static_cast<uintptr_t>(handle)); }
DWORD AsHandle(void* object) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(object)); }

// Animation data of either form, told apart by the first four bytes.
Animation* LoadAnimationData(ResourceManager& manager, const char* name, const void* data, DWORD size) {
  // The size is tested before the compare, so data shorter than four bytes is not read past its
  // end and goes on to the script path.
  if (data != nullptr && size >= sizeof kBinaryMagic && std::memcmp(data, kBinaryMagic, sizeof kBinaryMagic) == 0)
    return LoadBinaryAnimation(name, data, size);
  // An empty file is no script (size 0 would make the bytes a file name).
  if (size == 0) return nullptr;
  return manager.LoadAnimationScript(name, data, size);
}

}  // namespace

namespace resource_testing {
// Resets the flag alone. While a manager is alive, GetResourceManager still returns that one.
void AllowNewManager() { g_initialised = false; }
}  // namespace resource_testing

// Entries ---------------------------------------------------------------------

BOOL ResourceEntry::Load(ResourceManager& manager, DWORD kind, const char* name, const void* source, DWORD size_given) {
  // A loaded entry reports success and ignores the new source, so Load can be repeated without
  // leaking the first object.
  if (object != nullptr) return TRUE;
  // A file name that does not fit the entry is refused, not cut.
  ::engine::EntrySource from;
  // After this call a non-null from.file selects the file branch in each case below; otherwise
  // from.data and from.size describe the memory block.
  if (!::engine::ResolveEntrySource(fileName, sizeof fileName, source, size_given, true, &from)) return FALSE;
  const char* file = from.file;
  const void* data = from.data;
  const DWORD size = from.size;
  switch (kind) {
    case kResourceTexture:
      if (file != nullptr) {
        // Size 0 tells the loader that the pointer is a file name and not image bytes.
        object = LoadImageFromMemory(const_cast<char*>(file), 0);
      } else {
        // The decoder may turn a bottom-up bitmap in its block; the caller's
        // memory (a module's image, say) stays as it is.
        std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
        object = LoadImageFromMemory(copy.data(), size);
      }
      break;
    case kResourceAnimation:
      if (file != nullptr) {
        DWORD bytes = 0;
        // The file is read whole into a heap block that belongs to this branch. It is freed after
        // parsing, and free accepts the null of a failed read.
        void* read = LoadDiskFile(file, &bytes);
        if (read != nullptr) object = LoadAnimationData(manager, name, read, bytes);
        std::free(read);
      } else {
        object = LoadAnimationData(manager, name, data, size);
      }
      break;
    case kResourceEffect:
      // Size 0 again marks a file name. The returned handle is stored as a pointer value, and
      // Unload turns it back.
      object = AsObject(file != nullptr ? LoadSoundEffect(file, 0) : LoadSoundEffect(data, size));
      break;
    case kResourceStream:
      object = AsObject(file != nullptr ? LoadSoundStream(file, 0) : LoadSoundStream(data, size));
      break;
    default:
      break;
  }
  ::engine::MarkMemorySource(fileName, from);
  // An unknown kind or a failed loader leaves object null and ends here as FALSE.
  return object != nullptr;
}

// The object is untyped, so kind must be the one it was loaded with; another kind would hand it to
// the wrong release function. Call this before dropping an entry that holds an object, as
// LoadResource and Clear do.
void ResourceEntry::Unload(DWORD kind) {
  if (object == nullptr) return;
  switch (kind) {
    case kResourceTexture: FreeBitmap(static_cast<Bitmap*>(object)); break;
    case kResourceAnimation: delete static_cast<Animation*>(object); break;
    case kResourceEffect: FreeSoundEffect(AsHandle(object)); break;
    case kResourceStream: FreeSoundStream(AsHandle(object)); break;
    default: break;
  }
  // Clearing the pointer makes a second Unload do nothing and lets Load run again.
  object = nullptr;
}

// Names -------------------------------------------------------------------------

BOOL ResourceManager::IsValidName(const char* text) {
  if (text == nullptr || text[0] == 0) return FALSE;
  return std::strpbrk(text, ".\\/") == nullptr;
}

// A name with a dot is copied as it stands, and one without gets the public scope put before it.
// The out buffer must hold kResourceNameSize bytes. FALSE means the name was null, empty or too
// long, and out must then not be used.
BOOL ResourceManager::QualifyName(char* out, const char* name) {
  if (name == nullptr || name[0] == 0) return FALSE;
  int written = std::strchr(name, '.') != nullptr
                    ? std::snprintf(out, kResourceNameSize, "%s", name)
                    : std::snprintf(out, kResourceNameSize, "%s%c%s", kPublicScope, '.', name);
  return written >= 0 && static_cast<size_t>(written) < kResourceNameSize;
}

// The manager ---------------------------------------------------------------------

ResourceManager::~ResourceManager() { Clear(); }

// Succeeds once per process until the flag is reset. The flag is set after the parser exists, so a
// failed parser creation can be tried again.
BOOL ResourceManager::Initialize() {
  if (g_initialised) return FALSE;
  parser_ = CreateXmlParser();
  if (parser_ == nullptr) return FALSE;
  g_initialised = true;
  return TRUE;
}

// Textures and animations can wait to be built. Null for the other kinds makes AddResource put
// them straight into the catalogue.
ResourceManager::EntryMap* ResourceManager::PendingMap(DWORD kind) {
  return kind == kResourceTexture ? &pendingTextures_ : kind == kResourceAnimation ? &pendingAnimations_ : nullptr;
}

// Entries load on their first lookup, so this call can read files or decode data. Pending entries
// are not seen. When loading fails the entry stays in its map, and the next lookup tries again.
// The returned entry still belongs to the map.
ResourceEntry* ResourceManager::FindResource(DWORD kind, const char* name) {
  char qualified[kResourceNameSize];
  // The kind is tested first because it indexes maps_ below.
  if (kind >= kResourceKindCount || !QualifyName(qualified, name)) return nullptr;
  auto found = maps_[kind].find(qualified);
  if (found == maps_[kind].end()) return nullptr;
  ResourceEntry* entry = found->second.get();
  if (entry->object == nullptr && !entry->Load(*this, kind, qualified, nullptr, 0)) return nullptr;
  return entry;
}

// The object remains owned by its entry and is gone after Clear. For effects and streams the
// pointer is a sound handle in disguise and must not be dereferenced.
void* ResourceManager::GetResourceObject(DWORD kind, const char* name) {
  ResourceEntry* entry = FindResource(kind, name);
  return entry == nullptr ? nullptr : entry->object;
}

// Ownership moves only on success: entry is then null for the caller. On a refusal the caller
// still holds it and must release its object, if it has one.
BOOL ResourceManager::AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry,
                                  int pending) {
  if (!entry) return FALSE;
  // This lookup also loads an existing entry that has no object yet. It returns null for a kind
  // out of range, so that case reaches the check below.
  if (FindResource(kind, qualified_name) != nullptr) {
    WriteLog(0, "添加资源错误,资源管理器中已存在名为[%s]的资源!", qualified_name);
    return FALSE;
  }
  // Has to stand before the first use of maps_[kind] in this method.
  if (kind >= kResourceKindCount) {
    WriteLog(0, "Resource type error! -> {%s}{%s}", qualified_name, entry->fileName);
    return FALSE;
  }
  // A pending request for an effect or stream falls back to the catalogue, where the entry loads
  // on first lookup.
  EntryMap* target = pending != 0 ? PendingMap(kind) : nullptr;
  if (target == nullptr) target = &maps_[kind];
  // A name the map holds already (an entry that does not load) keeps its
  // entry; the new one is refused like a duplicate.
  if (target->count(qualified_name) != 0) {
    WriteLog(0, "添加资源错误,资源管理器中已存在名为[%s]的资源!", qualified_name);
    return FALSE;
  }
  // The count check above guarantees that the name is free, so the entry moved here is really
  // taken by the map.
  target->emplace(qualified_name, std::move(entry));
  return TRUE;
}

// Loads nothing and covers both the catalogue and the pending maps. It expects the full name with
// its scope; unlike FindResource it does not add the public scope.
BOOL ResourceManager::Contains(DWORD kind, const char* qualified_name) const {
  if (kind >= kResourceKindCount || qualified_name == nullptr) return FALSE;
  if (maps_[kind].count(qualified_name) != 0) return TRUE;
  if (kind == kResourceTexture) return pendingTextures_.count(qualified_name) != 0;
  if (kind == kResourceAnimation) return pendingAnimations_.count(qualified_name) != 0;
  return FALSE;
}

// The object is loaded before the entry is added, so a source that fails to load leaves no entry
// behind. A nonzero size means source is memory; size 0 makes it a file name.
BOOL ResourceManager::LoadResource(DWORD kind, const char* name, const void* source, DWORD size) {
  char qualified[kResourceNameSize];
  if (!QualifyName(qualified, name)) return FALSE;
  auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry);
  if (entry && entry->Load(*this, kind, qualified, source, size)) {
    if (AddResource(kind, qualified, entry, 0)) return TRUE;
    // AddResource left the entry with us, and its object has to be released by kind before the
    // entry goes.
    entry->Unload(kind);
    return FALSE;
  }
  // Memory data is named "MEMORY" in the line, never printed.
  const char* file = source == nullptr ? "" : size != 0 ? "MEMORY" : static_cast<const char*>(source);
  WriteLog(0, "为 Resname = \"%s\",FileName = \"%s\" 创建资源指针时失败!", name, file);
  return FALSE;
}

BOOL ResourceManager::LoadModuleResource(DWORD kind, const char* name, HMODULE module, const char* type, WORD id) {
  // An existing name is refused before the module is searched. The lookup may load the existing
  // entry.
  if (FindResource(kind, name) != nullptr) return FALSE;
  DWORD size = 0;
  const void* data = ::engine::sys::FindModuleResource(module, type, id, &size);
  // Size 0 must stop here, because LoadResource would take the data pointer for a file name.
  if (data == nullptr || size == 0) return FALSE;
  return LoadResource(kind, name, data, size);
}

int32_t ResourceManager::GetPendingCount() const {
  return static_cast<int32_t>(pendingTextures_.size() + pendingAnimations_.size());
}

// The map must not be empty, since its first node is used unchecked. The entry is loaded while
// still pending and moves to the catalogue afterwards. One failure drops the whole pending map,
// not just the entry that failed.
bool ResourceManager::BuildFirst(EntryMap& pending, DWORD kind) {
  auto node = pending.begin();
  if (!node->second->Load(*this, kind, node->first.c_str(), nullptr, 0)) {
    // The pending entries have no objects; dropping them frees them.
    pending.clear();
    return false;
  }
  // extract moves the map node itself, so neither name nor entry is copied and pointers to the
  // entry stay valid.
  auto placed = maps_[kind].insert(pending.extract(node));
  // A name loaded meanwhile (LoadResource) keeps its entry; the built one
  // is released.
  if (!placed.inserted) placed.node.mapped()->Unload(kind);
  return true;
}

// Builds one entry per call, textures first. It returns how many are left, 0 when nothing is or
// was waiting, and -1 on failure. Two textures and one animation give 2, 1, 0.
int32_t ResourceManager::LoadNextPending() {
  bool texture = !pendingTextures_.empty();
  EntryMap& pending = texture ? pendingTextures_ : pendingAnimations_;
  if (pending.empty()) return 0;
  if (!BuildFirst(pending, texture ? kResourceTexture : kResourceAnimation)) return -1;
  return GetPendingCount();
}

// Each object is released with the kind of its map before the entries are dropped. Everything is
// left empty or null, so a second call, such as the one from the destructor, finds nothing to do.
void ResourceManager::Clear() {
  for (DWORD kind = 0; kind < kResourceKindCount; ++kind) {
    for (auto& [name, entry] : maps_[kind]) entry->Unload(kind);
    maps_[kind].clear();
  }
  for (auto& [name, entry] : pendingTextures_) entry->Unload(kResourceTexture);
  for (auto& [name, entry] : pendingAnimations_) entry->Unload(kResourceAnimation);
  pendingTextures_.clear();
  pendingAnimations_.clear();
  if (parser_ != nullptr) parser_->Release();
  parser_ = nullptr;
}

// The process's manager -------------------------------------------------------------

ResourceManager* GetResourceManager() {
  if (g_manager != nullptr) return g_manager;
  auto* manager = new (std::nothrow) ResourceManager;
  if (manager == nullptr) return nullptr;
  // A manager that can't initialise is deleted and not stored, so the next call starts afresh.
  if (!manager->Initialize()) {
    delete manager;
    return nullptr;
  }
  g_manager = manager;
  return manager;
}

// Pointers obtained from lookups die with the manager. Without a manager this does nothing, as
// deleting null is allowed.
void ReleaseResourceManager() {
  delete g_manager;
  g_manager = nullptr;
}

// Creates the manager on first use, as the other free functions below do through
// GetResourceManager; FALSE also covers the case that none could be made.
BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int pending) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->LoadResourceIndex(source, size, password, pending);
}

BOOL LoadModuleResource(DWORD kind, const char* name, HMODULE module, const char* type, WORD id) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->LoadModuleResource(kind, name, module, type, id);
}

BOOL BuildResources(HWND window, UINT message) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->BuildResources(window, message);
}

// Null can mean no manager, an unknown name or an entry that failed to load.
void* GetResource(DWORD kind, const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->GetResourceObject(kind, name) : nullptr;
}

// The cast holds because Load stores an Animation pointer for this kind.
Animation* GetAnimationResource(const char* name) {
  return static_cast<Animation*>(GetResource(kResourceAnimation, name));
}

}  // namespace tilematch::engine
