// The default skin (assets/billiards): every look and sound the table's
// sources ask for is in its index, and the table, its controls and the
// dialogs drawn with it (pictures for looking at).
#include "billiards/table/aiming.h"
#include "billiards/table/clock.h"
#include "billiards/table/controls.h"
#include "billiards/table/dialogs.h"
#include "billiards/table/help.h"
#include "billiards/table/notices.h"
#include "billiards/table/table.h"
#include "engine/surface/surface.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace billiards {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct IndexEntry {
  std::string kind, file, name;
};

// The entries of a pack's index (default the game pack's).
std::vector<IndexEntry> SkinIndex(const char* pack = "Game") {
  std::vector<IndexEntry> entries;
  const std::string index = ReadFile(std::filesystem::path(BILLIARDS_SKIN) / pack / (std::string(pack) + ".xml"));
  const std::regex line("<(texture|animation|effect|stream) filename=\"([^\"]+)\" resname=\"([^\"]+)\"/>");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), line); it != std::sregex_iterator(); ++it)
    entries.push_back({(*it)[1], (*it)[2], (*it)[3]});
  return entries;
}

TEST(Skin, HoldsEveryLookAndSoundTheSourcesAskFor) {
  std::set<std::string> held;
  for (const IndexEntry& e : SkinIndex()) held.insert("Game." + e.name);
  ASSERT_FALSE(held.empty()) << "no index at " << BILLIARDS_SKIN;
  const std::regex asked("\"(Game\\.[A-Za-z0-9_]+)\"");
  size_t names = 0;
  for (const char* folder : {BILLIARDS_TABLE_SOURCES, BILLIARDS_PHYSICS_SOURCES, BILLIARDS_VIEW_SOURCES})
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      const std::string text = ReadFile(file.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), asked); it != std::sregex_iterator(); ++it) {
        ++names;
        EXPECT_TRUE(held.count((*it)[1])) << (*it)[1] << " asked by " << file.path().filename();
      }
    }
  EXPECT_GT(names, 40u);
  // The sounds named by number.
  for (int n = 0; n <= 5; ++n) EXPECT_TRUE(held.count("Game.snd_r" + std::to_string(n)));
  for (int n = 1; n <= 7; ++n) EXPECT_TRUE(held.count("Game.snd_Combo" + std::to_string(n)));
}

// The program attaches both packs, and a file is looked for in every
// attached pack: a path both hold would give one pack's file to the other's
// look (the title bar's close button showed the dialogs' wide one).
TEST(Skin, TheGameAndFrameworkPacksShareNoFileName) {
  std::set<std::string> game;
  for (const IndexEntry& e : SkinIndex()) game.insert(e.file);
  const std::vector<IndexEntry> framework = SkinIndex("Framework");
  ASSERT_FALSE(framework.empty());
  for (const IndexEntry& e : framework) EXPECT_FALSE(game.count(e.file)) << e.file;
}

class SkinnedTable : public TableControls {
 protected:
  SIZE WindowSize() const override { return SIZE{800, 600}; }
  void SetUp() override {
    TableControls::SetUp();
    const std::filesystem::path game = std::filesystem::path(BILLIARDS_SKIN) / "Game";
    // The pictures (the sounds need the audio library, which these tests do not load).
    for (const IndexEntry& e : SkinIndex()) {
      if (e.kind == "effect" || e.kind == "stream") continue;
      const std::string bytes = ReadFile(game / e.file);
      const std::string name = "Game." + e.name;
      const int kind = e.kind == "texture" ? engine::kResourceTexture : engine::kResourceAnimation;
      ASSERT_TRUE(engine::LoadResource(kind, name.c_str(), bytes.data(), static_cast<DWORD>(bytes.size()))) << name;
    }
  }
};

TEST_F(SkinnedTable, TheTableAndItsControls) {
  int32_t shooter = kShooterOwn, phase = kPhaseAiming, mode = kModePractice;
  auto* power = Place(new PowerBar, "击球力度", 614, 503);
  auto* pad = Place(new HitPointPad, "击球点", 540, 480);
  auto* angle = Place(new HitAngleSelector, "击球角度", 420, 500);
  auto* clock = Place(new BilliardsClock, "时钟", 470, 436);
  auto* strip = Place(new SampleBallStrip, "样本球", 648, 450);
  auto* tag = Place(new PlayerInfoTag, "玩家信息", 300, 449);
  auto* table = Place(new uiTable, "球桌", 0, 0);
  TableSeat seats[2];
  table->SetLinks({power, pad, angle, seats, &shooter, &phase, &mode});
  table->physics().ResetBalls(1, 1);
  table->physics().SyncSprites(0, 0);
  table->RestoreLayers();
  table->cue()->Show(TRUE);
  table->cue()->SetAlpha(255);
  table->cue()->SetCueBall(POINT{227, 223});
  table->cue()->AimAt(526, 223);
  table->ShowMarkers(1);
  power->SetPower(65);
  pad->SetPoint(24, 36);
  angle->SetAngle(20);
  angle->OnUpdate(0.02f);
  clock->SetSeconds(30);
  clock->Start(2);
  clock->OnUpdate(0.02f);
  const int32_t flags[16] = {0, 1, 1, 0, 1, 1, 1, 1};
  strip->ShowGroup(1, flags);
  tag->SetName("台球高手");
  tag->SetActive(TRUE);
  // The mouse where the cue points: the guide line runs to it.
  MoveMouse(526, 223);
  table->UpdateTree(0.02f);
  SaveWindowPicture("skin_table.png", 0, 0, 800, 600);
  EXPECT_EQ(table->ball(1)->GetSize(), 25);
  EXPECT_GT(table->cue()->GetWidth(), 300);
}

