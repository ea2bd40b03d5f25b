#include "contacts/windows/ContactsControls.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace contacts {

bool SecondSkinSet() {
  const char* value = std::getenv("SKIN_INDEX");
  return value && std::strcmp(value, "1") == 0;
}

// ---- fonts ------------------------------------------------------------------------

FontCache& FontCache::Instance() {
  static FontCache cache;
  return cache;
}

FontCache::FontCache() { fonts_.reserve(17); }

HFONT FontCache::GetFont(int key) {
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return static_cast<HFONT>(it->second.get());
  LOGFONTA description{};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
  description.lfHeight = key == 0 ? -12 : key;
  description.lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(description.lfFaceName, "宋体", sizeof description.lfFaceName - 1);
  platform::gdi::OwnedObject font(::CreateFontIndirectA(&description));
  HFONT handle = static_cast<HFONT>(font.get());
  fonts_.emplace(key, std::move(font));
  return handle;
}

// ---- backgrounds and the compositor -----------------------------------------------

void DrawParentBackground(HWND control, HDC dc, const RECT* clip) {
  if (!control || !dc) return;
  if (clip) {
    platform::gdi::OwnedObject region(::CreateRectRgnIndirect(clip));
    ::SelectClipRgn(dc, static_cast<HRGN>(region.get()));
  }
  using DrawThemeParent = HRESULT (*)(HWND, HDC, const RECT*);
  static const auto theme = [] {
    HMODULE library = ::LoadLibraryA("UxTheme.dll");
    return library ? reinterpret_cast<DrawThemeParent>(::GetProcAddress(library, "DrawThemeParentBackground"))
                   : nullptr;
  }();
  if (!theme || theme(control, dc, clip) < 0) {
    HWND parent = ::GetParent(control);
    RECT place{};
    ::GetWindowRect(control, &place);
    POINT at{place.left, place.top};
    if (parent) ::ScreenToClient(parent, &at);
    POINT old{};
    ::GetWindowOrgEx(dc, &old);
    ::SetWindowOrgEx(dc, old.x + at.x, old.y + at.y, nullptr);
    if (parent) ::SendMessageA(parent, WM_ERASEBKGND, static_cast<WPARAM>(dc), 0);
    ::SetWindowOrgEx(dc, old.x, old.y, nullptr);
  }
  if (clip) ::SelectClipRgn(dc, 0);
}

void DisableNcRendering(HWND window) {
  HMODULE library = ::LoadLibraryA("dwmapi.dll");
  if (!library) return;
  using SetAttribute = HRESULT (*)(HWND, DWORD, const void*, DWORD);
  if (auto set = reinterpret_cast<SetAttribute>(::GetProcAddress(library, "DwmSetWindowAttribute"))) {
    const DWORD disabled = 1;
    set(window, 2, &disabled, sizeof disabled);
  }
  ::FreeLibrary(library);
}

bool IsDwmCompositionEnabled() {
  HMODULE library = ::LoadLibraryA("dwmapi.dll");
  if (!library) return false;
  BOOL enabled = FALSE;
  using IsEnabled = HRESULT (*)(BOOL*);
  if (auto query = reinterpret_cast<IsEnabled>(::GetProcAddress(library, "DwmIsCompositionEnabled"))) {
    if (query(&enabled) < 0) enabled = FALSE;
  }
  ::FreeLibrary(library);
  return enabled != FALSE;
}

void ApplyMenuColours(QrLib::QrSkinMenu& menu) {
  // Frame, hot gradient top and bottom, icon column.
  const bool second = SecondSkinSet();
  menu.m_border = second ? 0x808080 : 0x54BFF2;
  menu.m_hotTop = second ? 0x9C9C9C : 0x2CA7F1;
  menu.m_hotBottom = second ? 0x808080 : 0x1796E3;
  menu.m_band = second ? 0xF4C66A : 0x4BBBF0;
  menu.m_background = 0xFFFFFF;
  menu.m_hotText = 0xFFFFFF;
  menu.m_text = 0x000000;
}

// ---- QrAnimCtrl -------------------------------------------------------------------

