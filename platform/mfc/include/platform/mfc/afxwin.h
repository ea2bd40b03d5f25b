// The window-library classes: plain C++ objects over window and GDI handles.
// A CWnd attached to a window receives its messages through WindowProc,
// which calls the virtual handler of each message (OnPaint, OnSize, ...);
// every handler's default passes the message on (Default()). Messages a
// child sends its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, ...) are first
// offered back to the child's CWnd (OnChildNotify).
#pragma once

#include "platform/mfc/commctrl.h"
#include "platform/mfc/dialogs.h"
#include "platform/mfc/menus.h"

#include <string>

class CWnd;

// ---- Geometry ---------------------------------------------------------------
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  CPoint(POINT p) : POINT(p) {}
  // Unpacks the position in a mouse message with sign, as points left of or above the origin are
  // negative: a low word of 0xFFFF gives x = -1. Being explicit, it keeps ordinary integers from
  // turning into points.
  explicit CPoint(LPARAM lp) : POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)} {}
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
};
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int w, int h) : SIZE{w, h} {}
  CSize(SIZE s) : SIZE(s) {}
};
// Adds methods but no data to RECT, so it can be handed to calls that take one. Left and top
// belong to the rectangle, right and bottom lie just outside it. Nothing reorders swapped edges,
// so Width and Height can be negative.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  // Built from a corner and a size: (10, 20) with 30 by 40 gives the edges 10, 20, 40, 60.
  CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the half, so the edges 0 and 5 give 2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // A rectangle from 0 to 10 contains 9 but not 10, so two that share an edge do not both claim a
  // point on it.
  bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
  // Moves every edge outwards, so the width grows by twice dx: 10, 10, 20, 20 inflated by 2 and 3
  // becomes 8, 7, 22, 23.
  void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  // Overwrites this rectangle with the overlap and returns false when there is none. The :: is
  // needed to reach the Win32 function from a method of the same name.
  bool IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b) != 0; }
  bool operator==(const RECT& o) const { return EqualRect(this, &o) != 0; }
  // Together with the const form below, lets a CRect go straight into calls that take a RECT
  // pointer; this form lets them write to it.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

// ---- GDI objects ------------------------------------------------------------
class CGdiObject {
 public:
  // Zero when the wrapper holds nothing.
  HGDIOBJ m_hObject = 0;
  CGdiObject() = default;
  // The destructor deletes the GDI object, so select the old object back into the device context
  // before a pen, brush, font or bitmap in use leaves scope. Copying is disabled because two
  // wrappers would delete one handle.
  virtual ~CGdiObject() { DeleteObject(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // The inline create methods of the derived classes pass their new handle through here, so this
  // result is what their callers see.
  BOOL Attach(HGDIOBJ object);
  // Hands the handle to the caller, who is then responsible for deleting it.
  HGDIOBJ Detach();
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  int GetObject(int size, void* out) const { return ::GetObjectA(m_hObject, size, out); }
  // A wrapper that does not own the handle, kept by the calling thread.
  static CGdiObject* FromHandle(HGDIOBJ object);
  BOOL CreateStockObject(int index);
};
class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot return the outcome, so check GetSafeHandle when creation may fail;
  // CreatePen on an empty object returns it directly.
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};
class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  // Makes an ordinary solid brush in the colour of the moment. It may be deleted like other
  // brushes, but does not follow a later change of the system colours.
  BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(GetSysColor(index))); }
  BOOL CreatePatternBrush(class CBitmap* bitmap);
  // The cast checks nothing, so the handle really has to be a brush; the same goes for the font
  // and bitmap forms.
  static CBrush* FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};
class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }
  // The size is in tenths of a point, so 90 asks for 9 points.
  BOOL CreatePointFont(int tenths, LPCSTR face, class CDC* dc = nullptr);
  static CFont* FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
  int GetLogFont(LOGFONTA* out) const { return GetObject(sizeof(LOGFONTA), out); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
class CBitmap : public CGdiObject {
 public:
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCSTR name);
  BOOL CreateBitmap(int w, int h, UINT planes, UINT bits, const void* data) {
    return Attach(::CreateBitmap(w, h, planes, bits, data));
  }
  BOOL CreateCompatibleBitmap(class CDC* dc, int w, int h);
  int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
  static CBitmap* FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }
  // w and h are the width and height of the ellipse that rounds the corners, so the corner radius
  // is half of each.
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
  }
  // Writes into the region this object already holds, so one must have been created first, even a
  // dummy. Only b may be null, which suits RGN_COPY; the result is the kind of region, not a
  // success flag.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(a->m_hObject),
                        b ? static_cast<HRGN>(b->m_hObject) : 0, mode);
  }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// ---- Device contexts --------------------------------------------------------
