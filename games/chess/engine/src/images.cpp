/*
 * Maps a screenshot image type to the engine core's constant and to a file extension, treating a
 * type outside the range QMX to TGA as QMX.
 */
#include "chess/engine/images.h"

namespace chess::engine {

uint32_t NormalizeImageType(uint32_t type) { return type >= kImageQmx && type <= kImageTga ? type : kImageQmx; }

uint32_t CoreImageType(uint32_t type) {
  return ::engine::kImageQmx + (NormalizeImageType(type) - kImageQmx);
}

const char* ScreenshotExtension(uint32_t type) {
  static constexpr const char* kExtensions[] = {"QMX", "BMP", "PNG", "JPG", "TGA"};
  return kExtensions[NormalizeImageType(type) - kImageQmx];
}

}  // namespace chess::engine
