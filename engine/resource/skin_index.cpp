/*
 * Loads a skin's resources from a pack, or from an index file in a folder when the pack cannot be
 * attached. LoadSkinPack writes the pack first if it is missing or a rebuild is configured, then
 * LoadBuiltSkinPack reads the index, builds the resources and detaches the pack. The index is
 * loaded with direct 0, so textures and animations wait in the manager's pending maps until the
 * build step.
 */
#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"

namespace engine {

Bitmap* GetTextureResourceBitmap(const char* name) {
  const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetResource(kResourceTexture, name)));
  Bitmap* bitmap = handle != 0 ? GetTextureBitmap(handle) : nullptr;
  // The caller may write the pixels (a skin's tint): they become its own.
  return bitmap != nullptr && bitmap->OwnPixels() ? bitmap : nullptr;
}

SkinIndexResult ReadSkinIndex(const char* pack_path, const char* index_path, const char* password) {
  if (AttachPack(pack_path, password, FALSE)) {
    DWORD size = 0;
    void* data = LoadPackedFile("Index.xml", &size, pack_path);
    // An attached pack without an index does not fall back to the folder index.
    if (!data) return SkinIndexResult::kPackWithoutIndex;
    // The nonzero size marks the data as XML text, so file names get no folder prefix and match
    // the names stored in the pack.
    const BOOL loaded = LoadResourceIndex(static_cast<const char*>(data), size, password, 0);
    SafeFree(data);
    return loaded ? SkinIndexResult::kLoaded : SkinIndexResult::kPackIndexBroken;
  }
  return LoadResourceIndex(index_path, 0, nullptr, 0) ? SkinIndexResult::kLoaded : SkinIndexResult::kFolderIndexBroken;
}

BOOL LoadSkinIndex(const char* pack_path, const char* index_path, const char* password, const char* kind) {
  switch (ReadSkinIndex(pack_path, index_path, password)) {
    case SkinIndexResult::kLoaded: return 1;
    case SkinIndexResult::kPackWithoutIndex: return 0;
    case SkinIndexResult::kPackIndexBroken:
      WriteLog(1, "Can't load %s resources file %s. #1", kind, pack_path);
      return 0;
    case SkinIndexResult::kFolderIndexBroken:
      WriteLog(1, "Can't load %s resources index file %s.", kind, index_path);
      return 0;
  }
  return 0;
}

BOOL LoadSkinPack(const char* pack_path, const char* index_path, const char* password, const char* kind,
                  HWND window, UINT message) {
  const LONG build = ReadBootIniValue("INSIDE", "build", 0);
  // The result is not needed: if no pack can be attached afterwards, ReadSkinIndex turns to the
  // folder index.
  if (build == 1 || !sys::PathExists(pack_path)) BuildResourcePack(pack_path, password, index_path);
  return LoadBuiltSkinPack(pack_path, index_path, password, kind, window, message);
}

BOOL LoadBuiltSkinPack(const char* pack_path, const char* index_path, const char* password, const char* kind,
                       HWND window, UINT message) {
  if (!LoadSkinIndex(pack_path, index_path, password, kind)) return 0;
  if (!BuildResources(window, message)) {
    WriteLog(1, "Can't build %s resources!", kind);
    return 0;
  }
  // Reached only after a successful build; the failure returns above leave the pack attached.
  DetachPack(pack_path, FALSE);
  return 1;
}

}  // namespace engine
