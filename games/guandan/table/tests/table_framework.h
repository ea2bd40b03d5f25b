// A framework made in process for the panels' tests: never started, it
// seats players as framework message 4 does, knows the own player from a
// start record and keeps the system texts it is asked to show.
#pragma once

#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "protocol/launch_block.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace guandan::test {

class TableFramework : public frame::GameFramework {
 public:
  // A transport in the context gives the framework a link to send on.
  explicit TableFramework(frame::FrameworkContext context = {}) : frame::GameFramework(std::move(context)) {}
  BOOL OnCreate(int32_t, int32_t) override { return TRUE; }
  BOOL OnUpdate(float seconds) override { return frame::adapter::Element::OnUpdate(seconds); }
  void OnSize(int32_t width, int32_t height) override { frame::adapter::Element::OnSize(width, height); }

  void Own(uint32_t low, uint32_t high) {
    ownLaunch_ = protocol::LaunchBlock{};
    ownLaunch_.number_id = low;
    ownLaunch_.area_id = high;
    StandInProcess(ownLaunch_, nullptr);
  }
  // The view the framework calls its game hooks on (none by default).
  void Attach(frame::GameArea* view) { StandInProcess(ownLaunch_, view); }
  struct Seated {
    uint32_t low = 0, high = 0;
    const char* name = "";
    uint16_t seat = 0;
    uint32_t member = 0;
    int64_t wealth = 0;
    uint16_t state = 0;
    uint8_t gender = '1';
    uint32_t wins = 0, losses = 0;
  };
  void Seat(const Seated& p) {
    uint8_t info[frame::kGamePlayerInfoSize] = {};
    std::memcpy(info + frame::player_info::kIdHigh, &p.high, 4);
    std::memcpy(info + frame::player_info::kIdLow, &p.low, 4);
    std::strncpy(reinterpret_cast<char*>(info + frame::player_info::kNickname), p.name, 63);
    std::memcpy(info + frame::player_info::kMember, &p.member, 4);
    std::memcpy(info + frame::player_info::kWealth, &p.wealth, 8);
    std::memcpy(info + frame::player_info::kSeat, &p.seat, 2);
    std::memcpy(info + frame::player_info::kState, &p.state, 2);
    info[frame::player_info::kGender] = p.gender;
    std::memcpy(info + frame::player_info::kWins, &p.wins, 4);
    std::memcpy(info + frame::player_info::kLosses, &p.losses, 4);
    OnFrameworkMessage(4, info, sizeof info);
  }
  // The player's game status as framework message 5 gives it (2: ready).
  void SetGameStatus(uint32_t low, uint32_t high, uint16_t status) {
    uint8_t image[frame::kGamePlayerStatusSize] = {};
    frame::EncodeGamePlayerStatus({high, low, status}, image);
    OnFrameworkMessage(5, image, sizeof image);
  }

  // Framework messages 8 and 7 of the player: its ready event, its leaving.
  void PlayerMessage(uint16_t id, uint32_t low, uint32_t high) {
    uint8_t body[12] = {};
    std::memcpy(body, &high, 4);
    std::memcpy(body + 4, &low, 4);
    OnFrameworkMessage(id, body, sizeof body);
  }

  std::vector<std::string> texts;  // "%08x text"

 private:
  protocol::LaunchBlock ownLaunch_{};

 protected:
  void AppendFrameworkText(uint32_t colour, const char* text) override {
    char c[16];
    std::snprintf(c, sizeof c, "%08x ", colour);
    texts.push_back(c + std::string(text));
  }
};

}  // namespace guandan::test
