/*
 * Makes single-colour pictures for controls to draw with and reads the drawn pixels back from a
 * window. A look is loaded in two steps, first a PNG texture and then an animation that names it,
 * both from memory. The pixel helpers share one scan over a rectangle that can stop early, and
 * without a window surface they find nothing.
 */
#include "looks.h"

#include "chess/engine/resource_manager.h"
#include "resource_fixture.h"
#include "platform/display/display.h"

#include <algorithm>
#include <cstdlib>

namespace chess::controls::test {

// The texture name is derived from the look's name with the dots replaced: "Bar.V" becomes
// "Bar_V_look". Every frame shows the same whole texture, so the frame count meets a control's
// needs but the frames look alike.
void LoadSolidLook(const std::string& name, int32_t width, int32_t height, int32_t frames, uint32_t rgb) {
  std::string texture = name + "_look";
  std::replace(texture.begin(), texture.end(), '.', '_');
  // Splits 0xRRGGBB into its channels; the casts keep the low byte of each shift, so 0x405060
  // gives 0x40, 0x50, 0x60.
  const std::string png = ::engine::test::SolidPng(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                   static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                                   static_cast<uint8_t>(rgb));
  ::chess::engine::LoadResource(1, texture.c_str(), png.data(), static_cast<DWORD>(png.size()));
  std::string xml = "<animation>";
  for (int32_t i = 0; i < frames; ++i)
    xml += "<aniframe texture=\"" + texture + "\" rectangle=\"0, 0, " + std::to_string(width) + ", " +
           std::to_string(height) + "\" alpha=\"255\"/>";
  xml += "</animation>";
  ::chess::engine::LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size()));
}

// Sizes are those of one frame, not of a strip: "Clock.Digits" is a single 12 by 16 picture used
// by 20 frames.
void LoadNodeLooks() {
  LoadSolidLook("Framework.ScrollBarMaxH", 12, 12, 12, 0x707070);
  LoadSolidLook("Framework.ScrollBarMaxV", 12, 12, 12, 0x707070);
  LoadSolidLook("Bar.V", 12, 12, 12, 0x707070);
  for (const char* side : {"L", "M", "R"})
    LoadSolidLook(std::string("Framework.UserListHeader") + side, 10, 18, 1, 0x405060);
  LoadSolidLook("Clock.Back", 40, 24, 1, 0x604020);
  LoadSolidLook("Clock.Digits", 12, 16, 20, 0xF0F0F0);
  LoadSolidLook("Menu.Back", 30, 30, 1, 0x303030);
  LoadSolidLook("Digits", 8, 12, 36, 0xF0F0F0);
  LoadSolidLook("Push", 14, 14, 2, 0x40A040);
  for (const char* look : {"BlogEdit.EditBlogBack", "BlogEdit.EditBlogBack1"}) LoadSolidLook(look, 580, 200, 1, 0xE0D0B0);
  LoadSolidLook("BlogEdit.ButtonSend", 60, 24, 4, 0x4060A0);
  LoadSolidLook("BlogEdit.ButtonClose", 16, 16, 4, 0xA04040);
  LoadSolidLook("BlogEdit.WordCount", 8, 12, 36, 0x202020);
  LoadSolidLook("BlogEdit.EditBlogPushButton", 14, 14, 2, 0x40A040);
}

namespace {

// Each pixel of the area as 0xRRGGBB: visit(x, y, pixel); stops when it
// answers true.
template <typename Visit>
void ForEachPixel(HWND window, const RECT& area, Visit&& visit) {
  auto surface = platform::display::WindowSurface(window);
  if (surface == nullptr) return;
  // The right and bottom edges are not visited, and the mask drops the byte above the colour
  // before the visitor sees the pixel.
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x)
      if (visit(x, y, surface->GetPixel(x, y) & 0xFFFFFFu)) return;
}

}  // namespace

// Gives the smallest rectangle around all pixels that differ from the background, or zeros if none
// do. The background must be plain 0xRRGGBB: with a higher byte set it would equal no pixel, and
// the whole area would count as ink.
RECT InkBox(HWND window, const RECT& area, uint32_t background) {
  // Starts inside out, so the first differing pixel sets all four sides; if none is found, right
  // stays at or below left.
  RECT box{area.right, area.bottom, area.left, area.top};
  ForEachPixel(window, area, [&](LONG x, LONG y, uint32_t pixel) {
    if (pixel == background) return false;
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    // One is added because right and bottom are exclusive: a lone pixel at 3, 4 gives the box 3,
    // 4, 4, 5.
    box.right = std::max(box.right, x + 1);
    box.bottom = std::max(box.bottom, y + 1);
    return false;
  });
  if (box.right <= box.left) return RECT{0, 0, 0, 0};
  return box;
}

bool HasPixel(HWND window, const RECT& area, uint32_t rgb, uint32_t tolerance) {
  auto near = [&](uint32_t pixel) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
      // Each channel is compared by itself and the limit is included: with a tolerance of 8, 0x48
      // still matches 0x40 but 0x49 does not.
      if (static_cast<uint32_t>(std::abs(a - b)) > tolerance) return false;
    }
    return true;
  };
  bool found = false;
  // The assignment stores the answer and also returns it, so the scan ends at the first match.
  ForEachPixel(window, area, [&](LONG, LONG, uint32_t pixel) { return found = near(pixel); });
  return found;
}

}  // namespace chess::controls::test
