/*
 * Gives a window a soft shadow, drawn in a second, layered window that follows it. Create makes
 * that window and replaces the procedure of the shadowed one; from then on ParentProc finds the
 * object in a shared map and HandleParent turns size, move and show messages into redraws, moves
 * or hiding. A redraw reads the window's outline row by row, computes a premultiplied picture from
 * it and hands that to the layered window. Initialize has to run before Create, which otherwise
 * does nothing. While desktop composition is on, the shadow stays hidden.
 */
#include "QrLib/Controls/QrShandowCtrl.h"

#include "platform/display/layered.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/module.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace QrLib {
namespace {

using UpdateLayeredWindowFn = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
using DwmIsCompositionEnabledFn = HRESULT (*)(BOOL*);

constexpr const char* kShadowClass = "QrShandowCtrl";

// A shadowed window: its shadow object (null once that object is gone) and
// the procedure it had before.
struct Shadowed {
  QrShandowCtrl* ctrl = nullptr;
  WNDPROC saved = nullptr;
};

struct ShadowState {
  bool initialized = false;
  UpdateLayeredWindowFn update_layered = nullptr;
  DwmIsCompositionEnabledFn composition_enabled = nullptr;
  HINSTANCE instance = 0;
  // An entry outlives its shadow object, because the window still runs ParentProc and needs the
  // saved procedure. It goes away at WM_NCDESTROY.
  std::map<HWND, Shadowed> shadows;
};

ShadowState& State() {
  static ShadowState state;
  return state;
}

bool CompositionOn() {
  BOOL on = FALSE;
  auto fn = State().composition_enabled;
  // A system without the function, or a call that fails, counts as composition off, so the shadow
  // is drawn there.
  return fn && fn(&on) >= 0 && on;
}

// The colour at alpha a, premultiplied.
uint32_t Premultiplied(COLORREF colour, int a) {
  // Layered windows with per-pixel alpha expect channels already scaled by it: red 200 at alpha
  // 128 becomes 200 * 128 / 255 = 100. The alpha must lie within 0 to 255 to fit its byte.
  const uint32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  const uint32_t alpha = static_cast<uint32_t>(a);
  return alpha << 24 | (r * alpha / 255) << 16 | (g * alpha / 255) << 8 | (b * alpha / 255);
}

}  // namespace

// ---- the picture ------------------------------------------------------------

