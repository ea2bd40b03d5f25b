// The hook table of TributeCards in this process: the emotion pack and its
// index, the game pack or the loose files as Config.ini chooses them, the
// log lines of each refusal, the application record and the view's
// creation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "frame/framework/game_area.h"
#include "guandan/client/tribute_cards_hooks.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "client_resources_fixture.h"
#include "image_fixture.h"
#include "line_log.h"
#include "pack_fixture.h"
#include "test_support.h"

namespace {

namespace test = engine::test;

// The tests' own pack password, set through the work tree's settings file.
constexpr char kTestPassword[] = "GuandanTestWord";

std::string Png() { return client_test::SmallPng(); }

std::string Index(const char* scope, const char* texture, const char* file) {
  return client_test::TextureIndex(scope, texture, file);
}

// Each test writes only the packs and loose files it wants into base_; a helper left uncalled
// stands for a missing file. The textures are named after their source (Packed, Disk, Face1), so
// Built tells which one the hooks loaded.
class TributeCardsResources : public client_test::ClientResources {
 protected:
  TributeCardsResources() : ClientResources("TributeCardsPackPassword", kTestPassword, "TributeCardsResources") {}
  // "Emotion.Dat" holding its index and a picture.
  void EmotionPack(const std::string& index = Index("Emotion", "Face1", "face1.png")) {
    test::BuildPack(base_ + "\\Emotion.Dat", "", {{"Emotion.xml", index}, {"face1.png", Png()}});
  }
  void GamePack(const char* password = kTestPassword) {
    test::BuildPack(base_ + "\\Game.Dat", password,
                    {{"Game.xml", Index("MainGame", "Packed", "packed.png")}, {"packed.png", Png()}});
  }
  void DiskIndex(const std::string& path = "Resource\\Game.xml") {
    Write(path, Index("MainGame", "Disk", "disk.png"));
    // The picture goes beside its index: for "Resource\\Game.xml" the last backslash is at 8, so
    // the first 9 characters, "Resource\\", are kept and "disk.png" is added. A path without a
    // backslash gives npos + 1, which is 0, and so no folder at all.
    Write(path.substr(0, path.rfind('\\') + 1) + "disk.png", Png());
  }

  guandan::TributeCardsHooks hooks_;
};

// The pack and the loose index are both present here, so finding Packed but not Disk shows that
// the pack wins.
TEST_F(TributeCardsResources, TheEmotionLooksThenTheGamePackWithItsPassword) {
  EmotionPack();
  GamePack();
  DiskIndex();
  EXPECT_EQ(hooks_.AttachGameResources(), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Built("Emotion.Face1"));
  EXPECT_TRUE(Built("MainGame.Packed"));
  EXPECT_FALSE(Built("MainGame.Disk"));
  EXPECT_STREQ(guandan::GamePackPassword(), kTestPassword);
  // A refusal or a success may log the pack's path, but the password must not show up in any line.
  for (const std::string& line : LogTexts()) EXPECT_EQ(line.find(kTestPassword), std::string::npos) << line;
}

TEST_F(TributeCardsResources, WithoutTheGamePackTheLooseFilesAreUsed) {
  // ResFrom counts only in the [GAME] section: the second case has the same key and value under
  // [OTHER] and still loads the default index.
  const struct {
    const char* config;
    const char* path;
  } cases[] = {
      {"", "Resource\\Game.xml"},
      {"[OTHER]\r\nResFrom=data\\List.xml\r\n", "Resource\\Game.xml"},
      {"[GAME]\r\nResFrom=data\\List.xml\r\n", "data\\List.xml"},
  };
  EmotionPack();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Write("Config.ini", c.config);
    DiskIndex(c.path);
    EXPECT_EQ(hooks_.AttachGameResources(), 1) << ::testing::PrintToString(LogTexts());
    EXPECT_TRUE(Built("MainGame.Disk"));
    // Disk is the look's name in every case, so one left loaded from the last round would let the
    // next pass without reading its own index. The packs go too, as each round attaches
    // Emotion.Dat anew.
    engine::GetResourceManager()->UnloadAll();
    engine::DetachAllPacks();
  }
}

