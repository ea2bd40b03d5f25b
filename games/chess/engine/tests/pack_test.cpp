// Packs of this generation: adding to an existing archive, closing, and the
// extraction of a whole pack with what it refuses.
#include "chess/engine/pack.h"
#include "engine/log/engine_log.h"
#include "pack_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace chess::engine {
namespace {

namespace fs = std::filesystem;
using ::engine::test::LinuxForm;
using ::engine::test::ReadBytes;
using ::engine::test::TempFolder;

// Lets a unique_ptr end a pack through Release, so a test that stops early still gives it back.
struct PackDeleter {
  void operator()(PackMemory* pack) const { pack->Release(); }
};
using PackPtr = std::unique_ptr<PackMemory, PackDeleter>;

// Reads a whole entry by its reported size. Size 0 gives an empty string without a read, and a
// short read gives "?", which matches none of the expected texts.
std::string Read(PackMemory& pack, const char* name) {
  std::string out(pack.GetFileSize(name), '\0');
  if (!out.empty() && pack.ReadFile(name, out.data(), static_cast<DWORD>(out.size())) != out.size()) return "?";
  return out;
}

TEST(Pack, ModeTwoAddsBehindTheEntriesOfAnArchive) {
  std::string path = TempFolder("pack") + "\\a.zip";
  ::engine::test::BuildPack(path, "", {{"one.txt", "first"}, {"dir\\two.txt", "second"}});
  PackPtr pack(CreatePack());
  ASSERT_NE(pack, nullptr);
  EXPECT_FALSE(pack->Close(nullptr)) << "never opened";
  // Mode 3 is refused, and the same object can still be opened afterwards. Mode 2 adds to an
  // archive, mode 0 reads it.
  EXPECT_FALSE(pack->OpenFile(path.c_str(), "", 3));
  ASSERT_TRUE(pack->OpenFile(path.c_str(), "", 2));
  EXPECT_EQ(pack->AddData("three.txt", "third", 5), 5u);
  ASSERT_TRUE(pack->Close("my comment"));
  EXPECT_NE(ReadBytes(path).find("my comment"), std::string::npos) << "the archive comment";

  ASSERT_TRUE(pack->OpenFile(path.c_str(), nullptr, 0));
  // Names are found without regard to case, and a slash finds an entry that was added with a
  // backslash.
  EXPECT_EQ(Read(*pack, "ONE.TXT"), "first");
  EXPECT_EQ(Read(*pack, "dir/two.txt"), "second");
  EXPECT_EQ(Read(*pack, "three.txt"), "third");
  std::string bytes = ReadBytes(path);
  // A ZIP file holds each name first in the header before its data, so the first finds follow the
  // order of the entries.
  EXPECT_LT(bytes.find("one.txt"), bytes.find("three.txt")) << "added behind";
  EXPECT_TRUE(pack->Close(nullptr));
  EXPECT_NE(ReadBytes(path).find("my comment"), std::string::npos) << "unchanged by a reader";
}

// Archive entries written with minizip: directory entries, Unix links and
// names the pack writer would not make.
struct RawEntry {
  // The tests fill these by position, so the order of the members must stay: name, data,
  // directory, link, stored, date.
  std::string name;
  std::string data;
  bool directory = false;
  bool link = false;
  bool stored = false;
  uLong dos_date = 0x5A8F6B3C;  // 2025-04-15 13:25:56
};

// Names go in exactly as given, with no cleaning. A failed ASSERT leaves only this helper; the
// calling test carries on.
void WriteRawZip(const std::string& path, const std::vector<RawEntry>& entries) {
  zipFile zip = zipOpen64(LinuxForm(path).c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const RawEntry& e : entries) {
    zip_fileinfo info{};
    info.dosDate = e.dos_date;
    // The low bits hold DOS attributes, where 0x10 marks a directory. A Unix mode sits in the
    // upper 16 bits, which is how an entry is marked as a symbolic link; the entry's data is then
    // the link's target.
    info.external_fa = e.directory ? 0x10 : e.link ? (uLong{S_IFLNK | 0777} << 16) : 0;
    // The link's "made by" value has 3 (Unix) in its high byte, so that the upper attribute bits
    // count as a Unix mode. Stored entries use method 0 and keep their bytes unchanged in the
    // archive.
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.stored ? 0 : Z_DEFLATED,
                                      e.stored ? 0 : 6, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      e.link ? (3 << 8) | 20 : 20, 0, 0),
              ZIP_OK);
    if (!e.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// Fixture with the target folder one level below base_. An entry that climbs out of the target by
// one level would land in base_, where the tests can find it.
class Extract : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = TempFolder("extract");
    target_ = base_ + "\\out";
    fs::create_directories(LinuxForm(target_));
    pack_.reset(CreatePack());
    ASSERT_NE(pack_, nullptr);
  }
  // Looks at the entry itself and does not follow it, so a link counts as present even when its
  // target is missing.
  bool Exists(const std::string& relative) const { return fs::exists(fs::symlink_status(LinuxForm(target_ + "\\" + relative))); }