std::vector<uint32_t> QrShandowCtrl::MakeShadow(int width, int height, const std::vector<Span>& rows,
                                                const Settings& settings) {
  // The picture is the window plus a margin of Z on each side, rows from the top: a 100 by 50
  // window with size 5 gives 110 by 60. The shape is shrunk if needed, its edge is blurred with a
  // round kernel, the inside is filled, and the area under the window is cleared.
  const int W = width, H = height;
  const int D = settings.darkness, S = settings.sharpness, Z = settings.size;
  const int X = settings.x_offset, Y = settings.y_offset;
  const int SW = W + 2 * Z, SH = H + 2 * Z;
  if (SW <= 0 || SH <= 0 || W <= 0 || H <= 0) return {};
  std::vector<uint32_t> image(static_cast<size_t>(SW) * SH, 0);
  // A row without pixels has left at or beyond right. These extreme values also win the max and
  // min in the shrinking below, so an empty row empties its neighbours.
  const Span empty{W, 0};
  auto own = [&](int y) { return y >= 0 && y < static_cast<int>(rows.size()) ? rows[y] : empty; };

  // Spans of the shadow rows, entry j for row j - 1, with an empty entry
  // before the first row and after the last.
  std::vector<Span> spans(static_cast<size_t>(SH) + 2, empty);
  for (int y = 0; y < H; ++y) {
    const int j = y + Z + 1;
    if (j < 1 || j > SH) continue;
    const Span s = own(y);
    spans[j] = s.left < s.right ? Span{s.left + Z, s.right + Z} : empty;
  }
  // The blur reaches S pixels but the margin has only Z, so the shape is first pulled in by the
  // difference. With size 2 and sharpness 5, three passes take 3 pixels off each side, and the
  // blur then ends exactly at the margin's edge.
  if (S > Z) {
    std::vector<Span> next = spans;
    for (int step = 0; step < S - Z; ++step) {
      for (int j = 1; j <= SH; ++j) {
        // A pass reads only spans and writes only next; writing in place would let one row's
        // result shrink the following row again.
        next[j].left = std::max({spans[j - 1].left, spans[j].left, spans[j + 1].left}) + 1;
        next[j].right = std::min({spans[j - 1].right, spans[j].right, spans[j + 1].right}) - 1;
      }
      std::swap(spans, next);
      next = spans;
    }
  }

  // K is the kernel radius and Rc the radius of its full-strength core. With size 5, sharpness 3
  // and darkness 100, the core radius is 2 and the alpha at distances 2, 3, 4 and 5 is 100, 75, 50
  // and 25, then 0.
  const int K = std::max(Z, S);
  const int Rc = Z > S ? Z - S : 0;
  const int side = 2 * K + 1;
  std::vector<uint32_t> kernel(static_cast<size_t>(side) * side, 0);
  for (int i = -K; i <= K; ++i) {
    for (int j = -K; j <= K; ++j) {
      const double d = std::sqrt(static_cast<double>(i * i + j * j));
      uint32_t value = 0;
      if (d < Rc) {
        value = Premultiplied(settings.colour, D);
      } else if (d <= K) {
        value = Premultiplied(settings.colour, static_cast<int>((1 - (d - Rc) / (S + 1)) * D));
      }
      kernel[static_cast<size_t>(i + K) * side + (j + K)] = value;
    }
  }
  auto stamp = [&](int row, int col) {
    for (int di = -K; di <= K; ++di) {
      const int y = row + di;
      if (y < 0 || y >= SH) continue;
      uint32_t* line = &image[static_cast<size_t>(y) * SW];
      const uint32_t* k = &kernel[static_cast<size_t>(di + K) * side];
      for (int dj = -K; dj <= K; ++dj) {
        const int x = col + dj;
        // Overlapping stamps keep the stronger value instead of adding up. Alpha is the top byte
        // and the colour is the same throughout, so comparing whole words compares alpha.
        if (x >= 0 && x < SW) line[x] = std::max(line[x], k[dj + K]);
      }
    }
  };
  // Stamping only the pixels along the outline is enough, since the inside is filled afterwards.
  // Row i is entry i + 1, so its neighbours are entries i and i + 2.
  for (int i = K; i <= SH - K - 1; ++i) {
    const Span cur = spans[i + 1], prev = spans[i], next = spans[i + 2];
    if (cur.left >= cur.right) continue;
    int c = cur.left;
    // Covers the left edge as far as the neighbouring rows are set back: with left 10 here and 13
    // above, columns 10 to 13 are stamped. A row next to an empty one is stamped along its full
    // length.
    for (; c < std::min(cur.right, std::max(prev.left, next.left) + 1); ++c) stamp(i, c);
    // The mirror of this for the right edge, starting no earlier than c so that no column is
    // stamped twice.
    for (c = std::max(c, std::min(prev.right, next.right) - 1); c < cur.right; ++c) stamp(i, c);
  }

  const uint32_t solid = Premultiplied(settings.colour, D);
  auto fill = [&](int row, int from, int to, uint32_t value) {
    from = std::max(from, 0);
    to = std::min(to, SW);
    if (from < to) std::fill(&image[static_cast<size_t>(row) * SW + from], &image[static_cast<size_t>(row) * SW + to], value);
  };
  // The rows must include both the inside of the shape and the rows the window covers, which lie
  // higher or lower according to the vertical offset.
  const int first = std::min(K, std::max(0, Z - Y));
  const int last = std::max(SH - K, std::min(Z - Y + H, SH));
  for (int i = first; i < last && i < SH; ++i) {
    const Span cur = spans[i + 1];
    // The window row behind shadow row i: with size 5 and offset 3, window row 0 lies at shadow
    // row 2.
    const int p = i + Y - Z;
    if (p >= 0 && p < H) {
      const Span window = own(p);
      const int s = Z - X;
      fill(i, cur.left, std::min(cur.right, window.left + s), solid);
      // Clears the pixels over the window. The shadow is an owned window, which Windows keeps
      // above its owner, so anything left here would cover the window's content.
      fill(i, std::max(window.left + s, 0), std::min(window.right + s, W + 2 * Z), 0);
      fill(i, std::max(cur.left, window.right + s), cur.right, solid);
    } else {
      fill(i, cur.left, cur.right, solid);
    }
  }
  return image;
}

