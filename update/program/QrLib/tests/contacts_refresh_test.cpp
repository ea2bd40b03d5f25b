// The contacts build: images come from QrLib's skin image manager, so a
// cleared and reloaded manager shows its new pictures after 9913.
#include "kit_support.h"

#include "update/qrlib/Controls/ButtonWidget.h"
#include "update/qrlib/Controls/QrBorder.h"

namespace {

using namespace kit_test;

// Draws a border and a button, swaps the pictures registered under their two keys and sends 9913.
// The widgets themselves are not touched in between, so new pixels show that the refresh makes
// them fetch their images again.
TEST(ContactsKit, RefreshShowsTheReloadedSkin) {
  static_assert(QRKIT_UPDATE_BUILD == 0);
  StartDesktop();
  TempFolder dir("kit-reload");
  auto load = [&](uint32_t button_rgb, uint32_t frame_rgb) {
    RegisterPicture(dir, "reload", "btn.normal", 60, 24, Solid(60, 24, button_rgb));
    RegisterPicture(dir, "reload", "frame", 40, 40, RoundedSquare(40, 8, frame_rgb));
  };
  load(0x3060C0, 0xE9822D);
  CountingHost host;
  ASSERT_TRUE(host.CreateHostWindow(RECT{40, 40, 240, 140}, "reload", 0, WS_POPUP | WS_VISIBLE, 0));
  auto* border = new update::qrlib::QrBorder();
  auto* button = new update::qrlib::ButtonWidget();
  // From here the host owns both widgets and deletes them when its window is destroyed at the end,
  // so the test has no delete of its own.
  host.Own(border);
  host.Own(button);
  border->SetSkin("reload.frame", 8, 8, 8, 8);
  border->SetBounds(0, 0, 200, 100);
  button->SetImagePrefix("reload.btn");
  button->SetBounds(70, 38, 60, 24);
  host.GetRoot()->AddChild(border);
  host.GetRoot()->AddChild(button);
  Pump();
  // The button covers x 70 to 129 and y 38 to 61, so (75, 40) lies just inside its corner; (20,
  // 50) misses it and shows the border.
  EXPECT_EQ(PixelOf(host.m_hWnd, 75, 40), Stored(0x3060C0));
  EXPECT_EQ(PixelOf(host.m_hWnd, 20, 50), Stored(0xE9822D));
  platform::display::SaveWindowPng(host.m_hWnd, PictureFolder() + "/contacts_kit_before.png");

  QrLib::SkinImageManager::Instance().Clear();
  load(0x2E9D4F, 0x1F5597);
  ::SendMessageA(host.m_hWnd, update::qrlib::kWidgetRefreshMessage, 0, 0);
  Pump();
  EXPECT_EQ(PixelOf(host.m_hWnd, 75, 40), Stored(0x2E9D4F));
  EXPECT_EQ(PixelOf(host.m_hWnd, 20, 50), Stored(0x1F5597));
  platform::display::SaveWindowPng(host.m_hWnd, PictureFolder() + "/contacts_kit_after.png");
  ::DestroyWindow(host.m_hWnd);
  Pump();
  QrLib::SkinImageManager::Instance().Clear();
}

}  // namespace
