// The catalogue: names, lookups, entries and their objects, teardown.
#include "engine/resource/resource_manager.h"

#include "base/system.h"
#include "engine/animation/animation.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/config/xml_parser.h"
#include "engine/log/engine_log.h"
#include "engine/resource/missing_looks.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/entry_source.h"
#include "engine/sound/sound.h"
#include "resource/resource_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>

namespace engine {
namespace {

ResourceManager* g_manager = nullptr;
// Set by ReleaseResourceManager; while it is set, GetResourceManager returns null.
bool g_released = false;

// Compares the full size of the marker whatever the length of the string, so file must point to a
// buffer at least that large.
bool IsMemoryMarker(const char* file) { return std::memcmp(file, kMemoryResourceMarker, sizeof kMemoryResourceMarker) == 0; }

}  // namespace

namespace resource_detail {

void AllowNewManager() { g_released = false; }

// Checks the name one component at a time. In "tex/../a" the component from 4 to 6 is "..", so the
// name is refused; "a..b" passes because only a whole component counts.
bool IsContainedFileName(const char* name) {
  if (name == nullptr || name[0] == 0 || IsAbsoluteEnginePath(name)) return false;
  std::string_view text(name);
  size_t start = 0;
  // The loop also runs at i == size, so a last component without a separator after it, as in
  // "a/..", is checked too.
  for (size_t i = 0; i <= text.size();) {
    bool end = i == text.size();
    if (end || text[i] == '\\' || text[i] == '/') {
      if (text.substr(start, i - start) == "..") return false;
      if (end) break;
      start = ++i;
      continue;
    }
    if (text[i] == ':') return false;  // a drive or a stream name
    // Steps over whole GBK characters: the second byte of one can equal a backslash and must not
    // be taken for a separator.
    i += GbkCharLength(text, i);
  }
  return true;
}

// Gives an empty string for null and for a path without a separator, so the result can be put
// before a file name as it is.
std::string DirectoryPrefix(const char* path) {
  std::string_view text(path == nullptr ? "" : path);
  size_t at = FindLastSeparator(text, true);
  return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at + 1));
}

}  // namespace resource_detail

// Entries -------------------------------------------------------------------

bool ResolveEntrySource(char* file_name, size_t capacity, const void* source, DWORD size, bool refuse_long,
                        EntrySource* out) {
  *out = EntrySource{};
  // There are three cases: a pointer with a size is a memory block, a pointer with size 0 is a
  // path, and a null pointer means the name already held in file_name.
  if (source != nullptr && size != 0) {
    out->data = source;
    out->size = size;
    return true;
  }
  if (source != nullptr) {
    const char* given = static_cast<const char*>(source);
    // Refused before the copy, so file_name keeps its old content.
    if (refuse_long && std::strlen(given) >= capacity) return false;
    CopyText(file_name, capacity, given);
  }
  out->file = file_name;
  // The marker stands for a block that was not kept, so such an entry cannot be loaded again from
  // its name.
  return !IsMemoryMarker(file_name);
}

// Replaces the file name after a load from memory, which makes ResolveEntrySource refuse a later
// load without a source. File sources keep their name.
void MarkMemorySource(char* file_name, const EntrySource& source) {
  if (source.data != nullptr) std::memcpy(file_name, kMemoryResourceMarker, sizeof kMemoryResourceMarker);
}

