/*
 * Runs the board in a headless engine with a test clock, so that a test decides when time passes.
 * SetUp starts the engine, loads the board's pictures and opens a 600 x 400 root. Tests then add a
 * board, send it mouse messages and step the frames. TearDown releases the app and gives the real
 * clock back. The start, stop, click and picture functions are free functions, which lets fixtures
 * not derived from this one use them too.
 */
#include "board_fixture.h"

#include "board_looks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "engine/shell/update_timer.h"
#include "image_fixture.h"
#include "platform/display/display.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "resource/resource_testing.h"
#include "shell_fixture.h"
#include "test_support.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/image/image_decoders.h"
#include "tilematch/engine/surface/surface.h"

#include <memory>

namespace tilematch::client::test {

namespace {

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

void BoardFixture::SetUpTestSuite() { ::engine::test::StartHeadlessDesktop(); }

// The background update timer is stopped and the test clock set before the app starts, so no
// update runs on real time. The ASSERT leaves only this function, so a caller must check
// HasFatalFailure before going on.
void StartTestEngine(engine::BaseApp& app) {
  struct stat info;
  // The font is pinned only where the file exists; elsewhere the tests run without it.
  if (stat(kMicroHei, &info) == 0) platform::gdi::PinFontFile(kMicroHei, 1);
  ::engine::UpdateTimer::Instance().Stop();
  platform::clock::SetTestClock(100000, 0);
  engine::resource_testing::AllowNewManager();
  engine::EngineStartInfo start;
  start.logOff = 1;
  ASSERT_TRUE(app.Initialize(0, &start));
}

void StopTestEngine(engine::BaseApp& app) {
  app.Release();
  platform::clock::UseRealClock();
  platform::gdi::PinFontFile("");
}

void ClickWindow(HWND window, int x, int y) {
  // The move comes first so that the element under the point is known before the button goes down.
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  // Past the double-click time: the next click is a click of its own.
  platform::clock::Advance(1000);
}

// Invalidates the whole surface and paints the tree inside one scene. EndScene must come before
// the save, because the PNG is taken from the window.
bool SaveRootPicture(HWND window, engine::uiRoot* root, uint32_t clear, const std::string& linux_path) {
  ShowWindow(window, SW_SHOW);
  engine::ISurface* surface = root->surface();
  surface->InvalidateAll();
  surface->BeginScene(nullptr);
  surface->RequestClear(clear);
  root->PaintTree();
  surface->EndScene(TRUE);
  return platform::display::SaveWindowPng(window, linux_path);
}

void BoardFixture::SetUp() {
  StartTestEngine(app_);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(LoadBoardLooks());
  window_ = app_.CreateRootWindow("board", 600, 400, 0x161, 0);
  root_ = engine::WindowMap::Find(window_);
  ASSERT_NE(root_, nullptr);
}

void BoardFixture::TearDown() { StopTestEngine(app_); }

RecordingBoard* BoardFixture::MakeBoard(bool large, int x, int y) {
  auto* board = new RecordingBoard;
  EXPECT_TRUE(board->Create("棋盘", large ? 37 : 8, large ? 41 : 10, nullptr, 0));
  // The board is deleted here only when the root did not take it. The EXPECT and ADD_FAILURE forms
  // are used since an ASSERT cannot return from a function with a result.
  if (!root_->AddChild(board, x, y)) {
    ADD_FAILURE() << "board not added";
    delete board;
    return nullptr;
  }
  board->Layout();
  board->SetSink(&sink_);
  return board;
}

void BoardFixture::Click(int x, int y) { ClickWindow(window_, x, y); }

void BoardFixture::Frames(int count, uint64_t ms) {
  for (int i = 0; i < count; ++i) {
    // The clock moves before the update, so code that reads the clock and code that uses the
    // passed time see the same step: 40 ms is 0.04 seconds.
    platform::clock::Advance(ms);
    root_->UpdateTree(static_cast<float>(ms) / 1000.0f);
  }
}

std::string BoardFixture::SavePicture(const std::string& name) {
  // Kept after the test for a look.
  const std::string linux_path = ::testing::TempDir() + "tilematch-board-" + name + ".png";
  EXPECT_TRUE(SaveRootPicture(window_, root_, 0xFF1E5A3C, linux_path));
  return linux_path;
}

std::vector<std::vector<uint32_t>> BoardFixture::PicturePixels(const std::string& name) {
  // This call also paints the window. The second save below relies on that and writes the same
  // picture to a path the engine can open.
  const std::string linux_path = SavePicture(name);
  std::string file = ::engine::test::TempFolder("tilematch-board") + "\\" + name + ".png";
  std::vector<std::vector<uint32_t>> rows;
  if (!platform::display::SaveWindowPng(window_, ::engine::test::LinuxForm(file))) return rows;
  // The argument is a path with length 0, not image bytes. The pixels are copied into rows because
  // the bitmap is freed on return.
  std::unique_ptr<engine::Bitmap> picture(engine::LoadImageFromMemory(file.data(), 0));
  if (picture == nullptr) return rows;
  const int w = engine::BitmapGetWidth(picture.get(), FALSE);
  for (int y = 0; y < picture->GetHeight(); ++y) rows.emplace_back(picture->Row(y), picture->Row(y) + w);
  return rows;
}

}  // namespace tilematch::client::test
