// Extraction of the zip reader into folders of a temporary tree.
#include "utility/ZipFileReader.h"

#include "utility_fixture.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

namespace {

using utility_test::WriteZip;
using utility_test::ZipTestEntry;

// 2020-05-17 10:20:30 as a DOS date (high half) and time (low half).
constexpr uint32_t kDosTime = (uint32_t((40 << 9) | (5 << 5) | 17) << 16) | ((10 << 11) | (20 << 5) | 15);

// Works on a small archive with a folder entry, a dated file inside that folder and a file at the
// top.
class ZipExtractTest : public utility_test::TempTree {
 protected:
  bool Exists(const std::string& relative) const { return std::filesystem::exists(Linux(relative)); }
  bool IsFolder(const std::string& relative) const { return std::filesystem::is_directory(Linux(relative)); }
  void WriteSample() {
    WriteZip(Linux("pack.zip"), {{"a/", "", true}, {"a/b.txt", "bee", false, kDosTime}, {"c.txt", "sea"}});
  }
};

TEST_F(ZipExtractTest, FoldersAndFilesWithAndWithoutFlattening) {
  WriteSample();
  ASSERT_TRUE(utility::UnzipArchive(System("pack.zip").c_str(), System("out").c_str(), false));
  EXPECT_TRUE(IsFolder("out/a"));
  EXPECT_EQ(ReadFile("out/a/b.txt"), "bee");
  EXPECT_EQ(ReadFile("out/c.txt"), "sea");
  // A second target folder keeps the flattened files apart from those of the first extraction.
  ASSERT_TRUE(utility::UnzipArchive(System("pack.zip").c_str(), System("flat").c_str(), true));
  EXPECT_TRUE(IsFolder("flat/a"));  // the folder entry still makes its folder
  // Flattening cuts "a/b.txt" down to "b.txt" and puts it directly into the target.
  EXPECT_EQ(ReadFile("flat/b.txt"), "bee");
  EXPECT_EQ(ReadFile("flat/c.txt"), "sea");
  EXPECT_FALSE(Exists("flat/a/b.txt"));
}

TEST_F(ZipExtractTest, SuffixAndDefaultFolder) {
  WriteSample();
  utility::ZipFileReader zip(System("pack.zip").c_str());
  // The default folder is the archive's path without ".zip".
  EXPECT_EQ(zip.default_folder(), System("pack"));
  EXPECT_EQ(zip.EntryCount(), 3u);
  ASSERT_TRUE(zip.LocateEntry("c.txt", false));
  std::string target;
  // The fourth argument asks for a suffix, and a null suffix means ".tmp". The reported target
  // leaves the suffix out, so a caller has to add it to find the file on disk.
  ASSERT_TRUE(zip.ExtractCurrent(System("out").c_str(), &target, false, true, nullptr));
  EXPECT_EQ(target, System("out") + "\\c.txt");
  EXPECT_EQ(ReadFile("out/c.txt.tmp"), "sea");
  EXPECT_FALSE(Exists("out/c.txt"));
  // The entry stays current after an extraction, so it can be extracted again without another
  // search.
  ASSERT_TRUE(zip.ExtractCurrent(System("out").c_str(), &target, false, true, ".new"));
  EXPECT_EQ(ReadFile("out/c.txt.new"), "sea");
  // A null folder falls back to default_folder(), and the target pointer may be null too.
  ASSERT_TRUE(zip.ExtractCurrent(nullptr, nullptr, false, false, nullptr));
  EXPECT_EQ(ReadFile("pack/c.txt"), "sea");
  EXPECT_TRUE(zip.Close());
  // After Close the reader answers as if it had no archive: extraction fails and the count is 0.
  EXPECT_FALSE(zip.ExtractCurrent(nullptr, nullptr, false, false, nullptr));
  EXPECT_EQ(zip.EntryCount(), 0u);
}

TEST_F(ZipExtractTest, ReplacesAnExistingFileAndTakesTheEntryTime) {
  WriteSample();
  std::filesystem::create_directories(Linux("out/a"));
  // The old text is longer than "bee", so an overwrite that did not shorten the file would leave a
  // visible tail.
  WriteFile("out/a/b.txt", "old and longer text");
  ASSERT_TRUE(utility::UnzipArchive(System("pack.zip").c_str(), System("out").c_str(), false));
  EXPECT_EQ(ReadFile("out/a/b.txt"), "bee");
  struct stat st {};
  ASSERT_EQ(stat(Linux("out/a/b.txt").c_str(), &st), 0);
  std::tm local{};
  // A DOS time carries no zone and is taken as local time, so the check has to use localtime_r and
  // not UTC.
  localtime_r(&st.st_mtime, &local);
  // DOS years count from 1980: the 40 in kDosTime gives 2020.
  EXPECT_EQ(local.tm_year + 1900, 2020);
  EXPECT_EQ(local.tm_mon + 1, 5);
  EXPECT_EQ(local.tm_mday, 17);
  EXPECT_EQ(local.tm_hour, 10);
  EXPECT_EQ(local.tm_min, 20);
  // DOS seconds are stored in steps of two, so the stored 15 becomes 30.
  EXPECT_EQ(local.tm_sec, 30);
  for (const auto& entry : std::filesystem::directory_iterator(Linux("out/a"))) {
    EXPECT_EQ(entry.path().filename(), "b.txt");  // no temporary left behind
  }
}

TEST_F(ZipExtractTest, EmptyAndMissingArchivesFail) {
  WriteZip(Linux("empty.zip"), {});
  // A valid archive with no entries counts as a failure, just like a missing one.
  EXPECT_FALSE(utility::UnzipArchive(System("empty.zip").c_str(), System("out1").c_str(), false));
  EXPECT_FALSE(utility::UnzipArchive(System("missing.zip").c_str(), System("out2").c_str(), false));
  // A missing archive fails before the target folder is made.
  EXPECT_FALSE(Exists("out2"));
  utility::ZipFileReader none;
  EXPECT_FALSE(none.ExtractAll(System("out3").c_str(), false));
  // Close reports whether there was an archive to close, so it is false on a reader that never
  // opened one.
  EXPECT_FALSE(none.Close());
}

TEST_F(ZipExtractTest, NextWithExtensionIgnoresCase) {
  WriteZip(Linux("mixed.zip"), {{"one.txt", "1"}, {"two.XML", "2"}, {"x/three.xml", "3"}, {"four.xmlx", "4"}});
  utility::ZipFileReader zip(System("mixed.zip").c_str());
  utility::ZipEntryInfo info;
  ASSERT_TRUE(zip.NextWithExtension("xml"));
  ASSERT_TRUE(zip.GetEntryInfo(&info));
  EXPECT_STREQ(info.name, "two.XML");
  // The search goes on from the current entry, so a repeated call moves to the next match. Neither
  // the case of the argument nor that of the name matters.
  ASSERT_TRUE(zip.NextWithExtension("XML"));
  ASSERT_TRUE(zip.GetEntryInfo(&info));
  // Names are reported with backslashes although the archive stores '/'.
  EXPECT_STREQ(info.name, "x\\three.xml");
  // The extension must match as a whole: "four.xmlx" is passed over, and the search ends with
  // false.
  EXPECT_FALSE(zip.NextWithExtension("xml"));
}

TEST_F(ZipExtractTest, HostileNamesFailAndLeaveTheSentinel) {
  const char* hostile[] = {"..\\x", "a/../../x", "/x", "C:\\x", "\\\\host\\x", "../sentinel.txt", "a/./../x"};
  for (const char* name : hostile) {
    // A fresh target for each name keeps the results of one round out of the next.
    std::filesystem::remove_all(Linux("dest"));
    std::filesystem::create_directories(Linux("dest"));
    WriteFile("sentinel.txt", "untouched");
    // A good entry comes first, so the false result is due to the second name and not to an
    // archive that cannot be read.
    WriteZip(Linux("bad.zip"), {{"ok.txt", "fine"}, {name, "evil"}});
    utility::ZipFileReader zip(System("bad.zip").c_str());
    EXPECT_FALSE(zip.ExtractAll(System("dest").c_str(), false)) << name;
    // Flattening would reduce most of these names to a plain "x", yet they must be refused just
    // the same.
    EXPECT_FALSE(zip.ExtractAll(System("dest").c_str(), true)) << name;
    EXPECT_EQ(ReadFile("sentinel.txt"), "untouched") << name;
    // Climbing one level out of "dest" would put the file here, in the root of the tree.
    EXPECT_FALSE(Exists("x")) << name;
    EXPECT_FALSE(std::filesystem::exists("/x")) << name;
  }
}

TEST_F(ZipExtractTest, ByteLimitStopsAndKeepsTheOldFile) {
  WriteZip(Linux("big.zip"), {{"big.bin", std::string(100000, 'z')}});
  std::filesystem::create_directories(Linux("out"));
  WriteFile("out/big.bin", "previous");
  // The limit counts unpacked bytes: 100000 equal letters deflate to far less than 99999, and the
  // call still fails.
  EXPECT_FALSE(utility::UnzipArchive(System("big.zip").c_str(), System("out").c_str(), false, 99999));
  // A failed extraction must leave the earlier file whole, so the target cannot be overwritten
  // before the limit has been checked.
  EXPECT_EQ(ReadFile("out/big.bin"), "previous");
  // The limit is inclusive: exactly 100000 bytes pass.
  EXPECT_TRUE(utility::UnzipArchive(System("big.zip").c_str(), System("out").c_str(), false, 100000));
  EXPECT_EQ(ReadFile("out/big.bin").size(), 100000u);
}

TEST_F(ZipExtractTest, EnsureFolderAndParent) {
  EXPECT_FALSE(utility::EnsureFolder(""));
  EXPECT_TRUE(utility::EnsureFolder(System("a\\b\\")));
  EXPECT_TRUE(IsFolder("a"));
  EXPECT_TRUE(IsFolder("a/b"));
  // A name without a separator gives true although no folder is made, so true is no proof that the
  // folder exists.
  EXPECT_TRUE(utility::EnsureFolder("bare-name-that-is-missing"));
  EXPECT_FALSE(std::filesystem::exists("bare-name-that-is-missing"));
  // Unlike EnsureFolder, this one answers false when the path has no separator.
  EXPECT_FALSE(utility::EnsureParentFolder("no-separator"));
  // The last part is taken as the file name, and the folders above it are made.
  EXPECT_TRUE(utility::EnsureParentFolder(System("p\\q\\file.txt")));
  EXPECT_TRUE(IsFolder("p/q"));
  EXPECT_FALSE(utility::SetFileTimeFromDos(System("missing"), kDosTime));
}

}  // namespace
