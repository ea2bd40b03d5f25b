/*
 * Tests packs by writing them to a temporary folder and reading them back, through the pack
 * interface and, where the stored form matters, directly with minizip. The fixture makes one
 * encrypted archive that the lookup, password and memory tests share; tests that add entries write
 * archives of their own. The third argument of OpenFile decides what is possible: 0 reads, 1
 * writes a new archive and 2 adds to one that exists. The last test leaves packs aside and
 * compares the two ways of decrypting.
 */
#include "engine/pack/pack_memory.h"
#include "pack/zip_entry.h"
#include "pack_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A pack is given back with Release and not with delete, so the smart pointer needs this deleter.
// It also covers a test that an ASSERT ends early.
struct PackRelease {
  void operator()(IPack* p) const { p->Release(); }
};
using PackPtr = std::unique_ptr<IPack, PackRelease>;

class PackMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::TempFolder("pack");
    path_ = folder_ + "\\Fixture.skin";
    // The two names differ in case and separator, so a lookup has to bridge both.
    test::BuildPack(path_, "secret", {{"Res/Mixed/Name.txt", "mixed case content"}, {"UPPER\\NAME.TXT", "upper"}});
  }
  std::string folder_;
  std::string path_;
};

TEST_F(PackMemoryTest, LookupsInEitherCaseAndSeparator) {
  PackPtr pack(CreatePackMemory());
  ASSERT_TRUE(pack->OpenFile(path_.c_str(), "secret", 0));
  const char* names[] = {"res/mixed/name.txt", "RES\\MIXED\\NAME.TXT", "upper/name.txt", "Upper\\Name.txt"};
  for (const char* name : names) EXPECT_TRUE(pack->Exists(name)) << name;
  EXPECT_FALSE(pack->Exists("missing.txt"));
  EXPECT_EQ(pack->GetFileSize("res/mixed/name.txt"), 18u);
  // The checksum is that of the plain text, although the entry is stored encrypted.
  EXPECT_EQ(pack->GetFileCrc("upper/name.txt"), crc32(0, reinterpret_cast<const Bytef*>("upper"), 5));
  EXPECT_EQ(pack->GetFileSize("missing.txt"), 0u);
  char buffer[64] = {};
  EXPECT_EQ(pack->ReadFile("upper/name.txt", buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "upper");
  EXPECT_STREQ(pack->GetComment(), "");
  EXPECT_TRUE(pack->Close());
}

TEST_F(PackMemoryTest, ASmallBufferGetsTheFirstBytes) {
  PackPtr pack(CreatePackMemory());
  ASSERT_TRUE(pack->OpenFile(path_.c_str(), "secret", 0));
  // One byte more than is asked for, so the zero after the fifth byte ends the string.
  char buffer[6] = {};
  EXPECT_EQ(pack->ReadFile("res/mixed/name.txt", buffer, 5), 5u);
  EXPECT_STREQ(buffer, "mixed");
}

// The directory of a zip file is not encrypted, so opening and finding work with any password.
// Only reading the content needs the right one, and it fails with 0 bytes.
TEST_F(PackMemoryTest, AWrongPasswordStillFindsButCannotRead) {
  PackPtr pack(CreatePackMemory());
  ASSERT_TRUE(pack->OpenFile(path_.c_str(), "wrong", 0));
  EXPECT_TRUE(pack->Exists("upper/name.txt"));
  char buffer[64];
  EXPECT_EQ(pack->ReadFile("upper/name.txt", buffer, sizeof buffer), 0u);
  // No password at all for an encrypted entry.
  ASSERT_TRUE(pack->OpenFile(path_.c_str(), "", 0));
  EXPECT_EQ(pack->ReadFile("upper/name.txt", buffer, sizeof buffer), 0u);
}

TEST_F(PackMemoryTest, ANameIsAddedOnceUntilReopened) {
  std::string path = folder_ + "\\Added.skin";
  PackPtr pack(CreatePackMemory());
  ASSERT_TRUE(pack->OpenFile(path.c_str(), nullptr, 1));
  EXPECT_EQ(pack->AddData("Dir\\File.txt", "one", 3), 3u);
  // All four are the same name once case and separator are ignored, so each is refused after the
  // first addition.
  struct Case {
    const char* name;
  } refused[] = {{"Dir\\File.txt"}, {"dir\\file.txt"}, {"DIR/FILE.TXT"}, {"dir/File.txt"}};
  for (const auto& c : refused) EXPECT_EQ(pack->AddData(c.name, "two", 3), 0u) << c.name;
  // An empty name, null data and a size of zero each add nothing.
  EXPECT_EQ(pack->AddData("", "x", 1), 0u);
  EXPECT_EQ(pack->AddData("x", nullptr, 1), 0u);
  EXPECT_EQ(pack->AddData("x", "x", 0), 0u);
  ASSERT_TRUE(pack->Close());

  // Names are remembered only from one opening to the next, so dir/file.txt is accepted here
  // although the archive already holds it in another spelling.
  ASSERT_TRUE(pack->OpenFile(path.c_str(), nullptr, 2));
  EXPECT_EQ(pack->AddData("dir/file.txt", "again", 5), 5u);
  EXPECT_EQ(pack->AddData("Other.txt", "other", 5), 5u);
  ASSERT_TRUE(pack->Close());

  // The archive holds every addition with the names as given and the comment.
  unzFile zip = unzOpen(test::LinuxForm(path).c_str());
  ASSERT_NE(zip, nullptr);
  unz_global_info global;
  ASSERT_EQ(unzGetGlobalInfo(zip, &global), UNZ_OK);
  // One entry from the first opening and two from the second; the repeated name was added and did
  // not replace the old entry.
  EXPECT_EQ(global.number_entry, 3u);
  char comment[64] = {};
  // The result is the number of bytes copied, which is the length of the comment.
  ASSERT_EQ(unzGetGlobalComment(zip, comment, sizeof comment), 48);
  EXPECT_STREQ(comment, kPackComment);
  ASSERT_EQ(unzGoToFirstFile(zip), UNZ_OK);
  char name[64];
  unz_file_info info;
  unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
  // Backslashes and capitals are stored as given; only lookups ignore them.
  EXPECT_STREQ(name, "Dir\\File.txt");
  unzClose(zip);
}

TEST_F(PackMemoryTest, AddFileAndItsRefusals) {
  std::string path = folder_ + "\\Files.skin";
  test::WriteBytes(folder_ + "\\empty.bin", "");
  test::WriteBytes(folder_ + "\\data.bin", "disk data");
  PackPtr pack(CreatePackMemory());
  EXPECT_EQ(pack->AddFile("a", (folder_ + "\\data.bin").c_str()), 0u);  // no writer
  ASSERT_TRUE(pack->OpenFile(path.c_str(), "pw", 1));
  // An empty file and a missing one both give 0, so the result does not tell them apart.
  EXPECT_EQ(pack->AddFile("empty.bin", (folder_ + "\\empty.bin").c_str()), 0u);
  EXPECT_EQ(pack->AddFile("missing.bin", (folder_ + "\\missing.bin").c_str()), 0u);
  EXPECT_EQ(pack->AddFile("data.bin", (folder_ + "\\data.bin").c_str()), 9u);
  ASSERT_TRUE(pack->Close());
  ASSERT_TRUE(pack->OpenFile(path.c_str(), "pw", 0));
  // The refusal left no entry of that name behind.
  EXPECT_FALSE(pack->Exists("empty.bin"));
  char buffer[16] = {};
  EXPECT_EQ(pack->ReadFile("DATA.BIN", buffer, sizeof buffer), 9u);
  EXPECT_STREQ(buffer, "disk data");
}

TEST_F(PackMemoryTest, OpenAndCloseRows) {
  PackPtr pack(CreatePackMemory());
  EXPECT_FALSE(pack->Close());  // never opened
  EXPECT_FALSE(pack->OpenFile(nullptr, nullptr, 0));
  EXPECT_FALSE(pack->OpenFile("", nullptr, 0));
  // 3 is not a mode, so even a file that exists is refused.
  EXPECT_FALSE(pack->OpenFile(path_.c_str(), nullptr, 3));
  EXPECT_FALSE(pack->OpenFile((folder_ + "\\missing.skin").c_str(), nullptr, 0));
  // Adding needs an archive that is already there; mode 2 does not create one.
  EXPECT_FALSE(pack->OpenFile((folder_ + "\\missing.skin").c_str(), nullptr, 2));
  EXPECT_TRUE(pack->Reserved4());
  EXPECT_EQ(pack->Reserved9(1, 2), 0u);
}

TEST_F(PackMemoryTest, ArchivesInMemory) {
  std::string bytes = test::ReadBytes(path_);
  PackPtr pack(CreatePackMemory());
  ASSERT_TRUE(pack->OpenMemory(bytes.data(), bytes.size(), "secret"));
  char buffer[32] = {};
  EXPECT_EQ(pack->ReadFile("res/mixed/name.txt", buffer, sizeof buffer), 18u);
  EXPECT_STREQ(buffer, "mixed case content");
  EXPECT_NE(pack->GetEntryVersion(), 0xFFFFFFFFu);

  // An unencrypted pack opened with a null password.
  std::string plain = folder_ + "\\Plain.skin";
  test::BuildPack(plain, "", {{"a.txt", "plain"}});
  std::string plain_bytes = test::ReadBytes(plain);
  ASSERT_TRUE(pack->OpenMemory(plain_bytes.data(), plain_bytes.size(), nullptr));
  std::memset(buffer, 0, sizeof buffer);
  EXPECT_EQ(pack->ReadFile("A.TXT", buffer, sizeof buffer), 5u);

  const char not_zip[] = "definitely not a zip archive, just text";
  // Refused when it is opened and not at the first read, because no zip directory is found.
  EXPECT_FALSE(pack->OpenMemory(not_zip, sizeof not_zip, nullptr));
  EXPECT_FALSE(pack->OpenMemory(nullptr, 10, nullptr));
  EXPECT_FALSE(pack->OpenMemory(bytes.data(), 0, nullptr));
  // A cut archive: its directory is gone.
  EXPECT_FALSE(pack->OpenMemory(bytes.data(), bytes.size() / 2, "secret"));
}

}  // namespace
}  // namespace engine

