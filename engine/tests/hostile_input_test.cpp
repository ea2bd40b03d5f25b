// Outside files that claim far more than they hold: refused before anything
// is allocated, and nothing of them stays resident afterwards.
#include "engine/base/utility.h"
#include "engine/base/engine_globals.h"
#include "engine/config/input_limits.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "engine/image/shared_images.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_memory.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "image_fixture.h"
#include "pack_fixture.h"
#include "platform/testing/resident_memory.h"
#include "settings_file.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace engine {
namespace {

using platform::testing::ResidentBytes;

// What a refused or finished decode may leave resident.
constexpr uint64_t kSlack = uint64_t{16} << 20;
// Fits the 16-bit size fields of JPEG and TGA, so one value serves all the formats. At 4 bytes per
// pixel, 16384 x 16384 would decode to 1 GiB, far beyond kSlack.
constexpr uint32_t kHuge = 16384;

// Most significant byte first, as PNG stores its integers: 16384 (0x4000) becomes 00 00 40 00.
void PutBigEndian(std::string* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(value >> shift));
}

// The length counts the body alone, while the CRC covers the type and the body. Both are correct
// here, so a refusal comes from what the header claims and not from a damaged chunk. `type` must
// hold at least four characters.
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
  // compressBound gives the worst case, so compress has room for any input. packed_size goes in as
  // the room available and comes out as the bytes written, which is why the string is cut to it
  // afterwards.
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
  // Depth 8, colour type 6 (RGBA) and no interlacing. The explicit length keeps the zero bytes,
  // where a plain C string would end after the second byte.
  header += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
         PngChunk("IDAT", Deflated(std::string(16, '\0'))) + PngChunk("IEND", "");
}

// A real small JPEG whose frame header is changed to claim width x height.
std::string JpegClaiming(uint16_t width, uint16_t height) {
  // The scan data stays that of an 8 x 8 grey picture; only the size in the frame header changes.
  std::string jpeg = test::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0x80));
  // After the two marker bytes come two of length and one of precision, so the height lies at +5
  // and the width at +7, high byte first. If the marker is not found the result is empty, which
  // the tests assert against before they use the picture.
  size_t frame = jpeg.find("\xFF\xC0");
  if (frame == std::string::npos) return {};
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width);
  return jpeg;
}

// The stride is exactly the claimed width in bytes. For 16384 x 16384 that is 65536 x 16384 = 1
// GiB, which still fits in 32 bits, so this claim is consistent in itself and differs from one
// whose product overflows. The stream really inflates to only 4096 bytes.
std::string QmxClaiming(uint32_t width, uint32_t height) {
  return test::EncodeQmx(width, height, width * 4, 1, Deflated(std::string(4096, '\0')));
}

std::string BmpClaiming(int32_t width, int32_t height) {
  test::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.bits = 32;
  // A stored size that disagrees with the rows is a reason for refusal of its own. With 0 the
  // decoder takes the size from the claimed sides, against the 64 bytes that are there.
  spec.image_size = 0;
  spec.rows.assign(64, '\0');
  return test::EncodeBmp(spec);
}

// Sixteen pixels, 64 bytes, follow the header whatever the sides claim.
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
  // Each row is rounded up to whole bytes: 2900 pixels take 363 bytes, 11 pixels take 2. The
  // size_t factor keeps the product out of 32-bit arithmetic.
  spec.pixels.assign((width + 7) / 8 * size_t{height}, 0);
  return test::EncodePng(spec);
}

// Takes a copy because DecodeImage wants writable memory and the BMP decoder reorders rows in the
// block it is given. The bitmap is freed before the return, so a resident size read afterwards
// shows only what the decoder left behind.
bool Decodes(std::string bytes) {
  std::unique_ptr<Bitmap> bitmap(DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  return bitmap != nullptr;
}

using test::SettingsFile;

// The settings file has an empty section, so the default limits apply. The last case claims 8192 x
// 4096 = 33554432 pixels, an eighth of the kHuge cases, and must still be refused.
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
  // Read after the cases are built, so that their own bytes belong to the baseline. It is read
  // once for the whole loop, so anything left behind by several cases adds up against the one
  // kSlack.
  const uint64_t before = ResidentBytes();
  ASSERT_GT(before, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_FALSE(Decodes(c.bytes));
    EXPECT_LT(ResidentBytes(), before + kSlack);
  }
}

// 2900 x 2900 x 4 is 33640000 bytes, about twice kSlack, so a decoded buffer that stayed resident
// would break the bound.
TEST(HostileInput, ALargeImageDecodesAndItsBufferIsFreedAfterwards) {
  SettingsFile defaults("[Engine]\r\n");
  const std::string png = GreyPng(2900, 2900);  // 32 MiB decoded
  const uint64_t before = ResidentBytes();
  EXPECT_TRUE(Decodes(png));
  EXPECT_LT(ResidentBytes(), before + kSlack);
}

