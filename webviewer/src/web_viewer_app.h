// The viewer program: the application object, its one window and the root
// view with the caption strip, the caption buttons and the browser host.
#pragma once

#include "settings.h"
#include "web_viewer_external.h"

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "engine/window/window_helpers.h"
#include "webshell/web_shell.h"

#include <string>

namespace engine {
class uiButton;
class uiTextCtrl;
}  // namespace engine

namespace webviewer {

inline constexpr int kIconLarge = 107;
inline constexpr int kIconSmall = 108;
inline constexpr UINT kStringAppName = 103;
inline constexpr UINT kStringClassName = 109;
inline constexpr DWORD kHostFlagsPlain = 4;      // no 3-D border
inline constexpr DWORD kHostFlagsNoScroll = 12;  // no 3-D border, no scroll bars
inline constexpr int kCaptionHeight = 25;
inline constexpr int kBorder = 5;

class WebViewerView;

// The page's events: fit to the page, follow its title.
class WebViewerEvents final : public TLN::WebShellEventsBase {
 public:
  explicit WebViewerEvents(WebViewerView* view) : view_(view) {}
  void OnNavigateComplete2(TLN::IWebShell* shell, const char* url) override;
  void OnDocumentComplete(TLN::IWebShell* shell, const char* url) override;
  void OnTitleChange(TLN::IWebShell* shell, const char* title) override;
  int OnShowContextMenu(TLN::IWebShell* shell, DWORD menu_id, POINT* point) override;

 private:
  WebViewerView* view_;
};

class WebViewerView : public engine::GUI {
 public:
  WebViewerView();
  ~WebViewerView() override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // 1 when the message belongs to the browser and the browser used it.
  BOOL TranslateBrowserKey(MSG* msg);
  // A window that is not a window is refused (0).
  BOOL SetOwner(HWND window, DWORD ssid);
  int ApplyJsonSetting(const std::string& word, const std::string& context);
  void SetAutoSize(bool on) { autoSize_ = on; }
  BOOL OpenPage(const char* title, const char* address, BOOL new_window, BOOL scroll_off);

  // Event work.
  void FitToPage();
  void OnPageTitle(const char* title);
  // Hands the page interface only to documents of the opened page's origin.
  void GateExternal(const char* url);

  const char* TitleText() const;
  TLN::IWebShell* Shell() const { return shell_; }
  HWND BrowserHost() const { return browserHost_; }
  WebViewerExternal& External() { return external_; }

 private:
  WebViewerEvents events_;
  WebViewerExternal external_;
  engine::ResizeGrip resizeGrip_{0, 10};
  DWORD titleFont_ = 0;
  engine::uiTextCtrl* titleText_ = nullptr;
  engine::uiTextCtrl* statusText_ = nullptr;
  engine::uiButton* closeButton_ = nullptr;
  engine::uiButton* restoreButton_ = nullptr;
  engine::uiButton* maximizeButton_ = nullptr;
  engine::uiButton* minimizeButton_ = nullptr;
  HWND ownerWindow_ = 0;
  DWORD ownerSsid_ = 0;
  bool autoSize_ = false;
  HWND browserHost_ = 0;
  TLN::IWebShell* shell_ = nullptr;
  std::string title_;
  std::string pageAddress_;
  bool externalGiven_ = false;
};

class WebViewerFrame : public engine::BaseWnd {
 public:
  const char* GetClassName() override { return className_; }
  void PreCreateWindow(engine::ShellCreateParams* params) override;
  BOOL OnLoadResources(engine::GuiShell* shell) override;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL ShowOnStart(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell* shell) override;

  WebViewerView* View() const { return view_; }

 private:
  WebViewerView* view_ = nullptr;  // owned by the shell's element tree
  char className_[260] = {};
};

class WebViewerApp : public engine::BaseApp {
 public:
  ~WebViewerApp() override;
  BOOL InitGlobalResources() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnRelease() override;
  virtual BOOL LoadSkin();

  // Writes the given command-line options into the environment; 0. With
  // "-help" it prints the usage (UTF-8) instead and answers 1: the program
  // ends there.
  static int ParseCommandLine(int argc, const char* const argv[]);

  WebViewerFrame& Frame() { return frame_; }

 private:
  WebViewerFrame frame_;
};

// The program's string resource, "" when missing.
std::string LoadProgramString(UINT id);

}  // namespace webviewer
