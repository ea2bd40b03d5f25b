// Blits, per-pixel alpha blends and a line of Chinese text, each beside the
// same work done by pixman or with glyphs FreeType rendered beforehand, both
// timed in the same iteration (counters "over_pixman" and
// "over_prerendered": the layer's time over the baseline's).
//   build/bench/gdi_bench --benchmark_filter='BitBlt|Blend'
#include "platform/gdi/fonts.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/codepage.h"

#include "prerendered_text.h"

#include <benchmark/benchmark.h>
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

// Times the layer's call and the baseline's in the same iteration, the order
// alternating, and reports the layer's median time over the baseline's as
// `counter` (below 1 is faster; medians, so that an iteration preempted on a
// loaded machine does not decide it). `prepare` runs untimed before each side.
template <class Prepare, class Ours, class Theirs>
void SameIteration(benchmark::State& state, const char* counter, Prepare prepare, Ours ours, Theirs theirs) {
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
  state.counters["baseline_us"] = theirs_median * 1e6;
  state.counters[counter] = ours_median / theirs_median;
}

// BitBlt SRCCOPY beside pixman's SRC composite: 1024 x 768 and 64 x 48.
void BitBlt_VsPixman(benchmark::State& state) {
  int n = static_cast<int>(state.range(0)), m = n * 3 / 4;
  Surface src(n, m), dst(n, m);
  src.FillTranslucent();
  SameIteration(
      state, "over_pixman", [] {}, [&] { BitBlt(dst.dc, 0, 0, n, m, src.dc, 0, 0, SRCCOPY); },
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
      state, "over_pixman", [&] { dst.FillOpaque(0xFF336699); }, [&] { AlphaBlend(dst.dc, 0, 0, w, h, src.dc, 0, 0, w, h, bf); },
      [&] { pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w, h); });
  state.SetItemsProcessed(state.iterations() * w * h * 2);
}
BENCHMARK(AlphaBlend_VsPixman)->Args({1024, 768})->Args({64, 64});

// DrawTextA of the line (glyphs cached) beside a blend of the same glyphs
// that FreeType rendered before the loop.
void DrawText_VsPrerendered(benchmark::State& state) {
  platform::gdi::PinFontFile(kMicroHei, 1);
  constexpr int kW = 300, kH = 20;
  Surface surface(kW, kH);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0x10, "宋体");
  SelectObject(surface.dc, font);
  SetBkMode(surface.dc, TRANSPARENT);
  SetTextColor(surface.dc, RGB(0x20, 0x40, 0x60));
  RECT r{0, 0, kW, kH};
  std::vector<WCHAR> wide(64);
  int n = MultiByteToWideChar(CP_ACP, 0, kLine, -1, wide.data(), 64);
  std::vector<uint32_t> characters(wide.begin(), wide.begin() + std::max(0, n - 1));
  const bench::PrerenderedText prerendered(kMicroHei, 1, 12, characters);
  if (!prerendered.ok()) {
    state.SkipWithError("no font file");
    return;
  }
  std::vector<uint32_t> dst(kW * kH, 0xFFFFFFFF);
  DrawTextA(surface.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);  // fills the glyph cache
  SameIteration(
      state, "over_prerendered", [] {},
      [&] { DrawTextA(surface.dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX); },
      [&] {
        prerendered.Blend(dst.data(), kW, kH, 0, 14, 0x604020);
        benchmark::DoNotOptimize(dst.data());
      });
  SelectObject(surface.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  platform::gdi::PinFontFile("");
}
BENCHMARK(DrawText_VsPrerendered);

}  // namespace
