/*
 * Puts the interface methods of the web shell on top of the container site, and makes and ends the
 * shell object. Calls that reach the browser go through the site's OnOwnerThread, because the
 * control belongs to the thread that ran Create. Create, Destroy, the host window and flags, and
 * the handler setters go straight to the site. An object starts in CreateWebShell or
 * CreateWebShellInstance and ends in Release, which takes the site apart before the memory goes.
 */
#include "shell.h"

#include <cstring>
#include <new>

namespace TLN {

WebShell::WebShell() : site_(this) {
  static constexpr char kDescription[] = "TLN::IWebShell Object.";
  // The text takes 23 bytes with its terminator, so 9 zero bytes follow it in the 32-byte buffer;
  // a text too long for the buffer stops the build here.
  static_assert(sizeof kDescription <= sizeof description_);
  std::memset(description_, 0, sizeof description_);
  std::memcpy(description_, kDescription, sizeof kDescription);
}

DWORD WebShell::GetVersion() { return kWebShellVersion; }

// Ends the object at once, as no reference count is kept here. Destroy comes first so that the
// sink and handlers are gone before ReleaseControl detaches the control, which can call back into
// the site. No member may be touched after the delete.
void WebShell::Release() {
  site_.Destroy();
  site_.ReleaseControl();
  delete this;
}

HWND WebShell::GetHostWindow() { return site_.GetHostWindow(); }
HRESULT WebShell::Create(HWND host, IWebShellEvents* sink) { return site_.Create(host, sink); }
HRESULT WebShell::Destroy() { return site_.Destroy(); }
HRESULT WebShell::SetHostFlags(DWORD flags) { return site_.SetHostFlags(flags); }
HRESULT WebShell::GetHostFlags(DWORD* flags) { return site_.GetHostFlags(flags); }
// The lambda captures the arguments by reference, here and in the methods below, so it has to
// finish before the method returns. Pointer arguments are handed on as they are.
HRESULT WebShell::SetOption(int option, BOOL on) { return site_.OnOwnerThread([&] { return site_.SetOption(option, on); }); }
HRESULT WebShell::GetOption(int option, BOOL* on) { return site_.OnOwnerThread([&] { return site_.GetOption(option, on); }); }
HRESULT WebShell::Navigate(const char* url) { return site_.OnOwnerThread([&] { return site_.Navigate(url); }); }
HRESULT WebShell::WriteDocument(const char* html) { return site_.OnOwnerThread([&] { return site_.WriteDocument(html); }); }
HRESULT WebShell::NavigateEx(const char* url, int flags, const char* target_frame, const char* headers,
                             const void* post_data, int post_length) {
  return site_.OnOwnerThread([&] { return site_.NavigateEx(url, flags, target_frame, headers, post_data, post_length); });
}
HRESULT WebShell::Navigate2(const char* url, int flags, const char* target_frame, const char* headers,
                            const void* post_data, int post_length) {
  return site_.OnOwnerThread([&] { return site_.Navigate2(url, flags, target_frame, headers, post_data, post_length); });
}
HRESULT WebShell::WaitReadyState(int* result, DWORD timeout_ms) { return site_.OnOwnerThread([&] { return site_.WaitReadyState(result, timeout_ms); }); }
HRESULT WebShell::AppendHtml(const char* html) { return site_.OnOwnerThread([&] { return site_.AppendHtml(html); }); }
HRESULT WebShell::ClearDocument() { return site_.OnOwnerThread([&] { return site_.ClearDocument(); }); }
HRESULT WebShell::CloseDocument() { return site_.OnOwnerThread([&] { return site_.CloseDocument(); }); }
HRESULT WebShell::Move(int x, int y, int cx, int cy) { return site_.OnOwnerThread([&] { return site_.Move(x, y, cx, cy); }); }
HRESULT WebShell::TranslateAccelerator(MSG* msg) { return site_.OnOwnerThread([&] { return site_.TranslateAccelerator(msg); }); }
HRESULT WebShell::ScrollTo(int x, int y) { return site_.OnOwnerThread([&] { return site_.ScrollTo(x, y); }); }
HRESULT WebShell::GetScrollInfo(int* left, int* top, int* width, int* height) {
  return site_.OnOwnerThread([&] { return site_.GetScrollInfo(left, top, width, height); });
}
HRESULT WebShell::SetHandler(int kind, IUnknown* object) { return site_.SetHandler(kind, object); }
HRESULT WebShell::SetSiteServices(IUnknown* object) { return site_.SetSiteServices(object); }
HRESULT WebShell::QueryBrowser(IWebBrowser2** out) { return site_.OnOwnerThread([&] { return site_.QueryBrowser(out); }); }
HRESULT WebShell::GoBack() { return site_.OnOwnerThread([&] { return site_.GoBack(); }); }
HRESULT WebShell::GoForward() { return site_.OnOwnerThread([&] { return site_.GoForward(); }); }
HRESULT WebShell::GoHome() { return site_.OnOwnerThread([&] { return site_.GoHome(); }); }
HRESULT WebShell::GoSearch() { return site_.OnOwnerThread([&] { return site_.GoSearch(); }); }
HRESULT WebShell::Refresh() { return site_.OnOwnerThread([&] { return site_.Refresh(); }); }
HRESULT WebShell::Refresh2(int level) { return site_.OnOwnerThread([&] { return site_.Refresh2(level); }); }
HRESULT WebShell::Stop() { return site_.OnOwnerThread([&] { return site_.Stop(); }); }

}  // namespace TLN

HRESULT CreateWebShellInstance(const GUID* iid, TLN::IWebShell** out) {
  // Failure is reported as 1, which SUCCEEDED accepts, so a caller has to compare the result with
  // 0. On failure *out keeps its old value.
  if (!out || !iid || !IsEqualGUID(*iid, TLN::IID_IWebShell)) return 1;
  TLN::WebShell* shell = new (std::nothrow) TLN::WebShell;
  if (!shell) return 1;
  *out = shell;
  return 0;
}

HRESULT CreateWebShell(TLN::IWebShell** out) { return CreateWebShellInstance(&TLN::IID_IWebShell, out); }
