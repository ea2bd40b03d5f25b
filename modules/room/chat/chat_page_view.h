// The chat views: an engine element hosting a browser that shows a style
// page of the theme and appends HTML fragments to its body, queued while the
// page is still loading, keeping the page scrolled to the bottom.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/controls/style_ctrl.h"
#include "web/web_host.h"

namespace TableRoomOne {

class PageScriptCall;

enum class ChatPageKind {
  kPublic,   // the room's chat: its own browser, placed 3 pixels in
  kPrivate,  // a private chat window's messages: "PM:" links stay on the page
};

class ChatPageView : public engine::uiStyleCtrl, private TLN::WebShellEventsBase {
 public:
  static constexpr const char* kPublicPage = "Theme\\messages\\style_public.html";
  static constexpr const char* kPrivatePage = "Theme\\messages\\style_private.html";

  explicit ChatPageView(ChatPageKind kind) : kind_(kind) {}
  ~ChatPageView() override;

  // The host window; the public view also makes its browser and loads its page.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnShow(BOOL visible) override;

  // Private view: makes the browser with `external` as the page's
  // window.external and loads the page (once, when a host window exists).
  void AttachBrowser(IUnknown* external);

  // The style page loaded again (nothing before the browser is made).
  void Reload();

  // Ends the browser (its page and window.external) before its owner goes.
  void CloseBrowser() { shell_.Reset(); }

  // Appends at the end of the page's body, or queues until the page is complete.
  void AppendHtml(const std::string& html);
  void FlushQueue();

  // Public view: a chat line in the colour (an empty text is ignored).
  void AddText(const char* text, uint32_t colour);
  // Private view: a text, and a system text after the system tag.
  void AddFormattedText(const char* text, uint32_t colour);
  void AddSystemText(const char* text, uint32_t colour);
  // The fragments of those two, for callers that wrap them in a block.
  static std::string FormattedText(const char* text, uint32_t colour);
  static std::string SystemText(const char* text, uint32_t colour);

  TLN::IWebShell* shell() const { return shell_.get(); }
  HWND host() const { return host_.get(); }
  size_t queued() const { return queue_.size(); }

 private:
  void Navigate();
  void Place();
  void OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned, const char*,
                         BOOL* cancel) override;
  void OnDocumentComplete(TLN::IWebShell*, const char*) override;

  ChatPageKind kind_;
  OwnedWindow host_;
  OwnedWebShell shell_;
  std::deque<std::string> queue_;
  bool reloading_ = false;
};

// The work-directory path of a theme file ("" when the work folder is unset).
std::string WorkFilePath(const char* relative);

// Calls a global function of the shell's page with the record's arguments
// (numbers as 32-bit integers, texts from GBK or, with `wide`, taken as
// UTF-16 code units); stores a string result (GBK) or "OK..." as the
// record's result. 1 on success, 0 when the page, its script or the
// function is missing or the call fails.
int CallPageScript(TLN::IWebShell* shell, PageScriptCall& call, bool wide);

}  // namespace TableRoomOne
