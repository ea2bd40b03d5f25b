/*
 * Checks how paths are turned from the system's spelling into real Linux names and back, the
 * naming rule for programs and modules, and the join that keeps a name under its folder. The
 * PathTree tests build a small tree on disk, because the look-up compares names with what exists
 * and takes over the spelling found there; the Path tests work on strings alone. Most tests are
 * tables whose rows hold an input and its expected result, with a loop that runs them. The listing
 * test differs: its steps change one folder in turn, and later steps build on what earlier ones
 * left.
 */
#include "platform/kernel/path.h"
#include "platform/kernel/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// In C++20 a u8 literal is made of char8_t, which std::string does not accept; the cast passes the
// same bytes on unchanged.
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A small tree on disk; names on disk are UTF-8.
class PathTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's tree.
    // remove_all then clears what an interrupted run with the same id may have left.
    root_ = fs::temp_directory_path() / ("path_test_" + std::to_string(getpid()));
    fs::remove_all(root_);
    // Modules holds both a .so and a file really named .dll, so the table can tell a translated
    // module name from one that exists as given.
    for (const std::string& file : {std::string("Resource/Game.xml"), std::string("layout.ini"),
                                    std::string("Update/Lobby/versions.dat"), std::string("Bin/Lobby"),
                                    std::string("Modules/Network.so"), std::string("Modules/data.dll"),
                                    U8(u8"游戏/a.txt"), U8(u8"乗/f")}) {
      fs::path p = root_ / file;
      // An ofstream creates the file but not its folders, so these have to come first.
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  // The root as system code writes it.
  std::string Sys() const { return platform::ToSystemPath(root_.string()); }
  // Joins text without normalising it, so an expected "Resource/../layout.ini" keeps its "..".
  std::string Real(const std::string& rel) const { return root_.string() + "/" + rel; }

  fs::path root_;
};

TEST_F(PathTree, TranslatesSeparatorsCasePrefixesAndMissingTails) {
  struct Case {
    std::string system;  // appended to the root's system path
    platform::PathKind kind;
    std::string linux_rel;
  };
  using K = platform::PathKind;
  // Each existing part takes the spelling on disk; from the first missing part on, the given
  // spelling stays, so \Missing\resource keeps its small r although Resource exists at the root.
  // New.dll is on neither side and becomes New.so, while Data.dll finds the real data.dll. The
  // bytes 81 5C are one character whose second byte equals a backslash: splitting there would
  // break the name.
  const std::vector<Case> cases = {
      {"\\Resource\\Game.xml", K::Any, "Resource/Game.xml"},
      {"\\resource\\game.XML", K::Any, "Resource/Game.xml"},
      {"/resource\\Game.xml", K::Any, "Resource/Game.xml"},
      {"\\\\Layout.ini", K::Any, "layout.ini"},
      {"\\update\\lobby\\Versions.DAT", K::Any, "Update/Lobby/versions.dat"},
      {"\\Update\\lobby\\New\\File.txt", K::Any, "Update/Lobby/New/File.txt"},
      {"\\Missing\\resource\\Game.xml", K::Any, "Missing/resource/Game.xml"},
      {"\\Resource\\", K::Any, "Resource"},
      {"\\游戏\\A.TXT", K::Any, U8(u8"游戏/a.txt")},
      {"\\\x81\x5C\\f", K::Any, U8(u8"乗/f")},
      {"\\Resource\\..\\Layout.ini", K::Any, "Resource/../layout.ini"},
      {"\\bin\\Lobby.exe", K::Program, "Bin/Lobby"},
      {"\\bin\\lobby.EXE", K::Any, "Bin/Lobby"},
      {"\\modules\\NETWORK.DLL", K::Module, "Modules/Network.so"},
      {"\\modules\\network", K::Module, "Modules/Network.so"},
      {"\\Modules\\New.dll", K::Any, "Modules/New.so"},
      {"\\Modules\\Data.dll", K::Any, "Modules/data.dll"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ToLinuxPath(Sys() + c.system, c.kind), Real(c.linux_rel)) << c.system;
  }
}