// Both limits are inclusive. With 100 pixels allowed, 10 x 10 passes and 11 x 10 = 110 is refused;
// with 1 MiB per entry, exactly 1048576 bytes load and one byte more does not.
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
  // The caller owns the returned block and frees it with SafeFree.
  void* fits = LoadPackedFile("Fits.bin", &size, nullptr);
  EXPECT_NE(fits, nullptr);
  EXPECT_EQ(size, 1u << 20);
  SafeFree(fits);
  EXPECT_EQ(LoadPackedFile("Over.bin", &size, nullptr), nullptr);
  // The pack and the base directory are state of the whole process, so both are reset here. The
  // queries below open their packs by full path and need neither.
  DetachAllPacks();
  SetBaseDirectory(nullptr);

  // The size query answers what the whole read allows: callers allocate it.
  std::string claims = test::ReadBytes(folder + "\\Limit.skin");
  // Fits.bin, the first entry, claims almost 4 GiB in its local and its
  // central header (where the uncompressed size lies at 22 and 24).
  const size_t local = claims.find(std::string("PK\x03\x04", 4));
  // The central directory lists Fits.bin first as well, so the first match is its header.
  const size_t central = claims.find(std::string("PK\x01\x02", 4));
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The field is little-endian, so these bytes read as 0xFFFFFFF0. Both headers get the same
  // value, so the entry does not contradict itself.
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
    // The pack is given up through Release and not through delete. The deleter does so even when
    // the assertion below leaves the test early.
    std::unique_ptr<IPack, void (*)(IPack*)> pack(CreatePackMemory(), [](IPack* p) { p->Release(); });
    ASSERT_TRUE(pack->OpenFile((folder + "\\" + q.pack).c_str(), "", 0)) << q.pack;
    EXPECT_EQ(pack->GetFileSize(q.entry), q.size) << q.pack << " " << q.entry;
  }
}

TEST(HostileInput, APackEntryThatInflatesPastTheLimitIsRefusedBeforeInflating) {
  SettingsFile defaults("[Engine]\r\n");
  std::string folder = test::TempFolder("bomb");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  // 32 MiB past the default limit, so the entry is over the limit whatever that constant is set
  // to. Zeros deflate to a small fraction of their size, which keeps the pack itself small.
  const size_t inflated = static_cast<size_t>(kDefaultMaxPackEntryBytes + (uint64_t{32} << 20));
  test::BuildPack(folder + "\\Bomb.skin", "", {{"Zeros.bin", std::string(inflated, '\0')}});
  ASSERT_TRUE(AttachPack((folder + "\\Bomb.skin").c_str(), "", FALSE));
  // Taken once the pack is attached and the string it was built from is gone, so that only the
  // load itself can add to it.
  const uint64_t before = ResidentBytes();
  DWORD size = 0;
  void* loaded = LoadPackedFile("Zeros.bin", &size, nullptr);
  // EXPECT and not ASSERT, so that after a failure the block is still freed and the pack still
  // detached for the tests that follow.
  EXPECT_EQ(loaded, nullptr);
  EXPECT_LT(ResidentBytes(), before + kSlack);
  SafeFree(loaded);
  DetachAllPacks();
  SetBaseDirectory(nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 4096 x 4096 picture at 4 bytes per pixel is exactly 64 MiB. The comparison is strict, so a
// case that touches one whole decoded buffer of that size fails.
constexpr uint64_t kPeakLimit = uint64_t{64} << 20;

// A progressive JPEG of 8 x 8 whose frame header claims width x height.
std::string ProgressiveJpegClaiming(uint16_t width, uint16_t height) {
  std::string jpeg = test::EncodeJpeg(8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 0x60), 90, true);
  // FF C2 marks a progressive frame where FF C0 marks a baseline one; the size fields lie at the
  // same offsets.
  size_t frame = jpeg.find("\xFF\xC2");
  if (frame == std::string::npos) return {};
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width);
  return jpeg;
}

// Two bytes are the length of a JPEG end marker. A count as large as the string or larger gives an
// empty string, where the plain subtraction would wrap around.
std::string WithoutEnd(std::string bytes, size_t count) {
  bytes.resize(bytes.size() > count ? bytes.size() - count : 0);
  return bytes;
}

// The defaults mean that no measurement was made. `ran` has to be checked first, because
// `succeeded` is false both for a refusal and for a child that never reported.
struct Peak {
  bool ran = false;       // the child reported
  bool succeeded = false;  // what the case returned
  uint64_t bytes = 0;      // the child's peak resident size
};

