// Blend kernels: a table of hand-computed pixels, run through the scalar and
// the SSE2 builds (the SSE2 build in its blocks of four and in its tail), an
// exhaustive comparison of the two builds, and the coverage kernels against
// the tint kernels.
#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/blend_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using blend::KernelSet;
using blend::RowKernel;
using KernelField = RowKernel KernelSet::*;

// Pairs a printable name with a pointer to a member of KernelSet. The pointer names a slot, not a
// function, so the same entry can be applied to any set with `set.*field`, which is how one table
// drives the scalar, SSE2 and active builds.
struct NamedKernel {
  const char* name;
  KernelField field;
};

// The two build comparisons below loop over this table, so a KernelSet field takes part in them
// only when it has an entry here. A field whose arg is a colour must also be named in the arg
// selection of the exhaustive test.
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

// For the plain blends the expected channels follow (src * E + dst * (255 - E)) >> 8, where E is
// the effective alpha and the destination alpha is kept. Half red over blue has E 128: red is 255
// * 128 >> 8 = 127 (7F), blue is 255 * 127 >> 8 = 126 (7E). The weights sum to 255 while the shift
// divides by 256, which is why E 0 still darkens 80 to 7F.
struct KernelRow {
  const char* what;
  KernelField kernel;
  // Add and subtract scale the source first and then saturate: with E 64, red adds 255 * 64 >> 8 =
  // 63 (3F). Premultiply scales in two steps: opaque white at opacity 254 gets alpha 255 * 254 >>
  // 8 = 253 (FD), then colour 255 * 253 >> 8 = 252 (FC). The blend rows treat the same pair, A 255
  // and O 254, as E 254, so the two scalings are not interchangeable.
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

// Pixels are compared as eight-digit AARRGGBB text so that a failure prints channels instead of a
// decimal number. Eight digits and the terminator fit the buffer.
std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", v);
  return text;
}

// Each row goes through the rounded kernel sets only; the truncated sets are covered by the build
// comparisons further down.
TEST(BlendKernels, TableInBothBuilds) {
  for (const auto& row : kKernelRows) {
    SCOPED_TRACE(row.what);
    // The kernel writes its destination in place and the table is const, so it works on a copy.
    uint32_t one = row.dst;
    (blend::ScalarKernels().*row.kernel)(&one, &row.src, 1, row.arg);
    EXPECT_EQ(Hex(one), Hex(row.expected)) << "scalar";
    // Five pixels: one block of four and one tail pixel.
    std::vector<uint32_t> src(5, row.src), dst(5, row.dst);
    (blend::Sse2Kernels().*row.kernel)(dst.data(), src.data(), 5, row.arg);
    // All five pixels had the same input, so a wrong value in the first four points to the block
    // code and one in the last to the tail.
    for (uint32_t v : dst) EXPECT_EQ(Hex(v), Hex(row.expected)) << "sse2";
  }
}

