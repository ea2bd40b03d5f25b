// The texture loader and saver.
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/pack/file_data.h"

#include <memory>

namespace doudizhu::engine {

// Loads, saves, measures and frees textures held as Surface objects. DecodeTexture picks the
// decoder from the data itself through DetectImageFormat, not from a file name, and gives null for
// an unknown format; LoadTexture puts file reading in front of it. The caller owns what
// LoadTexture returns and gives it back through FreeTexture.
std::unique_ptr<Surface> DecodeTexture(void* data, DWORD size) {
  switch (::engine::DetectImageFormat(data, size)) {
    case ::engine::ImageFormat::kQmx:
      return DecodeQmxImage(data, size);
    case ::engine::ImageFormat::kPng:
      return DecodePngImage(data, size);
    case ::engine::ImageFormat::kJpeg:
      return DecodeJpegImage(data, size);
    case ::engine::ImageFormat::kBmp:
      return DecodeBmpImage(data, size);
    case ::engine::ImageFormat::kTga:
      return DecodeTgaImage(data, size);
    case ::engine::ImageFormat::kNone:
      break;
  }
  return nullptr;
}

Surface* LoadTexture(const void* source, DWORD size) {
  void* data = const_cast<void*>(source);
  std::unique_ptr<uint8_t, void (*)(void*)> file(nullptr, FreeFileData);
  // Size 0 means source is a path; LoadFileData then fills in the real size, and file frees the
  // buffer after decoding.
  if (size == 0) {
    file.reset(LoadFileData(static_cast<const char*>(source), &size));
    if (!file) return nullptr;
    data = file.get();
  }
  return DecodeTexture(data, size).release();
}

// The meaning of flag depends on the format: for QMX it turns compression on, for BMP it selects
// 16 bits instead of 24.
int SaveTexture(const Surface* texture, int format, const char* path, int flag) {
  if (texture == nullptr) return 0;
  if (format == kTextureQmx) return texture->SaveQmx(path, flag != 0) ? 1 : 0;
  if (format == kTextureBmp) return texture->SaveBmp(0, path, flag != 0 ? 16 : 24) ? 1 : 0;
  return 0;
}

int GetTextureWidth(const Surface* texture, int flag) { return texture != nullptr && flag == 1 ? texture->width() : 0; }

int GetTextureHeight(const Surface* texture) { return texture != nullptr ? texture->height() : 0; }

void FreeTexture(Surface* texture) { delete texture; }

}  // namespace doudizhu::engine
