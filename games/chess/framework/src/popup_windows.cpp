// The framework's two pop-up windows, made on first use from their nodes of
// the framework configuration: the menu window (group "MN", the player
// menu "KW_FWMENU") and the blog window (group "BE", the editor
// "BlogEdit").
#include "chess/engine/gui_shell.h"
#include "chess/framework/game_framework.h"
#include "chess/framework/popup_placement.h"
#include "engine/log/engine_log.h"
#include "platform/user/winuser.h"

namespace chess::framework {

namespace {

constexpr uint32_t kHideMenuEvent = 8;

}  // namespace

int uiGameFramework::CreatePopupWindow(MainViewWindowPtr& field, const char* node) {
  if (field) return 1;
  MainViewWindow* made = nullptr;
  if (CreateMainViewWindow(kIidMainViewWindow, &made) != 0 || made == nullptr) {
    ::engine::WriteLog(0, "创建菜单窗口失败");
    return 0;
  }
  MainViewWindowPtr window(made);
  // A pop-up owned by the framework's window, hidden until it is shown.
  if (window->Create("菜单", 1, 1, ::chess::engine::kShellPopup, OwnWindow(), context_.baseDirectory.c_str()) == 0)
    return 0;
  if (BuildControls(*window, ConfigPath(), node) != 0) return 0;
  ShowWindow(window->GetWindowHandle(), SW_HIDE);
  field = std::move(window);
  return 1;
}

int uiGameFramework::CreateMenuWindow() { return CreatePopupWindow(menu_, "KW_FW_MENU"); }

int uiGameFramework::CreateBlogWindow() { return CreatePopupWindow(blog_, "KW_FW_BLOG_EDIT"); }

int uiGameFramework::ShowMenu() {
  if (!menu_) return 0;
  ::chess::engine::GUI* menu = FindControl("MN", "KW_FWMENU");
  if (menu == nullptr) return 0;
  const HWND window = menu_->GetWindowHandle();
  const LONG width = menu->GetWidth(), height = menu->GetHeight();
  SetWindowPos(window, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT own{};
  GetWindowRect(OwnWindow(), &own);
  const RECT framework{own.left, own.top, own.left + GetWidth(), own.top + GetHeight()};
  const POINT at = MenuPosition(cursor, framework, width, height);
  SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetFocus(window);
  return 1;
}

int uiGameFramework::HideMenu() {
  if (menu_) ShowWindow(menu_->GetWindowHandle(), SW_HIDE);
  return 1;
}

int uiGameFramework::OnMenuWindowEvent(uint32_t event, uint32_t, uint32_t, void*) {
  if (event == kHideMenuEvent) HideMenu();
  return 0;
}

}  // namespace chess::framework