// BlendPixel takes a single pixel and a colour whose top byte is the alpha. Its shortcuts differ
// at the two ends: colour alpha 0 returns the pixel untouched, without the 255/256 darkening, and
// colour alpha 255 replaces it including its alpha.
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
  // Goes into the failure trace. Both sets of an entry must use the same rounding, because the
  // comparisons demand equal pixels, not close ones.
  const char* rounding;
  const KernelSet& scalar;
  const KernelSet& sse2;
};
// The active sets are checked against the scalar code directly, so whichever kernels the running
// processor selects must match it bit for bit. What gets exercised in those two entries therefore
// depends on the machine.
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
  // A fixed seed makes each run draw the same colours, so a reported mismatch can be reproduced.
  // Alpha and opacity are exhaustive here; the colours are only samples.
  std::mt19937 random(11);
  std::vector<uint32_t> src(256), dst(256), scalar(256), sse2(256);
  for (const auto& build : kBuilds)
  for (const auto& kernel : kKernels) {
    SCOPED_TRACE(std::string(build.rounding) + " " + kernel.name);
    // A row of 256 divides evenly into blocks of four, so this loop never reaches a tail. Odd
    // lengths are left to the random rows below.
    for (uint32_t o = 0; o < 256; ++o) {
      for (uint32_t a = 0; a < 256; ++a) {
        // The index doubles as the source alpha, which lets the failure message report A from the
        // position alone.
        src[a] = (a << 24) | (random() & 0xFFFFFF);
        dst[a] = random();
      }
      // The tint kernels read their strength from the top byte of a colour, the others from the
      // low byte of arg. Passing plain o to a tint kernel would leave the colour alpha at 0 in
      // every round, and the test would compare nothing but skipped pixels.
      uint32_t arg = kernel.field == &KernelSet::tintBlend || kernel.field == &KernelSet::addTint ||
                             kernel.field == &KernelSet::subTint || kernel.field == &KernelSet::greyTint
                         ? (o << 24) | (random() & 0xFFFFFF)
                         : o;
      // Both builds start from equal copies, and dst itself stays unchanged so that the failure
      // message can show the original pixel.
      scalar = dst;
      sse2 = dst;
      (build.scalar.*kernel.field)(scalar.data(), src.data(), 256, arg);
      (build.sse2.*kernel.field)(sse2.data(), src.data(), 256, arg);
      // ASSERT leaves the test at the first wrong pixel; a broken kernel could otherwise report
      // thousands.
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
  // Half of the pixels get an extreme alpha: pick 0 gives 0, pick 1 gives 255, and 2 or 3 a random
  // byte. A block of four that is entirely transparent thus turns up at least once in 256 blocks
  // on average; with uniform alphas it would be about one in four billion.
  auto pixel = [&random] {
    uint32_t pick = random() % 4, colour = random() & 0xFFFFFF;
    uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF;
    return (alpha << 24) | colour;
  };
  for (const auto& build : kBuilds)
  for (const auto& kernel : kKernels) {
    SCOPED_TRACE(std::string(build.rounding) + " " + kernel.name);
    for (int trial = 0; trial < 400; ++trial) {
      // The count runs from 0 to 40, so empty rows are included, and the offset from 0 to 3 pixels
      // shifts the start against a 16-byte boundary.
      int32_t count = static_cast<int32_t>(random() % 41), offset = static_cast<int32_t>(random() % 4);
      // The offset is at most 3, so offset + count stays below count + 4 and at least one pixel
      // after the row is left over. It exposes a write past the end, and it keeps the vectors
      // non-empty when count is 0.
      std::vector<uint32_t> src(count + 4), dst(count + 4);
      for (auto& p : src) p = pixel();
      for (auto& p : dst) p = random();
      // A third of the args have a top byte of 255, the opaque colour for the tint kernels. The
      // opacity kernels see random bits above their low byte, which they have to ignore.
      uint32_t arg = random() % 3 == 0 ? 0xFF000000u | random() : random();
      auto scalar = dst, sse2 = dst;
      (build.scalar.*kernel.field)(scalar.data() + offset, src.data() + offset, count, arg);
      (build.sse2.*kernel.field)(sse2.data() + offset, src.data() + offset, count, arg);
      // Comparing the whole vectors also covers the pixels before the offset and after the row,
      // which neither build may touch.
      ASSERT_EQ(sse2, scalar) << "count " << count << " offset " << offset << " arg " << Hex(arg);
    }
  }
}

// The blits pick the kernel and its shortcuts: opacity 0 or a colour of alpha
// 0 draws nothing, opacity 255 is the plain alpha blend.
TEST(BlendKernels, BlitsChooseTheirKernel) {
  using Blit = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t, uint32_t);
  // The blits listed here share one signature, with the opacity or the colour as last argument, so
  // one member pointer type can hold them all.
  struct Case {
    const char* what;
    Blit blit;
    // The opacity is reduced to its low byte before the shortcut is chosen: 0x100 counts as 0 and
    // draws nothing. PremultipliedCopy differs from the blends in that a transparent source pixel
    // overwrites the destination with 0, except at opacity 0, where the destination stays as it
    // was.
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
    // Six pixels per row leave two after a block of four, and the second row checks that the blit
    // advances both bitmaps.
    Bitmap src(6, 2, c.src), dst(6, 2, c.dst);
    // A blit that draws nothing because of its opacity or colour alpha still returns true.
    EXPECT_TRUE((dst.*c.blit)(0, 0, src, 0, 0, 6, 2, c.arg));
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(Hex(dst.Row(y)[x]), Hex(c.expected));
  }
  Bitmap src(4, 4, 0xFFFFFFFF), dst(4, 4, 0);
  // Width and height 0 select the whole source here: the far corner (3, 3) is drawn as well.
  EXPECT_TRUE(dst.PlainAlphaBlit(0, 0, src, 0, 0, 0, 0));
  EXPECT_EQ(dst.Row(3)[3], 0xFFFFFFFFu);
  // Column 4 is the first one outside a bitmap of width 4. The opacity is 0 too, yet the result is
  // false, so an empty clipped area takes precedence over the draws-nothing shortcut that returns
  // true.
  EXPECT_FALSE(dst.AlphaBlit(4, 0, src, 0, 0, 1, 1, 0)) << "nothing left after clipping";
}

