// The menu window, made on first use.
#include "chess/framework/game_framework.h"
#include "engine/log/engine_log.h"
#include "platform/user/winuser.h"

namespace chess::framework {

int uiGameFramework::CreateMenuWindow() {
  if (menu_) return 1;
  MainViewWindow* made = nullptr;
  if (CreateMainViewWindow(kIidMainViewWindow, &made) != 0 || made == nullptr) {
    ::engine::WriteLog(0, "创建菜单窗口失败");
    return 0;
  }
  MainViewWindowPtr window(made);
  if (window->Create("菜单", 100, 100, 0x1002, OwnWindow(), context_.baseDirectory.c_str()) == 0) return 0;
  if (BuildControls(*window, ConfigPath(), "KW_FW_MENU") != 0) return 0;
  menu_ = std::move(window);
  return 1;
}

int uiGameFramework::HideMenu() {
  if (menu_) ShowWindow(menu_->GetWindowHandle(), SW_HIDE);
  return 1;
}

}  // namespace chess::framework
