// The SSE2 lanes the row kernels share: loads and stores of whole and
// partial groups of four pixels, the channels widened to 16-bit lanes and
// the blend arithmetic on them (every product and sum of the blend rules
// stays below 65536).
#pragma once

#include "bitmap/kernels_scalar.h"

#include <emmintrin.h>

#include <cstdint>
#include <type_traits>

namespace engine::blend::sse2 {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline __m128i Lo(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i Hi(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
inline __m128i Pack(__m128i lo, __m128i hi) { return _mm_packus_epi16(lo, hi); }

// mask ? a : b
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i AlphaWordMask() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }
// The 16-bit lanes that hold alpha (lanes 3 and 7).
inline __m128i AlphaLaneMask() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }

// Each pixel's alpha copied into its four 16-bit lanes.
inline __m128i SpreadAlpha(__m128i wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF); }

// The effective alpha in every lane of a pixel: (A x O + O) >> 8, or
// (A x O) >> 8 with the truncated rounding.
template <class R>
inline __m128i Effective(__m128i alpha16, __m128i opacity16) {
  __m128i product = _mm_mullo_epi16(alpha16, opacity16);
  if constexpr (std::is_same_v<R, TruncatedAlpha>) return _mm_srli_epi16(product, 8);
  else return _mm_srli_epi16(_mm_add_epi16(product, opacity16), 8);
}

// (c x e + d x (255 - e)) >> 8 per lane.
inline __m128i Mix16(__m128i c, __m128i d, __m128i e) {
  __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), e);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, e), _mm_mullo_epi16(d, inverse)), 8);
}

// (c x e) >> 8 per lane.
inline __m128i Scale16(__m128i c, __m128i e) { return _mm_srli_epi16(_mm_mullo_epi16(c, e), 8); }

inline __m128i SourceAlpha(__m128i s) { return _mm_srli_epi32(s, 24); }
inline __m128i IsTransparent(__m128i s) { return _mm_cmpeq_epi32(SourceAlpha(s), _mm_setzero_si128()); }
inline __m128i IsOpaque(__m128i s) { return _mm_cmpeq_epi32(SourceAlpha(s), _mm_set1_epi32(255)); }
inline __m128i KeepDestinationAlpha(__m128i result, __m128i d) { return Select(AlphaWordMask(), d, result); }

// The first `n` (1 to 3) pixels into the low lanes, the others zero.
inline __m128i LoadFew(const uint32_t* p, int32_t n) {
  __m128i first = n >= 2 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))
                         : _mm_cvtsi32_si128(static_cast<int>(p[0]));
  return n == 3 ? _mm_unpacklo_epi64(first, _mm_cvtsi32_si128(static_cast<int>(p[2]))) : first;
}

// The low `n` (1 to 3) lanes out to `p`; nothing past them is written.
inline void StoreFew(uint32_t* p, __m128i v, int32_t n) {
  if (n == 1) {
    p[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
    return;
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  if (n == 3) p[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(v, v)));
}

}  // namespace engine::blend::sse2
