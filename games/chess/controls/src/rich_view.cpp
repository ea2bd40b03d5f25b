/*
 * A GUI element that shows formatted text in a hosted browser. OnCreate makes the browser and
 * writes the start document from disk; AppendText and AppendLineBreak then add HTML to it.
 * Navigation requests are checked by RefuseNavigation, which shows a refused address in a message
 * box instead of opening it. Move, size and show events are passed on to the browser window.
 */
#include "chess/controls/rich_view.h"

#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/pack/resource_packs.h"
#include "frame/core/text_cut.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace chess::controls {

namespace {

constexpr DWORD kNo3DBorder = 4;
constexpr char kFontClose[] = "</FONT>";
// "<FONT COLOR=\"#rrggbb\">" is 22 bytes.
constexpr size_t kFontOpenBytes = 22;
constexpr size_t kCaptionBytes = 31;
constexpr size_t kMessageBytes = 255;
constexpr int32_t kMovedShorter = 20;

}  // namespace

const EngineTypeInfo uiRichView::kTypeInfo = {"uiRichView", sizeof(uiRichView), &GUI::kTypeInfo};
const EngineTypeInfo* uiRichView::GetTypeInfo() const { return &kTypeInfo; }

// Wraps the text in a FONT element and shortens it so that the whole fragment fits
// kRichFragmentBytes with its terminating zero. The text goes in as it is, so markup in it stays
// markup.
std::string ColouredFragment(const char* text, uint32_t colour) {
  char open[32];
  // The mask drops the top byte, which keeps the colour at six digits and the tag at its counted
  // length.
  std::snprintf(open, sizeof open, "<FONT COLOR=\"#%06x\">", colour & 0xFFFFFFu);
  // Both tags are subtracted before the text is cut, so the closing tag is always complete.
  const size_t room = kRichFragmentBytes - 1 - kFontOpenBytes - (sizeof kFontClose - 1);
  return open + frame::CutText(text != nullptr ? text : "", room) + kFontClose;
}

// Returns 0 to let the navigation go on and 1 to refuse it. "note:hello world" shows a box with
// caption "note" and text "hello", as the text ends at the first blank. Without a colon the whole
// address is the caption and the text is empty.
int RefuseNavigation(const char* url) {
  if (url == nullptr || std::strcmp(url, "about:blank") == 0) return 0;
  const std::string address = url;
  const size_t colon = address.find(':');
  const std::string caption = address.substr(0, colon);
  std::string text;
  if (colon != std::string::npos) {
    size_t end = colon + 1;
    while (end < address.size() && !std::isspace(static_cast<unsigned char>(address[end]))) ++end;
    text = address.substr(colon + 1, end - colon - 1);
  }
  MessageBoxA(0, frame::CutText(text.c_str(), kMessageBytes).c_str(),
              frame::CutText(caption.c_str(), kCaptionBytes).c_str(), MB_OK);
  return 1;
}

void uiRichView::OnBeforeNavigate(const char* url, int, const char*, const void*, uint32_t, const char*,
                                  int* cancel) {
  const int refused = RefuseNavigation(url);
  if (cancel != nullptr) *cancel = refused;
}

BOOL uiRichView::OnCreate(int32_t, int32_t) {
  if (!hosted_.Make(GetShellWindow(), &events_)) return FALSE;
  GetBrowser()->SetHostFlags(kNo3DBorder);
  char path[MAX_PATH];
  ::engine::MakeEnginePath(htmlFile_.c_str(), path, sizeof path);
  DWORD size = 0;
  document_.clear();
  // The bytes are copied into document_ and then freed. If the file can't be loaded, document_
  // stays empty and creation still succeeds.
  if (void* bytes = ::engine::LoadDiskFile(path, &size, FALSE)) {
    document_.assign(static_cast<const char*>(bytes), size);
    ::engine::SafeFree(bytes);
  }
  GetBrowser()->Navigate("");
  GetBrowser()->WriteHtml(document_.c_str());
  return TRUE;
}

void uiRichView::Write(const char* html) {
  if (GetBrowser() != nullptr) GetBrowser()->WriteHtml(html);
}

void uiRichView::AppendText(const char* text, uint32_t colour) { Write(ColouredFragment(text, colour).c_str()); }

void uiRichView::AppendLineBreak() { Write("<BR>"); }

// Returns 0 when there is no browser.
int uiRichView::ScrollToEnd() { return GetBrowser() != nullptr ? GetBrowser()->ScrollTo(0, -1) : 0; }

// After a move the browser is kMovedShorter less in height than the element, while OnSize gives it
// the full height.
void uiRichView::OnMove(int32_t x, int32_t y) {
  GUI::OnMove(x, y);
  if (!IsVisible()) return;
  const int32_t h = GetHeight() - kMovedShorter;
  if (GetBrowser() != nullptr) GetBrowser()->Move(0, 0, GetWidth(), h);
  hosted_.PlaceWindow(GetScreenX(), GetScreenY(), GetWidth(), h);
}

void uiRichView::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  // A hidden view leaves its browser window where it is.
  if (!IsVisible()) return;
  hosted_.PlaceWindow(GetScreenX(), GetScreenY(), width, height);
  if (GetBrowser() != nullptr) GetBrowser()->Move(0, 0, width, height);
}

void uiRichView::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  hosted_.Show(visible);
}

void uiRichView::OnParentShow(BOOL visible) {
  GUI::OnParentShow(visible);
  hosted_.ParentShown(visible, IsVisible());
}

void uiRichView::OnRemoved(BOOL destroy) {
  GUI::OnRemoved(destroy);
  // The browser is released only when the element is being destroyed; a mere removal keeps it.
  if (destroy) hosted_.ReleaseBrowser();
}

}  // namespace chess::controls
