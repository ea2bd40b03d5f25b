// Window surfaces, window regions, layered attributes and window DCs, shared
// by both back ends.
#pragma once

#include "platform/gdi/pixels.h"
#include "platform/gdi/region.h"
#include "platform/gdi/target.h"
#include "platform/user/display.h"
#include "platform/user/winuser.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::display::detail {

// The default non-client look of a window (frame.cpp).
void PaintWindowFrame(HWND hwnd, bool active);

struct TopLevel {
  std::shared_ptr<gdi::PixelBuffer> surface;  // the whole window
  // SetLayeredWindowAttributes
  DWORD attribute_flags = 0;
  COLORREF key = 0;
  BYTE alpha = 255;
  // UpdateLayeredWindow: the surface holds the picture it was given.
  bool updated = false;
  DWORD update_flags = 0;
  BYTE update_alpha = 255;
  bool per_pixel = false;
  COLORREF update_key = 0;
};

// What the composer needs of one visible top-level window.
struct Layer {
  HWND hwnd = 0;
  RECT rect{};
  TopLevel state;
  std::optional<gdi::Region> region;  // window coordinates
};

class Windows {
 public:
  static Windows& Get();

  void Add(HWND hwnd);
  void Remove(HWND hwnd);
  // Makes the surface match the window's size (content kept).
  std::shared_ptr<gdi::PixelBuffer> EnsureSurface(HWND top);
  std::shared_ptr<gdi::PixelBuffer> Surface(HWND top);
  bool IsTopLevel(HWND hwnd);
  // Local top-level windows, topmost first.
  std::vector<HWND> ZOrder();
  std::vector<Layer> VisibleLayers();

  void SetRegion(HWND hwnd, std::optional<gdi::Region> region);
  std::optional<gdi::Region> RegionOf(HWND hwnd);

  bool UpdateState(HWND top, const std::function<void(TopLevel&)>& change);

  // Counts what may change a window's picture (drawing, layered pictures,
  // regions), so a back end shows only what changed.
  // A back end that sleeps gives an eventfd that the next change after
  // WaitForChanges writes to.
  void Touch() {
    changes_.fetch_add(1, std::memory_order_relaxed);
    if (waiting_.load(std::memory_order_relaxed) && waiting_.exchange(false)) WakeWaiter();
  }
  uint64_t Changes() const { return changes_.load(std::memory_order_relaxed); }
  void SetWaker(int eventfd) { waker_.store(eventfd); }
  // True when the back end may sleep: nothing changed since `seen`; a change
  // from now on writes to the waker.
  bool WaitForChanges(uint64_t seen) {
    waiting_.store(true);
    if (Changes() == seen) return true;
    waiting_.store(false);
    return false;
  }
  void StopWaiting() { waiting_.store(false); }

  // `parkable`: a window DC without a clip, which ParkDc may keep.
  void RememberDc(HDC dc, HWND hwnd, bool whole_window = false, bool parkable = false);
  HWND ForgetDc(HDC dc);
  HWND WindowOfDc(HDC dc);

  // Released window DCs without a clip are parked and handed out again for
  // the same window and area, as the system's cache of common DCs does, so
  // a window drawn every frame makes no new DC. ParkDc gives the DC the
  // caller deletes: `dc` itself when it cannot be parked, or the oldest
  // parked one it pushed out, or 0.
  HDC TakeParkedDc(HWND hwnd, bool whole_window);
  HDC ParkDc(HDC dc);
  // The DCs parked for a window that goes away, for the caller to delete.
  std::vector<HDC> UnparkDcsOf(HWND hwnd);

 private:
  std::recursive_mutex mutex_;
  std::map<HWND, TopLevel> tops_;
  std::map<HWND, gdi::Region> regions_;
  struct DcRecord {
    HWND hwnd = 0;
    bool whole_window = false;
    bool parkable = false;
  };
  std::map<HDC, DcRecord> dcs_;
  static constexpr size_t kParkedDcs = 8;
  std::array<HDC, kParkedDcs> parked_{};  // oldest first, 0 = free
  void WakeWaiter();

  std::atomic<uint64_t> changes_{0};
  std::atomic<bool> waiting_{false};
  std::atomic<int> waker_{-1};
};

// The root window holding `hwnd` (itself for top-level windows).
HWND RootOf(HWND hwnd);
// Window rectangle of `hwnd` relative to its root window's top-left corner.
RECT RectInRoot(HWND hwnd, bool whole_window);

// A DC on a window: client area or whole window, clipped like the system
// clips window DCs (parents, clip-children, clip-siblings, regions).
HDC CreateWindowDc(HWND hwnd, bool whole_window, const RECT* clip);
// A DC covering the whole surface of a top-level window.
HDC CreateSurfaceDc(HWND top);
// Installs or removes the window DCs in the window layer.
void InstallDcProvider(bool on);
void RegisterLayerFunctions();

// Composes the visible windows into `screen` (cleared to the desktop colour).
void Compose(gdi::PixelBuffer& screen);

// The back end installed in the window layer: keeps the surfaces. The SDL
// back end builds on it.
class SurfaceBackend : public user::DisplayBackend {
 public:
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowMoved(HWND hwnd, const RECT& rect) override;
  void WindowShown(HWND hwnd, bool visible) override;
  virtual bool Open() { return true; }
  virtual void Close() {}
  virtual const char* Name() const { return "headless"; }
};

}  // namespace platform::display::detail
