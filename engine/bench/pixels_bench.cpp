// Pixel work of the engine beside the libraries in the same run:
// - the blend kernels (both builds) on a 1024 x 738 canvas covered with
//   32 x 32 or 64 x 64 sprites, and the tiled blits; Mpixel/s as items/s;
// - alpha blending and additive blits beside pixman's OVER and ADD
//   composites of the same sprites (counter "over_pixman" = engine time over
//   pixman time);
// - XFont::DrawText with a warm cache beside a blend of the same glyphs
//   FreeType rendered beforehand ("over_prerendered"), MeasureText
//   (glyphs/s), the first fetch of a GBK glyph beside FreeType's own load
//   and render of it, and the memory of one font's glyph table;
// - a 1024 x 1024 PNG decode beside a plain libpng read, and QMX inflate
//   beside zlib's uncompress ("over_libpng", "over_zlib": engine time over
//   the library's).
//   build/bench/engine_pixels_bench --benchmark_filter=Kernel
#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/blend_kernels.h"
#include "engine/font/xfont.h"
#include "engine/image/image_codecs.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/codepage.h"

#include "prerendered_text.h"
#include "paired_times.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pixman.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Bitmap;
using engine::blend::KernelSet;
using Clock = std::chrono::steady_clock;

constexpr int32_t kCanvasW = 1024, kCanvasH = 738;
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct Kernel {
  const char* name;
  engine::blend::RowKernel KernelSet::*field;
  uint32_t arg;
};

const Kernel kKernels[] = {
    {"AlphaBlend32", &KernelSet::alphaBlend, 0},
    {"AlphaBlendOpacity32", &KernelSet::alphaBlendOpacity, 180},
    {"TintBlend32", &KernelSet::tintBlend, 0xC0336699},
    {"AddBlend32", &KernelSet::addBlend, 180},
    {"AddTint32", &KernelSet::addTint, 0xC0336699},
    {"SubBlend32", &KernelSet::subBlend, 180},
    {"SubTint32", &KernelSet::subTint, 0xC0336699},
    {"GreyBlend32", &KernelSet::greyBlend, 180},
    {"GreyTint32", &KernelSet::greyTint, 0xC0336699},
    {"PremultiplyCopy32", &KernelSet::premultiplyCopy, 255},
    {"PremultiplyCopyOpacity32", &KernelSet::premultiplyCopyOpacity, 180},
};

// A sprite with a soft round edge: transparent, translucent and opaque
// pixels as a skin image has them.
struct Sprite : Bitmap {
  explicit Sprite(int32_t n) : Bitmap(n, n, 0) {
    for (int32_t y = 0; y < n; ++y)
      for (int32_t x = 0; x < n; ++x) {
        int32_t dx = 2 * x - n + 1, dy = 2 * y - n + 1, r2 = dx * dx + dy * dy, edge = n * n;
        uint32_t a = r2 > edge ? 0 : r2 > edge * 3 / 4 ? 128 : 255;
        Row(y)[x] = (a << 24) | (static_cast<uint32_t>(x * 7) << 16) | (static_cast<uint32_t>(y * 5) << 8) | 0x40;
      }
  }
};

struct Canvas : Bitmap {
  Canvas() : Bitmap(kCanvasW, kCanvasH, 0xFF203040) {}
};

// Covers the canvas with sprites through a kernel; returns pixels drawn.
int64_t CoverWithKernel(Canvas& canvas, const Sprite& sprite, engine::blend::RowKernel kernel, uint32_t arg) {
  int32_t n = sprite.GetWidth();
  int64_t drawn = 0;
  for (int32_t y = 0; y + n <= kCanvasH; y += n)
    for (int32_t x = 0; x + n <= kCanvasW; x += n) {
      for (int32_t row = 0; row < n; ++row) kernel(canvas.Row(y + row) + x, sprite.Row(row), n, arg);
      drawn += int64_t{n} * n;
    }
  return drawn;
}

