/*
 * Stores a region as a list of disjoint half-open rectangles, sorted by band from top to bottom
 * and by left edge within a band. Boolean operations unpack that list into bands, cut both
 * operands into common horizontal slices, combine the spans of each slice and pack the result
 * again. The shape builders for rows, rounded rectangles and polygons produce one-pixel rows that
 * go through the same band joining. Hit tests stop early because of the sort order, and equality
 * compares lists directly because equal areas are reduced to equal lists. Whatever changes the
 * rectangles must call Finish afterwards, or the cached bounds go stale.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

using Spans = std::vector<std::pair<int, int>>;

// A horizontal strip covering rows top up to but not including bottom. Its spans are half-open
// too, sorted and disjoint.
struct Band {
  int top;
  int bottom;
  Spans spans;
};

// Inverted rectangles count as empty too, so callers may pass the raw result of an intersection.
bool EmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Starts a new band whenever top changes and takes the bottom from the band's first rectangle.
// This works only while rectangles of one band are adjacent and share both edges, as FromBands
// writes them.
std::vector<Band> ToBands(const RegionRects& rects) {
  std::vector<Band> bands;
  for (const RECT& r : rects) {
    if (bands.empty() || bands.back().top != r.top) bands.push_back(Band{r.top, r.bottom, {}});
    bands.back().spans.emplace_back(r.left, r.right);
  }
  return bands;
}

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case 1: return a && b;   // RGN_AND
    case 2: return a || b;   // RGN_OR
    case 3: return a != b;   // RGN_XOR
    case 4: return a && !b;  // RGN_DIFF
    default: return a;       // RGN_COPY
  }
}

// One-dimensional boolean combination of two sorted, disjoint span lists.
Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
  // Sweeps the edges of both lists from left to right. Even positions in ia and ib are left edges,
  // odd ones right edges. XOR of [0,10) and [4,6) changes state at 0, 4, 6 and 10 and yields [0,4)
  // and [6,10).
  Spans out;
  size_t ia = 0, ib = 0;
  bool in_a = false, in_b = false;
  int start = 0;
  bool inside = false;
  while (ia < a.size() * 2 || ib < b.size() * 2) {
    int xa = ia < a.size() * 2 ? (ia % 2 == 0 ? a[ia / 2].first : a[ia / 2].second) : INT32_MAX;
    int xb = ib < b.size() * 2 ? (ib % 2 == 0 ? b[ib / 2].first : b[ib / 2].second) : INT32_MAX;
    int x = std::min(xa, xb);
    // Edges of both lists at the same x are taken in one step. For OR of [0,5) and [5,9) the state
    // therefore stays true at 5 and a single span [0,9) results.
    if (xa == x) {
      in_a = ia % 2 == 0;
      ++ia;
    }
    if (xb == x) {
      in_b = ib % 2 == 0;
      ++ib;
    }
    bool now = Apply(mode, in_a, in_b);
    if (now != inside) {
      if (now) {
        start = x;
      } else if (x > start) {
        // Touching spans within one operand close and reopen at the same x. Extending the last
        // span keeps the output free of such seams.
        if (!out.empty() && out.back().second == start) {
          out.back().second = x;
        } else {
          out.emplace_back(start, x);
        }
      }
      inside = now;
    }
  }
  return out;
}

// Appends a band, joining it to the previous band when they touch and have
// the same spans.
void AppendBand(std::vector<Band>& bands, int top, int bottom, Spans spans) {
  // Dropping an empty band leaves a vertical gap, and the bottom == top test below then keeps the
  // bands on either side of it apart.
  if (spans.empty() || top >= bottom) return;
  if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans) {
    bands.back().bottom = bottom;
    return;
  }
  bands.push_back(Band{top, bottom, std::move(spans)});
}

// Emits rectangles by band, then from left to right. The early exits in Contains and Intersects
// depend on this order.
std::vector<RECT> FromBands(const std::vector<Band>& bands) {
  std::vector<RECT> rects;
  for (const Band& band : bands) {
    for (const auto& s : band.spans) rects.push_back(RECT{s.first, band.top, s.second, band.bottom});
  }
  return rects;
}

}  // namespace

Region::Region(const RECT& rect) {
  if (!EmptyRect(rect)) rects_.push_back(rect);
  Finish();
}

void Region::Finish() {
  if (rects_.empty()) {
    // An empty region has all-zero bounds, whatever its rectangles were before.
    bounds_ = RECT{0, 0, 0, 0};
    return;
  }
  bounds_ = rects_.front();
  for (const RECT& r : rects_) {
    bounds_.left = std::min(bounds_.left, r.left);
    bounds_.top = std::min(bounds_.top, r.top);
    bounds_.right = std::max(bounds_.right, r.right);
    bounds_.bottom = std::max(bounds_.bottom, r.bottom);
  }
}

bool Region::operator==(const Region& other) const {
  // The four-iterator form also compares lengths, so a region is not equal to one that merely
  // begins with the same rectangles.
  return std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), other.rects_.end(),
                    [](const RECT& a, const RECT& b) {
                      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                    });
}

// Row i covers y = top + i. A pair whose first is not below its second marks an empty row and
// leaves a gap.
Region Region::FromRows(int top, const std::vector<std::pair<int, int>>& rows) {
  std::vector<Band> bands;
  for (size_t i = 0; i < rows.size(); ++i) {
    Spans spans;
    if (rows[i].first < rows[i].second) spans.push_back(rows[i]);
    AppendBand(bands, top + static_cast<int>(i), top + static_cast<int>(i) + 1, std::move(spans));
  }
  Region r;
  r.rects_ = FromBands(bands);
  r.Finish();
  return r;
}

Region Region::FromRects(const std::vector<RECT>& rects) {
  Region result;
  for (const RECT& rect : rects) {
    if (EmptyRect(rect)) continue;
    // Adding one rectangle at a time as a union (mode 2) lets the input overlap and come in any
    // order. Each step rebuilds the whole list, so long inputs cost more than linearly.
    result = Combine(result, Region(rect), 2);
  }
  return result;
}

Region Region::RoundRect(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  int w = right - left;
  int h = bottom - top;
  if (w <= 0 || h <= 0) return Region();
  // Corners larger than the shape are cut down to it; at full width and height the four corners
  // meet and form an ellipse.
  int ew = std::min(std::abs(ellipse_width), w);
  int eh = std::min(std::abs(ellipse_height), h);
  // Corners below 2 pixels have nothing to round, and this keeps the divisor ry at 0.5 or more.
  if (ew < 2 || eh < 2) return Region(left, top, right, bottom);
  // Corner ellipses through pixel centres: centre at half the corner size,
  // radii half a pixel less.
  double cx = ew / 2.0, cy = eh / 2.0;
  double rx = (ew - 1) / 2.0, ry = (eh - 1) / 2.0;
  std::vector<std::pair<int, int>> rows(static_cast<size_t>(h));
  for (int i = 0; i < h; ++i) {
    double y = i + 0.5;
    // Measuring from the nearer edge makes the lower half mirror the upper one.
    double from_edge = std::min(y, h - y);  // distance of the row centre from the nearer edge
    int inset = 0;
    if (from_edge < cy) {
      double dy = (cy - from_edge) / ry;
      if (dy > 1.0 + 1e-9) {
        inset = w;  // no pixel of this row reaches the ellipse
      } else {
        // The first row has dy of about 1, and the max keeps rounding from handing sqrt a negative
        // number.
        double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Finds the first pixel whose centre lies on or inside the ellipse; 1e-9 absorbs rounding
        // when a centre is exactly on it. With 4 by 4 corners the insets of the first three rows
        // are 2, 1 and 0.
        inset = std::max(0, static_cast<int>(std::ceil(cx - dx - 0.5 - 1e-9)));
      }
    }
    int a = left + inset;
    int b = right - inset;
    rows[static_cast<size_t>(i)] = a < b ? std::make_pair(a, b) : std::make_pair(0, 0);
  }
  return FromRows(top, rows);
}

Region Region::Polygon(const POINT* points, int count, int fill_mode) {
  if (points == nullptr || count < 3) return Region();
  int min_y = points[0].y, max_y = points[0].y;
  for (int i = 1; i < count; ++i) {
    min_y = std::min(min_y, static_cast<int>(points[i].y));
    max_y = std::max(max_y, static_cast<int>(points[i].y));
  }
  std::vector<Band> bands;
  std::vector<std::pair<double, int>> crossings;
  for (int y = min_y; y < max_y; ++y) {
    // Vertices have integer coordinates, so a row centre never hits one and no crossing is counted
    // twice.
    double yc = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      // Horizontal edges cross no row centre and would divide by zero below.
      if (p.y == q.y) continue;
      bool down = q.y > p.y;
      double y0 = down ? p.y : q.y, y1 = down ? q.y : p.y;
      if (yc < y0 || yc >= y1) continue;
      double t = (yc - p.y) / static_cast<double>(q.y - p.y);
      crossings.emplace_back(p.x + t * (q.x - p.x), down ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      winding += crossings[k].second;
      // Winding mode fills wherever the running sum of edge directions is not zero; other modes
      // fill every second gap between crossings.
      bool inside = fill_mode == 2 ? winding != 0 : (k % 2 == 0);  // 2 = WINDING
      if (!inside) continue;
      // A pixel belongs to the span if its centre is at or right of the first crossing and left of
      // the second. Crossings 1.5 and 4.2 give a = 1 and b = 4, pixels 1 to 3.
      int a = static_cast<int>(std::ceil(crossings[k].first - 0.5));
      int b = static_cast<int>(std::ceil(crossings[k + 1].first - 0.5));
      if (a >= b) continue;
      // In winding mode neighbouring gaps can both be inside. They share an edge and must become
      // one span.
      if (!spans.empty() && spans.back().second >= a) {
        spans.back().second = std::max(spans.back().second, b);
      } else {
        spans.emplace_back(a, b);
      }
    }
    AppendBand(bands, y, y + 1, std::move(spans));
  }
  Region r;
  r.rects_ = FromBands(bands);
  r.Finish();
  return r;
}

int Region::complexity() const {
  if (rects_.empty()) return 1;  // NULLREGION
  return rects_.size() == 1 ? 2 : 3;
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects_) {
    // Later rectangles start at the same row or lower, so none of them can hold the point.
    if (r.top > y) break;
    if (y < r.bottom && x >= r.left && x < r.right) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& rect) const {
  if (EmptyRect(rect)) return false;
  for (const RECT& r : rects_) {
    if (r.top >= rect.bottom) break;
    if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left) return true;
  }
  return false;
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  Finish();
}

Region Region::Intersect(const RECT& rect) const {
  if (rects_.size() == 1) {
    // Two rectangles that do not overlap give an inverted one here, which the constructor turns
    // into an empty region.
    RECT r{std::max(rects_[0].left, rect.left), std::max(rects_[0].top, rect.top),
           std::min(rects_[0].right, rect.right), std::min(rects_[0].bottom, rect.bottom)};
    return Region(r);
  }
  return Combine(*this, Region(rect), 1);
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  if (mode == 5) return a;  // RGN_COPY
  std::vector<Band> ba = ToBands(a.rects_);
  std::vector<Band> bb = ToBands(b.rects_);
  std::vector<int> ys;
  ys.reserve((ba.size() + bb.size()) * 2);
  for (const Band& band : ba) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const Band& band : bb) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  // Cutting at every top and bottom means that each slice lies wholly inside or wholly outside any
  // band. Rectangles 0,0,10,10 and 5,5,15,15 give cuts 0, 5, 10 and 15; their union has spans
  // [0,10), [0,15) and [5,15).
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<Band> out;
  size_t ia = 0, ib = 0;
  // A lasting empty list lets sa and sb be references without copying spans.
  static const Spans kNone;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    int y0 = ys[k], y1 = ys[k + 1];
    while (ia < ba.size() && ba[ia].bottom <= y0) ++ia;
    while (ib < bb.size() && bb[ib].bottom <= y0) ++ib;
    const Spans& sa = ia < ba.size() && ba[ia].top <= y0 ? ba[ia].spans : kNone;
    const Spans& sb = ib < bb.size() && bb[ib].top <= y0 ? bb[ib].spans : kNone;
    // Modes 1 to 4 all give false where both operands are absent.
    if (sa.empty() && sb.empty()) continue;
    AppendBand(out, y0, y1, CombineSpans(sa, sb, mode));
  }
  Region r;
  r.rects_ = FromBands(out);
  r.Finish();
  return r;
}

}  // namespace platform::gdi
