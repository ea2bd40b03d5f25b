// The pending textures of a build decoded ahead on worker threads: the
// build gives what loading the pictures one by one in their order gives.
#include "engine/image/image_codecs.h"
#include "engine/image/shared_images.h"
#include "engine/pool/object_pools.h"
#include "engine/pool/texture_batch.h"
#include "engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "resource/resource_internal.h"
#include "resource_fixture.h"
#include "settings_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture of one of five formats by `i`, its size and pixels made from
// `i` (different numbers, different bytes).
std::string AheadPicture(int i) {
  const auto width = static_cast<uint32_t>(3 + i % 7), height = static_cast<uint32_t>(2 + i % 5);
  const auto tone = static_cast<uint8_t>(17 * i + 5);
  switch (i % 5) {
    case 0:
      return test::SolidPng(width, height, tone, static_cast<uint8_t>(255 - tone), static_cast<uint8_t>(i));
    case 1:
      return test::EncodeJpeg(8 * width, 8, 1, std::vector<uint8_t>(64 * width, tone));
    case 2: {
      test::BmpSpec spec;  // bottom-up: the decoder turns the rows in the block
      spec.width = static_cast<int32_t>(width);
      spec.height = static_cast<int32_t>(height);
      const uint32_t row = (width * 3 + 3) / 4 * 4;
      for (uint32_t b = 0; b < row * height; ++b) spec.rows.push_back(static_cast<uint8_t>(tone + b));
      return test::EncodeBmp(spec);
    }
    case 3: {
      std::vector<uint32_t> rows;
      for (uint32_t p = 0; p < width * height; ++p) rows.push_back(0xFF000000u | (tone << 8) | p);
      return test::EncodeTga(static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0x28, rows);
    }
    default: {
      const uint32_t stride = ((width + 3) / 4 * 4 + 4) * 4;
      std::string body;
      for (uint32_t b = 0; b < stride * height; ++b) body.push_back(static_cast<char>(tone ^ b));
      return test::EncodeQmx(width, height, stride, 0, body);
    }
  }
}

// An uncompressed BMP of more bytes than a batch reads.
std::string LargeBmp(uint8_t tone) {
  test::BmpSpec spec;
  spec.width = 1024;
  spec.height = -static_cast<int32_t>(TextureBatch::kMaxBytes / 4096 + 1);
  spec.bits = 32;
  spec.rows.assign(size_t{4096} * static_cast<size_t>(-spec.height), tone);
  return test::EncodeBmp(spec);
}

// The picture of the bytes as the decoders alone give it.
std::unique_ptr<Bitmap> DecodedAlone(std::string bytes) {
  return std::unique_ptr<Bitmap>(DecodeImage(bytes.data(), static_cast<DWORD>(bytes.size())));
}

uint64_t PixelsOf(const std::string& bytes) {
  std::unique_ptr<Bitmap> bitmap = DecodedAlone(bytes);
  return bitmap ? uint64_t(bitmap->GetWidth()) * uint64_t(bitmap->GetHeight()) : 0;
}

// What decoding the bytes alone writes to standard error.
std::string DecoderMessagesOf(const std::string& bytes) {
  ::testing::internal::CaptureStderr();
  DecodedAlone(bytes);
  return ::testing::internal::GetCapturedStderr();
}

void ExpectPixels(DWORD texture, const std::string& bytes) {
  const Bitmap* got = GetTextureBitmap(texture);
  std::unique_ptr<Bitmap> want = DecodedAlone(bytes);
  ASSERT_NE(got, nullptr);
  ASSERT_NE(want, nullptr);
  ASSERT_EQ(got->GetWidth(), want->GetWidth());
  ASSERT_EQ(got->GetHeight(), want->GetHeight());
  for (int32_t y = 0; y < want->GetHeight(); ++y)
    ASSERT_EQ(std::vector<uint32_t>(got->Row(y), got->Row(y) + got->GetWidth()),
              std::vector<uint32_t>(want->Row(y), want->Row(y) + want->GetWidth()))
        << "row " << y;
}

DWORD TextureOf(const ResourceEntry& entry) {
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(entry.object));
}

