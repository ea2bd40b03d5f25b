// The proxy settings area that folds out under the login form: proxy kind,
// host, port, user and password, saved to "lobby.pxy", and a test
// connection through the proxy to a login server.
#pragma once

#include <cstdint>

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "panel/ProxySettingsFile.h"
#include "outside/transport.h"

namespace signin {

// Where the area's texts go: the dialog's message window. Without one
// (no parent element that is a ProxyMessageTarget) a platform message box.
class ProxyMessageTarget {
 public:
  virtual void ShowMessage(const char* text, uint32_t flags) = 0;

 protected:
  ~ProxyMessageTarget() = default;
};

// Notification to the event target, wParam one of ProxyReport.
inline constexpr uint32_t kNotifyProxyArea = 1124;
enum ProxyReport : uint32_t {
  kProxyExit = 0,
  kProxySaved = 1,
  kProxyTestRequested = 2,
  kProxyTestStarted = 3,
  kProxyTestEnded = 4,
};

class ProxyPanel : public engine::GUI, private SocketSink {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kWidth = 376;
  static constexpr int32_t kHeight = 160;
  static constexpr uint32_t kTestLimitSeconds = 20;
  static constexpr uint32_t kMessageFlags = 0x2001;

  // The transport's factory makes the test socket.
  explicit ProxyPanel(QTPInterfaceFn transport) : transport_(transport) {}
  ~ProxyPanel() override;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Fields into the record, checked; with a port and host, a test through
  // the proxy to them.
  void CollectAndTest(uint32_t port, const char* host);
  void ApplyProxySettings(TransportSocket* socket) const;

  const ProxySettingsFile& record() const { return record_; }
  bool testing() const { return testStart_ != 0; }

 private:
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;
  void EndTest(const char* text);
  void SetBusy(bool busy);
  void Say(const char* text);

  QTPInterfaceFn transport_;
  TransportSocket* socket_ = nullptr;
  ProxySettingsFile record_;
  engine::GUI* group_ = nullptr;
  engine::uiPushButton* noProxy_ = nullptr;
  engine::uiPushButton* socks5_ = nullptr;
  engine::uiPushButton* http11_ = nullptr;
  engine::uiButton* test_ = nullptr;
  engine::uiButton* save_ = nullptr;
  engine::uiButton* exit_ = nullptr;
  engine::uiEditCtrl* host_ = nullptr;
  engine::uiEditCtrl* port_ = nullptr;
  engine::uiEditCtrl* user_ = nullptr;
  engine::uiEditCtrl* password_ = nullptr;
  uint32_t testStart_ = 0;  // tick of the running test's start, 0 when idle
};

}  // namespace signin
