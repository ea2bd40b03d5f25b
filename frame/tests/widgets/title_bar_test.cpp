// The title bar and the HTML view in configured panels of a headless
// window: maximising to the work area and restoring the normal size
// centred in it, the close button, and the HTML view's native window and
// browser kept in step with the element and its panel.
#include "frame/framework/title_bar.h"

#include "frame/browser/browser_list.h"
#include "frame/framework/config_panel.h"
#include "frame/framework/control_kinds.h"
#include "frame/framework/control_pool.h"
#include "frame/framework/game_hooks.h"
#include "panel_window.h"
#include "platform/page/browser.h"
#include "platform/user/automation.h"
#include "platform/user/display.h"
#include "solid_animation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace frame {
namespace {

const char kConfigFile[] = R"(<?xml version="1.0" encoding="GBK"?>
<Layouts>
  <GUI Type="CfgFramework" ID="0" Size="600,400">
    <GUI Type="CfgTitleBar" ID="30" Caption="title" Keyword="KW_TITLE_BAR" Size="600,20">
      <GUI Type="Button" ID="501" Caption="max" Keyword="KW_TITLE_BAR_BTN_MAXIMIZE" Res="CfgButton4" Offset="500,0" Size="30,20"/>
      <GUI Type="Button" ID="503" Caption="restore" Keyword="KW_TITLE_BAR_BTN_RESTORE" Res="CfgButton4" Offset="500,0" Size="30,20"/>
      <GUI Type="Button" ID="502" Caption="close" Keyword="KW_TITLE_BAR_BTN_CLOSE" Res="CfgButton4" Offset="560,0" Size="30,20"/>
    </GUI>
    <GUI Type="CfgGui" ID="20" Caption="web-panel" Keyword="KW_WEB_PANEL" Offset="10,20" Size="400,300">
      <GUI Type="HtmlView" ID="21" Caption="web" Keyword="KW_WEB" Size="300,200"/>
      <GUI Type="HtmlView" ID="22" Caption="hidden-web" Keyword="KW_HIDDEN_WEB" Render="FALSE" Offset="0,210" Size="50,40"/>
    </GUI>
    <GUI Type="CfgAni" ID="40" Caption="ani" Res="CfgAni2" Offset="500,300" Size="16,16"/>
  </GUI>
</Layouts>
)";

class FrameworkPanels : public test::PanelWindow {
 protected:
  void SetUp() override {
    flags_ = engine::kShellPopup | engine::kShellDoubleClicks;  // as the games ask
    PanelWindow::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    engine::test::SolidAnimation("CfgButton4", 4, 30, 20, 255);
    engine::test::SolidAnimation("CfgAni2", 2, 16, 16, 255);
    LoadConfig(kConfigFile);
    saved_work_ = platform::user::WorkArea();
    SetNormalClientSize(1000, 700);
  }

  void TearDown() override {
    DestroyRoot();
    DrainControlPools();
    platform::user::SetWorkArea(saved_work_);
    SetNormalClientSize(0, 0);
    OleUninitialize();
    PanelWindow::TearDown();
  }

  void Build() { BuildRoot(); }

  TitleBar* Bar() { return static_cast<TitleBar*>(Find(kKindCfgTitleBar, "KW_TITLE_BAR")); }

  // The window's client area on the screen.
  RECT Client() {
    RECT client{};
    GetClientRect(window_, &client);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  }

  // A double click on the bar as the desktop automation gives it (the
  // first press starts the system's move loop, which its release ends),
  // waited for until the bar's state is `maximized`.
  Step DoubleClickOnBar(int maximized) {
    return [this, maximized, sent = false]() mutable {
      if (!sent) {
        platform::user::InputAction click;
        click.kind = platform::user::InputKind::DoubleClick;
        click.point = POINT{10, 5};
        EXPECT_TRUE(platform::user::InjectInput(window_, click));
        sent = true;
      }
      return Bar()->IsMaximized() == maximized && kernel_->lastMouseMessage().message == WM_LBUTTONUP;
    };
  }

  RECT saved_work_{};
};