// Runs the case in a child process whose peak resident size is reset first
// (/proc/self/clear_refs), so each case's peak is its own.
Peak PeakResidentOf(const std::function<bool()>& run) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // The child shares nothing with the parent but the pipe: what the case allocates, attaches or
    // loads ends with it. A gtest failure in here would not reach the parent either, so a case can
    // speak only through its return value.
    close(channel[0]);
    ResidentBytes();  // gives freed heap back first
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const bool succeeded = run();
    std::ifstream status("/proc/self/status");
    std::string line;
    uint64_t kib = 0;
    // The number follows the six characters of the label and is in KiB: "VmHWM: 1234 kB" gives
    // 1234, reported as 1263616 bytes.
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) kib = std::strtoull(line.c_str() + 6, nullptr, 10);
    const uint64_t report[2] = {succeeded ? 1u : 0u, kib << 10};
    ssize_t written = write(channel[1], report, sizeof report);
    // _exit skips the exit handlers and stream flushing inherited from the test program, which the
    // parent will run itself.
    _exit(written == sizeof report ? 0 : 1);
  }
  // The parent must drop its own write end before it reads. Otherwise the pipe never reaches its
  // end when the child dies without a report, and the read waits forever.
  close(channel[1]);
  uint64_t report[2] = {};
  Peak peak;
  // A failed fork gives -1; the test on child then skips the read and leaves `ran` false.
  peak.ran = child > 0 && read(channel[0], report, sizeof report) == sizeof report;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  peak.succeeded = report[0] != 0;
  peak.bytes = report[1];
  return peak;
}