  std::string base_, target_;
  PackPtr pack_;
};

TEST_F(Extract, RebuildsTheTreeWithEachFileTime) {
  std::string zip = base_ + "\\tree.zip";
  // The directory entries are needed: a file whose folder is missing is skipped, not given one.
  // The names mix both separators, and both must reach the same skin folder.
  WriteRawZip(zip, {{"skin/", "", true},
                    {"skin/img/", "", true},
                    {"skin/img/a.png", "AAAA"},
                    {"skin\\b.xml", "<b/>"},
                    {"top.txt", "top", false, false, false, 0x4A215C00}});
  EXPECT_FALSE(pack_->ExtractAll(target_.c_str(), nullptr)) << "not open";
  ASSERT_TRUE(pack_->OpenFile(zip.c_str(), "", 0));
  ASSERT_TRUE(pack_->ExtractAll(target_.c_str(), nullptr));
  EXPECT_EQ(ReadBytes(target_ + "\\skin\\img\\a.png"), "AAAA");
  EXPECT_EQ(ReadBytes(target_ + "\\skin\\b.xml"), "<b/>");
  EXPECT_EQ(ReadBytes(target_ + "\\top.txt"), "top");

  struct stat st {};
  ASSERT_EQ(stat(LinuxForm(target_ + "\\top.txt").c_str(), &st), 0);
  std::tm local{};
  time_t when = st.st_mtime;
  // A DOS time carries no zone. It is compared as local time, so the test holds in any time zone.
  localtime_r(&when, &local);
  EXPECT_EQ(local.tm_year + 1900, 2017);  // 0x4A21: 2017-01-01, 0x5C00: 11:32:00
  EXPECT_EQ(local.tm_mon, 0);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_hour, 11);
  EXPECT_EQ(local.tm_min, 32);
  EXPECT_TRUE(Exists("skin\\img")) << "directory entries first";
}

TEST_F(Extract, WritesNothingOutsideTheFolderOrThroughLinks) {
  std::string zip = base_ + "\\bad.zip";
  fs::create_directories(LinuxForm(base_ + "\\elsewhere"));
  fs::create_directory_symlink(LinuxForm(base_ + "\\elsewhere"), LinuxForm(target_ + "\\linked"));
  // Covers climbing with either separator and from inside a path, absolute names, drive names with
  // and without a separator, a link as an entry and a path through a link already on disk. The
  // first entry is merely skipped, and the last proves that the run goes on after refusals.
  WriteRawZip(zip, {{"missing/dir/file.txt", "no folder"},
                    {"../climb.txt", "out"},
                    {"a/../../climb2.txt", "out"},
                    {"..\\climb3.txt", "out"},
                    {"/abs.txt", "abs"},
                    {"\\abs2.txt", "abs"},
                    {"C:\\drive.txt", "drive"},
                    {"C:drive2.txt", "drive"},
                    {"link", "/etc/passwd", false, true},
                    {"linked/through.txt", "through a link"},
                    {"ok.txt", "fine"}});
  ASSERT_TRUE(pack_->OpenFile(zip.c_str(), "", 0));
  EXPECT_FALSE(pack_->ExtractAll(target_.c_str(), nullptr)) << "refused entries are reported";
  EXPECT_EQ(ReadBytes(target_ + "\\ok.txt"), "fine");
  std::vector<std::string> present;
  // The walk lists the link but does not enter it, and elsewhere is walked as a folder of its own.
  // A file written through the link would therefore show up under elsewhere.
  for (const auto& item : fs::recursive_directory_iterator(LinuxForm(base_),
                                                           fs::directory_options::none))
    present.push_back(item.path().lexically_relative(LinuxForm(base_)).string());
  // A directory walk has no fixed order, so the names are sorted before the comparison.
  std::sort(present.begin(), present.end());
  EXPECT_EQ(present, (std::vector<std::string>{"bad.zip", "elsewhere", "out", "out/linked", "out/ok.txt"}));
}