// The three refusals build on one folder, which starts empty and gains files step by step, so
// their order matters.
TEST_F(TributeCardsResources, EachRefusalEndsTheStartWithItsLine) {
  const std::string emotion = base_ + "\\Emotion.Dat";
  // No emotion pack.
  EXPECT_EQ(hooks_.AttachGameResources(), 0);
  EXPECT_TRUE(Logged("Can't find framework resources! Source: " + emotion));
  // A broken emotion index names the pack.
  EmotionPack("<resources name=\"Emotion\"><texture");
  EXPECT_EQ(hooks_.AttachGameResources(), 0);
  EXPECT_TRUE(Logged("Loading resources " + emotion + " failure!"));
  // The refused index left the emotion pack attached; it is detached before the file is built
  // again under the same name.
  engine::DetachAllPacks();
  // A game pack of another password.
  EmotionPack();
  GamePack("AnotherWord");
  // A usable loose index is laid out on purpose: a pack that is there but refuses the password
  // must end the start, not fall back to the loose files.
  DiskIndex();
  EXPECT_EQ(hooks_.AttachGameResources(), 0);
  EXPECT_TRUE(Logged("Loading resources Game.Dat failure!"));
  EXPECT_FALSE(Built("MainGame.Disk"));
}

TEST_F(TributeCardsResources, ALooseEmotionIndexComesBeforeThePacks) {
  EmotionPack(Index("Emotion", "Face1", "face1.png"));
  // Both indexes point to face1.png, which is written only into the pack: the loose index decides
  // the names while the picture still comes from Emotion.Dat.
  Write("Emotion.xml", Index("Emotion", "Loose", "face1.png"));
  DiskIndex();
  EXPECT_EQ(hooks_.AttachGameResources(), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Built("Emotion.Loose"));
}

TEST_F(TributeCardsResources, TheHooksGiveTheWindowAndTheAudioLibrary) {
  frame::GameAppInfo app{};
  EXPECT_EQ(hooks_.GetAppInfo(&app), 1);
  EXPECT_STREQ(app.caption, "掼蛋");
  EXPECT_EQ(app.style, 0x161u);
  EXPECT_EQ(app.width, 1024);
  EXPECT_EQ(app.height, 768);

  engine::EngineStartInfo info{};
  EXPECT_EQ(hooks_.GetEngineConfig(&info), 1);
  // The record starts zeroed, so equality shows that the sound flag is the only one the hooks add.
  EXPECT_EQ(info.flags, engine::EngineStartInfo::kEnableSound);
  ASSERT_NE(info.soundModule, nullptr);
  engine::MakeEnginePath("Other.dll", nullptr, 0);  // the path is the hooks' own copy
  EXPECT_EQ(std::string(info.soundModule), base_ + "\\Sound.dll");
  EXPECT_STREQ(hooks_.GetPacketKitName(), "PacketKit.dll");
  uint32_t length = 7;
  EXPECT_EQ(hooks_.GetLayoutSource(&length), nullptr);
}

TEST(TributeCardsPackPassword, TheDefaultIsTheBuiltInValue) {
  unsetenv("ZK_ENVAR_DIR_WORK");
  EXPECT_STREQ(guandan::DefaultGamePackPassword(), "100.244.157.203");
}

// Stands in for a view whose creation fails. Its destructor reports through a bool owned by the
// test, which must outlive the view.
class RefusedView : public guandan::TributeCardsGameUI {
 public:
  explicit RefusedView(bool* destroyed) : destroyed_(destroyed) {}
  ~RefusedView() override { *destroyed_ = true; }
  BOOL Create(const char*, int32_t, int32_t, engine::GUI*, uint32_t) override { return FALSE; }

 private:
  bool* destroyed_;
};

TEST(TributeCardsViewCreation, ARefusedViewIsDestroyedAndTheViewIsGameUI) {
  bool destroyed = false;
  guandan::TributeCardsHooks refused([&destroyed] { return new RefusedView(&destroyed); });
  EXPECT_EQ(refused.CreateGameArea(0, 0, 0), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(refused.game_area, nullptr);

  // Hooks made without a factory of their own build the real table view, and zero arguments,
  // meaning a null GUI as well, are enough for its Create.
  guandan::TributeCardsHooks hooks;
  frame::GameArea* view = hooks.CreateGameArea(0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(hooks.game_area, view);
  EXPECT_STREQ(view->GetName(), "GameUI");
  delete view;
}

}  // namespace
