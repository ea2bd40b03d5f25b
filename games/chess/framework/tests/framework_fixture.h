// A headless desktop with the engine generation's shell fixture, a look for
// buttons and a caller of main-view windows that records their
// notifications.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chess/framework/game_hooks.h"
#include "chess/framework/main_view.h"
#include "gui_fixture.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "protocol/shared_store_client.h"

namespace chess::framework::test {

// Answers the notification interface and keeps each notification.
class RecordingCaller : public FrameworkNotify {
 public:
  struct Note {
    void* sender;
    uint32_t code;
    std::vector<uint8_t> data;
  };
  int QueryInterface(const GUID& iid, void** out) override {
    if (out == nullptr) return kNoOutPointer;
    if (iid != kIidFrameworkNotify) return kOtherInterface;
    *out = static_cast<FrameworkNotify*>(this);
    return 0;
  }
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  HWND GetWindowHandle() override { return 0; }
  int Notify(void* sender, uint32_t code, void* data, uint32_t size) override {
    auto* bytes = static_cast<uint8_t*>(data);
    notes.push_back({sender, code, std::vector<uint8_t>(bytes, bytes + size)});
    if (code == kNotifyWindowMessage && size == sizeof(WindowMessageRecord)) {
      auto* record = static_cast<WindowMessageRecord*>(data);
      if (record->message == handleMessage) record->handled = TRUE;
    }
    return 0;
  }
  std::vector<Note> notes;
  UINT handleMessage = 0;  // a message marked handled
};

// An inner message of 11200: u16 id, u16 size, the payload.
peers::Bytes InnerMessage(uint16_t id, const peers::Bytes& payload);

// A start record for the game peer on 127.0.0.1 at the port (room 12, own
// id 3:1001) published under the key; whether it was.
bool PublishLaunchRecord(protocol::SharedStoreClient& store, const std::string& key, uint16_t port);

// A game peer on 127.0.0.1 with the configuration, started.
std::unique_ptr<peers::PeerServer> StartGamePeer(const peers::GamePeerConfig& config);
// A peer playing the script (JSON text), started; null (and a failure
// added) when the script or the start fails.
std::unique_ptr<peers::PeerServer> StartScriptPeer(const std::string& json);

// A hook table whose slots all go on; the game view is the test's.
class StubHooks : public GameHookTable {
 public:
  BOOL GetEngineConfig(::engine::EngineStartInfo*) override { return TRUE; }
  BOOL GetAppInfo(GameAppInfo*) override { return TRUE; }
  void OnExit() override {}
  BOOL AttachGameResources() override { return TRUE; }
  const char* GetPacketKitName() override { return nullptr; }
  const char* GetLayoutSource(uint32_t*) override { return nullptr; }
};

class FrameworkTest : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // "Skin.Button": four 40 x 20 frames.
  void LoadButtonLook();
  // A screen file of groups (each "<GUI Key=.../>" text) under the base.
  void WriteScreens(const std::string& name, const std::vector<std::string>& groups);
  static BuildRequest BuildOf(const std::string& path, const std::string& key);
  static FindRequest FindOf(const std::string& key);
};

}  // namespace chess::framework::test
