// The game view in a framework made in process inside a window of the
// client engine line, on the frozen test clock: the framework's socket is
// the protocol's in-memory one, whose server end reads back what the view
// sends, and files can be put beside the skin before the view reads them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel_window.h"
#include "mahjong/table/mahjong_game_area.h"
#include "mahjong/table/tile_sprite.h"
#include "platform/kernel/clock.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"
#include "test_support.h"
#include "view_fixture.h"

namespace mahjong::test {

class ViewWindow : public engine::test::KernelWindow {
 protected:
  static constexpr uint32_t kOwnId = 1001, kOtherId = 1002, kArea = 7;

  ViewWindow() {
    width_ = 1000;
    height_ = 700;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    OpenLog();
  }
  void TearDown() override {
    KernelWindow::TearDown();
    DrainTileSpritePool();
    peer_.reset();
    protocol::testing::MemoryTransport::Reset();
  }

  // The framework of w x h and the view in it; `files` (name, bytes) are
  // written into the base folder of the skin first.
  bool Build(int32_t w, int32_t h, const std::map<std::string, std::string>& files = {},
             const std::string& skin = kViewSkinConfig) {
    folder_ = MakeViewSkin(skin);
    for (const auto& [name, bytes] : files) engine::test::WriteBytes(folder_ + "\\" + name, bytes);
    frame::FrameworkContext context;
    context.transport = protocol::testing::MemoryTransport::Interface();
    framework_ = new InProcessFramework(context);
    if (framework_->CreateSocket() != 1) return false;
    socket_ = protocol::testing::MemoryTransport::Last();
    peer_ = std::make_unique<protocol::testing::MemoryPeer>(*socket_, protocol::ServerHandshake::Config{});
    view_ = AddViewInFramework(kernel_, framework_, w, h, kOwnId, kArea);
    return view_ != nullptr;
  }
  void SeatBoth(uint16_t own, uint16_t ownState = 0, uint8_t ownGender = '1', uint8_t otherGender = '1') {
    framework_->Seat(kOwnId, kArea, "own", own, ownState, false, ownGender);
    framework_->Seat(kOtherId, kArea, "other", static_cast<uint16_t>(1 - own), 0, false, otherGender);
  }
  template <class Body>
  int Send(const Body& body) {
    const std::vector<uint8_t> bytes = messages::EncodeBody(body);
    return view_->OnGameMessage(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
  }
  // The clock moves on by `ms`, then the view's per-frame update runs.
  void Update(uint32_t ms) {
    platform::clock::Advance(ms);
    view_->OnUpdate(ms / 1000.0f);
  }
  // The messages the link sent, as the server end read them.
  const std::vector<protocol::testing::MemoryPeer::Message>& Received() {
    peer_->Serve();
    return peer_->received();
  }
  // The bodies of the inner messages of one id the view sent.
  std::vector<std::vector<uint8_t>> SentOf(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& message : Received()) {
      if (message.id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER || message.body.size() < 4) continue;
      if ((message.body[0] | message.body[1] << 8) == id) bodies.emplace_back(message.body.begin() + 4, message.body.end());
    }
    return bodies;
  }

  std::string folder_;
  InProcessFramework* framework_ = nullptr;
  MahjongGameArea* view_ = nullptr;
  protocol::testing::MemorySocket* socket_ = nullptr;
  std::unique_ptr<protocol::testing::MemoryPeer> peer_;
};

}  // namespace mahjong::test