class BuildAhead : public test::ResourceTest {
 protected:
  // Lists the files as textures named by their files' stems, in this order.
  void List(const std::vector<std::string>& files) {
    std::string index = "<resources>";
    for (const std::string& file : files)
      index += "<texture filename=\"" + file + "\" resname=\"" + file.substr(0, file.find('.')) + "\"/>";
    index += "</resources>";
    ASSERT_TRUE(LoadResourceIndex(index.data(), static_cast<DWORD>(index.size()), nullptr, 0));
  }
};

struct SkinCase {
  const char* what;
  // File name and bytes, in the build's order; a name repeated from an
  // earlier entry's bytes makes a second file of the same bytes.
  std::vector<std::pair<std::string, std::string>> files;
};

std::vector<std::pair<std::string, std::string>> ManySmallPictures() {
  std::vector<std::pair<std::string, std::string>> files;
  char name[16];
  for (int i = 0; i < 40; ++i) {
    std::snprintf(name, sizeof name, "p%02d.img", i);
    files.emplace_back(name, AheadPicture(i));
  }
  // The same bytes under other files, after and before their first one.
  files.emplace_back("p40.img", AheadPicture(7));
  files.insert(files.begin() + 3, {"p02b.img", AheadPicture(30)});
  return files;
}

TEST_F(BuildAhead, ABuildKeepsThePicturesOfLoadingThemOneByOneInTheirOrder) {
  const SkinCase cases[] = {
      {"forty-odd small pictures of five formats, two sharing bytes", ManySmallPictures()},
      {"more bytes than one batch reads",
       {{"a.img", LargeBmp(1)}, {"b.img", LargeBmp(2)}, {"c.img", AheadPicture(0)}, {"d.img", LargeBmp(1)}}},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.what);
    resource_detail::AllowNewManager();
    manager_ = GetResourceManager();
    ASSERT_NE(manager_, nullptr);
    // One more listed picture is held by the process already.
    const std::string held_bytes = AheadPicture(41);
    const uint64_t held_before = SharedImagePixels();
    const uint32_t textures_before = Pools().textures.count();
    ASSERT_TRUE(LoadResource(kResourceTexture, "held", held_bytes.data(), static_cast<DWORD>(held_bytes.size())));
    std::vector<std::string> names;
    std::map<std::string, std::string> bytes_of;  // qualified name: bytes
    uint64_t unique_pixels = PixelsOf(held_bytes);
    std::map<std::string, bool> seen{{held_bytes, true}};
    for (const auto& [file, bytes] : c.files) {
      Write(file, bytes);
      names.push_back(file);
      bytes_of["_GLOBAL." + file.substr(0, file.find('.'))] = bytes;
      if (!seen[bytes]) unique_pixels += PixelsOf(bytes);
      seen[bytes] = true;
    }
    Write("h.img", held_bytes);
    names.push_back("h.img");
    bytes_of["_GLOBAL.h"] = held_bytes;
    List(names);
    TakeLog();

    ASSERT_TRUE(BuildResources(0, 0));
    EXPECT_EQ(TakeLog(), test::Lines{});
    const ResourceManager::EntryMap& built = Manager().Catalogue(kResourceTexture);
    ASSERT_EQ(built.size(), bytes_of.size() + 1);
    DWORD previous = 0;
    std::map<std::string, const uint32_t*> pixels_of;  // bytes: the pixels of their first texture
    pixels_of[held_bytes] = GetTextureBitmap(TextureOf(*built.at("_GLOBAL.held")))->GetPixels();
    for (const auto& [name, bytes] : bytes_of) {
      SCOPED_TRACE(name);
      const DWORD texture = TextureOf(*built.at(name));
      EXPECT_GT(texture, previous) << "handles in the order of the names";
      previous = texture;
      ExpectPixels(texture, bytes);
      const uint32_t* pixels = GetTextureBitmap(texture)->GetPixels();
      if (!pixels_of.count(bytes)) pixels_of[bytes] = pixels;
      EXPECT_EQ(pixels, pixels_of[bytes]) << "the same bytes share one block";
    }
    EXPECT_EQ(SharedImagePixels() - held_before, unique_pixels);
    EXPECT_EQ(Pools().textures.count() - textures_before, built.size());
    ReleaseResourceManager();
    EXPECT_EQ(SharedImagePixels(), held_before);
    EXPECT_EQ(Pools().textures.count(), textures_before);
  }
}

