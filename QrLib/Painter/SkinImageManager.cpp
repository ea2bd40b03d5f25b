/*
 * Loads XML lists that cut a PNG sheet into named rectangles, and hands these images out by name.
 * LoadXml decodes a sheet the first time its path is seen and shares it between lists. The manager
 * owns both sheets and images, so pointers it gave out are valid until Clear. Painting code calls
 * GetImage after the lists are loaded and gets null for an unknown name.
 */
#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Painter/MissingLooks.h"
#include "QrLib/Utility/PathUtil.h"

#include "platform/kernel/file.h"
#include "utility/XmlDepth.h"

#include <png.h>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

namespace QrLib {
namespace {

// A missing attribute and text that doesn't start with a number both give 0.
int IntAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? std::atoi(text) : 0;
}

std::string TextAttribute(const TiXmlElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? text : "";
}

// libpng's messages stay quiet: an error just ends the decoding.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// Decodes an 8-bit RGBA PNG into a new sheet. Kept free of objects with
// destructors, since libpng reports errors by longjmp to here.
DibSection* DecodePng(FILE* file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  // Volatile, so that after a longjmp the error branch sees the value assigned since setjmp and
  // can delete the sheet.
  DibSection* volatile sheet = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete sheet;
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_init_io(png, file);
  // Swapping the alpha puts it first in the pixel, the order the loop below reads.
  png_read_png(png, info, PNG_TRANSFORM_SWAP_ALPHA, nullptr);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  const int depth = png_get_bit_depth(png, info) * png_get_channels(png, info);
  DibSection* result = nullptr;
  // Pixels of another total size give null rather than a converted picture.
  if (depth == 32) {
    sheet = new DibSection();
    if (sheet->Create(width, height)) {
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < height; ++y) {
        const png_byte* in = rows[y];
        uint32_t* out = sheet->Row(y);
        for (int x = 0; x < width; ++x, in += 4) {
          const uint32_t a = in[0], r = in[1], g = in[2], b = in[3];
          // AlphaBlend expects colours already multiplied by alpha. Red 200 at alpha 128 is stored
          // as 100; the shift divides by 256, so 255 at full alpha becomes 254.
          out[x] = a << 24 | (r * a >> 8) << 16 | (g * a >> 8) << 8 | (b * a >> 8);
        }
      }
      result = sheet;
    } else {
      delete sheet;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace

SkinImageManager& SkinImageManager::Instance() {
  static SkinImageManager manager;
  return manager;
}

SkinImageManager::~SkinImageManager() { Clear(); }

// The caller owns the returned sheet; null means the file didn't open or decode.
DibSection* SkinImageManager::LoadPng(const std::string& path) {
  FILE* file = platform::OpenStdioFile(path, "rb");
  if (!file) return nullptr;
  DibSection* sheet = DecodePng(file);
  std::fclose(file);
  return sheet;
}

DibSection* SkinImageManager::LoadPngData(const void* data, size_t size) {
  if (!data || size == 0) return nullptr;
  // The stream is opened for reading, so casting away const doesn't lead to writes.
  FILE* file = ::fmemopen(const_cast<void*>(data), size, "rb");
  if (!file) return nullptr;
  DibSection* sheet = DecodePng(file);
  std::fclose(file);
  return sheet;
}

void SkinImageManager::LoadXml(const std::string& path, CallSite asked_by) {
  std::string text;
  if (!platform::ReadWholeFile(path, &text)) {
    ReportMissingLook(path, CallerName(asked_by));
    return;
  }
  TiXmlDocument doc;
  utility::ParseXmlWithinDepth(&doc, text.c_str(), TIXML_ENCODING_LEGACY);
  if (doc.Error()) return;
  const TiXmlElement* root = doc.RootElement();
  if (!root) return;

  std::string sheet_path = TextAttribute(root, "Imagefile");
  const std::string list_name = TextAttribute(root, "Name");
  // With a nonzero RelativePath the sheet is sought in the list's own directory, under the file
  // name from Imagefile.
  if (root->Attribute("RelativePath") && IntAttribute(root, "RelativePath") != 0) {
    sheet_path = GetPathDirectory(path) + GetPathFileName(sheet_path);
  }

  // Sheets are matched by exact path text, so two spellings of one file load it twice.
  DibSection* sheet = FindSheet(sheet_path);
  if (!sheet) {
    sheet = LoadPng(sheet_path);
    if (!sheet) {
      ReportMissingLook(sheet_path, path);
      return;
    }
    sheets_.emplace(sheet_path, std::unique_ptr<DibSection>(sheet));
  }

  // The walk starts at the root's first node: a comment or text placed first ends it.
  const TiXmlNode* first = root->FirstChild();
  for (const TiXmlElement* child = first ? first->ToElement() : nullptr; child;
       child = child->NextSiblingElement()) {
    auto image = std::make_unique<SkinImage>();
    // List "Update" and child "BGCenter" make the key "Update.BGCenter".
    image->name = list_name + "." + TextAttribute(child, "Name");
    image->x = IntAttribute(child, "XPos");
    image->y = IntAttribute(child, "YPos");
    image->width = IntAttribute(child, "Width");
    image->height = IntAttribute(child, "Height");
    image->sheet = sheet;
    const std::string key = image->name;
    images_.emplace(key, std::move(image));  // an existing key keeps its image
  }
}

// The pointer is borrowed; callers must not delete it.
SkinImage* SkinImageManager::GetImage(const std::string& key, CallSite asked_by) const {
  auto it = images_.find(key);
  if (it != images_.end()) return it->second.get();
  ReportMissingLook(key, CallerName(asked_by));
  return nullptr;
}

DibSection* SkinImageManager::FindSheet(const std::string& path) const {
  auto it = sheets_.find(path);
  return it == sheets_.end() ? nullptr : it->second.get();
}

// Pointers held elsewhere, such as a header's or a frame's pieces, dangle after this and must be
// fetched again.
void SkinImageManager::Clear() {
  images_.clear();
  sheets_.clear();
}

}  // namespace QrLib
