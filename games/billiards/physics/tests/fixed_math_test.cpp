/*
 * Checks the physics' own sine, cosine, tangent, arctangent and truncation. The trigonometric
 * results are compared with the C library's double versions through ExpectClose, which allows a
 * small error; the truncation cases and the arctangent of infinity must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "billiards/physics/fixed_math.h"

namespace billiards::fixed_math {
namespace {

// Within two single-precision steps of the C library's double result.
void ExpectClose(float ours, double reference) {
  const float expected = static_cast<float>(reference);
  // The distance to a neighbouring float gives the step at this magnitude. The extra 1e-7 matters
  // near zero, for instance for the sine close to pi, where the steps become far smaller. A NaN
  // result fails, because the comparison is then false.
  EXPECT_LE(std::fabs(ours - expected), 2.0f * std::fabs(std::nextafter(expected, 2.0f * expected + 1.0f) - expected) + 1e-7f)
      << ours << " against " << expected;
}

TEST(BilliardsFixedMath, TrigonometryAgreesWithTheLibraryOverTheTablesAngles) {
  for (int step = -4000; step <= 4000; ++step) {
    const float x = static_cast<float>(step) * 0.0017f;  // about -6.8 to 6.8 rad
    SCOPED_TRACE(x);
    ExpectClose(Sin(x), std::sin(static_cast<double>(x)));
    ExpectClose(Cos(x), std::cos(static_cast<double>(x)));
  }
  // Stops one degree short of 90 on both sides, where the tangent has its poles.
  for (int degrees = -89; degrees <= 89; ++degrees) {
    const float x = static_cast<float>(degrees) / 180.0f * 3.1415927f;
    SCOPED_TRACE(degrees);
    ExpectClose(Tan(x), std::tan(static_cast<double>(x)));
  }
}

TEST(BilliardsFixedMath, ArctangentOfSlopesOfEverySize) {
  for (float slope : {0.0f, 1e-6f, 0.1f, 0.41f, 0.42f, 0.8f, 1.0f, 1.2f, 2.5f, 12.0f, 300.0f, 1e7f, 1e30f}) {
    SCOPED_TRACE(slope);
    ExpectClose(Atan(slope), std::atan(static_cast<double>(slope)));
    ExpectClose(Atan(-slope), std::atan(-static_cast<double>(slope)));
  }
  EXPECT_EQ(Atan(std::numeric_limits<float>::infinity()), static_cast<float>(std::atan(INFINITY)));
}

// A plain cast of NaN or of a value beyond int32 is undefined in C++, so Trunc has to fix these
// results itself: the nearest limit for large values and 0 for NaN.
TEST(BilliardsFixedMath, TruncationGoesTowardZeroAndSaturates) {
  EXPECT_EQ(Trunc(2.99f), 2);
  EXPECT_EQ(Trunc(-2.99f), -2);
  EXPECT_EQ(Trunc(-0.5), 0);
  EXPECT_EQ(Trunc(1e20f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Trunc(-1e20f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Trunc(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace billiards::fixed_math
