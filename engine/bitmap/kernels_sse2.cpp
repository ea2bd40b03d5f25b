// SSE2 row kernels: four pixels at a time, the channels widened to 16-bit
// lanes (every product and sum of the blend rules stays below 65536). The
// per-pixel cases of the rules (skip a transparent source, copy when the
// effective alpha is 255) are lane masks, so both builds agree bit for bit;
// the one to three pixels after the blocks of four make a block of their own.
#include "bitmap/kernels_scalar.h"
#include "bitmap/sse2_lanes.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <type_traits>

namespace engine::blend {
namespace {

using namespace sse2;

// Runs `block` over groups of four, and over the one to three pixels left
// as a group of their own (the block agrees with the scalar rule bit for
// bit; only those pixels are read and written).
template <PixelRule rule, typename Block>
inline void Rows(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t, Block block) {
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) Store(dst + i, block(Load(src + i), Load(dst + i)));
  if (const int32_t left = count - i; left > 0)
    StoreFew(dst + i, block(LoadFew(src + i, left), LoadFew(dst + i, left)), left);
}

// Blend of a colour per lane (`color_lo`/`color_hi`, widened) into the
// destination with the effective alpha `e_lo`/`e_hi`; alpha kept.
inline __m128i MixWide(__m128i color_lo, __m128i color_hi, __m128i d, __m128i e_lo, __m128i e_hi) {
  return KeepDestinationAlpha(Pack(Mix16(color_lo, Lo(d), e_lo), Mix16(color_hi, Hi(d), e_hi)), d);
}

// Scaled colour with a zero alpha byte, for the saturating add and subtract.
inline __m128i ScaledNoAlpha(__m128i color_lo, __m128i color_hi, __m128i e_lo, __m128i e_hi) {
  return _mm_andnot_si128(AlphaWordMask(), Pack(Scale16(color_lo, e_lo), Scale16(color_hi, e_hi)));
}

void AlphaBlendRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  Rows<AlphaBlendPixel>(dst, src, count, arg, [](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s), copy = IsOpaque(s);
    int skipped = _mm_movemask_epi8(skip), copied = _mm_movemask_epi8(copy);
    if (skipped == 0xFFFF) return d;
    if (copied == 0xFFFF) return s;
    __m128i sl = Lo(s), sh = Hi(s);
    __m128i out = MixWide(sl, sh, d, SpreadAlpha(sl), SpreadAlpha(sh));
    return Select(skip, d, Select(copy, s, out));
  });
}

// The alpha blend eight pixels at a time where the processor has AVX2 (the
// same lanes and rules as the SSE2 block, in both 128-bit halves); the rest
// of the row goes through the SSE2 kernel.
// (s x A + d x (255 - A)) >> 8 per 16-bit lane, A each pixel's source alpha.
__attribute__((target("avx2"))) inline __m256i MixBySourceAlpha(__m256i s16, __m256i d16, __m256i full) {
  __m256i e = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s16, e), _mm256_mullo_epi16(d16, _mm256_sub_epi16(full, e)));
  return _mm256_srli_epi16(sum, 8);
}

__attribute__((target("avx2"))) void AlphaBlendRowAvx2(uint32_t* dst, const uint32_t* src, int32_t count,
                                                        uint32_t arg) {
  int32_t i = 0;
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i alpha_word = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), opaque = _mm256_set1_epi32(255);
  for (; i + 8 <= count; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i alpha = _mm256_srli_epi32(s, 24);
    __m256i skip = _mm256_cmpeq_epi32(alpha, zero), copy = _mm256_cmpeq_epi32(alpha, opaque);
    if (_mm256_movemask_epi8(skip) == -1) continue;
    if (_mm256_movemask_epi8(copy) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i out = _mm256_packus_epi16(MixBySourceAlpha(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), full),
                                      MixBySourceAlpha(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), full));
    out = _mm256_blendv_epi8(out, d, alpha_word);      // the destination's alpha kept
    out = _mm256_blendv_epi8(out, s, copy);            // opaque sources copied
    out = _mm256_blendv_epi8(out, d, skip);            // transparent ones skipped
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
  }
  // The compiler leaves the upper halves dirty before the tail call below;
  // dirty, they make every later SSE2 instruction wait on them (some three
  // times slower blits after the first alpha blit).
  _mm256_zeroupper();
  AlphaBlendRow(dst + i, src + i, count - i, arg);
}

