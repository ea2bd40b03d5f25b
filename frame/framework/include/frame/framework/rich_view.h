// The chat view (control kind 8, "RichView"): an embedded browser showing
// "ChatView.html" of the program folder, to which every chat and system
// line is appended as an HTML fragment. The view is an HTML sink: its
// callers put other players' names and texts through EscapeChatText. The
// browser window is kept one pixel inside the element and collapsed while
// the view is hidden; it stays while the view is pooled and goes with a
// detach for destruction.
#pragma once

#include <cstdint>
#include <string>

#include "frame/browser/web_implement.h"
#include "frame/core/chat_text.h"
#include "frame/framework/adapter.h"

namespace frame {

// Fragments are formatted into this many bytes, the terminator included.
inline constexpr size_t kChatFragmentBytes = 1024;

// The coloured run of a chat line: <FONT COLOR="#rrggbb">text</FONT> with
// the colour's low 24 bits; the text is cut (never inside a double-byte
// character or an entity) so the run fits kChatFragmentBytes.
std::string ColoredChatFragment(const char* text, uint32_t colour);

// "ChatView.html" of the program folder whole; empty when it cannot be
// read (the engine logs it).
std::string LoadChatPage();

class RichView : public adapter::Element, private BrowserEventSink {
 public:
  RichView();
  ~RichView() override;

  // WEBImplement::WriteDocument of "<BR>"; 0 without a browser.
  int AppendLineBreak();
  // WEBImplement::WriteDocument of the coloured run; 0 without a browser.
  int AppendColoredText(const char* text, uint32_t colour);
  // WEBImplement::WriteDocument of a picture (its path escaped inside the
  // attribute, no link, empty alt text); 0 without a browser.
  int AppendImage(const std::string& source);
  // The left edge and the last line; 0 without a browser.
  int ScrollToEnd();
  // A false flag collapses the browser window.
  void ShowHosted(BOOL visible);
  WEBImplement* browser() const { return browser_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnDragged() override;
  void OnDetach(BOOL deleting) override;

 private:
  // The browser window at (screen x + 1, screen y + 1), (w - 2, h - 2),
  // while the view is visible.
  void PlaceBrowser(int32_t width, int32_t height);
  void ReleaseBrowser();

  std::string page_;
  WEBImplement* browser_ = nullptr;
};

}  // namespace frame
