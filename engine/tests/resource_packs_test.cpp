/*
 * Drives the pack functions against real archives in a temporary base directory: attaching,
 * searching, detaching, reopening, and falling back from disk. SetUp builds two packs and opens a
 * log, but attaches nothing, so each test decides the attach order on which search results depend.
 * Look-ups run through Packed or LoadPackedFile, and many failures are checked twice, by the null
 * result and by the line in the log. Packs, base directory and log are reached through free
 * functions and outlive a test object, so TearDown has to undo them.
 */
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "pack_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

namespace engine {
namespace {

// Protects both fixture packs, and is also searched for in the log, where it must not turn up.
const char kPassword[] = "plumtree.skin";

// Takes over the buffer: the bytes are copied by size, so embedded zeros survive, and the buffer
// is freed before returning. Check the pointer for null first.
std::string Take(void* data, DWORD size) {
  std::string bytes(static_cast<const char*>(data), size);
  SafeFree(data);
  return bytes;
}

// The entry's bytes, or "(null)" when it does not load.
std::string Packed(const char* name, const char* pack_path = nullptr) {
  // With a null pack_path the attached packs are searched in order; a path limits the search to
  // that pack. An entry without bytes gives "", which stays distinct from the "(null)" of a failed
  // load.
  DWORD size = 0;
  void* data = LoadPackedFile(name, &size, pack_path);
  return data ? Take(data, size) : "(null)";
}

// A base directory with two packs under Packs\ and an engine log that the
// test reads back.
class ResourcePacks : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineGlobals::Initialize(0);
    folder_ = test::TempFolder("packs");
    // Has to come before any attach, because the tests name packs relative to this directory.
    ASSERT_TRUE(SetBaseDirectory(folder_.c_str()));
    std::string packs = folder_ + "\\Packs";
    ASSERT_EQ(system(("mkdir -p '" + test::LinuxForm(packs) + "'").c_str()), 0);
    // The stored names deliberately mix letter case and separators, so a look-up succeeds only if
    // both are folded. The last argument names an entry with no content.
    test::BuildPack(packs + "\\One.skin", kPassword,
                    {{"Res/Image/Logo.png", "logo of one"},
                     {"DATA\\INDEX.XML", "<Index/>"},
                     {"Shared.txt", "shared from one"}},
                    "Empty.txt");
    // Shared.txt is in both packs with different text, so the content read back tells which pack
    // answered.
    test::BuildPack(packs + "\\Two.skin", kPassword,
                    {{"Shared.txt", "shared from two"}, {"Only/Two.txt", "only in two"}});
    // The process id keeps test processes running side by side from writing to the same log.
    std::string log_name = "PackTest" + std::to_string(getpid());
    ASSERT_TRUE(OpenEngineLog(log_name.c_str(), 0, FALSE));
    // Copied now because TearDown needs the path after the log has been closed.
    log_path_ = GetEngineLog()->FilePath();
  }
  // The log is closed before its file is removed, and the base directory is reset last.
  void TearDown() override {
    DetachAllPacks();
    CloseEngineLog();
    std::remove(test::LinuxForm(log_path_).c_str());
    SetBaseDirectory(nullptr);
  }
  // Rereads the whole file at each call, so it sees everything the test has logged so far, not
  // just the latest line.
  std::string LogText() const { return test::ReadBytes(log_path_); }
  // Builds the form in which a load failure names a pack: the full path with ASCII letters raised,
  // so "Packs\Two.skin" ends in "PACKS\TWO.SKIN".
  std::string UpperPath(const std::string& relative) const {
    char full[MAX_PATH];
    EngineGlobals::MakeFullPath(relative.c_str(), full, sizeof full);
    std::string upper(full);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
  }

  std::string folder_;
  std::string log_path_;
};