class CDC {
 public:
  // The inline calls below use this handle, the queries included; m_hAttribDC plays no part in
  // them.
  HDC m_hDC = 0;
  HDC m_hAttribDC = 0;
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  BOOL Attach(HDC dc);
  HDC Detach();
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  static CDC* FromHandle(HDC dc);
  // A null argument gives a context that matches the screen. A new memory context starts with a
  // bitmap of one monochrome pixel, so select a bitmap of the wanted size before drawing.
  BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : 0)); }

  // Returns what was selected before. Keep it and select it back before the new object is
  // destroyed.
  CGdiObject* SelectObject(CGdiObject* object);
  // The casts in the typed forms hold because selecting an object replaces one of the same kind: a
  // pen comes back for a pen.
  CPen* SelectObject(CPen* pen) { return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pen))); }
  CBrush* SelectObject(CBrush* brush) { return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(brush))); }
  CFont* SelectObject(CFont* font) { return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(font))); }
  CBitmap* SelectObject(CBitmap* bmp) { return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(bmp))); }
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CGdiObject* SelectStockObject(int index);
  // Null removes the clipping. The region is copied into the context, so the caller may change or
  // delete its own afterwards.
  int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : 0); }
  // The result names the saved state for RestoreDC, which drops states saved later as well; -1
  // there means the latest.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  // Clipping can only shrink through this call. To widen it again, save the context before and
  // restore it after, or select a new clip region.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT out) const { return ::GetClipBox(m_hDC, out); }
  CPoint SetViewportOrg(int x, int y);
  CPoint GetViewportOrg() const;

  // This and the other setters in the group return the previous value, so the caller can put it
  // back.
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }

  void FillRect(LPCRECT r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : 0); }
  void FillSolidRect(LPCRECT r, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  // Unlike FillRect this dereferences the brush without a test, so it must not be null.
  void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, static_cast<HBRUSH>(*brush)); }
  void Draw3dRect(LPCRECT r, COLORREF top_left, COLORREF bottom_right);
  // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
  BOOL DrawEdge(LPRECT r, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, r, edge, flags); }
  // Drawn by inverting, so a second call with the same rectangle takes the mark away again.
  void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
  // Outlined with the selected pen and filled with the selected brush; the right and bottom edges
  // lie outside the figure.
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  CPoint MoveTo(int x, int y);
  // Starts at the current position, normally left by MoveTo, and moves it to the end point. The
  // end point itself is not drawn.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

  // Passes the length explicitly, so a zero byte inside the text does not end it. The length
  // counts bytes and not characters, which matters for multi-byte text.
  BOOL TextOut(int x, int y, const std::string& text) {
    return ::TextOutA(m_hDC, x, y, text.data(), static_cast<int>(text.size()));
  }
  // With DT_CALCRECT nothing is drawn and the rectangle is resized to fit the text, hence the
  // writable pointer.
  int DrawText(const std::string& text, LPRECT r, UINT format) {
    return ::DrawTextA(m_hDC, text.data(), static_cast<int>(text.size()), r, format);
  }
  // A count of -1 means that the text ends at its zero byte.
  int DrawText(LPCSTR text, int count, LPRECT r, UINT format) { return ::DrawTextA(m_hDC, text, count, r, format); }
  CSize GetTextExtent(const std::string& text) const;
  BOOL GetTextMetrics(TEXTMETRICA* out) const { return ::GetTextMetricsA(m_hDC, out); }

  // The source may be null for operations that do not read one, such as PATCOPY. The stretching,
  // blending and transparent forms below always need a source.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : 0, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, rop);
  }
  // The source rectangle has to lie wholly inside the source bitmap. With AC_SRC_ALPHA the colours
  // must already be multiplied by their alpha.
  BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION bf) {
    return ::AlphaBlend(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, bf);
  }
  // Source pixels of exactly the colour key are left out, so edges blended with the key colour
  // would still be copied.
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT key) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src->m_hDC, sx, sy, sw, sh, key);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
};

