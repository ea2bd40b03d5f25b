#include "platform/kernel/env.h"

#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"
#include "kernel_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

struct EnvTest : ::testing::Test {
  void SetUp() override {
    for (const char* name : {"KP_EMPTY", "KP_VALUE", "KP_NEW1", "KP_NEW2"}) SetEnvironmentVariableA(name, nullptr);
    ASSERT_TRUE(SetEnvironmentVariableA("KP_EMPTY", ""));
    ASSERT_TRUE(SetEnvironmentVariableA("KP_VALUE", "abc"));
  }
  void TearDown() override {
    for (const char* name : {"KP_EMPTY", "KP_VALUE", "KP_NEW1", "KP_NEW2"}) SetEnvironmentVariableA(name, nullptr);
  }
};

struct GetCase {
  const char* name;
  DWORD size;
  DWORD result;
  DWORD error;
  const char* buffer;  // expected content, null: untouched
};

TEST_F(EnvTest, GetTellsAbsentFromEmptyAndFollowsBufferRules) {
  const GetCase cases[] = {
      {"KP_ABSENT", 16, 0, ERROR_ENVVAR_NOT_FOUND, nullptr},
      {"KP_EMPTY", 16, 0, ERROR_SUCCESS, ""},
      {"KP_VALUE", 16, 3, ERROR_SUCCESS, "abc"},
      {"KP_VALUE", 4, 3, ERROR_SUCCESS, "abc"},   // exact fit with the NUL
      {"KP_VALUE", 3, 4, ERROR_SUCCESS, nullptr},  // too small: the size needed
      {"KP_VALUE", 0, 4, ERROR_SUCCESS, nullptr},
      {"kp_value", 16, 3, ERROR_SUCCESS, "abc"},  // names ignore case
      {"KP_EMPTY", 0, 1, ERROR_SUCCESS, nullptr},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(c.size));
    char buffer[16];
    std::memset(buffer, '#', sizeof(buffer));
    SetLastError(12345);
    EXPECT_EQ(GetEnvironmentVariableA(c.name, buffer, c.size), c.result);
    EXPECT_EQ(GetLastError(), c.error);
    if (c.buffer) {
      EXPECT_STREQ(buffer, c.buffer);
    } else {
      EXPECT_EQ(buffer[0], '#');
    }
  }
}

