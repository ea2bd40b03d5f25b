// Owning types of the drawing layer's handles: a drawing object deleted on
// scope exit, a memory DC deleted on scope exit, a selection put back on
// scope exit, and a memory DC with a compatible bitmap selected for its life.
#pragma once

#include <utility>

#include "platform/gdi/wingdi.h"

namespace platform::gdi {

// A pen, brush, font, bitmap or region: DeleteObject when the owner ends.
// Handles are plain ids here, so one type serves every kind.
class OwnedObject {
 public:
  OwnedObject() = default;
  explicit OwnedObject(HGDIOBJ object) : object_(object) {}
  ~OwnedObject() { Reset(); }
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  OwnedObject(OwnedObject&& other) noexcept : object_(other.Release()) {}
  OwnedObject& operator=(OwnedObject&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  HGDIOBJ get() const { return object_; }
  explicit operator bool() const { return object_ != 0; }
  // Gives the object up without deleting it.
  HGDIOBJ Release() { return std::exchange(object_, 0); }
  void Reset(HGDIOBJ object = 0) {
    if (object_ != 0 && object_ != object) ::DeleteObject(object_);
    object_ = object;
  }

 private:
  HGDIOBJ object_ = 0;
};

// A DC made by CreateCompatibleDC or CreateDCA: DeleteDC when the owner ends.
class OwnedDC {
 public:
  OwnedDC() = default;
  explicit OwnedDC(HDC dc) : dc_(dc) {}
  ~OwnedDC() { Reset(); }
  OwnedDC(const OwnedDC&) = delete;
  OwnedDC& operator=(const OwnedDC&) = delete;
  OwnedDC(OwnedDC&& other) noexcept : dc_(other.Release()) {}
  OwnedDC& operator=(OwnedDC&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != 0; }
  HDC Release() { return std::exchange(dc_, 0); }
  void Reset(HDC dc = 0) {
    if (dc_ != 0 && dc_ != dc) ::DeleteDC(dc_);
    dc_ = dc;
  }

 private:
  HDC dc_ = 0;
};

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
