// Pictures of pages within the limits: each held once, and a page's
// pictures together within their budget, measured by the process's
// resident memory.
#include "browser_support.h"

#include "platform/gdi/pixels.h"
#include "platform/testing/resident_memory.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

namespace com_test {
namespace {

using platform::testing::ResidentBytes;

constexpr uint64_t kMiB = uint64_t{1} << 20;

class PictureMemory : public BrowserTest {
 protected:
  void TearDown() override {
    platform::com::SetPictureLimits({0, 0});
    BrowserTest::TearDown();
  }

  // A solid green PNG of w x h; its bytes.
  std::string GreenPng(const std::string& name, int w, int h) {
    auto pixels = platform::gdi::PixelBuffer::Create(w, h, 32, true);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels->SetPixel(x, y, 0xFF00A000);
    }
    const std::string path = folder_ + "/" + name;
    EXPECT_TRUE(platform::gdi::SavePng(*pixels, path, true));
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A first page with a small picture, drawn: what the first page of a
  // process sets up once does not count against the pictures measured.
  void WarmUp() {
    GreenPng("small.png", 4, 4);
    ASSERT_EQ(Navigate(Page("warm.html", R"html(<body><img src="small.png"></body>)html")), S_OK);
    ASSERT_TRUE(WaitComplete());
    DrawnGreen();
  }

  // Green pixels of the control's view, drawn whole.
  int DrawnGreen() {
    const std::string path = folder_ + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    EXPECT_TRUE(engine_->SavePicture(path));
    auto picture = platform::gdi::LoadPng(path);
    if (!picture) return -1;
    int n = 0;
    for (int y = 0; y < picture->height(); ++y) {
      for (int x = 0; x < picture->width(); ++x) {
        const uint32_t p = picture->GetPixel(x, y);
        if (((p >> 8) & 0xFF) > 140 && ((p >> 16) & 0xFF) < 40 && (p & 0xFF) < 40) ++n;
      }
    }
    return n;
  }
};

TEST_F(PictureMemory, APictureIsHeldOnceAndOneClaimingHugeSidesIsRefused) {
  GreenPng("large.png", 2048, 2048);  // 16 MiB of pixels
  const std::string url = Page("large.html", R"html(<body style="margin: 0">
    <img src="large.png" width="20" height="20">
    <img src="huge.png" width="20" height="20"></body>)html");
  // A PNG claiming 8192 x 8192: the header of a real 1 x 1 picture made
  // larger, with its check sum.
  std::string huge = GreenPng("huge.png", 1, 1);
  for (size_t at : {size_t{16}, size_t{20}}) huge.replace(at, 4, std::string("\0\0\x20\0", 4));
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  std::ofstream(folder_ + "/huge.png", std::ios::binary) << huge;

  WarmUp();
  const uint64_t before = ResidentBytes();
  ASSERT_GT(before, 0u);
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  const int green = DrawnGreen();
  EXPECT_GE(green, 20 * 20 - 20);
  EXPECT_LE(green, 20 * 20);
  EXPECT_LT(ResidentBytes(), before + 16 * kMiB + 8 * kMiB);
}

TEST_F(PictureMemory, APictureWithMorePixelsThanTheLimitIsNotDrawn) {
  platform::com::SetPictureLimits({100 * 100, 0});
  GreenPng("fits.png", 100, 100);
  GreenPng("over.png", 101, 100);
  ASSERT_EQ(Navigate(Page("limit.html", R"html(<body style="margin: 0">
    <img src="fits.png" width="10" height="10"><img src="over.png" width="10" height="10"></body>)html")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(DrawnGreen(), 10 * 10);
}

TEST_F(PictureMemory, APageOfManyLargePicturesStaysWithinItsBudget) {
  platform::com::SetPictureLimits({1024 * 1024, 16 * kMiB});
  const std::string bytes = GreenPng("p0.png", 1024, 1024);  // 4 MiB of pixels each
  std::string html = R"html(<body style="margin: 0">)html";
  for (int i = 0; i < 64; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    if (i > 0) std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
    html += "<img src=\"" + name + "\" width=\"10\" height=\"10\">";
  }
  const std::string url = Page("many.html", html + "</body>");

  WarmUp();
  const uint64_t before = ResidentBytes();
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  const int green = DrawnGreen();
  EXPECT_EQ(green, 4 * 10 * 10);  // the four that fit the budget
  EXPECT_LT(ResidentBytes(), before + 16 * kMiB + 8 * kMiB);

  // The next page has a budget of its own.
  ASSERT_EQ(Navigate(Page("few.html", R"html(<body style="margin: 0"><img src="p63.png" width="10" height="10"></body>)html")),
            S_OK);
  ASSERT_TRUE(WaitComplete());
  EXPECT_EQ(DrawnGreen(), 10 * 10);
  EXPECT_LT(ResidentBytes(), before + 8 * kMiB);
}

TEST_F(PictureMemory, DownloadedBytesCountAgainstThePageAndRefusedPicturesKeepTheirBoxes) {
  platform::com::SetPictureLimits({0, 16 * kMiB});
  // Small pictures padded to 1 MiB each: 16 of them fill the page's budget.
  std::string padded = GreenPng("padded.png", 4, 4);
  padded.resize(kMiB, '\0');
  std::string html = R"html(<body style="margin: 0; line-height: 0">)html";
  for (int i = 0; i < 40; ++i) {
    const std::string name = "padded" + std::to_string(i) + ".png";
    std::ofstream(folder_ + "/" + name, std::ios::binary) << padded;
    // The last ones come later, through the background loads.
    if (i < 24) html += "<img src=\"" + name + "\" width=\"10\" height=\"10\">";
  }
  std::string later;
  for (int i = 24; i < 40; ++i) later += "<img src='padded" + std::to_string(i) + ".png' width='10' height='10'>";
  html += "<script>window.onload = function () { document.body.insertAdjacentHTML('beforeEnd', \"" + later +
          "\"); };</script></body>";
  const std::string url = Page("padded.html", html);

  WarmUp();
  const uint64_t before = ResidentBytes();
  ASSERT_EQ(Navigate(url), S_OK);
  ASSERT_TRUE(WaitComplete());
  // Each refused picture keeps its 10 x 10 box, framed, once its bytes came
  // (the later ones through the background loads).
  const std::string path = folder_ + "/padded_boxes.png";
  int framed = 0;
  PumpUntil([&] {
    framed = 0;
    auto picture = engine_->SavePicture(path) ? platform::gdi::LoadPng(path) : nullptr;
    if (!picture) return false;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 380; ++x) framed += (picture->GetPixel(x, y) & 0xFFFFFF) == 0xA0A0A0;
    }
    return framed >= 24 * 20;
  });
  EXPECT_GE(framed, 24 * 20);
  EXPECT_EQ(DrawnGreen(), 16 * 10 * 10);
  EXPECT_LT(ResidentBytes(), before + 16 * kMiB + 8 * kMiB);
}

}  // namespace
}  // namespace com_test