// A device context for the length of one WM_PAINT handler, made as a local variable so that its
// destructor runs on every way out. Use it only while handling WM_PAINT; elsewhere take a
// CClientDC.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  // Public so that a handler can read rcPaint, the area that needs painting.
  PAINTSTRUCT m_ps{};

 protected:
  // The context belongs to this window, and the destructor gets no argument that could tell it
  // which one.
  HWND m_hWnd;
};
// Draws on the client area outside of painting; the origin is the client area's top left corner.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};
// Covers the whole window with frame and caption, so the origin is the window's corner and not
// that of the client area.
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

// ---- Windows ----------------------------------------------------------------
class CMenu;

class CWnd {
 public:
  // Zero while no window is attached. The inline operations below pass it on without a test, so
  // attach or create a window first.
  HWND m_hWnd = 0;

  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return SafeHwnd(this); }
  // Static so that the test for null is made on an ordinary argument; a null CWnd gives the handle
  // 0.
  static HWND SafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : 0; }

  // The CWnd attached to a window, or a temporary one kept by this thread
  // while the window lives; null for 0.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  // Creation. A null class makes a plain window of the layer's own class.
  virtual BOOL Create(LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  // The last handle argument has two uses, as in CreateWindowEx: a child window's id or another
  // window's menu.
  virtual BOOL CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int cx,
                        int cy, HWND parent, HMENU id_or_menu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  BOOL Attach(HWND hwnd);
  // Separates object and window and returns the handle; the window itself lives on.
  HWND Detach();
  // Routes the window's messages through this object (its procedure becomes
  // the default handling).
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Message routing.
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  // TRUE means the message was handled and *result holds the answer, so the two must be set
  // together.
  virtual BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Default();
  virtual BOOL OnCommand(WPARAM wparam, LPARAM lparam);
  virtual BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result);
  // A message this window sent its parent, offered back to it; TRUE when it
  // handled the message (with *result as the answer).
  virtual BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  // Sees a message before it is translated and dispatched; TRUE means it was used up and must go
  // no further.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Runs before the window exists. The structure comes by reference, so an override can still
  // change the class, style or size.
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  // Points into this object and not at a copy, so handling another message can change what it
  // shows. Copy the message when it is needed for longer.
  const MSG* GetCurrentMessage() const { return &m_current; }

  // Handlers; each passes the message on by default.
  virtual int OnCreate(LPCREATESTRUCTA cs);
  // Children still exist at WM_DESTROY, so release what depends on them here. WM_NCDESTROY comes
  // after they are gone and is the last message of the window.
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  // Default handling destroys the window, so an override that does not call it keeps the window
  // open.
  virtual void OnClose();
  virtual void OnPaint();
  // Return non-zero when the background has been drawn; otherwise it stays marked as needing to be
  // erased.
  virtual BOOL OnEraseBkgnd(CDC* dc);
  // The sizes are those of the client area and are 0 when the window is minimized, so do not
  // divide by them untested.
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnWindowPosChanged(WINDOWPOS* pos);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  // The point is in screen coordinates, unlike that of the button and move handlers. One wheel
  // notch is a delta of 120, positive when turned away from the user.
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  // Hover and leave messages come only after a request through TrackMouseEvent, and each request
  // is used up when its message arrives.
  virtual void OnMouseHover(UINT flags, CPoint point);
  virtual void OnMouseLeave();
  // TRUE ends the processing, so a handler that sets its own cursor has to return it or the
  // default sets another.
  virtual BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
  // The key is a virtual key code. Typed characters arrive in OnChar, which depends on the message
  // loop calling TranslateMessage.
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnSetFocus(CWnd* old);
  virtual void OnKillFocus(CWnd* next);
  // bar is null when the window's own scroll bar sent the message. pos has a meaning only for the
  // thumb codes and holds 16 bits, so read larger positions with GetScrollInfo.
  virtual void OnHScroll(UINT code, UINT pos, CWnd* bar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* bar);
  virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  virtual void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  // The brush returned is used after the handler ends and is not deleted for it, so keep it in a
  // member and not in a local object.
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctl_type);
  // Only with calc_valid set does params point to the full structure; otherwise just its first
  // rectangle may be used.
  virtual void OnNcCalcSize(BOOL calc_valid, NCCALCSIZE_PARAMS* params);
  // The point is in screen coordinates; the answer is an HT code, and HTCAPTION lets the user drag
  // the window by that spot.
  virtual LRESULT OnNcHitTest(CPoint point);
  virtual void OnNcPaint();
  // The low four bits of the id are used by the system, so compare id & 0xFFF0 with the SC_ codes.
  virtual void OnSysCommand(UINT id, LPARAM lparam);
  // The point is in screen coordinates, or (-1, -1) when the menu was asked for from the keyboard.
  virtual void OnContextMenu(CWnd* wnd, CPoint point);
  virtual void OnCaptureChanged(CWnd* wnd);
  virtual UINT OnGetDlgCode();
  virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);

  // Window operations.
  LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }
  // Returns before the message is handled, so a pointer passed along must not refer to a local
  // variable of the caller.
  BOOL PostMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::PostMessageA(m_hWnd, m, w, l); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  // This slot holds the owner of a top-level window but the parent of a child window.
  CWnd* GetOwner() const { return FromHandle(static_cast<HWND>(::GetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT))); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swp_flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags = 0);
  void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
  // Goes through a C string, so the text ends at the first zero byte inside it.
  void SetWindowText(const std::string& text) { ::SetWindowTextA(m_hWnd, text.c_str()); }
  void GetWindowText(std::string& out) const;
  std::string GetWindowText() const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
  // Turns edges into a size: 10, 10, 110, 60 moves the window to (10, 10) with 100 by 50.
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) {
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
  }
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  // Tells whether the window was visible before the call, not whether the call worked.
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  // Also needs the parents to be visible: a shown child of a hidden window gives FALSE.
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  // Returns non-zero when the window was disabled before the call, whatever the new state is.
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
  // Only marks the client area; painting follows when the message queue has nothing more urgent,
  // or at once through UpdateWindow.
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
  void ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, CRgn* rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // Switch drawing off around many changes to avoid flicker. Switching it on again does not
  // repaint by itself, so call Invalidate afterwards.
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw, 0); }
  // Without a procedure the ticks arrive as WM_TIMER in OnTimer. Using an id again on this window
  // replaces its timer.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  // The window uses the font without owning it, so the CFont has to live as long as the window
  // shows text with it.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  // Returns the window that had the focus before, or null when there was none.
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  void CenterWindow(CWnd* alternate = nullptr);
  // Pair each call with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  CMenu* GetSystemMenu(BOOL revert) const;
  void SendMessageToDescendants(UINT m, WPARAM w = 0, LPARAM l = 0, BOOL deep = TRUE);

  // Scroll bars of the window.
  int SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE) { return ::SetScrollInfo(m_hWnd, bar, info, redraw); }
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
  int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
  void SetScrollRange(int bar, int lo, int hi, BOOL redraw = TRUE) { ::SetScrollRange(m_hWnd, bar, lo, hi, redraw); }
  void GetScrollRange(int bar, int* lo, int* hi) const { ::GetScrollRange(m_hWnd, bar, lo, hi); }
  void ShowScrollBar(UINT bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }
  BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, static_cast<UINT>(bar), arrows); }

 protected:
  WNDPROC m_pfnSuper = nullptr;
  MSG m_current{};
  // The routing code reaches the two protected members above through this, so changing them
  // affects it too.
  friend struct CWndRouting;
};