template <class R>
void AlphaBlendOpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  uint32_t o = arg & 0xFF;
  // With O = 255 the rounded effective alpha is A itself.
  if (std::is_same_v<R, RoundedAlpha> && o == 255) return AlphaBlendRow(dst, src, count, arg);
  __m128i o16 = _mm_set1_epi16(static_cast<short>(o));
  bool can_copy = o == 255;
  Rows<AlphaBlendOpacityPixel<R>>(dst, src, count, arg, [=](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s);
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    __m128i sl = Lo(s), sh = Hi(s);
    __m128i out = MixWide(sl, sh, d, Effective<R>(SpreadAlpha(sl), o16), Effective<R>(SpreadAlpha(sh), o16));
    if (can_copy) out = Select(IsOpaque(s), s, out);
    return Select(skip, d, out);
  });
}

template <class R>
void TintBlendRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t color) {
  uint32_t ca = color >> 24;
  __m128i c = _mm_set1_epi32(static_cast<int>(color));
  __m128i c16 = Lo(c), ca16 = _mm_set1_epi16(static_cast<short>(ca));
  // A copy only for A = 255 under a fully opaque colour.
  bool can_copy = ca == 255;
  // Under an opaque colour the rounded effective alpha is A itself (text
  // in one solid colour): the same results without the multiply.
  if (std::is_same_v<R, RoundedAlpha> && can_copy) {
    return Rows<TintBlendPixel<R>>(dst, src, count, color, [=](__m128i s, __m128i d) {
      __m128i skip = IsTransparent(s);
      if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
      __m128i out = MixWide(c16, c16, d, SpreadAlpha(Lo(s)), SpreadAlpha(Hi(s)));
      return Select(skip, d, Select(IsOpaque(s), c, out));
    });
  }
  Rows<TintBlendPixel<R>>(dst, src, count, color, [=](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s);
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    __m128i out =
        MixWide(c16, c16, d, Effective<R>(SpreadAlpha(Lo(s)), ca16), Effective<R>(SpreadAlpha(Hi(s)), ca16));
    if (can_copy) out = Select(IsOpaque(s), c, out);
    return Select(skip, d, out);
  });
}

template <class R, PixelRule rule, bool add>
void SaturateRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  __m128i o16 = _mm_set1_epi16(static_cast<short>(arg & 0xFF));
  Rows<rule>(dst, src, count, arg, [o16](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s);
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    __m128i sl = Lo(s), sh = Hi(s);
    __m128i t = ScaledNoAlpha(sl, sh, Effective<R>(SpreadAlpha(sl), o16), Effective<R>(SpreadAlpha(sh), o16));
    __m128i out = add ? _mm_adds_epu8(d, t) : _mm_subs_epu8(d, t);
    return Select(skip, d, out);
  });
}

template <class R, PixelRule rule, bool add>
void SaturateTintRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t color) {
  __m128i c16 = Lo(_mm_set1_epi32(static_cast<int>(color)));
  __m128i ca16 = _mm_set1_epi16(static_cast<short>(color >> 24));
  Rows<rule>(dst, src, count, color, [=](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s);
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    __m128i t =
        ScaledNoAlpha(c16, c16, Effective<R>(SpreadAlpha(Lo(s)), ca16), Effective<R>(SpreadAlpha(Hi(s)), ca16));
    __m128i out = add ? _mm_adds_epu8(d, t) : _mm_subs_epu8(d, t);
    return Select(skip, d, out);
  });
}

