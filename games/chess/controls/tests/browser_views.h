// A shell fixture for the controls that host a browser: COM for the test,
// a 400 x 300 shell window, and looks at a host window and its browser.
#pragma once

#include "chess/browser/web_implement.h"
#include "gui_fixture.h"
#include "platform/page/browser.h"

#include <vector>

// A window's place as left, top, right and bottom.
#define EXPECT_PLACE(rect, l, t, r, b)                                                    \
  EXPECT_EQ(std::vector<LONG>({(rect).left, (rect).top, (rect).right, (rect).bottom}), \
            std::vector<LONG>({l, t, r, b}))

namespace chess::controls::test {

class BrowserViews : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The host window's place in the shell window's client area.
  RECT Placed(HWND host) const;
  // What the browser did, as the layer's control recorded it.
  static platform::com::BrowserEngine* EngineOf(::chess::WEBImplement* browser);
  static bool Shown(HWND host);
};

}  // namespace chess::controls::test
