// The stepping of one-colour blends through 8-bit coverage (glyphs' black
// boxes) over 32-bit pixels, eight pixels a step in AVX2 for callers that
// checked the processor has it. The blend of a step is the caller's: a
// `Step` whose `__m256i operator()(__m128i bytes, __m256i d) const` (built
// for AVX2) turns eight pixels and their coverage bytes (the low 64 bits
// of `bytes`) into the new pixels. Only an area's pixels and coverage bytes
// are read and written; a step whose coverage is all 0 is skipped, so the
// blend must leave pixels of coverage 0 as they are.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::gdi::coverage {

// n (1 to 8) coverage bytes, the rest 0: loads of 8, 4, 2 and 1 bytes
// (bytes gathered through memory would wait on a failed store forwarding).
template <int n>
__attribute__((always_inline)) inline uint64_t ReadBytes(const uint8_t* p) {
  uint64_t bytes = 0;
  if constexpr (n == 8) {
    std::memcpy(&bytes, p, 8);
    return bytes;
  }
  constexpr int at = n >= 4 ? 4 : 0;
  if constexpr (n >= 4) {
    uint32_t four;
    std::memcpy(&four, p, 4);
    bytes = four;
  }
  if constexpr (n - at >= 2) {
    uint16_t two;
    std::memcpy(&two, p + at, 2);
    bytes |= uint64_t{two} << (8 * at);
  }
  if constexpr ((n - at) % 2 == 1) bytes |= uint64_t{p[n - 1]} << (8 * (n - 1));
  return bytes;
}

// The first n (1 to 4) pixels at p, the other lanes 0.
template <int n>
__attribute__((always_inline, target("avx2"))) inline __m128i LoadPart(const uint32_t* p) {
  if constexpr (n == 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  else if constexpr (n == 1) return _mm_cvtsi32_si128(static_cast<int>(p[0]));
  else if constexpr (n == 2) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  else return _mm_insert_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), static_cast<int>(p[2]), 2);
}

// The low n (1 to 4) lanes out to p; nothing past them is written.
template <int n>
__attribute__((always_inline, target("avx2"))) inline void StorePart(uint32_t* p, __m128i v) {
  if constexpr (n == 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  } else if constexpr (n == 1) {
    p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if constexpr (n == 3) p[2] = static_cast<uint32_t>(_mm_extract_epi32(v, 2));
  }
}

// The whole steps of eight of a row.
template <class Step>
__attribute__((always_inline, target("avx2"))) inline void WholeSteps(const Step& step, uint32_t* dst, const uint8_t* coverage,
                                                       int32_t count) {
  for (int32_t i = 0; i < count; i += 8) {
    const uint64_t eight = ReadBytes<8>(coverage + i);
    if (eight == 0) continue;
    __m256i* at = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(at, step(_mm_cvtsi64_si128(static_cast<long long>(eight)), _mm256_loadu_si256(at)));
  }
}

// One step over na pixels at `a` (lanes 0 to 3) and nb at `b` (lanes 4 to
// 7), their coverage bytes in the low and high halves of `bytes`.
template <int na, int nb, class Step>
__attribute__((always_inline, target("avx2"))) inline void SplitStep(const Step& step, uint32_t* a, uint32_t* b, uint64_t bytes) {
  if (bytes == 0) return;
  const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(LoadPart<na>(a)), LoadPart<nb>(b), 1);
  const __m256i out = step(_mm_cvtsi64_si128(static_cast<long long>(bytes)), d);
  StorePart<na>(a, _mm256_castsi256_si128(out));
  StorePart<nb>(b, _mm256_extracti128_si256(out, 1));
}

