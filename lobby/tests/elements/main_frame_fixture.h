// The main frame in a shell of the widgets' window fixture, with the looks
// of its elements, the lobby's folders and recording room windows.
#pragma once

#include "frame_stand_ins.h"
#include "lobby_test_kit.h"
#include "widget_window.h"

#include "lobby/LabelBar.h"
#include "lobby/LobbyServices.h"
#include "lobby/LobbyStartup.h"
#include "lobby/MainFrame.h"
#include "lobby/PanelBar.h"
#include "lobby/SkinChooser.h"
#include "lobby/TitleBar.h"
#include "lobby/WebViews.h"
#include "platform/page/browser.h"
#include "platform/com/objbase.h"
#include "platform/kernel/file.h"
#include "platform/user/shellapi.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobby_test {

using lobby::MainFrame;
using lobby::WebViewElement;

struct RoomMessage {
  HWND window;
  UINT message;
  WPARAM wparam;
};
inline std::vector<RoomMessage> g_roomMessages;

inline LRESULT CALLBACK RoomProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == MainFrame::kRoomWindowMoved || message == 0x2300) g_roomMessages.push_back({window, message, wparam});
  return DefWindowProcA(window, message, wparam, lparam);
}

class MainFrameWindowTest : public widgets::test::WidgetWindow {
 protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(lobby_test::AddFrameLooks());
    const std::string folder = lobby_test::UseFrameFolders();
    // The area folder: the toolbar's buttons and the login panel's settings.
    area_ = folder + "\\Area";
    CreateDirectoryA(area_.c_str(), nullptr);
    SetEnvironmentVariableA("ZK_ENVAR_DIR_AREA", area_.c_str());
    for (const char* sub : {"\\ToolBar", "\\Config"}) CreateDirectoryA((area_ + sub).c_str(), nullptr);
    engine::test::WriteBytes(area_ + "\\ToolBar\\ToolBar.xml", ToolbarXml());
    engine::test::WriteBytes(area_ + "\\Config\\Config.ini", "[SIGNINPANEL]\r\nWebPost=p=1\r\nWebSend=&s=2\r\n");
    PrepareFolder(folder);
    Open(1024, 738);
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    frame_ = new lobby_test::RecordingFrame;
    frame_->SetCommandLine({"Lobby"});
    ASSERT_TRUE(frame_->Create(MainFrame::kElementName, 1024, 738, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(frame_, 0, 0));
    WNDCLASSA wc{};
    for (const char* name : {"FrameRoom", "VeskGuiWindow", "VESK'S GAME ENGINE.", "veskguiwindow2", "OtherWindow"}) {
      wc.lpfnWndProc = RoomProc;
      wc.lpszClassName = name;
      RegisterClassA(&wc);
    }
    g_roomMessages.clear();
  }
  void TearDown() override {
    for (HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
    if (frame_ != nullptr) {
      frame_->RemoveFromParent(FALSE);
      delete frame_;
    }
    OleUninitialize();
    WidgetWindow::TearDown();
  }
  // Before the frame is made: the lobby's folders (work, user, modules, games) are `folder`.
  virtual void PrepareFolder(const std::string& folder) { (void)folder; }
  // The contacts button (21000) and a link (20001).
  virtual std::string ToolbarXml() {
    return "<ToolBar><Button Name=\"好友\" Animation=\"ToolBar.Message\" Command=\"21000\" ReConfirm=\"1\" "
           "Tips=\"好友\"/><Button Name=\"商城\" Animation=\"ToolBar.Message\" Command=\"20001\" "
           "ReConfirm=\"1\" Tips=\"商城\"/></ToolBar>";
  }
  HWND MakeWindow(const char* className) {
    const HWND window = CreateWindowExA(0, className, "w", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, 0, 0, 0, nullptr);
    windows_.push_back(window);
    return window;
  }
  LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageA(window_, message, wparam, lparam);
  }
  size_t MovesOf(HWND window) {
    size_t n = 0;
    for (const RoomMessage& m : g_roomMessages) n += m.window == window && m.message == MainFrame::kRoomWindowMoved;
    return n;
  }
  std::vector<platform::user::TrayIcon> Tray() {
    std::vector<platform::user::TrayIcon> found;
    for (const auto& icon : platform::user::TrayIcons())
      if (icon.hwnd == window_) found.push_back(icon);
    return found;
  }

  lobby_test::RecordingFrame* frame_ = nullptr;
  std::vector<HWND> windows_;
  std::string area_;
};

inline std::vector<std::string> Navigations(lobby::WebHostElement* view) {
  std::vector<std::string> urls;
  IWebBrowser2* browser = nullptr;
  if (view->browser() == nullptr || view->browser()->QueryBrowser(&browser) != 0) return urls;
  for (const auto& nav : platform::com::EngineOf(browser)->Record().navigations) urls.push_back(nav.url);
  browser->Release();
  return urls;
}

}  // namespace lobby_test