BOOL QrAnimCtrl::LoadFrames(UINT bitmap_id, int frame_width, COLORREF mask, BOOL auto_size) {
  if (frame_width <= 0) return 0;
  HINSTANCE module = module_;  // 0: the program
  CBitmap bitmap;
  if (!bitmap.Attach(::LoadBitmapA(module, MAKEINTRESOURCEA(bitmap_id)))) return 0;
  BITMAP info{};
  ::GetObjectA(static_cast<HBITMAP>(bitmap), sizeof info, &info);
  UINT depth = ILC_COLOR4;
  if (info.bmBitsPixel == 8 || info.bmBitsPixel == 16 || info.bmBitsPixel == 24 || info.bmBitsPixel == 32) {
    depth = info.bmBitsPixel;
  }
  const bool masked = mask != static_cast<COLORREF>(-1);
  auto list = std::make_unique<CImageList>();
  if (!list->Create(frame_width, info.bmHeight, depth | (masked ? ILC_MASK : 0), 0, 1)) return 0;
  if (masked) {
    list->Add(&bitmap, mask);
  } else {
    list->Add(&bitmap, static_cast<CBitmap*>(nullptr));
  }
  SetImageList(std::move(list), auto_size);
  return 1;
}

void QrAnimCtrl::SetImageList(std::unique_ptr<CImageList> list, BOOL auto_size) {
  if (running_) {
    KillTimer(kFrameTimer);
    running_ = false;
  }
  images_ = std::move(list);
  frames_ = images_ ? images_->GetImageCount() : 0;
  frame_ = 0;
  auto_size_ = auto_size;
  Resize();
  if (m_hWnd) Invalidate(TRUE);
}

BOOL QrAnimCtrl::Start(UINT interval) {
  if (interval) interval_ = interval;
  if (frames_ == 0 || running_) return 0;
  SetTimer(kFrameTimer, interval_);
  running_ = true;
  return 1;
}

BOOL QrAnimCtrl::Stop() {
  if (!running_ || frames_ == 0) return 0;
  KillTimer(kFrameTimer);
  running_ = false;
  frame_ = 0;
  ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

void QrAnimCtrl::SetText(const std::string& text) {
  caption_ = text;
  Resize();
  if (m_hWnd) Invalidate(TRUE);
}

void QrAnimCtrl::Resize() {
  frame_size_ = SIZE{0, 0};
  if (images_ && frames_ > 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(*images_, &cx, &cy);
    frame_size_ = SIZE{cx, cy};
  }
  whole_ = frame_size_;
  if (!caption_.empty()) {
    HDC screen = ::GetDC(0);
    SIZE text{};
    {
      platform::gdi::ScopedSelect with_font(screen, font_.get());
      ::GetTextExtentPoint32A(screen, caption_.c_str(), static_cast<int>(caption_.size()), &text);
    }
    ::ReleaseDC(0, screen);
    whole_.cx += text.cx + 8;
    whole_.cy = std::max(whole_.cy, text.cy);
  }
  if (auto_size_ && m_hWnd) {
    ::SetWindowPos(m_hWnd, 0, 0, 0, whole_.cx, whole_.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void QrAnimCtrl::Paint() {
  PAINTSTRUCT ps{};
  HDC paint_dc = ::BeginPaint(m_hWnd, &ps);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (paint_dc) {
    platform::gdi::MemoryBitmapDC memory(paint_dc, client.right, client.bottom);
    HDC dc = memory ? memory.dc() : paint_dc;
    if (background_ == static_cast<COLORREF>(-1)) {
      DrawParentBackground(m_hWnd, dc);
    } else {
      platform::gdi::OwnedObject brush(::CreateSolidBrush(background_));
      ::FillRect(dc, &client, static_cast<HBRUSH>(brush.get()));
    }
    if (images_ && frames_ > 0) {
      ImageList_Draw(*images_, frame_, dc, 2, (client.bottom - frame_size_.cy) / 2, ILD_TRANSPARENT);
    }
    if (!caption_.empty()) {
      platform::gdi::ScopedSelect with_font(dc, font_.get());
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextColor(dc, 0x008080);
      RECT text{frame_size_.cx + 6, 0, client.right, client.bottom};
      ::DrawTextA(dc, caption_.c_str(), -1, &text, 0x8824);
    }
    if (memory) ::BitBlt(paint_dc, 0, 0, client.right, client.bottom, memory.dc(), 0, 0, SRCCOPY);
  }
  ::EndPaint(m_hWnd, &ps);
}

BOOL QrAnimCtrl::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      *result = Default();
      font_.Reset(::CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
      ::SendMessageA(m_hWnd, WM_SETFONT, static_cast<WPARAM>(font_.get()), 0);
      return TRUE;
    case WM_TIMER:
      if (wparam != kFrameTimer) break;
      if (frames_ > 0) frame_ = (frame_ + 1) % frames_;
      ::RedrawWindow(m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
      *result = 0;
      return TRUE;
    case WM_PAINT:
      Paint();
      *result = 0;
      return TRUE;
    default:
      break;
  }
  return CStatic::OnWndMsg(message, wparam, lparam, result);
}

// ---- EditWidget ---------------------------------------------------------------------

namespace {

bool RegisterEditClass() {
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, "EDIT", &wc)) return false;
  wc.lpszClassName = "QrEdit";
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.hInstance = AfxGetInstanceHandle();
  WNDCLASSA existing{};
  if (::GetClassInfoA(wc.hInstance, "QrEdit", &existing)) return true;
  return ::RegisterClassA(&wc) != 0;
}

}  // namespace

BOOL QrEditWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 10};
        tracking_ = ::TrackMouseEvent(&track) != 0;
      }
      [[fallthrough]];
    case WM_MOUSEHOVER:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
      if (widget_) widget_->OnEditMessage(message);
      break;
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (widget_) widget_->OnEditMessage(message);
      break;
    default:
      break;
  }
  return CWnd::OnWndMsg(message, wparam, lparam, result);
}

