// Blits, per-pixel alpha blends and a line of Chinese text, each beside the
// same work done by pixman or by FreeType alone, both timed in the same
// iteration (counter "vs_library": the layer's time over the library's).
//   build/bench/gdi_bench --benchmark_filter='BitBlt|Blend'
#include "platform/gdi/fonts.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/codepage.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// Nineteen Chinese characters in GBK.
constexpr const char* kLine = "欢迎来到游戏大厅请选择您喜欢的游戏房间";

struct Surface {
  Surface(int w, int h) : w(w), h(h) {
    BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    dc = CreateCompatibleDC(0);
    bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, 0, 0);
    SelectObject(dc, bitmap);
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, static_cast<uint32_t*>(bits), w * 4);
  }
  ~Surface() {
    pixman_image_unref(image);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  uint32_t* pixels() { return static_cast<uint32_t*>(bits); }
  // Premultiplied pixels whose alpha changes from pixel to pixel.
  void FillTranslucent() {
    for (int i = 0; i < w * h; ++i) {
      uint32_t a = static_cast<uint32_t>((i * 37) % 256);
      uint32_t c = (a * 200 / 255);
      pixels()[i] = (a << 24) | (c << 16) | ((a / 2) << 8) | (a / 3);
    }
  }
  void FillOpaque(uint32_t v) { std::fill_n(pixels(), w * h, v); }
  int w, h;
  HDC dc = 0;
  HBITMAP bitmap = 0;
  void* bits = nullptr;
  pixman_image_t* image = nullptr;
};

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Times the layer's call and the library's in the same iteration, the order
// alternating, and reports the layer's median time over the library's
// ("vs_library", below 1 is faster; medians, so that an iteration preempted
// on a loaded machine does not decide it). `prepare` runs untimed before
// each side.
template <class Prepare, class Ours, class Theirs>
void SameIteration(benchmark::State& state, Prepare prepare, Ours ours, Theirs theirs) {
  std::vector<double> ours_s, theirs_s;
  bool ours_first = true;
  auto timed = [&](auto& side, std::vector<double>* times) {
    prepare();
    auto t0 = Clock::now();
    side();
    benchmark::ClobberMemory();
    times->push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  };
  for (auto _ : state) {
    if (ours_first) {
      timed(ours, &ours_s);
      timed(theirs, &theirs_s);
    } else {
      timed(theirs, &theirs_s);
      timed(ours, &ours_s);
    }
    ours_first = !ours_first;
  }
  const double ours_median = Median(ours_s), theirs_median = Median(theirs_s);
  state.counters["layer_us"] = ours_median * 1e6;
  state.counters["library_us"] = theirs_median * 1e6;
  state.counters["vs_library"] = ours_median / theirs_median;
}

// BitBlt SRCCOPY beside pixman's SRC composite: 1024 x 768 and 64 x 48.
void BitBlt_VsPixman(benchmark::State& state) {
  int n = static_cast<int>(state.range(0)), m = n * 3 / 4;
  Surface src(n, m), dst(n, m);
  src.FillTranslucent();
  SameIteration(
      state, [] {}, [&] { BitBlt(dst.dc, 0, 0, n, m, src.dc, 0, 0, SRCCOPY); },
      [&] { pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, n, m); });
  state.SetBytesProcessed(state.iterations() * n * m * 4 * 2);
}
BENCHMARK(BitBlt_VsPixman)->Arg(1024)->Arg(64);

// Per-pixel alpha beside pixman's OVER: 1024 x 768 and 64 x 64. The
// destination is refilled untimed before each side.
void AlphaBlend_VsPixman(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Surface src(w, h), dst(w, h);
  src.FillTranslucent();
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  SameIteration(
      state, [&] { dst.FillOpaque(0xFF336699); }, [&] { AlphaBlend(dst.dc, 0, 0, w, h, src.dc, 0, 0, w, h, bf); },
      [&] { pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w, h); });
  state.SetItemsProcessed(state.iterations() * w * h * 2);
}
BENCHMARK(AlphaBlend_VsPixman)->Args({1024, 768})->Args({64, 64});

// DrawTextA of the line beside FreeType's own rendering of the same glyphs,
// blended the same way.
void DrawText_VsFreeType(benchmark::State& state) {
  platform::gdi::PinFontFile(kMicroHei, 1);
  Surface surface(300, 20);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0x10, "宋体");
  SelectObject(surface.dc, font);
  SetBkMode(surface.dc, TRANSPARENT);
  RECT r{0, 0, 300, 20};
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  if (FT_New_Face(lib, kMicroHei, 1, &face) != 0) {
    state.SkipWithError("no font file");
    return;
  }
  FT_Set_Pixel_Sizes(face, 0, 12);
  // The characters as Unicode, converted once outside the loop.
  std::vector<FT_ULong> codes;
  std::vector<WCHAR> wide(64);
  int n = MultiByteToWideChar(CP_ACP, 0, kLine, -1, wide.data(), 64);
  for (int i = 0; i + 1 < n; ++i) codes.push_back(wide[static_cast<size_t>(i)]);
  std::vector<uint32_t> dst(300 * 20, 0xFF000000);
  auto freetype = [&] {
    int pen = 0;
    for (FT_ULong c : codes) {
      FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL);
      const FT_Bitmap& bm = face->glyph->bitmap;
      int top = 14 - face->glyph->bitmap_top;
      for (unsigned y = 0; y < bm.rows; ++y) {
        int row = top + static_cast<int>(y);
        if (row < 0 || row >= 20) continue;
        for (unsigned x = 0; x < bm.width; ++x) {
          uint32_t a = bm.buffer[y * static_cast<unsigned>(bm.pitch) + x];
          uint32_t& d = dst[static_cast<size_t>(row * 300 + pen + face->glyph->bitmap_left + static_cast<int>(x))];
          uint32_t g = (d & 0xFF) * (255 - a) / 255;
          d = (g << 16) | (g << 8) | g;
        }
      }
      pen += 12;
    }
    benchmark::DoNotOptimize(dst.data());
  };
  SameIteration(
      state, [] {}, [&] { DrawTextA(surface.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX); },
      freetype);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  SelectObject(surface.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  platform::gdi::PinFontFile("");
}
BENCHMARK(DrawText_VsFreeType);

}  // namespace
