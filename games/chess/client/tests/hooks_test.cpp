// The hook table: the application record, the engine's start flags and the
// game and sound resources from their packs, the disk indexes and
// Config.ini [GAME].
#include "chess/client/river_board_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chess/engine/resource_manager.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "pack_fixture.h"
#include "resource_fixture.h"
#include "test_support.h"

namespace chess::client {
namespace {

using ::engine::test::Lines;

// An index document with a single texture. Each pack or folder in the tests gets its own resname,
// so the names found after attaching tell which index was read.
std::string Index(const char* texture, const char* file) {
  return std::string("<resources><texture resname=\"") + texture + "\" filename=\"" + file + "\"/></resources>";
}

class RiverBoardHooksTest : public ::engine::test::ResourceTest {
 protected:
  // Packs a test attached are detached before the base class tears down, so none stays attached
  // for the next test.
  void TearDown() override {
    ::engine::DetachAllPacks();
    ResourceTest::TearDown();
  }
  const char* Password() { return ::engine::PackPasswordOf(::engine::kRiverBoardPackPasswordKey); }
  // The index name changes only the entry's name inside the pack; the texture is "board" either
  // way. With "Other.xml" the pack therefore holds no Game.xml.
  void GamePack(const std::string& index_name = "Game.xml") {
    ::engine::test::BuildPack(Path("Game.Dat"), Password(),
                              {{index_name, Index("board", "board.png")}, {"board.png", ::engine::test::SolidPng(4, 4)}});
  }
  // The sound index lists a picture too, so Has can check both packs with the same lookup.
  void SoundPack() {
    ::engine::test::BuildPack(Path("Sound.dat"), Password(),
                              {{"Sound.xml", Index("tone", "tone.png")}, {"tone.png", ::engine::test::SolidPng(2, 2)}});
  }
  bool Has(const char* texture) { return chess::engine::ResourceExists(1, texture) != FALSE; }
};

TEST_F(RiverBoardHooksTest, TheWindowAndTheEngineStart) {
  RiverBoardHooks hooks;
  chess::framework::GameAppInfo info{};
  ASSERT_TRUE(hooks.GetAppInfo(&info));
  EXPECT_STREQ(info.caption, "中国象棋");
  EXPECT_EQ(info.style, 5633u);
  EXPECT_EQ(info.width, 800);
  EXPECT_EQ(info.height, 570);
  EXPECT_EQ(info.parent, 0u);
  ::engine::EngineStartInfo start;
  ASSERT_TRUE(hooks.GetEngineConfig(&start));
  EXPECT_EQ(start.flags, ::engine::EngineStartInfo::kEnableSound);
  EXPECT_EQ(std::string(start.soundModule), Path("Sound.dll"));
  EXPECT_STREQ(hooks.GetPacketKitName(), "PacketKit.dll");
  uint32_t length = 0;
  EXPECT_EQ(hooks.GetLayoutSource(&length), nullptr);
}

TEST_F(RiverBoardHooksTest, BothPacksWithoutConfigIni) {
  GamePack();
  SoundPack();
  ASSERT_TRUE(AttachChessResources());
  EXPECT_TRUE(Has("board"));
  EXPECT_TRUE(Has("tone"));
}

TEST_F(RiverBoardHooksTest, AnIndexFileInTheBaseFolderComesFirst) {
  GamePack();
  SoundPack();
  Write("Game.xml", Index("disk", "disk.png"));
  Write("disk.png", ::engine::test::SolidPng(3, 3));
  ASSERT_TRUE(AttachChessResources());
  EXPECT_TRUE(Has("disk"));
  // The disk index replaces the pack's index and is not merged with it: "board" is gone although
  // Game.Dat still holds it.
  EXPECT_FALSE(Has("board"));
}

TEST_F(RiverBoardHooksTest, IndexNamesFromConfigIni) {
  GamePack("Other.xml");
  SoundPack();
  // Without Config.ini the default index name is looked for, and this pack has only Other.xml, so
  // attaching fails even though Game.Dat is present.
  EXPECT_FALSE(AttachChessResources());
  EXPECT_EQ(TakeLog().back(), "Loading resources Game.Dat failure!");
  // DataFrom names the index to look for inside the pack. The packs are detached next, so that the
  // second attempt starts with nothing left from the failed one.
  Write("Config.ini", "[GAME]\r\nDataFrom=Other.xml\r\n");
  ::engine::DetachAllPacks();
  ASSERT_TRUE(AttachChessResources());
  EXPECT_TRUE(Has("board"));
}

TEST_F(RiverBoardHooksTest, WithoutTheSoundPackTheDiskIndex) {
  GamePack();
  std::filesystem::create_directories(::engine::test::LinuxForm(Path("resource")));
  // The index gives the bare name "tone.png", and the picture lies beside it in the resource
  // folder.
  Write("resource\\Sound.xml", Index("tone", "tone.png"));
  Write("resource\\tone.png", ::engine::test::SolidPng(2, 2));
  ASSERT_TRUE(AttachChessResources()) << ::testing::PrintToString(TakeLog());
  EXPECT_TRUE(Has("tone"));
  EXPECT_TRUE(Has("board"));
}

TEST_F(RiverBoardHooksTest, WithoutTheSoundPackAndItsDiskIndexTheStartStops) {
  GamePack();
  EXPECT_FALSE(AttachChessResources());
  // With Sound.dat absent, the last log line names the disk index, not the pack.
  EXPECT_EQ(TakeLog().back(), "Loading resources configuration " + Path("resource\\Sound.xml") + " failure!");
}

}  // namespace
}  // namespace chess::client
