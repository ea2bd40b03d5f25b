// The framework's controls as the guandan view answers them: the escape
// penalty of leaving, the pages of the server's addresses, the screenshot.
#include "frame/core/players.h"
#include "guandan/table/table_dialogs.h"
#include "platform/kernel/file.h"
#include "platform/kernel/shell.h"
#include "view_fixture.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>

namespace guandan::test {
namespace {

namespace m = messages;
using V = TributeCardsGameUI;

// The files of a folder (Linux path).
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  // A folder that does not exist counts as 0 files.
  if (DIR* dir = opendir(folder.c_str())) {
    // Names that begin with a dot are skipped, which covers the entries "." and ".." too.
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') ++n;
    closedir(dir);
  }
  return n;
}

// Without the configured flag the highest level sets the multiplier, or the anonymous table does.
// With it a configured level decides, and where that is 0 the fixed multiplier is taken as it
// stands, even when it is 0. A configured level already passed drops the result from 25 to 4
// during a hand and to 0 between hands.
TEST(EscapePenalty, TheMultiplierTable) {
  const struct {
    const char* name;
    // The rows are positional. In "the same once passed", 8, 1, 1, 0, 0, 14, 1, 2, 4 reads:
    // highest 8, silver, configured, not anonymous, no fixed multiplier, configured level 14,
    // passed, phase 2, multiplier 4.
    uint32_t highest, silver, configured, anonymous, fixed;
    int64_t level;
    uint8_t passed;
    uint32_t phase;
    int32_t multiplier;
  } cases[] = {
      {"level 3 on a score table", 3, 0, 0, 0, 0, 0, 0, 2, 4},
      {"level 3 between hands", 3, 0, 0, 0, 0, 0, 0, 3, 2},
      {"level 8", 8, 0, 0, 0, 0, 0, 0, 2, 4},
      {"level 14", 14, 0, 0, 0, 0, 0, 0, 2, 10},
      {"above 14", 15, 0, 0, 0, 0, 0, 0, 2, 0},
      {"anonymous", 3, 0, 0, 1, 0, 0, 0, 2, 30},
      {"silver", 8, 1, 0, 0, 0, 0, 0, 2, 10},
      {"silver configured 14, highest 8", 8, 1, 1, 0, 0, 14, 0, 2, 25},
      {"the same once passed", 8, 1, 1, 0, 0, 14, 1, 2, 4},
      {"the same passed between hands", 8, 1, 1, 0, 0, 14, 1, 3, 0},
      {"configured score table", 8, 0, 1, 0, 6, 0, 0, 2, 6},
      {"configured score table without a multiplier", 8, 0, 1, 0, 0, 0, 0, 2, 0},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so no input carries over from the row before.
    EscapeInputs in;
    in.highestLevel = c.highest;
    in.silver = c.silver;
    in.configured = c.configured;
    in.anonymous = c.anonymous;
    in.fixedMultiplier = c.fixed;
    in.configuredLevel = c.level;
    in.levelPassed = c.passed;
    in.phase = c.phase;
    EXPECT_EQ(EscapeMultiplier(in), c.multiplier) << c.name;
  }
}

// Letters, digits and - . _ ~ stay; everything else tried here becomes % and two hex digits, a
// space %20 and not a plus sign.
TEST(PlayerPages, ValuesArePercentEncoded) {
  EXPECT_EQ(PercentEncode("a&b#c"), "a%26b%23c");
  EXPECT_EQ(PercentEncode("Az09-._~ /"), "Az09-._~%20%2F");
  // Bytes above 0x7F are encoded one by one and must be taken as unsigned: a negative char widened
  // to int would print more than two digits.
  EXPECT_EQ(PercentEncode("\xB1\xFB"), "%B1%FB");
}

// Seats four players and delivers a member share of 50 before each test. Derived fixtures choose
// the membership through member_.
class CommandsTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SeatFour(0, 0, member_);
    m::TableOptions options = Options();
    options.memberShareScore = 50;
    Deliver(options);
  }
  void TearDown() override {
    // A test's hook may capture its local variables by reference, so it must not outlive the test.
    platform::SetOpenerHook({});
    ViewFixture::TearDown();
  }
  void Address(uint32_t index, const std::string& text) {
    m::WebAddress a{};
    a.index = index;
    // Cuts a longer address to the field and keeps the closing NUL.
    std::snprintf(a.address, sizeof a.address, "%s", text.c_str());
    Deliver(a);
  }
  // Read by SetUp when seating, so a derived fixture has to set it in its constructor.
  uint32_t member_ = 0;
};

// Dialog 0 asks while no hand runs, dialog 1 during a hand and with the penalty in its text.
// Answer 1 is OK.
TEST_F(CommandsTest, LeavingWarnsOfThePenalty) {
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_TITLE_BAR_BTN_CLOSE");
  ASSERT_TRUE(view_->LeaveDialog(0)->IsVisible());
  EXPECT_STREQ(view_->LeaveDialog(0)->Label()->GetText(), "你是否真的要退出？");
  // The idle dialog's OK once a hand has begun leaves nothing.
  view_->SetPhase(2);
  view_->OnNotify(view_->LeaveDialog(0), kNotifyDialogAnswer, 1, 0);
  EXPECT_FALSE(Quit());
  Deliver(Running("3d", 1, 1));
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_OUT");
  ASSERT_TRUE(view_->LeaveDialog(1)->IsVisible());
  EXPECT_STREQ(view_->LeaveDialog(1)->Label()->GetText(), "游戏还没有结束，现在退出将会扣除\n4倍分，你真的要退出吗？");
  view_->OnNotify(view_->LeaveDialog(1), kNotifyDialogAnswer, 1, 0);
  EXPECT_TRUE(Quit());
}

