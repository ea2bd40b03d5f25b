// The chat and message pane: the client's browser in a "static" child
// window "AD" of the shell window, showing a template page to which lines
// are appended as HTML fragments. The view is an HTML sink for the
// system's own markup: callers escape other players' names and texts
// before they append them. Only "about:blank" may open in it; any other
// address is refused after a message box.
#pragma once

#include "chess/controls/hosted_browser.h"
#include "chess/engine/gui.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

// A fragment with its terminator fits in this many bytes.
inline constexpr size_t kRichFragmentBytes = 1024;

// <FONT COLOR="#rrggbb">text</FONT> with the colour's low 24 bits, the text
// cut (never inside a double-byte character) so the closing tag stays
// within kRichFragmentBytes - 1 bytes.
std::string ColouredFragment(const char* text, uint32_t colour);

// The check before a page opens: 0 for no address or exactly
// "about:blank"; else a plain message box with the part before the first
// ':' as caption (31 bytes at most) and the part after it up to the first
// blank as text (255 at most), and 1 (cancel).
int RefuseNavigation(const char* url);

class uiRichView : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The template's name under the base directory, read at the next
  // creation; "ChatView.html" at first.
  void SetHtmlFile(const std::string& name) { htmlFile_ = name; }
  const std::string& GetHtmlFile() const { return htmlFile_; }
  // The fragments; nothing without a browser.
  void AppendText(const char* text, uint32_t colour);
  void AppendLineBreak();
  // The bottom line at the left edge: the browser's result, 0 without one.
  int ScrollToEnd();
  HWND GetHostWindow() const { return hosted_.window(); }
  ::chess::WEBImplement* GetBrowser() const { return hosted_.browser(); }

  // The window, the browser (no 3-D border), "about:blank" and the
  // template written into it; 0 when the window or the browser cannot be
  // made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // While visible: the window over the element, 20 pixels shorter.
  void OnMove(int32_t x, int32_t y) override;
  // While visible: the window over the whole element.
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnParentShow(BOOL visible) override;
  // Removed to be destroyed: the browser goes (the window stays until the
  // view ends).
  void OnRemoved(BOOL destroy) override;
  // Before a page of the view opens (address, flags, frame, post data and
  // its length, headers, cancel out); RefuseNavigation's answer.
  virtual void OnBeforeNavigate(const char* url, int flags, const char* target_frame, const void* post_data,
                                uint32_t post_length, const char* headers, int* cancel);

 private:
  class Events final : public ::chess::WEBImplementEvents {
   public:
    explicit Events(uiRichView* view) : view_(view) {}
    void OnBeforeNavigate(const char* url, int flags, const char* target_frame, const void* post_data,
                          uint32_t post_length, const char* headers, int* cancel) override {
      view_->OnBeforeNavigate(url, flags, target_frame, post_data, post_length, headers, cancel);
    }

   private:
    uiRichView* view_;
  };
  void Write(const char* html);

  Events events_{this};
  std::string document_;
  HostedBrowser hosted_;
  std::string htmlFile_ = "ChatView.html";
};

}  // namespace chess::controls
