// The default non-client look: outer frames, captions with their buttons,
// client and static edges, in the classic look of the layer's metrics.
#include "surfaces.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/user/winuser.h"

#include <algorithm>

namespace platform::display::detail {
namespace {

// Draws the classic non-client area of a window: border, caption, then sunken edges.
// PaintWindowFrame works from the outside in on one rectangle in window coordinates, shrinking it
// after a part is drawn so that the next starts where the last ended. DrawCaption gets the caption
// strip, places its buttons from the right through DrawCaptionButton and DrawGlyph, and leaves the
// remaining width to the title. Fill skips empty rectangles, so callers may pass bands of no
// width.
void Fill(HDC dc, const RECT& r, int colour) {
  if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, GetSysColorBrush(colour));
}

// A band of `width` pixels inside `r`, in one colour.
void Band(HDC dc, const RECT& r, int width, int colour) {
  // The strips overlap at the corners, which does not show because they share one colour.
  Fill(dc, {r.left, r.top, r.right, r.top + width}, colour);
  Fill(dc, {r.left, r.bottom - width, r.right, r.bottom}, colour);
  Fill(dc, {r.left, r.top, r.left + width, r.bottom}, colour);
  Fill(dc, {r.right - width, r.top, r.right, r.bottom}, colour);
}

enum class Glyph { Close, Maximize, Restore, Minimize };

void DrawGlyph(HDC dc, const RECT& b, Glyph glyph, COLORREF colour) {
  gdi::OwnedObject brush(CreateSolidBrush(colour));
  auto box = [&](int l, int t, int r, int btm) {
    RECT x{l, t, r, btm};
    FillRect(dc, &x, static_cast<HBRUSH>(brush.get()));
  };
  int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  switch (glyph) {
    case Glyph::Close:
      // Two strokes of two pixels from corner to corner of an 8 x 7 box.
      for (int i = 0; i < 7; ++i) {
        // At i = 0 the strokes start at cx - 4 and cx + 2; at i = 3 both cover cx - 1 to cx + 1,
        // where they cross.
        box(cx - 4 + i, cy - 4 + i, cx - 2 + i, cy - 3 + i);
        box(cx + 2 - i, cy - 4 + i, cx + 4 - i, cy - 3 + i);
      }
      break;
    case Glyph::Maximize: {
      RECT r{cx - 4, cy - 4, cx + 5, cy + 4};
      FrameRect(dc, &r, static_cast<HBRUSH>(brush.get()));
      // FrameRect draws a one-pixel outline; this second line thickens the top edge into a title
      // bar.
      box(r.left, r.top + 1, r.right, r.top + 2);
      break;
    }
    case Glyph::Restore: {
      RECT back{cx - 2, cy - 5, cx + 5, cy + 1};
      FrameRect(dc, &back, static_cast<HBRUSH>(brush.get()));
      box(back.left, back.top + 1, back.right, back.top + 2);
      RECT front{cx - 5, cy - 2, cx + 2, cy + 4};
      // Covers the part of the back box that lies behind the front one, so the back box must be
      // drawn first.
      Fill(dc, {front.left + 1, front.top + 2, front.right - 1, front.bottom - 1}, COLOR_3DFACE);
      FrameRect(dc, &front, static_cast<HBRUSH>(brush.get()));
      box(front.left, front.top + 1, front.right, front.top + 2);
      break;
    }
    case Glyph::Minimize:
      box(cx - 4, cy + 2, cx + 2, cy + 4);
      break;
  }
}

// One caption button in the 18-pixel zone ending at `right`.
void DrawCaptionButton(HDC dc, int right, const RECT& caption, Glyph glyph, bool enabled) {
  // With `right` at 100 the button spans 84 to 98, which leaves 2 pixels free on both sides of its
  // zone.
  RECT b{right - 16, caption.top + 2, right - 2, caption.bottom - 2};
  Fill(dc, b, COLOR_3DFACE);
  DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
  DrawGlyph(dc, b, glyph, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void DrawCaption(HWND hwnd, HDC dc, RECT caption, DWORD style, DWORD ex, bool active) {
  // The last line of the caption height is the frame's face.
  Fill(dc, {caption.left, caption.bottom - 1, caption.right, caption.bottom}, COLOR_3DFACE);
  caption.bottom -= 1;
  COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  // Vertex colours have 16 bits per channel, so the 8-bit values move to the high byte: 0x80
  // becomes 0x8000.
  TRIVERTEX v[2] = {
      {caption.left, caption.top, static_cast<COLOR16>(GetRValue(from) << 8), static_cast<COLOR16>(GetGValue(from) << 8),
       static_cast<COLOR16>(GetBValue(from) << 8), 0},
      {caption.right, caption.bottom, static_cast<COLOR16>(GetRValue(to) << 8), static_cast<COLOR16>(GetGValue(to) << 8),
       static_cast<COLOR16>(GetBValue(to) << 8), 0}};
  GRADIENT_RECT mesh{0, 1};
  GradientFill(dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H);
  int x = caption.right;
  if (style & WS_SYSMENU) {
    DrawCaptionButton(dc, x, caption, Glyph::Close, true);
    x -= 18;
    if (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) {
      // With caption.right at 200, Close takes 184 to 198, Maximize 166 to 180 and Minimize 148 to
      // 162.
      x -= 2;
      if (style & WS_MAXIMIZEBOX) {
        DrawCaptionButton(dc, x + 2, caption, (style & WS_MAXIMIZE) ? Glyph::Restore : Glyph::Maximize, true);
        x -= 18;
      }
      if (style & WS_MINIMIZEBOX) DrawCaptionButton(dc, x + 2, caption, Glyph::Minimize, true);
    }
  }
  char text[256];
  int n = GetWindowTextA(hwnd, text, sizeof(text));
  if (n <= 0) return;
  bool tool = (ex & WS_EX_TOOLWINDOW) != 0;
  // A negative height asks for the character height rather than the cell height.
  gdi::OwnedObject font(CreateFontA(tool ? -11 : -12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                    ANTIALIASED_QUALITY, 0, "宋体"));
  // Declared after the font and so destroyed before it: the selection ends while the font still
  // exists.
  gdi::ScopedSelect select(dc, font.get());
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old_colour = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // In the example above x is 162, so the title ends at 142, clear of Minimize. The max keeps the
  // rectangle from turning inside out in a narrow window.
  RECT t{caption.left + 4, caption.top, std::max<int>(caption.left + 4, x - 20), caption.bottom};
  DrawTextA(dc, text, n, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
}

}  // namespace

void PaintWindowFrame(HWND hwnd, bool active) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  if (style & WS_MINIMIZE) return;
  bool thick = (style & WS_THICKFRAME) != 0;
  // Thick beats dialog, and dialog beats border. WS_CAPTION contains the WS_DLGFRAME bit, so a
  // captioned window without a thick frame gets the dialog frame.
  bool dialog = !thick && ((style & WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME));
  bool border = !thick && !dialog && (style & WS_BORDER);
  // WS_CAPTION is two bits, one of them WS_BORDER, so the full mask must match or a plain border
  // would count as a caption.
  bool caption = (style & WS_CAPTION) == WS_CAPTION;
  if (!thick && !dialog && !border && !caption && !(ex & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) return;
  RECT window;
  if (!GetWindowRect(hwnd, &window)) return;
  // The window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  if (thick || dialog) {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // BF_ADJUST has already taken the 2 pixels of the raised edge off `r`; a metric of 4 leaves a
    // band of 2.
    int rest = (thick ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME)) - 2;
    Band(dc, r, rest, thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_3DFACE);
    InflateRect(&r, -rest, -rest);
  } else if (border) {
    Band(dc, r, 1, COLOR_WINDOWFRAME);
    InflateRect(&r, -1, -1);
  }
  if (caption) {
    int height = GetSystemMetrics((ex & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    DrawCaption(hwnd, dc, RECT{r.left, r.top, r.right, r.top + height}, style, ex, active);
    r.top += height;
  }
  // BF_ADJUST shrinks `r` again, so a window with both styles gets the static edge inside the
  // client edge.
  if (ex & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (ex & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::display::detail
