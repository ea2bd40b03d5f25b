// The web shell object behind TLN::IWebShell: a description text and the
// container site, which carries out every operation.
#pragma once

#include "web_shell_site.h"
#include "webshell/web_shell.h"

namespace TLN {

// Implements IWebShell by forwarding to site_ and holds no browser state of its own. It is not
// reference counted: whoever created it ends it with one call to Release.
class WebShell final : public IWebShell {
 public:
  WebShell();
  WebShell(const WebShell&) = delete;
  WebShell& operator=(const WebShell&) = delete;

  // The pointer goes into the object itself, so it is invalid after Release.
  const char* Description() const { return description_; }

  DWORD GetVersion() override;
  void Release() override;
  HWND GetHostWindow() override;
  HRESULT Create(HWND host, IWebShellEvents* sink) override;
  HRESULT Destroy() override;
  HRESULT SetHostFlags(DWORD flags) override;
  HRESULT GetHostFlags(DWORD* flags) override;
  HRESULT SetOption(int option, BOOL on) override;
  HRESULT GetOption(int option, BOOL* on) override;
  HRESULT Navigate(const char* url) override;
  HRESULT WriteDocument(const char* html) override;
  HRESULT NavigateEx(const char* url, int flags, const char* target_frame, const char* headers,
                     const void* post_data, int post_length) override;
  HRESULT Navigate2(const char* url, int flags, const char* target_frame, const char* headers,
                    const void* post_data, int post_length) override;
  HRESULT WaitReadyState(int* result, DWORD timeout_ms) override;
  HRESULT AppendHtml(const char* html) override;
  HRESULT ClearDocument() override;
  HRESULT CloseDocument() override;
  HRESULT Move(int x, int y, int cx, int cy) override;
  HRESULT TranslateAccelerator(MSG* msg) override;
  HRESULT ScrollTo(int x, int y) override;
  HRESULT GetScrollInfo(int* left, int* top, int* width, int* height) override;
  HRESULT SetHandler(int kind, IUnknown* object) override;
  HRESULT SetSiteServices(IUnknown* object) override;
  HRESULT QueryBrowser(IWebBrowser2** out) override;
  HRESULT GoBack() override;
  HRESULT GoForward() override;
  HRESULT GoHome() override;
  HRESULT GoSearch() override;
  HRESULT Refresh() override;
  HRESULT Refresh2(int level) override;
  HRESULT Stop() override;

 private:
  // Private, so that the object cannot live on the stack or be deleted from outside; Release
  // deletes it, which requires it to come from new.
  ~WebShell() = default;

  char description_[32];
  // Gets this shell's address while the shell is still being constructed, and passes it to the
  // event sink as the sender. Being a member, it ends with the shell, whatever its own COM count
  // says.
  WebShellSite site_;
};

}  // namespace TLN
