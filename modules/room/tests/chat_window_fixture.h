// The chat windows' tests: an engine window on the headless desktop with a
// fixture work tree that holds the room's message theme, skins made in
// memory, and reading of the pages the browsers show.
#pragma once

#include <cstdint>
#include <string>

#include "platform/page/browser.h"
#include "room_fixture.h"
#include "webshell/web_shell.h"
#include "widget_window.h"

namespace room_test {

// The page body's HTML of a chat view's shell, in GBK (non-breaking spaces
// as "&nbsp;"); "" without a page.
std::string PageBodyHtml(TLN::IWebShell* shell);
// 1 when the shell's page is complete.
bool PageComplete(TLN::IWebShell* shell);
// Copies the room's message theme into the tree's Theme\messages and lets
// pages load from the tree.
void InstallMessageTheme(const FixtureTree& tree);

class ChatWindowTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One-colour animations (each its own colour) of `frames` frames for the skin names.
  static bool AddLooks(std::initializer_list<const char*> names, int32_t width, int32_t height, size_t frames = 4);

  // The message boxes' looks ("MsgDlg.*").
  static bool AddMessageBoxLooks();


 public:
  static platform::com::BrowserEngine* Engine(TLN::IWebShell* shell);

 protected:
  // A child window's place in the test window: {x, y, width, height}.
  struct Place {
    int x, y, width, height;
    bool operator==(const Place&) const = default;
  };
  Place PlaceOf(HWND child) const;
  // Pumps until the shell's page is complete.
  bool WaitComplete(TLN::IWebShell* shell, int ms = 5000);
  // The page body's HTML, in GBK (non-breaking spaces as "&nbsp;").
  static std::string BodyHtml(TLN::IWebShell* shell);
  // Pixels of one colour (0xRRGGBB) in a PNG file.
  static int CountColour(const std::string& png, uint32_t rgb);

  FixtureTree tree_;
  bool ole_ = false;
};

}  // namespace room_test