namespace {

// The bulk decryption keeps its keys in locals; it must give the bytes and
// the state of a byte-by-byte run, across calls of any length.
TEST(ZipCipherTest, BulkDecryptionMatchesByteByByte) {
  std::string plain;
  // 131 is odd, so the pattern runs through all 256 byte values before it repeats: 7, 138, 13 and
  // so on.
  for (int i = 0; i < 5000; ++i) plain.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
  engine::ZipCipher encrypt("pack password");
  std::string sealed = plain;
  // Each byte changes the keys for the next one, so the text must be sealed in order with a single
  // cipher.
  for (char& c : sealed) c = static_cast<char>(encrypt.Encrypt(static_cast<uint8_t>(c)));
  // Each row adds up to 5000. The pieces include an empty one, a single byte and one just over
  // 4096.
  for (const std::vector<size_t> pieces : {std::vector<size_t>{5000}, {1, 0, 2, 4097, 900}, {12, 12, 12, 4964}}) {
    // Both start from the same password and so from the same keys.
    engine::ZipCipher bytewise("pack password"), bulk("pack password");
    std::string by_byte = sealed, by_bulk = sealed;
    for (char& c : by_byte) c = static_cast<char>(bytewise.Decrypt(static_cast<uint8_t>(c)));
    size_t at = 0;
    for (size_t n : pieces) {
      bulk.Decrypt(reinterpret_cast<uint8_t*>(by_bulk.data()) + at, n);
      at += n;
    }
    EXPECT_EQ(by_bulk, by_byte);
    EXPECT_EQ(by_bulk, plain);
    // Equal output so far does not prove equal keys at the end, so one more byte is decrypted with
    // each.
    EXPECT_EQ(bulk.Decrypt(0x5A), bytewise.Decrypt(0x5A));  // the same state after
  }
}

}  // namespace
