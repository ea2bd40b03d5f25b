// Rectangles, rounded rectangles, ellipses, lines, polygons and 3-D edges.
#include "gdi_internal.h"

#include <cstdlib>

namespace platform::gdi {

namespace {

// Dash patterns of one-pixel pens: on, off, on, off ... in pixels.
const std::vector<int>& DashPattern(int style) {
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6}, kDashDotDot{9, 3, 3, 3, 3, 3};
  // An empty pattern stands for a line without gaps; DrawPenLine tests for it with empty().
  static const std::vector<int> kSolid;
  switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return kSolid;
  }
}

void PutPixel(Paint& paint, int x, int y, uint32_t pixel, int rop2) {
  // Clipped pixels are dropped before the buffer is touched.
  if (!paint.clip.Contains(x, y)) return;
  PixelBuffer& px = *paint.pixels;
  if (px.bits_per_pixel() == 32) {
    // 32-bit pixels are changed in place. Other depths go through GetPixel and SetPixel, because
    // the raster operation needs the old value.
    uint32_t& d = px.Row32(y)[x];
    d = ApplyRop2(rop2, pixel, d);
  } else {
    px.SetPixel(x, y, ApplyRop2(rop2, pixel, px.GetPixel(x, y)));
  }
}

// A pen marked dc_pen takes its colour from the DC at drawing time, so a change there shows
// without selecting the pen again.
COLORREF PenColor(const PenObject& pen, const DcState& s) { return pen.dc_pen ? s.dc_pen_color : pen.color; }

// Fills a shape and outlines it with the pen: the outline is the shape's
// border of pen width, the brush fills the rest.
void DrawShape(Paint& paint, DcObject& dc, const Region& shape, bool fill) {
  const PenObject& pen = *dc.state.pen;
  int rop2 = dc.state.rop2;
  // With a null pen this stays the whole shape, and the brush covers all of it.
  Region inner = shape;
  if (pen.style != PS_NULL) {
    Region outline = Border(shape, pen.width, pen.width);
    // Outline and interior share no pixel, so operations such as XOR hit each pixel once.
    inner = shape.Subtract(outline);
    Region saved = paint.clip;
    // The outline is painted as its bounding box seen through a clip narrowed to the ring.
    paint.clip = paint.clip.Intersect(outline);
    FillSolid(paint, outline.bounds(), ColorToPixel(PenColor(pen, dc.state)), rop2);
    // The clip must be restored before the fill, since the interior lies entirely outside the
    // ring.
    paint.clip = std::move(saved);
  }
  if (fill) FillRegion(paint, inner, *dc.state.brush, rop2);
}

// Shape of Rectangle, RoundRect and Ellipse in pixel coordinates; without a
// pen the figure is a pixel smaller on the right and bottom.
Region FigureShape(const Paint& paint, const DcObject& dc, int l, int t, int r, int b, int ew, int eh, bool round) {
  RECT n = Normalized(l, t, r, b);
  RECT p = paint.ToPixels(n.left, n.top, n.right, n.bottom);
  if (dc.state.pen->style == PS_NULL) {
    p.right -= 1;
    p.bottom -= 1;
  }
  // The ew and eh arguments matter only for round figures; Rectangle passes zeros.
  if (!round) return Region(p);
  return Region::RoundRect(p.left, p.top, p.right, p.bottom, ew, eh);
}

// Runs f under the lock with a resolved target and returns its result. If Resolve returns false, f
// is skipped and the result is TRUE.
template <class F>
BOOL WithPaint(HDC hdc, F&& f) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Paint paint;
  if (!Resolve(*dc, &paint)) return TRUE;
  return f(*dc, paint);
}

}  // namespace

