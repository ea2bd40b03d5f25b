// The looks of the game view's own controls, generated in memory, the
// sounds of the table through the recording audio library, and a view that
// records the menus it tracks.
#pragma once

#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "image_fixture.h"
#include "platform/mfc/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace guandan::test {

// The looks of the view's own controls; `skip` is left out of the index.
inline void MakeViewLooks(const std::string& skip = {}) {
  const struct {
    const char* name;
    int frames, w, h;
  } looks[] = {
      {"MainGame.AniReady_New", 1, 40, 20},        {"MainGame.AniUserInfoBack_New", 1, 154, 36},
      {"MainGame.AniSex_New", 2, 20, 20},          {"MainGame.AniButtonProp_New", 4, 20, 20},
      {"MainGame.AniUserRank_New", 3, 30, 20},     {"MainGame.AniKang_New", 1, 20, 20},
      {"MainGame.AniState_New", 4, 30, 20},        {"MainGame.AniWarning_New", 2, 30, 30},
      {"MainGame.AniWaitPlayer", 4, 60, 20},       {"MainGame.AniGameLogo", 1, 300, 200},
      {"MainGame.AniGameInfoBack_New", 1, 280, 30}, {"MainGame.LevelFinger_New", 1, 20, 20},
      {"MainGame.AniTrustHint_New", 1, 200, 40},   {"MainGame.AniConfigHint_New", 1, 200, 40},
      {"MainGame.AniTaskBack_New", 1, 200, 30},    {"MainGame.RosePropAni", 4, 40, 40},
      {"MainGame.DiamondPropAni", 4, 40, 40},      {"MainGame.BrickPropAni", 4, 40, 40},
      {"MainGame.EggPropAni", 4, 40, 40},
  };
  for (const auto& look : looks)
    if (skip != look.name) SolidAnimation(look.name, look.frames, look.w, look.h, 90, 60, 30);
  for (const char* button :
       {"MainGame.AniButtonContribution_New", "MainGame.AniButtonReContribution_New", "MainGame.AniButtonStart_New",
        "MainGame.ButtonOutCard_New", "MainGame.AniButtonPass_New", "MainGame.AniButtonCloseSound_New",
        "MainGame.AniButtonOpenSound_New", "MainGame.AniButtonOrderHelp_New", "MainGame.AniButtonRequestLookCard_New",
        "MainGame.AniButtonRefusalLookCard_New", "MainGame.AniButtonLastTurn_New",
        "MainGame.AniButtonOrderBySize_New", "MainGame.AniButtonOrderByCount_New",
        "MainGame.AniButtonOrderByColor_New", "MainGame.AniButtonTrust_New", "MainGame.AniButtonHistoryShow_New",
        "MainGame.AniButtonHistoryHide_New"})
    if (skip != button) SolidAnimation(button, 4, 70, 26, 40, 120, 40);
  SolidTexture("MainGame.TexGameLogo", 64, 64, 20, 80, 40);
}

// The recording audio library as the engine's sound module, with an
// effect for every sound the table plays: what the view played is read
// back from the library's record of its calls.
class TableSounds {
 public:
  void Start(const std::string& folder) {
    calls_ = folder + "/sound-calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(engine::LoadSoundModule("RecordingSound.dll", 44100));
    for (const std::string& name : TableSoundNames()) {
      const std::string sample = "SAMP-" + name;
      ASSERT_TRUE(engine::LoadResource(engine::kResourceEffect, name.c_str(), sample.data(),
                                       static_cast<DWORD>(sample.size())))
          << name;
      names_[reinterpret_cast<uintptr_t>(engine::GetResource(engine::kResourceEffect, name.c_str()))] = name;
    }
    std::remove(calls_.c_str());
  }
  void Stop() {
    engine::UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
  }
  // The sounds played since the last call, in order.
  std::vector<std::string> Take() {
    std::ifstream in(calls_);
    std::vector<std::string> played;
    const std::string call = "BASS_SampleGetChannel(";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(call, 0) != 0) continue;
      const uintptr_t sample = std::strtoul(line.c_str() + call.size(), nullptr, 10);
      played.push_back(names_.count(sample) ? names_[sample] : "sample " + std::to_string(sample));
    }
    in.close();
    std::remove(calls_.c_str());
    all_.insert(all_.end(), played.begin(), played.end());
    return played;
  }
  // How often the sound was played since the start.
  size_t Count(const std::string& name) {
    Take();
    return static_cast<size_t>(std::count(all_.begin(), all_.end(), name));
  }

 private:
  std::string calls_;
  std::map<uintptr_t, std::string> names_;
  std::vector<std::string> all_;
};

// A view that records the player menus it would track (the number of
// items, the first command).
class RecordingView : public TributeCardsGameUI {
 public:
  void TrackPopupAtCursor(HMENU menu) override {
    menus.push_back({GetMenuItemCount(menu), GetMenuItemID(menu, 0)});
    char text[128] = {};
    GetMenuStringA(menu, GetMenuItemID(menu, 0), text, sizeof text, MF_BYCOMMAND);
    menuTexts.push_back(text);
  }
  std::vector<std::pair<int, UINT>> menus;
  std::vector<std::string> menuTexts;
};

}  // namespace guandan::test
