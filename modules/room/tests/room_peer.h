// The room peer on 127.0.0.1 for the tests, and a panel of the host
// entered into its room.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "peers/room_role.h"
#include "room_host.h"

namespace room_test {

inline constexpr uint32_t kRoomId = 5;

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

inline Entered Enter(RoomHost& host, RoomPeer& peer, uint32_t room_id = kRoomId) {
  Entered e;
  e.panel = host.Open();
  if (!e.panel) return e;
  e.frame = host.Attach(e.panel);
  const std::vector<uint8_t> login = LoginImage(3, 1001, "player1");
  e.panel->SetLoginRecord(login.data());
  e.panel->SetGameCatalog(&host.catalog);
  const RoomRecord room = MakeRoom(peer.port(), room_id);
  e.panel->EnterRoom(&room);
  return e;
}

}  // namespace room_test
