// GoogleTest checks of automation results that print the reason (the
// windows present, the element tree, the pictures) when they fail; more can
// be streamed after them like after any check.
//   ASSERT_DONE(automation::Click(*button));
//   EXPECT_DONE(automation::WaitUntil(closed, "the window closed")) << "after the click";
#pragma once

#include <gtest/gtest.h>

#define EXPECT_DONE(expr)                                                   \
  switch (0)                                                              \
  case 0:                                                                 \
  default:                                                                \
    if (const auto& automation_done_ = (expr); automation_done_) {        \
    } else                                                                \
      ADD_FAILURE() << #expr << " failed: " << automation_done_.error()
#define ASSERT_DONE(expr)                                                   \
  switch (0)                                                              \
  case 0:                                                                 \
  default:                                                                \
    if (const auto& automation_done_ = (expr); automation_done_) {        \
    } else                                                                \
      FAIL() << #expr << " failed: " << automation_done_.error()