EditWidget::EditWidget() = default;

EditWidget::~EditWidget() {
  if (edit_ && edit_->m_hWnd && ::IsWindow(edit_->m_hWnd)) edit_->DestroyWindow();
}

BOOL EditWidget::Create(DWORD style, int font_height) {
  QrLib::HostWnd* host = GetHostWnd();
  if (!host || !host->m_hWnd || !RegisterEditClass()) return FALSE;
  const RECT& r = GetRect();
  POINT origin = ConvertPoint(this, nullptr, POINT{0, 0}, 0);
  ::ScreenToClient(host->m_hWnd, &origin);
  HWND edit = ::CreateWindowExA(0, "QrEdit", "", style | WS_CHILD, origin.x + 4, origin.y + 4,
                                std::max(0, static_cast<int>(r.right - r.left) - 6),
                                std::max(0, static_cast<int>(r.bottom - r.top) - 6), host->m_hWnd, 0,
                                AfxGetInstanceHandle(), nullptr);
  if (!edit) return FALSE;
  edit_ = std::make_unique<QrEditWnd>(this);
  edit_->SubclassWindow(edit);
  font_.Reset(::CreateFontA(font_height, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
  ::SendMessageA(edit, WM_SETFONT, static_cast<WPARAM>(font_.get()), TRUE);
  return TRUE;
}

void EditWidget::SetSkin(const std::string& prefix, int left, int top, int right, int bottom) {
  prefix_ = prefix;
  margins_[0] = left, margins_[1] = top, margins_[2] = right, margins_[3] = bottom;
  if (!prefix_.empty()) OnRefresh();
}

void EditWidget::OnRefresh() {
  if (prefix_.empty()) return;
  normal_ = update::qrlib::FindKitImage(prefix_ + ".normal");
  hover_image_ = update::qrlib::FindKitImage(prefix_ + ".hover");
  Invalidate();
}

void EditWidget::SetCueBanner(const char* text_or_id) {
  HWND edit = GetEditWindow();
  if (!edit) return;
  std::string text;
  const auto value = reinterpret_cast<uintptr_t>(text_or_id);
  if (value < 0x10000) {
    char buffer[512] = {};
    ::LoadStringA(module_, static_cast<UINT>(value), buffer, sizeof buffer);
    text = buffer;
  } else {
    text = text_or_id;
  }
  std::vector<WCHAR> wide(text.size() + 1, 0);
  ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
  ::SendMessageA(edit, EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(wide.data()));
}

void EditWidget::Draw(update::qrlib::SkinDC& dc) {
  update::qrlib::DrawImageNine(dc, hover_ && hover_image_ ? hover_image_ : normal_, GetClientRect(), margins_[0],
                               margins_[1], margins_[2], margins_[3]);
  QrLib::Widget::Draw(dc);
}

void EditWidget::OnSize(const RECT& old_rect, const RECT& new_rect) {
  update::qrlib::Widget::OnSize(old_rect, new_rect);
  HWND edit = GetEditWindow();
  QrLib::HostWnd* host = GetHostWnd();
  if (!edit || !host) return;
  POINT origin = ConvertPoint(this, nullptr, POINT{0, 0}, 0);
  ::ScreenToClient(host->m_hWnd, &origin);
  ::MoveWindow(edit, origin.x + 4, origin.y + 4, std::max(0, Width() - 6), std::max(0, Height() - 6), TRUE);
}

void EditWidget::SetHover(bool hover) {
  if (hover_ == hover) return;
  hover_ = hover;
  Invalidate();
}

void EditWidget::OnEditMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_MOUSEHOVER:
    case WM_SETFOCUS:
      SetHover(true);
      break;
    case WM_MOUSELEAVE:
      if (::GetFocus() != GetEditWindow()) SetHover(false);
      break;
    case WM_KILLFOCUS:
      SetHover(false);
      break;
    default:
      break;
  }
}