// The grey pixel of each source: Y = ((b + g + r) x 85) >> 8 in all three
// channels, the source alpha kept.
inline __m128i GreyPixels(__m128i s) {
  __m128i byte = _mm_set1_epi32(0xFF);
  __m128i sum = _mm_add_epi32(_mm_and_si128(s, byte), _mm_and_si128(_mm_srli_epi32(s, 8), byte));
  sum = _mm_add_epi32(sum, _mm_and_si128(_mm_srli_epi32(s, 16), byte));
  // The sum stays below 766, so the 16-bit product below is exact.
  __m128i y = _mm_srli_epi32(_mm_mullo_epi16(sum, _mm_set1_epi32(85)), 8);
  __m128i grey = _mm_or_si128(y, _mm_or_si128(_mm_slli_epi32(y, 8), _mm_slli_epi32(y, 16)));
  return _mm_or_si128(grey, _mm_and_si128(s, AlphaWordMask()));
}

template <class R>
void GreyBlendRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  uint32_t o = arg & 0xFF;
  __m128i o16 = _mm_set1_epi16(static_cast<short>(o));
  bool can_copy = o == 255;
  Rows<GreyBlendPixel<R>>(dst, src, count, arg, [=](__m128i s, __m128i d) {
    __m128i skip = IsTransparent(s);
    if (_mm_movemask_epi8(skip) == 0xFFFF) return d;
    __m128i g = GreyPixels(s);
    __m128i gl = Lo(g), gh = Hi(g);
    __m128i out = MixWide(gl, gh, d, Effective<R>(SpreadAlpha(gl), o16), Effective<R>(SpreadAlpha(gh), o16));
    if (can_copy) out = Select(IsOpaque(s), g, out);
    return Select(skip, d, out);
  });
}

void PremultiplyCopyRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  Rows<PremultiplyCopyPixel>(dst, src, count, arg, [](__m128i s, __m128i) {
    __m128i sl = Lo(s), sh = Hi(s);
    // A = 0 gives 0 in every channel and alpha: transparent black.
    __m128i out = Pack(Scale16(sl, SpreadAlpha(sl)), Scale16(sh, SpreadAlpha(sh)));
    out = Select(AlphaWordMask(), s, out);
    return Select(IsOpaque(s), s, out);
  });
}

void PremultiplyCopyOpacityRow(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg) {
  uint32_t o = arg & 0xFF;
  __m128i o16 = _mm_set1_epi16(static_cast<short>(o));
  bool can_copy = o == 255;
  Rows<PremultiplyCopyOpacityPixel>(dst, src, count, arg, [=](__m128i s, __m128i) {
    auto half = [o16](__m128i wide) {
      __m128i a = SpreadAlpha(wide);
      __m128i colour = Scale16(Scale16(wide, a), o16);
      return Select(AlphaLaneMask(), Scale16(a, o16), colour);
    };
    __m128i out = Pack(half(Lo(s)), half(Hi(s)));
    if (can_copy) out = Select(IsOpaque(s), s, out);
    return out;
  });
}

template <class R>
KernelSet Sse2Set() {
  return {
      AlphaBlendRow,
      AlphaBlendOpacityRow<R>,
      TintBlendRow<R>,
      SaturateRow<R, AddBlendPixel<R>, true>,
      SaturateTintRow<R, AddTintPixel<R>, true>,
      SaturateRow<R, SubBlendPixel<R>, false>,
      SaturateTintRow<R, SubTintPixel<R>, false>,
      GreyBlendRow<R>,
      TintBlendRow<R>,
      PremultiplyCopyRow,
      PremultiplyCopyOpacityRow,
  };
}

}  // namespace

const KernelSet& Sse2Kernels() {
  static const KernelSet set = Sse2Set<RoundedAlpha>();
  return set;
}

const KernelSet& TruncatedSse2Kernels() {
  static const KernelSet set = Sse2Set<TruncatedAlpha>();
  return set;
}

namespace {

// The SSE2 set with the AVX2 alpha blend where the processor has it.
KernelSet WithAvx2(KernelSet set) {
  __builtin_cpu_init();  // the first blit may run among the constructors
  if (__builtin_cpu_supports("avx2")) set.alphaBlend = AlphaBlendRowAvx2;
  return set;
}

}  // namespace

const KernelSet& ActiveKernels() {
  static const KernelSet set = WithAvx2(Sse2Kernels());
  return set;
}

const KernelSet& ActiveTruncatedKernels() {
  static const KernelSet set = WithAvx2(TruncatedSse2Kernels());
  return set;
}

}  // namespace engine::blend
