/*
 * Checks how file data is found on disk and in attached zip packs, and how the file and folder
 * searches walk a pattern. The fixture makes the test folder the program's folder, MakePack writes
 * packs into it, and Load turns an engine buffer into an optional string. The attached packs are
 * shared by the whole process, so the order of attaching matters within a test and the fixture
 * detaches them at its end.
 */
#include "doudizhu/engine/pack/file_data.h"

#include "child_process.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "engine/pack/pack_memory.h"
#include "platform/kernel/path.h"
#include "test_folder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace doudizhu::engine {
namespace {

// A program "game" in the test folder, with files on disk and packs beside it.
class FileDataTest : public test::TestFolder {
 protected:
  void SetUp() override {
    TestFolder::SetUp();
    // The backslash form of the folder, from which tests build absolute names.
    system_folder_ = platform::ToSystemPath(folder_);
    UseProgramFile((system_folder_ + "\\game").c_str());
  }
  void TearDown() override {
    // Packs go first, while their files still exist and the program path is still set.
    DetachAllResourcePacks();
    UseProgramFile(nullptr);
    TestFolder::TearDown();
  }
  // A zip made with the core's pack writer (encrypted with a password).
  void MakePack(const std::string& name, const std::map<std::string, std::string>& entries,
                const char* password = "") {
    ::engine::IPack* pack = ::engine::CreatePackMemory();
    // A failed ASSERT leaves just this helper; the calling test goes on and would then fail at its
    // own attach or load.
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(pack->OpenFile((system_folder_ + "\\" + name).c_str(), password, 1));
    for (const auto& [entry, bytes] : entries)
      ASSERT_NE(pack->AddData(entry.c_str(), bytes.data(), static_cast<DWORD>(bytes.size())), 0u) << entry;
    pack->Close();
    pack->Release();
  }
  // Copies the bytes and gives the buffer back through FreeFileData. Null becomes nullopt, so an
  // empty file, which loads as "", stays distinct from a name that isn't found.
  static std::optional<std::string> Load(const std::string& name) {
    DWORD size = 0;
    uint8_t* data = LoadFileData(name.c_str(), &size);
    if (data == nullptr) return std::nullopt;
    std::string bytes(reinterpret_cast<char*>(data), size);
    FreeFileData(data);
    return bytes;
  }
  std::string system_folder_;
};

TEST_F(FileDataTest, DiskFirstThenPacksByTheStoredName) {
  std::filesystem::create_directory(Path("data"));
  WriteFile(Path("data/a.txt"), "disk a");
  WriteFile(Path("empty.txt"), "");
  std::string absolute = system_folder_ + "\\gone.txt";
  // The third name is stored with a backslash and in capitals. Lookup ignores case but not the
  // separator, so "data\\c.txt" finds it and "data/c.txt" doesn't.
  MakePack("one.zip",
           {{"data/a.txt", "pack a"}, {"data/b.txt", "pack b"}, {"DATA\\C.TXT", "pack c"}, {absolute, "packed"}});
  MakePack("two.zip", {{"secret.txt", "hidden"}, {"data/b.txt", "newer b"}}, "pw");
  ASSERT_EQ(AttachResourcePack("one.zip", nullptr), 1);
  // Attached second, so its "newer b" wins over "pack b" for data/b.txt.
  ASSERT_EQ(AttachResourcePack("two.zip", "pw"), 1);

  struct Case {
    std::string name;
    std::optional<std::string> content;
  };
  const Case cases[] = {
      {"data/a.txt", "disk a"},  // the disk wins over the pack, with either separator
      {"data\\a.txt", "disk a"},
      {"empty.txt", ""},
      {"data/b.txt", "newer b"},  // the newest pack first
      {"DATA/B.TXT", "newer b"},
      {"data\\b.txt", std::nullopt},  // the stored form only
      {"data\\c.txt", "pack c"},
      {"data/c.txt", std::nullopt},
      {"secret.txt", "hidden"},
      {absolute, std::nullopt},  // absolute: never in a pack
      {"missing.txt", std::nullopt},
      {std::string(300, 'x'), std::nullopt},
  };
  // Comparing optionals covers both whether a name is found and what it holds.
  for (const Case& c : cases) EXPECT_EQ(Load(c.name), c.content) << c.name;
}

TEST_F(FileDataTest, APackAttachesOnceUnderAnySpelling) {
  MakePack("Packs.zip", {{"x", "1"}});
  EXPECT_EQ(AttachResourcePack("Packs.zip", ""), 1);
  // The attached name is compared without regard to case and after resolving it against the
  // program folder, so neither capitals nor an absolute path with a forward slash gets the pack in
  // twice.
  EXPECT_EQ(AttachResourcePack("PACKS.ZIP", ""), 0);
  EXPECT_EQ(AttachResourcePack((system_folder_ + "/packs.zip").c_str(), ""), 0);
  EXPECT_EQ(AttachResourcePack("nothere.zip", ""), 0);
  EXPECT_EQ(AttachResourcePack("Packs.zip", std::string(260, 'p').c_str()), 0);  // password field is 260
  // The bytes begin with the zip signature but no archive follows, so attaching must fail on the
  // structure and not just on the first four bytes.
  WriteFile(Path("broken.zip"), "PK\3\4 not a zip");
  EXPECT_EQ(AttachResourcePack("broken.zip", ""), 0);
  // Detaching accepts another spelling too. Afterwards the entry is gone and the same pack can be
  // attached again.
  DetachResourcePack("packs.ZIP");
  EXPECT_EQ(Load("x"), std::nullopt);
  EXPECT_EQ(AttachResourcePack("Packs.zip", ""), 1);
  EXPECT_EQ(Load("x"), "1");
}

TEST_F(FileDataTest, AWrongPasswordFailsWithoutScrambledBytes) {
  MakePack("locked.zip", {{"secret.txt", std::string(5000, 's')}, {"other.txt", "o"}}, "right");
  std::string log_path = Path("game~0.log");
  int code = test::ExitCodeOfChild([&] {
    CreateEngineLog(0, 0, 1);
    GetEngineLog()->Open(0, 0);
    // Attaching succeeds even with the wrong password; the failure shows when an entry is loaded.
    if (AttachResourcePack("locked.zip", "wrong") != 1) return 1;
    // A marker value: a failed load returns null and must leave the size as it was.
    DWORD size = 77;
    if (LoadFileData("secret.txt", &size) != nullptr || size != 77) return 2;
    DeleteEngineLog();
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(ReadFile(log_path).find("] Can't load file from 'secret.txt'!\r"), std::string::npos);
  // The child's attach happened in its own process, so here the pack is still new and attaching
  // returns 1.
  ASSERT_EQ(AttachResourcePack("locked.zip", "right"), 1);
  EXPECT_EQ(Load("secret.txt"), std::string(5000, 's'));
}

TEST_F(FileDataTest, FileAndFolderSearches) {
  for (const char* name : {"shot001.bmp", "shot002.bmp", "SHOT010.BMP", "shot1.bmp", "shot001.qmx"})
    WriteFile(Path(name), "x");
  std::filesystem::create_directory(Path("shot003.bmp"));
  std::filesystem::create_directory(Path("skins"));

  std::vector<std::string> files;
  // A pattern starts a search, null continues it, and a null result ends it. Names are copied into
  // strings before the next call.
  for (const char* name = FindEngineFiles("shot???.bmp"); name != nullptr; name = FindEngineFiles(nullptr))
    files.push_back(name);
  // Each "?" stands for one character, so shot1.bmp is too short. The folder shot003.bmp fits the
  // pattern but is no file, and capitals make no difference.
  EXPECT_EQ(files, (std::vector<std::string>{"shot001.bmp", "shot002.bmp", "SHOT010.BMP"}));
  EXPECT_EQ(FindEngineFiles(nullptr), nullptr);

  std::vector<std::string> folders;
  for (const char* name = FindEngineFolders("*"); name != nullptr; name = FindEngineFolders(nullptr))
    folders.push_back(name);
  // Plain files are left out, and so are the entries "." and "..".
  EXPECT_EQ(folders, (std::vector<std::string>{"shot003.bmp", "skins"}));
  EXPECT_EQ(FindEngineFiles("none*.bmp"), nullptr);
}

}  // namespace
}  // namespace doudizhu::engine
