/*
 * Keeps a short list of changed rectangles for a drawing canvas, has the picture redrawn inside
 * them and copies them to a window. InvalidateRect clips a change to the canvas and fits it into
 * at most kMaxDirty slots. Flush merges overlapping slots and replays the drawing into them, and
 * Present then copies them to the window and empties the list, so Flush has to come first. Once
 * Present has turned a hidden canvas to presented, Flush drops changes instead of drawing them,
 * until SetRegion puts the state back to drawing.
 */
#include "chess/engine/canvas_dc.h"

#include "chess/engine/images.h"
#include "engine/base/utility.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

namespace chess::engine {
namespace {

// Only a shared edge does not count.
bool StrictlyOverlap(const RECT& a, const RECT& b) {
  return a.left < b.right && a.top < b.bottom && a.right > b.left && a.bottom > b.top;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b) {
  RECT joined;
  ::engine::RectUnion(&joined, &a, &b);
  return joined;
}

// Returned in 64 bits so that InvalidateRect can square the difference of two centres without
// overflow. Odd widths round down: 10 to 21 gives 15.
int64_t CentreX(const RECT& r) { return r.left + (r.right - r.left) / 2; }
int64_t CentreY(const RECT& r) { return r.top + (r.bottom - r.top) / 2; }

}  // namespace

// Finds the root bit by bit with shifts and subtractions, rounded down. For 10, bit starts at 4:
// 10 >= 4 leaves n 6 and root 4; then bit 1: 6 >= 5 leaves n 1 and root 3.
uint32_t CanvasDC::IntegerSqrt(uint64_t n) {
  uint64_t root = 0;
  uint64_t bit = uint64_t{1} << 62;
  while (bit > n) bit >>= 2;
  while (bit != 0) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<uint32_t>(root);
}

BOOL CanvasDC::Startup(HWND window) {
  if (window == 0) return TRUE;
  ::engine::PresentSetup setup{::engine::kPresentSetupSize, 0, nullptr, 0};
  return Setup(window, &setup);
}

BOOL CanvasDC::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return FALSE;
  // The same size keeps the bitmap and its contents, and marks nothing dirty.
  if (bitmap() != nullptr && width == Width() && height == Height()) return TRUE;
  if (!::engine::CanvasDC::Resize(width, height)) return FALSE;
  InvalidateAll();
  return TRUE;
}

RECT CanvasDC::LastDirty() const { return dirtyCount_ != 0 ? dirty_[lastDirty_] : RECT{}; }

void CanvasDC::InvalidateRect(const RECT* rect, RECT* previous) {
  // With an empty list the caller's rectangle is left as it was.
  if (previous != nullptr && dirtyCount_ != 0) *previous = dirty_[lastDirty_];
  if (rect == nullptr) {
    dirty_[0] = GetRect();
    dirtyCount_ = 1;
    lastDirty_ = 0;
    return;
  }
  RECT inside;
  const RECT& canvas = GetRect();
  if (!::engine::RectIntersect(&inside, rect, &canvas)) return;
  if (dirtyCount_ == 0) {
    dirty_[0] = inside;
    dirtyCount_ = 1;
    lastDirty_ = 0;
    return;
  }
  for (uint32_t i = 0; i < dirtyCount_; ++i) {
    if (StrictlyOverlap(dirty_[i], inside)) {
      // The grown slot may now overlap another one; Consolidate deals with that in Flush.
      dirty_[i] = Union(dirty_[i], inside);
      lastDirty_ = i;
      return;
    }
  }
  if (dirtyCount_ < kMaxDirty) {
    lastDirty_ = dirtyCount_++;
    dirty_[lastDirty_] = inside;
    return;
  }
  // All slots are taken, so the change joins the slot with the nearest centre. Centres 3 and 4
  // pixels apart on the two axes are at distance 5.
  uint32_t nearest = 0;
  uint32_t best = UINT32_MAX;
  for (uint32_t i = 0; i < dirtyCount_; ++i) {
    int64_t dx = CentreX(dirty_[i]) - CentreX(inside), dy = CentreY(dirty_[i]) - CentreY(inside);
    uint32_t distance = IntegerSqrt(static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dy * dy));
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  dirty_[nearest] = Union(dirty_[nearest], inside);
  lastDirty_ = nearest;
}

uint32_t CanvasDC::SetBlendMode(uint32_t mode) {
  if (mode < ::engine::kBlendAlpha || mode > ::engine::kBlendGrey) return 0;
  return ::engine::CanvasDC::SetBlendMode(mode);
}

int32_t CanvasDC::SetRegion(int which, const RECT* rect, RECT* previous) {
  RECT& region = regions_[which & 1];
  if (previous != nullptr) *previous = region;
  region = rect != nullptr && !IsEmpty(*rect) ? *rect : RECT{};
  // Two non-empty regions switch to region mode and replace the dirty list with just these two;
  // otherwise the whole canvas becomes dirty.
  if (!IsEmpty(regions_[0]) && !IsEmpty(regions_[1])) {
    regionMode_ = 1;
    dirtyCount_ = 0;
    InvalidateRect(&regions_[0], nullptr);
    InvalidateRect(&regions_[1], nullptr);
  } else {
    regionMode_ = 0;
    InvalidateAll();
    visibility_ = kVisibilityDrawing;
  }
  return regionMode_;
}

void CanvasDC::Consolidate() {
  for (uint32_t i = 0; i < dirtyCount_; ++i) {
    if (IsEmpty(dirty_[i])) continue;
    for (uint32_t j = i + 1; j < dirtyCount_; ++j) {
      if (!IsEmpty(dirty_[j]) && StrictlyOverlap(dirty_[i], dirty_[j])) {
        // The union goes into the later slot, which the outer loop still has to visit, so it can
        // merge onwards. The earlier slot stays in the list as an empty rectangle, which the loops
        // here and in Present skip.
        dirty_[j] = Union(dirty_[i], dirty_[j]);
        dirty_[i] = RECT{};
        break;
      }
    }
  }
}

BOOL CanvasDC::Flush() {
  if (visibility_ == kVisibilityPresented) {
    dirtyCount_ = 0;
    lastDirty_ = 0;
    return TRUE;
  }
  if (pendingClear_ != 0) {
    // The clear has to precede the replay, or it would wipe what was just drawn.
    if (bitmap() != nullptr) bitmap()->Clear(pendingClear_);
    pendingClear_ = 0;
    InvalidateAll();
  }
  Consolidate();
  for (uint32_t i = 0; i < dirtyCount_; ++i) ReplayInto(dirty_[i]);
  return TRUE;
}

BOOL CanvasDC::Present(HWND window) {
  if (dirtyCount_ != 0 && bitmap() != nullptr) {
    const platform::user::WindowDC dc(window);  // for the time of one present
    if (dc.get() != 0) {
      for (uint32_t i = 0; i < dirtyCount_; ++i) {
        const RECT area = dirty_[i];
        dirty_[i] = RECT{};
        if (IsEmpty(area)) continue;
        int32_t w = area.right - area.left, h = area.bottom - area.top;
        bitmap()->DrawToDC(dc.get(), area.left, area.top, w, h, area.left, area.top, w, h);
      }
    }
  }
  dirtyCount_ = 0;
  lastDirty_ = 0;
  if (visibility_ == kVisibilityHidden) visibility_ = kVisibilityPresented;
  return TRUE;
}

BOOL CanvasDC::SaveImage(const char* path, uint32_t type) const {
  return ::engine::CanvasDC::SaveImage(path, CoreImageType(type));
}

}  // namespace chess::engine
