// Image files from outside: the texture loader picks a decoder by the first
// bytes; each decoder also runs on the bytes whatever they start with.
#include "platform/fuzz/fuzz.h"
#include "doudizhu/engine/image/image_files.h"

#include <memory>
#include <string>
#include <vector>

using namespace doudizhu::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  auto length = static_cast<DWORD>(input.size());
  std::unique_ptr<Surface> texture(LoadTexture(input.data(), length));
  if (length == 0) return 0;
  DecodeQmxImage(input.data(), length);
  DecodeTgaImage(input.data(), length);
  DecodeBmpImage(input.data(), length);
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  std::string qmx = "\x89QMX";
  const uint32_t words[11] = {0x00010001, 1, 0, 48, 2, 2, 32, 0x00000408, 16, 0, 0};
  qmx.append(reinterpret_cast<const char*>(words), sizeof words);
  qmx.append(64, '\x7F');
  std::string tga(18, '\0');
  tga[2] = 2, tga[12] = 2, tga[14] = 1, tga[16] = 32, tga[17] = 0x28;
  tga.append(8, '\x40');
  std::string bmp = "BM";
  bmp.append(52, '\0');
  return {qmx, tga, bmp};
}
