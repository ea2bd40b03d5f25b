// Coverage kernels: one colour blended through 8-bit coverage, four pixels
// a step in SSE2 and eight in AVX2 (there the one to four pixels left at
// the ends of two rows share a step). Pixels short of a whole group are
// read and written by the pixel. A group whose coverage bytes are all 0 is
// neither read nor written: every rule leaves such pixels as they are.
#include "bitmap/kernels_scalar.h"
#include "bitmap/sse2_lanes.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstring>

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

// The AVX2 build's constants for one colour.
struct Wide {
  __m256i color32, color16, alpha16, full, spreadLo, spreadHi;
};

// (c x e + d x (255 - e)) >> 8 per 16-bit lane, the destination's alpha
// lanes kept.
__attribute__((target("avx2"))) inline __m256i Mix16Avx2(__m256i c16, __m256i d16, __m256i e, __m256i full) {
  __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(c16, e), _mm256_mullo_epi16(d16, _mm256_sub_epi16(full, e)));
  return _mm256_blend_epi16(_mm256_srli_epi16(sum, 8), d16, 0x88);
}

// Eight pixels through their eight coverage bytes (the low 64 bits of
// `bytes`): the bytes are shuffled straight into the 16-bit lanes of the
// widened pixels (pixels 0, 1 | 4, 5 and 2, 3 | 6, 7, as the in-lane
// unpacks place them); the same rules as Block4.
template <CoverageMode mode, bool opaque>
__attribute__((target("avx2"))) inline __m256i Blend8(const Wide& w, __m128i bytes, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i both = _mm256_broadcastq_epi64(bytes);
  __m256i e_lo = _mm256_shuffle_epi8(both, w.spreadLo), e_hi = _mm256_shuffle_epi8(both, w.spreadHi);
  if constexpr (!opaque) {
    e_lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(e_lo, w.alpha16), w.alpha16), 8);
    e_hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(e_hi, w.alpha16), w.alpha16), 8);
  }
  const __m256i d_lo = _mm256_unpacklo_epi8(d, zero), d_hi = _mm256_unpackhi_epi8(d, zero);
  if constexpr (mode == CoverageMode::kTint) {
    __m256i out =
        _mm256_packus_epi16(Mix16Avx2(w.color16, d_lo, e_lo, w.full), Mix16Avx2(w.color16, d_hi, e_hi, w.full));
    if constexpr (opaque)
      out = _mm256_blendv_epi8(out, w.color32, _mm256_cvtepi8_epi32(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))));
    return _mm256_blendv_epi8(out, d, _mm256_cvtepi8_epi32(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
  } else {
    __m256i t = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(w.color16, e_lo), 8),
                                    _mm256_srli_epi16(_mm256_mullo_epi16(w.color16, e_hi), 8));
    return mode == CoverageMode::kAdd ? _mm256_adds_epu8(d, t) : _mm256_subs_epu8(d, t);
  }
}

// The first n (1 to 4) pixels at p, the other lanes 0.
template <int n>
__attribute__((target("avx2"))) inline __m128i LoadPart(const uint32_t* p) {
  if constexpr (n == 4) return Load(p);
  else if constexpr (n == 1) return _mm_cvtsi32_si128(static_cast<int>(p[0]));
  else if constexpr (n == 2) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  else return _mm_insert_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), static_cast<int>(p[2]), 2);
}

// The low n (1 to 4) lanes out to p; nothing past them is written.
template <int n>
__attribute__((target("avx2"))) inline void StorePart(uint32_t* p, __m128i v) {
  if constexpr (n == 4) {
    Store(p, v);
  } else if constexpr (n == 1) {
    p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
  } else {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if constexpr (n == 3) p[2] = static_cast<uint32_t>(_mm_extract_epi32(v, 2));
  }
}

