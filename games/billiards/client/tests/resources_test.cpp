// The Billiards hook table in this process: the game pack or the disk
// index as Config.ini and the files choose them, the log line of each
// refusal, the application record and the view's creation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "billiards/client/billiards_hooks.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "billiards/view/game_area.h"
#include "client_resources_fixture.h"
#include "image_fixture.h"
#include "line_log.h"
#include "pack_fixture.h"
#include "test_support.h"

namespace {

namespace test = engine::test;

// Drives a BilliardsHooks table against files that each test lays out. The first test writes a
// pack, disk indexes and Config.ini per table row, calls AttachGameResources, then tells from the
// texture built and the log lines which source was used. The second reads the records the hooks
// fill for the window and the engine, and the third swaps in a view factory to follow a failed
// creation.
constexpr char kTestPassword[] = "BilliardsTestWord";

std::string Png() { return client_test::SmallPng(); }

std::string Index(const char* texture, const char* file) { return client_test::TextureIndex("Game", texture, file); }

class BilliardsResources : public client_test::ClientResources {
 protected:
  BilliardsResources() : ClientResources("BilliardsPackPassword", kTestPassword, "BilliardsResources") {}
  billiards::BilliardsHooks hooks_;
};

TEST_F(BilliardsResources, TheIndexComesFromThePackOrTheDiskAsTheFilesSay) {
  enum Pack { kNoPack, kGoodPack, kPackWithoutIndex };
  // A null in built or logged skips that check; it does not assert that no texture was made or
  // that the log stayed empty.
  const struct {
    const char* what;
    Pack pack;
    const char* config;  // Config.ini, null: none
    BOOL result;
    const char* built;   // the texture made, null: none
    const char* logged;  // the refusal, null: none
  } cases[] = {
      {"no Config.ini: Game.xml from the pack", kGoodPack, nullptr, 1, "Game.Packed", nullptr},
      {"DataFrom names the pack's other index", kGoodPack, "[GAME]\r\nDataFrom=Other.xml\r\n", 1, "Game.Other",
       nullptr},
      {"no pack: the disk index", kNoPack, nullptr, 1, "Game.Disk", nullptr},
      {"ResFrom names another disk index", kNoPack, "[GAME]\r\nResFrom=data\\Mine.xml\r\n", 1, "Game.Mine", nullptr},
      {"a pack whose index does not read: no disk", kPackWithoutIndex, nullptr, 0, nullptr,
       "Loading resources Game.Dat failure!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // GoogleTest runs SetUp and TearDown once around the whole test body, so the loop calls them
    // itself to start each row afresh. The first TearDown here pairs with the framework's SetUp,
    // and the framework's final TearDown pairs with the last SetUp here. hooks_ is a member and is
    // not rebuilt, so one hook table goes through all the rows.
    TearDown();
    SetUp();
    // Both indexes point at the same image, so only the texture's name, Game.Packed or Game.Other,
    // shows which index was read.
    if (c.pack == kGoodPack)
      test::BuildPack(base_ + "\\Game.Dat", kTestPassword,
                      {{"Game.xml", Index("Packed", "packed.png")},
                       {"Other.xml", Index("Other", "packed.png")},
                       {"packed.png", Png()}});
    // The pack is built with the same password and holds an image but no Game.xml, so the failure
    // comes from the index and not from an absent pack.
    if (c.pack == kPackWithoutIndex) test::BuildPack(base_ + "\\Game.Dat", kTestPassword, {{"packed.png", Png()}});
    // The disk files are written for the pack rows too. Without them, a pack row that wrongly
    // turned to the disk would find nothing there and could not be told apart.
    Write("resource\\Game.xml", Index("Disk", "disk.png"));
    Write("resource\\disk.png", Png());
    Write("data\\Mine.xml", Index("Mine", "mine.png"));
    Write("data\\mine.png", Png());
    if (c.config) Write("Config.ini", c.config);
    EXPECT_EQ(c.result, hooks_.AttachGameResources()) << ::testing::PrintToString(LogTexts());
    if (c.built) {
      EXPECT_TRUE(Built(c.built));
    }
    // Matters only in the last row, where built is null and the check above is skipped although a
    // readable disk index exists.
    EXPECT_FALSE(c.pack == kPackWithoutIndex && Built("Game.Disk"));
    if (c.logged) {
      EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(LogTexts());
    }
    // The password must stay out of every log line, in the rows that succeed as well as in the
    // refused one.
    for (const std::string& line : LogTexts()) EXPECT_EQ(line.find(kTestPassword), std::string::npos) << line;
  }
  EXPECT_STREQ(kTestPassword, billiards::GamePackPassword());
}

TEST_F(BilliardsResources, TheHooksHandTheWindowAndTheAudioLibrary) {
  frame::GameAppInfo info{};
  ASSERT_EQ(1, hooks_.GetAppInfo(&info));
  EXPECT_STREQ("16球", info.caption);
  EXPECT_EQ(0x161u, info.style);
  EXPECT_EQ(800, info.width);
  EXPECT_EQ(600, info.height);
  engine::EngineStartInfo start{};
  ASSERT_EQ(1, hooks_.GetEngineConfig(&start));
  // Only this bit is tested, so other start flags may change without breaking the test.
  EXPECT_NE(0u, start.flags & engine::EngineStartInfo::kEnableSound);
  EXPECT_EQ(engine::MakeEnginePath("Sound.dll", nullptr, 0), std::string(start.soundModule));
  EXPECT_STREQ("PacketKit.dll", hooks_.GetPacketKitName());
  EXPECT_EQ(nullptr, hooks_.GetLayoutSource(nullptr));
}

// A view whose creation is refused is destroyed and not handed out.
TEST_F(BilliardsResources, ARefusedViewIsDestroyed) {
  // Create always fails, and the destructor reports through the caller's flag, which has to
  // outlive the view.
  struct RefusingView : billiards::view::BilliardsGameArea {
    explicit RefusingView(bool* gone) : gone_(gone) {}
    ~RefusingView() override { *gone_ = true; }
    BOOL Create(const char*, int32_t, int32_t, engine::GUI*, uint32_t) override { return FALSE; }
    bool* gone_;
  };
  bool gone = false;
  // The factory hands over a view made with new and the test never deletes it, so gone can become
  // true only if the hooks destroy it.
  billiards::BilliardsHooks hooks([&] { return new RefusingView(&gone); });
  EXPECT_EQ(nullptr, hooks.CreateGameArea(800, 576, 0));
  EXPECT_TRUE(gone);
  // The hook table's own pointer must be null too, or later calls could reach the destroyed view.
  EXPECT_EQ(nullptr, hooks.game_area);
}

}  // namespace