// ---- Dialogs ----------------------------------------------------------------
class CDialog : public CWnd {
 public:
  CDialog() = default;
  CDialog(UINT template_id, CWnd* parent = nullptr) : m_nIDTemplate(template_id), m_pParentWnd(parent) {}
  // Stores only the pointer, so the name must stay valid until the dialog has been made; a string
  // literal does.
  CDialog(LPCSTR template_name, CWnd* parent = nullptr) : m_lpszTemplateName(template_name), m_pParentWnd(parent) {}
  // Runs the dialog modally; its EndDialog result, -1 when it could not be made.
  virtual INT_PTR DoModal();
  using CWnd::Create;  // the window form stays callable
  // Makes the dialog modeless.
  BOOL Create(UINT template_id, CWnd* parent = nullptr);
  BOOL Create(LPCSTR template_name, CWnd* parent = nullptr);
  // The module the template comes from (0: the program).
  void SetTemplateInstance(HINSTANCE instance) { m_hInstance = instance; }
  // A template given as text instead of a resource.
  void SetTemplateText(std::string text) { m_templateText = std::move(text); }
  // TRUE lets the dialog give the focus to its first control; return FALSE after setting the focus
  // somewhere else.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Ends a modal dialog and supplies DoModal's result. A modeless dialog is closed with
  // DestroyWindow instead.
  void EndDialog(int result);
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* ctl);
  void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  UINT m_nIDTemplate = 0;
  LPCSTR m_lpszTemplateName = nullptr;
  // Kept from the constructor, because DoModal takes no arguments.
  CWnd* m_pParentWnd = nullptr;
  HINSTANCE m_hInstance = 0;
  std::string m_templateText;
  // Static because a dialog procedure is a plain function pointer and has no object to be called
  // on.
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  LPCSTR TemplateName() const;
};

