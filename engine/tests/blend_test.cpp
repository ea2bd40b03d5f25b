// Blend kernels: a table of hand-computed pixels, run through the scalar and
// the SSE2 builds (the SSE2 build in its blocks of four and in its tail), and
// an exhaustive comparison of the two builds.
#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/blend_kernels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using blend::KernelSet;
using blend::RowKernel;
using KernelField = RowKernel KernelSet::*;

struct NamedKernel {
  const char* name;
  KernelField field;
};

constexpr NamedKernel kKernels[] = {
    {"AlphaBlend32", &KernelSet::alphaBlend},
    {"AlphaBlendOpacity32", &KernelSet::alphaBlendOpacity},
    {"TintBlend32", &KernelSet::tintBlend},
    {"AddBlend32", &KernelSet::addBlend},
    {"AddTint32", &KernelSet::addTint},
    {"SubBlend32", &KernelSet::subBlend},
    {"SubTint32", &KernelSet::subTint},
    {"GreyBlend32", &KernelSet::greyBlend},
    {"GreyTint32", &KernelSet::greyTint},
    {"PremultiplyCopy32", &KernelSet::premultiplyCopy},
    {"PremultiplyCopyOpacity32", &KernelSet::premultiplyCopyOpacity},
};

struct KernelRow {
  const char* what;
  KernelField kernel;
  uint32_t src, dst, arg, expected;
};

// arg: the opacity byte, or the tint colour.
const KernelRow kKernelRows[] = {
    {"transparent source skipped", &KernelSet::alphaBlend, 0x00123456, 0x80ABCDEF, 0, 0x80ABCDEF},
    {"opaque source copied", &KernelSet::alphaBlend, 0xFF102030, 0x00ABCDEF, 0, 0xFF102030},
    {"half white over black is 127", &KernelSet::alphaBlend, 0x80FFFFFF, 0xFF000000, 0, 0xFF7F7F7F},
    {"half red over blue keeps dest alpha", &KernelSet::alphaBlend, 0x80FF0000, 0x400000FF, 0, 0x407F007E},
    {"A 255, O 254 blends (E 254)", &KernelSet::alphaBlendOpacity, 0xFFFFFFFF, 0x10000000, 254, 0x10FDFDFD},
    {"A 255, O 255 copies", &KernelSet::alphaBlendOpacity, 0xFF336699, 0x10000000, 255, 0xFF336699},
    {"opacity: transparent skipped", &KernelSet::alphaBlendOpacity, 0x00FFFFFF, 0x12345678, 200, 0x12345678},
    {"E 0 still scales by 255/256", &KernelSet::alphaBlendOpacity, 0x01FFFFFF, 0xFF808080, 1, 0xFF7F7F7F},
    {"only the low opacity byte counts", &KernelSet::alphaBlendOpacity, 0xFFFFFFFF, 0x10000000, 0x1FE, 0x10FDFDFD},
    {"tint: opaque glyph, opaque colour", &KernelSet::tintBlend, 0xFF000000, 0x80FFFFFF, 0xFF00FF00, 0xFF00FF00},
    {"tint: glyph 128 blends with E 128", &KernelSet::tintBlend, 0x80000000, 0x40FFFFFF, 0xFF0000FF, 0x407E7EFE},
    {"tint: colour alpha 128 over opaque glyph", &KernelSet::tintBlend, 0xFF000000, 0xFF000000, 0x80FF0000,
     0xFF7F0000},
    {"tint: transparent glyph skipped", &KernelSet::tintBlend, 0x00000000, 0x12345678, 0xFFFFFFFF, 0x12345678},
    {"add: white on white stays 255, alpha kept", &KernelSet::addBlend, 0xFFFFFFFF, 0x20FFFFFF, 255, 0x20FFFFFF},
    {"add never writes dest alpha", &KernelSet::addBlend, 0xFF808080, 0x00101010, 255, 0x008F8F8F},
    {"add with E 64", &KernelSet::addBlend, 0x80FF0000, 0xFF000010, 128, 0xFF3F0010},
    {"add: transparent skipped", &KernelSet::addBlend, 0x00FFFFFF, 0x00101010, 255, 0x00101010},
    {"add tint", &KernelSet::addTint, 0xFF000000, 0x11101010, 0x80404040, 0x11303030},
    {"sub clamps at 0", &KernelSet::subBlend, 0xFF303030, 0xFF202020, 255, 0xFF000000},
    {"sub per channel", &KernelSet::subBlend, 0xFF102030, 0x7F808080, 255, 0x7F716151},
    {"sub tint", &KernelSet::subTint, 0x80000000, 0xFF808080, 0xFF101010, 0xFF787878},
    {"grey of opaque red is 84", &KernelSet::greyBlend, 0xFFFF0000, 0x00000000, 255, 0xFF545454},
    {"grey at opacity 128", &KernelSet::greyBlend, 0xFFFF0000, 0xFF000000, 128, 0xFF2A2A2A},
    {"grey: transparent skipped", &KernelSet::greyBlend, 0x00FF0000, 0x01020304, 255, 0x01020304},
    {"grey tint keeps the colour", &KernelSet::greyTint, 0xFF000000, 0x00000000, 0xFFFF0000, 0xFFFF0000},
    {"premultiply: transparent gives 0", &KernelSet::premultiplyCopy, 0x00FFFFFF, 0xFF123456, 255, 0x00000000},
    {"premultiply: opaque copied", &KernelSet::premultiplyCopy, 0xFF123456, 0x00000000, 255, 0xFF123456},
    {"premultiply: A 128", &KernelSet::premultiplyCopy, 0x80FF8040, 0xFFFFFFFF, 255, 0x807F4020},
    {"premultiply O 128", &KernelSet::premultiplyCopyOpacity, 0x80FF8040, 0xFFFFFFFF, 128, 0x403F2010},
    {"premultiply O: transparent gives 0", &KernelSet::premultiplyCopyOpacity, 0x00FFFFFF, 0xFF123456, 128, 0},
    {"premultiply O 255 copies opaque", &KernelSet::premultiplyCopyOpacity, 0xFF123456, 0, 255, 0xFF123456},
    {"premultiply O 254 scales opaque", &KernelSet::premultiplyCopyOpacity, 0xFFFFFFFF, 0, 254, 0xFDFCFCFC},
};

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

