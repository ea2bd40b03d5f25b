#include "frame/core/countdown_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace frame {
namespace {

using Reports = std::vector<std::pair<int32_t, int32_t>>;

// A game view that records the reports and stops the ids it is told to.
struct RecordingView {
  Reports reports;
  std::vector<int32_t> stop;
  CountdownTable::Report report() {
    return [this](int32_t id, int32_t seconds) {
      reports.emplace_back(id, seconds);
      for (int32_t s : stop) {
        if (s == id) return 1;
      }
      return 0;
    };
  }
};

TEST(CountdownTable, RunsDownToZeroThenEnds) {
  CountdownTable table;
  RecordingView view;
  EXPECT_EQ(table.Set(7, 3), 1);
  int32_t left = 0;
  for (int tick = 0; tick < 4; ++tick) {
    EXPECT_EQ(table.Get(7, &left), 1);
    table.Tick(view.report());
  }
  EXPECT_EQ(view.reports, (Reports{{7, 3}, {7, 2}, {7, 1}, {7, 0}}));
  EXPECT_EQ(table.Get(7, &left), 0);
  EXPECT_TRUE(table.empty());
}

TEST(CountdownTable, StopRestartOrderAndEarlyStop) {
  CountdownTable table;
  RecordingView view;
  EXPECT_EQ(table.Set(3, 0), 0);  // stopping an unknown id
  // Stopped and restarted before the tick: runs from 5.
  table.Set(7, 3);
  EXPECT_EQ(table.Set(7, 0), 1);
  EXPECT_EQ(table.Get(7, nullptr), 0);
  table.Set(7, 5);
  // Two ids tick in ascending order.
  table.Set(9, 2);
  table.Set(4, 2);
  table.Tick(view.report());
  EXPECT_EQ(view.reports, (Reports{{4, 2}, {7, 5}, {9, 2}}));
  // A non-zero answer stops at once and the entry is gone after the tick.
  view.stop = {7};
  view.reports.clear();
  table.Tick(view.report());
  EXPECT_EQ(view.reports, (Reports{{4, 1}, {7, 4}, {9, 1}}));
  EXPECT_EQ(table.Get(7, nullptr), 0);
  int32_t left = 0;
  EXPECT_EQ(table.Get(9, &left), 1);
  EXPECT_EQ(left, 0);
}

TEST(CountdownTable, NegativeStartNeverEnds) {
  CountdownTable table;
  RecordingView view;
  table.Set(1, -2);
  for (int tick = 0; tick < 5; ++tick) table.Tick(view.report());
  EXPECT_EQ(view.reports.back(), (std::pair<int32_t, int32_t>{1, -6}));
  int32_t left = 0;
  EXPECT_EQ(table.Get(1, &left), 1);
  EXPECT_EQ(left, -7);
  // Without a game view the countdown still counts and ends.
  table.Set(2, 1);
  table.Tick(nullptr);
  table.Tick(nullptr);
  EXPECT_EQ(table.Get(2, nullptr), 0);
}

}  // namespace
}  // namespace frame
