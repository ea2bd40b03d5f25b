// Pictures of pages: PNG, JPEG and GIF (first frame) decoded straight into
// the 32-bit premultiplied pixels of the DIB section they are drawn from.
#pragma once

#include "platform/gdi/owned.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::com {

// A 32-bit top-down DIB section of w x h and its pixels; 0 when it cannot
// be made.
HBITMAP CreateTopDownDib(int w, int h, void** bits);

class Picture {
 public:
  ~Picture();
  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the picture scaled into (x, y, w, h) of `dc`; owner thread only.
  void Draw(HDC dc, int x, int y, int w, int h);

  // The bytes the picture holds.
  uint64_t bytes() const { return uint64_t{4} * static_cast<uint64_t>(width_) * static_cast<uint64_t>(height_); }

  // Null for data that is not PNG, JPEG or GIF, does not decode, or claims
  // more than `max_pixels` or `max_bytes` (refused before the pixels are
  // allocated).
  static std::shared_ptr<Picture> Decode(const std::string& bytes, uint64_t max_pixels, uint64_t max_bytes);

 private:
  friend class PictureTarget;
  int width_ = 0;
  int height_ = 0;
  bool alpha_ = false;
  gdi::OwnedObject bitmap_;  // B, G, R, A bytes, premultiplied, top-down
  uint32_t* bits_ = nullptr;
};

}  // namespace platform::com
