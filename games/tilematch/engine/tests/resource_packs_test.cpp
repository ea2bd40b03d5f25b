/*
 * Exercises zip packs, look-ups in them and on disk, full paths and file listing against real
 * files in a temporary folder. The fixture builds two packs that share one name, makes the folder
 * the base directory and opens the engine log, so tests can check both the bytes returned and the
 * text logged. Attached packs and the base directory outlive a single call, so they have to be
 * cleared after use: the fixture does it in TearDown, the path test by hand.
 */
#include "tilematch/engine/pack/resource_packs.h"

#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/path/engine_paths.h"

#include "engine_log_file.h"
#include "pack_fixture.h"
#include "test_support.h"

#include "platform/kernel/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tilematch::engine {
namespace {

const char kPassword[] = "pack-password";

// Copies exactly size bytes, so zeros inside the data survive, then releases the buffer with
// std::free: the caller owns what the loaders return.
std::string Take(void* data, DWORD size) {
  std::string bytes(static_cast<const char*>(data), size);
  std::free(data);
  return bytes;
}

// The text "(null)" stands for a null result, which keeps a failed load apart from an empty file
// in the comparisons below.
std::string Packed(const char* name) {
  DWORD size = 0;
  void* data = LoadPackedFile(name, &size);
  return data ? Take(data, size) : "(null)";
}

std::string FromDisk(const char* path) {
  DWORD size = 0;
  void* data = LoadDiskFile(path, &size);
  return data ? Take(data, size) : "(null)";
}

// A base directory with two packs under Packs\ and the engine log, read
// back by the tests.
class TilePacks : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::engine::test::TempFolder("tm_packs");
    SetEngineBaseDirectory((folder_ + "\\").c_str());
    std::string packs = folder_ + "\\Packs";
    // The shell needs the Linux form of the path, while the engine functions get backslashes. Sub
    // exists so that EnumerateFilesSkipsFolders has a folder to skip.
    ASSERT_EQ(system(("mkdir -p '" + ::engine::test::LinuxForm(packs) + "/Sub'").c_str()), 0);
    ::engine::test::BuildPack(packs + "\\One.Dat", kPassword,
                              {{"ui/Btn.png", "button of one"},
                               {"Shared.txt", "shared from one"},
                               {"Loose.txt", "loose in one"},
                               {"/tm_absent_folder/a.txt", "absolute in one"}});
    ::engine::test::BuildPack(packs + "\\Two.Dat", kPassword, {{"Shared.txt", "shared from two"}});
    ::engine::test::WriteBytes(folder_ + "\\Loose.txt", "loose on disk");
    log_ = std::make_unique<test::EngineLogFile>("TilePacks");
    ASSERT_TRUE(log_->opened());
  }
  void TearDown() override {
    // The set of attached packs is shared by the whole process; a pack left here would change the
    // counts and look-ups of the next test.
    DetachAllPacks();
    log_.reset();
    SetEngineBaseDirectory("");
  }
  std::string LogText() const { return log_->Text(); }

  std::string folder_;
  std::unique_ptr<test::EngineLogFile> log_;
};

TEST(MakeFullPath, Table) {
  SetEngineBaseDirectory("C:\\Game\\");
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"Data/a.png", "C:\\Game\\Data\\a.png"},
      {"\\x/y.ini", "\\x\\y.ini"},
      {"/x/y.ini", "\\x\\y.ini"},
      {"D:/z.dat", "D:\\z.dat"},
      {"../up.dll", "C:\\Game\\..\\up.dll"},
  };
  for (const Case& c : cases) EXPECT_STREQ(MakeFullPath(c.path), c.full) << c.path;
  // 8 characters of base and 251 make 259, which fit; one more does not.
  EXPECT_NE(MakeFullPath(std::string(251, 'a').c_str()), nullptr);
  EXPECT_EQ(MakeFullPath(std::string(252, 'a').c_str()), nullptr);
  SetEngineBaseDirectory("");
}

TEST_F(TilePacks, NamesMatchInAnyCaseAndWithEitherSeparator) {
  ASSERT_EQ(AttachPack("Packs/One.Dat", kPassword), 1);
  EXPECT_EQ(Packed("ui/Btn.png"), "button of one");
  EXPECT_EQ(Packed("UI\\BTN.PNG"), "button of one");
  // The second look-up of a name passed over before goes straight to it.
  EXPECT_EQ(Packed("shared.TXT"), "shared from one");
  EXPECT_EQ(Packed("Ui/btn.png"), "button of one");
  EXPECT_EQ(Packed("ui/none.png"), "(null)");
  // The log quotes the name in its look-up form, upper case with backslashes, not as the caller
  // wrote it.
  EXPECT_NE(LogText().find("Can't load file from 'UI\\NONE.PNG'!"), std::string::npos);
}

TEST_F(TilePacks, AttachingOnePackTwiceKeepsOneRecord) {
  ASSERT_EQ(AttachPack("Packs/One.Dat", kPassword), 1);
  // A repeat returns 0 although the pack stays attached, so 0 alone does not mean that its files
  // are unavailable. Case, separators, a full path or another password do not make it a new pack.
  EXPECT_EQ(AttachPack("Packs/One.Dat", kPassword), 0);
  EXPECT_EQ(AttachPack("PACKS\\one.dat", ""), 0);
  EXPECT_EQ(AttachPack((folder_ + "\\Packs\\ONE.DAT").c_str(), nullptr), 0);
  EXPECT_EQ(AttachedPackCount(), 1);
}

