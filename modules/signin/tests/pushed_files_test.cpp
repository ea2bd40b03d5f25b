// Files pushed by the login server: the task list, and saving under the
// user folder (refused names, short files).
#include "signin/PushedFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/path.h"

namespace {

namespace V10 = Protocol::V10;
namespace fs = std::filesystem;

// The fields get values that are easy to recognise: the checksum runs from A0 to AF, and size is
// three times compressed_size, so a test notices when the two are mixed up.
V10::FileVersionEntry Entry(const char* name, uint32_t size, uint16_t id = 5) {
  V10::FileVersionEntry e{};
  for (int i = 0; i < 16; ++i) e.md5[i] = static_cast<uint8_t>(0xA0 + i);
  e.compressed_size = size;
  e.size = size * 3;
  e.file_id = id;
  // The entry starts zeroed and one byte less than the array is copied, so a name that is too long
  // is cut but still ends in a zero.
  std::strncpy(e.name, name, sizeof(e.name) - 1);
  return e;
}

TEST(DownloadTasks, AddFindRemoveAndAppend) {
  signin::DownloadTaskList list;
  EXPECT_EQ(list.Add(Entry("Config\\A.dat", 10)), 1);
  // The refused entry does not replace the first one either: the data below is cut at 10 bytes,
  // not at 99.
  EXPECT_EQ(list.Add(Entry("config\\a.DAT", 99)), 0) << "names compare without case";
  ASSERT_NE(list.Find("CONFIG\\A.DAT"), nullptr);
  EXPECT_EQ(list.Find("config\\a.dat")->data().size(), 0u) << "the buffer holds what came, no more";
  signin::DownloadTask* task = list.First();
  const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // A null buffer is refused even with a length given, and adds nothing to the count checked
  // below.
  EXPECT_EQ(task->Append(nullptr, 4), 0);
  EXPECT_EQ(task->Append(bytes, 8), 1);
  // Eight bytes are there and ten were announced, so only two of these are taken. The call still
  // returns 1, so the return value does not tell that bytes were dropped.
  EXPECT_EQ(task->Append(bytes, 8), 1);
  EXPECT_EQ(task->received(), 10u) << "cut at the announced size";
  EXPECT_EQ(task->data().size(), 10u);
  EXPECT_TRUE(task->complete());
  EXPECT_EQ(list.Remove("config\\a.dat"), 1);
  EXPECT_EQ(list.Remove("config\\a.dat"), 0);
  // The task pointer taken above is not used after the removal; the list is asked again, since
  // removed tasks may be handed out for new entries.
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Add(Entry("B.dat", 3)), 1);
  EXPECT_EQ(list.First()->data().size(), 0u) << "a pooled task starts empty";
  EXPECT_EQ(list.First()->received(), 0u);
  EXPECT_FALSE(list.First()->complete());
  EXPECT_EQ(list.Dump(), 1);
}

// The claims of one login's files are bounded, each and together.
TEST(DownloadTasks, ClaimsOverTheCapAreNotAdmitted) {
  constexpr uint32_t kCap = static_cast<uint32_t>(signin::kMaxPushedBytes);
  const struct {
    const char* what;
    std::vector<uint32_t> active;  // claims already taken
    uint32_t claim;
    bool admitted;
  } cases[] = {
      {"the cap itself", {}, kCap, true},
      {"one byte over", {}, kCap + 1, false},
      {"four gigabytes", {}, 0xFFFFFFF0u, false},
      {"the sum at the cap", {kCap / 2}, kCap - kCap / 2, true},
      {"the sum over it", {kCap / 2, kCap / 4}, kCap / 2, false},
  };
  // In the sum cases each single claim is within the cap, so only the total can refuse them: a
  // half and a quarter are taken, and another half is too much. Taking kCap - kCap / 2 reaches the
  // cap exactly even if it is odd.
  for (const auto& c : cases) {
    signin::DownloadTaskList list;
    int n = 0;
    // The names must differ, because a repeated name would be refused for itself and not for its
    // size.
    for (uint32_t size : c.active) ASSERT_EQ(list.Add(Entry(("f" + std::to_string(n++)).c_str(), size)), 1) << c.what;
    const auto entry = Entry("claim.dat", c.claim);
    EXPECT_EQ(list.Admits(entry), c.admitted) << c.what;
    // Admits only asks and changes nothing, so Add must come to the same answer afterwards, and a
    // refused entry must leave the list's length as it was.
    EXPECT_EQ(list.Add(entry), c.admitted ? 1 : 0) << c.what;
    EXPECT_EQ(list.size(), c.active.size() + (c.admitted ? 1 : 0)) << c.what;
  }
}