// A pixel is interior if its neighbours up to width away on the left and right and up to height
// away above and below are all in the region; the rest is border. A 10 by 10 square with width and
// height 1 keeps an 8 by 8 interior and a ring of 36 pixels. A rectangle no wider than twice the
// width is all border.
Region Border(const Region& region, int width, int height) {
  Region inner = region;
  // Every distance is tested, not just the largest, because a narrow gap close to a pixel could be
  // missed by the farthest shift alone.
  for (int k = 1; k <= width; ++k) {
    Region a = region, b = region;
    a.Offset(k, 0);
    b.Offset(-k, 0);
    inner = inner.Intersect(a).Intersect(b);
  }
  for (int k = 1; k <= height; ++k) {
    Region a = region, b = region;
    a.Offset(0, k);
    b.Offset(0, -k);
    inner = inner.Intersect(a).Intersect(b);
  }
  return region.Subtract(inner);
}

std::shared_ptr<BrushObject> BrushArgument(HBRUSH brush) {
  // Values 1 to 31 are system colour indexes plus one, following the Windows convention: 6 means
  // COLOR_WINDOW, which is 5. Zero is not remapped.
  if (brush >= 1 && brush <= 31) brush = GetSysColorBrush(static_cast<int>(brush) - 1);
  return Find<BrushObject>(brush, Kind::Brush);
}

void DrawPenLine(Paint& paint, const PenObject& pen, COLORREF color, int rop2, int x0, int y0, int x1, int y1,
                 bool last_pixel) {
  // Takes pixel coordinates, so callers add paint.dx and paint.dy first.
  if (pen.style == PS_NULL) return;
  uint32_t pixel = ColorToPixel(color);
  const std::vector<int>& dashes = DashPattern(pen.style);
  const DcState& s = paint.dc->state;
  bool opaque_gaps = s.bk_mode == OPAQUE;
  uint32_t gap_pixel = ColorToPixel(s.bk_color);
  // Pen width 0 draws one pixel wide.
  int w = std::max(1, pen.width);
  // Straight solid lines are rectangles.
  if (dashes.empty() && (x0 == x1 || y0 == y1)) {
    // Pixels from a towards b, b itself only with the last pixel.
    auto span = [last_pixel](int from, int to) -> std::pair<int, int> {
      // Without the last pixel, 2 to 5 gives [2,5), pixels 2 to 4, while 5 to 2 gives [3,6),
      // pixels 5 to 3. The start is kept in both directions, and equal ends give an empty span.
      if (to >= from) return {from, to + (last_pixel ? 1 : 0)};
      return {to + (last_pixel ? 0 : 1), from + 1};
    };
    // Even widths put the extra pixel below or to the right: for w = 4 the line covers one row
    // above y0 and two below it.
    int half = (w - 1) / 2;
    RECT r;
    if (y0 == y1) {
      auto [a, b] = span(x0, x1);
      r = RECT{a, y0 - half, b, y0 - half + w};
    } else {
      auto [a, b] = span(y0, y1);
      r = RECT{x0 - half, a, x0 - half + w, b};
    }
    FillSolid(paint, r, pixel, rop2);
    return;
  }
  // Bresenham's algorithm with dy kept negative, so one error term serves all directions. From
  // (0,0) to (3,1) it visits (0,0), (1,0), (2,1) and then the end (3,1).
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  size_t dash = 0;
  // The pattern starts afresh with each call, so every segment of a polyline begins with a dash.
  int dash_left = dashes.empty() ? 0 : dashes[0];
  for (;;) {
    bool at_end = x == x1 && y == y1;
    if (at_end && !last_pixel) break;
    bool on = dashes.empty() || dash % 2 == 0;
    // Gaps are painted in the background colour only in OPAQUE mode; otherwise the old pixels show
    // through.
    if (on || opaque_gaps) {
      uint32_t value = on ? pixel : gap_pixel;
      if (w == 1) {
        PutPixel(paint, x, y, value, rop2);
      } else {
        int half = (w - 1) / 2;
        // Wide sloped or dashed lines are drawn by stamping a w by w square at each step.
        FillSolid(paint, RECT{x - half, y - half, x - half + w, y - half + w}, value, rop2);
      }
    }
    // Counts steps in gaps as well as in dashes. PS_DASHDOT draws steps 0 to 8, skips 9 to 14,
    // draws 15 to 17, skips 18 to 23 and starts over.
    if (!dashes.empty() && --dash_left == 0) {
      dash = (dash + 1) % dashes.size();
      dash_left = dashes[dash];
    }
    if (at_end) break;
    int e2 = 2 * err;
    // Both tests use the e2 taken before either update, so a single step can move in x and y and
    // go diagonally.
    if (e2 >= dy) {
      err += dy;
      x += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      y += step_y;
    }
  }
}

}  // namespace platform::gdi

