// The lobby's tray icon through the layer's tray recorder: one icon id from
// the first show to the removal, the unread state and back on the same
// icon, and the icons of the program's own resources (107 and 109).
#include "lobby/TrayIcon.h"

#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobby {
namespace {

std::vector<platform::user::TrayIcon> IconsOf(HWND window) {
  std::vector<platform::user::TrayIcon> found;
  for (const auto& icon : platform::user::TrayIcons()) {
    if (icon.hwnd == window) found.push_back(icon);
  }
  return found;
}

TEST(TrayIconTest, OneIconFromShowToRemove) {
  HWND window = CreateWindowExA(0, "static", "lobby", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  TrayIcon tray;
  tray.Init(window, 123456);
  EXPECT_EQ(tray.data().cbSize, 488u);
  EXPECT_EQ(tray.data().uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  EXPECT_FALSE(tray.added());
  EXPECT_TRUE(IconsOf(window).empty());

  tray.ShowNormal();
  auto icons = IconsOf(window);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 123456u);
  EXPECT_EQ(icons[0].callback_message, 6581u);
  EXPECT_EQ(icons[0].tip, "游戏大厅");
  const HICON normal = icons[0].icon;
  EXPECT_NE(normal, 0u);
  EXPECT_TRUE(tray.added());

  tray.ShowUnread();
  icons = IconsOf(window);
  ASSERT_EQ(icons.size(), 1u) << "modified, not added again";
  EXPECT_EQ(icons[0].id, 123456u);
  EXPECT_EQ(icons[0].callback_message, 6582u);
  EXPECT_EQ(icons[0].tip, "你有新的消息");
  EXPECT_NE(icons[0].icon, 0u);
  EXPECT_NE(icons[0].icon, normal);

  tray.ShowNormal();
  icons = IconsOf(window);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].callback_message, 6581u);
  EXPECT_EQ(icons[0].tip, "游戏大厅");

  // Hidden by the boss key and shown again: the same id, the normal state.
  tray.ShowUnread();
  tray.Remove();
  EXPECT_FALSE(tray.added());
  EXPECT_TRUE(IconsOf(window).empty());
  tray.ShowNormal();
  icons = IconsOf(window);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].id, 123456u);
  EXPECT_EQ(icons[0].callback_message, 6581u);

  // A long tip keeps 127 bytes.
  tray.Show(6581, 107, std::string(200, 't').c_str());
  EXPECT_EQ(IconsOf(window)[0].tip, std::string(127, 't'));
  tray.Remove();
  tray.Forget();
  EXPECT_FALSE(tray.added());
  DestroyWindow(window);
}

}  // namespace
}  // namespace lobby
