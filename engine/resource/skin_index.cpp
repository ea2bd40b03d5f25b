#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"

namespace engine {

Bitmap* GetTextureResourceBitmap(const char* name) {
  const auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(GetResource(kResourceTexture, name)));
  return handle != 0 ? GetTextureBitmap(handle) : nullptr;
}

BOOL LoadSkinIndex(const char* pack_path, const char* index_path, const char* password, const char* kind) {
  if (AttachPack(pack_path, password, FALSE)) {
    DWORD size = 0;
    void* data = LoadPackedFile("Index.xml", &size, pack_path);
    if (!data) return 0;
    const BOOL loaded = LoadResourceIndex(static_cast<const char*>(data), size, password, 0);
    SafeFree(data);
    if (!loaded) {
      WriteLog(1, "Can't load %s resources file %s. #1", kind, pack_path);
      return 0;
    }
    return 1;
  }
  if (!LoadResourceIndex(index_path, 0, nullptr, 0)) {
    WriteLog(1, "Can't load %s resources index file %s.", kind, index_path);
    return 0;
  }
  return 1;
}

}  // namespace engine
