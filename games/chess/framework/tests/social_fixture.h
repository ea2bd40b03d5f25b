// The framework connected to the game peer on 127.0.0.1 with a game view
// that records the social, player and match slots, over screens holding
// the user list, the face panels, the menu and the match controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chess/framework/game_framework.h"
#include "framework_fixture.h"
#include "started_framework.h"
#include "peers/chess_framework_bodies.h"
#include "peers/peer_server.h"
#include "platform/kernel/process.h"
#include "protocol/shared_store_client.h"
#include "transport_support.h"

namespace chess::framework::test {

class SocialArea : public GameArea {
 public:
  int OnFrameworkControlEvent(uint32_t, uint32_t, uint32_t, const char*) override { return 0; }
  int GetSeatOfPosition(int32_t position) override { return position; }
  int16_t GetViewPosition(int32_t seat) override { return static_cast<int16_t>(seat); }
  int OnPlayerChanged(uint32_t low, uint32_t, uint32_t) override { return Note("changed " + std::to_string(low)); }
  int OnPlayerLeaving(uint32_t low, uint32_t, const void*) override { return Note("leaving " + std::to_string(low)); }
  int OnPlayerFacesChanged() override { return Note("faces"); }
  int OnRespSendTwitterMsg(uint8_t result, Text t1, Text t2, Text t3) override {
    return Note("twitter " + std::to_string(result) + " [" + t1 + "][" + t2 + "][" + t3 + "]");
  }
  int OnRespFriendOp(uint8_t result, uint32_t, uint32_t low, uint32_t, Text, uint32_t op, Text, Text, Text) override;
  int OnRespQueryFollowState(uint32_t low, uint32_t, uint8_t relation) override {
    return Note("follow " + std::to_string(low) + " " + std::to_string(relation));
  }
  int OnRespGetUserRecent(uint32_t low, uint32_t, Text a, Text) override {
    return Note("recent " + std::to_string(low) + " " + a);
  }
  int OnRespRelationForce(uint8_t flag, uint32_t low, uint32_t, Text, Text, Text) override {
    return Note("force " + std::to_string(flag) + " " + std::to_string(low));
  }
  int OnRespPlayerFaceFrame(uint32_t low, uint32_t, uint32_t kind, Text text) override {
    return Note("face frame " + std::to_string(low) + " " + std::to_string(kind) + " " + text);
  }
  int OnMatchTextReceived(const char* text) override { return takeMatchText == text ? 1 : 0; }
  int GetMatchTextColour() override { return 0x00123456; }

  int Note(const std::string& call) {
    calls.push_back(call);
    return accept;
  }
  std::vector<std::string> calls;
  int accept = 0;  // what the recording slots answer
  std::string takeMatchText;
  const uiGameFramework* framework = nullptr;
  int friendStateSeen = -1;  // the record's friend byte when the game view is asked
};

class SocialTest;

class SocialTest : public FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Plain looks for the screens' controls; false for a test of the skin's.
  virtual bool UsesTestLooks() const { return true; }
  // Starts the peer with the messages it sends after the accept, the
  // framework over the screens, and waits for the accept.
  bool Connect(const std::vector<peers::Bytes>& to_client = {});
  // The same with a peer playing a script's "game" object.
  bool ConnectScript(const std::string& json);
  // The framework's screens: frame, game view and menu groups.
  static std::vector<std::string> Screens();
  // An own player (3:1001, seat 1) and an opponent (3:2002, seat 0).
  void SeatPlayers();
  void Deliver(uint16_t inner_id, const peers::Bytes& body);
  void Answer(uint16_t outer_id, const peers::Bytes& body);
  // The outer ids the client sent from 11258 to 11272, in order, once
  // `count` of them arrived.
  std::vector<uint16_t> SocialSent(size_t count);
  std::vector<peers::Message> SocialMessages(size_t count);
  // Whether a line of the engine log since the last ClearLog holds it.
  bool Logged(const std::string& text);
  void ClearLog() {
    TakeLog();
    log_.clear();
  }
  // The cells of a list view's rows, in row order.
  std::vector<std::vector<std::string>> Rows(const char* key);
  ::chess::engine::GUI* Control(const char* key) { return framework_->FindControl("", key); }
  SocialArea* Area() const { return hooks_.area_; }

  static peers::chess::PlayerFields Own();
  static peers::chess::PlayerFields Opponent();

  outside_test::Transport transport_{"Games/Billiards/PacketKit.so"};
  protocol::SharedStoreClient writer_;
  const std::string key_ = "chess-social-" + std::to_string(GetCurrentProcessId());
  std::unique_ptr<peers::PeerServer> server_;
  uiGameFramework* framework_ = nullptr;
  std::vector<std::string> screens_ = Screens();  // what Connect writes

 private:
  bool StartFramework();
  AreaHooks<SocialArea> hooks_;
  std::vector<std::string> log_;
};

}  // namespace chess::framework::test
