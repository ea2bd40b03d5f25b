// The chat view of builds whose browser host lives in a child window of its
// own (class-info "uiRichView"): a "static" child of the engine window holds
// the host, which shows "ChatView.html" and then every chat and system line
// written into the open document. Only "about:blank" is navigated to; any
// other address is shown in a message box (text: after the first ':',
// caption: before it) and cancelled. `Browser` names the host type, its
// event sink and its factory (the build's adapter, e.g. the billiards
// build's WEBImplement).
#pragma once

#include <cstring>
#include <string>
#include <type_traits>

#include "frame/framework/adapter.h"
#include "frame/framework/rich_view.h"
#include "platform/user/winuser.h"

namespace frame {

template <class Browser>
class WindowChatView : public adapter::Element, private Browser::Events {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiRichView", base "GUI"}
  // Host flags of the chat page: no 3-D border.
  static constexpr uint32_t kNo3DBorder = 4;

  WindowChatView() = default;
  ~WindowChatView() override {
    ReleaseBrowser();
    if (window_ != 0) DestroyWindow(window_);
  }
  const engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }

  int AppendLineBreak() { return Write("<BR>"); }
  int AppendColoredText(const char* text, uint32_t colour) {
    return Write(ColoredChatFragment(text, colour).c_str());
  }
  int ScrollToEnd() { return browser_ != nullptr && browser_->ScrollTo(0, -1) ? 1 : 0; }
  void ShowHosted(BOOL visible) {
    if (window_ != 0) ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
  }
  typename Browser::Host* browser() const { return browser_; }
  HWND window() const { return window_; }

  BOOL OnCreate(int32_t width, int32_t height) override {
    adapter::Element::OnCreate(width, height);
    window_ = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, GetShellWindow(), 0, 0, nullptr);
    browser_ = Browser::New();
    if (browser_ != nullptr) {
      if (!browser_->Create(window_, this)) {
        ReleaseBrowser();
        return FALSE;
      }
      browser_->SetHostFlags(kNo3DBorder);
    }
    page_ = LoadChatPage();
    if (browser_ != nullptr) {
      browser_->LoadHtml("");
      Write(page_.c_str());
    }
    return TRUE;
  }
  void OnMove(int32_t x, int32_t y) override {
    adapter::Element::OnMove(x, y);
    if (!IsVisible()) return;
    const int32_t w = GetWidth() - 2, h = GetHeight() - 22;
    Place(GetScreenX() + 1, GetScreenY() + 1, w, h, 1, 1);
  }
  void OnSize(int32_t width, int32_t height) override {
    adapter::Element::OnSize(width, height);
    if (IsVisible()) Place(GetScreenX(), GetScreenY(), width, height, 0, 0);
  }
  void OnShow(BOOL visible) override {
    adapter::Element::OnShow(visible);
    ShowHosted(IsVisible());
  }
  void OnDetach(BOOL deleting) override {
    adapter::Element::OnDetach(deleting);
    if (deleting) ReleaseBrowser();
  }

 private:
  int Write(const char* html) { return browser_ != nullptr && browser_->Write(html, false) ? 1 : 0; }
  void Place(int32_t x, int32_t y, int32_t w, int32_t h, int32_t inner_x, int32_t inner_y) {
    if (window_ != 0) {
      MoveWindow(window_, x, y, w, h, TRUE);
      ShowWindow(window_, SW_SHOW);
    }
    if (browser_ != nullptr) browser_->Move(inner_x, inner_y, w, h);
  }
  void ReleaseBrowser() {
    if (browser_ != nullptr) browser_->Release();
    browser_ = nullptr;
  }
  void BeforeNavigate(const char* url, int, const char*, const void*, uint32_t, const char*, int* cancel) override {
    const std::string address = url != nullptr ? url : "";
    if (address == "about:blank") {
      if (cancel != nullptr) *cancel = 0;
      return;
    }
    const size_t colon = address.find(':');
    const std::string caption = colon == std::string::npos ? address : address.substr(0, colon);
    const std::string text = colon == std::string::npos ? std::string() : address.substr(colon + 1);
    MessageBoxA(window_, text.c_str(), caption.c_str(), MB_OK);
    if (cancel != nullptr) *cancel = 1;
  }

  HWND window_ = 0;
  typename Browser::Host* browser_ = nullptr;
  std::string page_;
};

template <class Browser>
const engine::EngineTypeInfo WindowChatView<Browser>::kTypeInfo = {"uiRichView", sizeof(WindowChatView<Browser>),
                                                                    &adapter::Element::kTypeInfo};

// The chat view of this build: in a window of its own where the adapter
// names its browser, else the framework's RichView.
using ChatRichView =
    std::conditional_t<adapter::kChatViewInOwnWindow, WindowChatView<adapter::ChatWindowBrowser>, RichView>;

}  // namespace frame