// ---- Controls -----------------------------------------------------------------
class CButton : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  // 0 clears, 1 checks, and 2 is the undetermined state of three-state buttons.
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, pushed); }
  // The low 16 bits are the button's own styles, the rest are general window styles: 0x50010003
  // gives 3, an automatic check box.
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  // Returns the bitmap shown before. The button does not delete either one, so that remains with
  // the caller.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return static_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap)));
  }
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};

class CEdit : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Limits what the user can type or paste; text set by the program may be longer. 0 stands for
  // the largest limit the control allows.
  void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
  void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max)); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  // 0 and -1 select everything, and a start of -1 removes the selection. no_scroll has no effect.
  void SetSel(int start, int end, BOOL no_scroll = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); (void)no_scroll; }
  void GetSel(int& start, int& end) const;
  // Inserts at the caret when nothing is selected; can_undo decides whether the user can take the
  // change back.
  void ReplaceSel(LPCSTR text, BOOL can_undo = FALSE) { SendMessage(EM_REPLACESEL, can_undo, reinterpret_cast<LPARAM>(text)); }
  // The cast to BYTE stops a char above 0x7F from being sign-extended: 0xB7 stays 0xB7. A value of
  // 0 shows the text openly.
  void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
  char GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }
  BOOL SetReadOnly(BOOL read_only = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, read_only)); }
  // Takes wide text although the other calls use narrow strings, because the message is defined
  // for UTF-16 only.
  BOOL SetCueBanner(const WCHAR* text, BOOL focused = FALSE) {
    return static_cast<BOOL>(SendMessage(EM_SETCUEBANNER, focused, reinterpret_cast<LPARAM>(text)));
  }
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

class CListBox : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Returns the index given to the entry, which in a sorted list need not be the last; negative
  // values are errors.
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // An index of -1 appends. The entry goes exactly where asked, even in a sorted list.
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  // -1 when nothing is selected, so test the result before using it as an index.
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  std::string GetText(int index) const;
  // An error comes back as -1, which looks the same as stored data of that value.
  DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int GetItemRect(int index, LPRECT r) const {
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(r)));
  }
  // This and the three methods below are the hooks for owner-drawn lists: painting, measuring,
  // ordering and clean-up of entries. The requests go to the parent, which offers them back
  // through OnChildNotify.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT cis);
  virtual void DeleteItem(LPDELETEITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};

class CComboBox : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  // Finds an entry that begins with the text, ignoring case, and selects it. The search starts
  // after start and wraps round, so -1 begins at the top.
  int SelectString(int start, LPCSTR text) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  // Compares the whole entry, ignoring case, and leaves the selection alone; -1 when there is no
  // match.
  int FindStringExact(int start, LPCSTR text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  }
  std::string GetLBText(int index) const;
  // Leaves out the closing zero, so a buffer for the text needs one byte more.
  int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  // An index of -1 means the selection field and 0 the rows of the list; other rows have heights
  // of their own only with variable owner drawing.
  int SetItemHeight(int index, UINT h) { return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), h)); }
  DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(index))); }
  // Start in the low word and end in the high word: 0x00050002 is a selection from 2 to 5.
  // SetEditSel packs them the same way.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  BOOL SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }
  BOOL LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max))); }
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT cis);
  virtual void DeleteItem(LPDELETEITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};

