// Fonts shared by every window of one kind: made for the first window that
// asks and released with the last one.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace billiards {

class SharedFont {
 public:
  constexpr SharedFont(const char* face, int32_t height, DWORD flags) : face_(face), height_(height), flags_(flags) {}
  SharedFont(const SharedFont&) = delete;
  SharedFont& operator=(const SharedFont&) = delete;

  int32_t users() const { return users_; }
  DWORD handle() const { return font_; }

 private:
  friend class FontUse;
  DWORD Acquire();
  void Release();

  const char* face_;
  int32_t height_;
  DWORD flags_;
  DWORD font_ = 0;
  int32_t users_ = 0;
};

// One window's hold on a shared font.
class FontUse {
 public:
  explicit FontUse(SharedFont& font) : font_(font) {}
  FontUse(const FontUse&) = delete;
  FontUse& operator=(const FontUse&) = delete;
  ~FontUse() {
    if (held_) font_.Release();
  }
  // The font, made when this is its first user; 0 when it cannot be made.
  DWORD Get() {
    if (!held_) held_ = font_.Acquire() != 0;
    return held_ ? font_.handle() : 0;
  }

 private:
  SharedFont& font_;
  bool held_ = false;
};

// A font of one window alone, released with it.
class OwnedFont {
 public:
  OwnedFont() = default;
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;
  ~OwnedFont() { Reset(); }
  // Makes the font (the previous one is released); 0 when it cannot be made.
  DWORD Make(const char* face, int32_t height, DWORD flags);
  void Reset();
  DWORD get() const { return font_; }

 private:
  DWORD font_ = 0;
};

}  // namespace billiards
