// Image files from outside (the client's skin packs and its folders): this
// generation's loader picks a decoder by the first bytes, with its stricter
// QMX and BMP rules in front of the core's decoders; each decoder also runs
// on the bytes whatever they start with.
#include <memory>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/picture_seed.h"
#include "tilematch/engine/image/image_decoders.h"

using namespace tilematch::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // a size of 0 names a file instead of bytes
  // The decoders may write into the block (a bottom-up BMP is turned in place).
  std::vector<uint8_t> block(data, data + size);
  const DWORD length = static_cast<DWORD>(size);
  std::unique_ptr<Bitmap>(LoadImageFromMemory(block.data(), length));
  block.assign(data, data + size);
  std::unique_ptr<Bitmap>(LoadQmxImage(block.data(), length));
  std::unique_ptr<Bitmap>(LoadBmpImage(block.data(), length));
  block.assign(data, data + size);
  std::unique_ptr<Bitmap>(LoadTgaImage(block.data(), length));
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  // A raw 3 x 2 QMX of this generation's format word.
  std::string qmx = "\x89QMX";
  auto word = [&qmx](uint32_t v) {
    for (int i = 0; i < 4; ++i) qmx.push_back(static_cast<char>(v >> (8 * i)));
  };
  word(::engine::kQmxVersion), word(QmxFormat().format_word), word(0), word(::engine::kQmxHeaderSize);
  word(3), word(2), word(32);
  qmx += std::string{4, 32, 0, 0};
  word(64), word(0), word(0);
  qmx.append(64, '\x7F');
  return {fuzz_seed::Png(), fuzz_seed::Jpeg(), fuzz_seed::Bmp(), fuzz_seed::Tga(), qmx};
}
