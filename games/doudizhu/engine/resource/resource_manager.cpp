/*
 * Keeps textures, sound effects, streams and animations under qualified names and loads them from
 * files, packs or memory. Resource lists only register file names: textures and animations wait in
 * pending maps for LoadAll or LoadNext, while effects and streams go straight to their main maps
 * and load on first lookup in FindEntry. ResourceEntry::Load does the loading for all kinds, and
 * FreeObject releases the result, since an entry holds just a number. One shared manager is made
 * on demand by GetResourceManager.
 */
#include "doudizhu/engine/resource/resource_manager.h"

#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/pack/file_data.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/sound/sound.h"
#include "doudizhu/engine/xml/xml_reader.h"
#include "platform/kernel/resource.h"
#include "resource/textures_ahead.h"
#include "platform/user/winuser.h"

#include <cstring>
#include <memory>

namespace doudizhu::engine {
namespace {

// Only printed in messages; the test itself is IsValidResourceName.
constexpr const char* kForbidden = "\".\",\"/\",\"\\\"";
constexpr const char* kEmptyNames = "加载资源信息时遇到空的文件名或空的资源名!";
constexpr const char* kDuplicate = "资源管理器中存在相同名称的同类型资源! Resname = \"%s\",Filename = \"%s\"";
constexpr const char* kEntryFailure = "资源管理器构建源信息失败! Resname = \"%s\",Filename = \"%s\"";
// Indexed by resource kind, so the order must follow the kResource constants.
constexpr const char* kListKinds[] = {"texture", "effect", "stream", "animation"};

// `object` is a plain integer that stands for a pointer or a sound handle, so `kind` must be the
// one it was loaded with. Zeroing it makes a second call harmless and lets the entry load again.
void FreeObject(int32_t kind, ResourceEntry* entry) {
  if (entry == nullptr || entry->object == 0) return;
  switch (kind) {
    case kResourceTexture:
      FreeTexture(reinterpret_cast<Surface*>(entry->object));
      break;
    case kResourceEffect:
      FreeSoundEffect(static_cast<HSAMPLE>(entry->object));
      break;
    case kResourceStream:
      FreeSoundStream(static_cast<HSTREAM>(entry->object));
      break;
    case kResourceAnimation:
      delete reinterpret_cast<Animation*>(entry->object);
      break;
    default:
      break;
  }
  entry->object = 0;
}

const char* Attribute(XmlReader* reader, const char* name) {
  const char* value = reader->GetElementAttribute(name, "", -1);
  // Turning null into "" lets callers build a std::string from the result directly.
  return value != nullptr ? value : "";
}

// A new entry for a file name of at most 259 characters.
std::unique_ptr<ResourceEntry> NewEntry(const char* file_name) {
  if (std::strlen(file_name) >= kEnginePathSize) return nullptr;
  auto entry = std::unique_ptr<ResourceEntry>(new (std::nothrow) ResourceEntry());
  if (entry) entry->file_name = file_name;
  return entry;
}

struct ReaderRelease {
  void operator()(XmlReader* reader) const { reader->Release(); }
};
using OwnedReader = std::unique_ptr<XmlReader, ReaderRelease>;

}  // namespace

// The source comes in three forms: null means the stored file name, a size of zero means `source`
// is itself a file name, and any other size means bytes in memory. An entry that is already loaded
// returns true at once.
bool ResourceEntry::Load(int32_t kind, XmlReader* reader, const std::string& qualified_name, const void* source,
                         DWORD size) {
  if (object != 0) return true;
  if (source == nullptr) {
    size = 0;
    // The bytes of a memory resource are not kept, so it cannot be loaded a second time from the
    // entry alone.
    if (file_name == kMemoryResource) return false;
    source = file_name.c_str();
  } else if (size == 0) {
    const char* name = static_cast<const char*>(source);
    if (std::strlen(name) >= kEnginePathSize) {
      LogMessage(0, "Can't load file from '%s'!", name);
      return false;
    }
    file_name = name;
    source = file_name.c_str();
  }
  switch (kind) {
    case kResourceTexture:
      object = reinterpret_cast<uintptr_t>(LoadTexture(source, size));
      break;
    case kResourceEffect:
      object = LoadSoundEffect(source, size);
      break;
    case kResourceStream:
      object = LoadSoundStream(source, size);
      break;
    case kResourceAnimation: {
      const void* bytes = source;
      DWORD length = size;
      // Frees the file's bytes at the end of this case, so the animation must hold no pointer into
      // them.
      std::unique_ptr<uint8_t, void (*)(void*)> file(nullptr, FreeFileData);
      if (size == 0) {
        file.reset(LoadFileData(static_cast<const char*>(source), &length));
        bytes = file.get();
      }
      if (bytes == nullptr) break;
      std::unique_ptr<Animation> animation;
      // The four bytes 0x89 'A' 'N' 'I' select the binary form; anything else is read as a script.
      // The literal is split because the A would otherwise be taken as another hex digit. The
      // length test keeps the comparison inside the data.
      if (length >= 4 && std::memcmp(bytes, "\x89" "ANI", 4) == 0)
        animation = LoadBinaryAnimation(qualified_name.c_str(), bytes, length);
      else
        animation = LoadAnimationScript(reader, qualified_name.c_str(), static_cast<const char*>(bytes), length);
      object = reinterpret_cast<uintptr_t>(animation.release());
      break;
    }
    default:
      break;
  }
  // Marks the entry so that a later call without a source is refused above.
  if (size != 0) file_name = kMemoryResource;
  return object != 0;
}

// A set reader_ is the sign of a finished Init, so a second call returns 0. A failure drops
// handles_ again, which allows another try.
int ResourceManager::Init() {
  if (reader_ != nullptr) return 0;
  handles_ = std::make_unique<HandleSlotTable>();
  if (!handles_->Init(HandleSlotTable::kMaxCapacity)) {
    handles_.reset();
    return 0;
  }
  reader_ = CreateXmlReader();
  if (reader_ == nullptr) {
    handles_.reset();
    return 0;
  }
  return 1;
}

void ResourceManager::Clear() {
  const std::pair<EntryMap*, int32_t> maps[] = {{&textures_, kResourceTexture},
                                                {&animations_, kResourceAnimation},
                                                {&effects_, kResourceEffect},
                                                {&streams_, kResourceStream},
                                                {&pending_textures_, kResourceTexture},
                                                {&pending_animations_, kResourceAnimation}};
  for (const auto& [map, kind] : maps) {
    // Clearing a map only destroys the entries, so the objects behind them must be released first.
    for (auto& [name, entry] : *map) FreeObject(kind, entry.get());
    map->clear();
  }
  handles_.reset();
  if (reader_ != nullptr) reader_->Release();
  // With reader_ null again, Init can be called anew.
  reader_ = nullptr;
}

// Effects and streams in these maps may still be unloaded, with `object` at 0. Kinds outside the
// four give null.
ResourceManager::EntryMap* ResourceManager::LoadedMap(int32_t kind) {
  switch (kind) {
    case kResourceTexture:
      return &textures_;
    case kResourceEffect:
      return &effects_;
    case kResourceStream:
      return &streams_;
    case kResourceAnimation:
      return &animations_;
    default:
      return nullptr;
  }
}

// Takes a qualified name, loads nothing and does not look at the pending maps.
bool ResourceManager::Exists(int32_t kind, const std::string& name) {
  EntryMap* map = LoadedMap(kind);
  return map != nullptr && map->count(name) != 0;
}

bool ResourceManager::AddEntry(int32_t kind, const std::string& name, std::unique_ptr<ResourceEntry> entry,
                               bool deferred) {
  if (!entry) return false;
  // Unlike Exists, this lookup tries to load an entry that is not loaded yet. The name passes
  // through QualifyResourceName again, which must leave a qualified name as it is.
  if (FindEntry(kind, name.c_str()) != nullptr) {
    LogMessage(0, "添加资源错误,资源管理器中已存在名为[%s]的资源!", name.c_str());
    FreeObject(kind, entry.get());
    return false;
  }
  EntryMap* map = nullptr;
  // `deferred` matters for textures and animations only; effects and streams have no pending map.
  if (kind == kResourceTexture)
    map = deferred ? &pending_textures_ : &textures_;
  else if (kind == kResourceAnimation)
    map = deferred ? &pending_animations_ : &animations_;
  else
    map = LoadedMap(kind);
  if (map == nullptr) {
    LogMessage(0, "Resource type error! -> {%s}{%s}", name.c_str(), entry->file_name.c_str());
    FreeObject(kind, entry.get());
    return false;
  }
  // A name the map holds already keeps its entry; the new one is dropped.
  auto [at, inserted] = map->try_emplace(name, nullptr);
  // try_emplace was given nullptr, so `entry` is still held here in both cases and can be moved in
  // or freed.
  if (inserted)
    at->second = std::move(entry);
  else
    FreeObject(kind, entry.get());
  return true;
}

// A nonzero size means `list` is the XML text itself, zero that it is a path. Packs and entries
// added before a failure stay in place when 0 is returned.
int ResourceManager::LoadResourceList(const char* list, DWORD size, const char* password) {
  // The walk needs a reader of its own: AddEntry can load an animation script through reader_
  // while this one must keep its position. It is released on every return.
  OwnedReader reader(CreateXmlReader());
  if (!reader) {
    LogMessage(0, "Can't create xml parser! '%s'", list != nullptr ? list : "");
    return 0;
  }
  if (list == nullptr) return 0;
  if (size != 0) {
    if (!reader->LoadText(list, size)) {
      LogMessage(0, "XML Loading string parser failure![%d]", static_cast<int>(size));
      return 0;
    }
  } else {
    const char* path = CompleteEnginePath(list);
    if (path == nullptr || !reader->LoadFile(path)) {
      LogMessage(0, "XML Loading document parser failure![%s]", path != nullptr ? path : list);
      return 0;
    }
  }
  int groups = reader->CountElements("resources");
  for (int g = 0; g < groups; ++g) {
    if (!reader->SelectElement("resources", g)) {
      LogMessage(0, "XML Loading document parser failure![resources note err]");
      return 0;
    }
    std::string group = Attribute(reader.get(), "name");
    if (!IsValidResourceName(group.c_str())) {
      LogMessage(0, "Resources in the name contains illegal characters '%s'! Resource Name = \"%s\"", kForbidden,
                 group.c_str());
      return 0;
    }
    // The default group stands in for a missing name, so each qualified name has a group part.
    if (group.empty()) group = kDefaultResourceGroup;
    int packets = reader->CountElements("packet");
    for (int p = 0; p < packets; ++p) {
      if (!reader->SelectElement("packet", p)) {
        LogMessage(0, "XML Loading document parser failure![packet note err]");
        return 0;
      }
      std::string pack = Attribute(reader.get(), "filename");
      // A pack that does not attach is only logged, since one that is already attached also
      // returns 0. The list goes on.
      if (!AttachResourcePack(pack.c_str(), password)) LogMessage(0, "Can't attach resinfo from '%s'!", pack.c_str());
      reader->SelectParent();
    }
    for (int32_t kind = kResourceTexture; kind <= kResourceAnimation; ++kind) {
      int count = reader->CountElements(kListKinds[kind]);
      for (int i = 0; i < count; ++i) {
        if (!reader->SelectElement(kListKinds[kind], i)) {
          LogMessage(0, "XML Loading document parser failure![data note err]");
          return 0;
        }
        std::string file_name = Attribute(reader.get(), "filename");
        std::string resname = Attribute(reader.get(), "resname");
        if (file_name.empty() || resname.empty()) {
          LogMessage(0, "%s", kEmptyNames);
          // The selection must go back up before the next round, or the next element would be
          // sought inside this one.
          reader->SelectParent();
          continue;
        }
        if (!IsValidResourceName(resname.c_str())) {
          LogMessage(0, "Resources in the name contains illegal characters '%s'! Resname = \"%s\",Filename = \"%s\"",
                     kForbidden, resname.c_str(), file_name.c_str());
          return 0;
        }
        // Group "ui" and resname "ok" give "ui.ok", the key in the maps.
        std::string qualified = group + "." + resname;
        // Pending textures and animations are not seen here; for those AddEntry keeps the entry
        // that came first.
        if (Exists(kind, qualified)) {
          LogMessage(0, kDuplicate, resname.c_str(), file_name.c_str());
          return 0;
        }
        std::unique_ptr<ResourceEntry> entry = NewEntry(file_name.c_str());
        if (!entry) {
          LogMessage(0, kEntryFailure, resname.c_str(), file_name.c_str());
          return 0;
        }
        AddEntry(kind, qualified, std::move(entry), true);
        reader->SelectParent();
      }
    }
    reader->SelectParent();
  }
  return 1;
}

// Stores the file name without opening the file, so a wrong name shows up only when the resource
// is first looked up.
int ResourceManager::AttachResource(int32_t kind, const char* name, const char* file_name) {
  if (name == nullptr || file_name == nullptr || name[0] == 0 || file_name[0] == 0) {
    LogMessage(0, "%s", kEmptyNames);
    return 0;
  }
  std::string qualified = QualifyResourceName(name);
  if (Exists(kind, qualified)) {
    LogMessage(0, kDuplicate, name, file_name);
    return 0;
  }
  std::unique_ptr<ResourceEntry> entry = NewEntry(file_name);
  if (!entry) {
    LogMessage(0, kEntryFailure, name, file_name);
    return 0;
  }
  return AddEntry(kind, qualified, std::move(entry), false) ? 1 : 0;
}

int ResourceManager::LoadResource(int32_t kind, const char* name, const void* source, DWORD size) {
  if (name == nullptr) return 0;
  std::string qualified = QualifyResourceName(name);
  // Only a source of size zero is a file name; with bytes in memory the entry starts with an empty
  // one and Load sets the marker.
  const char* file_name = size == 0 && source != nullptr ? static_cast<const char*>(source) : "";
  std::unique_ptr<ResourceEntry> entry = NewEntry(file_name);
  if (!entry) {
    LogMessage(0, "为 Resname = \"%s\",FileName = \"%s\" 创建资源指针时失败!", name, file_name);
    return 0;
  }
  // Loading comes before adding, so a failed resource never enters a map. If AddEntry then refuses
  // the name, it frees the new object.
  if (!entry->Load(kind, reader_, qualified, source, size)) return 0;
  return AddEntry(kind, qualified, std::move(entry), false) ? 1 : 0;
}

int ResourceManager::LoadModuleResource(int32_t kind, const char* name, HMODULE module, const char* type,
                                        int identifier) {
  if (FindEntry(kind, name) != nullptr) return 0;
  DWORD size = 0;
  const void* bytes = LoadModuleResourceData(module, type, identifier, &size);
  // The bytes come with a nonzero size, so LoadResource takes them as memory and not as a file
  // name.
  return bytes != nullptr ? LoadResource(kind, name, bytes, size) : 0;
}

// Loads the entry on first use. If that fails the result is null but the entry stays, so the next
// lookup tries again. Names still in the pending maps are not found.
ResourceEntry* ResourceManager::FindEntry(int32_t kind, const char* name) {
  if (name == nullptr) return nullptr;
  EntryMap* map = LoadedMap(kind);
  if (map == nullptr) return nullptr;
  std::string qualified = QualifyResourceName(name);
  auto found = map->find(qualified);
  if (found == map->end() || !found->second) return nullptr;
  ResourceEntry* entry = found->second.get();
  if (entry->object == 0 && !entry->Load(kind, reader_, qualified, nullptr, 0)) return nullptr;
  return entry;
}

uintptr_t ResourceManager::GetResource(int32_t kind, const char* name) {
  ResourceEntry* entry = FindEntry(kind, name);
  return entry != nullptr ? entry->object : 0;
}

int ResourceManager::RemoveResource(int32_t kind, const char* name) {
  EntryMap* map = LoadedMap(kind);
  if (map == nullptr || name == nullptr) return 0;
  auto found = map->find(QualifyResourceName(name));
  if (found == map->end()) return 0;
  // Pointers and handles handed out earlier for this resource are invalid after this. A pending
  // entry of the same name is not affected.
  FreeObject(kind, found->second.get());
  map->erase(found);
  return 1;
}

// Moves entries one at a time from `pending` to `loaded`. On failure those already moved stay
// loaded and all that still wait are dropped.
int ResourceManager::LoadPending(EntryMap& pending, EntryMap& loaded, int32_t kind, HWND window, int* index,
                                 int total) {
  TexturesAhead ahead;
  // Each round starts again from begin(), because a message handled in the last one may have
  // changed the map.
  while (!pending.empty()) {
    auto first = pending.begin();
    ResourceEntry& next = *first->second;
    if (kind == kResourceTexture && ahead.Used()) ahead.ReadFrom(pending);
    // An entry that a message handled meanwhile added loads alone.
    const bool taken = kind == kResourceTexture && ahead.Take(next);
    // When Take returned true, `object` shows whether the texture was made; otherwise the entry
    // loads here.
    if (taken ? next.object == 0 : !next.Load(kind, reader_, first->first, nullptr, 0)) {
      for (auto& [name, entry] : pending) FreeObject(kind, entry.get());
      pending.clear();
      return 0;
    }
    loaded.emplace(first->first, std::move(first->second));
    // Erased before messages are handled, so no iterator is held while a handler may change the
    // maps.
    pending.erase(first);
    if (window != 0) {
      MSG message{};
      // Handles at most one waiting message per resource. Progress is sent only when none waits,
      // with the index in the high 16 bits and the total in the low ones: index 3 of 20 gives 3 *
      // 65536 + 20 = 196628. The index counts from 0.
      if (PeekMessageA(&message, window, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
      else
        SendMessageA(window, kResourceProgressMessage, 0,
                     static_cast<LPARAM>(static_cast<uint32_t>(*index) << 16 | (static_cast<uint32_t>(total) & 0xFFFF)));
    }
    ++*index;
  }
  return 1;
}

int ResourceManager::LoadAll(HWND window) {
  // Taken once before loading, and `index` runs on through both passes, so progress covers
  // textures and animations as one sequence.
  int total = PendingCount();
  int index = 0;
  if (!LoadPending(pending_textures_, textures_, kResourceTexture, window, &index, total)) return 0;
  if (!LoadPending(pending_animations_, animations_, kResourceAnimation, window, &index, total)) return 0;
  return 1;
}

// Loads one entry, textures before animations, and returns how many remain: two textures and one
// animation give 2, 1, 0. Zero also means nothing was pending. On -1 the entry stays pending, so
// the next call tries it again.
int ResourceManager::LoadNext() {
  EntryMap* pending = !pending_textures_.empty() ? &pending_textures_ : &pending_animations_;
  if (pending->empty()) return 0;
  int32_t kind = pending == &pending_textures_ ? kResourceTexture : kResourceAnimation;
  auto first = pending->begin();
  if (!first->second->Load(kind, reader_, first->first, nullptr, 0)) return -1;
  LoadedMap(kind)->emplace(first->first, std::move(first->second));
  pending->erase(first);
  return PendingCount();
}

int ResourceManager::Count(int32_t kind) const {
  switch (kind) {
    case kResourceTexture:
      return static_cast<int>(textures_.size());
    case kResourceEffect:
      return static_cast<int>(effects_.size());
    case kResourceStream:
      return static_cast<int>(streams_.size());
    case kResourceAnimation:
      return static_cast<int>(animations_.size());
    default:
      // Any other kind gives the sum of the four maps. Pending entries are not counted, while
      // registered effects and streams are, loaded or not.
      return static_cast<int>(textures_.size() + effects_.size() + streams_.size() + animations_.size());
  }
}

int ResourceManager::CreateAnimation(AnimationState* state, const char* name, int32_t first, int32_t count) {
  Animation* animation = GetAnimation(name);
  if (state == nullptr || animation == nullptr) return 0;
  // Goes by pointer because the count may be adjusted. The loop below does not check its index, so
  // it relies on this call for a range inside the frames.
  if (!FitAnimationRange(animation->frame_count(), first, &count)) return 0;
  // The old frames are dropped only once the animation and range are accepted. A failure later in
  // the loop leaves the frames added so far.
  state->Clear();
  state->SetSize(animation->width, animation->height, animation->clip);
  for (int32_t i = 0; i < count; ++i) {
    const AnimationFrameRecord& record = animation->frames[static_cast<size_t>(first + i)];
    Surface* texture = GetTexture(record.texture);
    if (texture == nullptr) {
      LogMessage(0, "创建动画 %s 第 %d 帧时失败,找不到纹理(resname=%s)!", name, i + 1, record.texture);
      return 0;
    }
    // Taken after the texture is found, so a missing texture leaves no view taken from the pool.
    AnimationFrameView* view = AnimationFramePool::Take();
    if (view == nullptr) return 0;
    view->image = SceneImageItem{texture, record.sx, record.sy, record.sw, record.sh, 0, 0, 0, 0, record.alpha};
    view->offset_x = record.offset_x;
    view->offset_y = record.offset_y;
    view->delay = record.delay;
    // A sound that cannot be found gives 0 and does not stop the animation from being built.
    view->sound = record.sound[0] != 0 ? static_cast<DWORD>(GetResource(kResourceEffect, record.sound)) : 0;
    state->AddFrame(view);
  }
  return 1;
}

int ResourceManager::CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y,
                                            int32_t width, int32_t height, int32_t offset_x, int32_t offset_y,
                                            uint8_t alpha) {
  Surface* texture = GetTexture(texture_name);
  if (texture == nullptr) {
    LogMessage(0, "创建单帧纹理动画时失败,找不到纹理(resname=%s)!", texture_name != nullptr ? texture_name : "");
    return 0;
  }
  if (state == nullptr) return 0;
  // Zero stands for the full width or height of the texture, whatever x and y are.
  if (width == 0) width = texture->width();
  if (height == 0) height = texture->height();
  AnimationFrameView* view = AnimationFramePool::Take();
  if (view == nullptr) return 0;
  view->image = SceneImageItem{texture, x, y, width, height, 0, 0, 0, 0, alpha};
  view->offset_x = offset_x;
  view->offset_y = offset_y;
  // The state is cleared only when a view is in hand, so an empty pool leaves the old animation as
  // it was.
  state->Clear();
  state->SetSize(width, height, 0);
  state->AddFrame(view);
  return 1;
}

namespace {
ResourceManager* g_manager = nullptr;
// Stays true after ReleaseResourceManager, so a released manager is not made again and later calls
// get null. A failed Init leaves it false, and the next call tries once more.
bool g_manager_made = false;
}  // namespace

ResourceManager* GetResourceManager() {
  if (g_manager != nullptr || g_manager_made) return g_manager;
  auto manager = std::make_unique<ResourceManager>();
  if (!manager->Init()) return nullptr;
  g_manager_made = true;
  g_manager = manager.release();
  return g_manager;
}

// An animation takes precedence over a texture of the same name. Either lookup may load the
// resource.
std::optional<GameResource> ResourceManager::FindGameResource(const char* name) {
  if (Animation* animation = GetAnimation(name)) {
    return GameResource{kResourceAnimation, reinterpret_cast<uintptr_t>(animation), animation->width,
                        animation->height};
  }
  if (Surface* texture = GetTexture(name)) {
    return GameResource{kResourceTexture, reinterpret_cast<uintptr_t>(texture), texture->width(), texture->height()};
  }
  return std::nullopt;
}

std::optional<GameResource> FindGameResource(const char* name) {
  ResourceManager* manager = GetResourceManager();
  return manager != nullptr ? manager->FindGameResource(name) : std::nullopt;
}

void ReleaseResourceManager() {
  delete g_manager;
  g_manager = nullptr;
}

// The pointer leads into the module's own resource data: it must not be freed and holds only while
// the module is loaded. Empty data counts as failure, because LoadResource would take size zero
// for a file name.
const void* LoadModuleResourceData(HMODULE module, const char* type, int identifier, DWORD* size) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(identifier), type);
  if (found == 0) return nullptr;
  DWORD length = SizeofResource(module, found);
  HGLOBAL loaded = ::LoadResource(module, found);
  const void* bytes = loaded != 0 ? LockResource(loaded) : nullptr;
  if (bytes == nullptr || length == 0) return nullptr;
  if (size != nullptr) *size = length;
  return bytes;
}

int ConvertImageToQmx(const char* image, const char* output, int compress) {
  if (image == nullptr) return 0;
  // Without an output name the ending is appended, not exchanged: "card.png" becomes
  // "card.png.qmx".
  std::string target = output != nullptr ? output : std::string(image) + ".qmx";
  Surface* texture = LoadTexture(image, 0);
  if (texture == nullptr) return 0;
  // Completed only after the image is loaded, because the result lies in a shared static buffer
  // that another path lookup would overwrite.
  const char* path = CompleteEnginePath(target.c_str());
  int saved = path != nullptr ? SaveTexture(texture, kTextureQmx, path, compress == 1) : 0;
  FreeTexture(texture);
  return saved;
}

int ResourceReservedA(int, int, int) { return 0; }
int ResourceReservedB(int, int, int) { return 0; }

}  // namespace doudizhu::engine
