// Helpers of the kit's window tests, for both builds: the headless desktop
// (QrLib's test support), skin pictures registered with the build's image
// source, and host windows.
#pragma once

#include "skin_support.h"

#include "update/qrlib/Widget/HostWnd.h"

#if QRKIT_UPDATE_BUILD
#include "update/qrlib/Painter/QrResource.h"
#endif

#include <string>
#include <vector>

namespace kit_test {

using namespace skin_test;

// A picture of RGBA pixels (rows of r, g, b, a) registered as one image
// "<set>.<name>" with the build's image source.
inline void RegisterPicture(const TempFolder& dir, const std::string& set, const std::string& name, int width,
                            int height, const std::vector<uint8_t>& rgba) {
  static int serial = 0;
  const std::string stem = set + std::to_string(++serial);
  dir.Write(stem + ".png", MakePng(width, height, 8, 6, rgba));
  const std::string item = "<Image Name=\"" + name + "\" XPos=\"0\" YPos=\"0\" Width=\"" + std::to_string(width) +
                           "\" Height=\"" + std::to_string(height) + "\"/>";
  dir.Write(stem + ".xml", "<ImageSet Name=\"" + set + "\" Imagefile=\"" + stem + ".png\" RelativePath=\"1\">" +
                               item + "</ImageSet>");
#if QRKIT_UPDATE_BUILD
  ASSERT_EQ(update::qrlib::QrResource::Instance().LoadImageSetFile(dir.System(stem + ".xml")), 1);
#else
  QrLib::SkinImageManager::Instance().LoadXml(dir.System(stem + ".xml"));
#endif
}

inline std::vector<uint8_t> Solid(int width, int height, uint32_t rgb) {
  std::vector<uint8_t> px;
  for (int i = 0; i < width * height; ++i) {
    px.insert(px.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
  }
  return px;
}

// A square whose corners are cut by a circle of radius `radius` (alpha 0
// outside it), opaque colour inside.
inline std::vector<uint8_t> RoundedSquare(int size, int radius, uint32_t rgb) {
  std::vector<uint8_t> px;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = x < radius ? radius : (x >= size - radius ? size - radius - 1 : x);
      const int cy = y < radius ? radius : (y >= size - radius ? size - radius - 1 : y);
      const int dx = x - cx, dy = y - cy;
      const bool inside = dx * dx + dy * dy <= radius * radius;
      px.insert(px.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), uint8_t(inside ? 255 : 0)});
    }
  }
  return px;
}

// A host that counts its flushes, paints and refreshes.
class CountingHost : public update::qrlib::HostWnd {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message == QrLib::kWidgetFlushMessage) ++flushes;
    if (message == WM_PAINT) ++paints;
    return HostWnd::OnWndMsg(message, wparam, lparam, result);
  }
  void OnRefresh() override { ++refreshes; }
  int flushes = 0;
  int paints = 0;
  int refreshes = 0;
};

// Where the kit's tests save their pictures.
inline std::string PictureFolder() {
  const std::string folder = std::filesystem::temp_directory_path() / "update-kit-pictures";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kit_test
