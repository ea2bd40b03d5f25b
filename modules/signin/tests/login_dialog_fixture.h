// The login dialog owned by a recording lobby window, with the login
// server peer on 127.0.0.1: shared by the dialog's login tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogObjectFactory.h"
#include "dialog_fixture.h"
#include "login_peer_setup.h"
#include "engine/controls/button.h"
#include "engine/resource/resource_manager.h"
#include "panel/LoginPanel.h"
#include "panel/PanelNotifyRecord.h"
#include "peers/login_role.h"
#include "peers/peer_server.h"
#include "platform/kernel/path.h"
#include "platform/kernel/protect.h"
#include "platform/kernel/shell.h"
#include "platform/user/input.h"
#include "platform/user/modal.h"
#include "platform/user/winuser.h"

namespace signin_test {

struct Note {
  uint32_t code;
  uint32_t a, b;
  bool operator==(const Note&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Note& n) {
  return out << std::hex << "{0x" << n.code << std::dec << ", " << n.a << ", " << n.b << "}";
}

inline std::vector<Note> g_notes;

inline LRESULT CALLBACK LobbyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPanelNotifyMessage) {
    const auto* note = reinterpret_cast<const PanelNotifyRecord*>(lparam);
    g_notes.push_back({note->code, static_cast<uint32_t>(note->a), static_cast<uint32_t>(note->b)});
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

class LoginDialogTest : public signin_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    platform::protect::SetStoreFolder(tree_->Path("protect"));
    // The message box's looks are the global skin's.
    const std::string index = platform::ToSystemPath(std::string(SIGNIN_TEST_ASSETS) + "/skins/Interface/Index.xml");
    ASSERT_TRUE(engine::LoadSkinIndex("no-pack.skin", index.c_str(), "", "global"));
    ASSERT_TRUE(engine::BuildResources(0, 0));
    g_notes.clear();
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = LobbyProc;
      wc.lpszClassName = "LoginTestLobby";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    lobby_ = CreateWindowExA(0, "LoginTestLobby", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    config_ = signin_test::PlayerLoginConfig();
  }
  void TearDown() override {
    platform::SetOpenerHook({});
    platform::user::ClearScriptedAnswers();
    if (server_) server_->Stop();
    DialogTest::TearDown();
    if (lobby_) DestroyWindow(lobby_);
    platform::protect::SetStoreFolder("");
  }

  // Each session takes the configuration as it is when the session starts.
  uint16_t StartPeer(uint32_t version = 1) {
    peers::PeerOptions options;
    options.session.version = version;
    auto state = state_;
    options.make_role = [this, state] { return std::make_unique<peers::LoginServerRole>(config_, state); };
    server_ = std::make_unique<peers::PeerServer>(options);
    std::string error;
    EXPECT_TRUE(server_->Start(&error)) << error;
    return server_->port();
  }

  // The area with one login server and the registration page, then the
  // dialog owned by the recording lobby window.
  void OpenFor(int port, const std::string& servers = "") {
    std::string list = servers;
    if (list.empty() && port >= 0) {
      list = "<Server id=\"1\" name=\"一区\" ip=\"127.0.0.1\" port=\"" + std::to_string(port) + "\" areaid=\"3\"/>";
    }
    WriteAppConfig("<App area=\"3\" areatypeid=\"4\"><WebURL><Url type=\"13\" url=\"http://127.0.0.1/reg\"/></WebURL>"
                   "<LobbyServer>" + list + "</LobbyServer></App>");
    OpenDialog();
    if (HasFatalFailure()) return;
    dialog_->SetOwnerWindow(lobby_);
    dialog_->SetGameCatalog(catalog_.get());
  }

  void TypeAndEnter(const char* account = "player1", const char* password = "secret1") {
    if (*account) TypeAccount(account);
    if (*password) TypePassword(password);
    const POINT at = CentreOf(FindNamed(dialog_, "登录密码"));
    ClickAt(at.x, at.y);
    platform::user::InjectKey(VK_RETURN, true);
    platform::user::InjectKey(VK_RETURN, false);
    Frames();
  }

  bool Noted(uint32_t code) const {
    for (const Note& n : g_notes) {
      if (n.code == code) return true;
    }
    return false;
  }
  // Frames until the login is back to idle after it started (or `ms`).
  bool RunLogin(const std::function<bool()>& done, int ms = 8000) {
    return PumpReal([&] {
      dialog_->OnUpdate(0);
      return done();
    }, ms);
  }
  bool RunUntilIdle(int ms = 8000) {
    bool started = false;
    return RunLogin([&] {
      started = started || dialog_->loginConnection()->loginState() != 0;
      return started && dialog_->loginConnection()->loginState() == 0;
    }, ms);
  }

  // The requests of the login's connection (the first; a server-line test
  // may connect later).
  std::vector<uint16_t> Requests(int session = 1) const {
    std::vector<uint16_t> ids;
    for (const auto& m : server_->recorder().Snapshot()) {
      if (m.session == session) ids.push_back(m.id);
    }
    return ids;
  }
  bool LoginEnabled() const {
    return static_cast<engine::uiButton*>(FindNamed(dialog_, "登录按钮", &engine::uiButton::kTypeInfo))->IsEnable() != FALSE;
  }
  std::string MessageText() const {
    widgets::MsgDlg* box = dialog_->messagePanel().box();
    return box ? box->messageText()->GetText() : "";
  }
  bool MessageShown() const {
    const HWND window = dialog_->messagePanel().GetWindow();
    return window && IsWindowVisible(window);
  }
  // The status line starts with `status`; the message box shows `message`
  // ("" none).
  void ExpectStatusAndMessage(const std::string& status, const std::string& message) const {
    EXPECT_EQ(dialog_->statusText().rfind(status, 0), 0u) << dialog_->statusText();
    if (message.empty()) {
      EXPECT_FALSE(MessageShown()) << MessageText();
    } else {
      EXPECT_TRUE(MessageShown());
      EXPECT_EQ(MessageText(), message);
    }
  }
  // Clicks a button of the message window as the player does.
  void ClickMessageButton(engine::GUI* button) {
    RECT window{}, element{};
    GetWindowRect(dialog_->messagePanel().GetWindow(), &window);
    button->GetScreenRect(&element, nullptr);
    platform::user::InjectMouseMove(window.left + (element.left + element.right) / 2,
                                    window.top + (element.top + element.bottom) / 2);
    PumpReal([] { return false; }, 30);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
    PumpReal([] { return false; }, 30);
    platform::user::InjectMouseButton(platform::user::MouseButton::Left, false);
    PumpReal([] { return false; }, 30);
  }

  HWND lobby_ = 0;
  peers::LoginPeerConfig config_;
  std::shared_ptr<peers::LoginServerState> state_ = std::make_shared<peers::LoginServerState>();
  std::unique_ptr<peers::PeerServer> server_;
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
};

}  // namespace signin_test