void BM_Kernel(benchmark::State& state, const Kernel& k, bool sse2) {
  Canvas canvas;
  Sprite sprite(static_cast<int32_t>(state.range(0)));
  const KernelSet& set = sse2 ? engine::blend::Sse2Kernels() : engine::blend::ScalarKernels();
  int64_t pixels = 0;
  for (auto _ : state) {
    pixels += CoverWithKernel(canvas, sprite, set.*k.field, k.arg);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(pixels);
}

void BM_TileBlit(benchmark::State& state) {
  using Tile = bool (Bitmap::*)(int32_t, int32_t, int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t,
                                uint32_t, const RECT*);
  static const Tile kModes[] = {&Bitmap::TileAlphaBlit, &Bitmap::TileAddBlit, &Bitmap::TileSubBlit,
                                &Bitmap::TileGreyBlit, &Bitmap::TilePremultipliedCopy};
  static const char* kNames[] = {"alpha", "add", "sub", "grey", "premultiplied"};
  Canvas canvas;
  int32_t n = static_cast<int32_t>(state.range(1));
  Sprite sprite(n);
  Tile tile = kModes[state.range(0)];
  state.SetLabel(kNames[state.range(0)]);
  for (auto _ : state) {
    (canvas.*tile)(0, 0, kCanvasW, kCanvasH, sprite, 0, 0, n, n, 200, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kCanvasW} * kCanvasH);
}
BENCHMARK(BM_TileBlit)->ArgsProduct({{0, 1, 2, 3, 4}, {32, 64}});

// The engine's blit beside pixman's composite of the same sprites, timed in
// the same iteration taking turns; medians. The additive blit weighs the sprite by its own alpha,
// so pixman's ADD gets the sprite as its mask too: the same work.
void BM_VsPixman(benchmark::State& state) {
  bool add = state.range(0) == 1;
  int32_t n = static_cast<int32_t>(state.range(1));
  Canvas canvas, mirror;
  Sprite sprite(n);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, n, sprite.GetPixels(), sprite.GetStrideBytes());
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kCanvasW, kCanvasH, mirror.GetPixels(),
                                                 mirror.GetStrideBytes());
  state.SetLabel(add ? "AddBlit vs ADD through the sprite's alpha" : "PlainAlphaBlit vs OVER");
  pixman_image_t* mask = add ? src : nullptr;
  bench::PairedTimes times;
  for (auto _ : state) {
    times.Time(
        [&] {
          for (int32_t y = 0; y + n <= kCanvasH; y += n)
            for (int32_t x = 0; x + n <= kCanvasW; x += n) {
              if (add)
                canvas.AddBlit(x, y, sprite, 0, 0, n, n, 255);
              else
                canvas.PlainAlphaBlit(x, y, sprite, 0, 0, n, n);
            }
        },
        [&] {
          for (int32_t y = 0; y + n <= kCanvasH; y += n)
            for (int32_t x = 0; x + n <= kCanvasW; x += n)
              pixman_image_composite32(add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, x, y, n, n);
        });
  }
  int64_t per_pass = int64_t{kCanvasW / n} * (kCanvasH / n) * n * n;
  state.SetItemsProcessed(state.iterations() * per_pass);
  state.counters["engine_Mpix_s"] = per_pass / times.Ours() / 1e6;
  state.counters["pixman_Mpix_s"] = per_pass / times.Theirs() / 1e6;
  state.counters["over_pixman"] = times.Ratio();
  pixman_image_unref(src);
  pixman_image_unref(dst);
}
BENCHMARK(BM_VsPixman)->ArgsProduct({{0, 1}, {32, 64}});

// Nineteen Chinese characters and twenty-one Latin ones (the space included), in GBK.
constexpr const char* kLine = "欢迎来到游戏大厅请选择您喜欢的游戏房间 Welcome to the lobby";

int32_t CountChars(const char* text) {
  int32_t n = 0;
  for (const char* p = text; *p; p = CharNextA(p)) ++n;
  return n;
}

struct PinnedFont {
  PinnedFont() {
    platform::gdi::PinFontFile(kMicroHei, 1);
    font.Create(0, nullptr, engine::kFontGreyGlyphs);
  }
  engine::XFont font;
};

using bench::Median;

// The line drawn with a warm cache beside a blend of the same glyphs that
// FreeType rendered before the loop, in the same iteration, the order
// alternating; medians of both.
void BM_DrawText(benchmark::State& state) {
  PinnedFont f;
  Canvas canvas, mirror;
  RECT clip{0, 0, kCanvasW, kCanvasH};
  f.font.DrawText(&canvas, 0, 0, 0, kLine, clip);  // warm the cache
  std::vector<uint32_t> characters;
  for (const char* p = kLine; *p; p = CharNextA(p)) {
    char16_t wide[2] = {};
    MultiByteToWideChar(CP_GBK, 0, p, static_cast<int>(CharNextA(p) - p), wide, 2);
    characters.push_back(wide[0]);
  }
  const bench::PrerenderedText prerendered(kMicroHei, 1, 12, characters);
  if (!prerendered.ok()) return state.SkipWithError("no font file");
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time([&] { f.font.DrawText(&canvas, 10, 10, 0, kLine, clip); },
               [&] { prerendered.Blend(mirror.GetPixels(), mirror.GetStride(), kCanvasH, 10, 20, 0); });
  state.SetItemsProcessed(state.iterations() * CountChars(kLine));
  times.Report(state, "engine", "prerendered", "over_prerendered");
}
BENCHMARK(BM_DrawText);

