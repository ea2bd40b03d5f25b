// The media window over the SDK stand-in on the headless desktop, with a
// test window as the shell window recording what is posted to it: the
// notice window, the connection, scripted SDK notices and video frames,
// the replacement of the media window, the video canvas, and frames from a
// second thread while users come and go.
#include "frame/framework/media_window.h"

#include "engine/pool/object_pools.h"
#include "frame/framework/video_canvas.h"
#include "kernel_window.h"
#include "platform/user/input.h"
#include "platform/user/winuser.h"
#include "platform/vendor/anychat_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace frame {
namespace {

namespace sdk = platform::anychat::testing;

// One message as the shell window received it; the equality and the output operator let whole
// vectors be compared and printed by the test macros.
struct Posted {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Posted& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};
std::ostream& operator<<(std::ostream& out, const Posted& p) {
  return out << "{" << p.message << ", " << static_cast<long>(p.wparam) << ", " << static_cast<long>(p.lparam) << "}";
}

// The window procedure is a plain callback without access to the fixture, so the record is shared
// by all tests. SetUp clears it and each Pump() empties it.
std::vector<Posted>& PostedToShell() {
  static std::vector<Posted> posted;
  return posted;
}

// Records the media messages, which are expected to lie between these two constants, and leaves
// the rest to the default procedure.
LRESULT CALLBACK ShellProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message >= kMediaConnected && message <= kMediaVideoReady) {
    PostedToShell().push_back({message, wparam, lparam});
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A bottom-up frame whose pixel (x, row r of the file) is (r << 8) | x.
std::vector<uint32_t> Frame(int width, int height, uint32_t tag = 0) {
  // The tag must stay clear of the low 16 bits, which hold row and column. With tag 0x10000, row 2
  // and x 1 the pixel is 0x10201.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(r) * width + x] = tag | (r << 8) | x;
  }
  return pixels;
}
// The length is in bytes, 24 for a 2 x 3 frame. The pixels are freed on return, so a receiver has
// to copy them during the call.
bool Deliver(DWORD user, int width, int height, uint32_t tag = 0) {
  std::vector<uint32_t> pixels = Frame(width, height, tag);
  return sdk::DeliverFrame(user, width, height, pixels.data(), static_cast<DWORD>(pixels.size() * 4));
}

// Looks for an exact line in the SDK call log, arguments included; the log goes back to the last
// clear or reset.
bool Called(const std::string& call) {
  const auto log = sdk::CallLog();
  return std::find(log.begin(), log.end(), call) != log.end();
}

