// The game view inside a framework made in process whose link sends on an
// in-memory socket, on a started shell of the billiards engine with the
// default skin's looks loaded; the frames are run by the tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "billiards/view/game_area.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "image_fixture.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "protocol/launch_block.h"
#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"
#include "shell_fixture.h"
#include "table_framework.h"
#include "test_support.h"

namespace billiards::view::test {

// The table tests' framework made in process (seats players as framework
// message 4 does, keeps the system texts), here also naming the game view.
class ViewFramework : public guandan::test::TableFramework {
 public:
  using guandan::test::TableFramework::TableFramework;
  using frame::GameFramework::OnConnectionState;
  void Own(uint32_t low, uint32_t high, frame::GameArea* area) {
    protocol::LaunchBlock launch{};
    launch.number_id = low;
    launch.area_id = high;
    StandInProcess(launch, area);
  }
  void Seat(uint32_t low, uint32_t high, const char* name, uint16_t seat, uint16_t state) {
    Seated p;
    p.low = low, p.high = high, p.name = name, p.seat = seat, p.state = state;
    TableFramework::Seat(p);
  }
};

// The view with its sounds noted.
class NotingView : public BilliardsGameArea {
 public:
  std::vector<std::string> sounds;

 protected:
  void PlayCue(const char* name, int32_t) override { sounds.push_back(name); }
};

struct SentMessage {
  uint16_t id;
  std::vector<uint8_t> body;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every picture of the default skin's game index, loaded by name.
inline void LoadSkinLooks() {
  const std::filesystem::path game = std::filesystem::path(BILLIARDS_SKIN) / "Game";
  const std::string index = ReadFile(game / "Game.xml");
  const std::regex line("<(texture|animation) filename=\"([^\"]+)\" resname=\"([^\"]+)\"/>");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), line); it != std::sregex_iterator(); ++it) {
    const std::string bytes = ReadFile(game / (*it)[2].str());
    const std::string name = "Game." + (*it)[3].str();
    const int kind = (*it)[1] == "texture" ? engine::kResourceTexture : engine::kResourceAnimation;
    ASSERT_TRUE(engine::LoadResource(kind, name.c_str(), bytes.data(), static_cast<DWORD>(bytes.size()))) << name;
  }
}

class ViewFixture : public engine::test::EngineWindowTest {
 protected:
  static constexpr uint32_t kOwnId = 1001, kOtherId = 2002, kWatcherId = 3003, kArea = 7;