// Fills object once; if it is already set, the new source is ignored. FindResource passes a null
// source to load from the recorded file name on first use. Each kind stores either a pointer or a
// handle in object, and null stands for failure in all of them, as for an unknown kind.
BOOL ResourceEntry::Load(ResourceManager& manager, DWORD kind, const char* name, const void* source, DWORD size_given) {
  if (object != nullptr) return TRUE;
  EntrySource from;
  if (!ResolveEntrySource(fileName, sizeof fileName, source, size_given, false, &from)) return FALSE;
  const char* file = from.file;
  const void* data = from.data;
  const DWORD size = from.size;
  switch (kind) {
    case kResourceRaw:
      if (file != nullptr) {
        DWORD bytes = 0;
        object = LoadDiskFile(file, &bytes, FALSE);
      } else if (void* copy = std::malloc(size + 1ull)) {
        // Kept as a copy with a terminator, so text data reads as a string.
        std::memcpy(copy, data, size);
        // The block has size + 1 bytes, so a size of 3 puts the terminator at index 3 of 4.
        static_cast<char*>(copy)[size] = 0;
        object = copy;
      }
      break;
    case kResourceTexture: {
      KeepTexture(file != nullptr ? LoadTexture(file, 0) : LoadTexture(static_cast<const char*>(data), size));
      break;
    }
    case kResourceAnimation:
      if (file != nullptr) {
        DWORD bytes = 0;
        void* read = LoadDiskFile(file, &bytes, FALSE);
        if (read != nullptr) object = manager.LoadAnimationData(name, read, bytes);
        // The file block is freed as soon as it is decoded, so the animation must not keep
        // pointers into it.
        SafeFree(read);
      } else {
        object = manager.LoadAnimationData(name, data, size);
      }
      break;
    case kResourceEffect: {
      HSAMPLE sample = file != nullptr ? LoadSoundEffect(file, 0) : LoadSoundEffect(data, size);
      // The handle is widened to pointer size and stored in object; a handle of 0 becomes null and
      // so counts as a failed load.
      object = reinterpret_cast<void*>(static_cast<uintptr_t>(sample));
      break;
    }
    case kResourceStream: {
      HSTREAM stream = file != nullptr ? LoadSoundStream(file, 0) : LoadSoundStream(data, size);
      object = reinterpret_cast<void*>(static_cast<uintptr_t>(stream));
      break;
    }
    default:
      break;
  }
  MarkMemorySource(fileName, from);
  return object != nullptr;
}

void ResourceEntry::KeepTexture(DWORD texture) { object = reinterpret_cast<void*>(static_cast<uintptr_t>(texture)); }

// Counterpart of Load. The kind must be the one the entry was loaded with, because it decides
// whether object is freed as a pointer or released as a handle. Clearing object makes a second
// call do nothing.
void ResourceEntry::Unload(DWORD kind) {
  if (object == nullptr) return;
  // Only meaningful for the texture and sound kinds; raw data and animations use the full pointer.
  DWORD handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(object));
  switch (kind) {
    case kResourceRaw: SafeFree(object); break;
    case kResourceTexture: ReleaseTexture(handle); break;
    case kResourceAnimation: delete static_cast<Animation*>(object); break;
    case kResourceEffect: FreeSoundEffect(handle); break;
    case kResourceStream: FreeSoundStream(handle); break;
    default: break;
  }
  object = nullptr;
}

// The manager -----------------------------------------------------------------

ResourceManager::ResourceManager() : animationDialect(&kCoreAnimationDialect) {
  scriptReader = CreateXmlParser();
  resource_detail::ReportedLooks().Clear();
}

ResourceManager::~ResourceManager() {
  // Objects are released here, before the maps that own the entries are destroyed.
  UnloadAll();
  if (scriptReader != nullptr) scriptReader->Release();
}

// Qualifies the name, tries the last hit of this kind, then the catalogue, and loads the object on
// first use. Entries in the pending maps are not found.
ResourceEntry* ResourceManager::FindResource(DWORD kind, const char* name) {
  char qualified[kResourceNameSize];
  if (!QualifyName(qualified, name) || kind >= kResourceKindCount) return nullptr;
  LastFound& cache = lastFound[kind];
  // The cached entry is returned without a look at the index, so code that erases entries must
  // reset this cache.
  if (cache.entry != nullptr && strcasecmp(cache.name, qualified) == 0) return cache.entry;
  auto found = index[kind].find(qualified);
  if (found == index[kind].end()) return nullptr;
  ResourceEntry* entry = found->second.get();
  // A failed load leaves the entry catalogued and the cache unchanged, so the next call tries
  // again.
  if (entry->object == nullptr && !entry->Load(*this, kind, qualified, nullptr, 0)) return nullptr;
  CopyText(cache.name, sizeof cache.name, qualified);
  cache.entry = entry;
  return entry;
}