class MediaWindowTest : public engine::test::KernelWindow {
 protected:
  void SetUp() override {
    KernelWindow::SetUp();
    sdk::Reset();
    WNDCLASSA wc{};
    wc.lpfnWndProc = ShellProc;
    wc.lpszClassName = "MediaShellTest";
    RegisterClassA(&wc);
    shell_ = CreateWindowExA(0, "MediaShellTest", "shell", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(shell_, 0u);
    PostedToShell().clear();
  }
  // The media window goes first, while the shell window it posts to still exists. Pump() then
  // dispatches what is left before the shell is destroyed.
  void TearDown() override {
    ReleaseMediaWindow();
    Pump();
    DestroyWindow(shell_);
    sdk::Reset();
    KernelWindow::TearDown();
  }

  // Dispatches what is waiting; what reached the shell since the last call.
  std::vector<Posted> Pump() {
    MSG msg;
    // No window filter, so messages for the hidden notice window are handled here too; that is how
    // SDK notices get turned into posts to the shell.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return std::exchange(PostedToShell(), {});
  }
  // A user's frame record (a copy), false when it has none.
  bool FrameOf(MediaWindow* media, int32_t user, VideoFrame* out) {
    // Frames may arrive on another thread, so the record is only read under the media window's
    // lock. The copy can be used after the lock is gone; the pointer could not.
    std::lock_guard<std::mutex> hold(media->lock());
    const VideoFrame* f = media->FrameOf(user);
    if (f) *out = *f;
    return f != nullptr;
  }
  // The texture's pixel at (x, y).
  static uint32_t TexturePixel(DWORD texture, int x, int y) {
    // The width asked for with FALSE is the row length in memory; the tests compare the one asked
    // for with TRUE with the frame's width.
    return engine::GetTexturePixels(texture)[static_cast<size_t>(y) * engine::GetTextureWidth(texture, FALSE) + x];
  }
  // A media window logged in as 42 in room 7.
  MediaWindow* LoggedIn() {
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. Callers check the result for null.
    EXPECT_EQ(CreateMediaWindow(shell_), 1);
    sdk::PostNotice(WM_GV_LOGINSYSTEM, 42, 0);
    sdk::PostNotice(WM_GV_ENTERROOM, 7, 0);
    // The posts for login and room entry are dropped here, so a test's next Pump() starts empty.
    Pump();
    return CurrentMediaWindow();
  }

  HWND shell_ = 0;
};

// 24-bit frames: rows flipped, blue-green-red made 0xFFRRGGBB, rows read
// 4-byte aligned or, when the length holds only those, unpadded.
TEST(VideoFrames24, BecomeOpaque32BitRowsTopDown) {
  struct Case {
    const char* what;
    int32_t width, height, stride;
    size_t pitch;   // bytes a row of the source
    size_t length;  // given to the copy
    bool copied;
  };
  // A row of two 24-bit pixels is 6 bytes, or 8 when padded to a multiple of 4: three rows make 18
  // or 24, and the length decides which is read. A row of four pixels is 12 bytes either way. 17
  // bytes are too few for even the unpadded form.
  const Case cases[] = {
      {"2 x 3 unpadded", 2, 3, 2, 6, 18, true},
      {"2 x 3 padded", 2, 3, 2, 8, 24, true},
      {"4 x 2, rows of 12 need no padding", 4, 2, 4, 12, 24, true},
      {"a wider texture row", 2, 3, 5, 8, 24, true},
      {"one byte short", 2, 3, 2, 6, 17, false},
      {"a stride below the width", 2, 3, 1, 6, 18, false},
  };
  for (const Case& c : cases) {
    // The buffer always holds all rows, even when the length given to the copy is one byte short,
    // so filling it stays in bounds. The 0xEE padding would show up in the results if it were read
    // as pixels.
    std::vector<uint8_t> source(std::max(c.length, c.pitch * c.height), 0xEE);
    for (int32_t r = 0; r < c.height; ++r) {
      for (int32_t x = 0; x < c.width; ++x) {
        uint8_t* p = source.data() + r * c.pitch + x * 3;
        p[0] = static_cast<uint8_t>(0x10 + x), p[1] = static_cast<uint8_t>(0x20 + r), p[2] = 0x30;  // B, G, R
      }
    }
    std::vector<uint32_t> target(static_cast<size_t>(std::max(c.stride, 1)) * c.height, 0);
    EXPECT_EQ(CopyBottomUpFrame24(target.data(), c.stride, c.width, c.height, source.data(), c.length), c.copied)
        << c.what;
    if (!c.copied) {
      // A refused copy leaves the whole target as it was.
      for (size_t i = 0; i < target.size(); ++i) EXPECT_EQ(target[i], 0u) << c.what << " at " << i;
      continue;
    }
    for (int32_t row = 0; row < c.height; ++row) {
      for (int32_t x = 0; x < c.width; ++x) {
        // For height 3, target row 0 comes from source row 2: green is 0x22, and at x 1 blue is
        // 0x11, which makes 0xFF302211.
        const uint32_t want = 0xFF302000u | static_cast<uint32_t>(c.height - 1 - row) << 8 | (0x10 + x);
        EXPECT_EQ(target[static_cast<size_t>(row) * c.stride + x], want) << c.what << " row " << row << " x " << x;
      }
    }
  }
  // The source here is far shorter than the stated 18 bytes, so the null target has to be refused
  // before any source byte is read.
  EXPECT_FALSE(CopyBottomUpFrame24(nullptr, 2, 2, 3, "x", 18));
}

TEST_F(MediaWindowTest, NoticesFramesAndReplacement) {
  ASSERT_EQ(CreateMediaWindow(shell_), 1);
  MediaWindow* media = CurrentMediaWindow();
  ASSERT_NE(media, nullptr);
  // Kept to check after the replacement at the end that the first notice window is gone.
  const HWND notice = media->notice_window();
  char name[64] = {};
  GetClassNameA(notice, name, sizeof name);
  EXPECT_STREQ(name, "MediaWindow");
  EXPECT_EQ(GetParent(notice), shell_);
  EXPECT_FALSE(IsWindowVisible(notice));
  EXPECT_EQ(sdk::VideoPixelFormat(), BRAC_PIX_FMT_RGB32);

  // Connecting: an empty address is refused; a real one ends "not connected".
  EXPECT_FALSE(media->Connect("", 8906));
  EXPECT_FALSE(media->Connect(nullptr, 8906));
  // The call returns 1 although no connection comes about; the outcome arrives only as a posted
  // message, here with 0 for not connected.
  EXPECT_EQ(MediaConnect("127.0.0.1", 8906), 1);
  EXPECT_EQ(Pump(), (std::vector<Posted>{{kMediaConnected, 0, 0}}));
  EXPECT_FALSE(media->Login("", "secret", 0));
  EXPECT_EQ(MediaLogin("someone", "secret", 0), 0);  // no server
  // The password must not appear in any logged call.
  for (const std::string& line : sdk::CallLog()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;

  // One step of a running story: act, then the exact messages the shell must receive, then a check
  // of the state. The order matters, as each case builds on the users and textures left by those
  // before it.
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Posted> posted;
    std::function<void()> check;
  };
  // Set by the first frame case and read by later ones, so the lambdas capture it by reference.
  DWORD first_texture = 0;
  const std::vector<Case> cases = {
      {"login", [] { sdk::PostNotice(WM_GV_LOGINSYSTEM, 42, 0); }, {{kMediaLoggedIn, 42, 0}},
       [&] { EXPECT_EQ(media->own_id(), 42); }},
      {"entered", [] { sdk::PostNotice(WM_GV_ENTERROOM, 7, 0); }, {{kMediaUserJoined, 42, 0}},
       [&] {
         EXPECT_EQ(media->room_id(), 7);
         EXPECT_TRUE(Called("BRAC_UserCameraControl 42 1"));
       }},
      {"join", [] { sdk::PostNotice(WM_GV_USERATROOM, 5, 1); }, {{kMediaUserJoined, 5, 0}},
       [&] {
         // Only the user who joined is counted, not the own ID 42.
         EXPECT_EQ(media->UserCount(), 1u);
         EXPECT_TRUE(Called("BRAC_UserCameraControl 5 1"));
       }},
      {"first frame", [] { EXPECT_TRUE(Deliver(5, 2, 3)); }, {{kMediaVideoReady, 5, 0}},
       [&] {
         VideoFrame f;
         ASSERT_TRUE(FrameOf(media, 5, &f));
         ASSERT_NE(f.texture, 0u);
         first_texture = f.texture;
         EXPECT_EQ(engine::GetTextureWidth(f.texture, TRUE), 2);
         EXPECT_EQ(engine::GetTextureHeight(f.texture), 3);
         EXPECT_EQ(f.width, 2);
         EXPECT_EQ(f.height, 3);
         EXPECT_EQ(f.flag, 255);
         // Rows flipped: the file's last row is the texture's first.
         for (int y = 0; y < 3; ++y) {
           for (int x = 0; x < 2; ++x) EXPECT_EQ(TexturePixel(f.texture, x, y), static_cast<uint32_t>(((2 - y) << 8) | x));
         }
       }},
      {"second frame", [] { EXPECT_TRUE(Deliver(5, 2, 3, 0x10000)); }, {},
       [&] {
         VideoFrame f;
         ASSERT_TRUE(FrameOf(media, 5, &f));
         // A frame of the same size is written into the existing texture, and no second ready
         // message is posted.
         EXPECT_EQ(f.texture, first_texture);
         EXPECT_EQ(TexturePixel(f.texture, 1, 0), 0x10201u);
       }},
      {"short frame", [] {
         std::vector<uint32_t> p = Frame(2, 3, 0x20000);
         // 23 bytes for a frame that needs 24: it is dropped whole, so the texture keeps the
         // second frame's pixel instead of 0x20201.
         sdk::DeliverFrame(5, 2, 3, p.data(), 2 * 3 * 4 - 1);
       }, {},
       [&] {
         VideoFrame f;
         ASSERT_TRUE(FrameOf(media, 5, &f));
         EXPECT_EQ(TexturePixel(f.texture, 1, 0), 0x10201u);  // skipped
       }},
      {"stranger's frame", [] { EXPECT_TRUE(Deliver(9, 2, 3)); }, {},
       [&] {
         VideoFrame f;
         // The delivery itself succeeded, so its result says nothing about use: a user who has not
         // joined gets no record.
         EXPECT_FALSE(FrameOf(media, 9, &f));
       }},
      {"leave", [] { sdk::PostNotice(WM_GV_USERATROOM, 5, 0); }, {{kMediaUserLeft, 5, 0}},
       [&] {
         VideoFrame f;
         EXPECT_FALSE(FrameOf(media, 5, &f));
         EXPECT_TRUE(Called("BRAC_UserCameraControl 5 0"));
         // Leaving releases the user's texture, so the old handle no longer gives any pixels.
         EXPECT_EQ(engine::GetTexturePixels(first_texture), nullptr);
       }},
      {"rejoin and a 4 x 2 frame",
       [] {
         // The join must be dispatched before the frame arrives, or the frame would be a
         // stranger's. A bare loop is used because Pump() would take the joined message out of the
         // record that this case compares.
         sdk::PostNotice(WM_GV_USERATROOM, 5, 1);
         MSG msg;
         while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
         EXPECT_TRUE(Deliver(5, 4, 2));
       },
       {{kMediaUserJoined, 5, 0}, {kMediaVideoReady, 5, 0}},
       [&] {
         VideoFrame f;
         ASSERT_TRUE(FrameOf(media, 5, &f));
         EXPECT_EQ(engine::GetTextureWidth(f.texture, TRUE), 4);
         EXPECT_EQ(engine::GetTextureHeight(f.texture), 2);
         // The bottom texture row is the file's first row, so the pixel holds just its x.
         EXPECT_EQ(TexturePixel(f.texture, 3, 1), 3u);
       }},
      {"larger frame: a new texture, no second 3030", [] { EXPECT_TRUE(Deliver(5, 6, 4)); }, {},
       [&] {
         VideoFrame f;
         ASSERT_TRUE(FrameOf(media, 5, &f));
         // A frame of another size needs a texture of that size, but the user was already reported
         // as ready, so nothing is posted.
         EXPECT_EQ(engine::GetTextureWidth(f.texture, TRUE), 6);
         EXPECT_EQ(TexturePixel(f.texture, 5, 3), 5u);
       }},
      {"own camera state", [] { sdk::PostNotice(WM_GV_CAMERASTATE, 42, 2); }, {}, [] {}},
      {"another's camera state", [] { sdk::PostNotice(WM_GV_CAMERASTATE, 5, 1); }, {{kMediaCameraState, 5, 1}},
       [] {}},
      {"microphone", [] { sdk::PostNotice(WM_GV_MICSTATECHANGE, 5, 1); }, {}, [] {}},
      {"online users",
       [] {
         sdk::SetOnlineUsers({42, 8, 9});
         sdk::PostNotice(WM_GV_ONLINEUSER, 3, 7);
       },
       {{kMediaUserJoined, 8, 0}, {kMediaUserJoined, 9, 0}},
       [&] {
         // User 5 is still there and 8 and 9 are new; the own ID 42 in the list is neither counted
         // nor given a camera call.
         EXPECT_EQ(media->UserCount(), 3u);
         EXPECT_TRUE(Called("BRAC_GetOnlineUser fill 3"));
         EXPECT_FALSE(Called("BRAC_UserCameraControl 42 1"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for every case, so Called() sees only the calls made by this one.
    sdk::ClearCallLog();
    c.act();
    EXPECT_EQ(Pump(), c.posted);
    c.check();
  }

  // A second media window: the first leaves, logs out and releases before
  // the next set-up, and its users' cameras are asked to close.
  sdk::ClearCallLog();
  ASSERT_EQ(CreateMediaWindow(shell_), 1);
  EXPECT_FALSE(IsWindow(notice));
  const auto log = sdk::CallLog();
  // A call that was not logged gets the log's length as its position. The assertion on init rules
  // that out for init, and a missing call would then come out behind it and fail its own
  // comparison.
  auto at = [&](const std::string& call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
  const auto init = at("BRAC_InitSDK 1");
  ASSERT_LT(init, static_cast<long>(log.size()));
  EXPECT_LT(at("BRAC_LeaveRoom -1"), at("BRAC_Logout"));
  EXPECT_LT(at("BRAC_Logout"), at("BRAC_Release"));
  EXPECT_LT(at("BRAC_Release"), init);
  // These three are the users still present after the last case.
  for (const char* close : {"BRAC_UserCameraControl 5 0", "BRAC_UserCameraControl 8 0", "BRAC_UserCameraControl 9 0"}) {
    EXPECT_LT(at(close), init) << close;
  }
}

TEST_F(MediaWindowTest, CanvasShowsFramesAndToggles) {
  MediaWindow* media = LoggedIn();
  ASSERT_NE(media, nullptr);
  ASSERT_TRUE(Deliver(42, 40, 30));
  sdk::PostNotice(WM_GV_USERATROOM, 5, 1);
  Pump();
  VideoCanvas* canvas = media->CreateCanvas();
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(kernel_->AddChild(canvas, 50, 40));

  // -1 stands for the own user: the canvas takes the 40 x 30 size of the frame delivered for 42.
  EXPECT_NE(canvas->ShowUser(-1), 0);
  EXPECT_TRUE(canvas->picture()->IsVisible());
  EXPECT_EQ(canvas->GetWidth(), 40);
  EXPECT_EQ(canvas->GetHeight(), 30);
  EXPECT_EQ(canvas->caption()->record()->color, 0xFFFF0000u);
  EXPECT_STREQ(canvas->caption()->GetText(), "FPS: 8 DELAY:125");
  // With a user name the caption is the id's four bytes.
  sdk::SetResult("BRAC_GetUserName", 0);
  sdk::SetUserName(0x01020304, "x");
  sdk::PostNotice(WM_GV_USERATROOM, 0x01020304, 1);
  Pump();
  Deliver(0x01020304, 4, 4);
  EXPECT_NE(canvas->ShowUser(0x01020304), 0);
  EXPECT_STREQ(canvas->caption()->GetText(), "1.2.3.4");
  EXPECT_EQ(canvas->caption()->record()->color, 0xFFFFFFFFu);
  // A user without a frame.
  EXPECT_EQ(canvas->ShowUser(5), 0);
  EXPECT_STREQ(canvas->caption()->GetText(), "无效视频");
  EXPECT_EQ(canvas->ShowUser(77), 0);

  // No device: the camera cannot be opened or closed.
  EXPECT_NE(canvas->ShowUser(-1), 0);
  // When the SDK refuses the camera call, both methods report failure and the picture stays as it
  // was.
  EXPECT_FALSE(canvas->OpenVideo(1));
  EXPECT_FALSE(canvas->CloseVideo());
  EXPECT_TRUE(canvas->picture()->IsVisible());

  // With a camera, middle clicks on the picture hide and show it again.
  sdk::SetResult("BRAC_UserCameraControl", 0);
  // Injects the middle button once and then waits until the kernel has seen that message.
  auto middle = [this](bool down) -> Step {
    return [this, down, sent = false]() mutable {
      if (!sent) {
        platform::user::InjectMouseButton(platform::user::MouseButton::Middle, down);
        sent = true;
      }
      return kernel_->lastMouseMessage().message == static_cast<UINT>(down ? WM_MBUTTONDOWN : WM_MBUTTONUP);
    };
  };
  bool hidden = true;
  std::string closed_text;
  // (60, 50) is 10 pixels inside the canvas placed at (50, 40). The hidden state and its text are
  // read between the two clicks, because the second one brings the picture back.
  ASSERT_TRUE(RunSteps({MouseTo(60, 50), middle(true), middle(false),
                        [&] {
                          hidden = !canvas->picture()->IsVisible();
                          closed_text = canvas->caption()->GetText();
                        },
                        middle(true), middle(false)}));
  EXPECT_TRUE(hidden);
  EXPECT_EQ(closed_text, "视频已关闭");
  EXPECT_TRUE(canvas->picture()->IsVisible());
  EXPECT_STREQ(canvas->caption()->GetText(), "FPS: 8 DELAY:125");
  EXPECT_TRUE(Called("BRAC_UserCameraControl -1 0"));
}

TEST_F(MediaWindowTest, FramesFromAnotherThreadWhileUsersComeAndGo) {
  MediaWindow* media = LoggedIn();
  ASSERT_NE(media, nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> delivered{0};
  // The thread uses this function's locals by reference, so it has to be joined before they go
  // away.
  std::thread sdk_thread([&] {
    std::vector<uint32_t> small = Frame(8, 6), large = Frame(16, 12);
    for (int i = 0; !stop; ++i) {
      // User and size repeat every 4 and every 3 turns, so over 12 turns each of the four users
      // gets both sizes and textures are replaced while in use. Frames for users who are not in
      // the room at that moment are part of the test.
      const DWORD user = 100 + i % 4;
      const bool big = i % 3 == 0;
      sdk::DeliverFrame(user, big ? 16 : 8, big ? 12 : 6, big ? large.data() : small.data(),
                        static_cast<DWORD>((big ? large.size() : small.size()) * 4));
      ++delivered;
    }
  });
  VideoCanvas* canvas = media->CreateCanvas();
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(kernel_->AddChild(canvas, 10, 10));
  for (int round = 0; round < 200; ++round) {
    const DWORD user = 100 + round % 4;
    // Rounds 0 to 3 let users 100 to 103 join and rounds 4 to 7 let them leave again, and so on;
    // the last rounds, 196 to 199, are leaves.
    sdk::PostNotice(WM_GV_USERATROOM, user, round % 8 < 4 ? 1 : 0);
    Pump();
    // The result is ignored, as the user may have no frame yet or may just have left.
    canvas->ShowUser(static_cast<int32_t>(user));
    canvas->Repaint();
  }
  while (delivered < 1000) std::this_thread::yield();
  // At least 1000 deliveries have been made by now, so the thread has really run. Joining it is
  // needed before its std::thread object is destroyed, since destroying a joinable one ends the
  // program.
  stop = true;
  sdk_thread.join();
  Pump();
  EXPECT_LE(media->UserCount(), 4u);
}

}  // namespace
}  // namespace frame