// The coverage kernels against the 32-bit tint kernels over pixels of alpha
// coverage << 24: every build, every (coverage, colour alpha) pair, areas
// of every width up to 40 (whole steps and every rest, rows paired and an
// odd last row), and areas over the same pixels drawn in their order.
struct CoverageBuild {
  const char* name;
  const blend::CoverageKernelSet& set;
};
// Each set is measured against the scalar tint kernels rather than against the scalar coverage
// set, so the scalar coverage code is under test as well.
const CoverageBuild kCoverageBuilds[] = {
    {"scalar", blend::ScalarCoverageKernels()},
    {"sse2", blend::Sse2CoverageKernels()},
    {"active", blend::ActiveCoverageKernels()},
};

using CoverageField = blend::CoverageKernel blend::CoverageKernelSet::*;
// Ties a coverage kernel to the 32-bit kernel that must give the same pixels. A wrong pairing
// would fail for every build at once.
struct CoveragePair {
  const char* name;
  CoverageField coverage;
  KernelField tint;
};
const CoveragePair kCoveragePairs[] = {
    {"tint", &blend::CoverageKernelSet::tintBlend, &KernelSet::tintBlend},
    {"add tint", &blend::CoverageKernelSet::addTint, &KernelSet::addTint},
    {"sub tint", &blend::CoverageKernelSet::subTint, &KernelSet::subTint},
    {"grey tint", &blend::CoverageKernelSet::greyTint, &KernelSet::greyTint},
};

// What the 32-bit kernel makes of the areas, one after another.
void TintReference(KernelField tint, const std::vector<blend::CoverageArea>& areas, ptrdiff_t stride,
                   uint32_t color) {
  // The order matters where areas overlap, because a later area blends over what an earlier one
  // left.
  for (const auto& area : areas)
    for (int32_t y = 0; y < area.rows; ++y) {
      std::vector<uint32_t> src(static_cast<size_t>(area.count));
      // The coverage is widened to uint32_t before the shift; a byte would be promoted to int, and
      // 255 << 24 does not fit there. The destination stride counts pixels, the coverage stride
      // bytes.
      for (int32_t x = 0; x < area.count; ++x) src[x] = uint32_t{area.coverage[y * area.coverageStride + x]} << 24;
      if (area.count > 0) (blend::ScalarKernels().*tint)(area.dst + y * stride, src.data(), area.count, color);
    }
}

TEST(CoverageKernels, EveryCoverageUnderEveryColourAlpha) {
  std::mt19937 random(29);
  std::vector<uint8_t> coverage(256);
  // Coverage equals the index, so one pass over the 256 bytes meets every value once and a failing
  // index names its coverage.
  for (uint32_t a = 0; a < 256; ++a) coverage[a] = static_cast<uint8_t>(a);
  for (const auto& build : kCoverageBuilds)
    for (const auto& pair : kCoveragePairs) {
      SCOPED_TRACE(std::string(build.name) + " " + pair.name);
      for (uint32_t o = 0; o < 256; ++o) {
        uint32_t color = (o << 24) | (random() & 0xFFFFFF);
        std::vector<uint32_t> dst(256);
        for (auto& p : dst) p = random();
        auto expected = dst;
        // One row of 256 and the same bytes as 16 rows of 16.
        const blend::CoverageArea row{dst.data(), coverage.data(), 256, 256, 1};
        TintReference(pair.tint, {{expected.data(), coverage.data(), 256, 256, 1}}, 256, color);
        // Taken before the first kernel call, because that call draws into dst.
        auto square = dst;
        (build.set.*pair.coverage)(&row, 1, 256, color);
        // With both strides at 16 the block covers the same memory in the same order as the single
        // row: row 2, column 3 is index 35 with coverage 35. One expected buffer therefore serves
        // both shapes.
        const blend::CoverageArea block{square.data(), coverage.data(), 16, 16, 16};
        (build.set.*pair.coverage)(&block, 1, 16, color);
        for (uint32_t a = 0; a < 256; ++a) {
          ASSERT_EQ(Hex(dst[a]), Hex(expected[a])) << "coverage " << a << " colour " << Hex(color);
          ASSERT_EQ(Hex(square[a]), Hex(expected[a])) << "16 x 16, coverage " << a << " colour " << Hex(color);
        }
      }
    }
}

