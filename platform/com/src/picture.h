// Pictures of pages: PNG, JPEG and GIF (first frame) decoded into 32-bit premultiplied pixels,
// drawn through a DIB section.
#pragma once

#include "platform/gdi/owned.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // Null for data that is not PNG, JPEG or GIF or does not decode.
  static std::shared_ptr<Picture> Decode(const std::string& bytes);

 private:
  int width_ = 0;
  int height_ = 0;
  bool alpha_ = false;
  std::vector<uint32_t> pixels_;  // B, G, R, A bytes, premultiplied
  gdi::OwnedObject bitmap_;
};

}  // namespace platform::com
