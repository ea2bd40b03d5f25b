// The hook table of MahjongPair in this process: the game pack and the disk
// index as Config.ini chooses them, the log lines of each refusal, the
// application record and the game view's creation.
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
#include "client_resources_fixture.h"
#include "image_fixture.h"
#include "line_log.h"
#include "mahjong/client/mahjong_hooks.h"
#include "mahjong/table/mahjong_game_area.h"
#include "pack_fixture.h"
#include "test_support.h"

namespace {

namespace test = engine::test;

// The tests' own pack password, set through the work tree's settings file.
constexpr char kTestPassword[] = "TestPackWord";

std::string Png() { return client_test::SmallPng(); }

std::string Index(const char* texture, const char* file) { return client_test::TextureIndex("game", texture, file); }

class MahjongResources : public client_test::ClientResources {
 protected:
  MahjongResources() : ClientResources("MahjongPackPassword", kTestPassword, "MahjongResources") {}
  void Pack(const test::Entries& entries) { test::BuildPack(base_ + "\\Game.Dat", kTestPassword, entries); }
  // A disk index "resource\Game.xml" (or another path) naming texture
  // "Disk", a picture beside the index.
  void DiskIndex(const std::string& path = "resource\\Game.xml") {
    Write(path, Index("Disk", "disk.png"));
    Write(path.substr(0, path.rfind('\\') + 1) + "disk.png", Png());
  }

  mahjong::MahjongHooks hooks_;
};

TEST_F(MahjongResources, WithoutConfigTheIndexComesFromThePack) {
  Pack({{"Game.xml", Index("Packed", "packed.png")}, {"packed.png", Png()}});
  DiskIndex();
  EXPECT_EQ(hooks_.AttachGameResources(), 1) << ::testing::PrintToString(LogTexts());
  EXPECT_TRUE(Built("game.Packed"));
  EXPECT_FALSE(Built("game.Disk"));
  // The password in force is the setting's, and no line carries it.
  EXPECT_STREQ(mahjong::GamePackPassword(), kTestPassword);
  for (const std::string& line : LogTexts()) EXPECT_EQ(line.find(kTestPassword), std::string::npos) << line;
}

TEST_F(MahjongResources, DataFromChoosesThePackIndex) {
  Write("Config.ini", "[GAME]\r\nDataFrom=Other.xml\r\n");
  Pack({{"Game.xml", Index("Packed", "packed.png")}, {"Other.xml", Index("Other", "packed.png")}, {"packed.png", Png()}});
  EXPECT_EQ(hooks_.AttachGameResources(), 1);
  EXPECT_TRUE(Built("game.Other"));
  EXPECT_FALSE(Built("game.Packed"));
}

// The pack attached but its index missing or refused: a failure, and the
// disk index is never tried.
TEST_F(MahjongResources, APackIndexThatFailsNeverFallsBackToTheDisk) {
  const struct {
    const char* config;
    test::Entries entries;
  } cases[] = {
      {"[GAME]\r\nDataFrom=Missing.xml\r\n", {{"Game.xml", Index("Packed", "packed.png")}, {"packed.png", Png()}}},
      {"", {{"Game.xml", "<resources name=\"game\"><texture"}, {"packed.png", Png()}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    Write("Config.ini", c.config);
    Pack(c.entries);
    DiskIndex();
    EXPECT_EQ(hooks_.AttachGameResources(), 0);
    EXPECT_TRUE(Logged("Loading resources Game.Dat failure!"));
    EXPECT_FALSE(Built("game.Disk"));
    engine::DetachAllPacks();
  }
}

TEST_F(MahjongResources, WithoutThePackTheDiskIndexIsUsed) {
  const struct {
    const char* config;
    const char* path;
  } cases[] = {
      {"", "resource\\Game.xml"},
      {"[GAME]\r\nResFrom=data\\List.xml\r\n", "data\\List.xml"},
      {"[OTHER]\r\nResFrom=data\\List.xml\r\n", "resource\\Game.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Write("Config.ini", c.config);
    DiskIndex(c.path);
    EXPECT_EQ(hooks_.AttachGameResources(), 1) << ::testing::PrintToString(LogTexts());
    EXPECT_TRUE(Built("game.Disk"));
    engine::GetResourceManager()->UnloadAll();
  }
}

TEST_F(MahjongResources, RefusalsOfTheDiskIndexAndOfTheBuildLogTheirOwnLines) {
  // No pack and no index on disk.
  EXPECT_EQ(hooks_.AttachGameResources(), 0);
  const std::string path = base_ + "\\resource\\Game.xml";
  EXPECT_TRUE(Logged("Loading resources configuration " + path + " failure!")) << path;
  // An index naming a picture that is not there.
  Write("resource\\Game.xml", Index("Disk", "absent.png"));
  EXPECT_EQ(hooks_.AttachGameResources(), 0);
  EXPECT_TRUE(Logged("Loading resources data failure!"));
}

TEST_F(MahjongResources, TheHooksGiveTheWindowAndTheAudioLibrary) {
  frame::GameAppInfo app{};
  EXPECT_EQ(hooks_.GetAppInfo(&app), 1);
  EXPECT_STREQ(app.caption, "二人麻将");
  EXPECT_EQ(app.style, 0x161u);
  EXPECT_EQ(app.width, 800);
  EXPECT_EQ(app.height, 600);

  engine::EngineStartInfo info{};
  info.flags = 0x80;
  EXPECT_EQ(hooks_.GetEngineConfig(&info), 1);
  EXPECT_EQ(info.flags, 0x80 | engine::EngineStartInfo::kEnableSound);
  ASSERT_NE(info.soundModule, nullptr);
  engine::MakeEnginePath("Other.dll", nullptr, 0);  // the path is the hooks' own copy
  EXPECT_EQ(std::string(info.soundModule), base_ + "\\Sound.dll");
  EXPECT_STREQ(hooks_.GetPacketKitName(), "PacketKit.dll");
  uint32_t length = 7;
  EXPECT_EQ(hooks_.GetLayoutSource(&length), nullptr);
}

TEST(MahjongPackPassword, TheDefaultIsTheBuiltInValue) {
  unsetenv("ZK_ENVAR_DIR_WORK");
  EXPECT_EQ(std::string(mahjong::DefaultGamePackPassword()).size(), 18u);
}

// A view whose creation is refused, and one destroyed with it.
class RefusedView : public mahjong::MahjongGameArea {
 public:
  explicit RefusedView(bool* destroyed) : destroyed_(destroyed) {}
  ~RefusedView() override { *destroyed_ = true; }
  BOOL Create(const char*, int32_t, int32_t, engine::GUI*, uint32_t) override { return FALSE; }

 private:
  bool* destroyed_;
};

TEST(MahjongGameAreaCreation, ARefusedViewIsDestroyedAndNullReturned) {
  bool destroyed = false;
  mahjong::MahjongHooks hooks([&destroyed] { return new RefusedView(&destroyed); });
  EXPECT_EQ(hooks.CreateGameArea(0, 0, 0), nullptr);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(hooks.game_area, nullptr);

  mahjong::MahjongHooks no_view([]() -> frame::GameArea* { return nullptr; });
  EXPECT_EQ(no_view.CreateGameArea(0, 0, 0), nullptr);
}

TEST(MahjongGameAreaCreation, TheViewIsCreatedAsGameArea) {
  mahjong::MahjongHooks hooks;
  frame::GameArea* view = hooks.CreateGameArea(0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(hooks.game_area, view);
  EXPECT_STREQ(view->GetName(), "GameArea");
  delete view;
}

}  // namespace
