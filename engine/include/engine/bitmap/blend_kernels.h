// The eleven row kernels of the blits, in two builds with identical results:
// a scalar reference and an SSE2 one (the x86-64 baseline). A kernel blends
// `count` source pixels into the destination row; `arg` is the opacity byte
// (low 8 bits) or the ARGB tint colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::blend {

using RowKernel = void (*)(uint32_t* dst, const uint32_t* src, int32_t count, uint32_t arg);

struct KernelSet {
  RowKernel alphaBlend;              // AlphaBlend32 (arg unused)
  RowKernel alphaBlendOpacity;       // AlphaBlendOpacity32
  RowKernel tintBlend;               // TintBlend32
  RowKernel addBlend;                // AddBlend32
  RowKernel addTint;                 // AddTint32
  RowKernel subBlend;                // SubBlend32
  RowKernel subTint;                 // SubTint32
  RowKernel greyBlend;               // GreyBlend32
  RowKernel greyTint;                // GreyTint32
  RowKernel premultiplyCopy;         // PremultiplyCopy32 (arg unused)
  RowKernel premultiplyCopyOpacity;  // PremultiplyCopyOpacity32
};

const KernelSet& ScalarKernels();
const KernelSet& Sse2Kernels();
// The set the Bitmap blits use: the SSE2 one, its alpha blend eight pixels
// at a time where the processor has AVX2 (the same results).
const KernelSet& ActiveKernels();

// The same kernels with the effective alpha rounded down, (A x O) >> 8, as
// the older engine generation blends (a blend still copies only where A and
// O are both 255). The premultiplying copies are the same in both.
const KernelSet& TruncatedScalarKernels();
const KernelSet& TruncatedSse2Kernels();
const KernelSet& ActiveTruncatedKernels();

// Blends of one colour through 8-bit coverage (glyphs' black boxes): each
// area's `rows` rows of `count` destination pixels get the pixel rule of the
// tint kernel of the same name with the source alpha the pixel's coverage
// byte, the same results as that kernel over pixels of alpha coverage << 24.
// The areas are drawn in their order; only their pixels and coverage bytes
// are read and written.
struct CoverageArea {
  uint32_t* dst;             // the first row's first pixel
  const uint8_t* coverage;   // its coverage
  int32_t coverageStride;    // bytes from one coverage row to the next
  int32_t count;
  int32_t rows;
};
// `dst_stride`: pixels from one destination row to the next.
using CoverageKernel = void (*)(const CoverageArea* areas, int32_t n, ptrdiff_t dst_stride, uint32_t color);

struct CoverageKernelSet {
  CoverageKernel tintBlend;
  CoverageKernel addTint;
  CoverageKernel subTint;
  CoverageKernel greyTint;
};

const CoverageKernelSet& ScalarCoverageKernels();
const CoverageKernelSet& Sse2CoverageKernels();
// Eight pixels a step where the processor has AVX2 (asked at run time),
// otherwise the SSE2 set.
const CoverageKernelSet& ActiveCoverageKernels();

// Effective alpha of a source alpha under an opacity: (O x (A + 1)) >> 8.
constexpr uint32_t EffectiveAlpha(uint32_t alpha, uint32_t opacity) { return (alpha * opacity + opacity) >> 8; }

}  // namespace engine::blend
