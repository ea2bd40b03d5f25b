#include "signin/ProxyPanel.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/shell/gui_shell.h"
#include "engine/shell/update_timer.h"
#include "outside/network.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "signin/ProxySettings.h"
#include "signin_window.h"
#include "widgets/attach.h"

namespace {

using engine::GUI;
using engine::uiEditCtrl;
using engine::uiPushButton;
using signin::ProxyPanel;
using signin_test::FindNamed;

// The dialog's part: records the area's messages and reports.
class MessageHost : public GUI, public signin::ProxyMessageTarget {
 public:
  void ShowMessage(const char* text, uint32_t flags) override {
    messages.push_back(text);
    last_flags = flags;
  }
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    // The report value travels in wparam. Notifications with another code are not recorded, but
    // both kinds still go on to the base class.
    if (code == signin::kNotifyProxyArea) reports.push_back(static_cast<uint32_t>(wparam));
    return GUI::OnNotify(sender, code, wparam, lparam);
  }
  std::vector<std::string> messages;
  std::vector<uint32_t> reports;
  uint32_t last_flags = 0;
};

class ProxyPanelTest : public signin_test::SignInWindow {
 protected:
  void SetUp() override {
    SignInWindow::SetUp();
    // A skip or fatal failure inside the base SetUp returns from that function only, so without
    // this check the lines below would go on without a usable shell.
    if (IsSkipped() || HasFatalFailure()) return;
    Open(420, 220);
    host_ = widgets::detail::AttachNew<MessageHost>(shell_, 0, 0, [](MessageHost& h) {
      return h.Create("对话框", 420, 220, nullptr, 0);
    });
    ASSERT_NE(host_, nullptr);
    panel_ = widgets::detail::AttachNew<ProxyPanel>(host_, 10, 10, [](ProxyPanel& p) {
      return p.Create("代理设置", ProxyPanel::kWidth, ProxyPanel::kHeight, nullptr, 0);
    }, transport_->factory);
    ASSERT_NE(panel_, nullptr);
    // Showing the panel is what empties the fields and takes the kind from the saved settings (see
    // the last test), so hiding and showing it starts a test from that state.
    panel_->Show(FALSE);
    panel_->Show(TRUE);
    Frames();
  }

  // The static_cast checks nothing itself. It relies on the type info handed to FindNamed matching
  // the class cast to.
  uiEditCtrl* Field(const char* name) { return static_cast<uiEditCtrl*>(FindNamed(panel_, name, &uiEditCtrl::kTypeInfo)); }
  uiPushButton* Radio(const char* name) { return static_cast<uiPushButton*>(FindNamed(panel_, name, &uiPushButton::kTypeInfo)); }
  void Fill(const char* host, const char* port, const char* user = "", const char* password = "") {
    Field("地址")->SetText(host, -1, FALSE);
    Field("端口")->SetText(port, -1, FALSE);
    Field("帐号")->SetText(user, -1, FALSE);
    Field("密码")->SetText(password, -1, FALSE);
  }
  void Choose(const char* radio) {
    const POINT p = CentreOf(Radio(radio));
    ClickAt(p.x, p.y);
    // A failed ASSERT returns from Choose only; the calling test carries on with its next line.
    ASSERT_TRUE(Radio(radio)->GetCheck());
  }
  void Press(const char* button) {
    const POINT p = CentreOf(FindNamed(panel_, button));
    ClickAt(p.x, p.y);
  }
  bool WaitForMessage(int ms = 10000) {
    // The count is taken on entry, so a message that came before this call does not end the wait.
    // Call it straight after the action whose message is still to come.
    const size_t had = host_->messages.size();
    return Pump([&] { return host_->messages.size() > had; }, ms);
  }

  MessageHost* host_ = nullptr;
  ProxyPanel* panel_ = nullptr;
};

TEST_F(ProxyPanelTest, TestsThroughEitherProxyToTheLoginServer) {
  peers::PeerServer login{peers::PeerOptions{}};
  std::string error;
  ASSERT_TRUE(login.Start(&error)) << error;
  // The number tells the loopback proxy which protocol to speak and goes with the radio's own
  // kind: saving with SOCKS5 chosen stores proxyKind 1.
  for (const auto& [kind, radio] : {std::pair{1, "SOCKS5"}, std::pair{2, "HTTP11"}}) {
    SCOPED_TRACE(radio);
    peers::LoopbackProxy proxy(kind);
    Choose(radio);
    Fill("127.0.0.1", std::to_string(proxy.port()).c_str());
    // Without this the second round would find four reports instead of its own two.
    host_->reports.clear();
    panel_->CollectAndTest(login.port(), "127.0.0.1");
    EXPECT_TRUE(panel_->testing());
    EXPECT_TRUE(Field("端口")->IsEnabled());
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(host_->messages.back(), "连接到代理服务器成功!");
    EXPECT_EQ(host_->last_flags, 0x2001u);
    EXPECT_EQ(host_->reports, (std::vector<uint32_t>{signin::kProxyTestStarted, signin::kProxyTestEnded}));
    EXPECT_FALSE(panel_->testing());
    // One request that names the login server's port shows that the test went through the proxy
    // towards the server, and did not stop once the proxy itself had accepted.
    const std::vector<peers::ProxyRequest> asked = proxy.requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].port, login.port());
  }
}

