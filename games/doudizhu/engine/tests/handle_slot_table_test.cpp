#include "doudizhu/engine/slots/handle_slot_table.h"

#include <gtest/gtest.h>

namespace doudizhu::engine {
namespace {

TEST(HandleSlotTable, FreedSlotIsReusedFirstThenTheSearchGoesOn) {
  HandleSlotTable table;
  ASSERT_EQ(table.Init(8), 1);
  EXPECT_EQ(table.Allocate(10), 0);
  EXPECT_EQ(table.Allocate(11), 1);
  EXPECT_EQ(table.Allocate(12), 2);
  table.Free(1);
  EXPECT_EQ(table.Get(1), 0u);
  EXPECT_EQ(table.Allocate(21), 1);
  EXPECT_EQ(table.Allocate(13), 3);
  EXPECT_EQ(table.count(), 4u);
  EXPECT_EQ(table.Get(1), 21u);
}

TEST(HandleSlotTable, RefusalsLeaveTheTableAsItWas) {
  HandleSlotTable table;
  EXPECT_EQ(table.Allocate(5), -1);  // not initialised
  EXPECT_EQ(table.Init(0), 0);
  EXPECT_EQ(table.Init(65536), 0);
  ASSERT_EQ(table.Init(2), 1);
  EXPECT_EQ(table.Init(2), 0);
  EXPECT_EQ(table.Allocate(0), -1);
  EXPECT_EQ(table.count(), 0u);
  EXPECT_EQ(table.Allocate(7), 0);
  EXPECT_EQ(table.Allocate(8), 1);
  EXPECT_EQ(table.Allocate(9), -1);  // full
  EXPECT_EQ(table.Get(table.capacity()), 0u);
  table.Free(2);  // beyond the capacity
  EXPECT_EQ(table.count(), 2u);
  EXPECT_EQ(table.Swap(0, 1), 1);
  EXPECT_EQ(table.Get(0), 8u);
  table.Free(0);
  table.Free(0);  // already free
  EXPECT_EQ(table.count(), 1u);
  EXPECT_EQ(table.Swap(0, 1), 0);
}

TEST(HandleSlotTable, TheLargestTableFillsEverySlot) {
  HandleSlotTable table;
  ASSERT_EQ(table.Init(HandleSlotTable::kMaxCapacity), 1);
  for (uint32_t i = 0; i < HandleSlotTable::kMaxCapacity; ++i) ASSERT_EQ(table.Allocate(i + 1), static_cast<int32_t>(i));
  EXPECT_EQ(table.Allocate(1), -1);
  table.Free(40000);
  EXPECT_EQ(table.Allocate(99), 40000);
}

}  // namespace
}  // namespace doudizhu::engine