TEST_F(EnvTest, SetReplacesInPlaceDeletesAndRefusesBadNames) {
  EXPECT_TRUE(SetEnvironmentVariableA("kp_value", "xyz"));  // the existing spelling is kept
  EXPECT_EQ(platform::env::Get("KP_VALUE"), "xyz");
  EXPECT_TRUE(SetEnvironmentVariableA("KP_VALUE", nullptr));
  EXPECT_EQ(platform::env::Get("KP_VALUE"), std::nullopt);
  EXPECT_EQ(GetEnvironmentVariableA("KP_VALUE", nullptr, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  EXPECT_FALSE(SetEnvironmentVariableA("", "x"));
  EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Other threads (the display's watcher, libraries) read the environment with
// getenv while the program sets variables: adding names must not free what
// a reader may still be walking.
TEST(EnvThreads, ReadersSeeWholeEntriesWhileNamesAreAddedAndRemoved) {
  constexpr int kReaders = 3;
  std::atomic<bool> stop{false};
  std::atomic<long> seen{0};
  std::atomic<int> reading{0};
  std::vector<std::thread> readers;
  ASSERT_TRUE(SetEnvironmentVariableA("KP_STEADY", "steady"));
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&] {
      bool counted = false;
      while (!stop.load()) {
        const char* path = std::getenv("KP_STEADY");
        if (path && std::strcmp(path, "steady") == 0) {
          ++seen;
          if (!counted) ++reading, counted = true;
        }
        for (char** e = environ; *e; ++e) (void)std::strlen(*e);
      }
    });
  }
  // The names change only while every reader runs (a loaded machine may
  // start them late).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (reading.load() < kReaders && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_EQ(reading.load(), kReaders);
  for (int i = 0; i < 400; ++i) {
    const std::string name = "KP_MANY_" + std::to_string(i);
    ASSERT_TRUE(SetEnvironmentVariableA(name.c_str(), "x"));
    if (i % 2) { ASSERT_TRUE(SetEnvironmentVariableA(name.c_str(), nullptr)); }
  }
  stop = true;
  for (std::thread& r : readers) r.join();
  EXPECT_GT(seen.load(), 0);
  EXPECT_EQ(platform::env::Get("KP_MANY_398"), "x");
  EXPECT_EQ(platform::env::Get("KP_MANY_399"), std::nullopt);
  for (int i = 0; i < 400; i += 2) SetEnvironmentVariableA(("KP_MANY_" + std::to_string(i)).c_str(), nullptr);
  SetEnvironmentVariableA("KP_STEADY", nullptr);
}

std::vector<std::string> BlockEntries(const char* block) {
  std::vector<std::string> out;
  for (const char* p = block; *p; p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

TEST_F(EnvTest, StringsBlockKeepsOrderAndEndsInDoubleNul) {
  ASSERT_TRUE(SetEnvironmentVariableA("KP_NEW1", "1"));
  ASSERT_TRUE(SetEnvironmentVariableA("KP_NEW2", "2"));
  ASSERT_TRUE(SetEnvironmentVariableA("KP_NEW1", "one"));  // changed in place, not moved
  LPSTR block = GetEnvironmentStringsA();
  ASSERT_NE(block, nullptr);
  std::vector<std::string> entries = BlockEntries(block);
  EXPECT_EQ(entries, platform::env::Entries());
  auto first = std::find(entries.begin(), entries.end(), "KP_NEW1=one");
  auto second = std::find(entries.begin(), entries.end(), "KP_NEW2=2");
  ASSERT_NE(first, entries.end());
  ASSERT_NE(second, entries.end());
  EXPECT_LT(first, second);
  EXPECT_NE(std::find(entries.begin(), entries.end(), "KP_EMPTY="), entries.end());
  EXPECT_TRUE(FreeEnvironmentStringsA(block));
}

struct BlockCase {
  std::string bytes;
  size_t limit;
  std::optional<std::vector<std::string>> entries;
};

TEST(EnvBlock, ParsesNulSeparatedBlocksWithinTheirBound) {
  using V = std::vector<std::string>;
  const BlockCase cases[] = {
      {std::string("A=1\0B=two words\0\0", 18), 32767, V{"A=1", "B=two words"}},
      {std::string("\0\0", 2), 32767, V{}},
      {std::string("=C:=C:\\x\0EMPTY=\0\0", 17), 32767, V{"=C:=C:\\x", "EMPTY="}},
      {std::string("A=1\0B=2\0\0", 9), 8, std::nullopt},  // no terminator within the bound
      {std::string("A=1\0B=2\0\0", 9), 9, V{"A=1", "B=2"}},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(platform::env::ParseBlock(c.bytes.data(), c.limit), c.entries);
  }
  EXPECT_EQ(platform::env::EntryName("=C:=C:\\x"), "=C:");
  EXPECT_EQ(platform::env::EntryName("PATH=/bin"), "PATH");
  EXPECT_EQ(platform::env::EntryName("junk"), "");
}

}  // namespace

namespace {

// A value set from a UTF-8 shell is read as GBK when it cannot be GBK; the
// GBK the system's own processes pass, and ASCII, are read as they are.
TEST(EnvFromLinux, Utf8ThatIsNotGbkIsReadAsGbk) {
  auto u8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
  struct Case {
    std::string set;
    std::string read;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {u8(u8"游"), "游"},                    // E6 B8 B8: a lead byte left alone, not GBK
      {u8(u8"游戏大厅 v2"), u8(u8"游戏大厅 v2")},  // also valid GBK: taken as it is
      {"游戏大厅", "游戏大厅"},              // GBK (the literal is GBK at run time)
      {std::string("\xFF\xFE", 2), std::string("\xFF\xFE", 2)},  // neither: as it is
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetEnvironmentVariableA("KP_LINUX", c.set.c_str()));
    char buffer[64] = {};
    DWORD n = GetEnvironmentVariableA("KP_LINUX", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), c.read) << c.set;
  }
  SetEnvironmentVariableA("KP_LINUX", nullptr);
}

using DesktopFolderTest = kernel_test::DesktopFixture;

// Writers make the desktop folder on first use; a reader (a watcher that
// outlives its desktop) finds none once it is gone and does not make it again.
TEST_F(DesktopFolderTest, WritersMakeTheFolderAndReadersDoNot) {
  namespace fs = std::filesystem;
  fs::remove_all(desktop_);
  EXPECT_EQ(platform::ExistingDesktopPath("entry"), "");
  EXPECT_FALSE(fs::exists(desktop_));

  EXPECT_EQ(platform::DesktopPath("entry"), desktop_ + "/entry");
  struct stat st{};
  ASSERT_EQ(stat(desktop_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(platform::ExistingDesktopPath("entry"), desktop_ + "/entry");

  // A folder open to others is made private before it is used; a file in
  // its place is no desktop for either.
  ASSERT_EQ(chmod(desktop_.c_str(), 0755), 0);
  EXPECT_EQ(platform::ExistingDesktopPath("entry"), desktop_ + "/entry");
  ASSERT_EQ(stat(desktop_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  fs::remove_all(desktop_);
  std::ofstream(desktop_) << "x";
  EXPECT_EQ(platform::ExistingDesktopPath("entry"), "");
  EXPECT_EQ(platform::DesktopPath("entry"), "");
}

}  // namespace
