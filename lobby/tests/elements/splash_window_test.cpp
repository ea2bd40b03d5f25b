// The splash window on the headless desktop: the layered logo from the skin
// image list, the template's bitmap without the logo or without the system
// function, and the style kept over repeated paints.
#include "lobby/SplashWindow.h"

#include "engine/image/image_codecs.h"
#include "platform/display/display.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lobby {
namespace {

constexpr int kLogoWidth = 120;
constexpr int kLogoHeight = 40;
constexpr uint32_t kLogoColour = 0x2080E0;
constexpr uint32_t kBitmapTopLeft = 0x14286E;  // our bitmap 141: first column, first row

// Channels within 2 (the sheet is premultiplied on loading).
bool Near(uint32_t a, uint32_t b) {
  // Compares the three low bytes separately and leaves out the top one, so alpha plays no part. A
  // channel of 0x80 matches 0x82 but not 0x83.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
  return true;
}

class SplashTest : public engine::test::EngineWindowTest {
 protected:
  void TearDown() override {
    // The window goes before the image list it draws from. The list is a single shared object, so
    // a logo left in it would reach the next test.
    splash_.reset();
    QrLib::SkinImageManager::Instance().Clear();
    platform::ClearModuleStandIns();
    EngineWindowTest::TearDown();
  }
  // Registers "SplashScreen.QuorraLogo" from a PNG sheet of one colour.
  void RegisterLogo() {
    const std::string folder = engine::test::TempFolder("splash");
    const std::string linux_folder = engine::test::LinuxForm(folder);
    std::vector<uint32_t> pixels(kLogoWidth * kLogoHeight, 0xFF000000u | kLogoColour);
    FILE* png = std::fopen((linux_folder + "/logo.png").c_str(), "wb");
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(engine::WritePngFile(png, pixels.data(), kLogoWidth, kLogoWidth, kLogoHeight, true));
    // Both files are closed before LoadXml reads them, or part of their content might still sit in
    // a buffer.
    std::fclose(png);
    // The sheet is named by the backslash path, since the engine opens it, while the test writes
    // the same file through the Linux path.
    const std::string xml = "<ImageList Name=\"SplashScreen\" Imagefile=\"" + folder + "\\logo.png\"><Image Name=\"QuorraLogo\" XPos=\"0\" YPos=\"0\" Width=\"" +
                            std::to_string(kLogoWidth) + "\" Height=\"" + std::to_string(kLogoHeight) + "\"/></ImageList>";
    FILE* list = std::fopen((linux_folder + "/SplashScreen.xml").c_str(), "wb");
    ASSERT_NE(list, nullptr);
    std::fwrite(xml.data(), 1, xml.size(), list);
    std::fclose(list);
    QrLib::SkinImageManager::Instance().LoadXml(folder + "\\SplashScreen.xml");
    // Stops here when the logo did not load; otherwise the window would quietly fall back to the
    // template's bitmap and fail later on its size.
    ASSERT_NE(QrLib::SkinImageManager::Instance().GetImage(SplashWindow::kLogoImage), nullptr);
  }
  // UpdateWindow paints at once instead of waiting for the message loop, so the caller can read
  // pixels directly. A failed creation is recorded here, and the caller still has to check the
  // handle.
  HWND Open() {
    splash_ = std::make_unique<SplashWindow>();
    EXPECT_TRUE(splash_->Create(SplashWindow::kTemplateId));
    HWND hwnd = splash_->GetSafeHwnd();
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    return hwnd;
  }
  static SIZE SizeOf(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static bool Layered(HWND hwnd) { return (::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

  std::unique_ptr<SplashWindow> splash_;
};

TEST_F(SplashTest, TheLogoMakesATopmostLayeredWindowOfItsSize) {
  RegisterLogo();
  HWND hwnd = Open();
  ASSERT_NE(hwnd, 0u);
  EXPECT_NE(::GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const SIZE size = SizeOf(hwnd);
  EXPECT_EQ(size.cx, kLogoWidth);
  EXPECT_EQ(size.cy, kLogoHeight);
  EXPECT_TRUE(Layered(hwnd));
  EXPECT_TRUE(Near(engine::test::WindowPixel(hwnd, 10, 10), kLogoColour));
  // Each round forces a full repaint, background included, since ordinary painting is what could
  // disturb the layered picture.
  for (int i = 0; i < 3; ++i) {
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    EXPECT_TRUE(Layered(hwnd)) << "paint " << i;
  }
  // Read near the far corner after the repaints, so the logo has to cover the window and not just
  // its top left part.
  EXPECT_TRUE(Near(engine::test::WindowPixel(hwnd, kLogoWidth - 5, kLogoHeight - 5), kLogoColour))
      << "the template's picture does not paint over the layered one";
}

TEST_F(SplashTest, WithoutTheSystemFunctionOrTheLogoTheTemplateBitmapShows) {
  // Two separate causes of the fallback: first the logo is there but the function is missing, then
  // the function is back and the logo is gone.
  for (bool logo : {true, false}) {
    SCOPED_TRACE(logo ? "no UpdateLayeredWindow" : "no logo");
    if (logo) {
      RegisterLogo();
      platform::RegisterModuleStandIn("USER32.dll", {});
    } else {
      QrLib::SkinImageManager::Instance().Clear();
      platform::ClearModuleStandIns();
    }
    HWND hwnd = Open();
    ASSERT_NE(hwnd, 0u);
    EXPECT_FALSE(Layered(hwnd));
    const SIZE size = SizeOf(hwnd);
    if (logo) {
      EXPECT_EQ(size.cx, kLogoWidth) << "the logo still sizes the window";
    } else {
      // With base units of 6 by 12 this is 133 * 6 / 4 = 199.5 and 33 * 12 / 8 = 49.5, rounded to
      // 200 and 50.
      EXPECT_EQ(size.cx, 200) << "the template's 133 x 33 dialog units";
      EXPECT_EQ(size.cy, 50);
    }
    // The comparison is exact, without the tolerance of Near, because this picture does not come
    // from the premultiplied sheet.
    EXPECT_EQ(engine::test::WindowPixel(hwnd, 0, 0), kBitmapTopLeft);
    splash_.reset();
  }
}

}  // namespace
}  // namespace lobby