TEST(DownloadTasks, HeaderImage) {
  const auto h = signin::FileHeaderImage(Entry("Config\\GameList.dat", 0x01020304, 0x0708));
  EXPECT_EQ(h[0], 0xA0);
  EXPECT_EQ(h[15], 0xAF);
  // Numbers are stored lowest byte first: 0x01020304 gives 4, 3, 2, 1, its triple 0x0306090C gives
  // 0C, 09, 06, 03, and the id 0x0708 gives 8, 7. The name follows at 26.
  EXPECT_EQ((std::vector<uint8_t>(h.begin() + 16, h.begin() + 26)),
            (std::vector<uint8_t>{4, 3, 2, 1, 0x0C, 0x09, 0x06, 0x03, 8, 7}));
  EXPECT_STREQ(reinterpret_cast<const char*>(h.data() + 26), "Config\\GameList.dat");
  EXPECT_EQ(h[287], 0);
}

TEST(PushedFiles, SavesOnlyCompleteFilesUnderTheUserFolder) {
  // The process id keeps test runs going on at the same time apart, and the removal below clears
  // what an earlier run with the same id left.
  const fs::path root = fs::temp_directory_path() / ("pushed-" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path user = root / "User";
  fs::create_directories(user);
  const std::string folder = platform::ToSystemPath(user.string());
  const struct {
    const char* name;
    bool saved;
    const char* where;  // relative to the user folder
  } cases[] = {
      {"Config\\Sub\\List.dat", true, "Config/Sub/List.dat"},
      {"Plain.dat", true, "Plain.dat"},
      {"..\\Outside.dat", false, ""},
      {"Config\\..\\..\\Outside.dat", false, ""},
      {"\\Absolute.dat", false, ""},
      {"/Absolute.dat", false, ""},
      {"C:\\Drive.dat", false, ""},
      {"Bad\x01Name.dat", false, ""},
  };
  for (const auto& c : cases) {
    signin::DownloadTask task;
    task.Start(Entry(c.name, 4));
    const uint8_t bytes[4] = {9, 8, 7, 6};
    // The data is complete at 4 of 4 bytes, so a refusal in this loop can come only from the name.
    task.Append(bytes, 4);
    std::string error;
    EXPECT_EQ(signin::SavePushedFile(folder, task, &error), c.saved) << c.name << ": " << error;
    if (!c.saved) continue;
    std::ifstream f(user / c.where, std::ios::binary);
    const std::vector<uint8_t> got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A saved file is the header followed by the bytes as they were received. Its length therefore
    // grows by 4, not by the uncompressed size of 12 that the header states.
    ASSERT_EQ(got.size(), signin::kFileHeaderSize + 4) << c.name;
    EXPECT_EQ(got[20], 12) << "uncompressed size at 20";
    EXPECT_EQ((std::vector<uint8_t>(got.end() - 4, got.end())), (std::vector<uint8_t>{9, 8, 7, 6}));
  }
  // Nothing landed beside the user folder, and no temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
  for (const auto& e : fs::recursive_directory_iterator(user)) {
    EXPECT_EQ(e.path().extension(), e.is_directory() ? "" : ".dat") << e.path();
  }

  // A file short of its announced size is not saved.
  signin::DownloadTask shortTask;
  shortTask.Start(Entry("Short.dat", 10));
  const uint8_t some[3] = {1, 2, 3};
  shortTask.Append(some, 3);
  std::string error;
  EXPECT_FALSE(signin::SavePushedFile(folder, shortTask, &error));
  // The error names both counts, what came and what was announced.
  EXPECT_NE(error.find("3 of 10"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(user / "Short.dat"));

  // The checksum: lower-case hex, compared exactly, only with the file present.
  const V10::FileVersionEntry plain = Entry("Plain.dat", 4);
  // Plain.dat was saved by the loop above, so here only the missing record can make the answer
  // false. This check has to stay before RecordChecksum.
  EXPECT_FALSE(signin::IsUpToDate(folder, plain)) << "no versions.dat yet";
  signin::RecordChecksum(folder, plain);
  EXPECT_TRUE(signin::IsUpToDate(folder, plain));
  std::ifstream versions(user / "versions.dat");
  const std::string text((std::istreambuf_iterator<char>(versions)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"), std::string::npos) << text;
  V10::FileVersionEntry other = plain;
  // One changed byte is enough to make the entry count as a different file.
  other.md5[0] = 0xB0;
  EXPECT_FALSE(signin::IsUpToDate(folder, other));
  const V10::FileVersionEntry missing = Entry("Missing.dat", 4);
  // The checksum is recorded although no such file exists, which shows that a matching record
  // alone is not enough.
  signin::RecordChecksum(folder, missing);
  EXPECT_FALSE(signin::IsUpToDate(folder, missing)) << "the file itself is missing";
  fs::remove_all(root);
}

}  // namespace
