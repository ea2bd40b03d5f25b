/*
 * Computes single-precision trigonometry, square roots and float-to-integer truncation, with the
 * trigonometric work done in double by series and rounded to float at the end. Sine, cosine and
 * tangent share one path: a range check, reduction to a quadrant plus a small remainder, then the
 * series that the quadrant selects. Angles outside the accepted range come back as NaN, while
 * Trunc clamps its result instead.
 */
#include "billiards/physics/fixed_math.h"

#include <cmath>
#include <limits>

namespace billiards::fixed_math {
namespace {

// With 33 significant bits, k * kHalfPiHigh is exact in a 53-bit double for k below 2^20, so
// Reduce loses nothing to rounding in that product.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // first 33 bits of pi/2
constexpr double kHalfPiLow = 6.07710050650619224932e-11;   // pi/2 - kHalfPiHigh
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
constexpr double kHalfPi = 1.57079632679489655800e+00;

// Taylor series on |r| <= pi/4, evaluated by Horner's rule in double.
double SinSeries(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 1307674368000.0;  // 1/15!
  sum = sum * -r2 + 1.0 / 6227020800.0;
  sum = sum * -r2 + 1.0 / 39916800.0;
  sum = sum * -r2 + 1.0 / 362880.0;
  sum = sum * -r2 + 1.0 / 5040.0;
  sum = sum * -r2 + 1.0 / 120.0;
  sum = sum * -r2 + 1.0 / 6.0;
  sum = sum * -r2 + 1.0;
  return sum * r;
}

double CosSeries(double r) {
  const double r2 = r * r;
  double sum = 1.0 / 20922789888000.0;  // 1/16!
  sum = sum * -r2 + 1.0 / 87178291200.0;
  sum = sum * -r2 + 1.0 / 479001600.0;
  sum = sum * -r2 + 1.0 / 3628800.0;
  sum = sum * -r2 + 1.0 / 40320.0;
  sum = sum * -r2 + 1.0 / 720.0;
  sum = sum * -r2 + 1.0 / 24.0;
  sum = sum * -r2 + 0.5;
  return sum * -r2 + 1.0;
}

// x = quadrant * pi/2 + r, |r| <= pi/4 (for the angles of a table: |x| far
// below 2^20, where the two-part reduction is exact enough).
struct Reduced {
  int quadrant;
  double r;
};

Reduced Reduce(double x) {
  const double k = std::nearbyint(x * kTwoOverPi);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const long long q = static_cast<long long>(k);
  // C++ % keeps the sign of the dividend: k = -2 gives -2, and adding 4 turns it into 2. A bare -2
  // would fall into the default case of the switches.
  return {static_cast<int>(((q % 4) + 4) % 4), r};
}

// x = 2 gives k = 1 and r = 0.4292, so the result is cos(0.4292) = 0.9093.
double SinDouble(double x) {
  const Reduced red = Reduce(x);
  switch (red.quadrant) {
    case 0: return SinSeries(red.r);
    case 1: return CosSeries(red.r);
    case 2: return -SinSeries(red.r);
    default: return -CosSeries(red.r);
  }
}

double CosDouble(double x) {
  const Reduced red = Reduce(x);
  switch (red.quadrant) {
    case 0: return CosSeries(red.r);
    case 1: return -SinSeries(red.r);
    case 2: return -CosSeries(red.r);
    default: return SinSeries(red.r);
  }
}

bool Reducible(float x) { return std::isfinite(x) && std::fabs(x) < 1048576.0f; }

}  // namespace

float Sin(float x) {
  if (!Reducible(x)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(SinDouble(x));
}

float Cos(float x) {
  if (!Reducible(x)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(CosDouble(x));
}

float Tan(float x) {
  if (!Reducible(x)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(SinDouble(x) / CosDouble(x));
}

// x = 2 is inverted to 0.5, then becomes -0.3333 with offset pi/4, which gives 0.4636; subtracting
// that from pi/2 yields 1.1071. An infinite x inverts to 0 and returns plus or minus pi/2.
float Atan(float x) {
  if (std::isnan(x)) return x;
  double a = std::fabs(static_cast<double>(x));
  double offset = 0.0;
  bool inverted = false;
  if (a > 1.0) {
    a = 1.0 / a;
    inverted = true;
  }
  // atan(a) = pi/4 + atan((a - 1) / (a + 1)) brings a below tan(pi/8).
  if (a > 0.41421356237309503) {
    a = (a - 1.0) / (a + 1.0);
    offset = kQuarterPi;
  }
  // Two halvings, atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), leave |a| < 0.1.
  a = a / (1.0 + std::sqrt(1.0 + a * a));
  a = a / (1.0 + std::sqrt(1.0 + a * a));
  const double a2 = a * a;
  double sum = 0.0;
  for (int n = 12; n >= 0; --n) sum = sum * -a2 + 1.0 / (2 * n + 1);
  double result = 4.0 * (sum * a) + offset;
  if (inverted) result = kHalfPi - result;
  return static_cast<float>(x < 0.0f ? -result : result);
}

float Sqrt(float x) { return std::sqrt(x); }

// Rounds toward zero, so -2.7 becomes -2. The limits are tested before the cast because casting
// NaN or an out-of-range double to an integer is undefined behaviour.
std::int32_t Trunc(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

std::int32_t Trunc(float x) { return Trunc(static_cast<double>(x)); }

}  // namespace billiards::fixed_math