void BM_MeasureText(benchmark::State& state) {
  PinnedFont f;
  SIZE size;
  f.font.MeasureText(&size, 0, kLine);
  for (auto _ : state) {
    f.font.MeasureText(&size, 0, kLine);
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * CountChars(kLine));
}
BENCHMARK(BM_MeasureText);

// GBK double-byte codes of the first level of hanzi (B0A1 .. D7F9).
std::vector<uint32_t> HanziCodes() {
  std::vector<uint32_t> codes;
  for (uint32_t lead = 0xB0; lead <= 0xD7; ++lead)
    for (uint32_t trail = 0xA1; trail <= 0xFE; ++trail) codes.push_back(lead * 256 + trail);
  return codes;
}

// The first fetch of a glyph (through the layer) beside FreeType loading and
// rendering the same character itself; "over_freetype" is the engine's
// median time over FreeType's.
void BM_FirstGlyphFetch(benchmark::State& state) {
  std::vector<uint32_t> codes = HanziCodes();
  std::vector<char32_t> unicode;
  for (uint32_t code : codes) {
    char gbk[3] = {static_cast<char>(code >> 8), static_cast<char>(code), 0};
    char16_t wide[2] = {};
    MultiByteToWideChar(CP_GBK, 0, gbk, 2, wide, 2);
    unicode.push_back(static_cast<char32_t>(wide[0]));
  }
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  FT_New_Face(library, kMicroHei, 1, &face);
  FT_Set_Pixel_Sizes(face, 0, 12);
  auto font = std::make_unique<PinnedFont>();
  size_t next = 0;
  std::vector<double> ours, theirs;
  ours.reserve(state.max_iterations);
  theirs.reserve(state.max_iterations);
  for (auto _ : state) {
    if (next == codes.size()) {
      state.PauseTiming();
      font = std::make_unique<PinnedFont>();
      next = 0;
      state.ResumeTiming();
    }
    // Whichever side reads a glyph's outline first finds the font file's
    // bytes cold in the caches, so the sides take turns.
    auto engine_side = [&] {
      auto t0 = Clock::now();
      font->font.CacheGlyph(codes[next]);
      ours.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    };
    auto freetype_side = [&] {
      auto t0 = Clock::now();
      FT_Load_Char(face, unicode[next], FT_LOAD_NO_BITMAP);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
      theirs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    };
    if (next % 2 == 0) {
      engine_side();
      freetype_side();
    } else {
      freetype_side();
      engine_side();
    }
    ++next;
  }
  // Medians: a fetch preempted on a loaded machine does not decide the ratio.
  const double engine_median = Median(ours), freetype_median = Median(theirs);
  state.counters["engine_us"] = engine_median * 1e6;
  state.counters["freetype_us"] = freetype_median * 1e6;
  state.counters["over_freetype"] = engine_median / freetype_median;
  // The means, which the slow tail (heap growth, preemption) weighs on.
  const double engine_sum = std::accumulate(ours.begin(), ours.end(), 0.0);
  const double freetype_sum = std::accumulate(theirs.begin(), theirs.end(), 0.0);
  state.counters["mean_over_freetype"] = engine_sum / freetype_sum;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
BENCHMARK(BM_FirstGlyphFetch)->Iterations(3000);

// Memory of one font's glyph table: the 65535 pointers, and the glyphs of
// the first-level hanzi once all are cached.
void BM_GlyphTableMemory(benchmark::State& state) {
  for (auto _ : state) {
    PinnedFont f;
    size_t glyph_bytes = 0;
    for (uint32_t code : HanziCodes()) {
      f.font.CacheGlyph(code);
      const engine::GlyphBitmap* g = f.font.GetGlyph(code);
      if (g) glyph_bytes += sizeof(engine::GlyphBitmap) + 32 + size_t(g->GetStride()) * g->GetHeight();
    }
    state.counters["table_KiB"] = engine::kGlyphTableSize * sizeof(void*) / 1024.0;
    state.counters["hanzi_glyphs_KiB"] = glyph_bytes / 1024.0;
    state.counters["glyphs"] = static_cast<double>(HanziCodes().size());
  }
}
BENCHMARK(BM_GlyphTableMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 1024 x 1024 RGBA picture as the engine's PNG writer makes it.
const std::string& PngFile() {
  static const std::string bytes = [] {
    Bitmap picture(1024, 1024, 0);
    std::mt19937 random(7);
    for (int32_t y = 0; y < 1024; ++y)
      for (int32_t x = 0; x < 1024; ++x)
        picture.Row(y)[x] = (static_cast<uint32_t>(x ^ y) << 24) | (static_cast<uint32_t>(x * 3) << 16) |
                            (static_cast<uint32_t>(y) << 8) | (random() & 0x0F);
    std::string out;
    FILE* file = std::tmpfile();
    engine::WritePngFile(file, picture.GetPixels(), picture.GetStride(), 1024, 1024, true);
    std::fflush(file);
    std::rewind(file);
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.append(buffer, n);
    std::fclose(file);
    return out;
  }();
  return bytes;
}

// libpng's simplified reader into RGBA rows, as plain as a read gets.
void PlainPngRead(const std::string& bytes, std::vector<uint8_t>* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
  image.format = PNG_FORMAT_BGRA;
  out->resize(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, out->data(), 0, nullptr);
}

void BM_PngDecode(benchmark::State& state) {
  const std::string& bytes = PngFile();
  std::vector<uint8_t> plain;
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          std::unique_ptr<Bitmap> b(engine::LoadPngImage(bytes.data(), static_cast<DWORD>(bytes.size())));
          benchmark::DoNotOptimize(b.get());
        },
        [&] { PlainPngRead(bytes, &plain); });
  state.counters["engine_ms"] = times.Ours() * 1e3;
  state.counters["libpng_ms"] = times.Theirs() * 1e3;
  state.counters["over_libpng"] = times.Ratio();
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond);

