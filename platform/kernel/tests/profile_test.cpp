#include "platform/kernel/profile.h"

#include "platform/kernel/path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("profile_test_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = platform::ToSystemPath((dir_ / "Config.ini").string());
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Put(const std::string& text) { std::ofstream(dir_ / "Config.ini", std::ios::binary) << text; }
  std::string Get() const {
    std::ifstream in(dir_ / "Config.ini", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Read(const char* section, const char* key, const char* def, DWORD size = 260) {
    std::vector<char> buffer(size + 1, '#');
    DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, file_.c_str());
    EXPECT_EQ(buffer[n], '\0');
    return std::string(buffer.data(), n);
  }

  fs::path dir_;
  std::string file_;
};

const char* kSample =
    "; settings\r\n"
    "[CONFIG]\r\n"
    "AREAID = 1056 \r\n"
    "Name=\"  quoted  \"\r\n"
    "Empty=\r\n"
    "Chinese=游戏大厅\r\n"
    "Count=42abc\r\n"
    "Negative=-1\r\n"
    "Hex=0x1F\r\n"
    "AREAID=second\r\n"
    "\r\n"
    "[Login]\r\n"
    "User=someone\r\n"
    "[config]\r\n"
    "Late=ignored\r\n";

TEST_F(ProfileTest, ReadsWithWin32Semantics) {
  Put(kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    DWORD size;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"CONFIG", "AREAID", "", 260, "1056"},         // trimmed, the first of two wins
      {"config", "areaid", "", 260, "1056"},         // names regardless of case
      {"CONFIG", "Name", "", 260, "  quoted  "},     // one pair of quotes goes
      {"CONFIG", "Empty", "dflt", 260, ""},          // empty is not missing
      {"CONFIG", "Missing", "dflt  ", 260, "dflt"},  // default, trailing blanks cut
      {"CONFIG", "Missing", nullptr, 260, ""},
      {"Nowhere", "AREAID", "d", 260, "d"},
      {"CONFIG", "Late", "d", 260, "d"},             // a second [config] is not read
      {"CONFIG", "Chinese", "", 260, "游戏大厅"},    // GBK passes through
      {"CONFIG", "Chinese", "", 4, "游"},            // cut to 3 bytes, no half character
      {"CONFIG", "Chinese", "", 5, "游戏"},
      {"CONFIG", "AREAID", "", 3, "10"},
      {"Login", "user", "", 260, "someone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.section, c.key, c.def, c.size), c.expected) << c.section << "/" << c.key << "/" << c.size;
  }
  EXPECT_EQ(GetPrivateProfileIntA("CONFIG", "AREAID", -1, file_.c_str()), 1056u);
  EXPECT_EQ(GetPrivateProfileIntA("CONFIG", "Count", -1, file_.c_str()), 42u);
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("CONFIG", "Negative", 0, file_.c_str())), -1);
  EXPECT_EQ(GetPrivateProfileIntA("CONFIG", "Hex", 0, file_.c_str()), 31u);
  EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("CONFIG", "Missing", -1, file_.c_str())), -1);
  EXPECT_EQ(GetPrivateProfileIntA("CONFIG", "Empty", 7, file_.c_str()), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("CONFIG", "Name", 7, file_.c_str()), 0u);
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
  Put(kSample);
  char buffer[64];
  DWORD n = GetPrivateProfileSectionNamesA(buffer, sizeof(buffer), file_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("CONFIG\0Login\0\0", 14));
  n = GetPrivateProfileStringA("login", nullptr, "", buffer, sizeof(buffer), file_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("User\0\0", 6));
  n = GetPrivateProfileSectionA("Login", buffer, sizeof(buffer), file_.c_str());
  EXPECT_EQ(std::string(buffer, n + 1), std::string("User=someone\0\0", 14));
  // A list that does not fit: size - 2 and two NULs.
  n = GetPrivateProfileSectionNamesA(buffer, 5, file_.c_str());
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(std::string(buffer, 5), std::string("CON\0\0", 5));
  // A missing file reads as empty.
  std::string other = platform::ToSystemPath((dir_ / "none.ini").string());
  n = GetPrivateProfileSectionNamesA(buffer, sizeof(buffer), other.c_str());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(GetPrivateProfileStringA("a", "b", "def", buffer, sizeof(buffer), other.c_str()), 3u);
}