class MemberCommandsTest : public CommandsTest {
 protected:
  MemberCommandsTest() { member_ = 1; }
};

// The text shows the member's share and not the full multiplier: 10 with a share of 50 gives 5.
TEST_F(MemberCommandsTest, AMemberSeesHisShareOfThePenalty) {
  m::TableSnapshot s = Running("3d", 1, 1);
  for (auto& level : s.levels) level = 12;  // multiplier 10
  Deliver(s);
  view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_OUT");
  EXPECT_STREQ(view_->LeaveDialog(1)->Label()->GetText(), "您是会员玩家 ，本次逃跑将扣除\n5倍分，你真的要退出吗？");
}

TEST_F(CommandsTest, PagesOpenOnlyWebAddresses) {
  std::vector<std::vector<std::string>> opened;
  // Records the command and reports success, so no program starts during the test.
  platform::SetOpenerHook([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  // Ties each address index to the button that opens it. Every address below is tried on every
  // page, 25 pairs in all.
  const struct {
    uint32_t index;
    const char* key;  // null: the sorting help button
  } pages[] = {{0, "TitleBarBtnHelp"}, {8, "KW_IMAGE"}, {7, "KW_RETURN"}, {6, "TitleBarBtnChongZhi"}, {5, nullptr}};
  const struct {
    const char* address;
    bool opens;
  } addresses[] = {{"http://example.test/p?a=1", true},
                   {"https://example.test/", true},
                   {"/usr/bin/xterm", false},
                   {"file:///etc/passwd", false},
                   {"calc.exe", false}};
  for (const auto& page : pages)
    for (const auto& a : addresses) {
      SCOPED_TRACE(std::string(page.key ? page.key : "sorting help") + " " + a.address);
      // Emptied for each pair, since a count left from the last one would hide a refusal.
      opened.clear();
      Address(page.index, a.address);
      if (page.key) {
        EXPECT_EQ(view_->OnControlEvent(528, 0, 0, "Button", 0, page.key), 1);
      }
      else view_->OnNotify(view_->ButtonOf(V::kSortHelp), 528, 0, 0);
      ASSERT_EQ(opened.size(), a.opens ? 1u : 0u);
      if (a.opens) {
        // Two arguments, the second being the address unchanged; it travels as an argument of its
        // own and not inside a command line.
        ASSERT_EQ(opened[0].size(), 2u);
        EXPECT_EQ(opened[0][1], a.address);
      }
    }
  // Unknown keys are the framework's.
  EXPECT_EQ(view_->OnControlEvent(528, 0, 0, "Button", 0, "KW_SOMETHING"), 0);
}

TEST_F(CommandsTest, PlayerPagesCarryTheirValuesEncoded) {
  frame::Player* self = nullptr;
  ASSERT_TRUE(framework_->GetSelfPlayer(&self));
  // The first flag becomes my=1, the second adds the charm value at the end, as the other player's
  // address below shows.
  EXPECT_EQ(PlayerPageAddress("http://x.test/p", *self, true, false),
            "http://x.test/p?numberid=1001&my=1&sex=1&vip=0&username=own");
  TableFramework::Seated odd;
  odd.low = 4000;
  odd.high = kArea;
  // Unencoded, the & would end the username value and the # would cut off the rest of the query.
  odd.name = "a&b#c";
  odd.seat = 1;
  framework_->Seat(odd);
  frame::Player* player = nullptr;
  ASSERT_TRUE(framework_->GetPlayer(4000, kArea, &player));
  EXPECT_EQ(PlayerPageAddress("http://x.test/p", *player, false, true),
            "http://x.test/p?numberid=4000&my=0&sex=1&vip=0&username=a%26b%23c&charm=0");
}

TEST_F(CommandsTest, TheScreenshotIsAJpegNamedByTheLocalTime) {
  // The engine's path is turned into its Linux form because stat and the filesystem calls below
  // work on the host's files.
  const std::string folder = engine::test::LinuxForm(engine::MakeEnginePath("BugImage", nullptr, 0));
  // Starts without the folder, so the first shot has to create it and the second has to cope with
  // finding it.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(view_->SaveScreenshot());
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  ASSERT_TRUE(view_->SaveScreenshot());
  size_t files = 0;
  for (const std::string& t : framework_->texts)
    if (t.find("【系统提示】截图已保存至") != std::string::npos) ++files;
  EXPECT_EQ(files, 2u);
  EXPECT_EQ(FilesIn(folder), 1u) << "two shots in one second write one file";
  // A file where the folder should be: no success line.
  std::filesystem::remove_all(folder);
  // A plain file takes the folder's name, so the folder cannot be made and the shot has to fail.
  engine::test::WriteBytes(engine::MakeEnginePath("BugImage", nullptr, 0), "x");
  framework_->texts.clear();
  EXPECT_FALSE(view_->SaveScreenshot());
  EXPECT_TRUE(framework_->texts.empty());
  // Takes the blocking file away again, or it would stand in the way of the next run.
  std::remove(folder.c_str());
}

}  // namespace
}  // namespace guandan::test
