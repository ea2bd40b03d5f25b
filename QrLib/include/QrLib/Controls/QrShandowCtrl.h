// A soft drop shadow for a top-level window: a layered window behind it,
// kept in place by subclassing the shadowed window.
#pragma once

#include "platform/mfc/afxwin.h"

#include <cstdint>
#include <vector>

namespace QrLib {

class QrShandowCtrl {
 public:
  // Status bits.
  static constexpr uint8_t kEnabled = 1;
  static constexpr uint8_t kShown = 2;
  static constexpr uint8_t kParentVisible = 4;
  static constexpr uint8_t kComposition = 8;

  // Columns [left, right) of one row; a row without columns is (width, 0).
  struct Span {
    int left;
    int right;
  };
  struct Settings {
    int darkness = 150;
    int sharpness = 5;
    int8_t size = 0;
    int8_t x_offset = 5;
    int8_t y_offset = 5;
    COLORREF colour = RGB(0, 0, 0);
  };

  QrShandowCtrl() = default;
  // Leaves the window as it is; its messages then go straight to the
  // procedure it had before the shadow.
  virtual ~QrShandowCtrl();
  QrShandowCtrl(const QrShandowCtrl&) = delete;
  QrShandowCtrl& operator=(const QrShandowCtrl&) = delete;

  // The first call finds the layered-window update and registers the
  // shadow class; true then. Every later call returns false.
  static bool Initialize(HINSTANCE instance);
  // Whether Initialize found the layered-window update.
  static bool Available();
  // Attaches a shadow to the window (nothing without the layered update).
  void Create(HWND window);
  // Shows or hides the shadow to match the window.
  void Show(HWND window);
  // Redraws and repositions the shadow.
  void Update(HWND window);

  // The shadow picture of a width x height window whose rows cover `rows`
  // (one span per window row): (width + 2 size) x (height + 2 size)
  // premultiplied words, top row first.
  static std::vector<uint32_t> MakeShadow(int width, int height, const std::vector<Span>& rows,
                                          const Settings& settings);
  // The spans of a window's shape (its window region, else the rectangle).
  static std::vector<Span> WindowSpans(HWND window, int width, int height);

  HWND ShadowWindow() const { return shadow_; }
  uint8_t Status() const { return status_; }
  bool UpdatePending() const { return update_pending_; }
  Settings& settings() { return settings_; }

 private:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT HandleParent(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void MoveShadow(HWND window);

  HWND window_ = 0;
  HWND shadow_ = 0;
  WNDPROC saved_proc_ = nullptr;
  uint8_t status_ = 0;
  Settings settings_;
  uint16_t last_width_ = 0;
  uint16_t last_height_ = 0;
  bool update_pending_ = false;
};

}  // namespace QrLib
