// Coverage kernels: one colour blended through 8-bit coverage, four pixels
// a step in SSE2 and eight in AVX2 (the layer's coverage stepping, where
// the one to four pixels left at the ends of two rows share a step).
// Pixels short of a whole group are read and written by the pixel. A group
// whose coverage bytes are all 0 is neither read nor written: every rule
// leaves such pixels as they are.
#include "bitmap/kernels_scalar.h"
#include "bitmap/sse2_lanes.h"
#include "platform/gdi/coverage_steps.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstring>
#include <span>

namespace engine::blend {
namespace {

using namespace sse2;

enum class CoverageMode { kTint, kAdd, kSub };

// The coverage of one to three bytes in the low lanes, the rest 0.
inline uint32_t ReadFewBytes(const uint8_t* p, int32_t n) {
  uint32_t bytes = p[0];
  if (n > 1) bytes |= uint32_t{p[1]} << 8;
  if (n > 2) bytes |= uint32_t{p[2]} << 16;
  return bytes;
}

// A mask byte per pixel (the low four) widened to the pixel's 32 bits.
inline __m128i WidenByteMask(__m128i bytes) {
  bytes = _mm_unpacklo_epi8(bytes, bytes);
  return _mm_unpacklo_epi16(bytes, bytes);
}

// Four pixels of one colour through their coverage. Under an opaque colour
// the rounded effective alpha is the coverage itself.
template <CoverageMode mode, bool opaque>
class Block4 {
 public:
  explicit Block4(uint32_t color)
      : color_(_mm_set1_epi32(static_cast<int>(color))),
        color16_(Lo(_mm_set1_epi32(static_cast<int>(color & 0x00FFFFFFu)))),
        alpha16_(_mm_set1_epi16(static_cast<short>(color >> 24))) {}

  // `coverage` holds the four bytes in its low 32 bits.
  __m128i operator()(__m128i coverage, __m128i d) const {
    __m128i words = _mm_unpacklo_epi8(coverage, _mm_setzero_si128());
    __m128i pairs = _mm_unpacklo_epi16(words, words);
    __m128i e_lo = Effect(_mm_unpacklo_epi32(pairs, pairs)), e_hi = Effect(_mm_unpackhi_epi32(pairs, pairs));
    if constexpr (mode == CoverageMode::kTint) {
      __m128i out = KeepDestinationAlpha(Pack(Mix16(color16_, Lo(d), e_lo), Mix16(color16_, Hi(d), e_hi)), d);
      if constexpr (opaque)
        out = Select(WidenByteMask(_mm_cmpeq_epi8(coverage, _mm_set1_epi8(-1))), color_, out);
      return Select(WidenByteMask(_mm_cmpeq_epi8(coverage, _mm_setzero_si128())), d, out);
    } else {
      // The colour's alpha lane is 0: the destination's alpha stays.
      __m128i t = Pack(Scale16(color16_, e_lo), Scale16(color16_, e_hi));
      return mode == CoverageMode::kAdd ? _mm_adds_epu8(d, t) : _mm_subs_epu8(d, t);
    }
  }

 private:
  __m128i Effect(__m128i a16) const {
    if constexpr (opaque) return a16;
    else return Effective<RoundedAlpha>(a16, alpha16_);
  }

  __m128i color_, color16_, alpha16_;
};

// The groups of four of a row, then its one to three last pixels.
template <class Block>
inline void Sse2Row(uint32_t* dst, const uint8_t* coverage, int32_t count, const Block& block) {
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + i, 4);
    if (four != 0) Store(dst + i, block(_mm_cvtsi32_si128(static_cast<int>(four)), Load(dst + i)));
  }
  if (const int32_t left = count - i; left > 0) {
    if (uint32_t few = ReadFewBytes(coverage + i, left); few != 0)
      StoreFew(dst + i, block(_mm_cvtsi32_si128(static_cast<int>(few)), LoadFew(dst + i, left)), left);
  }
}

template <CoverageMode mode, bool opaque>
void Sse2Areas(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride, uint32_t color) {
  const Block4<mode, opaque> block(color);
  for (int32_t k = 0; k < n; ++k) {
    uint32_t* dst = areas[k].dst;
    const uint8_t* coverage = areas[k].coverage;
    for (int32_t row = 0; row < areas[k].rows; ++row, dst += dst_stride, coverage += areas[k].coverageStride)
      Sse2Row(dst, coverage, areas[k].count, block);
  }
}

