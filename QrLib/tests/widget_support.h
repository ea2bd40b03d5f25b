// Helpers of the widget tests: a host window on the headless desktop with
// recording widgets, message pumping and window pixels.
#pragma once

#include "skin_support.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Widget/HostWnd.h"
#include "platform/display/display.h"
#include "platform/user/input.h"

#include <memory>
#include <string>
#include <vector>

namespace widget_test {

using QrLib::Widget;
using QrLib::WidgetEvent;

// Handles everything queued for this thread.
inline void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessageA(&m, 0, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

struct Record {
  std::string widget;
  WidgetEvent event;
};

// A widget that logs the events it gets and fills itself with a colour.
class Recorder : public Widget {
 public:
  Recorder(std::string name, std::vector<Record>* log, BOOL accept = 1) : Widget(std::move(name)), log_(log), accept_(accept) {}
  BOOL OnButtonDown(const WidgetEvent& e) override { return Log(e), accept_; }
  BOOL OnDragMove(const WidgetEvent& e) override { return Log(e), 1; }
  void OnButtonUp(const WidgetEvent& e, int) override { Log(e); }
  void OnMouseMove(const WidgetEvent& e) override { Log(e); }
  void OnMouseEnter(const WidgetEvent& e) override { Log(e); }
  void OnMouseLeave(const WidgetEvent& e) override { Log(e); }
  BOOL OnKeyDown(const WidgetEvent& e) override { return Log(e), 1; }
  BOOL OnKeyUp(const WidgetEvent& e) override { return Log(e), 1; }
  BOOL OnMouseWheel(const WidgetEvent& e) override { return Log(e), wheel_answer; }
  void Draw(QrLib::SkinDC& dc) override {
    if (colour != CLR_INVALID) {
      RECT r = GetClientRect();
      dc.FillSolidRect(&r, colour);
    }
    Widget::Draw(dc);
  }
  COLORREF colour = CLR_INVALID;
  BOOL wheel_answer = 1;

 private:
  void Log(const WidgetEvent& e) { log_->push_back({GetName(), e}); }
  std::vector<Record>* log_;
  BOOL accept_;
};

// A host that counts the flush messages it handles.
class CountingHost : public QrLib::HostWnd {
 public:
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override {
    if (message == QrLib::kWidgetFlushMessage) ++flushes;
    if (message == WM_PAINT) ++paints;
    return HostWnd::OnWndMsg(message, wparam, lparam, result);
  }
  int flushes = 0;
  int paints = 0;
};

// "name:kind" of every record, for comparing sequences.
inline std::vector<std::string> Kinds(const std::vector<Record>& log) {
  std::vector<std::string> out;
  for (const Record& r : log) out.push_back(r.widget + ":" + std::to_string(r.event.kind));
  return out;
}

// The client pixels of a top-level host (RGB only).
inline std::vector<uint32_t> Pixels(HWND hwnd) {
  auto surface = platform::display::WindowSurface(hwnd);
  std::vector<uint32_t> out;
  if (!surface) return out;
  for (int y = 0; y < surface->height(); ++y) {
    for (int x = 0; x < surface->width(); ++x) out.push_back(surface->GetPixel(x, y) & 0xFFFFFF);
  }
  return out;
}

inline uint32_t PixelAt(HWND hwnd, int x, int y) {
  auto surface = platform::display::WindowSurface(hwnd);
  return surface ? surface->GetPixel(x, y) & 0xFFFFFF : 0xFFFFFFFFu;
}

// 0xRRGGBB of a COLORREF.
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace widget_test
