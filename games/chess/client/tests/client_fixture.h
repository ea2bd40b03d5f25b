// The framework and the chess game area in the test process on the
// headless desktop, linked to the game peer on 127.0.0.1: the chess skin
// loaded, every game sound a recorded effect, a game window group with the
// controls the area looks up, the own player on seat 0 and an opponent on
// seat 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chess/client/game_messages.h"
#include "chess/client/river_board_game_area.h"
#include "framework_fixture.h"
#include "peers/peer_server.h"
#include "protocol/shared_store_client.h"
#include "transport_support.h"

namespace chess::client::test {

using peers::Bytes;

// An inner message of the client's game data.
struct Sent {
  uint16_t id;
  Bytes body;
  bool operator==(const Sent&) const = default;
};

inline constexpr uint32_t kOwnLow = 1001, kOpponentLow = 2002, kWatcherLow = 3003, kAreaId = 3;

class ClientTest : public chess::framework::test::FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The framework started against the peer with the game view's group.
  void StartClient();
  // The shipped FrameworkConfig.xml with the skin's framework and game
  // indexes in place of the fixture's groups and looks.
  virtual bool Shipped() const { return false; }
  // Files of the base folder written before the start.
  virtual void BeforeStart() {}
  // A player record on the seat (state 5: a spectator).
  chess::framework::PlayerRecord& AddPlayer(uint32_t low, const char* nickname, int16_t seat, uint16_t state = 1,
                                            uint32_t diamonds = 0, int64_t score = 0);
  void RemovePlayer(uint32_t low);

  int Feed(uint16_t id, const Bytes& body) {
    return area_->OnGameMessage(id, body.data(), static_cast<uint16_t>(body.size()));
  }
  // A game up to its start: rules, times, state 2, red on seat 0.
  void StartGame(int32_t red_seat = 0);
  // The server's echo of a move.
  void Move(int32_t seat, int32_t ff, int32_t fr, int32_t tf, int32_t tr);

  // The game messages the peer has received from the client; those since
  // the last call.
  std::vector<Sent> SentSoFar();
  std::vector<Sent> TakeSent();
  static constexpr uint16_t kFenceId = 0x7FFF;
  // The engine's effects played since the last call.
  std::vector<std::string> TakeSounds();
  // The chat lines shown since the last call (without the chat panel they
  // go to the engine log).
  std::vector<std::string> TakeChat();
  GUI* Control(const char* key);
  peers::PeerServer& server() { return *server_; }

  RiverBoardGameArea* area_ = nullptr;
  chess::framework::uiGameFramework* framework_ = nullptr;

 private:
  class Hooks;
  std::unique_ptr<Hooks> hooks_;
  outside_test::Transport transport_{"Games/Billiards/PacketKit.so"};
  protocol::SharedStoreClient writer_;
  std::unique_ptr<peers::PeerServer> server_;
  std::string key_;
  std::string calls_;
  size_t taken_ = 0;
  long fences_ = 0;
};

}  // namespace chess::client::test
