// Images of the chess client's engine generation: the core's Bitmap with its
// blits, tiled blits, readers and writers, under this generation's names and
// image type codes.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "engine/image/image_codecs.h"

#include <cstdint>

namespace chess::engine {

using ::engine::Bitmap;
// The core throws these from the Bitmap constructors and the PNG codec; the
// loaders catch them and report no image.
using BitmapException = VXR::BitmapException;
using PNGException = VXR::PNGException;

// Image type codes of this generation; any other code means QMX.
enum ImageType : uint32_t {
  kImageQmx = 33,  // zlib-compressed
  kImageBmp = 34,
  kImagePng = 35,
  kImageJpg = 36,
  kImageTga = 37,
};

// 33 to 37 unchanged, anything else 33.
uint32_t NormalizeImageType(uint32_t type);
// The core's code of the same writer.
uint32_t CoreImageType(uint32_t type);
// "QMX", "BMP", "PNG", "JPG" or "TGA".
const char* ScreenshotExtension(uint32_t type);

}  // namespace chess::engine
