// A script's game seat as a peer on 127.0.0.1 and a client of plain
// sockets connected to it with its player connect accepted.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "peers/frame_client.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "peers/script.h"

namespace peers {

class GameSeatTest : public ::testing::Test {
 protected:
  // Starts the script's game seat and connects as the client.
  void Start(const std::string& json) {
    std::string error;
    Json::Value script;
    ASSERT_TRUE(ParseJsonText(json, &script, &error)) << error;
    GamePeerConfig config;
    ASSERT_TRUE(ParseGamePeerConfig(script["game"], &config, &error)) << error;
    record_ = config.mahjong_record;
    PeerOptions o;
    o.make_role = [config] { return std::make_unique<GameRole>(config); };
    server_ = std::make_unique<PeerServer>(o);
    ASSERT_TRUE(server_->Start(&error)) << error;
    ASSERT_TRUE(ConnectAcceptedGameClient(client_, server_->port(), &error)) << error;
  }
  void TearDown() override {
    client_.Close();
    if (server_) server_->Stop();
  }

  std::unique_ptr<PeerServer> server_;
  FrameClient client_;
  std::shared_ptr<MahjongRecord> record_;
};

}  // namespace peers
