// The row kernels of this generation's blits are the core's, with the
// effective alpha rounded down ((A x O) >> 8) as this generation blends.
#include "doudizhu/engine/surface/surface.h"

#include "engine/bitmap/blend_kernels.h"

namespace doudizhu::engine {

const ::engine::blend::KernelSet& RowKernels() { return ::engine::blend::ActiveTruncatedKernels(); }

namespace {

const ::engine::blend::KernelSet& Kernels() { return RowKernels(); }

}  // namespace

void AlphaRow(uint32_t* target, const uint32_t* source, int32_t n) { Kernels().alphaBlend(target, source, n, 0); }

void OpacityRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  Kernels().alphaBlendOpacity(target, source, n, opacity);
}

void TintRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t tint) {
  Kernels().tintBlend(target, source, n, tint);
}

void AddRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  Kernels().addBlend(target, source, n, opacity);
}

void SubtractRow(uint32_t* target, const uint32_t* source, int32_t n, uint32_t opacity) {
  Kernels().subBlend(target, source, n, opacity);
}

}  // namespace doudizhu::engine
