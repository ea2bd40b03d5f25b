// Test fixture: a private desktop folder and the headless display.
#pragma once

#include "platform/display/display.h"
#include "platform/mfc/afxcmn.h"
#include "platform/user/input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace mfc_test {

class Desktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static std::string folder = [] {
      std::string f = std::filesystem::temp_directory_path() / ("mfc-desktop-" + std::to_string(getpid()));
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
  }
  // Handles everything queued for this thread.
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessageA(&m, 0, 0, 0, PM_REMOVE); ++i) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // A visible top-level window that records what its children tell it.
  HWND MakeHost(int width = 400, int height = 300) {
    static bool registered = [] {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = HostProc;
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "MfcTestHost";
      return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    HWND h = CreateWindowExA(0, "MfcTestHost", "host", WS_POPUP | WS_VISIBLE, 50, 40, width, height, 0, 0, 0, nullptr);
    SetForegroundWindow(h);
    windows_.push_back(h);
    Log().clear();
    return h;
  }
  struct Event {
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
    UINT code;  // WM_NOTIFY code
  };
  static std::vector<Event>& Log() {
    static std::vector<Event> log;
    return log;
  }
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)>& HostHook() {
    static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, bool*)> hook;
    return hook;
  }
  static std::vector<Event> Of(UINT msg) {
    std::vector<Event> out;
    for (auto& e : Log()) {
      if (e.msg == msg) out.push_back(e);
    }
    return out;
  }
  static std::vector<UINT> NotifyCodes() {
    std::vector<UINT> out;
    for (auto& e : Log()) {
      if (e.msg == WM_NOTIFY) out.push_back(e.code);
    }
    return out;
  }
  // Screen point of a client point of a window.
  static POINT Screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  static void Click(HWND h, int x, int y) {
    POINT p = Screen(h, x, y);
    platform::user::InjectClick(p.x, p.y);
  }
  // Repaints a top-level window and its children and reads one pixel of it
  // (window coordinates of the top-level window).
  static COLORREF PixelOf(HWND top, int x, int y) {
    RedrawWindow(top, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    auto surface = platform::display::WindowSurface(top);
    if (!surface || x < 0 || y < 0 || x >= surface->width() || y >= surface->height()) return CLR_NONE;
    uint32_t argb = surface->GetPixel(x, y);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  }
  std::vector<HWND> windows_;

 private:
  static LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (HostHook()) {
      bool handled = false;
      LRESULT r = HostHook()(h, msg, w, l, &handled);
      if (handled) return r;
    }
    switch (msg) {
      case WM_COMMAND:
      case WM_HSCROLL:
      case WM_VSCROLL:
      case WM_SYSCOMMAND:
      case WM_DRAWITEM:
      case WM_MEASUREITEM:
        Log().push_back({msg, w, l, 0});
        if (msg == WM_SYSCOMMAND) return 0;
        if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) return TRUE;
        return 0;
      case WM_NOTIFY:
        Log().push_back({msg, w, l, reinterpret_cast<NMHDR*>(l)->code});
        return 0;
      default:
        return DefWindowProcA(h, msg, w, l);
    }
  }
};

}  // namespace mfc_test
