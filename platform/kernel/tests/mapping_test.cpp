#include "platform/kernel/mapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "ipc_test_support.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/error.h"

namespace {

struct Mappings : ::testing::Test {
  void SetUp() override { setenv(platform::kEnvDesktop, desktop.path().c_str(), 1); }

  size_t EntriesOnDesktop() const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(desktop.path())) {
      count += entry.path().filename().string().rfind("map.", 0) == 0;
    }
    return count;
  }

  ipc_test::TempFolder desktop;
};

TEST_F(Mappings, CreateThenOpenSeesTheSameMemory) {
  HANDLE created = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 660, "LaunchBlock.1");
  ASSERT_NE(created, 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  char* writer = static_cast<char*>(MapViewOfFile(created, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(writer, nullptr);
  std::strcpy(writer, "block");

  // By create again (the existing one, with its own size), by open, and in the "Global\" namespace.
  HANDLE again = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 99999, "Global\\LaunchBlock.1");
  ASSERT_NE(again, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenFileMappingA(FILE_MAP_READ, FALSE, "LaunchBlock.1");
  ASSERT_NE(opened, 0u);
  for (HANDLE h : {again, opened}) {
    const char* reader = static_cast<const char*>(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader, "block");
    EXPECT_EQ(MapViewOfFile(h, FILE_MAP_READ, 0, 0, 661), nullptr);  // the size stays 660
    EXPECT_TRUE(UnmapViewOfFile(reader));
  }
  // A read-only handle gives no writable view.
  EXPECT_EQ(MapViewOfFile(opened, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Names are case-sensitive.
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "launchblock.1"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(UnmapViewOfFile(writer));
  EXPECT_FALSE(UnmapViewOfFile(writer));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
  for (HANDLE h : {created, again, opened}) CloseHandle(h);
}

TEST_F(Mappings, TheNameGoesWithTheLastHandleOrView) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Temporary");
  ASSERT_NE(mapping, 0u);
  void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(EntriesOnDesktop(), 1u);
  CloseHandle(mapping);
  // The view keeps the mapping alive.
  HANDLE reopened = OpenFileMappingA(FILE_MAP_READ, FALSE, "Temporary");
  EXPECT_NE(reopened, 0u);
  CloseHandle(reopened);
  UnmapViewOfFile(view);
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "Temporary"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(EntriesOnDesktop(), 0u);
}

TEST_F(Mappings, BadRequestsAreRefused) {
  struct Case {
    const char* what;
    DWORD protect, high, low;
    const char* name;
    DWORD error;
  } cases[] = {
      {"zero size", PAGE_READWRITE, 0, 0, "x", ERROR_INVALID_PARAMETER},
      {"no access", PAGE_NOACCESS, 0, 16, "x", ERROR_INVALID_PARAMETER},
      {"empty name", PAGE_READWRITE, 0, 16, "", ERROR_INVALID_NAME},
      {"only a namespace", PAGE_READWRITE, 0, 16, "Local\\", ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, c.protect, c.high, c.low, c.name), 0u) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
  EXPECT_EQ(CreateFileMappingA(0x100, nullptr, PAGE_READONLY, 0, 16, "x"), 0u);
  EXPECT_EQ(MapViewOfFile(0x7FFFFFF0, FILE_MAP_READ, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 8192, nullptr);
  ASSERT_NE(mapping, 0u);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 100, 0), nullptr);   // unaligned offset
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 8192, 0), nullptr);  // past the end
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 1, 0, 0), nullptr);
  void* tail = MapViewOfFile(mapping, FILE_MAP_READ, 0, 4096, 0);
  EXPECT_NE(tail, nullptr);
  UnmapViewOfFile(tail);
  CloseHandle(mapping);
}

TEST_F(Mappings, CopyOnWriteViewsKeepTheirChanges) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Copy");
  char* shared = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  char* copy = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, 0));
  ASSERT_TRUE(shared && copy);
  std::strcpy(shared, "one");
  std::strcpy(copy, "two");
  EXPECT_STREQ(shared, "one");
  UnmapViewOfFile(shared);
  UnmapViewOfFile(copy);
  CloseHandle(mapping);
}

TEST_F(Mappings, WrittenByOneProcessReadByTheOther) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 660, "Local\\session-42");
  ASSERT_NE(mapping, 0u);
  char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  std::strcpy(view, "launch \xc4\xe3\xba\xc3");

  ipc_test::Child peer("ipc_peer", {"map-reply", "session-42"});
  EXPECT_EQ(peer.ReadLine(), "launch \xc4\xe3\xba\xc3");
  EXPECT_EQ(peer.Wait(), 0);
  EXPECT_STREQ(view + std::strlen(view) + 1, "reply:launch \xc4\xe3\xba\xc3");
  UnmapViewOfFile(view);
  CloseHandle(mapping);
}

TEST_F(Mappings, AKilledHolderLeavesTheNameFree) {
  ipc_test::Child holder("ipc_peer", {"map-hold", "Held", "from the holder"});
  ASSERT_EQ(holder.ReadLine(), "ready");
  HANDLE seen = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Held");
  ASSERT_NE(seen, 0u);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  const char* view = static_cast<const char*>(MapViewOfFile(seen, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view, "from the holder");
  UnmapViewOfFile(view);
  CloseHandle(seen);  // the holder still has it: the name stays
  EXPECT_EQ(EntriesOnDesktop(), 1u);

  holder.Kill();
  holder.Wait();
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "Held"), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  HANDLE fresh = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "Held");
  ASSERT_NE(fresh, 0u);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  const char* empty = static_cast<const char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
  EXPECT_EQ(empty[0], '\0');
  UnmapViewOfFile(empty);
  CloseHandle(fresh);
}

TEST_F(Mappings, FilesAreNotLeftBehindOrOpenToOthers) {
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 100, "Private");
  size_t all = 0;
  for (const auto& entry : std::filesystem::directory_iterator(desktop.path())) {
    EXPECT_EQ(ipc_test::ModeOf(entry.path()), 0600u) << entry.path();
    ++all;
  }
  EXPECT_EQ(all, 1u);  // no temporary file stays
  CloseHandle(mapping);
  EXPECT_EQ(EntriesOnDesktop(), 0u);
}

}  // namespace
