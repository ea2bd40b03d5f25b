// GDI object and DC wrappers, menus and the application object.
#include "internal.h"
#include "platform/mfc/afxcmn.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace {

// Temporary wrappers do not own their handles: they let go of them before
// they are destroyed (when the map is trimmed and at the thread's end).
struct LetGo {
  void operator()(CGdiObject* o) const {
    o->Detach();
    delete o;
  }
  void operator()(CDC* d) const {
    // The destructor of CDC deletes the DC when m_hDC is set, so the field must be zero before the
    // delete below. Otherwise trimming the map would destroy DCs that belong to someone else.
    d->m_hDC = d->m_hAttribDC = 0;
    delete d;
  }
  void operator()(CMenu* m) const {
    m->Detach();
    delete m;
  }
};
template <class T>
using Wrapper = std::unique_ptr<T, LetGo>;

// One wrapper per handle and thread, so repeated lookups of a handle on one thread normally return
// the same pointer. The maps own the wrappers; callers must not delete them or keep them for long,
// as Temporary may empty a map on any later lookup.
thread_local std::unordered_map<HGDIOBJ, Wrapper<CGdiObject>> t_objects;
thread_local std::unordered_map<HDC, Wrapper<CDC>> t_dcs;
thread_local std::unordered_map<HMENU, Wrapper<CMenu>> t_menus;

template <class T, class Base>
Base* Make() {
  // Returns the new object as its base class, which gives the factories of all GDI classes one
  // signature, so Kind can hold any of them.
  return new T;
}

// The wrapper class of a GDI object's kind, so that a wrapper handed out as
// a CPen or CFont is one.
struct Kind {
  // The class that make creates. The two must agree: Temporary compares a cached wrapper with this
  // type and would rebuild it on every lookup if they differed.
  const std::type_info& type;
  CGdiObject* (*make)();
};
Kind KindOf(HGDIOBJ object) {
  switch (::GetObjectType(object)) {
    case OBJ_PEN:
      return {typeid(CPen), Make<CPen, CGdiObject>};
    case OBJ_BRUSH:
      return {typeid(CBrush), Make<CBrush, CGdiObject>};
    case OBJ_FONT:
      return {typeid(CFont), Make<CFont, CGdiObject>};
    case OBJ_BITMAP:
      return {typeid(CBitmap), Make<CBitmap, CGdiObject>};
    case OBJ_REGION:
      return {typeid(CRgn), Make<CRgn, CGdiObject>};
    default:
      // Covers the remaining kinds, such as palettes, and also a handle GDI does not recognise,
      // for which GetObjectType returns 0.
      return {typeid(CGdiObject), Make<CGdiObject, CGdiObject>};
  }
}

// The thread's wrapper of `handle`, made anew when there is none or it is of
// another class (a handle deleted and its number reused for another kind).
template <class Map, class T>
T* Temporary(Map& map, typename Map::key_type handle, const std::type_info& type, T* (*make)()) {
  // Clears the whole map, not just old entries, so earlier temporary pointers of this kind are
  // invalid afterwards. The test comes before the insertion: at 512 entries a 513th is still
  // added, and the next call empties the map, even if its handle was in it.
  if (map.size() > 512) map.clear();
  auto& slot = map[handle];
  const T* held = slot.get();
  // typeid looks at the object's real class, not at T. When a pen's number comes back as a font,
  // the CPen is replaced by a CFont; the old wrapper goes through LetGo, which leaves the handle
  // alone.
  if (!held || typeid(*held) != type) slot.reset(make());
  return slot.get();
}
}  // namespace

// Takes ownership and first deletes the object held so far. A null handle is refused before that,
// so after a failed creation call the wrapper keeps its old object and the caller sees FALSE.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  DeleteObject();
  m_hObject = object;
  return TRUE;
}
// Hands ownership to the caller, who must now delete the object.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = 0;
  return h;
}
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  BOOL ok = ::DeleteObject(m_hObject);
  // Cleared even if GDI refuses the delete, so the wrapper does not try the same handle twice.
  m_hObject = 0;
  return ok;
}
CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (!object) return nullptr;
  const Kind kind = KindOf(object);
  CGdiObject* o = Temporary(t_objects, object, kind.type, kind.make);
  // Set on every lookup, not just for a new wrapper, since someone may have called Detach or
  // DeleteObject on the cached one.
  o->m_hObject = object;
  return o;
}
// GDI disregards deletes of stock objects, so the wrapper can hold one like an object of its own.
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

// The bitmap must not be null, as it is dereferenced to get its handle.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) { return Attach(::CreatePatternBrush(*bitmap)); }

BOOL CFont::CreatePointFont(int tenths, LPCSTR face, CDC*) {
  LOGFONTA lf{};
  // The size is in tenths of a point and is scaled for 96 dots per inch, whatever DC is passed: 90
  // (9 points) gives 90 * 96 / 720 = 12, so lfHeight is -12. The minus sign asks for character
  // height without internal leading.
  lf.lfHeight = -MulDiv(tenths, 96, 720);
  lf.lfCharSet = DEFAULT_CHARSET;
  // snprintf cuts a long name to the field's size and always terminates it. A null face becomes an
  // empty name, which leaves the choice to the font mapper.
  std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", face ? face : "");
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT id) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))); }
BOOL CBitmap::LoadBitmap(LPCSTR name) { return Attach(::LoadBitmapA(AfxGetResourceHandle(), name)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int w, int h) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : 0, w, h));
}

