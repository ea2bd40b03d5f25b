// Textures of many files with their pictures decoded ahead on a few
// threads, kept in the texture pool one by one on the calling thread.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Each file is read when added, on the calling thread (the pack reader is
// not thread-safe). Decode makes the pictures' keys and decodes each picture
// that the process holds no picture of and that comes first in the batch,
// on the calling thread and up to three more, which it joins before it
// returns. Keep then gives a file the texture LoadTexture(file, 0) would
// give it at that point: the picture held under its key, else its decode,
// shared and counted against the budget, with LoadTexture's log lines
// (those of a failed read included).
class TextureBatch {
 public:
  // Adding stops once the bytes read pass this (a picture's bytes are freed
  // once it is decoded or kept): a small batch reuses the memory of the one
  // before, where fresh memory for all the files would cost more than it
  // saves.
  static constexpr uint64_t kMaxBytes = uint64_t{4} << 20;

  TextureBatch();
  ~TextureBatch();
  TextureBatch(const TextureBatch&) = delete;
  TextureBatch& operator=(const TextureBatch&) = delete;

  // Reads the file. False when the batch takes no more: it is full, or this
  // read failed (its line is written by its Keep).
  bool Add(const char* file);
  // Once, after the last Add and before the first Keep.
  void Decode();
  // The texture of the file added `index`th, or 0; each index once, in the
  // order added for the results of loading the files one by one.
  DWORD Keep(size_t index);

 private:
  struct Item;
  std::vector<Item> items_;
  uint64_t bytes_ = 0;
};

}  // namespace engine