// na pixels at `a` alone in lanes 0 to 3 (the upper lanes without coverage).
template <int na, class Step>
__attribute__((always_inline, target("avx2"))) inline void HalfStep(const Step& step, uint32_t* a, uint64_t bytes) {
  if (bytes == 0) return;
  const __m256i out = step(_mm_cvtsi64_si128(static_cast<long long>(bytes)), _mm256_castsi128_si256(LoadPart<na>(a)));
  StorePart<na>(a, _mm256_castsi256_si128(out));
}

// `rows` rows of `count` pixels from `dst` (rows `dst_stride` pixels
// apart) through coverage rows `coverage_stride` bytes apart, the rows
// ending in `rest` (count % 8) pixels past the whole steps: five to seven
// make one step of a row's last pixels, one to four the step of two rows'
// last pixels, so two rows of a glyph twelve pixels wide take three steps.
template <int rest, class Step>
__attribute__((target("avx2"))) inline void StepRows(const Step& step, uint32_t* dst, ptrdiff_t dst_stride,
                                                     const uint8_t* coverage, ptrdiff_t coverage_stride,
                                                     int32_t count, int32_t rows) {
  const int32_t whole = count - rest;
  int32_t row = 0;
  if constexpr (rest > 0 && rest <= 4) {
    for (; row + 2 <= rows; row += 2, dst += 2 * dst_stride, coverage += 2 * coverage_stride) {
      WholeSteps(step, dst, coverage, whole);
      WholeSteps(step, dst + dst_stride, coverage + coverage_stride, whole);
      SplitStep<rest, rest>(
          step, dst + whole, dst + dst_stride + whole,
          ReadBytes<rest>(coverage + whole) | ReadBytes<rest>(coverage + coverage_stride + whole) << 32);
    }
  }
  for (; row < rows; ++row, dst += dst_stride, coverage += coverage_stride) {
    WholeSteps(step, dst, coverage, whole);
    if constexpr (rest > 4)
      SplitStep<4, rest - 4>(step, dst + whole, dst + whole + 4, ReadBytes<rest>(coverage + whole));
    else if constexpr (rest > 0)
      HalfStep<rest>(step, dst + whole, ReadBytes<rest>(coverage + whole));
  }
}

// An area of `count` x `rows` pixels, whatever its width.
template <class Step>
__attribute__((target("avx2"))) inline void StepArea(const Step& step, uint32_t* dst, ptrdiff_t dst_stride,
                                                     const uint8_t* coverage, ptrdiff_t coverage_stride,
                                                     int32_t count, int32_t rows) {
  switch (count & 7) {
    case 0: return StepRows<0>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 1: return StepRows<1>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 2: return StepRows<2>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 3: return StepRows<3>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 4: return StepRows<4>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 5: return StepRows<5>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    case 6: return StepRows<6>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
    default: return StepRows<7>(step, dst, dst_stride, coverage, coverage_stride, count, rows);
  }
}

// The coverage bytes spread over the 16-bit lanes of eight widened pixels:
// `lo` for pixels 0, 1 | 4, 5 and `hi` for 2, 3 | 6, 7, as the in-lane
// unpacks of the pixels place them.
struct Spread {
  __m256i lo, hi;
};

__attribute__((always_inline, target("avx2"))) inline Spread SpreadBytes(__m128i bytes) {
  constexpr char z = -1;  // a shuffle index with its top bit set writes 0
  const __m256i both = _mm256_broadcastq_epi64(bytes);
  return {_mm256_shuffle_epi8(both, _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z,  //
                                                     4, z, 4, z, 4, z, 4, z, 5, z, 5, z, 5, z, 5, z)),
          _mm256_shuffle_epi8(both, _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z,  //
                                                     6, z, 6, z, 6, z, 6, z, 7, z, 7, z, 7, z, 7, z))};
}

// Each coverage byte's "is 0" (or "is 255") as a mask over its pixel's 32 bits.
__attribute__((always_inline, target("avx2"))) inline __m256i BytesEqual(__m128i bytes, char value) {
  return _mm256_cvtepi8_epi32(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(value)));
}

}  // namespace platform::gdi::coverage
