// The eleven row kernels of the blits, in two builds with identical results:
// a scalar reference and an SSE2 one (the x86-64 baseline). A kernel blends
// `count` source pixels into the destination row; `arg` is the opacity byte
// (low 8 bits) or the ARGB tint colour.
#pragma once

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

// Effective alpha of a source alpha under an opacity: (O x (A + 1)) >> 8.
constexpr uint32_t EffectiveAlpha(uint32_t alpha, uint32_t opacity) { return (alpha * opacity + opacity) >> 8; }

}  // namespace engine::blend
