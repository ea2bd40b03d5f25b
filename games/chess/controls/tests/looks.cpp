#include "looks.h"

#include "chess/engine/resource_manager.h"
#include "resource_fixture.h"
#include "platform/display/display.h"

#include <algorithm>
#include <cstdlib>

namespace chess::controls::test {

void LoadSolidLook(const std::string& name, int32_t width, int32_t height, int32_t frames, uint32_t rgb) {
  std::string texture = name + "_look";
  std::replace(texture.begin(), texture.end(), '.', '_');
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

namespace {

// Each pixel of the area as 0xRRGGBB: visit(x, y, pixel); stops when it
// answers true.
template <typename Visit>
void ForEachPixel(HWND window, const RECT& area, Visit&& visit) {
  auto surface = platform::display::WindowSurface(window);
  if (surface == nullptr) return;
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x)
      if (visit(x, y, surface->GetPixel(x, y) & 0xFFFFFFu)) return;
}

}  // namespace

RECT InkBox(HWND window, const RECT& area, uint32_t background) {
  RECT box{area.right, area.bottom, area.left, area.top};
  ForEachPixel(window, area, [&](LONG x, LONG y, uint32_t pixel) {
    if (pixel == background) return false;
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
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
      if (static_cast<uint32_t>(std::abs(a - b)) > tolerance) return false;
    }
    return true;
  };
  bool found = false;
  ForEachPixel(window, area, [&](LONG, LONG, uint32_t pixel) { return found = near(pixel); });
  return found;
}

}  // namespace chess::controls::test