// Reduces the window's region to one span per row, from the leftmost to the rightmost pixel. Gaps
// within a row are lost: pieces 0 to 10 and 20 to 30 become 0 to 30.
std::vector<QrShandowCtrl::Span> QrShandowCtrl::WindowSpans(HWND window, int width, int height) {
  std::vector<Span> rows(std::max(height, 0), Span{width, 0});
  // Starts as the full rectangle, which remains the shape when the window has no region of its
  // own.
  platform::gdi::OwnedObject shape(CreateRectRgn(0, 0, width, height));
  GetWindowRgn(window, shape.get());
  // The first call only asks for the size of the data, the second one fetches it.
  DWORD size = GetRegionData(shape.get(), 0, nullptr);
  std::vector<uint8_t> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (size && GetRegionData(shape.get(), size, data)) {
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD n = 0; n < data->rdh.nCount; ++n) {
      const RECT& r = rects[n];
      for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y) {
        const int left = std::max<int>(r.left, 0), right = std::min<int>(r.right, width);
        if (left >= right) continue;
        Span& s = rows[y];
        if (s.left >= s.right) {
          s = Span{left, right};
        } else {
          s.left = std::min(s.left, left);
          s.right = std::max(s.right, right);
        }
      }
    }
  }
  return rows;
}

// ---- the window -------------------------------------------------------------

bool QrShandowCtrl::Initialize(HINSTANCE instance) {
  ShadowState& state = State();
  if (state.initialized) return false;
  // Set before the lookups, so a failed attempt is not repeated.
  state.initialized = true;
  HMODULE user32 = LoadLibraryA("USER32.DLL");
  state.update_layered =
      user32 ? reinterpret_cast<UpdateLayeredWindowFn>(GetProcAddress(user32, "UpdateLayeredWindow")) : nullptr;
  if (!state.update_layered) return false;
  if (HMODULE dwm = LoadLibraryA("dwmapi.dll")) {
    state.composition_enabled =
        reinterpret_cast<DwmIsCompositionEnabledFn>(GetProcAddress(dwm, "DwmIsCompositionEnabled"));
  }
  state.instance = instance;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kShadowClass;
  RegisterClassExA(&wc);
  return true;
}

bool QrShandowCtrl::Available() { return State().update_layered != nullptr; }

void QrShandowCtrl::Create(HWND window) {
  ShadowState& state = State();
  if (!state.update_layered || !IsWindow(window) || shadow_) return;
  if (state.shadows.count(window)) return;  // shadowed (and subclassed) already
  window_ = window;
  state.shadows[window].ctrl = this;
  // Owned by the shadowed window, and transparent to the mouse so that clicks pass through.
  shadow_ = CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowClass, nullptr,
                            WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0, 0, 0, window, 0, state.instance, nullptr);
  status_ = kEnabled;
  if (CompositionOn()) status_ |= kComposition;
  Show(window);
  saved_proc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  // Stored before the procedure is replaced, because ParentProc may need it from the first message
  // on.
  state.shadows[window].saved = saved_proc_;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QrShandowCtrl::ParentProc));
}

QrShandowCtrl::~QrShandowCtrl() {
  auto& shadows = State().shadows;
  auto it = shadows.find(window_);
  // ParentProc stays installed and from now on passes messages straight to the saved procedure.
  // The comparison leaves an entry alone that belongs to another shadow object.
  if (it != shadows.end() && it->second.ctrl == this) it->second.ctrl = nullptr;
}

void QrShandowCtrl::Show(HWND window) {
  // Keeps the two lasting flags and works out visibility anew from the window style. A maximized
  // or minimized window gets no shadow.
  status_ &= kEnabled | kComposition;
  if ((status_ & kEnabled) && !(status_ & kComposition)) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    if (style & WS_VISIBLE) {
      status_ |= kParentVisible;
      if (!(style & (WS_MAXIMIZE | WS_MINIMIZE))) status_ |= kShown;
    }
  }
  if (status_ & kShown) {
    ShowWindow(shadow_, SW_SHOWNA);
    Update(window);
  } else {
    ShowWindow(shadow_, SW_HIDE);
  }
}

