// The lobby's part for the room tests: the fixture tree, the transport
// library loaded from the built work tree, the module started once per
// process, a host window that records the rooms' registrations, and
// recording stand-ins of the views the controller drives.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main_frame.h"
#include "peers/room_role.h"
#include "room/TableRoomPanel.h"
#include "room_fixture.h"
#include "stand_in_catalog.h"
#include "transport_support.h"

namespace room_test {

struct Shown {
  std::string text;
  uint32_t range = 0, position = 0;
  bool operator==(const Shown&) const = default;
};

class RecordingLoading : public TableRoomOne::LoadingPanel {
 public:
  std::vector<Shown> shown;  // "" for a hide
  void ShowText(const char* text, uint32_t range, uint32_t position) override {
    shown.push_back({text, range, position});
  }
  void Hide() override { shown.push_back({"", 0, 0}); }
};

// Every desk below 100 exists; clearing the view forgets their records.
class RecordingTables : public TableRoomOne::TableViewOps {
 public:
  std::map<uint16_t, Protocol::V10::TableRecord> records;
  int updates = 0, show_all = 0;
  Protocol::V10::TableRecord* GetTableRecord(uint16_t table) override {
    if (table >= 100) return nullptr;
    auto [it, added] = records.try_emplace(table);
    if (added) {
      std::memset(static_cast<void*>(&it->second), 0, sizeof it->second);
      it->second.table = table;
    }
    return &it->second;
  }
  void UpdateTable(const Protocol::V10::TableRecord&) override { ++updates; }
  int SetDeskCount(int count, int) override {
    if (count == 0) records.clear();
    return 1;
  }
  void ShowAllDesks(int) override { ++show_all; }
};

// Records the room view set-ups.
class RecordingHooks : public TableRoomOne::RoomViewHooks {
 public:
  std::vector<std::pair<uint32_t, int>> setups;  // room id, join mode or 3
  void SetupRoomView(uint32_t room_id, int code) override { setups.emplace_back(room_id, code); }
};

// The text of the room message box; null while it is hidden.
const char* ShownMessage(TableRoomOne::MainFrame* frame);
// The room message box shows this text.
bool MessageBoxShows(TableRoomOne::MainFrame* frame, const std::string& text);
// The box shows an OK button alone and the icon's frame of its flags
// (0x2001: 0, 0x4001: 2).
void ExpectOkBox(TableRoomOne::MainFrame* frame, int icon_frame);

// A registration message the host window received: 0x18CA or 0x18CB and the room window.
struct Registration {
  UINT message;
  HWND room;
};

class RoomHost {
 public:
  RoomHost();
  ~RoomHost();

  FixtureTree& tree() { return tree_; }
  HWND window() const { return window_; }
  static std::vector<Registration>& Registrations();

  // A new panel created under the host window; null when Create failed.
  TableRoomPanelInterface* Open(const char* name = "room");
  // The panel's controller with the stand-ins attached (null without one).
  TableRoomOne::MainFrame* Attach(TableRoomPanelInterface* panel);
  void Close(TableRoomPanelInterface* panel);

  qr_test::StandInCatalog catalog;  // the catalogue module's object
  RecordingLoading loading;
  RecordingTables tables;
  RecordingHooks hooks;

 private:
  FixtureTree tree_;
  std::unique_ptr<outside_test::Transport> network_;
  HWND window_ = 0;
  std::vector<TableRoomPanelInterface*> panels_;
};

// The 732 bytes of a login record for the room.
std::vector<uint8_t> LoginImage(int32_t area, int32_t number, const char* account);
RoomRecord MakeRoom(uint16_t port, uint32_t room_id, const char* host = "127.0.0.1");

// Debugger output captured since the last call (the room's log lines).
std::string TakeLog();
// Empties the resource manager of the skins the room loaded from a test's
// work tree, so that the room loads the next test's own.
void ForgetRoomSkins();

// For a test whose work tree brings skins of its own: the room loads them
// (not the skins an earlier test's tree gave), and the next test finds the
// room as it was before them.
class OwnRoomSkins {
 public:
  OwnRoomSkins() { ForgetRoomSkins(); }
  ~OwnRoomSkins() { ForgetRoomSkins(); }
  OwnRoomSkins(const OwnRoomSkins&) = delete;
  OwnRoomSkins& operator=(const OwnRoomSkins&) = delete;
};

// A room peer whose sessions take their configuration from `make` (by session number from 1).
class RoomPeer {
 public:
  explicit RoomPeer(std::function<peers::RoomPeerConfig(int)> make, peers::SessionSettings settings = {}) {
    peers::PeerOptions o;
    o.session = settings;
    o.make_role = [this, make] { return std::make_unique<peers::RoomRole>(make(++made_)); };
    server_ = std::make_unique<peers::PeerServer>(o);
    server_->recorder().SetDescriber(peers::DescribeRoomRequest);
    std::string error;
    started_ = server_->Start(&error);
  }
  explicit RoomPeer(peers::RoomPeerConfig config, peers::SessionSettings settings = {})
      : RoomPeer([config](int) { return config; }, settings) {}

  bool started() const { return started_; }
  uint16_t port() const { return server_->port(); }
  peers::PeerServer& server() { return *server_; }
  std::vector<peers::Message> Of(int session) const {
    std::vector<peers::Message> out;
    for (auto& m : server_->recorder().Snapshot())
      if (m.session == session) out.push_back(m);
    return out;
  }
  size_t Count(uint16_t id) const {
    size_t n = 0;
    for (auto& m : server_->recorder().Snapshot()) n += m.id == id;
    return n;
  }
  const peers::Message* Last(uint16_t id) {
    snapshot_ = server_->recorder().Snapshot();
    for (auto it = snapshot_.rbegin(); it != snapshot_.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }

 private:
  std::atomic<int> made_{0};
  bool started_ = false;
  std::unique_ptr<peers::PeerServer> server_;
  std::vector<peers::Message> snapshot_;
};

// A panel of the host entered into the peer's room, with the stand-ins.
struct Entered {
  TableRoomPanelInterface* panel = nullptr;
  TableRoomOne::MainFrame* frame = nullptr;
};

// A panel of a room module loaded from `path` (its PanelModelInit run),
// created under the host window; null when any step fails. The module
// handle goes to `module`.
TableRoomPanelInterface* OpenModulePanel(RoomHost& host, const std::string& path, HMODULE* module);
// PanelModelExit of a module loaded that way; its result.
int ExitModule(HMODULE module);

// Opens a panel and enters the room (player 3/1001 "player1").
Entered Enter(RoomHost& host, const RoomRecord& room);
inline Entered Enter(RoomHost& host, RoomPeer& peer, uint32_t room_id = 5) {
  return Enter(host, MakeRoom(peer.port(), room_id));
}


}  // namespace room_test
