// The looks the road's programs ask for: the whole road played through
// (road_mahjong_fixture.h) leaves no missing-look line in the programs'
// logs, and a look file taken out of the road's tree is reported.
#include <regex>

#include "platform/kernel/codepage.h"
#include "road_mahjong_fixture.h"

namespace room_test {
namespace {

// The lines for the terminal (the logs are GBK).
std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + platform::GbkToUtf8(line) + "\n";
  return text;
}

TEST_F(RoadMahjongTest, TheRoadsProgramsFindEveryLookTheyAskFor) {
  PlayTheWholeHand("looks");
  if (HasFatalFailure()) return;
  WaitForSingleObject(lobby_, platform::testing::Scaled(DWORD{20000}));  // its output complete
  const std::vector<std::string> missing = MissingLookLines();
  EXPECT_TRUE(missing.empty()) << missing.size() << " looks missing on the road:\n" << Listed(missing);
}

TEST_F(RoadTest, ALookFileTakenOutOfTheTreeIsReported) {
  Road road(folder_ / "run");
  ASSERT_TRUE(road.started());
  const fs::path tree = folder_ / "tree";
  std::string error;
  ASSERT_TRUE(room_road::WriteRoadTree({BuiltWorkDir(), tree.string(), road.port("login_port")}, &error)) << error;
  // The login panel's sign-in button: the file its skin index names.
  const fs::path skin = tree / "Skins/SignInPanel";
  std::smatch entry;
  const std::string index = ReadAll(skin / "Index.xml");
  ASSERT_TRUE(std::regex_search(index, entry, std::regex("filename=\"([^\"]+)\"\\s+resname=\"BtnLogin\"")))
      << "no BtnLogin in " << (skin / "Index.xml");
  ASSERT_TRUE(fs::remove(skin / entry[1].str()));

  ASSERT_NE(StartLobby(tree.string(), ""), HANDLE{0});
  std::vector<std::string> missing;
  EXPECT_DONE(automation::WaitUntil([&] {
    missing = MissingLookLines();
    for (const std::string& line : missing)
      if (line.find("missing look: SignInPanel.BtnLogin (asked by ") != std::string::npos) return true;
    return false;
  }, "the sign-in button's look reported", 20000));
  EXPECT_FALSE(missing.empty()) << Listed(missing);
}

}  // namespace
}  // namespace room_test
