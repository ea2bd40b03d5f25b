// Owning types of the drawing layer's handles: a drawing object deleted on
// scope exit, a memory DC deleted on scope exit, a selection put back on
// scope exit, and a memory DC with a compatible bitmap selected for its life.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/gdi/wingdi.h"

namespace platform::gdi {

// A handle deleted by `Delete` when the owner ends. Handles are plain ids
// here, so one type serves every kind of drawing object.
template <BOOL (*Delete)(uint32_t)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(uint32_t handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  uint32_t get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }
  // Gives the handle up without deleting it.
  uint32_t Release() { return std::exchange(handle_, 0); }
  void Reset(uint32_t handle = 0) {
    if (handle_ != 0 && handle_ != handle) Delete(handle_);
    handle_ = handle;
  }

 private:
  uint32_t handle_ = 0;
};

// A pen, brush, font, bitmap or region: DeleteObject when the owner ends.
using OwnedObject = OwnedHandle<&::DeleteObject>;
// A DC made by CreateCompatibleDC or CreateDCA: DeleteDC when the owner ends.
using OwnedDC = OwnedHandle<&::DeleteDC>;

// Selects an object into a DC and puts the replaced one back on scope exit.
// A null DC or object selects nothing.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(dc != 0 && object != 0 ? ::SelectObject(dc, object) : 0) {}
  ~ScopedSelect() {
    if (replaced_ != 0) ::SelectObject(dc_, replaced_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

  // The object the selection replaced (0 when nothing was selected).
  HGDIOBJ replaced() const { return replaced_; }

 private:
  HDC dc_;
  HGDIOBJ replaced_;
};

// A memory DC compatible with `reference` holding a compatible bitmap of
// width x height for its whole life; on destruction the bitmap is taken out
// again and both are deleted. False when either could not be made (a size
// of 0 or less makes no bitmap).
class MemoryBitmapDC {
 public:
  MemoryBitmapDC(HDC reference, int width, int height)
      : dc_(::CreateCompatibleDC(reference)),
        bitmap_(dc_ && width > 0 && height > 0 ? ::CreateCompatibleBitmap(reference, width, height) : 0),
        selection_(bitmap_ ? dc_.get() : 0, bitmap_.get()) {}
  // Members end in reverse order: the selection is undone before the bitmap
  // and the DC are deleted.
  ~MemoryBitmapDC() = default;
  MemoryBitmapDC(const MemoryBitmapDC&) = delete;
  MemoryBitmapDC& operator=(const MemoryBitmapDC&) = delete;

  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  explicit operator bool() const { return dc_ && bitmap_; }

 private:
  OwnedDC dc_;
  OwnedObject bitmap_;
  ScopedSelect selection_;
};

}  // namespace platform::gdi
