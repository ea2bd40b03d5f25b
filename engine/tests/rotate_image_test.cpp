// RotateImage: exact turns, the bilinear sample between pixels, blending by
// the sample's alpha, and the refused degenerate scales.
#include "engine/bitmap/rotate_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Ninety degrees in radians, about 1.5708; the other turns are multiples of it.
constexpr float kQuarterTurn = 90.0f * 0.017453293f;

// Pixels lie row by row without padding, so the stride handed to the views equals the width. The
// views borrow the vector's memory and are valid only while the Image lives.
struct Image {
  Image(int32_t w, int32_t h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
  ArgbPixels view() { return {pixels.data(), width, height, width}; }
  ConstArgbPixels source() const { return {pixels.data(), width, height, width}; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  int32_t width, height;
  std::vector<uint32_t> pixels;
};

// Gives each pixel its own opaque colour, from 0xFF000010 for the first to 0xFF000080 for the
// eighth, so a pixel in the wrong place cannot pass unnoticed.
Image Numbered(int32_t w, int32_t h) {
  Image image(w, h);
  for (int32_t i = 0; i < w * h; ++i) image.pixels[static_cast<size_t>(i)] = 0xFF000000u | static_cast<uint32_t>(i + 1) * 0x10u;
  return image;
}

TEST(RotateImage, ExactTurnsAboutTheCentres) {
  const Image source = Numbered(4, 2);
  struct Case {
    const char* what;
    float radians;
    int32_t width, height;
    // The source pixel each destination pixel shows.
    int (*sourceX)(int x, int y);
    int (*sourceY)(int x, int y);
  };
  // For the quarter turn, destination (1, 0) shows source (0, 0) and (1, 3) shows source (3, 0):
  // the top row read downwards on the right. Quarter and three-quarter turns swap width and height
  // so that the result fits exactly.
  const Case cases[] = {
      {"no turn", 0.0f, 4, 2, [](int x, int) { return x; }, [](int, int y) { return y; }},
      {"quarter: the top row becomes the right column", kQuarterTurn, 2, 4, [](int, int y) { return y; },
       [](int x, int) { return 1 - x; }},
      {"half", 2 * kQuarterTurn, 4, 2, [](int x, int) { return 3 - x; }, [](int, int y) { return 1 - y; }},
      {"three quarters", 3 * kQuarterTurn, 2, 4, [](int, int y) { return 3 - y; }, [](int x, int) { return x; }},
  };
  for (const Case& c : cases) {
    Image out(c.width, c.height);
    RotateImage(out.view(), source.source(), c.radians, 1.0f, 1.0f, 0.0f, 0.0f);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(out.at(x, y), source.at(c.sourceX(x, y), c.sourceY(x, y))) << c.what << " at " << x << "," << y;
  }
}

TEST(RotateImage, SamplesBetweenPixelsBilinearly) {
  Image source(2, 1);
  source.pixels = {0xFFFF0000u, 0xFF0000FFu};
  Image out(3, 1);
  // The centres coincide, so destination x maps to 0.5 + (x - 1) / 2 in the source: 0, 0.5 and 1.
  // The middle sample takes 127.5 of red and of blue, which rounds to 0x80.
  RotateImage(out.view(), source.source(), 0.0f, 2.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(out.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(out.at(1, 0), 0xFF800080u) << "half way between red and blue";
  EXPECT_EQ(out.at(2, 0), 0xFF0000FFu);
}

TEST(RotateImage, OutsideNeighboursAreTransparentAndSamplesBlendOver) {
  Image source(1, 1, 0xFFFFFFFFu);
  // Moved by half a pixel: each destination pixel is half the white pixel
  // and half the transparent outside.
  Image out(2, 1, 0xFF000000u);
  RotateImage(out.view(), source.source(), 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(out.at(0, 0), 0xFF808080u) << "half-alpha white over black";
  EXPECT_EQ(out.at(1, 0), 0xFF808080u);
  // Over a fully transparent destination the outside neighbour must lower the alpha without
  // darkening the white.
  Image clear(2, 1);
  RotateImage(clear.view(), source.source(), 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(clear.at(0, 0), 0x80FFFFFFu) << "the colour stays, the alpha halves";
}

TEST(RotateImage, DegenerateScalesAndBuffersDrawNothing) {
  const Image source = Numbered(4, 2);
  struct Case {
    float scaleX, scaleY;
  };
  // A tiny scale is refused by its magnitude, so the negative one counts too, and one bad axis is
  // enough. The fill must survive untouched.
  for (const Case& c : {Case{0.00002f, 1.0f}, Case{1.0f, 0.0f}, Case{-0.00001f, 1.0f}}) {
    Image out(4, 2, 0x12345678u);
    RotateImage(out.view(), source.source(), 0.3f, c.scaleX, c.scaleY, 0.0f, 0.0f);
    EXPECT_EQ(out.pixels, std::vector<uint32_t>(8, 0x12345678u)) << c.scaleX << " " << c.scaleY;
  }
  Image out(4, 2, 7);
  RotateImage(out.view(), ConstArgbPixels{}, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(out.pixels, std::vector<uint32_t>(8, 7u));
}

}  // namespace
}  // namespace engine
