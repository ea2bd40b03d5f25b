/*
 * Wraps engine font handles in two ways: SharedFont counts its users and releases the font with
 * the last one, while OwnedFont holds a single font and replaces it on each Make.
 */
#include "billiards/table/fonts.h"

#include "engine/pool/object_pools.h"

namespace billiards {

DWORD SharedFont::Acquire() {
  if (font_ == 0) font_ = engine::CreateXFont(face_, height_, flags_, 0);
  // A failed creation is not counted, so it needs no Release, and the next Acquire tries again.
  if (font_ == 0) return 0;
  ++users_;
  return font_;
}

void SharedFont::Release() {
  if (users_ > 0 && --users_ == 0 && font_ != 0) {
    engine::ReleaseXFont(font_);
    font_ = 0;
  }
}

DWORD OwnedFont::Make(const char* face, int32_t height, DWORD flags) {
  Reset();
  font_ = engine::CreateXFont(face != nullptr ? face : "", height, flags, 0);
  return font_;
}

void OwnedFont::Reset() {
  if (font_ != 0) engine::ReleaseXFont(font_);
  font_ = 0;
}

}  // namespace billiards