class CStatic : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  // The default id suits labels that are not looked up later; give a label its own id to find it
  // with GetDlgItem.
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  // Returns the previous bitmap, which the caller still has to delete if it is no longer used.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return static_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return static_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
};

class CScrollBar : public CWnd {
 public:
  using CWnd::Create;  // the window form stays callable
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Takes no bar argument, unlike the CWnd method it hides, because the control itself is the bar.
  int GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
  int SetScrollPos(int pos, BOOL redraw = TRUE) { return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(pos), redraw)); }
  // Two messages carry the same limits, and the choice decides only whether the bar is redrawn at
  // once.
  void SetScrollRange(int lo, int hi, BOOL redraw = TRUE) {
    SendMessage(redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(lo), hi);
  }
  // The control reads only the fields named in info->fMask, and cbSize has to be set first.
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) {
    return static_cast<BOOL>(SendMessage(SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  }
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
  BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return static_cast<BOOL>(SendMessage(SBM_ENABLE_ARROWS, arrows)); }
};

class CMenu {
 public:
  HMENU m_hMenu = 0;
  CMenu() = default;
  // Destroys the menu with its submenus. A menu that now belongs to a window or to another menu is
  // destroyed by that owner, so Detach it first.
  virtual ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  static CMenu* FromHandle(HMENU menu);
  BOOL Attach(HMENU menu);
  HMENU Detach();
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  // With MF_POPUP the id is the handle of the submenu and not a command; MF_SEPARATOR needs
  // neither id nor text.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr) { return ::AppendMenuA(m_hMenu, flags, id, text); }
  // pos is a command id unless flags contain MF_BYPOSITION, and the new item goes in front of the
  // one it names.
  BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr) {
    return ::InsertMenuA(m_hMenu, pos, flags, id, text);
  }
  // Takes the item out but leaves its submenu alive for further use; DeleteMenu destroys the
  // submenu too.
  BOOL RemoveMenu(UINT pos, UINT flags) { return ::RemoveMenu(m_hMenu, pos, flags); }
  BOOL DeleteMenu(UINT pos, UINT flags) { return ::DeleteMenu(m_hMenu, pos, flags); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  // An item that opens a submenu has no command id and gives 0xFFFFFFFF.
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  CMenu* GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
  // Returns the earlier state, or 0xFFFFFFFF when there is no such item.
  UINT EnableMenuItem(UINT id, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, id, enable)); }
  UINT CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }
  // x and y are screen coordinates. With TPM_RETURNCMD the result is the chosen command, 0 for
  // none, and not a success flag.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : 0, rect);
  }
};

// ---- The application object -------------------------------------------------
class CWinApp {
 public:
  explicit CWinApp(LPCSTR app_name = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  // Override to make the main window and return FALSE to stop the start; the default does nothing
  // and succeeds.
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Pumps messages until WM_QUIT (PreTranslateMessage first); ExitInstance's result.
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* msg);
  HINSTANCE m_hInstance = 0;
  LPCSTR m_pszAppName = nullptr;
  // A plain pointer that the application object does not delete in the members shown by this
  // class; set it once the main window exists.
  CWnd* m_pMainWnd = nullptr;
};

// The program's application object (the first one made), or null.
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
CWnd* AfxGetMainWnd();

namespace platform::mfc {
// The module's init and exit exports call these for the module's own
// application object: the instance handle is set and InitInstance runs;
// ExitInstance's result is returned.
BOOL StartModuleApp(CWinApp& app, HINSTANCE module);
int StopModuleApp(CWinApp& app);
// Runs the program's application object: InitInstance, then Run when it
// succeeded (or ExitInstance at once when it did not).
int RunProgramApp(CWinApp& app, HINSTANCE instance);
}  // namespace platform::mfc
