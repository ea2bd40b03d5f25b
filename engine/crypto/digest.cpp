#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/crypto/aes_cfb_codec.h"
#include "engine/crypto/crypto.h"
#include "engine/pack/resource_packs.h"

#include <zlib.h>

namespace engine {

DWORD UncompressData(void* dest, DWORD* dest_length, const void* source, DWORD source_length) {
  if (dest == nullptr || dest_length == nullptr || source == nullptr) return 0;
  uLongf length = *dest_length;
  if (uncompress(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(source), source_length) != Z_OK)
    return 0;
  *dest_length = static_cast<DWORD>(length);
  return static_cast<DWORD>(length);
}

BOOL ComputeMD5(uint8_t digest[16], const void* data, size_t length) {
  if (digest == nullptr || (data == nullptr && length != 0)) return FALSE;
  Md5Digest(data, length, digest);
  return TRUE;
}

BOOL ComputeFileMD5(uint8_t digest[16], const void* name_or_data, size_t size, BOOL map_file) {
  if (digest == nullptr || name_or_data == nullptr) return FALSE;
  if (size != 0) return ComputeMD5(digest, name_or_data, size);
  const char* name = static_cast<const char*>(name_or_data);
  if (map_file) {
    sys::MappedView view;
    if (!view.Open(name) || view.size() == 0) return FALSE;
    return ComputeMD5(digest, view.data(), view.size());
  }
  DWORD length = 0;
  void* data = LoadDiskFile(name, &length, FALSE);
  BOOL ok = data != nullptr && length != 0 && ComputeMD5(digest, data, length);
  SafeFree(data);
  return ok;
}

}  // namespace engine
