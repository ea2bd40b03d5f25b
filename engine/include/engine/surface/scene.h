// The records of a recorded scene and the growable arrays that hold them.
#pragma once

#include "engine/base/memory_buffer.h"
#include "platform/wintypes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace engine {

// A piece of a texture to draw, copied into the scene.
struct SceneImageSource {
  DWORD texture;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  uint8_t opacity;
};

// The rule of a quad control's quad: texture 0 (or none) clears `shown`; a
// quad with a negative x or y or an empty size is refused (false) and
// `shown` kept; otherwise `shown` becomes the quad.
inline bool AcceptQuad(const SceneImageSource* quad, SceneImageSource* shown) {
  if (quad == nullptr || quad->texture == 0) {
    *shown = SceneImageSource{};
    return true;
  }
  if (quad->x < 0 || quad->y < 0 || quad->width <= 0 || quad->height <= 0) return false;
  *shown = *quad;
  return true;
}

enum SceneCommandKind : uint16_t {
  kSceneImage = 0,
  kSceneText = 1,
  kSceneRect = 3,
  kSceneLine = 4,
};

struct SceneCommand {
  uint16_t kind;
  uint16_t zero;
  uint16_t firstParam;  // index of its first parameter triple
  uint16_t paramCount;  // always 2
  uint32_t blendMode;
  RECT clip;            // all zero: none
  uint32_t index;       // into the images (kind 0) or texts (kind 1)
};

// Three 32-bit parameter words; a command has two.
struct SceneParams {
  int32_t words[3];
};
static_assert(sizeof(SceneParams) == 12);

struct SceneTextItem {
  DWORD font;
  uint32_t offset;     // of the text in the text bytes
  uint32_t byteCount;  // text bytes and the terminating zero
  int32_t wrapWidth;
  DWORD flags;
};

// The elements of every scene list: plain records moved with realloc.
// Reserve (n; 0 means 32) makes room for n elements behind the counted ones
// and returns their address (null when memory cannot be had); Commit counts
// them. When n >= capacity - count (n > capacity - count with
// `GrowPastCapacity`) the capacity grows by (count + n - capacity) rounded
// down to the step, plus one step; new elements are zero.
template <typename T, uint32_t Step = 32, bool GrowPastCapacity = false>
class GrowArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  static constexpr uint32_t kStep = Step;

  GrowArray() = default;
  ~GrowArray() { std::free(data_); }
  GrowArray(const GrowArray&) = delete;
  GrowArray& operator=(const GrowArray&) = delete;

  T* Reserve(uint32_t n) {
    if (n == 0) n = kStep;
    if (GrowPastCapacity ? n > capacity_ - count_ : n >= capacity_ - count_) {
      uint64_t grown = capacity_ + (static_cast<uint64_t>(count_) + n - capacity_) / kStep * kStep + kStep;
      if (grown > UINT32_MAX / sizeof(T)) return nullptr;
      size_t bytes = static_cast<size_t>(grown) * sizeof(T);
      void* block = std::realloc(data_, bytes);
      if (block == nullptr) return nullptr;
      data_ = static_cast<T*>(block);
      std::memset(reinterpret_cast<uint8_t*>(data_) + allocated_, 0, bytes - allocated_);
      allocated_ = bytes;
      capacity_ = static_cast<uint32_t>(grown);
    }
    pending_ = n;
    written_ = std::max<size_t>(written_, (static_cast<size_t>(count_) + n) * sizeof(T));
    return data_ + count_;
  }
  void Commit() {
    count_ += pending_;
    pending_ = 0;
  }
  // Counts 0, the block zeroed and kept (only what was handed out since the
  // last clear can be other than zero).
  void Clear() {
    if (data_ != nullptr) std::memset(data_, 0, std::min(written_, allocated_));
    written_ = 0;
    count_ = 0;
    pending_ = 0;
  }
  // Checked against the capacity: utilx::memory::memory_exception code 2
  // beyond it, code 4 without a block.
  T& At(uint32_t i) const {
    if (data_ == nullptr) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kNoMemory);
    if (i >= capacity_) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kIndexBeyondCapacity);
    return data_[i];
  }

  T* data() const { return data_; }
  size_t allocated() const { return allocated_; }
  uint32_t capacity() const { return capacity_; }
  uint32_t count() const { return count_; }
  uint32_t pending() const { return pending_; }

 private:
  T* data_ = nullptr;
  size_t allocated_ = 0;
  size_t written_ = 0;
  uint32_t capacity_ = 0;
  uint32_t count_ = 0;
  uint32_t pending_ = 0;
};

}  // namespace engine