struct FailureCase {
  const char* what;
  std::string (*middle)();  // the bytes of p10.img; empty: no file
  bool budget;              // the decoded textures' budget ends just below p10's
  const char* read_line;    // the reader's line of p10, when it has one
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class BuildAheadFailure : public BuildAhead, public ::testing::WithParamInterface<FailureCase> {};

// A PNG whose header's check sum is wrong.
std::string BrokenPng() {
  std::string png = test::SolidPng(4, 4);
  png[29] = static_cast<char>(png[29] ^ 0x55);
  return png;
}

TEST_P(BuildAheadFailure, TheFirstPictureThatCannotBeKeptFailsTheBuildInItsTurn) {
  const FailureCase& c = GetParam();
  const std::string middle = c.middle();
  // Twenty pictures; two after p10 cannot be loaded either (p13 is refused
  // by the decoder, p16 is missing), and are never tried in their turn: no
  // line or decoder message of theirs.
  std::vector<std::string> pictures, names;
  char name[16];
  for (int i = 0; i < 20; ++i) {
    std::snprintf(name, sizeof name, "p%02d.img", i);
    names.push_back(name);
    pictures.push_back(i == 10 ? middle : i == 13 ? BrokenPng().substr(0, 40) : i == 16 ? std::string()
                                                                                             : AheadPicture(i));
    if (!pictures.back().empty()) Write(name, pictures.back());
  }
  ASSERT_NE(DecoderMessagesOf(pictures[13]), "") << "a picture after is refused with a message";
  const uint64_t held_before = SharedImagePixels();
  const uint32_t textures_before = Pools().textures.count();
  uint64_t earlier_pixels = 0;
  for (int i = 0; i < 10; ++i) earlier_pixels += PixelsOf(pictures[i]);
  std::unique_ptr<test::SettingsFile> budget;
  if (c.budget) {
    const uint64_t limit = held_before + earlier_pixels + PixelsOf(middle) - 1;
    budget = std::make_unique<test::SettingsFile>("[Engine]\r\nMaxTexturePixels = " + std::to_string(limit) + "\r\n");
  }
  List(names);
  TakeLog();
  const std::string messages = DecoderMessagesOf(middle);

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(BuildResources(0, 0));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), messages) << "the decoder's messages of p10 only";
  test::Lines lines;
  if (c.read_line != nullptr) lines.push_back(c.read_line);
  if (c.budget)
    lines.push_back("Can't keep texture 'p10.img': its " + std::to_string(PixelsOf(middle)) +
                    " pixels would take the decoded textures past MaxTexturePixels = " +
                    std::to_string(CurrentInputLimits().texture_pixels) + " (" +
                    std::to_string(held_before + earlier_pixels) + " held).");
  lines.push_back(test::MissingLook("_GLOBAL.p10", "listed with the file p10.img"));
  EXPECT_EQ(TakeLog(), lines);
  EXPECT_EQ(test::ResourceTest::Names(Manager().Catalogue(kResourceTexture)),
            (test::Lines{"_GLOBAL.p00", "_GLOBAL.p01", "_GLOBAL.p02", "_GLOBAL.p03", "_GLOBAL.p04", "_GLOBAL.p05",
                         "_GLOBAL.p06", "_GLOBAL.p07", "_GLOBAL.p08", "_GLOBAL.p09"}));
  EXPECT_TRUE(Manager().PendingTextures().empty());
  EXPECT_EQ(Pools().textures.count() - textures_before, 10u) << "nothing of p10 and after is kept";
  EXPECT_EQ(SharedImagePixels() - held_before, earlier_pixels);
  ReleaseResourceManager();
  EXPECT_EQ(Pools().textures.count(), textures_before);
  EXPECT_EQ(SharedImagePixels(), held_before);
}

INSTANTIATE_TEST_SUITE_P(
    Middle, BuildAheadFailure,
    ::testing::Values(FailureCase{"a missing file", [] { return std::string(); }, false,
                                  "Can't find 'p10.img' from all packs."},
                      FailureCase{"a PNG the library refuses", BrokenPng, false, nullptr},
                      FailureCase{"bytes of no picture format", [] { return std::string(64, 'x'); }, false, nullptr},
                      FailureCase{"a picture past the budget", [] { return AheadPicture(12); }, true, nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace engine