  void SetUp() override {
    EngineWindowTest::SetUp();
    // A base folder a test of its own: the view writes Config.ini there, and
    // ctest runs the cases side by side.
    ASSERT_TRUE(engine::GetBaseDirectory(base_before_, sizeof base_before_));
    ASSERT_TRUE(engine::SetBaseDirectory(engine::test::TempFolder("billiards_view").c_str()));
    ASSERT_NE(wnd_.Create("billiards", 800, 600, engine::kShellPopup, 0, 0), 0u);
    shell_ = wnd_.GetShell();
    ASSERT_TRUE(wnd_.Start(0, 0xFF000000u, 30, 0, 1));
    LoadSkinLooks();
    frame::FrameworkContext context;
    context.transport = protocol::testing::MemoryTransport::Interface();
    framework_ = new ViewFramework(std::move(context));
    ASSERT_TRUE(framework_->frame::adapter::Element::Create("游戏客户端主框架", 800, 600, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(framework_, 0, 0));
    framework_->Own(kOwnId, kArea, nullptr);
  }
  void TearDown() override {
    if (framework_) shell_->RemoveChild(framework_, FALSE);
    delete framework_;
    framework_ = nullptr;
    peer_.reset();
    protocol::testing::MemoryTransport::Reset();
    wnd_.Destroy();
    platform::clock::UseRealClock();
    engine::SetBaseDirectory(base_before_);
    EngineWindowTest::TearDown();
  }
  // The view made inside the framework, linked to the memory peer.
  void MakeView() {
    view_ = engine::AdoptChild(framework_, std::make_unique<NotingView>(),
                               [&](NotingView& v) { return v.Create("GameArea", 800, 576, nullptr, 0) != FALSE; }, 0,
                               24);
    ASSERT_NE(view_, nullptr);
    framework_->Own(kOwnId, kArea, view_);
    ASSERT_EQ(framework_->CreateSocket(), 1);
    framework_->Connect(1, "127.0.0.1");
    peer_ = std::make_unique<protocol::testing::MemoryPeer>(*protocol::testing::MemoryTransport::Last(),
                                                            protocol::ServerHandshake::Config{});
  }
  // The own player at `seat` (state 5: a spectator of seat 0) and the
  // opponent at the other seat.
  void SeatBoth(uint16_t own_seat = 0, uint16_t own_state = 0) {
    framework_->Seat(kOwnId, kArea, "own", own_state == 5 ? 0 : own_seat, own_state);
    if (own_state == 5) framework_->Seat(kOtherId + 1, kArea, "watched", 0, 0);
    framework_->Seat(kOtherId, kArea, "other", static_cast<uint16_t>(own_state == 5 ? 1 : 1 - own_seat), 0);
    view_->OnPlayerEvent6(kOwnId, kArea, 0);
  }
  // The game messages the view sent since the last call.
  std::vector<SentMessage> Taken() {
    peer_->Serve();
    std::vector<SentMessage> out;
    const auto& received = peer_->received();
    for (; seen_ < received.size(); ++seen_) {
      const auto& message = received[seen_];
      if (message.id != Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER || message.body.size() < 4) continue;
      const auto id = static_cast<uint16_t>(message.body[0] | message.body[1] << 8);
      if (id < 1024) continue;
      out.push_back({id, std::vector<uint8_t>(message.body.begin() + 4, message.body.end())});
    }
    return out;
  }
  std::vector<uint16_t> TakenIds() {
    std::vector<uint16_t> ids;
    for (const SentMessage& m : Taken()) ids.push_back(m.id);
    return ids;
  }
  void Deliver(uint16_t id, const std::vector<uint8_t>& body) {
    view_->OnGamePacket(id, body.data(), static_cast<uint16_t>(body.size()));
  }
  bool Said(const std::string& text) const {
    return std::any_of(framework_->texts.begin(), framework_->texts.end(),
                       [&](const std::string& t) { return t.size() >= 9 && t.substr(9) == text; });
  }
  // Frames of the whole tree.
  void Frames(int n, float seconds = 0.02f) {
    for (int i = 0; i < n; ++i) shell_->UpdateTree(seconds);
  }
  // Frames until the balls rest (at most `limit`).
  bool RunToRest(int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (view_->phase() != kPhaseBallsMoving) return true;
    }
    return false;
  }
  void SavePicture(const std::string& name) {
    shell_->Render();
    auto surface = platform::display::WindowSurface(wnd_.GetWindow());
    ASSERT_NE(surface, nullptr);
    engine::test::PngSpec png;
    png.width = 800;
    png.height = 600;
    for (int row = 0; row < 600; ++row)
      for (int col = 0; col < 800; ++col) {
        const uint32_t p = surface->GetPixel(col, row);
        for (int shift : {16, 8, 0}) png.pixels.push_back(static_cast<uint8_t>(p >> shift));
      }
    std::filesystem::create_directories(BILLIARDS_VIEW_PICTURES);
    std::ofstream(std::string(BILLIARDS_VIEW_PICTURES) + "/" + name, std::ios::binary) << engine::test::EncodePng(png);
  }

  char base_before_[260] = {};
  engine::BaseWnd wnd_;
  engine::GuiShell* shell_ = nullptr;
  ViewFramework* framework_ = nullptr;
  NotingView* view_ = nullptr;
  std::unique_ptr<protocol::testing::MemoryPeer> peer_;
  size_t seen_ = 0;
};

}  // namespace billiards::view::test
