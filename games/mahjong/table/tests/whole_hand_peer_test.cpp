// The whole hand in process: the view inside a framework whose link goes
// through the game clients' transport library to the game peer on
// 127.0.0.1, which plays the whole hand's transcript of the MahjongPair
// tests. The own seat's moves are those of the process test
// (whole_hand_driver.h), made through the desktop automation in this
// window; the peer's record must hold the client's messages in the same
// order.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/framework/game_framework.h"
#include "kernel_window.h"
#include "mahjong/table/mahjong_game_area.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "peers/script.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "skin_fixture.h"
#include "view_fixture.h"
#include "whole_hand_driver.h"

#ifndef MAHJONG_WORK_DIR
#error MAHJONG_WORK_DIR names the work tree
#endif

namespace mahjong {
namespace {

constexpr uint32_t kOwnId = 1001, kArea = 3;

// The game clients' transport library of the work tree, started.
struct Transport {
  Transport() {
    platform::AddModuleRoot(MAHJONG_WORK_DIR);
    module = LoadLibraryA(platform::ToSystemPath(MAHJONG_WORK_DIR "/Games/MahjongPair/PacketKit.so").c_str());
    if (!module) return;
    auto startup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPStartup"));
    cleanup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPCleanup"));
    factory = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(module, "QTPInterface"));
    if (startup && cleanup && factory) {
      startup();
    } else {
      factory = nullptr;
    }
  }
  ~Transport() {
    if (factory) cleanup();
    if (module) FreeLibrary(module);
  }
  HMODULE module = 0;
  BOOL (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;
};

// A framework made in process whose link is real: it connects to the start
// record's host and port with the given transport.
class LinkedFramework : public frame::GameFramework {
 public:
  explicit LinkedFramework(QTPInterfaceFn transport) : frame::GameFramework(frame::FrameworkContext{.transport = transport, .layout = {}, .base_directory = {}}) {}
  BOOL OnCreate(int32_t, int32_t) override { return TRUE; }
  BOOL OnUpdate(float seconds) override { return frame::adapter::Element::OnUpdate(seconds); }
  void OnSize(int32_t width, int32_t height) override { frame::adapter::Element::OnSize(width, height); }
  // The current framework with this start record (a view made after it
  // finds it) and game view.
  void Stand(const protocol::LaunchBlock& launch, frame::GameArea* area) { StandInProcess(launch, area); }
  bool Link() { return CreateSocket() && ConnectToGameServer(); }
};

// The view's skin with the gathers of the claim list and the result panel.
std::string WholeHandSkin() {
  std::string config = test::kViewSkinConfig;
  const std::string gathers =
      R"(    <Gather GatherID="3" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="24" MahDisOverlap="6"/>
    <Gather GatherID="14" ResMahBlock="SmallBlock" ResMahFace="SmallFace" ResJoker="SkinJoker" SetCount="1"
            FaceX="3" FaceY="4" MahDisWidth="20" MahDisHeight="24" MahDisOverlap="6"/>
  </MahGroup>)";
  for (size_t at = config.find("  </MahGroup>"); at != std::string::npos; at = config.find("  </MahGroup>", at + gathers.size()))
    config.replace(at, std::strlen("  </MahGroup>"), gathers);
  return config;
}

class MahjongWholeHandInProcess : public engine::test::KernelWindow {
 protected:
  MahjongWholeHandInProcess() {
    width_ = 1000;
    height_ = 700;
  }
  void SetUp() override {
    KernelWindow::SetUp();
    test::MakeViewSkin(WholeHandSkin());
    // The dice and the action pictures.
    for (int n = 1; n <= 6; ++n) test::SolidAnimation("game.chip" + std::to_string(n), 2, 40, 40, 250, 250, 250);
    for (const char* action : {"chow", "pung", "kong", "wait", "mahjong"}) {
      test::SolidAnimation(std::string("game.w_action") + action, 2, 120, 60, 250, 100, 100);
      test::SolidAnimation(std::string("game.m_action") + action, 2, 120, 60, 100, 100, 250);
    }
  }
  void TearDown() override {
    KernelWindow::TearDown();
    DrainTileSpritePool();
    if (server_) server_->Stop();
  }

  Transport transport_;
  peers::GamePeerConfig config_;
  std::unique_ptr<peers::PeerServer> server_;
};

TEST_F(MahjongWholeHandInProcess, SendsTheMessagesOfTheProcessInTheirOrder) {
  ASSERT_NE(transport_.factory, nullptr) << "the work tree's PacketKit";
  // The transcript of the MahjongPair tests, then the end of the link.
  std::ifstream file(MAHJONG_CLIENT_TESTS "/whole_hand_transcript.json");
  std::stringstream text;
  text << file.rdbuf();
  Json::Value game;
  std::string error;
  ASSERT_TRUE(peers::ParseJsonText(text.str(), &game, &error)) << error;
  Json::Value close;
  close["close"] = true;
  game["mahjong"].append(close);
  ASSERT_TRUE(peers::ParseGamePeerConfig(game, &config_, &error)) << error;
  peers::PeerOptions options;
  options.make_role = [config = config_] { return std::make_unique<peers::GameRole>(config); };
  server_ = std::make_unique<peers::PeerServer>(options);
  ASSERT_TRUE(server_->Start(&error)) << error;

  auto* framework = new LinkedFramework(transport_.factory);
  ASSERT_TRUE(framework->frame::adapter::Element::Create("游戏客户端主框架", 1000, 700, nullptr, 0));
  ASSERT_TRUE(kernel_->AddChild(framework, 0, 0));
  protocol::LaunchBlock launch{};
  std::strcpy(launch.host, "127.0.0.1");
  std::snprintf(launch.port, sizeof launch.port, "%u", server_->port());
  launch.room_id = 12, launch.area_id = kArea, launch.number_id = kOwnId;
  std::strcpy(launch.session, "0123456789abcdef0123456789abcdef-mahjong");
  framework->Stand(launch, nullptr);
  auto* view = new MahjongGameArea;
  ASSERT_TRUE(view->Create("GameArea", 1000, 700, nullptr, 0));
  ASSERT_TRUE(framework->AddChild(view, 0, 0));
  view->SetSize(1000, 700);
  framework->Stand(launch, view);
  ASSERT_TRUE(framework->Link());

  test::WholeHandDriver driver(window_, config_);
  std::vector<Step> steps;
  for (size_t i = 0; i < driver.MoveCount(); ++i) steps.push_back([&driver, i] { return driver.Poll(i); });
  steps.push_back([&] { return config_.mahjong_record->Finished(); });
  RunSteps(steps);

  EXPECT_EQ(test::SentNames(*config_.mahjong_record), test::WholeHandMessages()) << "the table at the last look:\n"
                                                                << driver.LastTree();
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

}  // namespace
}  // namespace mahjong
