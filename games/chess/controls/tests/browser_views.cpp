#include "browser_views.h"

#include "platform/com/objbase.h"

namespace chess::controls::test {

void BrowserViews::SetUp() {
  ShellTest::SetUp();
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  MakeWindow(400, 300);
}

void BrowserViews::TearDown() {
  ShellTest::TearDown();
  OleUninitialize();
}

RECT BrowserViews::Placed(HWND host) const {
  RECT place{};
  GetWindowRect(host, &place);
  MapWindowPoints(0, window_, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

platform::com::BrowserEngine* BrowserViews::EngineOf(::chess::WEBImplement* browser) {
  IWebBrowser2* control = nullptr;
  if (browser == nullptr || browser->QueryBrowser(&control) == 0 || control == nullptr) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(control);
  control->Release();
  return engine;
}

bool BrowserViews::Shown(HWND host) { return (GetWindowLongA(host, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace chess::controls::test