void* ResourceManager::GetResourceObject(DWORD kind, const char* name) {
  ResourceEntry* entry = FindResource(kind, name);
  return entry == nullptr ? nullptr : entry->object;
}

// Takes ownership only on success. After a refusal the caller still holds the entry and must
// unload whatever it has loaded.
BOOL ResourceManager::AddResource(DWORD kind, const char* qualified_name, std::unique_ptr<ResourceEntry>& entry,
                                  int direct, const ResourceListDialect& dialect) {
  if (!entry) return FALSE;
  // This can load an existing entry from its file. For a kind out of range it returns null, and
  // the next test catches that before index[kind] is used.
  if (FindResource(kind, qualified_name) != nullptr) {
    dialect.duplicateAdded(kind, qualified_name);
    return FALSE;
  }
  if (kind >= kResourceKindCount) {
    dialect.wrongKind(qualified_name, entry->fileName);
    return FALSE;
  }
  // With direct 0, textures and animations wait in the pending maps, out of reach of FindResource;
  // other kinds go straight to the catalogue.
  EntryMap& target = direct == 0 && kind == kResourceTexture     ? pendingTextures
                     : direct == 0 && kind == kResourceAnimation ? pendingAnimations
                                                                 : index[kind];
  // A name catalogued but not loadable is still taken: the new entry does
  // not replace it and is refused like a duplicate.
  if (target.count(qualified_name) != 0) {
    dialect.duplicateAdded(kind, qualified_name);
    return FALSE;
  }
  target.emplace(qualified_name, std::move(entry));
  return TRUE;
}

// Looks only at the catalogue and loads nothing, so TRUE does not promise that the object can be
// loaded.
BOOL ResourceManager::Contains(DWORD kind, const char* name) const {
  char qualified[kResourceNameSize];
  if (!QualifyName(qualified, name) || kind >= kResourceKindCount) return FALSE;
  return index[kind].count(qualified) != 0;
}

// Expects a name that is already qualified and, unlike Contains, also counts pending entries.
BOOL ResourceManager::IsKnown(DWORD kind, const char* qualified_name) const {
  if (kind >= kResourceKindCount || qualified_name == nullptr) return FALSE;
  if (index[kind].count(qualified_name) != 0) return TRUE;
  if (kind == kResourceTexture) return pendingTextures.count(qualified_name) != 0;
  if (kind == kResourceAnimation) return pendingAnimations.count(qualified_name) != 0;
  return FALSE;
}

// Loads the object before cataloguing it, so a failed load never leaves an entry behind. A
// duplicate name logs both the duplicate and the load failure.
BOOL ResourceManager::LoadResource(DWORD kind, const char* name, const void* source, DWORD size,
                                   const ResourceListDialect& dialect) {
  char qualified[kResourceNameSize];
  if (!QualifyName(qualified, name)) return FALSE;
  auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry);
  bool loaded = entry && entry->Load(*this, kind, qualified, source, size);
  if (loaded && AddResource(kind, qualified, entry, 1, dialect)) return TRUE;
  // A block with a size need not be a terminated string, so it is not printed as a file name.
  const char* file = source == nullptr ? "" : size != 0 ? "MEMORY" : static_cast<const char*>(source);
  dialect.loadFailed(kind, name, qualified, file);
  // AddResource moves the entry only on success, so a loaded but refused object is still held here
  // and is released.
  if (entry) entry->Unload(kind);
  return FALSE;
}

BOOL ResourceManager::RemoveResource(DWORD kind, const char* name) {
  char qualified[kResourceNameSize];
  if (kind >= kResourceKindCount || !QualifyName(qualified, name)) return FALSE;
  auto found = index[kind].find(qualified);
  if (found == index[kind].end()) return FALSE;
  // Must come before the erase: the cache would otherwise keep a pointer to a destroyed entry, and
  // FindResource would return it.
  if (lastFound[kind].entry == found->second.get()) lastFound[kind] = LastFound{};
  found->second->Unload(kind);
  index[kind].erase(found);
  return TRUE;
}

