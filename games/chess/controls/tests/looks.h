// Skin looks and window pixels for the controls' tests.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace chess::controls::test {

// An animation of `frames` frames of w x h, all one solid colour (0xRRGGBB),
// on a texture of its own.
void LoadSolidLook(const std::string& name, int32_t width, int32_t height, int32_t frames, uint32_t rgb);

// The looks the screens of the library's node types name: scroll bars, the
// list header, clock, menu, digits, push button and composer pieces.
void LoadNodeLooks();

// The box of the window's pixels inside `area` that differ from
// `background` (empty when none do).
RECT InkBox(HWND window, const RECT& area, uint32_t background);
// Whether any pixel inside `area` has each channel within `tolerance` of
// `rgb`'s.
bool HasPixel(HWND window, const RECT& area, uint32_t rgb, uint32_t tolerance = 0);

}  // namespace chess::controls::test