TEST(BlendKernels, TableInBothBuilds) {
  for (const auto& row : kKernelRows) {
    SCOPED_TRACE(row.what);
    uint32_t one = row.dst;
    (blend::ScalarKernels().*row.kernel)(&one, &row.src, 1, row.arg);
    EXPECT_EQ(Hex(one), Hex(row.expected)) << "scalar";
    // Five pixels: one block of four and one tail pixel.
    std::vector<uint32_t> src(5, row.src), dst(5, row.dst);
    (blend::Sse2Kernels().*row.kernel)(dst.data(), src.data(), 5, row.arg);
    for (uint32_t v : dst) EXPECT_EQ(Hex(v), Hex(row.expected)) << "sse2";
  }
}

TEST(BlendKernels, BlendPixel) {
  struct Case {
    uint32_t pixel, color, expected;
  } cases[] = {
      {0xFF000000, 0x80FFFFFF, 0xFF7F7F7F},  // half white over black
      {0x00FFFFFF, 0x80FFFFFF, 0x00FEFEFE},  // over transparent white: alpha 0 kept, 65025 >> 8
      {0x12345678, 0x00FFFFFF, 0x12345678},  // colour alpha 0 leaves the pixel
      {0x00000000, 0xFF123456, 0xFF123456},  // colour alpha 255 replaces it
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(BlendPixel(c.pixel, c.color)), Hex(c.expected));
}

// The scalar and SSE2 builds of each rounding of the effective alpha.
struct Builds {
  const char* rounding;
  const KernelSet& scalar;
  const KernelSet& sse2;
};
const Builds kBuilds[] = {
    {"rounded", blend::ScalarKernels(), blend::Sse2Kernels()},
    {"truncated", blend::TruncatedScalarKernels(), blend::TruncatedSse2Kernels()},
    // The sets the blits use (wider kernels where the processor has them).
    {"rounded, active", blend::ScalarKernels(), blend::ActiveKernels()},
    {"truncated, active", blend::TruncatedScalarKernels(), blend::ActiveTruncatedKernels()},
};

// Both builds over every (A, O) pair: one row per opacity (or colour alpha)
// holding all 256 source alphas over varied colours.
TEST(BlendKernels, Sse2MatchesScalarForEveryAlphaAndOpacity) {
  std::mt19937 random(11);
  std::vector<uint32_t> src(256), dst(256), scalar(256), sse2(256);
  for (const auto& build : kBuilds)
  for (const auto& kernel : kKernels) {
    SCOPED_TRACE(std::string(build.rounding) + " " + kernel.name);
    for (uint32_t o = 0; o < 256; ++o) {
      for (uint32_t a = 0; a < 256; ++a) {
        src[a] = (a << 24) | (random() & 0xFFFFFF);
        dst[a] = random();
      }
      uint32_t arg = kernel.field == &KernelSet::tintBlend || kernel.field == &KernelSet::addTint ||
                             kernel.field == &KernelSet::subTint || kernel.field == &KernelSet::greyTint
                         ? (o << 24) | (random() & 0xFFFFFF)
                         : o;
      scalar = dst;
      sse2 = dst;
      (build.scalar.*kernel.field)(scalar.data(), src.data(), 256, arg);
      (build.sse2.*kernel.field)(sse2.data(), src.data(), 256, arg);
      for (uint32_t a = 0; a < 256; ++a)
        ASSERT_EQ(Hex(sse2[a]), Hex(scalar[a])) << "A " << a << " O " << o << " src " << Hex(src[a]) << " dst "
                                                << Hex(dst[a]) << " arg " << Hex(arg);
    }
  }
}

