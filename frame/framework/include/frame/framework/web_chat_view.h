// The chat view of the 1.0.928.0 build (kind 8, "KW_CHAT_PANEL_RICH_VIEW")
// over a web shell: "ChatView.html" of the program folder written into a
// blank page, then each line piece appended to the end of the document's
// body. Emotion codes ("/em000" to "/em095", any case) become the pictures
// "<base>\Faces\<n>.gif" the view's face cache writes from "Emotion.Ani".
// The view is an HTML sink: callers escape other players' texts with
// EscapeChatText. The browser covers the element while it is visible and
// is collapsed while it is hidden; only "about:blank" is navigated to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/framework/adapter.h"
#include "frame/framework/emotion_faces.h"
#include "frame/framework/web_view_registry.h"

namespace frame {

// A line's text keeps this many bytes (cut by CutMarkupText).
inline constexpr size_t kChatLineTextBytes = 1023;

// "<FONT COLOR=\"#rrggbb\">text</FONT>" with the colour's low 24 bits.
std::string ChatColoredFragment(const std::string& text, uint32_t colour);
// "<IMG SRC=\"src\" ALT=\"alt\" BORDER=\"0\" />", in "<A HREF=\"href\">" and
// "</A>" when `href` is not empty; every attribute escaped.
std::string ChatImageFragment(const std::string& src, const std::string& href, const std::string& alt);

class WebChatView : public adapter::Element, private TLN::WebShellEventsBase {
 public:
  WebChatView();
  ~WebChatView() override;

  // The five line operations; 0 without a shell (or for an empty piece).
  int AppendChatLineBreak();
  int AppendChatColoredText(const std::string& text, uint32_t colour);
  int AppendChatImage(const std::string& src, const std::string& href = {}, const std::string& alt = {});
  // The text (emotion codes replaced), a line break, the end in view.
  int AppendSystemLine(const char* text, uint32_t colour);
  // A line break, the name, the text (emotion codes replaced), a line
  // break, the end in view.
  int AppendChatLine(const char* text, uint32_t text_colour, const char* name, uint32_t name_colour);

  // What the page's context menu request answers (nonzero lets the page
  // show its menu); unset: no menu.
  void SetContextMenuAnswer(std::function<int(DWORD menu_id)> answer) { context_menu_ = std::move(answer); }
  // The answer the page's context menu request of the kind gets.
  int AnswerContextMenu(DWORD menu_id) const { return context_menu_ ? context_menu_(menu_id) : 0; }
  // A false flag collapses the browser.
  void ShowHosted(BOOL visible);
  TLN::IWebShell* shell() const { return shell_.get(); }

  // The shell (host flags 20, Silent on) in the game window, the page
  // written; FALSE only when no shell can be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMove(int32_t x, int32_t y) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  void OnDragged() override;
  void OnDetach(BOOL deleting) override;

 private:
  // Texts in the colour and emotion pictures, the text cut to its bytes.
  void AppendWithEmotions(const char* text, uint32_t colour);
  int AppendFragment(const std::string& html);
  int ScrollToEnd();
  void PlaceShell();

  // Page handler.
  void OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned, const char*,
                         BOOL* cancel) override;
  int OnShowContextMenu(TLN::IWebShell*, DWORD menu_id, POINT*) override;

  OwnedWebShell shell_;
  std::string page_;
  std::unique_ptr<EmotionFaceCache> faces_;
  std::function<int(DWORD)> context_menu_;
};

}  // namespace frame
