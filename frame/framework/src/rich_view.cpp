#include "frame/framework/rich_view.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/pack/resource_packs.h"
#include "frame/core/chat_text.h"

namespace frame {

namespace {

constexpr char kPageFile[] = "ChatView.html";
constexpr DWORD kNo3DBorder = 4;
constexpr char kFontOpen[] = "<FONT COLOR=\"#%06x\">";
constexpr char kFontClose[] = "</FONT>";
// "<FONT COLOR=\"#rrggbb\">" and "</FONT>".
constexpr size_t kFontBytes = 22 + sizeof kFontClose - 1;

}  // namespace

std::string ColoredChatFragment(const char* text, uint32_t colour) {
  const size_t room = kChatFragmentBytes - 1 - kFontBytes;
  const std::string body = CutEscapedText(text ? text : "", room);
  char open[32];
  std::snprintf(open, sizeof open, kFontOpen, colour & 0xFFFFFFu);
  return open + body + kFontClose;
}

std::string LoadChatPage() {
  char path[MAX_PATH];
  engine::MakeEnginePath(kPageFile, path, sizeof path);
  DWORD size = 0;
  std::string page;
  if (void* bytes = engine::LoadDiskFile(path, &size, TRUE)) {
    page.assign(static_cast<const char*>(bytes), size);
    engine::SafeFree(bytes);
  }
  return page;
}

RichView::RichView() = default;

RichView::~RichView() { ReleaseBrowser(); }

void RichView::ReleaseBrowser() {
  if (browser_) browser_->Release();
  browser_ = nullptr;
}

int RichView::AppendLineBreak() { return browser_ ? browser_->WriteDocument("<BR>") : 0; }

int RichView::AppendColoredText(const char* text, uint32_t colour) {
  return browser_ ? browser_->WriteDocument(ColoredChatFragment(text, colour).c_str()) : 0;
}

int RichView::AppendImage(const std::string& source) {
  if (!browser_) return 0;
  const std::string image = "<IMG SRC=\"" + EscapeChatText(source.c_str()) + "\" ALT=\"\" BORDER=\"0\" />";
  return browser_->WriteDocument(image.c_str());
}

int RichView::ScrollToEnd() { return browser_ ? browser_->ScrollTo(0, -1) : 0; }

void RichView::ShowHosted(BOOL visible) {
  if (!visible && browser_) browser_->Move(0, 0, 0, 0);
}

BOOL RichView::OnCreate(int32_t width, int32_t height) {
  adapter::Element::OnCreate(width, height);
  if (CreateWebImplement(&browser_) != 0) {
    browser_ = nullptr;
    return TRUE;
  }
  browser_->Create(GetShellWindow(), this);
  browser_->SetHostFlags(kNo3DBorder);
  page_ = LoadChatPage();
  browser_->LoadHtml("");
  browser_->WriteDocument(page_.c_str());
  return TRUE;
}

void RichView::PlaceBrowser(int32_t width, int32_t height) {
  if (!browser_ || !IsVisible()) return;
  browser_->Move(GetScreenX() + 1, GetScreenY() + 1, width - 2, height - 2);
}

void RichView::OnMove(int32_t x, int32_t y) {
  adapter::Element::OnMove(x, y);
  PlaceBrowser(GetWidth(), GetHeight());
}

void RichView::OnSize(int32_t width, int32_t height) {
  adapter::Element::OnSize(width, height);
  PlaceBrowser(width, height);
}

void RichView::OnShow(BOOL visible) {
  adapter::Element::OnShow(visible);
  if (!IsVisible() && browser_) browser_->Move(0, 0, 0, 0);
}

void RichView::OnDragged() {
  adapter::Element::OnDragged();
  PlaceBrowser(GetWidth(), GetHeight());
}

void RichView::OnDetach(BOOL deleting) {
  adapter::Element::OnDetach(deleting);
  if (deleting) ReleaseBrowser();
}

}  // namespace frame
