// Decoded pictures shared by every library of the process: a picture's
// bytes are decoded once, and each later load of the same bytes (by this
// library or another one linking the engine) is handed the same pixels.
// Shared pixels count against the process's budget of decoded texture
// pixels once.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

enum class SharedImageResult {
  kDecoded,     // decoded now and shared from here on
  kShared,      // the pixels of an earlier decode of the same bytes
  kRefused,     // not a picture the decoders take
  kOverBudget,  // decoded, but holding it would pass the budget
};

struct SharedImage {
  Bitmap* bitmap = nullptr;  // the caller's, over the shared block; null unless decoded or shared
  SharedImageResult result = SharedImageResult::kRefused;
  uint64_t pixels = 0;       // of the picture, also when over the budget
};

// DecodeImage (the block is writable: a bottom-up BMP is turned in place),
// shared by the block's bytes. `pixel_budget` bounds the decoded pixels of
// all shared pictures held in the process.
SharedImage DecodeSharedImage(void* data, DWORD size, uint64_t pixel_budget);

// Decoded pixels held by the shared pictures of the process now.
uint64_t SharedImagePixels();

}  // namespace engine
