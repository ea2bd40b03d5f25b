// QMX files of the client engine line carry format word 1; the core's files
// (format word 16) are refused.
#include "engine/bitmap/bitmap.h"
#include "engine/image/image_codecs.h"
#include "image_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

uint32_t WordAt(const std::string& bytes, size_t at) {
  uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

TEST(ClientQmx, WrittenWithFormatWordOneAndReadBack) {
  for (bool compress : {false, true}) {
    std::string path = test::TempFolder("qmx") + "\\image.qmx";
    Bitmap bitmap(5, 3, 0x80402010);
    ASSERT_TRUE(bitmap.SaveQmx(path.c_str(), compress));
    std::string bytes = test::ReadBytes(path);
    ASSERT_GE(bytes.size(), 48u);
    EXPECT_EQ(WordAt(bytes, 8), 1u);
    std::unique_ptr<Bitmap> read(LoadQmxImage(bytes.data(), static_cast<DWORD>(bytes.size())));
    ASSERT_NE(read, nullptr) << "compress " << compress;
    EXPECT_EQ(read->GetWidth(), 5);
    EXPECT_EQ(read->GetHeight(), 3);
    EXPECT_EQ(read->GetPixels()[7], 0x80402010u);
  }
}

TEST(ClientQmx, FormatWordSixteenIsRefused) {
  std::string body(5 * 3 * 4, '\x20');
  std::string core_file = test::EncodeQmx(5, 3, 20, 0, body);
  ASSERT_EQ(WordAt(core_file, 8), 16u);
  EXPECT_EQ(LoadQmxImage(core_file.data(), static_cast<DWORD>(core_file.size())), nullptr);
  std::string line_file = core_file;
  line_file[8] = 1;
  std::unique_ptr<Bitmap> read(LoadQmxImage(line_file.data(), static_cast<DWORD>(line_file.size())));
  EXPECT_NE(read, nullptr) << "the same bytes with format word 1 load";
}

}  // namespace
}  // namespace engine
