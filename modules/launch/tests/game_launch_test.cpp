// The launch contract: the game folder names taken and refused, the
// program paths, both command lines, the environment block and the start
// record's byte image.
#include "launch/game_launch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file/paths.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "test_support.h"

namespace {

TEST(ShortName, OneFolderBelowTheGamesFolderAndOneWord) {
  const struct {
    const char* name;
    const char* fault;  // nullptr: taken
  } rows[] = {
      {"Probe", nullptr},
      {"MahjongPair", nullptr},
      {"麻将", nullptr},
      {"a.b", nullptr},
      {"", "empty"},
      {".", "holds \"..\""},
      {"..", "holds \"..\""},
      {"../x", "holds \"..\""},
      {"a..b", "holds \"..\""},
      {"a\\b", "holds a path separator"},
      {"Probe/Probe", "holds a path separator"},
      {"c:x", "holds a path separator"},
      {"a b", "holds a blank"},
      {"a\tb", "holds a control character"},
      {"a\x7f", "holds a control character"},
  };
  for (const auto& row : rows) {
    const char* fault = launch::ShortNameFault(row.name);
    if (row.fault == nullptr) {
      EXPECT_EQ(fault, nullptr) << row.name << ": " << fault;
    } else {
      ASSERT_NE(fault, nullptr) << row.name;
      EXPECT_STREQ(fault, row.fault) << row.name;
    }
  }
  EXPECT_NE(launch::ShortNameFault(std::string_view("a\0b", 3)), nullptr);
}

TEST(ProgramPath, FromTheBaseFolderAndFromTheGamesVariable) {
  EXPECT_EQ(launch::ProgramInGamesFolder("Probe"), "Probe\\Probe.exe");

  outside_test::TempFolder tree;
  const std::string base = platform::ToSystemPath(tree.path());
  ASSERT_TRUE(engine::SetBaseDirectory(base.c_str()));
  EXPECT_EQ(launch::ProgramFromBaseFolder("Probe"), base + "\\Games\\Probe\\Probe.exe");

  SetEnvironmentVariableA("ZK_ENVAR_DIR_GAME", nullptr);
  EXPECT_EQ(launch::ProgramFromGamesVariable("Probe"), "");
  SetEnvironmentVariableA("ZK_ENVAR_DIR_GAME", "\\tree\\Games");
  EXPECT_EQ(launch::ProgramFromGamesVariable("Probe"), "\\tree\\Games\\Probe\\Probe.exe");
  SetEnvironmentVariableA("ZK_ENVAR_DIR_GAME", nullptr);
}

TEST(CommandLine, TheLinkArgumentComesBackWhole) {
  const std::pair<const char*, const char*> rows[] = {
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      {"end\\", "\"end\\\\\""},
      {"in\\side", "\"in\\side\""},
  };
  for (const auto& [argument, quoted] : rows) {
    EXPECT_EQ(launch::LinkClientCommandLine("p", argument), std::string("p ") + quoted) << argument;
    EXPECT_EQ(platform::SplitCommandLine(launch::LinkClientCommandLine("p", argument)),
              (std::vector<std::string>{"p", argument}));
  }
}

TEST(CommandLine, TheTwoFormsAndTheirLimit) {
  EXPECT_EQ(launch::RoomClientCommandLine("\\w\\Games\\G\\G.exe", "ABC"), "\"\\w\\Games\\G\\G.exe\" ABC");
  const std::string long_session(300, 'S');
  EXPECT_EQ(launch::RoomClientCommandLine("p", long_session), "\"p\" " + std::string(259, 'S'));

  EXPECT_EQ(launch::LinkClientCommandLine("\\w\\G.exe", "a b"), "\\w\\G.exe \"a b\"");
  // "p " and the two quotes: 255 characters of argument fill the line.
  EXPECT_EQ(launch::LinkClientCommandLine("p", std::string(255, 'x')).size(), 259u);
  EXPECT_EQ(launch::LinkClientCommandLine("p", std::string(256, 'x')), "");
}

TEST(EnvironmentBlock, ValuesCannotStartAnotherEntry) {
  launch::EnvironmentBlock block;
  EXPECT_TRUE(block.AddGameVariable("ZK_ENVAR_NICKNAME", std::string_view("a\r\nZK_ENVAR_X=1\0b", 18)));
  EXPECT_TRUE(block.PassOn("OWN=x\ny"));
  EXPECT_TRUE(block.PassOn("=C:=x\ny"));   // the first '=' is part of the name
  EXPECT_TRUE(block.PassOn("NOVALUE\n"));  // no value: as it is
  EXPECT_EQ(block.entries(),
            (std::vector<std::string>{"ZK_ENVAR_NICKNAME=aZK_ENVAR_X=1b", "OWN=xy", "=C:=xy", "NOVALUE\n"}));
  EXPECT_EQ(block.Text(), std::string("ZK_ENVAR_NICKNAME=aZK_ENVAR_X=1b\0OWN=xy\0=C:=xy\0NOVALUE\n\0\0", 57));
  EXPECT_EQ(launch::EnvironmentBlock().Text(), std::string(1, '\0'));
}

TEST(EnvironmentBlock, GameValuesAreCutBetweenCharacters) {
  launch::EnvironmentBlock block;
  // 1022 bytes, then a double-byte character that would end at 1024.
  const std::string split = std::string(1022, 'a') + "\xD6\xD0";
  ASSERT_TRUE(block.AddGameVariable("A", split));
  ASSERT_TRUE(block.AddGameVariable("B", std::string(1100, 'b')));
  ASSERT_TRUE(block.PassOn("C=" + std::string(1100, 'c')));
  EXPECT_EQ(block.entries()[0], "A=" + std::string(1022, 'a'));
  EXPECT_EQ(block.entries()[1], "B=" + std::string(1023, 'b'));
  EXPECT_EQ(block.entries()[2], "C=" + std::string(1100, 'c'));
}

TEST(EnvironmentBlock, IsCutBetweenWholeEntriesAtItsLimit) {
  launch::EnvironmentBlock block;
  // Entries of 1000 bytes and their NULs: 32 of them take 32032 bytes.
  const std::string value(998, 'v');
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(block.PassOn("A=" + value)) << i;
  // 734 bytes are left: an entry of 733 and its NUL fits exactly.
  EXPECT_FALSE(block.PassOn("B=" + std::string(800, 'w')));
  EXPECT_FALSE(block.PassOn("C=short"));  // nothing after the cut
  EXPECT_EQ(block.entries().size(), 32u);

  launch::EnvironmentBlock exact;
  for (int i = 0; i < 32; ++i) exact.PassOn("A=" + value);
  EXPECT_TRUE(exact.PassOn("B=" + std::string(731, 'w')));
  EXPECT_EQ(exact.Text().size(), launch::kEnvironmentTextLimit + 1);
}

TEST(LaunchRecord, TheBlocksByteImage) {
  const std::string long_title(200, 'r');
  launch::LaunchRecord record;
  record.host = "127.0.0.1";
  record.port = "4123";
  record.room_id = 5;
  record.area_id = 3;
  record.number_id = 1001;
  record.session = "0123456789ABCDEF0123456789ABCDEF";
  record.game_title = "象棋";
  record.room_title = long_title;
  const protocol::LaunchBlock block = launch::MakeLaunchBlock(record);
  uint8_t image[protocol::kLaunchBlockSize];
  protocol::EncodeLaunchBlock(block, image);

  uint8_t expected[protocol::kLaunchBlockSize] = {};
  namespace at = protocol::launch_block;
  const auto put_u32 = [&](size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) expected[offset + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  const auto put_text = [&](size_t offset, std::string_view text) { std::memcpy(expected + offset, text.data(), text.size()); };
  put_u32(at::kSize, 660);
  put_text(at::kHost, "127.0.0.1");
  put_text(at::kPort, "4123");
  put_u32(at::kRoomId, 5);
  put_u32(at::kAreaId, 3);
  put_u32(at::kNumberId, 1001);
  put_text(at::kSession, record.session);
  put_text(at::kGameTitle, "象棋");
  put_text(at::kRoomTitle, std::string(127, 'r'));
  EXPECT_EQ(std::memcmp(image, expected, sizeof image), 0);
}

TEST(LaunchRecord, TheStoreKeyIsTheSessionCutTo255Bytes) {
  EXPECT_EQ(launch::LaunchKey("ABC"), "ABC");
  EXPECT_EQ(launch::LaunchKey(std::string(300, 'k')), std::string(255, 'k'));
}

}  // namespace
