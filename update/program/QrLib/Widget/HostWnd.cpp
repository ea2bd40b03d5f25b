/*
 * Hosts a widget tree in a window or a dialog, looks skin images up for the widgets and passes
 * refreshes down the tree. For dialogs, RunDialog and CreateDialogHost send the object's pointer
 * through the creation parameter, and DialogProc uses it at WM_INITDIALOG to attach the window
 * before OnInitHostDialog runs. A refresh message reaches child windows first, then this host and
 * its widgets. Widgets given to Own are deleted when the window is destroyed or, failing that,
 * with the host.
 */
#include "update/qrlib/Widget/HostWnd.h"

#include "QrLib/Painter/MissingLooks.h"
#include "platform/mfc/dialogs.h"

#if QRKIT_UPDATE_BUILD
#include "update/qrlib/Painter/QrResource.h"
#else
#include "QrLib/Painter/SkinImage.h"
#endif

namespace update::qrlib {

SkinImage* FindKitImage(const std::string& key, CallSite asked_by) {
#if QRKIT_UPDATE_BUILD
  SkinImage* image = QrResource::Instance().GetImage(key);
  if (!image) QrLib::ReportMissingLook(key, QrLib::CallerName(asked_by));
  return image;
#else
  return QrLib::SkinImageManager::Instance().GetImage(key, asked_by);
#endif
}

void RefreshWidgets(QrLib::Widget* widget) {
  if (!widget) return;
  widget->OnRefresh();
  // A refresh may change the tree: walk a copy.
  const std::vector<QrLib::Widget*> children = widget->GetChildren();
  for (QrLib::Widget* child : children) RefreshWidgets(child);
}

HostWnd::~HostWnd() {
  DeleteOwned();
  DisconnectAll();
}

void HostWnd::Own(QrLib::Widget* widget) {
  if (widget) owned_.emplace_back(widget);
}

void HostWnd::DeleteOwned() {
  // Last handed first: a widget handed after its parent goes before it.
  while (!owned_.empty()) owned_.pop_back();
}

INT_PTR CALLBACK HostWnd::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* host = reinterpret_cast<HostWnd*>(lparam);
  if (!host) return FALSE;
  host->AttachDialog(hwnd);
  return host->OnInitHostDialog();
}

void HostWnd::AttachDialog(HWND hwnd) {
  // If subclassing fails, no root is made and m_hWnd does not take the handle, which
  // CreateDialogHost reports as FALSE.
  if (!SubclassWindow(hwnd)) return;
  // The creation messages went to the dialog manager: make the root now.
  OnCreate(nullptr);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  OnSize(SIZE_RESTORED, client.right, client.bottom);
}

INT_PTR HostWnd::RunDialog(HINSTANCE module, LPCSTR template_name, HWND owner) {
  if (m_hWnd) return -1;
  // The flags must be set first: DialogBoxParamA runs the whole dialog before it returns, and
  // EndModal checks modal_ meanwhile.
  dialog_ = modal_ = true;
  const INT_PTR result = ::DialogBoxParamA(module, template_name, owner, &HostWnd::DialogProc,
                                           reinterpret_cast<LPARAM>(this));
  modal_ = false;
  return result;
}

BOOL HostWnd::CreateDialogHost(HINSTANCE module, LPCSTR template_name, HWND owner) {
  if (m_hWnd) return FALSE;
  dialog_ = true;
  modal_ = false;
  HWND hwnd = ::CreateDialogParamA(module, template_name, owner, &HostWnd::DialogProc, reinterpret_cast<LPARAM>(this));
  // A handle alone is not enough; the comparison confirms that the host was attached to it.
  return hwnd && m_hWnd == hwnd;
}

bool HostWnd::EndModal(INT_PTR result) {
  if (!modal_ || !m_hWnd) return false;
  return ::EndDialog(m_hWnd, result) != 0;
}

void HostWnd::OnDestroy() {
  // Owned widgets go before the base class handles the destruction. The destructor's later call
  // then finds an empty list.
  DeleteOwned();
  QrLib::HostWnd::OnDestroy();
}

BOOL HostWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == kWidgetRefreshMessage) {
    Refresh(wparam, lparam);
    *result = 0;
    return TRUE;
  }
  return QrLib::HostWnd::OnWndMsg(message, wparam, lparam, result);
}

void HostWnd::Refresh(WPARAM wparam, LPARAM lparam) {
  // A top-level host passes the message on to its child windows in any case, a child host just
  // when lparam is not 0.
  if (!(GetStyle() & WS_CHILD) || lparam != 0) {
    // The handles are collected first because a handler may destroy or reorder windows during the
    // walk.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    for (HWND child : children) ::SendMessageA(child, kWidgetRefreshMessage, wparam, lparam);
  }
  OnRefresh();
  RefreshWidgets(GetRoot());
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void HostWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  // The toolkit reports a left double click with the right-button bit.
  HandlePress((flags & ~static_cast<UINT>(MK_LBUTTON)) | MK_RBUTTON, point,
              QrLib::kWidgetDoubleClick | QrLib::kWidgetFromDoubleClick);
}

#if QRKIT_UPDATE_BUILD
BOOL HostWnd::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
  // Outside the client area, such as on sizing borders, the base class picks the cursor.
  if (hit != HTCLIENT) return QrLib::HostWnd::OnSetCursor(wnd, hit, message);
  auto* hooks = GetRoot() ? dynamic_cast<KitHooks*>(GetRoot()->GetHoverWidget()) : nullptr;
  // The arrow is the fallback when no widget is hovered, the widget lacks the hooks, or its hook
  // declines.
  if (!hooks || !hooks->OnSetCursor()) ::SetCursor(::LoadCursorA(0, IDC_ARROW));
  return TRUE;
}
#endif

}  // namespace update::qrlib
