// Small shared services: the engine random generator, rectangle arithmetic,
// window message names, the input-method binding and SafeFree.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// seed = seed * 214013 + 2531011; result = a + (b - a) * (seed >> 16) / 65535,
// so both ends can occur.
float RandomRange(float a, float b);
void SeedRandomRange(uint32_t seed);

// Rectangles are {left, top, right, bottom}, right and bottom exclusive.
BOOL RectIsEmpty(const RECT* r);
// 1 with the overlap; 0 with zeros for a null pointer, an empty input or no
// overlap (touching edges do not overlap).
BOOL RectIntersect(RECT* out, const RECT* a, const RECT* b);
// 1 with the bounding rectangle of the non-empty inputs; 0 with zeros when
// both are empty (null out: 0).
BOOL RectUnion(RECT* out, const RECT* a, const RECT* b);
RECT RectFromSize(LONG x, LONG y, LONG width, LONG height);

// SDK name of a standard window message, or null.
const char* WindowMessageName(UINT message);

// Input-method binding: loads "IMM32.DLL" once and binds its four calls; 0
// when any is missing (always on Linux, where no such library exists).
BOOL LoadImeModule();
BOOL FreeImeModule();
// Places the composition window at (x, y) with an optional LOGFONTA; 0 when
// the input-method calls are not bound.
BOOL SetImeCompositionWindow(HWND window, int x, int y, const void* font);

void SafeFree(void* pointer);

}  // namespace engine
