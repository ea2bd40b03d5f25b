// The contacts module's browser view: a child window hosting the browser
// control through webshell, "app:" links turned into calls, and signals for
// navigation and document completion.
#pragma once

#include "engine/signal/signal.h"
#include "webshell/web_shell.h"

#include "platform/com/mshtml.h"
#include "platform/user/winuser.h"

#include <string>

namespace contacts {

class QrHtmlView : public engine::SlotReceiver, private TLN::WebShellEventsBase {
 public:
  QrHtmlView() = default;
  ~QrHtmlView() override;
  QrHtmlView(const QrHtmlView&) = delete;
  QrHtmlView& operator=(const QrHtmlView&) = delete;

  // A child window named "QrHtmlViwe" with the control inside.
  bool Create(HWND parent, const RECT& rect, UINT id);
  void Destroy();
  HWND Window() const { return window_; }
  void Move(int x, int y, int cx, int cy);

  bool Navigate2(const std::string& address, int flags);
  // 4 once the document is complete, else 1 (loading) or 0 (no control).
  int ReadyState();
  // Inserts GBK text at the end of the body; false without a document.
  bool AppendHtml(const std::string& ansi);
  // The current document, one reference for the caller; false without one.
  bool GetDocumentInterface(IHTMLDocument2** out);
  // scrollWidth and scrollHeight of the body; unchanged without one.
  void GetContentSize(long* width, long* height);
  // 0 Offline .. 7 Resizable; 0 for another number or a failing call.
  int SetOption(int which, bool on);

  engine::Signal<std::string> navigation_signal;
  engine::Signal<std::string> document_signal;

 protected:
  // The rest of an "app:" address; nothing here.
  virtual void OnAppLink(const std::string& rest) { (void)rest; }

 private:
  void OnBeforeNavigate2(TLN::IWebShell* shell, const char* url, int flags, const char* target_frame,
                         const void* post_data, unsigned post_length, const char* headers, BOOL* cancel) override;
  void OnNavigateComplete2(TLN::IWebShell* shell, const char* url) override;
  void OnDocumentComplete(TLN::IWebShell* shell, const char* url) override;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = 0;
  TLN::IWebShell* shell_ = nullptr;
};

}  // namespace contacts
