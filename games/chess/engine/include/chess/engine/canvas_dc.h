// The canvas of this generation: the core's canvas (Bitmap, scene lists,
// recording and replay) with a list of up to 32 dirty rectangles, one replay
// and one copy to the window per rectangle, a deferred clear colour,
// visibility states and two region rectangles.
#pragma once

#include "engine/surface/canvas_dc.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace chess::engine {

enum Visibility : int32_t {
  kVisibilityDrawing = 0,
  kVisibilityPresented = 1,  // hidden and presented once: scenes draw nothing
  kVisibilityHidden = 2,
};

class CanvasDC : public ::engine::CanvasDC {
 public:
  static constexpr uint32_t kMaxDirty = 32;

  // Window canvases draw into a DIB section selected into a memory DC;
  // without a window the canvas is a plain Bitmap.
  BOOL Startup(HWND window);
  // 0 for a zero size; the same size succeeds at once; otherwise the canvas
  // is recreated (a large enough Bitmap stays) and all of it dirty.
  BOOL Resize(int32_t width, int32_t height);

  // Adds a dirty rectangle: null makes the canvas the one entry; otherwise
  // the part on the canvas joins the first entry it strictly overlaps, or is
  // appended, or (with 32 entries) merges into the entry with the nearest
  // centre. `previous` receives the entry last added or merged into.
  void InvalidateRect(const RECT* rect, RECT* previous);
  void InvalidateAll() { InvalidateRect(nullptr, nullptr); }
  uint32_t DirtyCount() const { return dirtyCount_; }
  const RECT& DirtyAt(uint32_t index) const { return dirty_[index]; }
  // The entry last added or merged into (empty without entries).
  RECT LastDirty() const;

  // Filled over the whole canvas when the next scene ends; 0 = none.
  void SetClearColor(uint32_t color) { pendingClear_ = color; }
  uint32_t PendingClearColor() const { return pendingClear_; }
  // Modes 1 to 4: the previous mode; anything else 0 and no change.
  uint32_t SetBlendMode(uint32_t mode);

  void SetVisibility(int32_t state) { visibility_ = state; }
  int32_t GetVisibility() const { return visibility_; }

  // Region 0 or 1; null or an empty rectangle clears it. Returns the region
  // mode: 1 while both regions are set (then exactly they are dirty), else 0
  // (then the whole canvas is dirty and drawing resumes).
  int32_t SetRegion(int which, const RECT* rect, RECT* previous);
  const RECT& Region(int which) const { return regions_[which & 1]; }
  int32_t RegionMode() const { return regionMode_; }

  // Ends a scene: the pending clear, then the entries consolidated and the
  // scene replayed once per entry.
  BOOL Flush();
  // Copies each dirty entry to the window and empties the list.
  BOOL Present(HWND window);
  // Type codes 33 to 37 (any other is QMX).
  BOOL SaveImage(const char* path, uint32_t type) const;

  // The largest r with r * r <= n (bit-pair method).
  static uint32_t IntegerSqrt(uint64_t n);

 private:
  void Consolidate();

  uint32_t pendingClear_ = 0;
  int32_t visibility_ = kVisibilityDrawing;
  RECT dirty_[kMaxDirty]{};
  uint32_t lastDirty_ = 0;
  uint32_t dirtyCount_ = 0;
  RECT regions_[2]{};
  int32_t regionMode_ = 0;
};

}  // namespace chess::engine
