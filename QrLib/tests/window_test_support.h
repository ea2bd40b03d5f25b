// Test fixture of the skinned controls: a private desktop folder, the
// headless display and a recording host window.
#pragma once

#include "platform/display/display.h"
#include "platform/mfc/afxcmn.h"
#include "platform/user/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace qr_test {

struct Message {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  // Of 0x2400: the {code, a, b} record as it was when the message came.
  uint32_t code = 0;
  uintptr_t a = 0;
  uintptr_t b = 0;
};

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static std::string folder = [] {
      std::string f = std::filesystem::temp_directory_path() / ("qrlib-desktop-" + std::to_string(getpid()));
      // The process's own desktop when it has one (the test main gives it one).
      if (const char* given = std::getenv("PLATFORM_DESKTOP"); given != nullptr && *given != '\0') f = given;
      else std::filesystem::create_directories(f);
      setenv("PLATFORM_DESKTOP", f.c_str(), 1);
      setenv("PLATFORM_DISPLAY", "headless", 1);
      return f;
    }();
    platform::display::Start();
    InitCommonControls();
  }
  void TearDown() override {
    for (HWND h : windows_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    Pump();
    Log().clear();
    OnMessage() = nullptr;
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessageA(&m, 0, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // A visible top-level window that records the messages its children and
  // menus send or post it.
  HWND MakeHost(int x = 50, int y = 40, int width = 400, int height = 300) {
    static bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = HostProc;
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "QrTestHost";
      return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    HWND h = CreateWindowExA(0, "QrTestHost", "host", WS_POPUP | WS_VISIBLE, x, y, width, height, 0, 0, 0, nullptr);
    SetForegroundWindow(h);
    windows_.push_back(h);
    Log().clear();
    return h;
  }
  static std::vector<Message>& Log() {
    static std::vector<Message> log;
    return log;
  }
  // Called after a message is logged.
  static std::function<void(const Message&)>& OnMessage() {
    static std::function<void(const Message&)> hook;
    return hook;
  }
  static std::vector<Message> Of(UINT msg) {
    std::vector<Message> out;
    for (auto& m : Log()) {
      if (m.msg == msg) out.push_back(m);
    }
    return out;
  }
  static void MoveTo(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    platform::user::InjectMouseMove(p.x, p.y);
    Pump();
  }
  static void Press(HWND h, int x, int y, platform::user::MouseButton button = platform::user::MouseButton::Left) {
    MoveTo(h, x, y);
    platform::user::InjectMouseButton(button, true);
    Pump();
  }
  static void Release(platform::user::MouseButton button = platform::user::MouseButton::Left) {
    platform::user::InjectMouseButton(button, false);
    Pump();
  }
  static void Key(UINT vk) {
    platform::user::InjectKey(vk, true);
    platform::user::InjectKey(vk, false);
    Pump();
  }
  std::vector<HWND> windows_;

 private:
  static LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
      case WM_COMMAND:
      case WM_VSCROLL:
      case 0x2400: {
        Message m{h, msg, w, l};
        if (msg == 0x2400 && l) {
          // {u32 code; pointer-sized a, b}
          const auto* record = reinterpret_cast<const uint8_t*>(l);
          std::memcpy(&m.code, record, sizeof m.code);
          std::memcpy(&m.a, record + sizeof(uintptr_t), sizeof m.a);
          std::memcpy(&m.b, record + 2 * sizeof(uintptr_t), sizeof m.b);
        }
        Log().push_back(m);
        if (OnMessage()) OnMessage()(m);
        return 0;
      }
      default:
        return DefWindowProcA(h, msg, w, l);
    }
  }
};

}  // namespace qr_test
