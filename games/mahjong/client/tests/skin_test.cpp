// The skin installed in the work tree's game folder: the pack attaches with
// the work tree's password setting and builds, the tile skins load with a
// cell for every gather the table uses, and the looks the table names exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/animation/animation.h"
#include "engine/file/paths.h"
#include "engine/kernel/frame_loop.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "mahjong/client/mahjong_hooks.h"
#include "mahjong/table/tile_skins.h"
#include "platform/kernel/path.h"
#include "test_support.h"

#ifndef MAHJONG_WORK_DIR
#error MAHJONG_WORK_DIR names the work tree
#endif

namespace {

TEST(MahjongSkin, TheInstalledGameFolderLoads) {
  setenv("ZK_ENVAR_DIR_WORK", MAHJONG_WORK_DIR, 1);
  engine::ReloadPackPassword();  // the work tree's, not an earlier test's
  ASSERT_TRUE(engine::test::EnsurePools());
  const std::string folder = platform::ToSystemPath(std::string(MAHJONG_WORK_DIR) + "/Games/MahjongPair");
  ASSERT_TRUE(engine::SetBaseDirectory(folder.c_str()));
  mahjong::MahjongHooks hooks;
  // The pack attached here is detached at the end, as the program's end does.
  struct Detach {
    ~Detach() { engine::DetachAllPacks(); }
  } detach;
  ASSERT_EQ(hooks.AttachGameResources(), 1);

  ASSERT_EQ(mahjong::LoadTileSkins(), 1);
  for (uint8_t group : {1, 2}) {
    for (uint8_t gather : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(group) + "/" + std::to_string(gather));
      EXPECT_GT(mahjong::GetTileCellWidth(group, gather), 0);
      EXPECT_GT(mahjong::GetTileCellHeight(group, gather), 0);
    }
    // The large tiles are larger.
  }
  EXPECT_GT(mahjong::GetTileCellWidth(1, 1), mahjong::GetTileCellWidth(2, 1));
  // The result panel's rows, smaller than the large tiles.
  EXPECT_GT(mahjong::GetTileCellWidth(1, 3), 0);
  EXPECT_LT(mahjong::GetTileCellWidth(1, 3), mahjong::GetTileCellWidth(1, 1));

  for (const char* name : {"game.GameBack_TL", "game.GameBack_CC", "game.GameBack_BR", "game.GameLogo",
                           "game.StartSign", "game.MenFeng", "game.buttonstart", "game.buttonstartorder",
                           "game.buttonendorder", "game.ButtonThrowChip", "game.bankersign", "game.waitsign",
                           "game.buttonchangecard", "game.RemindSort", "game.waitorder", "game.chip1", "game.chip6",
                           "game.m_actionchow", "game.w_actionmahjong", "game.endback", "game.ButtonCancel",
                           "game.ClockBack", "game.ClockNumber", "game.HelperBack_CC", "game.SubPanelButtonOK",
                           "game.buttonlaoyue"}) {
    EXPECT_TRUE(engine::ResourceExists(engine::kResourceAnimation, name)) << name;
  }
  // The pictures that hold the table while they play once (the claims' and
  // the win's, which puts up the result panel when it ends, and the dice)
  // end within a second at the frame loop's rate: a frame stays its delay
  // and one frame more.
  const engine::FrameLoopConfig loop;
  for (const char* name : {"game.w_actionchow", "game.m_actionpung", "game.w_actionkong", "game.m_actionwait",
                           "game.w_actionmahjong", "game.m_actionmahjong", "game.chip1", "game.chip6"}) {
    engine::Animation* animation = engine::GetAnimationResource(name);
    ASSERT_NE(animation, nullptr) << name;
    uint32_t frames = 0;
    for (uint32_t i = 0; i < animation->GetListLength(); ++i)
      frames += static_cast<uint32_t>(std::max(animation->FrameAt(i)->GetDelay(), 0)) + 1;
    EXPECT_GT(frames, 0u) << name;
    EXPECT_LE(frames, loop.framesPerSecond) << name << " plays " << frames << " frames";
  }
  // Centred on the table like its logo, a claim's or the win's picture
  // covers the logo whole: its word is never drawn over the logo's letters.
  engine::Animation* logo = engine::GetAnimationResource("game.GameLogo");
  ASSERT_NE(logo, nullptr);
  for (const char* name : {"game.w_actionchow", "game.m_actionpung", "game.w_actionkong", "game.m_actionwait",
                           "game.w_actionmahjong", "game.m_actionmahjong"}) {
    engine::Animation* picture = engine::GetAnimationResource(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_GE(picture->GetWidth(), logo->GetWidth()) << name;
    EXPECT_GE(picture->GetHeight(), logo->GetHeight()) << name;
  }
  for (const char* name : {"game.Others", "game.wanjia", "game.zimo", "game.fanghu", "game.endpanel",
                           "game.haidilaoyue"}) {
    EXPECT_TRUE(engine::ResourceExists(engine::kResourceTexture, name)) << name;
  }
  for (const char* name : {"game.snd_W_Wan5", "game.snd_M_FaCai", "game.snd_W_Self", "game.snd_M_Mahjong",
                           "game.snd_end", "game.snd_chip", "game.snd_clock", "game.snd_selected",
                           "game.snd_mousedown"}) {
    EXPECT_TRUE(engine::ResourceExists(engine::kResourceEffect, name)) << name;
  }
}

}  // namespace