TEST_F(ProfileTest, WritesChangeOnlyTheirLine) {
  struct Case {
    std::string before;  // "-" for no file
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"-", "VERSIONS", "lobby", "1.2", "[VERSIONS]\r\nlobby=1.2\r\n"},
      {"[A]\nx=1\n\n[B]\ny=2\n", "a", "X", "9", "[A]\nX=9\n\n[B]\ny=2\n"},
      {"[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
      {"[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
      // A last line ending in a bare '\r' has no line break yet.
      {"[A]\r\nx=1\r", "A", "z", "3", "[A]\r\nx=1\r\r\nz=3\r\n"},
      {"[A]\nx=1\n", "New", "k", "v", "[A]\nx=1\n[New]\nk=v\n"},
      {"; c\r\n[A]\r\nx=1\r\ny=2\r\n", "A", "x", nullptr, "; c\r\n[A]\r\ny=2\r\n"},
      {"[A]\nx=1\n[B]\ny=2\n", "A", nullptr, nullptr, "[B]\ny=2\n"},
      {"[A]\nx=1\n", "A", "missing", nullptr, "[A]\nx=1\n"},
      {"[A]\nk=\xB5\x5C\n", "A", "g", "游戏", "[A]\nk=\xB5\x5C\ng=游戏\n"},
      {"[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"},
      // Names are found trimmed, as they are written.
      {"[A]\nx=1\n", " a ", " X ", "2", "[A]\nX=2\n"},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "Config.ini");
    if (c.before != "-") Put(c.before);
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, file_.c_str())) << c.before;
    EXPECT_EQ(Get(), c.after) << c.before;
  }
  // Nothing to delete in a missing file: no file appears.
  fs::remove(dir_ / "Config.ini");
  EXPECT_TRUE(WritePrivateProfileStringA("A", "x", nullptr, file_.c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "Config.ini"));
}

TEST_F(ProfileTest, RefusesWhatWouldBreakTheFile) {
  Put("[A]\nx=1\n");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"A", "x", "1\n[Evil]\nk=v"}, {"A", "a=b", "1"}, {"A]", "x", "1"}, {"A", "[x", "1"}, {"", "x", "1"},
      {"A", " ", "1"},
      // A name ending in a lead byte would take the ']' or '=' after it as
      // its second byte: the line would not read back.
      {"A\x81", "x", "1"}, {"A", "x\xB0", "1"}, {"A\x81 ", "x", "1"},
  };
  for (const Case& c : cases) EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, file_.c_str()));
  EXPECT_EQ(Get(), "[A]\nx=1\n");
  std::string nested = platform::ToSystemPath((dir_ / "no" / "such.ini").string());
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "1", nested.c_str()));
}

TEST_F(ProfileTest, WriteReplacesTheFileAtomically) {
  Put("[A]\nx=1\n");
  // A reader holding the old file keeps seeing it whole; the path names the new one.
  std::ifstream old_reader(dir_ / "Config.ini", std::ios::binary);
  ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "2", file_.c_str()));
  std::stringstream ss;
  ss << old_reader.rdbuf();
  EXPECT_EQ(ss.str(), "[A]\nx=1\n");
  EXPECT_EQ(Get(), "[A]\nx=2\n");
  fs::permissions(dir_ / "Config.ini", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "3", file_.c_str()));  // read-only stays
  EXPECT_EQ(fs::status(dir_ / "Config.ini").permissions(), fs::perms::owner_read | fs::perms::group_read);
  int leftovers = 0;
  for (auto& e : fs::directory_iterator(dir_)) leftovers += e.path().filename() != "Config.ini";
  EXPECT_EQ(leftovers, 0);
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothing) {
  constexpr int kThreads = 4, kKeys = 20;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([this, t] {
      for (int k = 0; k < kKeys; ++k) {
        std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
        WritePrivateProfileStringA("S", key.c_str(), "v", file_.c_str());
      }
    });
  }
  for (auto& w : writers) w.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
      EXPECT_EQ(Read("S", key.c_str(), "missing"), "v") << key;
    }
  }
}

}  // namespace
