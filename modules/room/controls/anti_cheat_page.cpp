/*
 * Shows a local page in a browser over the table area and turns its sign-up link into a signal.
 * OnCreate makes the host window and the browser in it; Open then stores the chair count and
 * starts loading, and the count reaches the page when loading completes. The host is a window of
 * its own, so each move, resize and show of the element has to be passed on to it.
 */
#include "controls/anti_cheat_page.h"

#include <cstring>

#include "chat/chat_page_view.h"
#include "page_script_call.h"
#include "platform/user/winuser.h"

namespace TableRoomOne {

const engine::EngineTypeInfo AntiCheatPage::kTypeInfo = {"AntiCheatPage", sizeof(AntiCheatPage),
                                                         &engine::uiStyleCtrl::kTypeInfo};

HRESULT RefusingDispatch::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Only IDispatch is answered; a query for IUnknown is refused too.
  if (IsEqualIID(iid, IID_IDispatch)) {
    *out = static_cast<IDispatch*>(this);
    // The count never frees the object, which lives inside the page as a member.
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT RefusingDispatch::GetTypeInfoCount(UINT* count) {
  if (count) *count = 0;
  return E_NOTIMPL;
}
HRESULT RefusingDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT RefusingDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT RefusingDispatch::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

AntiCheatPage::~AntiCheatPage() {
  // The browser goes before the window that hosts it.
  shell_.Reset();
  host_.Reset();
  signup_.DisconnectAll();
}

const engine::EngineTypeInfo* AntiCheatPage::GetTypeInfo() const { return &kTypeInfo; }

BOOL AntiCheatPage::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  host_.Reset(CreateWebShellHost(GetShellWindow()));
  // Without a host window or a browser the element stays without a page.
  if (host_) StartWebShell(shell_, host_.get(), this, kHostFlagsChat, FALSE, &external_);
  return TRUE;
}

void AntiCheatPage::Place() {
  PlaceWebShell(host_.get(), shell_.get(), GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
}

void AntiCheatPage::OnMove(int32_t x, int32_t y) {
  uiStyleCtrl::OnMove(x, y);
  Place();
}

void AntiCheatPage::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  Place();
}

void AntiCheatPage::OnShow(BOOL visible) {
  uiStyleCtrl::OnShow(visible);
  if (host_) ShowWindow(host_.get(), visible ? SW_SHOW : SW_HIDE);
}

void AntiCheatPage::Open(int show, int32_t chairs) {
  // The count must be stored before Navigate, because OnDocumentComplete reads it when the load
  // ends.
  chairs_ = chairs;
  const std::string page = WorkFilePath(kPage);
  if (shell_ && !page.empty()) shell_->Navigate(page.c_str());
  Show(show ? TRUE : FALSE);
}

void AntiCheatPage::OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned,
                                      const char*, BOOL* cancel) {
  // Only the prefix is compared, so text after the semicolon does not matter. Other addresses load
  // normally.
  if (!url || std::strncmp(url, kSignupPrefix, std::strlen(kSignupPrefix)) != 0) return;
  // The link is a command and not a page; without the cancel the browser would try to leave the
  // current page for it.
  if (cancel) *cancel = TRUE;
  signup_.Emit();
}

void AntiCheatPage::OnDocumentComplete(TLN::IWebShell* shell, const char*) {
  PageScriptCall call("SetChairCount");
  call.AddInteger(chairs_);
  // With 4 chairs the page receives SetChairCount(4). The page's own browser stands in if the
  // event names none.
  CallPageScript(shell ? shell : shell_.get(), call, false);
}

}  // namespace TableRoomOne