// Drops only the pending entries; the catalogue stays. Unload does nothing for those never loaded.
BOOL ResourceManager::Clear() {
  for (auto& [name, entry] : pendingTextures) entry->Unload(kResourceTexture);
  for (auto& [name, entry] : pendingAnimations) entry->Unload(kResourceAnimation);
  pendingTextures.clear();
  pendingAnimations.clear();
  return TRUE;
}

void ResourceManager::UnloadAll() {
  for (DWORD kind = 0; kind < kResourceKindCount; ++kind) {
    for (auto& [name, entry] : index[kind]) entry->Unload(kind);
    index[kind].clear();
    lastFound[kind] = LastFound{};
  }
  Clear();
}

// The singleton -------------------------------------------------------------

ResourceManager* GetResourceManager() {
  if (g_manager != nullptr) return g_manager;
  auto* manager = new (std::nothrow) ResourceManager;
  if (manager == nullptr) return nullptr;
  // g_manager is set only past this test, so a manager that is not ready is never handed out.
  if (!manager->Ready() || g_released) {
    delete manager;
    return nullptr;
  }
  g_manager = manager;
  return manager;
}

void ReleaseResourceManager() {
  // Without a manager nothing changes, not even g_released, so a call before first use does not
  // prevent later creation.
  if (g_manager == nullptr) return;
  delete g_manager;
  g_manager = nullptr;
  g_released = true;
}

BOOL LoadResourceIndex(const char* source, DWORD size, const char* password, int direct) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->LoadResourceIndex(source, size, password, direct);
}

BOOL BuildResources(HWND window, UINT message) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->BuildResources(window, message);
}

BOOL BuildResourcePack(const char* pack_path, const char* password, const char* index_path) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->BuildResourcePack(pack_path, password, index_path) : FALSE;
}

void* GetResource(DWORD kind, const char* name) {
  ResourceManager* manager = GetResourceManager();
  void* object = manager != nullptr ? manager->GetResourceObject(kind, name) : nullptr;
  // Only textures and animations are reported, and also when there is no manager.
  if (object == nullptr && (kind == kResourceTexture || kind == kResourceAnimation)) ReportMissingLook(name);
  return object;
}

Animation* GetAnimationResource(const char* name) {
  return static_cast<Animation*>(GetResource(kResourceAnimation, name));
}

BOOL ResourceExists(DWORD kind, const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->Contains(kind, name);
}

BOOL LoadResource(DWORD kind, const char* name, const void* source, DWORD size) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr && manager->LoadResource(kind, name, source, size);
}

BOOL LoadResourceFromModule(DWORD kind, const char* name, HMODULE module, const char* type, WORD id) {
  ResourceManager* manager = GetResourceManager();
  char qualified[kResourceNameSize];
  if (manager == nullptr || !manager->QualifyName(qualified, name)) return FALSE;
  DWORD size = 0;
  const void* data = sys::FindModuleResource(module, type, id, &size);
  // A size of 0 must stop here, since LoadResource would read the data pointer as a file path.
  if (data == nullptr || size == 0) return FALSE;
  if (kind != kResourceTexture) return manager->LoadResource(kind, qualified, data, size);
  // The texture decoder may rewrite its block (a bottom-up bitmap is turned
  // in place); the module image is read-only, so it decodes a copy.
  std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
  if (!copy) return FALSE;
  std::memcpy(copy.get(), data, size);
  return manager->LoadResource(kind, qualified, copy.get(), size);
}

// Returns a static buffer that the next call overwrites, so use or copy the text first. The table
// needs an entry for each kind below kResourceKindCount.
const char* ResourceKindKeyword(DWORD kind) {
  static char text[16];
  static const char* const kKeywords[] = {"unknown", "texture", "animation", "effect", "stream"};
  CopyText(text, sizeof text, kind < kResourceKindCount ? kKeywords[kind] : "invalid");
  return text;
}

// Has its own buffer, so its result and that of ResourceKindKeyword can be used together.
const char* ResourceKindName(DWORD kind) {
  static char text[16];
  static const char* const kNames[] = {"用户", "纹理", "动画", "音效", "音频"};
  CopyText(text, sizeof text, kind < kResourceKindCount ? kNames[kind] : "未知");
  return text;
}

}  // namespace engine
