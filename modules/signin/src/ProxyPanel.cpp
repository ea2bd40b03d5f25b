/*
 * Shows the proxy form, saves what was typed and tests the proxy by opening a connection through
 * it. Creation builds the controls, obtains a socket and loads the stored record; the fields are
 * copied into that record on a save or a test. A test runs asynchronously: CollectAndTest starts
 * it, and a socket callback or the time limit in OnUpdate ends it. The start tick marks whether a
 * test is running, and the controls are locked meanwhile. Requests and results reach the owner as
 * notifications.
 */
#include "signin/ProxyPanel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/log/engine_log.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "signin/ProxySettings.h"
#include "widgets/attach.h"

namespace signin {

namespace {

using engine::GUI;
using engine::uiButton;
using engine::uiEditCtrl;
using engine::uiPushButton;
using widgets::detail::AttachNew;

constexpr int32_t kRadioGroup = 1;
constexpr int32_t kFieldHeight = 14;

std::string_view FieldText(const uiEditCtrl* edit) { return edit ? edit->GetText() : ""; }

}  // namespace

const engine::EngineTypeInfo ProxyPanel::kTypeInfo = {"ProxyPanel", sizeof(ProxyPanel), &GUI::kTypeInfo};
const engine::EngineTypeInfo* ProxyPanel::GetTypeInfo() const { return &kTypeInfo; }

ProxyPanel::~ProxyPanel() {
  // The sink is cleared before the release because others may still hold the socket, and a later
  // callback would reach a destroyed panel.
  if (socket_) {
    socket_->SetSink(nullptr);
    socket_->Release();
  }
  std::memset(record_.password, 0, sizeof record_.password);
}

BOOL ProxyPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  group_ = AttachNew<GUI>(this, 0, 0, [](GUI& g) {
    return g.CreateWithAnimation("背景框", "SignInPanel.ProxyGroupStyle", 0, 0, nullptr, 0);
  });
  if (!group_) return FALSE;
  group_->Enable(FALSE);
  auto radio = [&](const char* name, const char* skin) {
    auto* button = AttachNew<uiPushButton>(this, 0, 0, [&](uiPushButton& b) { return b.Create(name, skin, this); });
    // OnShow checks one radio button and unchecks none, so it relies on the three sharing one
    // group.
    if (button) button->SetGroup(kRadioGroup);
    return button;
  };
  if (!(noProxy_ = radio("不使用代理", "SignInPanel.ProxyBtnNouse"))) return FALSE;
  if (!(socks5_ = radio("SOCKS5", "SignInPanel.ProxyBtnSocks5"))) return FALSE;
  if (!(http11_ = radio("HTTP11", "SignInPanel.ProxyBtnHttp11"))) return FALSE;
  auto button = [&](const char* name, const char* skin) {
    return AttachNew<uiButton>(this, 0, 0, [&](uiButton& b) { return b.Create(name, skin, this); });
  };
  if (!(test_ = button("测试代理按钮", "SignInPanel.ProxyBtnTest"))) return FALSE;
  if (!(save_ = button("保存代理按钮", "SignInPanel.ProxyBtnSave"))) return FALSE;
  if (!(exit_ = button("退出代理按钮", "SignInPanel.ProxyBtnExit"))) return FALSE;

  // The transport factory has to be set before creation; without it no socket is made and the
  // panel fails to create.
  socket_ = transport_ ? static_cast<TransportSocket*>(transport_(kTransportProxySocket, 0)) : nullptr;
  if (!socket_) {
    engine::WriteLog(1, "Can't create proxy socket.");
    return FALSE;
  }
  socket_->SetSink(this);
  // The record is loaded before the fields exist. Nothing here copies it into them.
  ReadProxySettings(&record_);

  auto field = [&](const char* name, int32_t field_width, bool password) {
    auto* edit = AttachNew<uiEditCtrl>(this, 0, 0, [&](uiEditCtrl& e) {
      return e.Create(name, field_width, kFieldHeight, this, 0);
    });
    if (edit && password) {
      edit->SetPassword(TRUE);
      edit->SetPasswordChar('*');
    }
    if (edit) edit->Show(TRUE);
    return edit;
  };
  if (!(host_ = field("地址", 136, false))) return FALSE;
  if (!(port_ = field("端口", 67, false))) return FALSE;
  if (!(user_ = field("帐号", 136, false))) return FALSE;
  if (!(password_ = field("密码", 67, true))) return FALSE;
  return TRUE;
}

void ProxyPanel::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (group_) {
    group_->SetPosition(0, 0);
    // Leaves a strip 45 units high below the group box.
    group_->SetSize(width, height - 45);
  }
  if (noProxy_) noProxy_->SetPosition(20, 18);
  if (socks5_) socks5_->SetPosition(120, 18);
  if (http11_) http11_->SetPosition(200, 18);
  if (test_) test_->SetPosition(11, 120);
  if (save_) save_->SetPosition(208, 120);
  if (exit_) exit_->SetPosition(298, 120);
  if (host_) host_->SetPosition(80, 55);
  if (port_) port_->SetPosition(300, 55);
  if (user_) user_->SetPosition(80, 83);
  if (password_) password_->SetPosition(300, 83);
}

void ProxyPanel::OnShow(BOOL visible) {
  GUI::OnShow(visible);
  // The host field is created after the radio buttons, so a non-null host_ means that the buttons
  // used below exist too.
  if (!visible || !host_) return;
  // A kind other than 1 or 2 is turned into 0, so a record with an unknown kind shows as no proxy.
  if (record_.proxyKind != 1 && record_.proxyKind != 2) record_.proxyKind = 0;
  // The text fields start empty on each show; only the radio button reflects the record.
  for (uiEditCtrl* edit : {host_, port_, user_, password_}) edit->SetText("", 0, FALSE);
  (record_.proxyKind == 1 ? socks5_ : record_.proxyKind == 2 ? http11_ : noProxy_)->SetCheck(TRUE);
}

