// QMX and BMP files of a surface.
#include "doudizhu/engine/image/image_files.h"
#include "doudizhu/engine/surface/dib_section.h"
#include "platform/gdi/owned.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"

#include <cstdio>
#include <memory>

namespace doudizhu::engine {
namespace {

// Saves a surface as a QMX file through a kernel handle or as a BMP through C stdio. The BMP path
// draws the surface into a temporary DIB section of the wanted depth, then writes the headers and
// its bits; FileCloser closes the stream when its unique_ptr ends.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool Surface::WriteQmx(HANDLE file, bool compress) const {
  return ::engine::WriteQmxFile(file, bitmap_, compress, kQmxDialect);
}

bool Surface::SaveQmx(const char* path, bool compress) const {
  if (path == nullptr) return false;
  // CREATE_ALWAYS empties an existing file before the first write, so a failed write does not
  // leave the old content.
  const platform::OwnedHandle file(
      CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
  return file && WriteQmx(file.get(), compress);
}

bool Surface::SaveBmp(HDC reference_dc, const char* path, int bit_count) const {
  int bits = bit_count == 24 || bit_count == 16 ? bit_count : 32;
  platform::gdi::OwnedDC dc(CreateCompatibleDC(reference_dc));
  if (!dc) return false;
  void* dib_bits = nullptr;
  platform::gdi::OwnedObject dib(CreateTopDownDibSection(dc.get(), width(), height(), bits, &dib_bits));
  if (!dib) return false;
  // Declared after the DC and the bitmap, so it is destroyed before them; GDI does not delete a
  // bitmap that is still selected.
  platform::gdi::ScopedSelect selection(dc.get(), dib.get());
  DrawToDC(dc.get(), 0, 0, 0, 0, width(), height());
  std::unique_ptr<FILE, FileCloser> file(platform::OpenStdioFile(path != nullptr ? path : "", "wb"));
  if (!file) return true;
  // Rows are padded to four bytes: width 5 at 24 bits is 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes.
  uint64_t row_bytes = (uint64_t(width()) * bits + 31) / 32 * 4;
  uint64_t data_size = row_bytes * uint64_t(height());
  uint8_t header[::engine::kBmpHeadersSize];
  ::engine::PutBmpHeaders(header, width(), height(), bits, static_cast<uint32_t>(data_size));
  std::fwrite(header, 1, sizeof header, file.get());
  std::fwrite(dib_bits, 1, static_cast<size_t>(data_size), file.get());
  return true;
}

}  // namespace doudizhu::engine