TEST(CoverageKernels, AreasOfEveryWidthInTheirOrder) {
  std::mt19937 random(4711);
  // Every second byte on average is exactly 0 or 255, so runs of empty and full coverage are
  // frequent.
  auto byte = [&random] {
    uint32_t pick = random() % 4;
    return static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : random() & 0xFF);
  };
  // The widest area is 40 pixels, so a stride of 53 leaves at least 13 pixels per row that an area
  // does not cover, where stray writes become visible. The odd stride also shifts the alignment
  // from one row to the next.
  constexpr int32_t kStride = 53, kRows = 24;
  for (const auto& build : kCoverageBuilds)
    for (const auto& pair : kCoveragePairs) {
      SCOPED_TRACE(std::string(build.name) + " " + pair.name);
      for (int trial = 0; trial < 300; ++trial) {
        std::vector<uint32_t> dst(kStride * kRows);
        for (auto& p : dst) p = random();
        // Tight rows of coverage (a read past them shows under the sanitizers),
        // some rows and whole steps without coverage.
        std::vector<std::vector<uint8_t>> bytes;
        // Holds an offset rather than a pointer, because the same placement is applied to two
        // separate pixel buffers.
        struct Placed {
          ptrdiff_t at;
          int32_t count, rows;
        };
        std::vector<Placed> placed;
        const int32_t n = 1 + static_cast<int32_t>(random() % 4);
        for (int32_t k = 0; k < n; ++k) {
          const int32_t count = static_cast<int32_t>(random() % 41), rows = 1 + static_cast<int32_t>(random() % 13);
          // Keeps the area inside the canvas: with count 40, x is at most 13 and the last column
          // is 52. The row position is limited in the same way.
          const int32_t x = static_cast<int32_t>(random() % (kStride - count + 1));
          const int32_t y = static_cast<int32_t>(random() % (kRows - rows + 1));
          std::vector<uint8_t> b(static_cast<size_t>(count) * rows);
          for (auto& c : b) c = byte();
          // With count 0 there are no bytes, and the check for an empty vector keeps the fill away
          // from them. Otherwise one randomly chosen row loses all its coverage.
          if (random() % 3 == 0 && !b.empty())
            std::fill_n(b.begin() + static_cast<ptrdiff_t>(random() % rows) * count, count, 0);
          if (random() % 3 == 0 && count >= 8) std::fill_n(b.begin(), 8, 0);
          bytes.push_back(std::move(b));
          placed.push_back({ptrdiff_t{y} * kStride + x, count, rows});
        }
        // Now and then the first area again over itself, after the others.
        if (random() % 4 == 0) {
          // Both lists have to grow together, since an area is built from the entries at the same
          // index.
          placed.push_back(placed[0]);
          bytes.push_back(bytes[0]);
        }
        // Builds the area list for whichever buffer it is given. The coverage bytes are shared, so
        // the reference and the tested kernel differ only in their destination.
        auto over = [&](std::vector<uint32_t>& pixels) {
          std::vector<blend::CoverageArea> areas;
          for (size_t k = 0; k < placed.size(); ++k)
            areas.push_back({pixels.data() + placed[k].at, bytes[k].data(), placed[k].count, placed[k].count,
                             placed[k].rows});
          return areas;
        };
        const uint32_t color = random() % 3 == 0 ? 0xFF000000u | random() : random();
        // Copied before the reference runs, because TintReference draws into dst and turns it into
        // the expected picture.
        auto drawn = dst;
        TintReference(pair.tint, over(dst), kStride, color);
        const auto areas = over(drawn);
        (build.set.*pair.coverage)(areas.data(), static_cast<int32_t>(areas.size()), kStride, color);
        // The whole canvas is compared, including the pixels between and around the areas.
        ASSERT_EQ(drawn, dst) << "trial " << trial << " colour " << Hex(color);
      }
    }
}

}  // namespace
}  // namespace engine