// The same file is named relatively, in other letter case, and by its full path. The repeats are
// refused even with another password or flag, and the count stays at 1. A missing file and an
// empty path leave no record either.
TEST_F(ResourcePacks, AttachingTwiceUnderAnotherSpellingKeepsOneRecord) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  EXPECT_FALSE(AttachPack("PACKS\\one.SKIN", kPassword, FALSE));
  EXPECT_FALSE(AttachPack((folder_ + "\\packs\\ONE.skin").c_str(), nullptr, TRUE));
  EXPECT_EQ(AttachedPackCount(), 1);
  EXPECT_FALSE(AttachPack("Packs/Missing.skin", kPassword, FALSE));
  EXPECT_FALSE(AttachPack("", kPassword, FALSE));
  EXPECT_EQ(AttachedPackCount(), 1);
}

TEST_F(ResourcePacks, NamesMatchInAnyCaseAndWithEitherSeparator) {
  ASSERT_TRUE(AttachPack("Packs\\One.skin", kPassword, FALSE));
  struct Case {
    const char* name;
    const char* content;
  } cases[] = {
      {"res\\image\\logo.png", "logo of one"},  // stored mixed case with '/'
      {"RES/IMAGE/LOGO.PNG", "logo of one"},
      {"data/index.xml", "<Index/>"},           // stored upper case with '\'
      {"Data\\Index.Xml", "<Index/>"},
  };
  for (const auto& c : cases) {
    // Starts at a length none of the entries has, so a size the loader did not write shows up as a
    // mismatch.
    DWORD size = 99;
    void* data = LoadPackedFile(c.name, &size, nullptr);
    ASSERT_NE(data, nullptr) << c.name;
    EXPECT_EQ(Take(data, size), c.content) << c.name;
  }
  // Found through the name index the first scan filled: same answers.
  EXPECT_EQ(Packed("DATA/INDEX.XML", "packs/one.skin"), "<Index/>");
}

// An open pack remembers where its last walk stopped: every order of
// look-ups, with misses between them, finds the same entries.
TEST_F(ResourcePacks, LookUpsInAnyOrderFindEveryEntryOfAnOpenPack) {
  const std::vector<std::vector<const char*>> orders = {
      {"shared.txt", "data/index.xml", "res/image/logo.png", "empty.txt"},
      {"res/image/logo.png", "missing.txt", "data/index.xml", "shared.txt", "missing.txt"},
      {"data/index.xml", "shared.txt", "res/image/logo.png", "missing.txt", "empty.txt", "shared.txt"},
      {"empty.txt", "missing.txt", "res/image/logo.png", "shared.txt", "data/index.xml"},
  };
  const std::map<std::string, std::string> contents = {{"res/image/logo.png", "logo of one"},
                                                       {"data/index.xml", "<Index/>"},
                                                       {"shared.txt", "shared from one"},
                                                       {"empty.txt", ""},
                                                       {"missing.txt", "(null)"}};
  for (const auto& order : orders) {
    // Attached anew for each order, so that no walk position or name index is carried over from
    // the previous one.
    ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
    // Collects the names looked up so far; a failure then prints the order that led to it.
    std::string sequence;
    for (const char* name : order) {
      sequence += std::string(name) + " ";
      EXPECT_EQ(Packed(name, "Packs/One.skin"), contents.at(name)) << sequence;
    }
    DetachAllPacks();
  }
}

TEST_F(ResourcePacks, TheFirstAttachedPackWins) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  ASSERT_TRUE(AttachPack("Packs/Two.skin", kPassword, TRUE));
  DWORD size = 0;
  // One was attached first, so its Shared.txt hides the one in Two. The next name is absent from
  // One, and the search goes on to Two.
  EXPECT_EQ(Packed("shared.txt"), "shared from one");
  EXPECT_EQ(Packed("only\\two.txt"), "only in two");
  // Limited to one pack.
  EXPECT_EQ(Packed("shared.txt", "Packs/Two.skin"), "shared from two");
  // Two holds this entry, but the search is limited to One. The log line repeats the pack path as
  // the caller spelled it, unlike the upper-cased path of a load failure.
  EXPECT_EQ(LoadPackedFile("only/two.txt", &size, "packs\\ONE.skin"), nullptr);
  EXPECT_NE(LogText().find("Can't find 'only/two.txt' from packs 'packs\\ONE.skin'."), std::string::npos);
  EXPECT_EQ(LoadPackedFile("nowhere.txt", &size, nullptr), nullptr);
  EXPECT_NE(LogText().find("Can't find 'nowhere.txt' from all packs."), std::string::npos);
}

