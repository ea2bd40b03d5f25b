// Regions as sorted bands of non-overlapping rectangles (right and bottom
// edges exclusive), the form behind every HRGN and every clip.
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <utility>
#include <vector>

namespace platform::gdi {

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
  const std::vector<RECT>& rects() const { return rects_; }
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
  std::vector<RECT> rects_;
  RECT bounds_{0, 0, 0, 0};
};

// Regions behind handles, for the window layer.
std::optional<Region> RegionOf(HRGN region);
HRGN CreateRegionHandle(const Region& region);
// Replaces the shape behind an existing region handle.
bool SetRegionOf(HRGN handle, const Region& region);

}  // namespace platform::gdi