// (c x e + d x (255 - e)) >> 8 per 16-bit lane, the destination's alpha
// lanes kept.
__attribute__((target("avx2"))) inline __m256i Mix16Avx2(__m256i c16, __m256i d16, __m256i e) {
  __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), e);
  __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(c16, e), _mm256_mullo_epi16(d16, inverse));
  return _mm256_blend_epi16(_mm256_srli_epi16(sum, 8), d16, 0x88);
}

// Eight pixels through their coverage, the same rules as Block4.
template <CoverageMode mode, bool opaque>
class Step8 {
 public:
  __attribute__((target("avx2"))) explicit Step8(uint32_t color)
      : color32_(_mm256_set1_epi32(static_cast<int>(color))),
        color16_(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(color & 0x00FFFFFFu)),
                                      _mm256_setzero_si256())),
        alpha16_(_mm256_set1_epi16(static_cast<short>(color >> 24))) {}

  __attribute__((always_inline, target("avx2"))) __m256i operator()(__m128i bytes, __m256i d) const {
    using platform::gdi::coverage::BytesEqual;
    platform::gdi::coverage::Spread e = platform::gdi::coverage::SpreadBytes(bytes);
    if constexpr (!opaque) {
      e.lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(e.lo, alpha16_), alpha16_), 8);
      e.hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(e.hi, alpha16_), alpha16_), 8);
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i d_lo = _mm256_unpacklo_epi8(d, zero), d_hi = _mm256_unpackhi_epi8(d, zero);
    if constexpr (mode == CoverageMode::kTint) {
      __m256i out = _mm256_packus_epi16(Mix16Avx2(color16_, d_lo, e.lo), Mix16Avx2(color16_, d_hi, e.hi));
      if constexpr (opaque) out = _mm256_blendv_epi8(out, color32_, BytesEqual(bytes, -1));
      return _mm256_blendv_epi8(out, d, BytesEqual(bytes, 0));
    } else {
      __m256i t = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(color16_, e.lo), 8),
                                      _mm256_srli_epi16(_mm256_mullo_epi16(color16_, e.hi), 8));
      return mode == CoverageMode::kAdd ? _mm256_adds_epu8(d, t) : _mm256_subs_epu8(d, t);
    }
  }

 private:
  __m256i color32_, color16_, alpha16_;
};

template <CoverageMode mode, bool opaque>
__attribute__((target("avx2"))) void Avx2Areas(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride,
                                               uint32_t color) {
  const Step8<mode, opaque> step(color);
  for (const CoverageArea& area : std::span(areas, static_cast<size_t>(n)))
    platform::gdi::coverage::StepArea(step, area.dst, dst_stride, area.coverage, area.coverageStride, area.count,
                                      area.rows);
}

// The build for the colour's alpha: opaque or not.
template <CoverageKernel opaque, CoverageKernel translucent>
void ByColourAlpha(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride, uint32_t color) {
  ((color >> 24) == 255 ? opaque : translucent)(areas, n, dst_stride, color);
}

template <CoverageMode mode>
constexpr CoverageKernel kSse2 = ByColourAlpha<Sse2Areas<mode, true>, Sse2Areas<mode, false>>;
template <CoverageMode mode>
constexpr CoverageKernel kAvx2 = ByColourAlpha<Avx2Areas<mode, true>, Avx2Areas<mode, false>>;

CoverageKernelSet ActiveSet() {
  __builtin_cpu_init();  // the first draw may run among the constructors
  if (!__builtin_cpu_supports("avx2")) return Sse2CoverageKernels();
  return {kAvx2<CoverageMode::kTint>, kAvx2<CoverageMode::kAdd>, kAvx2<CoverageMode::kSub>,
          kAvx2<CoverageMode::kTint>};
}

}  // namespace

const CoverageKernelSet& Sse2CoverageKernels() {
  static const CoverageKernelSet set = {kSse2<CoverageMode::kTint>, kSse2<CoverageMode::kAdd>,
                                        kSse2<CoverageMode::kSub>, kSse2<CoverageMode::kTint>};
  return set;
}

const CoverageKernelSet& ActiveCoverageKernels() {
  static const CoverageKernelSet set = ActiveSet();
  return set;
}

}  // namespace engine::blend