TEST_F(ResourcePacks, AWrongPasswordFailsAndStopsTheSearch) {
  // Attaching succeeds with a wrong password; the error surfaces when an entry is loaded. Two
  // comes first on purpose: One could deliver Shared.txt, but a pack that has the name and fails
  // ends the search.
  ASSERT_TRUE(AttachPack("Packs/Two.skin", "wrong password", FALSE));
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  // A non-zero start value proves that a failed load resets the size to 0.
  DWORD size = 77;
  EXPECT_EQ(LoadPackedFile("Shared.txt", &size, nullptr), nullptr);
  EXPECT_EQ(size, 0u);
  std::string expected = "Can't load 'Shared.txt' from packs '" + UpperPath("Packs\\Two.skin") + "'.";
  EXPECT_NE(LogText().find(expected), std::string::npos) << LogText();
  EXPECT_EQ(LogText().find("wrong password"), std::string::npos);
  EXPECT_EQ(LogText().find(kPassword), std::string::npos);
}

// A null result means failure, so an empty entry must return a real buffer, which the caller still
// has to free.
TEST_F(ResourcePacks, TheEmptyEntryIsAValidBufferOfSizeZero) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  DWORD size = 55;
  void* data = LoadPackedFile("empty.txt", &size, nullptr);
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(size, 0u);
  SafeFree(data);
}

TEST_F(ResourcePacks, ADetachedPackIsReopenedByItsUpperCasedPath) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  EXPECT_EQ(Packed("shared.txt"), "shared from one");
  // FALSE gives up the open pack but keeps its record, so the count stays 1 and later loads open
  // the file again. TRUE further down removes the record, after which another detach has nothing
  // to find and returns FALSE.
  ASSERT_TRUE(DetachPack("packs/one.skin", FALSE));
  EXPECT_EQ(AttachedPackCount(), 1);
  EXPECT_EQ(Packed("res/image/logo.png"), "logo of one");
  EXPECT_EQ(Packed("shared.txt"), "shared from one");
  ASSERT_TRUE(DetachPack("Packs/One.skin", TRUE));
  EXPECT_EQ(AttachedPackCount(), 0);
  EXPECT_FALSE(DetachPack("Packs/One.skin", TRUE));
}

// A detached pack whose names are all known answers a missing name without
// opening its file, until the file is replaced.
TEST_F(ResourcePacks, ADetachedPackReplacedOnDiskIsListedAgain) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  ASSERT_TRUE(DetachPack("Packs/One.skin", FALSE));
  EXPECT_EQ(Packed("Later.txt"), "(null)") << "walks every entry once";
  EXPECT_EQ(Packed("Later.txt"), "(null)");
  EXPECT_EQ(Packed("shared.txt"), "shared from one");
  // Puts time between the two builds, so that the new file's time stamp can differ from the old
  // one's.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  test::BuildPack(folder_ + "\\Packs\\One.skin", kPassword,
                  {{"Later.txt", "added later"}, {"Shared.txt", "shared from the new one"}});
  // This name was answered as missing twice before, so finding it requires dropping the remembered
  // names and listing the new file.
  EXPECT_EQ(Packed("later.txt"), "added later");
  EXPECT_EQ(Packed("shared.txt"), "shared from the new one");
}

