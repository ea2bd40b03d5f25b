// ZipFileReader on archives the test writes with minizip.
#include "utility/ZipFileReader.h"

#include "utility_fixture.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using utility_test::WriteZip;

std::string LargeText() {
  std::string text;
  // At least 9000 bytes need five or more reads with the 2048-byte buffer of ReadCurrent, and the
  // running numbers make a lost, repeated or swapped piece show up.
  for (int i = 0; text.size() < 9000; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class ZipReaderTest : public utility_test::TempTree {
 protected:
  void SetUp() override {
    // The base class has to run first, since Linux() needs the root it creates.
    TempTree::SetUp();
    WriteZip(Linux("pack.zip"), {{"versioncombine.xml", LargeText()},
                                 {"data/Game.xml", "<game/>"},
                                 {"data/", "", true},
                                 {"Other.txt", "other"}});
  }
  std::string ReadCurrent(utility::ZipFileReader& zip) {
    std::string text;
    char piece[2048];
    int n;
    while ((n = zip.ReadEntry(piece, sizeof(piece))) > 0) text.append(piece, static_cast<size_t>(n));
    // The loop also ends on a negative count, which would mean a read error; 0 is the regular end
    // of the entry.
    EXPECT_EQ(n, 0);
    return text;
  }
};

TEST_F(ZipReaderTest, LocatesByExactNameIgnoringCaseAndReadsInPieces) {
  utility::ZipFileReader zip;
  ASSERT_TRUE(zip.Open(System("pack.zip").c_str()));
  // The folder is the one holding the archive, with a separator at its end.
  EXPECT_EQ(zip.folder(), System() + "\\");
  ASSERT_TRUE(zip.LocateEntry("VersionCombine.XML", false));
  ASSERT_TRUE(zip.OpenEntry());
  EXPECT_EQ(ReadCurrent(zip), LargeText());
  EXPECT_TRUE(zip.CloseEntry());
}

TEST_F(ZipReaderTest, ByFileNameFindsAnEntryInAFolder) {
  utility::ZipFileReader zip(System("pack.zip").c_str());
  ASSERT_TRUE(zip.IsOpen());
  // Without the file-name flag the whole stored name must match, and that is "data/Game.xml". With
  // the flag the last part is enough.
  EXPECT_FALSE(zip.LocateEntry("Game.xml", false));
  ASSERT_TRUE(zip.LocateEntry("game.XML", true));
  utility::ZipEntryInfo info;
  ASSERT_TRUE(zip.GetEntryInfo(&info));
  EXPECT_STREQ(info.name, "data\\Game.xml");
  EXPECT_EQ(info.isFolder, 0);
  // The seven bytes of "<game/>".
  EXPECT_EQ(info.uncompressedSize, 7u);
  EXPECT_EQ(info.compressionMethod, static_cast<uint32_t>(Z_DEFLATED));
  EXPECT_FALSE(zip.LocateEntry("missing.xml", true));
}

TEST_F(ZipReaderTest, FolderEntriesCarryTheFlag) {
  utility::ZipFileReader zip(System("pack.zip").c_str());
  // The search takes the name with '/', as stored, while the entry info gives it back with a
  // backslash.
  ASSERT_TRUE(zip.LocateEntry("data/", false));
  utility::ZipEntryInfo info;
  ASSERT_TRUE(zip.GetEntryInfo(&info));
  EXPECT_STREQ(info.name, "data\\");
  EXPECT_EQ(info.isFolder, 1);
}

TEST_F(ZipReaderTest, ABrokenCrcMakesCloseEntryFalse) {
  // Flip one byte of the stored CRC in the local header and the directory.
  WriteZip(Linux("stored.zip"), {{"a.txt", "hello crc"}});
  std::ifstream in(Linux("stored.zip"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string local = "PK\x03\x04", central = "PK\x01\x02";
  const std::string all(bytes.begin(), bytes.end());
  // The CRC lies 14 bytes into a local header and 16 bytes into a directory record. Both copies
  // get the same change, so they still agree with each other and only the data contradicts them.
  bytes[all.find(local) + 14] ^= 0x55;
  bytes[all.find(central) + 16] ^= 0x55;
  std::ofstream(Linux("stored.zip"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  utility::ZipFileReader zip(System("stored.zip").c_str());
  ASSERT_TRUE(zip.LocateEntry("a.txt", false));
  ASSERT_TRUE(zip.OpenEntry());
  // The data itself reads without complaint. The mismatch shows in CloseEntry alone, so a caller
  // has to check its result before relying on what was read.
  EXPECT_EQ(ReadCurrent(zip), "hello crc");
  EXPECT_FALSE(zip.CloseEntry());
}

TEST_F(ZipReaderTest, NoArchiveAnswersFalse) {
  // One reader goes through all the failed opens, and none of them may leave it half open for the
  // calls below.
  utility::ZipFileReader zip;
  EXPECT_FALSE(zip.Open(nullptr));
  EXPECT_FALSE(zip.Open(""));
  WriteFile("broken.zip", "PK not really a zip");
  EXPECT_FALSE(zip.Open(System("broken.zip").c_str()));
  EXPECT_FALSE(zip.Open(System("missing.zip").c_str()));
  utility::ZipEntryInfo info;
  char buffer[16];
  EXPECT_FALSE(zip.GetEntryInfo(&info));
  EXPECT_FALSE(zip.LocateEntry("a", true));
  EXPECT_FALSE(zip.OpenEntry());
  // Without an open entry ReadEntry gives 0, the same as at the end of an entry, so OpenEntry's
  // result is what tells the two apart.
  EXPECT_EQ(zip.ReadEntry(buffer, sizeof(buffer)), 0);
  EXPECT_FALSE(zip.CloseEntry());
}

}  // namespace
