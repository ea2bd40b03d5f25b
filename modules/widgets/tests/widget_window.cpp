/*
 * Gives the widget tests a live engine window and a skin made in memory. A colour becomes PNG
 * bytes, the bytes a texture, and an animation script then names such textures frame by frame.
 * SetUp pins the font, and Open fills window_, shell_ and rect_, which the frame, pixel and mouse
 * helpers read, so a test calls Open before any of them.
 */
#include "widget_window.h"

#include "engine/image/image_codecs.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "controls_fixture.h"
#include "platform/display/display.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <cstdlib>

namespace widgets::test {
namespace {

std::string PngBytes(int32_t width, int32_t height, uint32_t rgb) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF000000u | rgb);
  char* data = nullptr;
  size_t size = 0;
  FILE* memory = open_memstream(&data, &size);
  if (memory == nullptr) return {};
  const bool written = engine::WritePngFile(memory, pixels.data(), width, width, height, 0);
  // Closing the stream is what brings data and size up to date, so it comes before the copy. The
  // buffer then belongs to the caller and is freed below.
  std::fclose(memory);
  std::string bytes = written ? std::string(data, size) : std::string();
  std::free(data);
  return bytes;
}

}  // namespace

bool AddTexture(const std::string& name, int32_t width, int32_t height, uint32_t rgb) {
  const std::string png = PngBytes(width, height, rgb);
  return !png.empty() && engine::LoadResource(engine::kResourceTexture, name.c_str(), png.data(),
                                              static_cast<DWORD>(png.size()));
}

bool AddAnimation(const std::string& name, int32_t width, int32_t height, const std::vector<uint32_t>& colours) {
  std::string script = "<animation>";
  for (size_t i = 0; i < colours.size(); ++i) {
    const std::string texture = name + "#" + std::to_string(i);
    // Loaded before the script that refers to the textures by name. A failure here leaves the
    // earlier frames' textures loaded.
    if (!AddTexture(texture, width, height, colours[i])) return false;
    script += "<aniframe texture=\"" + texture + "\" rectangle=\"0,0," + std::to_string(width) + "," +
              std::to_string(height) + "\" alpha=\"255\"/>";
  }
  script += "</animation>";
  return engine::LoadResource(engine::kResourceAnimation, name.c_str(), script.data(),
                              static_cast<DWORD>(script.size()));
}

void WidgetWindow::SetUp() {
  EngineWindowTest::SetUp();
  if (HasFatalFailure()) return;
  if (!engine::test::PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  fontPinned_ = true;
}

void WidgetWindow::Open(int32_t width, int32_t height, uint32_t flags) {
  window_ = Wnd().Create("widgets", width, height, flags, 0, 0);
  ASSERT_NE(window_, 0u);
  shell_ = Wnd().GetShell();
  ASSERT_TRUE(Wnd().Start(0, kBackground, 100, 0, 0));
  SetForegroundWindow(window_);
  // Read once, so mouse places are right only while the window stays where it was opened.
  GetWindowRect(window_, &rect_);
  // Parks the pointer in the far corner, so that a test does not begin with it over a widget near
  // the origin.
  MouseTo(width - 1, height - 1);
}

void WidgetWindow::TearDown() {
  // TearDown also runs after a skipped or failed set-up, so each step is undone only if it was
  // done.
  if (window_ != 0) Wnd().Destroy();
  if (fontPinned_) engine::test::UnpinFont();
  EngineWindowTest::TearDown();
}

void WidgetWindow::Frames(uint32_t n) {
  const uint32_t start = shell_->frameCounter();
  Pump([&] { return shell_->frameCounter() >= start + n; });
}

uint32_t WidgetWindow::Pixel(int x, int y) { return engine::test::WindowPixel(window_, x, y); }

void WidgetWindow::MouseTo(int x, int y) {
  platform::user::InjectMouseMove(rect_.left + x, rect_.top + y);
  engine::test::PumpFor(5);
}

void WidgetWindow::LeftButton(bool down) {
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, down);
  engine::test::PumpFor(5);
}

void WidgetWindow::ClickAt(int x, int y) {
  MouseTo(x, y);
  LeftButton(true);
  LeftButton(false);
}

}  // namespace widgets::test