// Waits until the coarse wall clock that stamps file times is past the
// folder's time (a few milliseconds); false after two seconds.
bool FileClockPasses(const std::string& folder) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0) return false;
  // The steady clock measures the limit, so setting the wall clock cannot stretch or cut it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // Strictly later is needed: at an equal time, another change could still get the stamp the
    // folder already has and go unnoticed.
    if (now.tv_sec > st.st_mtim.tv_sec || (now.tv_sec == st.st_mtim.tv_sec && now.tv_nsec > st.st_mtim.tv_nsec))
      return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
}

// Look-ups keep a folder's listing: a name that another process adds,
// removes or renames (not through the layer), or that the layer adds, is
// seen at once, even within the file system clock's step.
TEST_F(PathTree, KeptListingsSeeEveryChangeOfTheFolder) {
  const std::string folder = Sys() + "\\Resource\\";
  // A listing read in the file clock's step of the folder's last change is
  // used once: a name added from outside in that step is seen.
  std::ofstream(Real("Resource/Step.txt")) << "x";
  // This look-up reads the folder right after it changed, and finds no match, so the asked
  // spelling comes back. The file created next may leave the folder's time as it was.
  ASSERT_EQ(platform::ToLinuxPath(folder + "SAME.TXT"), Real("Resource/SAME.TXT"));
  std::ofstream(Real("Resource/same.txt")) << "x";
  EXPECT_EQ(platform::ToLinuxPath(folder + "SAME.TXT"), Real("Resource/same.txt"));
  // Once the clock has passed the folder's time the next listing is kept.
  ASSERT_TRUE(FileClockPasses(Real("Resource")));
  // These two look-ups, a hit and a miss, run on a folder whose time is past, so the steps below
  // meet a kept listing.
  ASSERT_EQ(platform::ToLinuxPath(folder + "GAME.XML"), Real("Resource/Game.xml"));
  ASSERT_EQ(platform::ToLinuxPath(folder + "NEW.TXT"), Real("Resource/NEW.TXT")) << "missing: the given spelling";
  // The order of the rows matters: new.txt is added, then renamed, and only then does NEW.txt find
  // nothing and come back as asked.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::string asked;
    std::string found;
  } steps[] = {
      {"a file added from outside", [&] { std::ofstream(Real("Resource/new.txt")) << "x"; }, "NEW.TXT",
       "Resource/new.txt"},
      {"a file renamed from outside", [&] { fs::rename(Real("Resource/new.txt"), Real("Resource/Renamed.txt")); },
       "renamed.TXT", "Resource/Renamed.txt"},
      {"the renamed file's old name", [] {}, "NEW.txt", "Resource/NEW.txt"},
      {"a file removed from outside", [&] { fs::remove(Real("Resource/Game.xml")); }, "game.xml",
       "Resource/game.xml"},
      {"an earlier name in byte order added", [&] { std::ofstream(Real("Resource/RENAMED.TXT")) << "x"; },
       "renamed.txt", "Resource/RENAMED.TXT"},
      {"a folder added by the layer", [&] { ASSERT_TRUE(CreateDirectoryA((folder + "Sub").c_str(), nullptr)); },
       "SUB", "Resource/Sub"},
  };
  // After the fifth step both Renamed.txt and RENAMED.TXT match "renamed.txt". The first in byte
  // order wins: E is 0x45 and e is 0x65, so RENAMED.TXT is expected.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // An ASSERT inside a step's lambda leaves only the lambda; the look-up below still runs.
    step.change();
    EXPECT_EQ(platform::ToLinuxPath(folder + step.asked), Real(step.found));
  }
}

TEST_F(PathTree, DrivesAndUncNamesAreAbsolute) {
  EXPECT_EQ(platform::ToLinuxPath("C:" + Sys() + "\\layout.ini"), Real("layout.ini"));
  // substr(1) takes off the root's leading separator, since "c:/" already brings one.
  EXPECT_EQ(platform::ToLinuxPath("c:/" + Sys().substr(1) + "/Layout.ini"), Real("layout.ini"));
  EXPECT_EQ(platform::ToLinuxPath("\\" + Sys() + "\\Layout.ini"), Real("layout.ini"));
  EXPECT_EQ(platform::ToLinuxPath("\\\\?\\C:" + Sys() + "\\Layout.ini"), Real("layout.ini"));
  EXPECT_EQ(platform::ToLinuxPath("D:\\"), "/");
  EXPECT_EQ(platform::ToLinuxPath(""), "");
  EXPECT_EQ(platform::ToLinuxPath("relative\\name.txt"), "relative/name.txt");
}

