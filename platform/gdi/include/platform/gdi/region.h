// Regions as sorted bands of non-overlapping rectangles (right and bottom
// edges exclusive), the form behind every HRGN and every clip.
#pragma once

#include "platform/wintypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace platform::gdi {

// The rectangles of a region. A few are kept in place, so the simple regions
// of window DCs and clips need no heap memory.
class RegionRects {
 public:
  RegionRects() = default;
  RegionRects(const RegionRects&) = default;
  RegionRects& operator=(const RegionRects&) = default;
  RegionRects(RegionRects&& other) noexcept
      : in_place_(other.in_place_), count_(other.count_), heap_(std::move(other.heap_)) {
    other.count_ = 0;
  }
  RegionRects& operator=(RegionRects&& other) noexcept {
    in_place_ = other.in_place_;
    count_ = other.count_;
    heap_ = std::move(other.heap_);
    other.count_ = 0;
    return *this;
  }
  RegionRects& operator=(std::vector<RECT>&& rects) {
    if (rects.size() <= kInPlace) {
      count_ = rects.size();
      for (size_t i = 0; i < count_; ++i) in_place_[i] = rects[i];
      heap_.clear();
    } else {
      count_ = rects.size();
      heap_ = std::move(rects);
    }
    return *this;
  }

  void push_back(const RECT& rect) {
    if (count_ < kInPlace) {
      in_place_[count_++] = rect;
      return;
    }
    if (count_ == kInPlace) heap_.assign(in_place_.begin(), in_place_.end());
    heap_.push_back(rect);
    ++count_;
  }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const RECT* data() const { return count_ <= kInPlace ? in_place_.data() : heap_.data(); }
  RECT* data() { return count_ <= kInPlace ? in_place_.data() : heap_.data(); }
  const RECT* begin() const { return data(); }
  const RECT* end() const { return data() + count_; }
  RECT* begin() { return data(); }
  RECT* end() { return data() + count_; }
  const RECT& operator[](size_t i) const { return data()[i]; }
  const RECT& front() const { return data()[0]; }

 private:
  static constexpr size_t kInPlace = 4;
  std::array<RECT, kInPlace> in_place_{};
  size_t count_ = 0;
  std::vector<RECT> heap_;  // all of them once there are more than kInPlace
};

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  Region(int left, int top, int right, int bottom) : Region(RECT{left, top, right, bottom}) {}

  // One run [left, right) per row, rows from `top` down; empty runs allowed.
  static Region FromRows(int top, const std::vector<std::pair<int, int>>& rows);
  // Any rectangles, overlapping or not.
  static Region FromRects(const std::vector<RECT>& rects);
  // The shape of RoundRect and CreateRoundRectRgn: [left, right) x [top, bottom)
  // with corner ellipses of the given size; a corner size of the whole box
  // gives an ellipse.
  static Region RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
  // Scan-converted polygon (pixel centres inside; ALTERNATE or WINDING).
  static Region Polygon(const POINT* points, int count, int fill_mode);

  bool empty() const { return rects_.empty(); }
  const RegionRects& rects() const { return rects_; }
  RECT bounds() const { return bounds_; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const;

  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rect) const;
  void Offset(int dx, int dy);

  static Region Combine(const Region& a, const Region& b, int mode);
  Region Intersect(const Region& other) const { return Combine(*this, other, 1); }
  Region Intersect(const RECT& rect) const;
  Region Union(const Region& other) const { return Combine(*this, other, 2); }
  Region Subtract(const Region& other) const { return Combine(*this, other, 4); }

  bool operator==(const Region& other) const;

 private:
  void Finish();
  RegionRects rects_;
  RECT bounds_{0, 0, 0, 0};
};

// Regions behind handles, for the window layer.
std::optional<Region> RegionOf(HRGN region);
HRGN CreateRegionHandle(const Region& region);
// Replaces the shape behind an existing region handle.
bool SetRegionOf(HRGN handle, const Region& region);

}  // namespace platform::gdi