TEST_F(ProxyPanelTest, AProxyThatCannotBeReachedReportsTheSocketsError) {
  Choose("SOCKS5");
  Fill("127.0.0.1", std::to_string(peers::RefusedPort()).c_str());
  panel_->CollectAndTest(4000, "127.0.0.1");
  ASSERT_TRUE(WaitForMessage());
  // The message ends with the socket's error number, so the expected text is built from the
  // constant.
  EXPECT_EQ(host_->messages.back(), "不能连接到代理服务器!#0." + std::to_string(kNetConnectionRefused));
  EXPECT_FALSE(panel_->testing());
}

TEST_F(ProxyPanelTest, ASilentProxyTimesOutAfterTwentyWholeSeconds) {
  // The peer accepts and reads but sends no answer, so the connection stands and only the time
  // limit can end the test.
  peers::LoopbackServer silent([](int fd) { peers::ReadToEnd(fd, 60000); });
  Choose("HTTP11");
  Fill("127.0.0.1", std::to_string(silent.port()).c_str());
  // The timer is stopped and the clock frozen before the test begins, so its start time lies on
  // the test clock and the OnUpdate calls below decide when the limit is looked at.
  engine::UpdateTimer::Instance().Stop();
  platform::clock::SetTestClock(1000000, 0);
  panel_->CollectAndTest(4000, "127.0.0.1");
  // The layer's waits would not end on a frozen clock: real time here.
  struct RealClockAgain {
    // A destructor also runs when an ASSERT leaves the test early, so the frozen clock cannot
    // reach later tests.
    ~RealClockAgain() { platform::clock::UseRealClock(); }
  } real_clock_again;
  // Bounded by rounds rather than by the platform clock, which stands still here: 1000 rounds of 5
  // ms give at least five seconds of real time.
  auto pump_real = [](const std::function<bool()>& done, int rounds = 1000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      MSG msg;
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(pump_real([&] { return silent.accepted() == 1; }));
  // The limit counts whole seconds: 20900 ms is still 20 and does not pass it, while the further
  // 100 ms below make 21000 ms, which is 21 and does.
  platform::clock::Advance(20900);
  panel_->OnUpdate(0);
  // The condition is never true, so all 20 rounds run and a message posted too early has about 100
  // ms to show up before the vector is checked.
  pump_real([] { return false; }, 20);
  EXPECT_TRUE(host_->messages.empty());
  EXPECT_TRUE(panel_->testing());
  platform::clock::Advance(100);
  panel_->OnUpdate(0);
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0], "连接到代理服务器超时!");
  EXPECT_FALSE(panel_->testing());
}

TEST_F(ProxyPanelTest, IncompleteSettingsAndNoKindAreRefused) {
  Choose("不使用代理");
  Press("测试代理按钮");
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0], "请先选择一种代理方式");
  EXPECT_TRUE(host_->reports.empty());

  Choose("SOCKS5");
  struct Case {
    const char* host;
    const char* port;
    bool refused;
  };
  // The port bounds are tried from both sides: 0 and 65536 are refused, 1 and 65535 accepted. An
  // empty host is refused even with a good port.
  const Case cases[] = {{"proxy", "0", true}, {"proxy", "65536", true}, {"", "1080", true},
                        {"proxy", "65535", false}, {"proxy", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + ":" + c.port);
    host_->messages.clear();
    Fill(c.host, c.port);
    // Port 0 and a null address name no server, so accepted settings start no test either. What
    // tells the two outcomes apart is the message, not testing().
    panel_->CollectAndTest(0, nullptr);
    if (c.refused) {
      ASSERT_EQ(host_->messages.size(), 1u);
      EXPECT_EQ(host_->messages[0], "请填写完整的代理信息");
    } else {
      EXPECT_TRUE(host_->messages.empty());
    }
    EXPECT_FALSE(panel_->testing());
  }
  // Pressing test with a kind asks the dialog for the server.
  host_->reports.clear();
  // The fields still hold "proxy" and port 1 from the last case. The panel does not know the
  // server itself, so the button only sends a request.
  Press("测试代理按钮");
  EXPECT_EQ(host_->reports, std::vector<uint32_t>{signin::kProxyTestRequested});
}

TEST_F(ProxyPanelTest, SavingWritesEvenIncompleteSettingsAndShowingAgainEmptiesTheFields) {
  Choose("SOCKS5");
  Fill("", "1080", "carol", "pw");
  Press("保存代理按钮");
  ASSERT_EQ(host_->messages.size(), 1u);
  EXPECT_EQ(host_->messages[0], "请填写完整的代理信息");
  // The warning does not stop the save: the report is sent and the file below holds the record
  // with its empty host.
  EXPECT_EQ(host_->reports, std::vector<uint32_t>{signin::kProxySaved});
  ProxySettingsFile saved;
  signin::ReadProxySettings(&saved);
  EXPECT_EQ(saved.proxyKind, 1);
  EXPECT_STREQ(saved.port, "1080");
  EXPECT_STREQ(saved.user, "carol");
  // "pw" was typed, yet the file holds no password, as saving does not put it there.
  EXPECT_STREQ(saved.password, "");

  // This choice is not saved, so showing the panel again must drop it and return to SOCKS5, the
  // kind in the file.
  Choose("HTTP11");
  panel_->Show(FALSE);
  panel_->Show(TRUE);
  for (const char* field : {"地址", "端口", "帐号", "密码"}) EXPECT_STREQ(Field(field)->GetText(), "") << field;
  EXPECT_TRUE(Radio("SOCKS5")->GetCheck());
  EXPECT_FALSE(Radio("HTTP11")->GetCheck());
  EXPECT_EQ(panel_->record().proxyKind, 1);

  host_->reports.clear();
  Press("退出代理按钮");
  EXPECT_EQ(host_->reports, std::vector<uint32_t>{signin::kProxyExit});
}

}  // namespace