// Ball in hand the free-ball area blinks over the whole table while nothing
// else moves: it keeps the table's size, and a change of its frame redraws
// the box of its marks alone, not the whole table under it.
TEST_F(SkinnedTable, TheFreeBallAreaBlinksWithinItsMarks) {
  int32_t shooter = kShooterOwn, phase = kPhaseBallInHand, mode = kModePractice;
  auto* power = Place(new PowerBar, "击球力度", 614, 503);
  auto* pad = Place(new HitPointPad, "击球点", 540, 480);
  auto* angle = Place(new HitAngleSelector, "击球角度", 420, 500);
  auto* table = Place(new uiTable, "球桌", 0, 0);
  TableSeat seats[2];
  table->SetLinks({power, pad, angle, seats, &shooter, &phase, &mode});
  table->physics().ResetBalls(1, 1);
  table->physics().SyncSprites(0, 0);
  table->RestoreLayers();
  MoveMouse(150, 220);
  table->StartPlacing();
  engine::GUI* area = table->freeBallArea();
  ASSERT_TRUE(area->IsVisible());
  EXPECT_EQ(area->GetWidth(), 794);
  EXPECT_EQ(area->GetHeight(), 445);
  SaveWindowPicture("skin_free_ball_0.png", 0, 0, 800, 450);

  engine::ISurface* surface = shell_->surface();
  const int32_t first = area->GetFrameIndex();
  RECT pending{};
  for (int frame = 0; frame < 100; ++frame) {
    table->UpdateTree(1.0f / 30);
    const bool switched = area->GetFrameIndex() != first;
    ASSERT_TRUE(surface->BeginScene(0));
    shell_->Repaint();
    surface->EndScene();
    surface->GetInvalidRect(&pending);
    surface->Present(0, FALSE);
    if (switched) break;
  }
  ASSERT_NE(area->GetFrameIndex(), first) << "the look blinks";
  // The marks frame the placing area (67, 67)-(227, 377) of the table.
  EXPECT_LE(pending.left, 67);
  EXPECT_LE(pending.top, 67);
  EXPECT_GE(pending.right, 227);
  EXPECT_GE(pending.bottom, 377);
  const int32_t redrawn = (pending.right - pending.left) * (pending.bottom - pending.top);
  EXPECT_LT(redrawn, 794 * 445 / 4) << pending.left << "," << pending.top << " " << pending.right << ","
                                    << pending.bottom;
  SaveWindowPicture("skin_free_ball_1.png", 0, 0, 800, 450);
}

TEST_F(SkinnedTable, TheDialogsAndTheHelp) {
  auto* settlement = Place(new SettlementDialog, "结算", 0, 0);
  const SettlementDialog::Column columns[2] = {{0, "台球高手", 4, 2, 30, 1250}, {1, "新手上路", 2, -2, -30, 980}};
  settlement->Open(columns, shell_);
  auto* warning = Place(new WarningNotice, "警告", 0, 0);
  warning->Show("您击打的是单色球，可按鼠标右键查看", TRUE, shell_, 3.0f, "Game.SolidSampleBall");
  for (int i = 0; i < 10; ++i) {
    settlement->UpdateTree(0.02f);
    warning->UpdateTree(0.02f);
  }
  warning->SetPosition(warning->GetX(), 470);
  settlement->SetPosition(settlement->GetX(), 20);
  SaveWindowPicture("skin_settlement.png", 0, 0, 800, 600);
  EXPECT_FALSE(settlement->busyIn());

  shell_->RemoveChild(settlement, FALSE);
  delete settlement;
  shell_->RemoveChild(warning, FALSE);
  delete warning;
  const std::string help_file = (std::filesystem::path(BILLIARDS_SKIN) / "Res" / "HelpContent.xml").string();
  auto* help = new HelpWindow(help_file.c_str());
  ASSERT_TRUE(help->Create("帮助", 0, 0, &notes_, 0));
  ASSERT_TRUE(shell_->AddChild(help, 20, 20));
  help->Open(FALSE);
  ASSERT_EQ(help->captionTexts().size(), 6u);
  help->OnNotify(help->captionTexts()[2], engine::kNotifyLButton, 1, 0);
  auto* setup = Place(new SetupDialog, "设置", 0, 0);
  const int32_t settings[4] = {1, 1, 0, 1};
  setup->Open(settings, nullptr);
  for (int i = 0; i < 10; ++i) setup->UpdateTree(0.02f);
  setup->SetPosition(510, 420);
  SaveWindowPicture("skin_help.png", 0, 0, 800, 600);
  EXPECT_GT(help->contentText()->GetTextWidth(), 0);
}

}  // namespace
}  // namespace billiards
