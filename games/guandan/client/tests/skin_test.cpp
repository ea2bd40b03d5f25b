// The skin installed in the work tree's game folder: the packs attach with
// the work tree's password setting and build, and every look and sound the
// table names exists (the view's own, its controls', the voices).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/file/paths.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "guandan/client/tribute_cards_hooks.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/kernel/path.h"
#include "test_support.h"

#ifndef GUANDAN_WORK_DIR
#error GUANDAN_WORK_DIR names the work tree
#endif

namespace {

// The setup steps are asserts, since no look can be found without them. The looks themselves are
// expectations that print their name, so one run lists all that are missing.
TEST(TributeCardsSkin, TheInstalledGameFolderHoldsEveryLook) {
  setenv("ZK_ENVAR_DIR_WORK", GUANDAN_WORK_DIR, 1);
  // Reads the password setting again now that the variable names this work tree; attaching before
  // this would use whatever was read earlier.
  engine::ReloadPackPassword();
  ASSERT_TRUE(engine::test::EnsurePools());
  const std::string folder = platform::ToSystemPath(std::string(GUANDAN_WORK_DIR) + "/Games/TributeCards");
  // The hooks make the path of Emotion.Dat through the engine, so the base directory has to be set
  // before they attach anything.
  ASSERT_TRUE(engine::SetBaseDirectory(folder.c_str()));
  // Cleans up in a destructor because a failed assert returns from the test at once; packs and
  // loaded resources would otherwise stay in the process for later tests. The manager may be null,
  // hence the check.
  struct Detach {
    ~Detach() {
      engine::DetachAllPacks();
      if (engine::ResourceManager* manager = engine::GetResourceManager()) manager->UnloadAll();
    }
  } detach;
  guandan::TributeCardsHooks hooks;
  ASSERT_EQ(hooks.AttachGameResources(), 1);
  // This list is kept by hand: a look the table newly asks for is checked only once its name is
  // added here.
  for (const char* name :
       {"AniReady_New", "AniUserInfoBack_New", "AniSex_New", "AniButtonProp_New", "AniUserRank_New", "AniKang_New",
        "AniState_New", "AniWarning_New", "AniCardNumber_New", "AniWaitPlayer", "AniGameLogo", "AniGameInfoBack_New",
        "AniGameLevel_New", "LevelFinger_New", "AniTrustHint_New", "AniConfigHint_New", "AniTaskBack_New",
        "AniButtonContribution_New", "AniButtonReContribution_New", "AniButtonStart_New", "ButtonOutCard_New",
        "AniButtonPass_New", "AniButtonCloseSound_New", "AniButtonOpenSound_New", "AniButtonOrderHelp_New",
        "AniButtonRequestLookCard_New", "AniButtonRefusalLookCard_New", "AniButtonLastTurn_New",
        "AniButtonOrderBySize_New", "AniButtonOrderByCount_New", "AniButtonOrderByColor_New", "AniButtonTrust_New",
        "AniButtonHistoryShow_New", "AniButtonHistoryHide_New", "RosePropAni", "DiamondPropAni", "BrickPropAni",
        "EggPropAni", "AniDlgBack_New", "AniButtonOK_New", "AniButtonCancel_New", "AniButtonAccept_New",
        "AniButtonRefusal_New", "AniButtonScan_New", "btnSongmeigui_New", "btnSongzhuanshi_New", "btnSongjidan_New",
        "btnSongzhuantou_New", "AniDlgSetBack_New", "AniPushButton_New", "AniDlgHistoryBack_New", "ImagesNew_btn",
        "AniConfigBack_New", "AniPushButtonPlayerConfig_New", "AniEditCtrlBack_New", "AniButtonListDwon_New",
        "AniTimeBack_New", "AniTimeNumber_New", "AniGameEndUIBack_New", "AniButtonGameEndUIClose_New",
        "AniGameEndUITaskUi_New", "AniCardFace", "cardfaces"}) {
    // The names are listed without their scope, so "AniCardFace" is asked for as
    // "MainGame.AniCardFace". The joined string lives until the call has returned, which keeps the
    // pointer valid.
    EXPECT_TRUE(engine::GetResource(engine::kResourceAnimation, ("MainGame." + std::string(name)).c_str())) << name;
  }
  for (const char* name : {"TexGameLogo", "TexCardFace"})
    EXPECT_TRUE(engine::GetResource(engine::kResourceTexture, ("MainGame." + std::string(name)).c_str())) << name;
  // The sound names come from the table's own code, so new ones are covered without a change here.
  // They are used as they stand, with no scope added, and are only checked for being known, not
  // fetched as the looks are.
  for (const std::string& name : guandan::TableSoundNames())
    EXPECT_TRUE(engine::ResourceIsKnown(engine::kResourceEffect, name.c_str())) << name;
  // The emotion looks of Emotion.Dat.
  EXPECT_TRUE(engine::GetResource(engine::kResourceAnimation, "Emotion.Back_MC"));
  // Every cell of the emotion panel asks for its look by the code.
  for (int n = 0; n < 96; ++n)
    EXPECT_TRUE(engine::GetResource(engine::kResourceAnimation, ("Emotion.e" + std::to_string(n)).c_str())) << n;
}

}  // namespace
