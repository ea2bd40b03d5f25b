// The looks of the game view's own controls, generated in memory, and a
// view that records the sounds it plays.
#pragma once

#include "guandan/table/tribute_cards_game_ui.h"
#include "image_fixture.h"
#include "platform/mfc/menus.h"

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

// A view that records the sounds it plays and the player menus it would
// track (the number of items, the first command).
class RecordingView : public TributeCardsGameUI {
 public:
  void PlayTableSound(const char* name) override { sounds.push_back(name); }
  void TrackPlayerMenu(HMENU menu) override {
    menus.push_back({GetMenuItemCount(menu), GetMenuItemID(menu, 0)});
    char text[128] = {};
    GetMenuStringA(menu, GetMenuItemID(menu, 0), text, sizeof text, MF_BYCOMMAND);
    menuTexts.push_back(text);
  }
  std::vector<std::string> sounds;
  std::vector<std::pair<int, UINT>> menus;
  std::vector<std::string> menuTexts;
};

}  // namespace guandan::test