TEST_F(TilePacks, TheNewestPackWins) {
  ASSERT_EQ(AttachPack("Packs/One.Dat", kPassword), 1);
  ASSERT_EQ(AttachPack("Packs/Two.Dat", kPassword), 1);
  // Both packs hold Shared.txt and the one attached last answers. The newer pack lacks ui/Btn.png,
  // so that search goes on to the older one.
  EXPECT_EQ(Packed("Shared.txt"), "shared from two");
  EXPECT_EQ(Packed("ui/btn.png"), "button of one");
}

TEST_F(TilePacks, DiskFirstAndPacksOnlyForRelativeNames) {
  ASSERT_EQ(AttachPack("Packs/One.Dat", kPassword), 1);
  EXPECT_EQ(FromDisk("Loose.txt"), "loose on disk");
  // No such file lies on disk, so the relative name falls through to the pack. Loose.txt above
  // exists in both places and the disk wins.
  EXPECT_EQ(FromDisk("ui/Btn.png"), "button of one");
  EXPECT_EQ(FromDisk((folder_ + "\\Loose.txt").c_str()), "loose on disk");
  // The pack holds this name, but an absolute path is never looked up there.
  EXPECT_EQ(Packed("/tm_absent_folder/a.txt"), "absolute in one");
  EXPECT_EQ(FromDisk("/tm_absent_folder/a.txt"), "(null)");
  EXPECT_NE(LogText().find("Can't load file from '/tm_absent_folder/a.txt'!"), std::string::npos);
  EXPECT_EQ(FromDisk(nullptr), "(null)");
}

TEST_F(TilePacks, AWrongPasswordFailsWithoutOtherBytes) {
  ASSERT_EQ(AttachPack("Packs/Two.Dat", kPassword), 1);
  // Attaching succeeds even with a wrong password; the failure appears only when an entry is read.
  ASSERT_EQ(AttachPack("Packs/One.Dat", "wrong"), 1);
  // The newest pack holding the name answers, here with a failure: the older
  // pack is not asked.
  EXPECT_EQ(Packed("Shared.txt"), "(null)");
  EXPECT_EQ(Packed("ui/Btn.png"), "(null)");
  EXPECT_EQ(Packed("Loose.txt"), "(null)");
  EXPECT_NE(LogText().find("Can't load file from 'UI\\BTN.PNG'!"), std::string::npos);
  EXPECT_EQ(LogText().find("wrong"), std::string::npos);
}

TEST_F(TilePacks, RefusalsOfBrokenAndOverlongInput) {
  ::engine::test::WriteBytes(folder_ + "\\Packs\\NotZip.Dat", "this is not a zip archive at all");
  EXPECT_EQ(AttachPack("Packs/NotZip.Dat", nullptr), 0);
  std::string zip = ::engine::test::ReadBytes(folder_ + "\\Packs\\One.Dat");
  ::engine::test::WriteBytes(folder_ + "\\Packs\\Cut.Dat", zip.substr(0, zip.size() / 2));
  EXPECT_EQ(AttachPack("Packs/Cut.Dat", nullptr), 0);
  EXPECT_EQ(AttachPack("Packs/Missing.Dat", nullptr), 0);

  // Together with the 63-character attach below, this pins the longest accepted password. The
  // refusal leaves no record behind, so the same pack can still be attached afterwards.
  EXPECT_EQ(AttachPack("Packs/One.Dat", std::string(64, 'p').c_str()), 0);
  std::string long_path = "Packs/" + std::string(300, 'x') + ".Dat";
  EXPECT_EQ(AttachPack(long_path.c_str(), nullptr), 0);
  EXPECT_EQ(AttachedPackCount(), 0);
  EXPECT_EQ(LogText().find(std::string(64, 'p')), std::string::npos);
  EXPECT_NE(LogText().find("Can't load file from 'Packs/xxx"), std::string::npos);
  EXPECT_EQ(AttachPack("Packs/One.Dat", std::string(63, 'p').c_str()), 1);

  EXPECT_EQ(FromDisk(long_path.c_str()), "(null)");
  EXPECT_EQ(Packed(std::string(260, 'n').c_str()), "(null)");
  EXPECT_EQ(Packed(nullptr), "(null)");
}

TEST_F(TilePacks, EnumerateFilesSkipsFolders) {
  EXPECT_EQ(EnumerateFiles(nullptr), nullptr);
  std::vector<std::string> names;
  // A pattern starts a listing and null asks for its next name, so the state lives between calls.
  // The names are sorted because their order is not part of what is checked.
  for (const char* name = EnumerateFiles("Packs/*"); name != nullptr; name = EnumerateFiles(nullptr))
    names.push_back(name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"One.Dat", "Two.Dat"}));
  EXPECT_EQ(EnumerateFiles(nullptr), nullptr);
  EXPECT_EQ(EnumerateFiles("Nowhere/*"), nullptr);
}

TEST(DataPackPassword, DefaultsToTheBuiltInValue) {
  EXPECT_STREQ(DefaultDataPackPassword(), "TiqoMervuds_TiqoMervuds");
  // Strictly below the limit, so the text and its terminating zero fit in kPackPasswordSize
  // characters.
  EXPECT_LT(std::string(DataPackPassword()).size(), kPackPasswordSize);
}

}  // namespace
}  // namespace tilematch::engine