// ---- QrToolbar --------------------------------------------------------------------

QrToolbar::~QrToolbar() { entries_.clear(); }

BOOL QrToolbar::Create(const RECT& rect, LPCSTR title, DWORD style, DWORD ex_style, HWND owner) {
  owner_ = owner;
  return CreateHostWindow(rect, title, ex_style, style, (style & WS_CHILD) ? owner : 0);
}

BOOL QrToolbar::OnCreateWidgets() {
  first_.SetSkin("toolbar.bg", 4, 4, 4, 4);
  second_.SetSkin("toolbar_1.bg", 4, 4, 4, 4);
  GetRoot()->AddChild(&first_);
  GetRoot()->AddChild(&second_);
  return 1;
}

int QrToolbar::AddButton(const std::string& tooltip, const std::string& prefix, UINT id, LPARAM lparam) {
  auto button = std::make_unique<update::qrlib::ButtonWidget>();
  button->SetImagePrefix(prefix);
  button->SetSize(button->GetPreferredSize());
  button->Listeners().Connect(this, &QrToolbar::OnButtonClick);
  if (GetRoot()) GetRoot()->AddChild(button.get());
  entries_.push_back(Entry{lparam, static_cast<WORD>(id), tooltip, std::move(button)});
  Layout();
  return static_cast<int>(entries_.size());
}

void QrToolbar::Layout() {
  int x = GetRoot() ? GetRoot()->Width() : 0;
  for (Entry& entry : entries_) {
    const SIZE size = entry.button->GetPreferredSize();
    x -= size.cx;
    entry.button->SetBounds(x, -1, size.cx, size.cy);
  }
}

void QrToolbar::OnSize(UINT type, int cx, int cy) {
  update::qrlib::QrBorder& active = SecondSkinSet() ? second_ : first_;
  update::qrlib::QrBorder& inactive = SecondSkinSet() ? first_ : second_;
  active.SetBounds(0, 0, cx, cy);
  inactive.SetBounds(0, 0, 0, 0);
  update::qrlib::HostWnd::OnSize(type, cx, cy);
  Layout();
}

void QrToolbar::OnButtonClick(update::qrlib::ButtonWidget* button) {
  for (const Entry& entry : entries_) {
    if (entry.button.get() == button) ::PostMessageA(owner_, WM_COMMAND, entry.id, entry.lparam);
  }
}

void QrToolbar::OnDestroy() {
  entries_.clear();
  update::qrlib::HostWnd::OnDestroy();
}

}  // namespace contacts
