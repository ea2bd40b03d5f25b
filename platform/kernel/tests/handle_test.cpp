/*
 * Checks that several handles can refer to one shared object and that each handle closes exactly
 * once. A probe object counts the close notifications, which shows when the table regards a handle
 * as the last one.
 */
#include "platform/kernel/handle.h"

#include "platform/kernel/error.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Probe : platform::KernelObject {
  platform::HandleKind Kind() const override { return platform::HandleKind::Other; }
  // last is true when no other handle refers to the object any more.
  void OnHandleClosed(bool last) override { (last ? last_closes : other_closes)++; }
  int last_closes = 0;
  int other_closes = 0;
};

TEST(HandleTable, IdsAreDistinctSmallAndClosedOnce) {
  auto probe = std::make_shared<Probe>();
  std::set<HANDLE> ids;
  for (int i = 0; i < 3; ++i) {
    HANDLE h = platform::HandleTable::Add(probe);
    ASSERT_NE(h, 0u);
    EXPECT_LT(h, 0x80000000u);
    EXPECT_EQ(h % 4, 0u);
    ids.insert(h);
  }
  EXPECT_EQ(ids.size(), 3u);
  HANDLE dup = platform::HandleTable::Duplicate(*ids.begin());
  ASSERT_NE(dup, 0u);
  EXPECT_EQ(platform::HandleTable::Get(dup), probe);
  EXPECT_EQ(platform::HandleTable::GetAs<Probe>(dup, platform::HandleKind::Other), probe);
  // The object is found, but its kind differs from the one asked for, so the result is null.
  EXPECT_EQ(platform::HandleTable::GetAs<Probe>(dup, platform::HandleKind::File), nullptr);

  for (HANDLE h : ids) EXPECT_TRUE(CloseHandle(h));
  // The duplicate still refers to the probe, so three closes count as other and only the fourth as
  // last.
  EXPECT_EQ(probe->last_closes, 0);
  EXPECT_EQ(probe->other_closes, 3);
  EXPECT_TRUE(CloseHandle(dup));
  EXPECT_EQ(probe->last_closes, 1);

  SetLastError(0);
  EXPECT_FALSE(CloseHandle(dup));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_EQ(platform::HandleTable::Get(dup), nullptr);
}

TEST(HandleTable, NonStreamObjectsRefuseReadAndWrite) {
  Probe probe;
  char buffer[4];
  // A nonzero start value shows that the refused read sets the count to 0.
  DWORD done = 7;
  EXPECT_FALSE(probe.Read(buffer, sizeof(buffer), &done, nullptr));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(probe.Write(buffer, sizeof(buffer), &done, nullptr));
  EXPECT_FALSE(probe.Flush());
}

}  // namespace