// For a module, .dll, .ocx, .ax and no extension at all become .so. A closing dot counts as no
// extension, and so does a dot in a folder name: dir.x\file becomes dir.x\file.so.
TEST(Path, NamingRule) {
  using K = platform::PathKind;
  struct Case {
    std::string name;
    K kind;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Network.dll", K::Module, "Network.so"},  {"SHARED.DLL", K::Module, "SHARED.so"},
      {"flash.ocx", K::Module, "flash.so"},      {"filter.AX", K::Module, "filter.so"},
      {"PacketKit", K::Module, "PacketKit.so"},  {"PacketKit.", K::Module, "PacketKit.so"},
      {"Network.so", K::Module, "Network.so"},   {"dir.x\\file", K::Module, "dir.x\\file.so"},
      {"Lobby.exe", K::Program, "Lobby"},        {"Lobby.EXE", K::Any, "Lobby"},
      {"Lobby", K::Program, "Lobby"},            {"BASS.DLL", K::Any, "BASS.so"},
      {"readme.txt", K::Any, "readme.txt"},      {"readme.txt", K::Program, "readme.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DeliverableName(c.name, c.kind), c.expected) << c.name;
}

// The way back: a program gains .exe unless it has it, a module ends in .dll whether or not it had
// .so, and a closing separator is kept.
TEST(Path, SystemView) {
  using K = platform::PathKind;
  struct Case {
    std::string linux_path;
    K kind;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"/home/u/work/Bin/Lobby", K::Program, "\\home\\u\\work\\Bin\\Lobby.exe"},
      {"/w/Bin/Lobby.exe", K::Program, "\\w\\Bin\\Lobby.exe"},
      {"/w/Modules/Network.so", K::Module, "\\w\\Modules\\Network.dll"},
      {"/w/Modules/Network", K::Module, "\\w\\Modules\\Network.dll"},
      {"/w/Users/", K::Any, "\\w\\Users\\"},
      {"a/b.txt", K::Any, "a\\b.txt"},
      {U8(u8"/w/游戏/大厅.ini"), K::Any, "\\w\\游戏\\大厅.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ToSystemPath(c.linux_path, c.kind), c.expected) << c.linux_path;
}

// Only a whole part ".." is refused, so "..a" passes, yet a\..\b fails even though it would stay
// inside the folder. Absolute names, colons and empty results fail too.
TEST(Path, CheckedJoin) {
  struct Case {
    std::string folder;
    std::string name;
    bool ok;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"\\w\\Temp", "a.txt", true, "\\w\\Temp\\a.txt"},
      {"\\w\\Temp\\", "sub/b.txt", true, "\\w\\Temp\\sub\\b.txt"},
      {"\\w\\Temp", "./x\\\\y", true, "\\w\\Temp\\x\\y"},
      {"\\w\\Temp", "\x81\x5C", true, "\\w\\Temp\\\x81\x5C"},
      {"\\w\\Temp", "..a", true, "\\w\\Temp\\..a"},
      {"\\w\\Temp", "", false, ""},
      {"\\w\\Temp", ".", false, ""},
      {"\\w\\Temp", "..", false, ""},
      {"\\w\\Temp", "../x", false, ""},
      {"\\w\\Temp", "a\\..\\b", false, ""},
      {"\\w\\Temp", "x/../../y", false, ""},
      {"\\w\\Temp", "\\etc\\passwd", false, ""},
      {"\\w\\Temp", "/etc/passwd", false, ""},
      {"\\w\\Temp", "C:\\x", false, ""},
      {"\\w\\Temp", "C:x", false, ""},
      {"\\w\\Temp", "\\\\srv\\share", false, ""},
      {"\\w\\Temp", "a:b", false, ""},
      {"\\w\\Temp", std::string("a\0b", 3), false, ""},
  };
  for (const Case& c : cases) {
    // The preset text shows that a refused join leaves the output alone.
    std::string out = "untouched";
    EXPECT_EQ(platform::JoinUnder(c.folder, c.name, &out), c.ok) << c.name;
    EXPECT_EQ(out, c.ok ? c.expected : "untouched") << c.name;
  }
}

}  // namespace
