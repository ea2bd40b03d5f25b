// One fixed implementation of each transcendental function the physics needs.
// The C library picks its sin/cos/tan/atan by CPU feature, so two machines may
// disagree in the last bit; these use only IEEE additions, multiplications and
// divisions in a fixed order (no contraction), so every machine gets the same
// float.
#pragma once

#include <cstdint>

namespace billiards::fixed_math {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Atan(float x);
// Correctly rounded by IEEE, given here so all square roots go one way.
float Sqrt(float x);

// Conversion toward zero; values beyond the i32 range saturate and NaN gives 0
// instead of the undefined conversion.
std::int32_t Trunc(float x);
std::int32_t Trunc(double x);

}  // namespace billiards::fixed_math

#ifdef __FAST_MATH__
#error "the billiards physics must be built without fast-math"
#endif