using namespace platform::gdi;

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = BrushArgument(brush);
  if (!rect || !b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return WithPaint(hdc, [&](DcObject&, Paint& paint) -> BOOL {
    // FillWithBrush gets pixel coordinates; rect itself stays logical.
    FillWithBrush(paint, paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom), *b, R2_COPYPEN);
    return TRUE;
  });
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = BrushArgument(brush);
  if (!rect || !b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return WithPaint(hdc, [&](DcObject&, Paint& paint) -> BOOL {
    RECT r = paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom);
    if (IsEmpty(r)) return TRUE;
    // The frame is one pixel thick and lies inside the rectangle.
    FillRegion(paint, Border(Region(r), 1, 1), *b, R2_COPYPEN);
    return TRUE;
  });
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return WithPaint(hdc, [&](DcObject&, Paint& paint) -> BOOL {
    // Inverting the same rectangle a second time restores the pixels.
    FillSolid(paint, paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom), 0, R2_NOT);
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return WithPaint(hdc, [&](DcObject&, Paint& paint) -> BOOL {
    RECT r = paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom);
    if (IsEmpty(r)) return TRUE;
    Region border = Border(Region(r), 1, 1);
    // Every other pixel of the frame is inverted.
    for (const RECT& part : border.rects()) {
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
          // The pattern is counted from the rectangle's own corner, so it is the same wherever the
          // rectangle lies. XOR with white makes a second call with the same rectangle erase the
          // frame; the parts do not overlap, so no pixel flips twice in one call.
          if (((x - r.left) + (y - r.top)) % 2 == 0) PutPixel(paint, x, y, 0xFFFFFF, R2_XORPEN);
        }
      }
    }
    return TRUE;
  });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return WithPaint(hdc, [&](DcObject& dc, Paint& paint) -> BOOL {
    DrawShape(paint, dc, FigureShape(paint, dc, left, top, right, bottom, 0, 0, false), true);
    return TRUE;
  });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  return WithPaint(hdc, [&](DcObject& dc, Paint& paint) -> BOOL {
    // The corner sizes are passed on as given; Region::RoundRect takes their absolute values and
    // limits them to the figure.
    DrawShape(paint, dc, FigureShape(paint, dc, left, top, right, bottom, ellipse_width, ellipse_height, true), true);
    return TRUE;
  });
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return WithPaint(hdc, [&](DcObject& dc, Paint& paint) -> BOOL {
    // Taken from the full size even when a null pen shrinks the figure by a pixel;
    // Region::RoundRect cuts the corners down to fit.
    int w = std::abs(right - left), h = std::abs(bottom - top);
    DrawShape(paint, dc, FigureShape(paint, dc, left, top, right, bottom, w, h, true), true);
    return TRUE;
  });
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The old position is handed out before it is overwritten, and old may be null. Positions are
  // kept in logical coordinates.
  if (old) *old = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  POINT from = dc->state.position;
  // The position moves before Resolve is tried, so it advances even when nothing can be drawn.
  // WithPaint would skip this step in that case.
  dc->state.position = POINT{x, y};
  Paint paint;
  if (!Resolve(*dc, &paint)) return TRUE;
  const PenObject& pen = *dc->state.pen;
  // The end pixel is left out, so a following LineTo draws it as its start and joints are not
  // painted twice.
  DrawPenLine(paint, pen, PenColor(pen, dc->state), dc->state.rop2, from.x + paint.dx, from.y + paint.dy,
              x + paint.dx, y + paint.dy, false);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return WithPaint(hdc, [&](DcObject& dc, Paint& paint) -> BOOL {
    const PenObject& pen = *dc.state.pen;
    // Three points give two segments, and the final point stays undrawn. The DC's current position
    // is neither used nor changed.
    for (int i = 0; i + 1 < count; ++i) {
      DrawPenLine(paint, pen, PenColor(pen, dc.state), dc.state.rop2, points[i].x + paint.dx, points[i].y + paint.dy,
                  points[i + 1].x + paint.dx, points[i + 1].y + paint.dy, false);
    }
    return TRUE;
  });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  // Two points are accepted: Region::Polygon then fills nothing and only the outline is drawn,
  // there and back.
  if (!points || count < 2) return FALSE;
  return WithPaint(hdc, [&](DcObject& dc, Paint& paint) -> BOOL {
    std::vector<POINT> moved(points, points + count);
    for (POINT& p : moved) {
      p.x += paint.dx;
      p.y += paint.dy;
    }
    // Filling comes first so that the pen, which runs along the edge, ends up on top of the brush.
    FillRegion(paint, Region::Polygon(moved.data(), count, dc.state.poly_fill_mode), *dc.state.brush, dc.state.rop2);
    const PenObject& pen = *dc.state.pen;
    for (int i = 0; i < count; ++i) {
      const POINT& a = moved[static_cast<size_t>(i)];
      // The remainder joins the last point to the first. Each vertex is drawn once, as the start
      // of its segment.
      const POINT& b = moved[static_cast<size_t>((i + 1) % count)];
      DrawPenLine(paint, pen, PenColor(pen, dc.state), dc.state.rop2, a.x, a.y, b.x, b.y, false);
    }
    return TRUE;
  });
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  return WithPaint(hdc, [&](DcObject&, Paint& paint) -> BOOL {
    // Works on a logical copy that shrinks as edges are drawn; the conversion to pixels happens in
    // line.
    RECT r = *rect;
    // Colours of the outer and inner borders: top-left, bottom-right.
    auto colors = [&](bool outer) -> std::pair<int, int> {
      // BF_MONO wins over BF_FLAT, and either overrides the raised and sunken colours.
      if (flags & BF_MONO) return outer ? std::make_pair(COLOR_WINDOWFRAME, COLOR_WINDOWFRAME)
                                        : std::make_pair(COLOR_WINDOW, COLOR_WINDOW);
      if (flags & BF_FLAT) return outer ? std::make_pair(COLOR_3DSHADOW, COLOR_3DSHADOW)
                                        : std::make_pair(COLOR_3DFACE, COLOR_3DFACE);
      if (outer) {
        if (edge & BDR_RAISEDOUTER) return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return {COLOR_3DSHADOW, COLOR_3DHILIGHT};
      }
      if (edge & BDR_RAISEDINNER) return {COLOR_3DHILIGHT, COLOR_3DSHADOW};
      return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    };
    auto line = [&](int l, int t, int rr, int b, int color) {
      FillSolid(paint, paint.ToPixels(l, t, rr, b), ColorToPixel(GetSysColor(color)), R2_COPYPEN);
    };
    for (int pass = 0; pass < 2; ++pass) {
      bool outer = pass == 0;
      // A border that was not asked for takes up no space, so the other one moves to the outside.
      if (!(edge & (outer ? BDR_OUTER : BDR_INNER))) continue;
      auto [light, dark] = colors(outer);
      if (flags & BF_LEFT) line(r.left, r.top, r.left + 1, r.bottom, light);
      if (flags & BF_TOP) line(r.left, r.top, r.right, r.top + 1, light);
      // Drawn after the left and top edges, so the corners they share end up in the dark colour.
      if (flags & BF_RIGHT) line(r.right - 1, r.top, r.right, r.bottom, dark);
      if (flags & BF_BOTTOM) line(r.left, r.bottom - 1, r.right, r.bottom, dark);
      // Only sides that were drawn move inwards. With both borders on all four sides, 0,0,20,20
      // becomes 2,2,18,18.
      if (flags & BF_LEFT) r.left += 1;
      if (flags & BF_TOP) r.top += 1;
      if (flags & BF_RIGHT) r.right -= 1;
      if (flags & BF_BOTTOM) r.bottom -= 1;
    }
    if (flags & BF_MIDDLE) {
      line(r.left, r.top, r.right, r.bottom, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    }
    // Returns the space left inside the edges, in the caller's logical coordinates.
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
  });
}