CDC::~CDC() {
  // Deletes whatever DC is still attached. A class whose DC must be given back another way
  // therefore has to call Detach in its own destructor, as the paint, client and window DCs below
  // do.
  if (m_hDC) DeleteDC();
}
// Unlike CGdiObject::Attach, this does not delete a DC already held; the caller has to detach or
// delete that one first.
BOOL CDC::Attach(HDC dc) {
  if (!dc) return FALSE;
  m_hDC = m_hAttribDC = dc;
  return TRUE;
}
HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = m_hAttribDC = 0;
  return dc;
}
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach runs first, so both fields are cleared whether or not the call succeeds.
  BOOL ok = ::DeleteDC(Detach());
  return ok;
}
CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  CDC* d = Temporary(t_dcs, dc, typeid(CDC), Make<CDC, CDC>);
  d->m_hDC = d->m_hAttribDC = dc;
  return d;
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  // Wraps the object that was selected before, so the caller can select it back. The wrapper is
  // temporary and meant for use soon after. If the selection fails, the null handle becomes a null
  // pointer.
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}
CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
CPoint CDC::SetViewportOrg(int x, int y) {
  // Receives the former origin, which is returned so that the caller can restore it. It stays at
  // 0, 0 if the call fails.
  POINT old{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}
void CDC::FillSolidRect(LPCRECT r, COLORREF colour) { platform::mfc::detail::FillSolid(m_hDC, *r, colour); }
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, colour);
}
// Draws a one-pixel border inside the rectangle. The top and left lines stop one pixel short, so
// br owns the top-right and bottom-left corners. For 0, 0, 10, 10 the top line covers x 0 to 8,
// and the right line is x = 9 over y 0 to 9.
void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
  int w = r->right - r->left, h = r->bottom - r->top;
  FillSolidRect(r->left, r->top, w - 1, 1, tl);
  FillSolidRect(r->left, r->top, 1, h - 1, tl);
  FillSolidRect(r->right - 1, r->top, 1, h, br);
  FillSolidRect(r->left, r->bottom - 1, w, 1, br);
}
CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}
CSize CDC::GetTextExtent(const std::string& text) const { return platform::mfc::detail::TextSize(m_hDC, text); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  // Must come before the base destructor runs: a DC from BeginPaint is ended with EndPaint and
  // must not reach DeleteDC.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}
// A null window gives the DC of the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : 0) { Attach(::GetDC(m_hWnd)); }
// Detach passes the handle on and clears it in one step, so the base destructor finds nothing to
// delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : 0) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---- Menus -------------------------------------------------------------------
CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  CMenu* m = Temporary(t_menus, menu, typeid(CMenu), Make<CMenu, CMenu>);
  m->m_hMenu = menu;
  return m;
}
// Replaces the handle without destroying a menu already held, which stays the caller's concern.
BOOL CMenu::Attach(HMENU menu) {
  if (!menu) return FALSE;
  m_hMenu = menu;
  return TRUE;
}
HMENU CMenu::Detach() {
  HMENU m = m_hMenu;
  m_hMenu = 0;
  return m;
}
BOOL CMenu::LoadMenu(UINT id) { return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))); }
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detached before the call, so the wrapper does not keep a handle to a destroyed menu.
  return ::DestroyMenu(Detach());
}

// ---- Application --------------------------------------------------------------
namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resources = 0;
}  // namespace

CWinApp::CWinApp(LPCSTR app_name) : m_pszAppName(app_name) {
  // The first application object constructed becomes the global one. Later ones leave it in place,
  // and the destructor clears the pointer only for the object it refers to.
  if (!g_app) g_app = this;
}
CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}
BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  // Offers the message to the target window first, then to each ancestor, until one returns TRUE.
  // Windows without a permanent wrapper are passed over. GetParent also yields the owner of a
  // popup, so a dialog's messages can reach its owner's wrapper. A thread message has no window,
  // and the loop does not run.
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h)) {
      if (w->PreTranslateMessage(msg)) return TRUE;
    }
  }
  return FALSE;
}
int CWinApp::Run() {
  MSG msg;
  // Ends on 0, which means WM_QUIT, and also on -1, which means an error; a plain truth test would
  // keep looping on -1.
  while (::GetMessageA(&msg, 0, 0, 0) > 0) {
    // A message claimed here is neither translated nor dispatched, so its window procedure does
    // not see it.
    if (PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }
// Before an application object exists, or before its instance is set, this falls back to the
// module of the running executable.
HINSTANCE AfxGetInstanceHandle() { return g_app && g_app->m_hInstance ? g_app->m_hInstance : ::GetModuleHandleA(nullptr); }
// A handle set with AfxSetResourceHandle takes priority, and setting it to 0 returns to the
// instance. The bitmap and menu loaders above get their module from here.
HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : AfxGetInstanceHandle(); }
void AfxSetResourceHandle(HINSTANCE instance) { g_resources = instance; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

namespace platform::mfc {
BOOL StartModuleApp(CWinApp& app, HINSTANCE module) {
  // Set before InitInstance, so the application can already load resources by its own module
  // there. No message loop is started; StopModuleApp is the matching end.
  app.m_hInstance = module;
  return app.InitInstance();
}
int StopModuleApp(CWinApp& app) { return app.ExitInstance(); }
int RunProgramApp(CWinApp& app, HINSTANCE instance) {
  app.m_hInstance = instance ? instance : ::GetModuleHandleA(nullptr);
  // A FALSE from InitInstance skips the message loop but not the cleanup: ExitInstance runs on
  // this path too and supplies the exit code. On the other path Run calls it.
  if (!app.InitInstance()) return app.ExitInstance();
  return app.Run();
}
}  // namespace platform::mfc