TEST_F(ResourcePacks, LoadDiskFileFallsBackToPacksForRelativePathsOnly) {
  ASSERT_TRUE(AttachPack("Packs/One.skin", kPassword, FALSE));
  // Shares its name with an entry of One but not its text, which shows that the disk is tried
  // before the packs.
  test::WriteBytes(folder_ + "\\Shared.txt", "shared from disk");
  struct Case {
    std::string path;
    BOOL disk_only;
    const char* content;  // null: not loaded
    std::string log_line;
  } cases[] = {
      {"shared.txt", FALSE, "shared from disk", ""},
      {"Shared.txt", TRUE, "shared from disk", ""},
      {"data/index.xml", FALSE, "<Index/>", ""},
      {"data/index.xml", TRUE, nullptr, "Can't find 'data/index.xml' from local disk."},
      {"\\data\\index.xml", FALSE, nullptr, "Can't load '\\data\\index.xml' from local disk."},
      {"/data/index.xml", FALSE, nullptr, "Can't load '/data/index.xml' from local disk."},
      {"C:\\data\\index.xml", FALSE, nullptr, "Can't load 'C:\\data\\index.xml' from local disk."},
      {folder_ + "\\data\\index.xml", FALSE, nullptr, "from local disk."},
  };
  // Failing rows are relative paths with disk_only set, or rooted paths, whether by a slash, a
  // backslash or a drive. One does hold data/index.xml, so a fallback there would return data. The
  // last row compares just the end of the line, since its path contains the temporary folder.
  for (const auto& c : cases) {
    DWORD size = 0;
    void* data = LoadDiskFile(c.path.c_str(), &size, c.disk_only);
    if (c.content == nullptr) {
      EXPECT_EQ(data, nullptr) << c.path;
      EXPECT_NE(LogText().find(c.log_line), std::string::npos) << c.path;
    } else {
      ASSERT_NE(data, nullptr) << c.path;
      EXPECT_EQ(Take(data, size), c.content) << c.path;
    }
  }
  // A pack search that finds nothing logs this text, so its absence confirms that the failing rows
  // did not reach the packs.
  EXPECT_EQ(LogText().find("from all packs"), std::string::npos);
}

TEST_F(ResourcePacks, BrokenArchives) {
  test::WriteBytes(folder_ + "\\Packs\\NotZip.skin", "this is not a zip archive at all");
  EXPECT_FALSE(AttachPack("Packs/NotZip.skin", nullptr, FALSE));

  // An archive whose entry data is damaged: attached, but the entry fails
  // to load with the pack's log line.
  std::string bytes = test::ReadBytes(folder_ + "\\Packs\\Two.skin");
  // In a zip file the entries come before the central directory, so the first hit is the entry's
  // own header. The name has 10 characters; the loop flips the 20 bytes after it and leaves the
  // directory intact, which is why attaching still works.
  size_t at = bytes.find("Shared.txt");
  ASSERT_NE(at, std::string::npos);
  for (size_t i = at + 10; i < at + 30 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  test::WriteBytes(folder_ + "\\Packs\\Damaged.skin", bytes);
  ASSERT_TRUE(AttachPack("Packs/Damaged.skin", kPassword, FALSE));
  DWORD size = 0;
  EXPECT_EQ(LoadPackedFile("shared.txt", &size, nullptr), nullptr);
  EXPECT_NE(LogText().find("Can't load 'shared.txt' from packs"), std::string::npos);
  // The other entry is still readable.
  EXPECT_EQ(Packed("only/two.txt"), "only in two");
}

// A result of zero or more counts the separators: "a.b.c" gives 2. Null or empty gives -1, a
// leading separator -2, and a character outside the table -3. With separator 0 nothing separates,
// so the dot in "a.b" is a forbidden character.
TEST(CountNameScopes, Rows) {
  uint8_t allowed[256] = {};
  for (int c = 0; c < 256; ++c)
    allowed[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  struct Case {
    const char* name;
    char separator;
    int expected;
  } cases[] = {
      {"plain", '.', 0},  {"scope.name", '.', 1}, {"a.b.c", '.', 2}, {".hidden", '.', -2},
      {"a/b", '.', -3},   {"", '.', -1},          {nullptr, '.', -1}, {"a.b", 0, -3},
      {"ab_9", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountNameScopes(allowed, c.name, c.separator), c.expected) << (c.name ? c.name : "(null)");
}

}  // namespace
}  // namespace engine