void BM_QmxInflate(benchmark::State& state) {
  Bitmap picture(1024, 738, 0);
  for (int32_t y = 0; y < 738; ++y)
    for (int32_t x = 0; x < 1024; ++x) picture.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x / 8) * (y / 8));
  size_t raw = size_t(picture.GetStrideBytes()) * picture.GetHeight();
  std::vector<uint8_t> packed(compressBound(raw));
  uLongf packed_size = packed.size();
  compress(packed.data(), &packed_size, reinterpret_cast<const Bytef*>(picture.GetPixels()), raw);
  std::string file(48, '\0');
  const uint32_t words[] = {engine::kQmxMagic, engine::kQmxVersion, 16, 0, 48, 1024, 738,
                            static_cast<uint32_t>(picture.GetStrideBytes())};
  std::memcpy(file.data(), words, sizeof words);
  file[32] = 4;
  file[33] = 32;
  file[34] = 1;
  uint32_t data_size = static_cast<uint32_t>(packed_size);
  std::memcpy(file.data() + 36, &data_size, 4);
  file.append(reinterpret_cast<const char*>(packed.data()), packed_size);
  std::vector<uint8_t> plain(raw);
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          std::unique_ptr<Bitmap> b(engine::LoadQmxImage(file.data(), static_cast<DWORD>(file.size())));
          benchmark::DoNotOptimize(b.get());
        },
        [&] {
          uLongf out = raw;
          uncompress(plain.data(), &out, packed.data(), packed_size);
        });
  state.counters["engine_ms"] = times.Ours() * 1e3;
  state.counters["zlib_ms"] = times.Theirs() * 1e3;
  state.counters["over_zlib"] = times.Ratio();
}
BENCHMARK(BM_QmxInflate)->Unit(benchmark::kMillisecond);

int RegisterKernels() {
  for (const Kernel& k : kKernels)
    for (bool sse2 : {true, false})
      for (int n : {32, 64})
        benchmark::RegisterBenchmark((std::string("BM_Kernel/") + k.name + (sse2 ? "/sse2" : "/scalar")).c_str(),
                                     [&k, sse2](benchmark::State& s) { BM_Kernel(s, k, sse2); })
            ->Arg(n);
  return 0;
}
const int kRegistered = RegisterKernels();

}  // namespace