// n (1 to 8) coverage bytes, the rest 0: loads of 4, 2 and 1 bytes (bytes
// gathered through memory would wait on a failed store forwarding).
template <int n>
inline uint64_t ReadBytes(const uint8_t* p) {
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

// The whole steps of eight of a row.
template <CoverageMode mode, bool opaque>
__attribute__((target("avx2"))) inline void WholeSteps(const Wide& w, uint32_t* dst, const uint8_t* coverage,
                                                       int32_t count) {
  for (int32_t i = 0; i < count; i += 8) {
    const uint64_t eight = ReadBytes<8>(coverage + i);
    if (eight == 0) continue;
    __m256i* at = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(
        at, Blend8<mode, opaque>(w, _mm_cvtsi64_si128(static_cast<long long>(eight)), _mm256_loadu_si256(at)));
  }
}

// One step over a pixels at `a` (lanes 0 to 3) and b at `b` (lanes 4 to
// 7), their coverage bytes in the low and high halves of `bytes`.
template <CoverageMode mode, bool opaque, int na, int nb>
__attribute__((target("avx2"))) inline void SplitStep(const Wide& w, uint32_t* a, uint32_t* b, uint64_t bytes) {
  if (bytes == 0) return;
  const __m256i d = _mm256_inserti128_si256(_mm256_castsi128_si256(LoadPart<na>(a)), LoadPart<nb>(b), 1);
  const __m256i out = Blend8<mode, opaque>(w, _mm_cvtsi64_si128(static_cast<long long>(bytes)), d);
  StorePart<na>(a, _mm256_castsi256_si128(out));
  StorePart<nb>(b, _mm256_extracti128_si256(out, 1));
}

// The odd last row's pixels alone in lanes 0 to 3.
template <CoverageMode mode, bool opaque, int na>
__attribute__((target("avx2"))) inline void HalfStep(const Wide& w, uint32_t* a, uint64_t bytes) {
  if (bytes == 0) return;
  const __m256i out = Blend8<mode, opaque>(w, _mm_cvtsi64_si128(static_cast<long long>(bytes)),
                                           _mm256_castsi128_si256(LoadPart<na>(a)));
  StorePart<na>(a, _mm256_castsi256_si128(out));
}

// An area whose rows end in `rest` (count % 8) pixels past the whole steps:
// five to seven make one step of a row's last pixels, one to four the step
// of two rows' last pixels, so a glyph twelve pixels wide takes three steps
// for two rows.
template <CoverageMode mode, bool opaque, int rest>
__attribute__((target("avx2"))) inline void Avx2Area(const Wide& w, const CoverageArea& area,
                                                     ptrdiff_t dst_stride) {
  const int32_t whole = area.count - rest;
  const ptrdiff_t cstride = area.coverageStride;
  uint32_t* dst = area.dst;
  const uint8_t* coverage = area.coverage;
  int32_t row = 0;
  if constexpr (rest > 0 && rest <= 4) {
    for (; row + 2 <= area.rows; row += 2, dst += 2 * dst_stride, coverage += 2 * cstride) {
      WholeSteps<mode, opaque>(w, dst, coverage, whole);
      WholeSteps<mode, opaque>(w, dst + dst_stride, coverage + cstride, whole);
      SplitStep<mode, opaque, rest, rest>(
          w, dst + whole, dst + dst_stride + whole,
          ReadBytes<rest>(coverage + whole) | ReadBytes<rest>(coverage + cstride + whole) << 32);
    }
  }
  for (; row < area.rows; ++row, dst += dst_stride, coverage += cstride) {
    WholeSteps<mode, opaque>(w, dst, coverage, whole);
    if constexpr (rest > 4)
      SplitStep<mode, opaque, 4, rest - 4>(w, dst + whole, dst + whole + 4, ReadBytes<rest>(coverage + whole));
    else if constexpr (rest > 0)
      HalfStep<mode, opaque, rest>(w, dst + whole, ReadBytes<rest>(coverage + whole));
  }
}

template <CoverageMode mode, bool opaque>
__attribute__((target("avx2"))) void Avx2Areas(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride,
                                               uint32_t color) {
  constexpr char z = -1;  // a shuffle index with its top bit set writes 0
  const Wide w{
      _mm256_set1_epi32(static_cast<int>(color)),
      _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(color & 0x00FFFFFFu)), _mm256_setzero_si256()),
      _mm256_set1_epi16(static_cast<short>(color >> 24)),
      _mm256_set1_epi16(255),
      _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z,  //
                       4, z, 4, z, 4, z, 4, z, 5, z, 5, z, 5, z, 5, z),
      _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z,  //
                       6, z, 6, z, 6, z, 6, z, 7, z, 7, z, 7, z, 7, z),
  };
  for (int32_t k = 0; k < n; ++k) {
    switch (areas[k].count & 7) {
      case 0: Avx2Area<mode, opaque, 0>(w, areas[k], dst_stride); break;
      case 1: Avx2Area<mode, opaque, 1>(w, areas[k], dst_stride); break;
      case 2: Avx2Area<mode, opaque, 2>(w, areas[k], dst_stride); break;
      case 3: Avx2Area<mode, opaque, 3>(w, areas[k], dst_stride); break;
      case 4: Avx2Area<mode, opaque, 4>(w, areas[k], dst_stride); break;
      case 5: Avx2Area<mode, opaque, 5>(w, areas[k], dst_stride); break;
      case 6: Avx2Area<mode, opaque, 6>(w, areas[k], dst_stride); break;
      default: Avx2Area<mode, opaque, 7>(w, areas[k], dst_stride); break;
    }
  }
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