void QrShandowCtrl::Update(HWND window) {
  auto update_layered = State().update_layered;
  if (!update_layered || !shadow_) return;
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  const int W = rect.right - rect.left, H = rect.bottom - rect.top;
  const int Z = settings_.size;
  const int SW = W + 2 * Z, SH = H + 2 * Z;
  if (SW <= 0 || SH <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = SW;
  info.bmiHeader.biHeight = SH;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(SW) * SH * 4;
  void* bits = nullptr;
  platform::gdi::OwnedObject dib(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0));
  if (!dib || !bits) return;
  const std::vector<uint32_t> image = MakeShadow(W, H, WindowSpans(window, W, H), settings_);
  auto* words = static_cast<uint32_t*>(bits);
  for (int row = 0; row < SH && !image.empty(); ++row) {
    // The bitmap is stored from the bottom up, so picture row 0 goes to the last bitmap row.
    std::copy_n(&image[static_cast<size_t>(row) * SW], SW, words + static_cast<size_t>(SH - 1 - row) * SW);
  }
  // The margin moves the corner outwards: a window at 100 with offset 3 and size 5 has its shadow
  // at 98.
  POINT at{rect.left + settings_.x_offset - Z, rect.top + settings_.y_offset - Z};
  SetWindowPos(shadow_, 0, at.x, at.y, SW, SH, SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
  platform::gdi::OwnedDC dc(CreateCompatibleDC(0));
  platform::gdi::ScopedSelect with_dib(dc.get(), dib.get());
  SIZE size{SW, SH};
  POINT from{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  update_layered(shadow_, 0, &at, &size, dc.get(), &from, 0, &blend, ULW_ALPHA);
}

// The picture depends on size and shape, not on position, so a move needs no redraw.
void QrShandowCtrl::MoveShadow(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  SetWindowPos(shadow_, 0, rect.left + settings_.x_offset - settings_.size, rect.top + settings_.y_offset - settings_.size,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK QrShandowCtrl::ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto& shadows = State().shadows;
  auto it = shadows.find(hwnd);
  if (it == shadows.end()) return DefWindowProcA(hwnd, msg, wparam, lparam);
  if (it->second.ctrl) return it->second.ctrl->HandleParent(hwnd, msg, wparam, lparam);
  const WNDPROC saved = it->second.saved;
  // The saved procedure was copied out first, because erasing the entry invalidates the iterator.
  if (msg == WM_NCDESTROY) shadows.erase(it);
  return CallWindowProcA(saved, hwnd, msg, wparam, lparam);
}

LRESULT QrShandowCtrl::HandleParent(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const WNDPROC saved = saved_proc_;
  const bool active = (status_ & kEnabled) && !(status_ & kComposition);
  switch (msg) {
    case WM_DESTROY:
      if (shadow_) DestroyWindow(shadow_);
      shadow_ = 0;
      break;
    case WM_MOVE:
      if (status_ & kShown) MoveShadow(hwnd);
      break;
    case WM_SIZE:
      if (active) {
        const int width = LOWORD(lparam), height = HIWORD(lparam);
        if (wparam == SIZE_MAXIMIZED || wparam == SIZE_MINIMIZED) {
          ShowWindow(shadow_, SW_HIDE);
          status_ &= ~kShown;
        } else {
          if (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) status_ |= kParentVisible;
          if (status_ & kShown) {
            // A window that has not grown gets its new shadow at once. Growth in either direction
            // waits for the next WM_PAINT.
            if (width <= last_width_ && height <= last_height_) {
              Update(hwnd);
            } else {
              update_pending_ = true;
            }
          } else {
            status_ |= kShown;
            Update(hwnd);
            ShowWindow(shadow_, SW_SHOWNA);
            update_pending_ = true;
          }
        }
        last_width_ = static_cast<uint16_t>(width);
        last_height_ = static_cast<uint16_t>(height);
      }
      break;
    case WM_PAINT:
      if (update_pending_) {
        Update(hwnd);
        update_pending_ = false;
      }
      break;
    case WM_SHOWWINDOW:
      if (active) {
        // The window handles the message before its shadow changes. The result is returned from
        // here, since leaving the switch would call the saved procedure a second time.
        LRESULT result = CallWindowProcA(saved, hwnd, msg, wparam, lparam);
        if (wparam) {
          status_ |= kShown | kParentVisible;
          ShowWindow(shadow_, SW_SHOWNA);
          Update(hwnd);
        } else {
          ShowWindow(shadow_, SW_HIDE);
          status_ &= ~(kShown | kParentVisible);
        }
        return result;
      }
      break;
    case WM_EXITSIZEMOVE:
      if (status_ & kShown) Update(hwnd);
      break;
    case WM_DWMCOMPOSITIONCHANGED:
      // The flag must be updated first, as Show decides from it whether the shadow may appear.
      if (CompositionOn()) {
        status_ |= kComposition;
      } else {
        status_ &= ~kComposition;
      }
      Show(hwnd);
      break;
    case WM_NCDESTROY:
      // The saved procedure is still held in the local variable, so the final call below works
      // without the entry.
      State().shadows.erase(hwnd);
      break;
    default:
      break;
  }
  return CallWindowProcA(saved, hwnd, msg, wparam, lparam);
}

}  // namespace QrLib
