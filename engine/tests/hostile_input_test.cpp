// Outside files that claim far more than they hold: refused before anything
// is allocated, and nothing of them stays resident afterwards.
#include "engine/base/utility.h"
#include "engine/config/input_limits.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "engine/pack/pack_memory.h"
#include "engine/pack/resource_packs.h"
#include "image_fixture.h"
#include "pack_fixture.h"
#include "platform/testing/resident_memory.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

using platform::testing::ResidentBytes;

// What a refused or finished decode may leave resident.
constexpr uint64_t kSlack = uint64_t{16} << 20;
constexpr uint32_t kHuge = 16384;

void PutBigEndian(std::string* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(value >> shift));
}

std::string PngChunk(const char* type, const std::string& body) {
  std::string chunk;
  PutBigEndian(&chunk, static_cast<uint32_t>(body.size()));
  std::string typed = std::string(type, 4) + body;
  chunk += typed;
  PutBigEndian(&chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
  return chunk;
}

// `bytes` deflated (zlib stream).
std::string Deflated(const std::string& bytes) {
  uLongf packed_size = compressBound(bytes.size());
  std::string packed(packed_size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(bytes.data()),
           bytes.size());
  packed.resize(packed_size);
  return packed;
}

// A PNG of a few dozen bytes whose header claims width x height RGBA.
std::string PngClaiming(uint32_t width, uint32_t height) {
  std::string header;
  PutBigEndian(&header, width);
  PutBigEndian(&header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", Deflated(std::string(16, '\0'))) + PngChunk("IEND", "");
}

// A real small JPEG whose frame header is changed to claim width x height.
std::string JpegClaiming(uint16_t width, uint16_t height) {
  std::string jpeg = test::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0x80));
  size_t frame = jpeg.find("\xFF\xC0");
  if (frame == std::string::npos) return {};
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width);
  return jpeg;
}

std::string QmxClaiming(uint32_t width, uint32_t height) {
  return test::EncodeQmx(width, height, width * 4, 1, Deflated(std::string(4096, '\0')));
}

std::string BmpClaiming(int32_t width, int32_t height) {
  test::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = 32;
  spec.image_size = 0;
  spec.rows.assign(64, '\0');
  return test::EncodeBmp(spec);
}

std::string TgaClaiming(uint16_t width, uint16_t height) {
  return test::EncodeTga(width, height, 0x28, std::vector<uint32_t>(16, 0));
}

// A real grey PNG of one bit per pixel, all black.
std::string GreyPng(uint32_t width, uint32_t height) {
  test::PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colour_type = 0;
  spec.depth = 1;
  spec.pixels.assign((width + 7) / 8 * size_t{height}, 0);
  return test::EncodePng(spec);
}