LRESULT ProxyPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code != engine::kNotifyButtonClick) return GUI::OnNotify(sender, code, wparam, lparam);
  if (sender == test_) {
    if (noProxy_->GetCheck()) {
      Say("请先选择一种代理方式");
    } else {
      // The test needs a target address that the panel does not hold, so the click only sends a
      // request. CollectAndTest takes the port and host as arguments.
      Notify(kNotifyProxyArea, kProxyTestRequested, 0);
    }
  } else if (sender == save_) {
    // Port 0 and a null host make this call copy the fields into the record and stop before it
    // connects.
    CollectAndTest(0, nullptr);
    WriteProxySettings(&record_);
    Notify(kNotifyProxyArea, kProxySaved, 0);
  } else if (sender == exit_) {
    Notify(kNotifyProxyArea, kProxyExit, 0);
  }
  return 0;
}

// Works in two stages: the fields always go into the record, then a connection is tried if a proxy
// kind is chosen, the proxy data is complete and a target was given.
void ProxyPanel::CollectAndTest(uint32_t port, const char* host) {
  if (!host_) return;
  record_.SetHost(FieldText(host_));
  record_.SetPort(FieldText(port_));
  record_.SetUser(FieldText(user_));
  record_.SetPassword(FieldText(password_));
  if (socks5_->GetCheck()) {
    record_.proxyKind = 1;
  } else if (http11_->GetCheck()) {
    record_.proxyKind = 2;
  } else {
    record_.proxyKind = 0;
    return;
  }
  // The record's port may fill its array with no NUL, so it is copied into a buffer one byte
  // longer before atol reads it.
  char port_text[sizeof record_.port + 1] = {};
  std::memcpy(port_text, record_.port, sizeof record_.port);
  const long proxy_port = std::atol(port_text);
  if (record_.host[0] == 0 || proxy_port < 1 || proxy_port > 65535) {
    Say("请填写完整的代理信息");
    return;
  }
  const uint16_t target_port = static_cast<uint16_t>(port);
  if (target_port == 0 || !host || !*host || !socket_) return;
  // Any earlier connection is dropped first, and the proxy is set before Connect so that this
  // attempt goes through it.
  socket_->Close();
  ApplyProxySettings(socket_);
  testStart_ = GetTickCount();
  // The tick counter can be exactly 0 when it wraps around, which would make a running test look
  // idle; one millisecond of error does no harm.
  if (testStart_ == 0) testStart_ = 1;  // 0 means idle
  // The lock and the start notification come before Connect, so a callback made from inside
  // Connect would still find the state ready to be undone.
  SetBusy(true);
  Notify(kNotifyProxyArea, kProxyTestStarted, 0);
  socket_->Connect(target_port, host);
}

void ProxyPanel::ApplyProxySettings(TransportSocket* socket) const { signin::ApplyProxySettings(record_, socket); }

void ProxyPanel::OnConnect(TransportSocket* socket, int error) {
  // Clearing the start tick first keeps OnUpdate from also reporting a timeout for a test that has
  // its answer.
  testStart_ = 0;
  if (error == 0) {
    EndTest("连接到代理服务器成功!");
    // The connection was only needed as proof that the proxy works, so it is closed at once.
    if (socket) socket->Close();
    return;
  }
  char text[64] = {};
  std::snprintf(text, sizeof text, "不能连接到代理服务器!#0.%d", socket ? socket->GetErrorCode() : error);
  EndTest(text);
}

void ProxyPanel::OnClose(TransportSocket* socket, int) {
  testStart_ = 0;
  if (!socket) return;
  // Only a failed socket is reported as a failed test; the #1 in the text tells this case from the
  // #0 of OnConnect.
  if (socket->IsFailed()) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "不能连接到代理服务器!#1.%d", socket->GetErrorCode());
    EndTest(text);
  }
  socket->Close();
}

BOOL ProxyPanel::OnUpdate(float seconds) {
  // Unsigned subtraction stays right across a counter wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
  // The division drops part seconds, so the limit triggers one full second after
  // kTestLimitSeconds.
  if (testStart_ != 0 && (GetTickCount() - testStart_) / 1000 > kTestLimitSeconds) {
    testStart_ = 0;
    if (socket_) socket_->Close();
    EndTest("连接到代理服务器超时!");
  }
  if (testStart_ != 0) RequestFrameWithin(1000);  // the test's time limit
  return GUI::OnUpdate(seconds);
}

void ProxyPanel::EndTest(const char* text) {
  // The owner hears of the end before the text is shown, and the controls are unlocked last.
  Notify(kNotifyProxyArea, kProxyTestEnded, 0);
  Say(text);
  SetBusy(false);
}

void ProxyPanel::SetBusy(bool busy) {
  for (uiEditCtrl* edit : {host_, port_, user_, password_}) edit->SetReadOnly(busy ? TRUE : FALSE);
  for (uiButton* button : {test_, save_, exit_}) button->SetEnable(busy ? FALSE : TRUE);
}

void ProxyPanel::Say(const char* text) {
  // The message goes to the parent if it can show one; otherwise a plain message box is used.
  if (auto* target = dynamic_cast<ProxyMessageTarget*>(GetParent())) {
    target->ShowMessage(text, kMessageFlags);
    return;
  }
  MessageBoxA(GetShellWindow(), text, "代理设置", MB_OK);
}

}  // namespace signin
