/*
 * Groundwork shared by the framework tests: it encodes inner messages, publishes launch records,
 * starts peers and writes the files that screens load. A test that connects starts its peer first,
 * because the launch record carries the peer's port. SetUp loads the button look before the test
 * body, so a screen can name Skin.Button.
 */
#include "framework_fixture.h"

#include "chess/engine/resource_manager.h"
#include "peers/script.h"

#include <algorithm>
#include <cstdio>

namespace chess::framework::test {

// Both header fields are low byte first, and the size leaves out the header itself: id 256 with
// payload 1, 2 gives 00 01 02 00 01 02.
peers::Bytes InnerMessage(uint16_t id, const peers::Bytes& payload) {
  peers::Bytes b(4 + payload.size());
  b[0] = static_cast<uint8_t>(id), b[1] = static_cast<uint8_t>(id >> 8);
  b[2] = static_cast<uint8_t>(payload.size()), b[3] = static_cast<uint8_t>(payload.size() >> 8);
  std::copy(payload.begin(), payload.end(), b.begin() + 4);
  return b;
}

bool PublishLaunchRecord(protocol::SharedStoreClient& store, const std::string& key, uint16_t port) {
  protocol::LaunchBlock block;
  std::strcpy(block.host, "127.0.0.1");
  std::snprintf(block.port, sizeof block.port, "%u", port);
  block.room_id = 12, block.area_id = 3, block.number_id = 1001;
  std::strcpy(block.session, "0123456789abcdef0123456789abcdef");
  store.SetLaunchBlock(block);
  return store.PublishLaunchBlock(key.c_str()) == 1;
}

std::unique_ptr<peers::PeerServer> StartGamePeer(const peers::GamePeerConfig& config) {
  peers::PeerOptions options;
  // The configuration is captured by value because the server keeps the factory after this call
  // returns. A failed start is recorded, yet the server is still returned.
  options.make_role = [config]() -> std::unique_ptr<peers::PeerRole> {
    return std::make_unique<peers::GameRole>(config);
  };
  auto server = std::make_unique<peers::PeerServer>(options);
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
  return server;
}

std::unique_ptr<peers::PeerServer> StartScriptPeer(const std::string& json) {
  std::string error;
  auto script = peers::Script::Parse(json, &error);
  if (!script) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  peers::PeerOptions options;
  options.make_role = [script = *script]() { return script.MakeRole(); };
  auto server = std::make_unique<peers::PeerServer>(options);
  if (!server->Start(&error)) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  return server;
}

void FrameworkTest::SetUp() {
  ShellTest::SetUp();
  LoadButtonLook();
  // Drops what loading wrote, so a test sees only its own output.
  TakeLog();
}

void FrameworkTest::TearDown() { ShellTest::TearDown(); }

void FrameworkTest::LoadButtonLook() {
  std::string xml = "<animation>";
  for (int i = 0; i < 4; ++i) {
    const std::string name = "fb" + std::to_string(i);
    // One colour component runs 0, 50, 100, 150, so the four frames differ. The textures are
    // loaded before the animation that names them.
    Write(name + ".png", ::engine::test::SolidPng(40, 20, 50 * i, 120, 160));
    ASSERT_TRUE(::chess::engine::LoadResource(1, name.c_str(), (name + ".png").c_str(), 0));
    xml += "<aniframe texture=\"" + name + "\" rectangle=\"0, 0, 40, 20\" alpha=\"255\"/>";
  }
  xml += "</animation>";
  ASSERT_TRUE(::chess::engine::LoadResource(2, "Skin.Button", xml.data(), static_cast<DWORD>(xml.size())));
}

void FrameworkTest::WriteScreens(const std::string& name, const std::vector<std::string>& groups) {
  std::string xml = "<Screens>";
  for (const std::string& group : groups) xml += group;
  Write(name, xml + "</Screens>");
}

BuildRequest FrameworkTest::BuildOf(const std::string& path, const std::string& key) {
  BuildRequest request{};
  // The request starts zeroed and the copy stops one byte short, so a long path is cut but still
  // terminated.
  std::strncpy(request.path, path.c_str(), sizeof request.path - 1);
  std::strncpy(request.key, key.c_str(), sizeof request.key - 1);
  return request;
}

FindRequest FrameworkTest::FindOf(const std::string& key) {
  FindRequest request{};
  std::strncpy(request.key, key.c_str(), sizeof request.key - 1);
  return request;
}

}  // namespace chess::framework::test