bool Decodes(std::string bytes) {
  std::unique_ptr<Bitmap> bitmap(DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  return bitmap != nullptr;
}

// Points the work tree's settings at a file of the test's own for its life.
class SettingsFile {
 public:
  explicit SettingsFile(const std::string& text) {
    const char* saved = std::getenv("ZK_ENVAR_DIR_WORK");
    had_ = saved != nullptr;
    if (had_) saved_ = saved;
    std::string folder = test::TempFolder("limits");
    test::WriteBytes(folder + "\\Settings.ini", text);
    setenv("ZK_ENVAR_DIR_WORK", test::LinuxForm(folder).c_str(), 1);
    ReloadInputLimits();
  }
  ~SettingsFile() {
    if (had_) setenv("ZK_ENVAR_DIR_WORK", saved_.c_str(), 1);
    else unsetenv("ZK_ENVAR_DIR_WORK");
    ReloadInputLimits();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(HostileInput, ImageHeadersClaimingHugeSidesAreRefusedAndLeaveNothingResident) {
  SettingsFile defaults("[Engine]\r\n");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"PNG", PngClaiming(kHuge, kHuge)},
      {"JPEG", JpegClaiming(kHuge, kHuge)},
      {"BMP", BmpClaiming(kHuge, kHuge)},
      {"TGA", TgaClaiming(kHuge, kHuge)},
      {"QMX", QmxClaiming(kHuge, kHuge)},
      {"PNG past the pixel limit", PngClaiming(8192, 4096)},
  };
  const uint64_t before = ResidentBytes();
  ASSERT_GT(before, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_FALSE(Decodes(c.bytes));
    EXPECT_LT(ResidentBytes(), before + kSlack);
  }
}

TEST(HostileInput, ALargeImageDecodesAndItsBufferIsFreedAfterwards) {
  SettingsFile defaults("[Engine]\r\n");
  const std::string png = GreyPng(2900, 2900);  // 32 MiB decoded
  const uint64_t before = ResidentBytes();
  EXPECT_TRUE(Decodes(png));
  EXPECT_LT(ResidentBytes(), before + kSlack);
}

TEST(HostileInput, ThePixelAndPackEntryLimitsAreSettings) {
  SettingsFile small("[Engine]\r\nMaxImagePixels = 100\r\nMaxPackEntryMiB = 1\r\n");
  EXPECT_EQ(CurrentInputLimits().image_pixels, 100u);
  EXPECT_EQ(CurrentInputLimits().pack_entry_bytes, uint64_t{1} << 20);
  EXPECT_TRUE(Decodes(GreyPng(10, 10)));
  EXPECT_FALSE(Decodes(GreyPng(11, 10)));

  std::string folder = test::TempFolder("entrylimit");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  test::BuildPack(folder + "\\Limit.skin", "",
                  {{"Fits.bin", std::string(size_t{1} << 20, 'a')}, {"Over.bin", std::string((size_t{1} << 20) + 1, 'b')}});
  ASSERT_TRUE(AttachPack((folder + "\\Limit.skin").c_str(), "", FALSE));
  DWORD size = 0;
  void* fits = LoadPackedFile("Fits.bin", &size, nullptr);
  EXPECT_NE(fits, nullptr);
  EXPECT_EQ(size, 1u << 20);
  SafeFree(fits);
  EXPECT_EQ(LoadPackedFile("Over.bin", &size, nullptr), nullptr);
  DetachAllPacks();
  SetBaseDirectory(nullptr);

  // The size query answers what the whole read allows: callers allocate it.
  std::string claims = test::ReadBytes(folder + "\\Limit.skin");
  // Fits.bin, the first entry, claims almost 4 GiB in its local and its
  // central header (where the uncompressed size lies at 22 and 24).
  const size_t local = claims.find(std::string("PK\x03\x04", 4));
  const size_t central = claims.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  claims.replace(local + 22, 4, std::string("\xF0\xFF\xFF\xFF", 4));
  claims.replace(central + 24, 4, std::string("\xF0\xFF\xFF\xFF", 4));
  test::WriteBytes(folder + "\\Claims.skin", claims);
  const struct {
    const char* pack;
    const char* entry;
    DWORD size;
  } queries[] = {
      {"Limit.skin", "Fits.bin", 1u << 20},
      {"Limit.skin", "Over.bin", 0},
      {"Claims.skin", "Fits.bin", 0},
  };
  for (const auto& q : queries) {
    std::unique_ptr<IPack, void (*)(IPack*)> pack(CreatePackMemory(), [](IPack* p) { p->Release(); });
    ASSERT_TRUE(pack->OpenFile((folder + "\\" + q.pack).c_str(), "", 0)) << q.pack;
    EXPECT_EQ(pack->GetFileSize(q.entry), q.size) << q.pack << " " << q.entry;
  }
}

TEST(HostileInput, APackEntryThatInflatesPastTheLimitIsRefusedBeforeInflating) {
  SettingsFile defaults("[Engine]\r\n");
  std::string folder = test::TempFolder("bomb");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  const size_t inflated = static_cast<size_t>(kDefaultMaxPackEntryBytes + (uint64_t{32} << 20));
  test::BuildPack(folder + "\\Bomb.skin", "", {{"Zeros.bin", std::string(inflated, '\0')}});
  ASSERT_TRUE(AttachPack((folder + "\\Bomb.skin").c_str(), "", FALSE));
  const uint64_t before = ResidentBytes();
  DWORD size = 0;
  void* loaded = LoadPackedFile("Zeros.bin", &size, nullptr);
  EXPECT_EQ(loaded, nullptr);
  EXPECT_LT(ResidentBytes(), before + kSlack);
  SafeFree(loaded);
  DetachAllPacks();
  SetBaseDirectory(nullptr);
}

}  // namespace
}  // namespace engine