TEST(HostileInput, CutPicturesAreRefusedWithinTheirRealData) {
  SettingsFile defaults("[Engine]\r\n");
  // Done before any fork, so that each child inherits pools that are ready for LoadTexture.
  ASSERT_TRUE(test::EnsurePools());
  const std::string whole = test::EncodeJpeg(2048, 2048, 1, std::vector<uint8_t>(size_t{2048} * 2048, 0x90));
  // The data holds one 8 x 8 block, while the claimed sides need 512 x 512 = 262144 of them.
  const std::string baseline = JpegClaiming(4096, 4096);
  const std::string progressive = ProgressiveJpegClaiming(4096, 4096);
  const std::string png = PngClaiming(4096, 4096);
  ASSERT_FALSE(baseline.empty());
  ASSERT_FALSE(progressive.empty());

  // A pack of many cut pictures, each loaded as a texture by its name.
  std::string folder = test::TempFolder("cutpack");
  test::Entries entries;
  // Each round adds one JPEG and one PNG, 40 entries in all. Even rounds take the baseline picture
  // and odd ones the progressive.
  for (int i = 0; i < 20; ++i) {
    entries.push_back({"Cut" + std::to_string(i) + ".jpg", WithoutEnd(i % 2 ? progressive : baseline, 2)});
    entries.push_back({"Cut" + std::to_string(i) + ".png", png});
  }
  test::BuildPack(folder + "\\Cut.skin", "", entries);

  const struct {
    const char* name;
    std::function<bool()> run;
  } cases[] = {
      {"baseline JPEG claiming 4096 x 4096, cut", [&] { return Decodes(WithoutEnd(baseline, 2)); }},
      {"baseline JPEG claiming 4096 x 4096, end marker early", [&] { return Decodes(baseline); }},
      {"progressive JPEG claiming 4096 x 4096, cut", [&] { return Decodes(WithoutEnd(progressive, 2)); }},
      {"progressive JPEG claiming 4096 x 4096, cut in its scans",
       [&] { return Decodes(progressive.substr(0, progressive.size() * 3 / 4)); }},
      {"real 2048 x 2048 JPEG cut in half", [&] { return Decodes(whole.substr(0, whole.size() / 2)); }},
      {"PNG claiming 4096 x 4096, cut", [&] { return Decodes(png); }},
      {"a pack of 40 cut pictures as textures",
       [&] {
         // A setup failure returns true, which the parent reads as "not refused". Returning false
         // would let the case pass without a single picture loaded.
         if (!SetBaseDirectory(folder.c_str()) || !AttachPack("Cut.skin", "", FALSE)) return true;
         bool any = false;
         for (const auto& [name, bytes] : entries) {
           // The load stands on the left of the ||, so it runs for every entry even after one has
           // succeeded. Size 0 goes with a name, where other calls pass a picture's bytes and
           // their length.
           any = LoadTexture(name.c_str(), 0) != 0 || any;
           platform::testing::GiveBackFreedMemory();  // each picture's peak, not their sum
         }
         return any;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Peak peak = PeakResidentOf(c.run);
    ASSERT_TRUE(peak.ran);
    EXPECT_FALSE(peak.succeeded) << "refused";
    EXPECT_GT(peak.bytes, 0u);
    EXPECT_LT(peak.bytes, kPeakLimit) << (peak.bytes >> 20) << " MiB at the peak";
  }
}

TEST(HostileInput, TheDecodedTexturesOfAProgramHaveABudget) {
  ASSERT_TRUE(test::EnsurePools());
  // Room for 20000 pixels beside what the process holds already.
  const uint64_t held = SharedImagePixels();
  const uint64_t limit = held + 20000;
  SettingsFile budget("[Engine]\r\nMaxTexturePixels = " + std::to_string(limit) + "\r\n");
  EXPECT_EQ(CurrentInputLimits().texture_pixels, limit);
  EngineGlobals::Initialize(0);
  std::string folder = test::TempFolder("budget");
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  // The process id keeps test programs that run side by side from using the same log.
  const std::string name = "Budget" + std::to_string(getpid());
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  const std::string log_path = GetEngineLog()->FilePath();
  // 100 x 90 pictures of 9000 pixels, each its own bytes.
  std::vector<std::string> pictures;
  // The sides are 100 x 90, 101 x 89 and 102 x 88, so 9000, 8989 and 8976 pixels. The first two
  // make 17989 and fit in 20000; the third would make 26965. Once the second is released, 9000 +
  // 8976 = 17976 fits.
  for (int i = 0; i < 3; ++i) pictures.push_back(GreyPng(100 + i, 90 - i));
  DWORD first = LoadTexture(pictures[0].data(), static_cast<DWORD>(pictures[0].size()));
  DWORD second = LoadTexture(pictures[1].data(), static_cast<DWORD>(pictures[1].size()));
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  DWORD again = LoadTexture(pictures[0].data(), static_cast<DWORD>(pictures[0].size()));
  EXPECT_NE(again, 0u) << "the same bytes share the pixels held and cost nothing more";
  EXPECT_EQ(GetTextureBitmap(again)->GetPixels(), GetTextureBitmap(first)->GetPixels());
  EXPECT_EQ(LoadTexture(pictures[2].data(), static_cast<DWORD>(pictures[2].size())), 0u) << "past the budget";
  EXPECT_TRUE(ReleaseTexture(second));
  DWORD third = LoadTexture(pictures[2].data(), static_cast<DWORD>(pictures[2].size()));
  EXPECT_NE(third, 0u) << "fits once another is released";
  // `first` and `again` are two handles on the same pixels and each needs its own release before
  // the count can return to `held`.
  for (DWORD t : {first, again, third}) ReleaseTexture(t);
  EXPECT_EQ(SharedImagePixels(), held);
  // The path was taken while the log was open; the log is closed before the file is read and
  // removed.
  CloseEngineLog();
  const std::string log = test::ReadBytes(log_path);
  std::remove(test::LinuxForm(log_path).c_str());
  EXPECT_NE(log.find("Can't keep texture 'MEMORY': its 8976 pixels would take the decoded textures past "
                     "MaxTexturePixels = " + std::to_string(limit)),
            std::string::npos)
      << log;
  SetBaseDirectory(nullptr);
}

// Identical bytes share one decoded block until a holder writes, and the writer must then move to
// a copy of its own.
TEST(HostileInput, AWriterOfASharedPictureGetsItsOwnPixels) {
  SettingsFile defaults("[Engine]\r\n");
  ASSERT_TRUE(test::EnsurePools());
  const std::string png = GreyPng(16, 4);
  // GetTexturePixels counts as a writer because it hands out a writable pointer: the split has to
  // happen before it returns, as the store itself cannot be seen. Each of the three changes the
  // pixel at 0,0, which is opaque black after decoding.
  const struct {
    const char* writer;
    std::function<void(DWORD)> write;
  } writers[] = {
      {"TextureFillRect", [](DWORD t) { EXPECT_TRUE(TextureFillRect(t, 0, 0, 1, 1, 0xFF00FF00)); }},
      {"GetTexturePixels", [](DWORD t) { GetTexturePixels(t)[0] = 0xFF00FF00; }},
      {"TextureColorKey", [](DWORD t) { EXPECT_TRUE(TextureColorKey(t, 0, 0, 1, 1, 0, 32, nullptr, 0)); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    DWORD a = LoadTexture(png.data(), static_cast<DWORD>(png.size()));
    DWORD b = LoadTexture(png.data(), static_cast<DWORD>(png.size()));
    ASSERT_NE(a, 0u);
    // Equal addresses show that the block really is shared. Without this the checks after the
    // write would also pass for two separate decodes.
    ASSERT_EQ(GetTextureBitmap(a)->GetPixels(), GetTextureBitmap(b)->GetPixels()) << "one decode, shared";
    w.write(a);
    EXPECT_NE(GetTextureBitmap(a)->GetPixels()[0], 0xFF000000u);
    EXPECT_EQ(GetTextureBitmap(b)->GetPixels()[0], 0xFF000000u) << "the other holder keeps the decoded pixels";
    ReleaseTexture(a);
    ReleaseTexture(b);
  }
}

}  // namespace
}  // namespace engine