// Random rows of every length up to 40 at odd offsets (unaligned blocks and
// every tail length), pixels biased towards alphas 0 and 255.
TEST(BlendKernels, Sse2MatchesScalarOnRandomRows) {
  std::mt19937 random(1114);
  auto pixel = [&random] {
    uint32_t pick = random() % 4, colour = random() & 0xFFFFFF;
    uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    return (alpha << 24) | colour;
  };
  for (const auto& build : kBuilds)
  for (const auto& kernel : kKernels) {
    SCOPED_TRACE(std::string(build.rounding) + " " + kernel.name);
    for (int trial = 0; trial < 400; ++trial) {
      int32_t count = static_cast<int32_t>(random() % 41), offset = static_cast<int32_t>(random() % 4);
      std::vector<uint32_t> src(count + 4), dst(count + 4);
      for (auto& p : src) p = pixel();
      for (auto& p : dst) p = random();
      uint32_t arg = random() % 3 == 0 ? 0xFF000000u | random() : random();
      auto scalar = dst, sse2 = dst;
      (build.scalar.*kernel.field)(scalar.data() + offset, src.data() + offset, count, arg);
      (build.sse2.*kernel.field)(sse2.data() + offset, src.data() + offset, count, arg);
      ASSERT_EQ(sse2, scalar) << "count " << count << " offset " << offset << " arg " << Hex(arg);
    }
  }
}

// The blits pick the kernel and its shortcuts: opacity 0 or a colour of alpha
// 0 draws nothing, opacity 255 is the plain alpha blend.
TEST(BlendKernels, BlitsChooseTheirKernel) {
  using Blit = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t, uint32_t);
  struct Case {
    const char* what;
    Blit blit;
    uint32_t src, dst, arg, expected;
  } cases[] = {
      {"alpha O 0 draws nothing", &Bitmap::AlphaBlit, 0xFFFFFFFF, 0xFF000000, 0, 0xFF000000},
      {"alpha O 0x100 is 0", &Bitmap::AlphaBlit, 0xFFFFFFFF, 0xFF000000, 0x100, 0xFF000000},
      {"alpha O 255 plain", &Bitmap::AlphaBlit, 0x80FFFFFF, 0xFF000000, 255, 0xFF7F7F7F},
      {"alpha O 128", &Bitmap::AlphaBlit, 0xFFFFFFFF, 0xFF000000, 128, 0xFF7F7F7F},
      {"tint alpha 0 nothing", &Bitmap::TintBlit, 0xFF000000, 0xFF000000, 0x00FFFFFF, 0xFF000000},
      {"tint", &Bitmap::TintBlit, 0xFF000000, 0xFF000000, 0xFF00FF00, 0xFF00FF00},
      {"add O 0 nothing", &Bitmap::AddBlit, 0xFFFFFFFF, 0xFF000000, 0, 0xFF000000},
      {"add tint alpha 0 nothing", &Bitmap::AddTintBlit, 0xFF000000, 0xFF000000, 0x00FFFFFF, 0xFF000000},
      {"sub O 0 nothing", &Bitmap::SubBlit, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF},
      {"sub tint alpha 0 nothing", &Bitmap::SubTintBlit, 0xFF000000, 0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFF},
      {"grey O 0 nothing", &Bitmap::GreyBlit, 0xFFFF0000, 0xFF000000, 0, 0xFF000000},
      {"grey O 255", &Bitmap::GreyBlit, 0xFFFF0000, 0xFF000000, 255, 0xFF545454},
      {"grey tint alpha 0 nothing", &Bitmap::GreyTintBlit, 0xFF000000, 0xFF000000, 0x00FFFFFF, 0xFF000000},
      {"mode 5 O 0 nothing", &Bitmap::PremultipliedCopy, 0x00000000, 0xFF123456, 0, 0xFF123456},
      {"mode 5 O 255 clears transparent", &Bitmap::PremultipliedCopy, 0x00FFFFFF, 0xFF123456, 255, 0},
      {"mode 5 O 100 clears transparent", &Bitmap::PremultipliedCopy, 0x00FFFFFF, 0xFF123456, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap src(6, 2, c.src), dst(6, 2, c.dst);
    EXPECT_TRUE((dst.*c.blit)(0, 0, src, 0, 0, 6, 2, c.arg));
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(Hex(dst.Row(y)[x]), Hex(c.expected));
  }
  Bitmap src(4, 4, 0xFFFFFFFF), dst(4, 4, 0);
  EXPECT_TRUE(dst.PlainAlphaBlit(0, 0, src, 0, 0, 0, 0));
  EXPECT_EQ(dst.Row(3)[3], 0xFFFFFFFFu);
  EXPECT_FALSE(dst.AlphaBlit(4, 0, src, 0, 0, 1, 1, 0)) << "nothing left after clipping";
}

}  // namespace
}  // namespace engine
