#include "contacts/frame/QrHtmlView.h"

#include "contacts/frame/BrowserControlSite.h"

#include "platform/com/mshtml.h"

namespace contacts {

namespace {

template <class T>
struct Held {
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

}  // namespace

QrHtmlView::~QrHtmlView() {
  navigation_signal.DisconnectAll();
  document_signal.DisconnectAll();
  Destroy();
}

// Activation and right double clicks take the default handling.
LRESULT CALLBACK QrHtmlView::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::DefWindowProcA(window, message, wparam, lparam);
}

bool QrHtmlView::Create(HWND parent, const RECT& rect, UINT id) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "QrHtmlView";
    return ::RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  window_ = ::CreateWindowExA(0, "QrHtmlView", "QrHtmlViwe", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                              static_cast<HMENU>(id), 0, nullptr);
  if (!window_) return false;
  if (CreateWebShell(&shell_) != 0 || !shell_) return false;
  BrowserControlSite* site = BrowserControlSite::Create();
  shell_->SetSiteServices(static_cast<IDocHostShowUI*>(site));
  site->Release();
  if (shell_->Create(window_, this) != 0) {
    shell_->Release();
    shell_ = nullptr;
    return false;
  }
  shell_->Move(0, 0, rect.right - rect.left, rect.bottom - rect.top);
  return true;
}

void QrHtmlView::Destroy() {
  if (shell_) {
    shell_->Destroy();
    shell_->Release();
    shell_ = nullptr;
  }
  if (window_ && ::IsWindow(window_)) ::DestroyWindow(window_);
  window_ = 0;
}

void QrHtmlView::Move(int x, int y, int cx, int cy) {
  if (window_) ::MoveWindow(window_, x, y, cx, cy, TRUE);
  if (shell_) shell_->Move(0, 0, cx, cy);
}

bool QrHtmlView::Navigate2(const std::string& address, int flags) {
  return shell_ && shell_->Navigate2(address.c_str(), flags, nullptr, nullptr, nullptr, 0) == 0;
}

int QrHtmlView::ReadyState() {
  int state = 0;
  if (!shell_ || shell_->WaitReadyState(&state, 0) != 0) return 0;
  return state == 1 ? 4 : 1;
}

bool QrHtmlView::AppendHtml(const std::string& ansi) {
  return shell_ && ReadyState() == 4 && shell_->AppendHtml(ansi.c_str()) == 0;
}

bool QrHtmlView::GetDocumentInterface(IHTMLDocument2** out) {
  if (!out) return false;
  *out = nullptr;
  if (!shell_) return false;
  Held<IWebBrowser2> browser;
  if (shell_->QueryBrowser(&browser.p) != 0 || !browser.p) return false;
  Held<IDispatch> document;
  if (browser.p->get_Document(&document.p) != S_OK || !document.p) return false;
  return document.p->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(out)) == S_OK && *out;
}

void QrHtmlView::GetContentSize(long* width, long* height) {
  Held<IHTMLDocument2> html;
  if (!GetDocumentInterface(&html.p)) return;
  Held<IHTMLElement> body;
  if (html.p->get_body(&body.p) != S_OK || !body.p) return;
  Held<IHTMLTextContainer> text;
  if (body.p->QueryInterface(IID_IHTMLTextContainer, reinterpret_cast<void**>(&text.p)) != S_OK) return;
  LONG w = 0, h = 0;
  if (text.p->get_scrollWidth(&w) == S_OK && text.p->get_scrollHeight(&h) == S_OK) {
    *width = w;
    *height = h;
  }
}

int QrHtmlView::SetOption(int which, bool on) {
  if (!shell_ || which < 0 || which > 7) return 0;
  return shell_->SetOption(which, on ? TRUE : FALSE) == 0 ? 1 : 0;
}

void QrHtmlView::OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned,
                                   const char*, BOOL* cancel) {
  const std::string address = url ? url : "";
  if (address.compare(0, 4, "app:") == 0) {
    if (cancel) *cancel = TRUE;
    OnAppLink(address.substr(4));
  }
}

void QrHtmlView::OnNavigateComplete2(TLN::IWebShell*, const char* url) { navigation_signal.Emit(url ? url : ""); }

void QrHtmlView::OnDocumentComplete(TLN::IWebShell*, const char* url) { document_signal.Emit(url ? url : ""); }

}  // namespace contacts
