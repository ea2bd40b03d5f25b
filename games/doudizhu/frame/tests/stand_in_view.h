// The game view of the frame's tests and of the probe program: fixed
// answers and a record of calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doudizhu/engine/logic/game_logic_area.h"
#include "doudizhu/frame/frame_config.h"
#include "doudizhu/frame/game_frame.h"

namespace doudizhu::test {

// The game view the tests register: fixed answers and a record of calls.
class StandInView : public engine::GameLogicArea {
 public:
  static inline std::vector<std::string>* calls = nullptr;
  static inline int confirmQuit = 1;
  int OnGameLogicMsg(int32_t id, const void*, int32_t size) override {
    Note("game " + std::to_string(id) + " " + std::to_string(size));
    return 1;
  }
  int LoadMagicList() override { return 1; }
  int ConfirmQuit() override { return confirmQuit; }
  int GetTitlePosX() override { return 115; }
  int GetTitlePosY() override { return 7; }
  uint32_t GetGameVersion() override { return 120081117; }
  void OnSeatChanged(int32_t position, int32_t game_on) override {
    Note("seat " + std::to_string(position) + " " + std::to_string(game_on));
  }
  void StartWaitCountdown(int32_t position, int32_t seconds) override {
    Note("wait " + std::to_string(position) + " " + std::to_string(seconds));
  }
  void OnCountdown(int32_t timer, int32_t remaining) override {
    Note("count " + std::to_string(timer) + " " + std::to_string(remaining));
  }
  void OpenUrl(const char* text) override { Note(std::string("url ") + text); }
  void ShowSettings() override { Note("settings"); }
  static engine::GameLogicArea* Make() { return new StandInView; }

 private:
  static void Note(const std::string& line) {
    if (calls != nullptr) calls->push_back(line);
  }
};

inline const GameGuiClass kStandInClass{&StandInView::Make};

}  // namespace doudizhu::test
