// The lobby's embedded web views: the main view "uiMainView" and the title
// bar's advertisement strip. Each is a windowless element that owns a
// "static" child window of the lobby window with the embedded browser in it,
// kept over the element's rectangle and shown and hidden with it.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "webshell/web_shell.h"

#include <string>

namespace lobby {

class WebHostElement : public engine::uiStyleCtrl {
 public:
  ~WebHostElement() override;

  HWND hostWindow() const { return hostWindow_; }
  TLN::IWebShell* browser() const { return browser_; }

  // Makes the host window and the browser; the element is made also when
  // they cannot be (it then shows no page).
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;

 protected:
  static constexpr DWORD kMainViewFlags = 20;  // no 3-D border, no inactive scripts
  static constexpr DWORD kStripFlags = 28;     // and no scroll bars
  static constexpr int kSilentOption = 1;

  // The host window's place for a size of the element.
  virtual RECT HostPlace(int32_t width, int32_t height) = 0;
  virtual void OnBrowserCreated() {}
  bool HasPage() const { return hostWindow_ != 0 && browser_ != nullptr; }

 private:
  // Every browser event is ignored, apart from the context-menu answer.
  class Events final : public TLN::WebShellEventsBase {
   public:
    explicit Events(int context_menu) : contextMenu_(context_menu) {}
    int OnShowContextMenu(TLN::IWebShell*, DWORD, POINT*) override { return contextMenu_; }

   private:
    int contextMenu_;
  };

 protected:
  explicit WebHostElement(int context_menu) : events_(context_menu) {}

 private:
  Events events_;
  HWND hostWindow_ = 0;
  TLN::IWebShell* browser_ = nullptr;
};

// The main web view: host flags and silent mode set once, the host window
// 2 pixels inside the element, posted navigations, the browser's own context
// menu, and no right-button notification.
class WebViewElement : public WebHostElement {
 public:
  static constexpr const char* kPostHeaders = "Content-Type: application/x-www-form-urlencoded\r\n";

  WebViewElement() : WebHostElement(1) {}

  // 0 for a null or empty address.
  BOOL Navigate(const char* address);
  BOOL NavigatePost(const char* address, const char* post_data, BOOL new_window, const char* frame);

  std::string pageAddress;

  void OnRButton(int32_t, int32_t, int32_t) override {}

 protected:
  RECT HostPlace(int32_t width, int32_t height) override;
  void OnBrowserCreated() override;
};

// The title bar's strip: host flags and silent mode before each navigation,
// the host window over the element, no context menu.
class AdStripElement : public WebHostElement {
 public:
  AdStripElement() : WebHostElement(0) {}

  // 0 for a null or empty address.
  BOOL Navigate(const char* address);

 protected:
  RECT HostPlace(int32_t width, int32_t height) override;
};

}  // namespace lobby
