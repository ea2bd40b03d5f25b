// Decoded pictures shared by every library of the process: a picture's
// bytes are decoded once, and each later load of the same bytes (by this
// library or another one linking the engine) is handed the same pixels.
// Shared pixels count against the process's budget of decoded texture
// pixels once.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>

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

// The steps of DecodeSharedImage apart, so that the decode can run ahead on
// another thread while the sharing stays with the calling thread, in order.
struct PreparedImage {
  std::string key;                 // ImageKey of the bytes; empty for no bytes
  bool decoded = false;            // DecodeAhead ran
  std::unique_ptr<Bitmap> bitmap;  // its picture, null when refused
  std::string notes;               // the decoders' messages of that decode
};

// The key the process shares the picture of these bytes under: their size
// and two independent digests. Safe on any thread.
std::string ImageKey(const void* data, DWORD size);
// Whether the process holds a picture under the key now.
bool ImageHeld(const std::string& key);
// DecodeImage of the bytes into `image`, the decoders' messages kept in its
// notes instead of standard error. Safe on any thread, for different blocks;
// the input limits in force hold as for every decode.
void DecodeAhead(PreparedImage& image, void* data, DWORD size);
// What DecodeSharedImage does once the key is known: the picture held under
// the key; else the decode made ahead (its notes written now), or one made
// now from the bytes, published within the budget.
SharedImage PublishImage(PreparedImage& image, void* data, DWORD size, uint64_t pixel_budget);

// Decoded pixels held by the shared pictures of the process now.
uint64_t SharedImagePixels();

}  // namespace engine
