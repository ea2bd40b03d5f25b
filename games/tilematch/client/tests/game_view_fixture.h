// The main window under a headless root with the default skin's resources
// (assets/tilematch's Index.xml), a frozen test clock, and the seams of the
// program recorded: the inner messages it sends, its sounds, the close.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tilematch/client/main_wnd.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/shell/ui_root.h"

namespace tilematch::client::test {

using Bytes = std::vector<uint8_t>;

// The own player: area 1, number 7 (the start record's identifier).
inline constexpr uint32_t kOwnHigh = 1, kOwnLow = 7;

class RecordingMainWnd : public MainWnd {
 public:
  RecordingMainWnd() : MainWnd(nullptr) {}
  struct Sent {
    uint16_t id;
    Bytes body;
  };
  std::vector<Sent> sent;
  std::vector<std::string> sounds;
  int closes = 0;
  int loginBoxes = 0;
  uint32_t now = 100000;

  BOOL LoadLaunchData() override;
  using MainWnd::OnLinkRequest;
  using MainWnd::OnConnectionState;
  using MainWnd::OnLoginResult;

 protected:
  int SendInner(uint16_t id, const std::vector<uint8_t>& body) override {
    sent.push_back({id, body});
    return int(body.size());
  }
  void PlayGameSound(const char* name) override { sounds.emplace_back(name); }
  void PostClose() override { ++closes; }
  void ShowLoginFailure() override { ++loginBoxes; }
  uint32_t Now() override { return now; }
};

class GameViewFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Messages of the server, field by field.
  static Bytes PlayerRecord(uint8_t action, uint32_t high, uint32_t low, int16_t seat, uint8_t seatState,
                            int64_t score = 0, int16_t playerState = 0, uint32_t member = 0,
                            const char* nickname = "Demo");
  int Send(uint16_t id, const Bytes& body) { return wnd_->HandleInnerMessage(id, body.data(), body.size()); }
  // The own player at seat 0 and 东风 (1, 21) at seat 1, both seated.
  void SeatTwoPlayers();
  // Seat boards of both seats from the given kinds (others empty) and a game start of mode 0.
  void StartServerGame(const Bytes& ownKinds, const Bytes& otherKinds);
  // Frames of the main window after `ms` each.
  void Frames(int count, uint32_t ms = 33);
  void Click(int x, int y);
  void RightClick(int x, int y);
  std::vector<RecordingMainWnd::Sent> SentOf(uint16_t id) const;
  std::string SavePicture(const std::string& name);

  engine::BaseApp app_;
  HWND window_ = 0;
  engine::uiRoot* root_ = nullptr;
  RecordingMainWnd* wnd_ = nullptr;
};

}  // namespace tilematch::client::test
