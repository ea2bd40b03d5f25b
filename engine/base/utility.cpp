/*
 * Supplies seeded pseudo-random numbers, rectangle arithmetic, a null-tolerant free and access to
 * the Windows input method. The input method functions share one table of pointers: LoadImeModule
 * must fill it before SetImeCompositionWindow has any effect, and FreeImeModule clears it.
 * RandomRange advances the state that SeedRandomRange sets, so equal seeds replay equal sequences.
 */
#include "engine/base/utility.h"

#include "base/system.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

uint32_t g_random_seed = 0;

}  // namespace

void SeedRandomRange(uint32_t seed) { g_random_seed = seed; }

// Steps a linear congruential generator that wraps at 32 bits and scales its top 16 bits, 0 to
// 65535, so both a and b can come out. From seed 0 the state becomes 2531011, whose top half is
// 38, so RandomRange(0, 65535) returns 38.
float RandomRange(float a, float b) {
  g_random_seed = g_random_seed * 214013u + 2531011u;
  return a + (b - a) * static_cast<float>(g_random_seed >> 16) / 65535.0f;
}

BOOL RectIsEmpty(const RECT* r) { return r == nullptr || r->right <= r->left || r->bottom <= r->top; }

BOOL RectIntersect(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr) return FALSE;
  if (a != nullptr && b != nullptr && !RectIsEmpty(a) && !RectIsEmpty(b)) {
    // Built in a local, so out may be the same rectangle as a or b. Rectangles that merely touch
    // come out empty and return FALSE.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (!RectIsEmpty(&r)) {
      *out = r;
      return TRUE;
    }
  }
  *out = RECT{0, 0, 0, 0};
  return FALSE;
}

BOOL RectUnion(RECT* out, const RECT* a, const RECT* b) {
  if (out == nullptr) return FALSE;
  // An empty or null rectangle adds nothing: {0,0,0,0} with {10,10,20,20} gives the latter, not
  // one stretched to the origin.
  bool has_a = !RectIsEmpty(a), has_b = !RectIsEmpty(b);
  if (has_a && has_b) {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  } else if (has_a || has_b) {
    *out = has_a ? *a : *b;
  } else {
    *out = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}

RECT RectFromSize(LONG x, LONG y, LONG width, LONG height) { return RECT{x, y, x + width, y + height}; }

void SafeFree(void* pointer) {
  if (pointer != nullptr) std::free(pointer);
}

// Input method.
namespace {

struct CompositionForm {
  DWORD style;
  POINT position;
  RECT area;
};

using ImmGetContextFn = HIMC (*)(HWND);
using ImmReleaseContextFn = BOOL (*)(HWND, HIMC);
using ImmSetCompositionFontFn = BOOL (*)(HIMC, const void*);
using ImmSetCompositionWindowFn = BOOL (*)(HIMC, CompositionForm*);

struct ImeBinding {
  HMODULE library = 0;
  ImmGetContextFn get_context = nullptr;
  ImmReleaseContextFn release_context = nullptr;
  ImmSetCompositionFontFn set_font = nullptr;
  ImmSetCompositionWindowFn set_window = nullptr;
  bool Bound() const { return get_context && release_context && set_font && set_window; }
  void Forget() {
    get_context = nullptr;
    release_context = nullptr;
    set_font = nullptr;
    set_window = nullptr;
  }
};

ImeBinding g_ime;

}  // namespace

BOOL LoadImeModule() {
  if (g_ime.Bound()) return TRUE;
  if (g_ime.library == 0) g_ime.library = sys::LoadLibrary("IMM32.DLL");
  if (g_ime.library == 0) return FALSE;
  g_ime.get_context = reinterpret_cast<ImmGetContextFn>(sys::GetProcAddress(g_ime.library, "ImmGetContext"));
  g_ime.release_context =
      reinterpret_cast<ImmReleaseContextFn>(sys::GetProcAddress(g_ime.library, "ImmReleaseContext"));
  g_ime.set_font =
      reinterpret_cast<ImmSetCompositionFontFn>(sys::GetProcAddress(g_ime.library, "ImmSetCompositionFontA"));
  g_ime.set_window =
      reinterpret_cast<ImmSetCompositionWindowFn>(sys::GetProcAddress(g_ime.library, "ImmSetCompositionWindow"));
  if (g_ime.Bound()) return TRUE;
  // Drops a partial set of pointers but keeps the library handle, so a later call repeats only the
  // lookups.
  g_ime.Forget();
  return FALSE;
}

BOOL FreeImeModule() {
  if (g_ime.library != 0) sys::FreeLibrary(g_ime.library);
  g_ime.library = 0;
  g_ime.Forget();
  return TRUE;
}

BOOL SetImeCompositionWindow(HWND window, int x, int y, const void* font) {
  if (!g_ime.Bound()) return FALSE;
  HIMC context = g_ime.get_context(window);
  // A window without an input context still counts as success; FALSE means only that the functions
  // are not bound.
  if (context == 0) return TRUE;
  if (font != nullptr) g_ime.set_font(context, font);
  CompositionForm form{1, POINT{x, y}, RECT{0, 0, 0, 0}};
  g_ime.set_window(context, &form);
  g_ime.release_context(window, context);
  return TRUE;
}

}  // namespace engine