// Each refusal alone fails the extraction, while the entries beside it are
// still written; a file whose folder is missing is only skipped.
TEST_F(Extract, OneRefusedEntryFailsTheResult) {
  fs::create_directories(LinuxForm(base_ + "\\elsewhere"));
  fs::create_directory_symlink(LinuxForm(base_ + "\\elsewhere"), LinuxForm(target_ + "\\linked"));
  const struct {
    RawEntry entry;
    bool result;
  } cases[] = {
      {{"../climb.txt", "out"}, false},
      {{"C:\\drive.txt", "drive"}, false},
      {{"\\abs.txt", "abs"}, false},
      {{"link", "/etc/passwd", false, true}, false},
      {{"linked/through.txt", "through a link"}, false},
      {{"missing/dir/file.txt", "no folder"}, true},
      {{"fine/", "", true}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name);
    const std::string zip = base_ + "\\one" + std::to_string(n++) + ".zip";
    WriteRawZip(zip, {c.entry, {"ok.txt", "fine"}});
    // Removes the copy from the case before, so that the check below can only be met by this
    // extraction.
    fs::remove(LinuxForm(target_ + "\\ok.txt"));
    ASSERT_TRUE(pack_->OpenFile(zip.c_str(), "", 0));
    EXPECT_EQ(pack_->ExtractAll(target_.c_str(), nullptr) != FALSE, c.result);
    EXPECT_EQ(ReadBytes(target_ + "\\ok.txt"), "fine");
    // The same pack object serves every case, so each archive is closed before the next is opened.
    EXPECT_TRUE(pack_->Close(nullptr));
  }
}

TEST_F(Extract, ABrokenEntryIsRemovedAndFailsTheExtraction) {
  std::string zip = base_ + "\\broken.zip";
  // The entry is stored because one byte changed in plain data leaves its length intact and breaks
  // just the checksum. In deflated data the change could upset the decoding itself.
  WriteRawZip(zip, {{"broken.txt", std::string(5000, 's'), false, false, true}, {"b.txt", "bb"}});
  std::string bytes = ReadBytes(zip);
  bytes[bytes.find(std::string(100, 's')) + 3000] = 't';  // the stored data no longer matches its CRC
  ::engine::test::WriteBytes(zip, bytes);
  ASSERT_TRUE(pack_->OpenFile(zip.c_str(), "", 0));
  EXPECT_FALSE(pack_->ExtractAll(target_.c_str(), nullptr));
  EXPECT_FALSE(Exists("broken.txt"));
  EXPECT_EQ(ReadBytes(target_ + "\\b.txt"), "bb") << "the other entries are still written";
}

TEST_F(Extract, PasswordsOfThePackOrTheCall) {
  std::string zip = base_ + "\\locked.zip";
  ::engine::test::BuildPack(zip, "right", {{"secret.txt", std::string(5000, 's')}});
  ASSERT_TRUE(pack_->OpenFile(zip.c_str(), "wrong", 0));
  // A wrong password passes the header's one-byte check about once in 256
  // packs (its other bytes are random); the entry then fails its own check
  // and the run reports it. Either way nothing of it is written.
  pack_->ExtractAll(target_.c_str(), nullptr);
  EXPECT_FALSE(Exists("secret.txt")) << "an entry that does not open is skipped";
  ASSERT_TRUE(pack_->ExtractAll(target_.c_str(), "right")) << "the given password wins over the stored one";
  EXPECT_EQ(ReadBytes(target_ + "\\secret.txt"), std::string(5000, 's'));
}

TEST(MakeDirectories, CreatesEveryLevelButTheRoot) {
  std::string base = TempFolder("dirs");
  // A trailing separator is accepted and adds no extra level; the same path without it is used
  // next.
  MakeDirectories((base + "\\one\\two\\").c_str());
  EXPECT_TRUE(fs::is_directory(LinuxForm(base + "\\one\\two")));
  MakeDirectories((base + "\\one\\two").c_str());  // present: nothing to do
  MakeDirectories("");
  MakeDirectories(nullptr);
  // The drive prefix is dropped when the path is mapped to the Linux form, so the folders appear
  // under the same base as without it.
  MakeDirectories(("C:" + base + "\\drive\\level\\").c_str());
  EXPECT_TRUE(fs::is_directory(LinuxForm(base + "\\drive\\level"))) << "the drive root is never created";
}

}  // namespace
}  // namespace chess::engine
