// LoadTexture on outside bytes: every decoder is reached through the first
// bytes. The decoders may write into the block (a bottom-up BMP is turned
// top-down in place), so each input is handed over as a writable copy.
#include "engine/image/image_codecs.h"
#include "engine/pool/object_pools.h"
#include "platform/fuzz/fuzz.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pools = engine::InitObjectPools() != 0;
  if (!pools || size == 0) return 0;
  std::vector<char> block(data, data + size);
  DWORD texture = engine::LoadTexture(block.data(), static_cast<DWORD>(size));
  if (texture != 0) {
    // Touch every row the decoder claims to have made.
    uint32_t* pixels = engine::GetTexturePixels(texture);
    int32_t stride = engine::GetTextureWidth(texture, 0), height = engine::GetTextureHeight(texture);
    volatile uint32_t sum = 0;
    for (int32_t y = 0; y < height; ++y) sum = sum + pixels[static_cast<size_t>(y) * stride];
    engine::ReleaseTexture(texture);
  }
  return 0;
}

namespace {

// What one of the engine's writers makes of a small picture.
template <typename Writer>
std::string Written(Writer writer) {
  uint32_t pixels[4 * 3];
  for (uint32_t i = 0; i < 12; ++i) pixels[i] = 0x40000000u * (i % 4) | i * 0x00102030u;
  std::string out;
  if (FILE* file = std::tmpfile()) {
    writer(file, pixels, 4, 4, 3);
    std::fflush(file);
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
    std::fclose(file);
  }
  return out;
}

std::string Qmx(uint8_t compression, const std::string& body) {
  std::string out = "\x89QMX";
  auto word = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  word(0x020004B8);
  word(16);
  word(0);
  word(48);
  word(3);
  word(2);
  word(32);
  out += std::string{4, 32, static_cast<char>(compression), 0};
  word(static_cast<uint32_t>(body.size()));
  word(0);
  word(0);
  return out + body;
}

std::string Compressed(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  out.resize(size);
  return out;
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  return {
      Written(engine::WriteBmpFile),
      Written([](FILE* f, const uint32_t* p, int32_t s, int32_t w, int32_t h) {
        return engine::WritePngFile(f, p, s, w, h, true);
      }),
      Written([](FILE* f, const uint32_t* p, int32_t s, int32_t w, int32_t h) {
        return engine::WritePngFile(f, p, s, w, h, false);
      }),
      Written(engine::WriteJpegFile),
      Written(engine::WriteTgaFile),
      Qmx(0, std::string(32 * 2, '\x7F')),
      Qmx(1, Compressed(std::string(32 * 2, '\x7F'))),
  };
}
