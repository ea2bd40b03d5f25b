// "SysHeader32": column headers.
#include "internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::mfc::detail {
namespace {

// Implements the column header control as one window procedure over a vector of columns whose
// order gives their left to right order on screen. Only widths are stored; ColumnRect and HitTest
// add them up each time, so a changed width moves the later columns without further work. Mouse
// and HDM_ messages reach HeaderProc, which updates the vector or the press state and then
// repaints. A left press starts either a divider drag (tracking) or a button press (pressed), and
// the button release ends it. Width drags and HDM_SETITEMA ask the parent before a change and tell
// it afterwards.
struct Column {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  HBITMAP bitmap = 0;
  int image = 0;
};

struct HeaderState : ControlState {
  std::vector<Column> columns;  // in display order
  // Index of the column whose button is held down, or -1 when there is none.
  int pressed = -1;
  int tracking = -1;  // divider being dragged
  // Mouse x and column width when the drag began. Each move computes the width from these two, so
  // dragging past zero width and back again gives the right width.
  int track_start_x = 0, track_start_width = 0;
  // Whether the mouse is still over the pressed column; it decides the sunken look and whether the
  // release counts as a click.
  bool pressed_inside = false;
};

HeaderState* HeaderOf(HWND hwnd) { return StateOf<HeaderState>(hwnd); }

// Sums the widths before `index`: for widths 50, 80 and 30, index 1 gives left 50 and right 130.
// The index is not checked here, so callers must pass an existing column.
RECT ColumnRect(HWND hwnd, HeaderState* s, int index) {
  RECT c;
  GetClientRect(hwnd, &c);
  int x = 0;
  for (int i = 0; i < index; ++i) x += s->columns[static_cast<size_t>(i)].width;
  return RECT{x, 0, x + s->columns[static_cast<size_t>(index)].width, c.bottom};
}

// Returns the column index for a divider and for a column body alike; only `flags` tells them
// apart. `flags` is written on every path, and a miss returns -1 with HHT_NOWHERE.
int HitTest(HWND hwnd, HeaderState* s, POINT p, UINT* flags) {
  RECT c;
  GetClientRect(hwnd, &c);
  int x = 0;
  for (int i = 0; i < static_cast<int>(s->columns.size()); ++i) {
    int right = x + s->columns[static_cast<size_t>(i)].width;
    // The divider test comes before the body test and reaches 3 pixels to both sides. With widths
    // 50 and 80, x = 52 is still the divider of column 0, and x = 54 is the body of column 1.
    if (p.y >= 0 && p.y < c.bottom && std::abs(p.x - right) <= 3) {
      *flags = HHT_ONDIVIDER;
      return i;
    }
    if (p.x >= x && p.x < right && p.y >= 0 && p.y < c.bottom) {
      *flags = HHT_ONHEADER;
      return i;
    }
    x = right;
  }
  *flags = HHT_NOWHERE;
  return -1;
}

// Returns the parent's answer; for HDN_BEGINTRACKA and HDN_ITEMCHANGINGA the callers take nonzero
// as a refusal. `item` may be null, as it is for a click.
LRESULT NotifyHeader(HWND hwnd, UINT code, int index, HDITEMA* item) {
  NMHEADERA nm{};
  nm.iItem = index;
  nm.iButton = 0;
  nm.pitem = item;
  return SendNotify(hwnd, code, &nm.hdr);
}

void Paint(HWND hwnd, HeaderState* s, HDC dc, RECT client) {
  // The whole client area is filled here because WM_ERASEBKGND does nothing but report success.
  FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, FontOf(s));
  for (int i = 0; i < static_cast<int>(s->columns.size()); ++i) {
    const Column& col = s->columns[static_cast<size_t>(i)];
    RECT r = ColumnRect(hwnd, s, i);
    // An owner-drawn column is left entirely to the parent, which gets the column's param as the
    // item data and the pressed state as ODS_SELECTED.
    if (col.fmt & HDF_OWNERDRAW) {
      DRAWITEMSTRUCT dis{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                         i == s->pressed && s->pressed_inside ? ODS_SELECTED : 0u, hwnd, dc, r,
                         static_cast<ULONG_PTR>(col.param)};
      SendMessageA(ParentOrOwner(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    DrawRaisedBox(dc, r, i == s->pressed && s->pressed_inside);
    // fmt also carries flags such as HDF_STRING, so the alignment bits are masked out before they
    // are compared.
    UINT align = (col.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : (col.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER : DT_LEFT;
    RECT tr{r.left + 6, r.top, r.right - 6, r.bottom};
    DrawTextLine(dc, col.text, tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align, GetSysColor(COLOR_BTNTEXT));
  }
  SelectObject(dc, old);
}

void CopyOut(const Column& col, HDITEMA* out) {
  if (out->mask & HDI_WIDTH) out->cxy = col.width;
  // Text is cut to fit and always terminated: "Filename" with cchTextMax 5 gives "File". The test
  // for a positive size also keeps cchTextMax - 1 from turning into a huge unsigned count.
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    size_t n = std::min(col.text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::memcpy(out->pszText, col.text.data(), n);
    out->pszText[n] = '\0';
  }
  if (out->mask & HDI_FORMAT) out->fmt = col.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = col.param;
  if (out->mask & HDI_BITMAP) out->hbm = col.bitmap;
  if (out->mask & HDI_IMAGE) out->iImage = col.image;
}

// Fields whose mask bit is clear keep their value. An insert therefore starts from the defaults of
// Column, and HDM_SETITEMA can change one field alone.
void CopyIn(const HDITEMA& in, Column* col) {
  // A negative width would move the later columns back over this one, so it becomes 0.
  if (in.mask & HDI_WIDTH) col->width = std::max(in.cxy, 0);
  // LPSTR_TEXTCALLBACKA is a marker value and not a pointer to text, so it must not be read as a
  // string.
  if ((in.mask & HDI_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKA) col->text = in.pszText;
  if (in.mask & HDI_FORMAT) col->fmt = in.fmt;
  if (in.mask & HDI_LPARAM) col->param = in.lParam;
  if (in.mask & HDI_BITMAP) col->bitmap = in.hbm;
  if (in.mask & HDI_IMAGE) col->image = in.iImage;
}

LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null until WM_NCCREATE has attached the state, which is why the cases below test it.
  auto* s = HeaderOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      AttachState(hwnd, new HeaderState);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      if (s) s->font = static_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return s ? static_cast<LRESULT>(s->font) : 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wparam);
      if (s) Paint(hwnd, s, paint.dc(), paint.client());
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (!s) return 0;
      UINT flags;
      int at = HitTest(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &flags);
      if (at < 0) return 0;
      // The mouse is captured before the kind of press is known; the paths that start neither a
      // drag nor a press release it again.
      SetCapture(hwnd);
      if (flags == HHT_ONDIVIDER) {
        HDITEMA item{HDI_WIDTH, s->columns[static_cast<size_t>(at)].width, nullptr, 0, 0, 0, 0, 0, 0};
        // A nonzero answer means the parent forbids resizing this column, and no drag starts.
        if (NotifyHeader(hwnd, HDN_BEGINTRACKA, at, &item)) {
          ReleaseCapture();
          return 0;
        }
        s->tracking = at;
        s->track_start_x = GET_X_LPARAM(lparam);
        s->track_start_width = s->columns[static_cast<size_t>(at)].width;
      } else if (GetWindowLongA(hwnd, GWL_STYLE) & HDS_BUTTONS) {
        s->pressed = at;
        s->pressed_inside = true;
        InvalidateRect(hwnd, nullptr, TRUE);
      } else {
        ReleaseCapture();
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s && s->tracking >= 0) {
        // A drag begun at x 120 on a column 80 wide gives 60 at x 100; at x 30 the sum is -10 and
        // the width becomes 0.
        int width = std::max(0, s->track_start_width + GET_X_LPARAM(lparam) - s->track_start_x);
        HDITEMA item{HDI_WIDTH, width, nullptr, 0, 0, 0, 0, 0, 0};
        NotifyHeader(hwnd, HDN_TRACKA, s->tracking, &item);
        // The answer to HDN_TRACKA is ignored; this one can refuse the width. After a refusal the
        // column stays as it is, but the drag goes on and the next move asks again.
        if (!NotifyHeader(hwnd, HDN_ITEMCHANGINGA, s->tracking, &item)) {
          s->columns[static_cast<size_t>(s->tracking)].width = width;
          NotifyHeader(hwnd, HDN_ITEMCHANGEDA, s->tracking, &item);
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      } else if (s && s->pressed >= 0) {
        UINT flags;
        // The column's own divider also counts as inside, since HitTest returns the same index for
        // it.
        bool inside = HitTest(hwnd, s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &flags) == s->pressed;
        if (inside != s->pressed_inside) {
          s->pressed_inside = inside;
          InvalidateRect(hwnd, nullptr, TRUE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      if (!s) return 0;
      if (s->tracking >= 0) {
        int at = s->tracking;
        // The drag is ended before the capture is released and the parent is told, so code run by
        // either finds no drag in progress.
        s->tracking = -1;
        ReleaseCapture();
        HDITEMA item{HDI_WIDTH, s->columns[static_cast<size_t>(at)].width, nullptr, 0, 0, 0, 0, 0, 0};
        NotifyHeader(hwnd, HDN_ENDTRACKA, at, &item);
      } else if (s->pressed >= 0) {
        int at = s->pressed;
        // Copied, like the index, before the state is reset and the parent runs.
        bool inside = s->pressed_inside;
        s->pressed = -1;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        if (inside) NotifyHeader(hwnd, HDN_ITEMCLICKA, at, nullptr);
      }
      return 0;
    case WM_SETCURSOR: {
      if (!s) break;
      POINT p;
      // WM_SETCURSOR carries no mouse position, so the current one is fetched and converted to
      // client coordinates.
      GetCursorPos(&p);
      ScreenToClient(hwnd, &p);
      UINT flags;
      HitTest(hwnd, s, p, &flags);
      SetCursor(LoadCursorA(0, flags == HHT_ONDIVIDER ? IDC_SIZEWE : IDC_ARROW));
      return TRUE;
    }
    case HDM_GETITEMCOUNT:
      return s ? static_cast<LRESULT>(s->columns.size()) : -1;
    case HDM_INSERTITEMA: {
      auto* in = reinterpret_cast<const HDITEMA*>(lparam);
      if (!s || !in) return -1;
      Column col;
      CopyIn(*in, &col);
      // An index past the end appends: with 3 columns, 100 becomes 3. A negative one inserts at
      // the front.
      int at = std::clamp(static_cast<int>(wparam), 0, static_cast<int>(s->columns.size()));
      s->columns.insert(s->columns.begin() + at, col);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM:
      if (!s || wparam >= s->columns.size()) return FALSE;
      s->columns.erase(s->columns.begin() + static_cast<ptrdiff_t>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMA:
      if (!s || !lparam || wparam >= s->columns.size()) return FALSE;
      CopyOut(s->columns[wparam], reinterpret_cast<HDITEMA*>(lparam));
      return TRUE;
    case HDM_SETITEMA: {
      if (!s || !lparam || wparam >= s->columns.size()) return FALSE;
      auto* in = reinterpret_cast<HDITEMA*>(lparam);
      // The parent sees the request before it is applied and can refuse it. It gets the caller's
      // own structure, and CopyIn reads that afterwards, so edits the parent makes there take
      // effect.
      if (NotifyHeader(hwnd, HDN_ITEMCHANGINGA, static_cast<int>(wparam), in)) return FALSE;
      CopyIn(*in, &s->columns[wparam]);
      NotifyHeader(hwnd, HDN_ITEMCHANGEDA, static_cast<int>(wparam), in);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMRECT:
      if (!s || !lparam || wparam >= s->columns.size()) return FALSE;
      *reinterpret_cast<RECT*>(lparam) = ColumnRect(hwnd, s, static_cast<int>(wparam));
      return TRUE;
    // Moves nothing itself: it reports where the header should go and shrinks the caller's
    // rectangle to what is left. With a font height of 13, a rectangle from 0 to 100 gives a
    // header 21 high and a remaining top of 21. The position must be filled in before r->top
    // moves.
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lparam);
      if (!s || !layout || !layout->prc || !layout->pwpos) return FALSE;
      bool hidden = (GetWindowLongA(hwnd, GWL_STYLE) & HDS_HIDDEN) != 0;
      // A hidden header takes no height, so the caller's rectangle stays whole.
      int h = hidden ? 0 : FontHeight(FontOf(s)) + 8;
      RECT* r = layout->prc;
      *layout->pwpos = WINDOWPOS{hwnd, 0, r->left, r->top, r->right - r->left, h, SWP_NOZORDER | SWP_NOACTIVATE};
      r->top += h;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lparam);
      if (!s || !info) return -1;
      info->iItem = HitTest(hwnd, s, info->pt, &info->flags);
      return info->iItem;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

void RegisterHeaderClass() {
  RegisterControlClass(WC_HEADERA, ClassEntry<HeaderProc>, CS_DBLCLKS, IDC_ARROW, -1);
}

}  // namespace platform::mfc::detail
