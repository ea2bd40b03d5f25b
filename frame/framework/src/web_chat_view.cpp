/*
 * Shows chat as HTML in a hosted web shell laid over this element. The Append methods turn text,
 * colours and emotion codes into fragments and add them to a page written once in OnCreate; the
 * line methods combine them and scroll down. Because the shell is placed in screen coordinates,
 * the move, size and drag handlers each reposition it.
 */
#include "frame/framework/web_chat_view.h"

#include <cstdio>
#include <cstring>

#include "engine/file/paths.h"
#include "frame/core/chat_text.h"
#include "frame/framework/rich_view.h"

namespace frame {
namespace {

constexpr char kBlankPage[] = "about:blank";
constexpr DWORD kChatViewHostFlags = 20;  // no 3-D border, no script while inactive
constexpr int kChatViewOptionSilent = 1;

}  // namespace

// Drops the top byte of the colour: 0xFFFF0000 becomes "#ff0000". The text goes in as markup and
// is not escaped here, unlike the attributes in ChatImageFragment.
std::string ChatColoredFragment(const std::string& text, uint32_t colour) {
  char open[32];
  std::snprintf(open, sizeof open, "<FONT COLOR=\"#%06x\">", colour & 0xFFFFFFu);
  return open + text + "</FONT>";
}

std::string ChatImageFragment(const std::string& src, const std::string& href, const std::string& alt) {
  std::string image =
      "<IMG SRC=\"" + EscapeChatText(src.c_str()) + "\" ALT=\"" + EscapeChatText(alt.c_str()) + "\" BORDER=\"0\" />";
  // An empty href gives the bare image, without a link around it.
  if (href.empty()) return image;
  return "<A HREF=\"" + EscapeChatText(href.c_str()) + "\">" + image + "</A>";
}

WebChatView::WebChatView() = default;

WebChatView::~WebChatView() = default;

// Fails only if no shell object can be made. Host flags and the silent option are set before
// Create, and the blank page is opened before the chat page is written into it.
BOOL WebChatView::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  TLN::IWebShell* made = nullptr;
  if (CreateWebShell(&made) != 0 || !made) return FALSE;
  shell_.reset(made);
  shell_->SetHostFlags(kChatViewHostFlags);
  shell_->SetOption(kChatViewOptionSilent, TRUE);
  // A shell that cannot be created takes no lines (each returns 0).
  shell_->Create(GetShellWindow(), this);
  // A missing file is logged by the engine; the page stays blank.
  page_ = LoadChatPage();
  shell_->Navigate(kBlankPage);
  shell_->WriteDocument(page_.c_str());
  return TRUE;
}

// Gives 1 only if a shell exists, the fragment is not empty and the shell reports 0 for success.
int WebChatView::AppendFragment(const std::string& html) {
  return shell_ && !html.empty() && shell_->AppendHtml(html.c_str()) == 0 ? 1 : 0;
}

int WebChatView::AppendChatLineBreak() { return AppendFragment("<BR>"); }

int WebChatView::AppendChatColoredText(const std::string& text, uint32_t colour) {
  return text.empty() ? 0 : AppendFragment(ChatColoredFragment(text, colour));
}

int WebChatView::AppendChatImage(const std::string& src, const std::string& href, const std::string& alt) {
  return AppendFragment(ChatImageFragment(src, href, alt));
}

int WebChatView::ScrollToEnd() { return shell_ && shell_->ScrollTo(0, -1) == 0 ? 1 : 0; }

void WebChatView::AppendWithEmotions(const char* text, uint32_t colour) {
  // The length limit applies to the whole line before it is split, so emotion codes count towards
  // it.
  const std::string line = CutMarkupText(text ? text : "", kChatLineTextBytes);
  for (const EmotionPiece& piece : SplitEmotionCodes(line)) {
    // A negative code marks a piece of plain text; other pieces are pictures.
    if (piece.code < 0) {
      AppendChatColoredText(piece.text, colour);
      continue;
    }
    char base[MAX_PATH] = {};
    engine::GetBaseDirectory(base, sizeof base);
    // The cache is created at the first emotion code, so a chat without any never opens it.
    if (!faces_) faces_ = std::make_unique<EmotionFaceCache>(InBaseFolder(base, "Emotion.Ani"));
    // The piece's code names the prepared file: code 5 is asked for as "5.gif".
    const std::string path = EmotionPicturePath(base, piece.code);
    // A picture that cannot be had is left out; the code is consumed.
    if (faces_->Prepare(path, std::to_string(piece.code) + ".gif")) AppendChatImage(path);
  }
}

// Returns 1 whenever a shell exists, even if single appends fail; the same holds for
// AppendChatLine.
int WebChatView::AppendSystemLine(const char* text, uint32_t colour) {
  if (!shell_) return 0;
  AppendWithEmotions(text, colour);
  AppendChatLineBreak();
  ScrollToEnd();
  return 1;
}

int WebChatView::AppendChatLine(const char* text, uint32_t text_colour, const char* name, uint32_t name_colour) {
  if (!shell_) return 0;
  // The leading break sets a player's line apart from what came before, which system lines do
  // without.
  AppendChatLineBreak();
  AppendChatColoredText(CutMarkupText(name ? name : "", kChatLineTextBytes), name_colour);
  AppendWithEmotions(text, text_colour);
  AppendChatLineBreak();
  ScrollToEnd();
  return 1;
}

void WebChatView::PlaceShell() {
  // A hidden element must not place the shell, or a move would bring it back on screen.
  if (shell_ && IsVisible()) shell_->Move(GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
}

void WebChatView::ShowHosted(BOOL visible) {
  if (!visible && shell_) shell_->Move(0, 0, 0, 0);
}

void WebChatView::OnMove(int32_t x, int32_t y) {
  adapter::Element::OnMove(x, y);
  PlaceShell();
}

void WebChatView::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  PlaceShell();
}

void WebChatView::OnShow(BOOL visible) {
  adapter::Element::OnShow(visible);
  // Hiding the element does not hide the shell, so it is shrunk to nothing. Visibility is asked
  // again after the base call instead of trusting the argument.
  if (!IsVisible() && shell_) shell_->Move(0, 0, 0, 0);
}

void WebChatView::OnDragged() {
  adapter::Element::OnDragged();
  PlaceShell();
}

void WebChatView::OnDetach(BOOL deleting) {
  adapter::Element::OnDetach(deleting);
  // A detach without deletion keeps the shell and its page, so the chat text survives.
  if (deleting) shell_.reset();
}

void WebChatView::OnBeforeNavigate2(TLN::IWebShell*, const char* url, int, const char*, const void*, unsigned,
                                    const char*, BOOL* cancel) {
  // Lets through only the blank page that OnCreate opens. Anything else, including a null address,
  // is cancelled, so clicking a link cannot replace the chat page.
  if (cancel && (!url || std::strcmp(url, kBlankPage) != 0)) *cancel = TRUE;
}

int WebChatView::OnShowContextMenu(TLN::IWebShell*, DWORD menu_id, POINT*) {
  return AnswerContextMenu(menu_id);
}

}  // namespace frame