// The window's own visibility (the game window is not shown before the
// frame loop runs).
bool Shown(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
#define EXPECT_RECT(a, l, t, r, b) EXPECT_TRUE(Same((a), RECT{(l), (t), (r), (b)})) \
    << (a).left << "," << (a).top << "," << (a).right << "," << (a).bottom

TEST_F(FrameworkPanels, TitleBarMaximisesToTheWorkAreaAndRestoresCentred) {
  platform::user::SetWorkArea(RECT{0, 0, 1280, 984});
  const RECT before = Client();
  Build();
  TitleBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  adapter::Element* maximize = Find(kKindButton, "KW_TITLE_BAR_BTN_MAXIMIZE");
  adapter::Element* restore = Find(kKindButton, "KW_TITLE_BAR_BTN_RESTORE");
  ASSERT_NE(maximize, nullptr);
  ASSERT_NE(restore, nullptr);
  EXPECT_TRUE(maximize->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
  EXPECT_TRUE(Same(Client(), before)) << "building does not move the window";

  EXPECT_EQ(bar->SetMaximized(1), 1);
  EXPECT_EQ(bar->IsMaximized(), 1);
  EXPECT_RECT(Client(), 0, 0, 1280, 984);
  EXPECT_FALSE(maximize->IsVisible());
  EXPECT_TRUE(restore->IsVisible());

  // The current state again: only the buttons.
  SetWindowPos(window_, 0, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  maximize->Show(TRUE);
  EXPECT_EQ(bar->SetMaximized(1), 1);
  EXPECT_EQ(Client().left, 5);
  EXPECT_FALSE(maximize->IsVisible());

  // A double click while maximised restores and swaps the buttons.
  RunSteps({DoubleClickOnBar(0), [&] {
              EXPECT_RECT(Client(), 140, 142, 1140, 842);
              EXPECT_TRUE(maximize->IsVisible());
              EXPECT_FALSE(restore->IsVisible());
              // Measured from the work area's corner.
              platform::user::SetWorkArea(RECT{60, 0, 1340, 984});
            },
            DoubleClickOnBar(1), [&] { EXPECT_RECT(Client(), 60, 0, 1340, 984); }, DoubleClickOnBar(0),
            [&] { EXPECT_RECT(Client(), 200, 142, 1200, 842); }});
  EXPECT_EQ(bar->IsMaximized(), 0);
}

TEST_F(FrameworkPanels, TheCloseButtonClosesTheGameWindow) {
  Build();
  RunSteps({MouseTo(565, 10), LeftButton(true), LeftButton(false), [&] { return !IsWindow(window_); }});
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(FrameworkPanels, HtmlViewKeepsItsWindowInsideTheElement) {
  Build();
  auto* view = static_cast<HtmlView*>(Find(kKindHtmlView, "KW_WEB"));
  auto* hidden = static_cast<HtmlView*>(Find(kKindHtmlView, "KW_HIDDEN_WEB"));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(view->GetScreenX(), 10);
  ASSERT_EQ(view->GetScreenY(), 20);
  const HWND host = view->host_window();
  ASSERT_NE(host, 0u);
  EXPECT_EQ(GetParent(host), window_);
  char text[16] = {}, cls[16] = {};
  GetWindowTextA(host, text, sizeof text);
  GetClassNameA(host, cls, sizeof cls);
  EXPECT_STREQ(text, "AD");
  EXPECT_STREQ(cls, "static");
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(host, GWL_STYLE)), 0x56000000u);
  RECT place{};
  GetWindowRect(host, &place);
  MapWindowPoints(0, window_, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_RECT(place, 11, 21, 11 + 298, 21 + 198);

  WEBImplement* browser = FindBrowser(host);
  ASSERT_NE(browser, nullptr);
  IWebBrowser2* control = nullptr;
  ASSERT_EQ(browser->QueryBrowser(&control), 1);
  platform::com::BrowserEngine* engine = platform::com::EngineOf(control);
  control->Release();
  ASSERT_NE(engine, nullptr);
  EXPECT_RECT(engine->Record().moves.back(), 0, 0, 298, 198);

  const size_t moves = engine->Record().moves.size();
  EXPECT_EQ(view->Navigate(""), 0);
  EXPECT_EQ(view->Navigate(nullptr), 0);
  EXPECT_EQ(engine->Record().moves.size(), moves);
  EXPECT_EQ(view->Navigate("about:blank"), 1);
  EXPECT_EQ(browser->GetHostFlags(), 28u);
  int silent = 0;
  ASSERT_EQ(browser->GetOption(kOptionSilent, &silent), 1);
  EXPECT_EQ(silent, 1);
  EXPECT_EQ(engine->Url(), "about:blank");

  // Hidden and shown with the panel; only views whose elements are visible
  // come back.
  auto* panel = static_cast<ConfigPanel*>(Find(kKindCfgGui, "KW_WEB_PANEL"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(host));
  EXPECT_FALSE(Shown(hidden->host_window()));
  panel->Show(FALSE);
  EXPECT_FALSE(Shown(host));
  panel->Show(TRUE);
  EXPECT_TRUE(Shown(host));
  EXPECT_FALSE(Shown(hidden->host_window()));

  // The window follows its panel when dragged.
  panel->SetPosition(30, 40);
  panel->OnDragged();
  GetWindowRect(host, &place);
  MapWindowPoints(0, window_, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_RECT(place, 31, 41, 31 + 298, 41 + 198);

  // Destroyed: the browser is released and the window goes.
  DestroyRoot();
  DrainControlPools();
  EXPECT_EQ(FindBrowser(host), nullptr);
  EXPECT_FALSE(IsWindow(host));
}

}  // namespace
}  // namespace frame
