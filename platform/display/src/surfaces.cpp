/*
 * Keeps a 32-bit pixel surface for each top-level window of this process and stacks those surfaces
 * into one screen picture. Drawing through a window DC lands in the surface of the window's root,
 * at a position and clip worked out afresh from the live window tree. The window callbacks add,
 * resize and drop surfaces, and composition later reads them from the bottom window to the top.
 * The records of windows, regions and DCs sit in one shared object behind a recursive mutex. A
 * window must be recorded there before a DC can be made for it.
 */
#include "surfaces.h"

#include "platform/gdi/wingdi.h"
#include "platform/kernel/process.h"
#include "platform/user/hooks.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::display::detail {

namespace {

bool IsLocalWindow(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid == GetCurrentProcessId();
}

RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// A layered window given its picture by UpdateLayeredWindow shows that
// picture only: painting the window or its children changes nothing.
bool ShowsLayeredPicture(HWND root) {
  if (!(GetWindowLongA(root, GWL_EXSTYLE) & WS_EX_LAYERED)) return false;
  bool updated = false;
  // UpdateState serves as a locked read here. For a root that isn't recorded the callback doesn't
  // run, and the answer stays false.
  Windows::Get().UpdateState(root, [&](TopLevel& t) { updated = t.updated; });
  return updated;
}

// Window DC drawing target: asks the window layer for the geometry at every
// drawing call, so DCs kept across moves and resizes stay right.
class WindowTarget : public gdi::DrawingTarget {
 public:
  WindowTarget(HWND hwnd, bool whole, const RECT* clip) : hwnd_(hwnd), whole_(whole) {
    // The rectangle is copied because the DC can outlive the caller's pointer.
    if (clip) clip_ = *clip;
  }
  std::shared_ptr<gdi::PixelBuffer> Pixels() override {
    HWND root = RootOf(hwnd_);
    Windows::Get().Touch();
    // Without a buffer, drawing can't overwrite the picture set by UpdateLayeredWindow.
    if (!root || ShowsLayeredPicture(root)) return nullptr;
    return Windows::Get().EnsureSurface(root);
  }
  POINT Origin() override {
    RECT r = RectInRoot(hwnd_, whole_);
    return POINT{r.left, r.top};
  }
  // Starts from the window's own rectangle and only ever shrinks it. Everything is in root surface
  // coordinates, the same space as Origin, so the rectangles can be combined directly.
  gdi::Region Visible() override {
    if (!IsWindow(hwnd_)) return gdi::Region();
    RECT own = RectInRoot(hwnd_, whole_);
    gdi::Region visible(own);
    // The clip is relative to the DC's origin. With the client area at (8,30), a clip of 0,0,50,20
    // becomes 8,30,58,50.
    if (clip_) visible = visible.Intersect(Offset(*clip_, own.left, own.top));
    // Parents clip their children.
    HWND child = hwnd_;
    // GetParent gives the owner for a popup, and an owner doesn't clip what it owns. Testing
    // WS_CHILD on the window just left stops the climb there.
    for (HWND p = GetParent(hwnd_); p && (GetWindowLongA(child, GWL_STYLE) & WS_CHILD); p = GetParent(p)) {
      visible = visible.Intersect(RectInRoot(p, !(GetWindowLongA(p, GWL_STYLE) & WS_CHILD)));
      child = p;
    }
    // Children of a clip-children window, siblings above a clip-siblings one.
    LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    if (style & WS_CLIPCHILDREN) {
      for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // Hidden children cover nothing, so the parent may paint beneath them.
        if (IsWindowVisible(c)) visible = visible.Subtract(gdi::Region(RectInRoot(c, true)));
      }
    }
    if ((style & WS_CHILD) && (style & WS_CLIPSIBLINGS)) {
      // GW_HWNDPREV walks towards the top of the z-order, so only siblings lying above this window
      // are cut out.
      for (HWND s = GetWindow(hwnd_, GW_HWNDPREV); s; s = GetWindow(s, GW_HWNDPREV)) {
        if (IsWindowVisible(s)) visible = visible.Subtract(gdi::Region(RectInRoot(s, true)));
      }
    }
    // Window regions of the window and its parents.
    for (HWND w = hwnd_; w; w = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : 0) {
      if (auto region = Windows::Get().RegionOf(w)) {
        // A window region is measured from the window's outer corner, not its client area, hence
        // the whole rectangle even for a client DC. RegionOf returns a copy, so shifting it leaves
        // the stored region alone.
        RECT at = RectInRoot(w, true);
        region->Offset(at.left, at.top);
        visible = visible.Intersect(*region);
      }
    }
    return visible;
  }

 private:
  HWND hwnd_;
  bool whole_;
  std::optional<RECT> clip_;
};

// The whole surface of a top-level window.
class SurfaceTarget : public gdi::DrawingTarget {
 public:
  explicit SurfaceTarget(HWND top) : top_(top) {}
  std::shared_ptr<gdi::PixelBuffer> Pixels() override {
    Windows::Get().Touch();
    return Windows::Get().EnsureSurface(top_);
  }
  POINT Origin() override { return POINT{0, 0}; }
  gdi::Region Visible() override {
    // Reads the surface without creating one; with no surface yet, nothing is visible.
    auto px = Windows::Get().Surface(top_);
    return px ? gdi::Region(0, 0, px->width(), px->height()) : gdi::Region();
  }

 private:
  HWND top_;
};

// The screen DC (GetDC of no window): a screen-sized picture of its own.
class ScreenTarget : public gdi::DrawingTarget {
 public:
  std::shared_ptr<gdi::PixelBuffer> Pixels() override {
    RECT s = user::ScreenRect();
    std::lock_guard<std::mutex> lock(mutex_);
    // A change of screen size starts a new picture and drops the old contents, unlike window
    // surfaces, which carry theirs over.
    if (!pixels_ || pixels_->width() != s.right - s.left || pixels_->height() != s.bottom - s.top) {
      pixels_ = gdi::PixelBuffer::Create(std::max<LONG>(1, s.right - s.left), std::max<LONG>(1, s.bottom - s.top), 32, true);
    }
    return pixels_;
  }
  POINT Origin() override { return POINT{0, 0}; }
  gdi::Region Visible() override {
    RECT s = user::ScreenRect();
    return gdi::Region(0, 0, s.right - s.left, s.bottom - s.top);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<gdi::PixelBuffer> pixels_;
};

// The target is never freed, so screen DCs still in use while the process exits keep a valid one.
std::shared_ptr<ScreenTarget>& Screen() {
  static auto* screen = new std::shared_ptr<ScreenTarget>(std::make_shared<ScreenTarget>());
  return *screen;
}

HDC ProvideDc(HWND hwnd, bool whole_window, const RECT* clip) {
  if (!hwnd) {
    HDC dc = gdi::CreateTargetDC(Screen());
    Windows::Get().RememberDc(dc, 0);
    return dc;
  }
  return CreateWindowDc(hwnd, whole_window, clip);
}

void DeleteWindowDc(HDC dc) {
  // The record goes before the handle. In the other order, a handle value given out again in
  // between could lose its new record.
  Windows::Get().ForgetDc(dc);
  DeleteDC(dc);
}

int ReleaseProvidedDc(HWND, HDC dc) {
  if (gdi::TargetOf(dc)) {
    // A parked DC starts over as a new one would.
    gdi::ResetDC(dc);
    // ParkDc has three answers: the same DC means it can't be parked and is deleted below, 0 means
    // nothing is left to do, and another DC is the one pushed out, which must be deleted here.
    HDC drop = Windows::Get().ParkDc(dc);
    if (drop != dc) {
      if (drop) DeleteWindowDc(drop);
      return 1;
    }
  }
  Windows::Get().ForgetDc(dc);
  return DeleteDC(dc) ? 1 : 0;
}

BOOL FillProvided(HDC dc, const RECT* rect, HBRUSH brush) { return FillRect(dc, rect, brush) != 0; }

HWND WindowFromProvidedDc(HDC dc) { return Windows::Get().WindowOfDc(dc); }

BOOL RegionHolds(HWND hwnd, int x, int y) {
  auto region = Windows::Get().RegionOf(hwnd);
  // A window without a region holds every point. The point must be in the region's own
  // coordinates, as nothing is shifted here.
  return !region || region->Contains(x, y);
}

const user::DcProvider kProvider{ProvideDc,           ReleaseProvidedDc, FillProvided,
                                  WindowFromProvidedDc, RegionHolds,       PaintWindowFrame};

}  // namespace

Windows& Windows::Get() {
  static Windows* windows = new Windows();
  return *windows;
}

void Windows::Add(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // A second add of the same window changes nothing, so its surface and layered state survive.
  tops_.emplace(hwnd, TopLevel{});
}

void Windows::Remove(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  tops_.erase(hwnd);
  regions_.erase(hwnd);
}

bool Windows::IsTopLevel(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return tops_.count(hwnd) != 0;
}

std::shared_ptr<gdi::PixelBuffer> Windows::Surface(HWND top) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = tops_.find(top);
  return it == tops_.end() ? nullptr : it->second.surface;
}

// Returns a surface matching the window's current size, replacing it only when the size differs.
// Holders of the previous buffer keep it alive through their own pointer, but later drawing goes
// to the new one, so callers should ask again rather than store the result.
std::shared_ptr<gdi::PixelBuffer> Windows::EnsureSurface(HWND top) {
  RECT r{};
  if (!GetWindowRect(top, &r)) return nullptr;
  int w = r.right - r.left, h = r.bottom - r.top;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = tops_.find(top);
  if (it == tops_.end()) return nullptr;
  auto& surface = it->second.surface;
  // An empty window keeps its last surface, so its picture is still there when it regains a size.
  if (w <= 0 || h <= 0) return surface;
  if (surface && surface->width() == w && surface->height() == h) return surface;
  auto fresh = gdi::PixelBuffer::Create(w, h, 32, true);
  if (!fresh) return surface;
  if (surface) {
    // Only the overlap is carried over. Going from 100x80 to 120x60 copies 60 rows of 100 pixels,
    // 400 bytes each.
    int cw = std::min(w, surface->width()), ch = std::min(h, surface->height());
    for (int y = 0; y < ch; ++y) std::memcpy(fresh->Row32(y), surface->Row32(y), static_cast<size_t>(cw) * 4);
  }
  surface = fresh;
  return surface;
}

std::vector<HWND> Windows::ZOrder() {
  std::vector<HWND> order;
  for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (IsTopLevel(h)) order.push_back(h);
  }
  // Windows the z-order walk did not reach keep their creation order.
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (const auto& [h, top] : tops_) {
    // These land at the end of the list, which composition treats as the bottom.
    if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
  }
  return order;
}

// Returns the layers topmost first. Each holds a copy of the window's state, so composing needs no
// lock on the records, and the shared surface stays alive even if the window is removed meanwhile.
std::vector<Layer> Windows::VisibleLayers() {
  std::vector<Layer> layers;
  for (HWND h : ZOrder()) {
    if (!IsWindowVisible(h) || IsIconic(h)) continue;
    Layer layer;
    layer.hwnd = h;
    if (!GetWindowRect(h, &layer.rect)) continue;
    EnsureSurface(h);
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      auto it = tops_.find(h);
      // Looked up again under the lock, because the window may have been removed since the z-order
      // was taken.
      if (it == tops_.end() || !it->second.surface) continue;
      layer.state = it->second;
    }
    layer.region = RegionOf(h);
    layers.push_back(std::move(layer));
  }
  return layers;
}

void Windows::SetRegion(HWND hwnd, std::optional<gdi::Region> region) {
  Touch();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (region) {
    regions_[hwnd] = *region;
  } else {
    regions_.erase(hwnd);
  }
}

std::optional<gdi::Region> Windows::RegionOf(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = regions_.find(hwnd);
  if (it == regions_.end()) return std::nullopt;
  return it->second;
}

bool Windows::UpdateState(HWND top, const std::function<void(TopLevel&)>& change) {
  Touch();
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = tops_.find(top);
  if (it == tops_.end()) return false;
  // The callback runs with the mutex held. The same thread may call back into this object because
  // the mutex is recursive, but the callback must not remove this window, whose record it holds by
  // reference.
  change(it->second);
  return true;
}

void Windows::WakeWaiter() {
  // A negative descriptor means there is nobody to wake. The write adds to the eventfd counter, so
  // a wake sent just before the wait begins isn't lost.
  if (int fd = waker_.load(); fd >= 0) eventfd_write(fd, 1);
}

void Windows::RememberDc(HDC dc, HWND hwnd, bool whole_window, bool parkable) {
  if (!dc) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  dcs_[dc] = DcRecord{hwnd, whole_window, parkable};
}

HWND Windows::ForgetDc(HDC dc) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (HDC& parked : parked_) {
    // The cache slot is emptied too, or a later request could be handed a deleted DC.
    if (parked == dc) parked = 0;
  }
  auto it = dcs_.find(dc);
  if (it == dcs_.end()) return 0;
  HWND h = it->second.hwnd;
  dcs_.erase(it);
  return h;
}

HWND Windows::WindowOfDc(HDC dc) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = dcs_.find(dc);
  return it == dcs_.end() ? 0 : it->second.hwnd;
}

HDC Windows::TakeParkedDc(HWND hwnd, bool whole_window) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (HDC& parked : parked_) {
    if (!parked) continue;
    auto it = dcs_.find(parked);
    // Both must match, since a DC's target is fixed to one window and to either its whole or its
    // client area. The record stays in place when the DC is taken, ready for the next release.
    if (it == dcs_.end() || it->second.hwnd != hwnd || it->second.whole_window != whole_window) continue;
    HDC dc = parked;
    parked = 0;
    return dc;
  }
  return 0;
}

HDC Windows::ParkDc(HDC dc) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  auto it = dcs_.find(dc);
  if (it == dcs_.end() || !it->second.parkable) return dc;
  for (HDC parked : parked_) {
    if (parked == dc) return 0;  // released twice
  }
  // Parked DCs stay together, oldest first; a full cache pushes out the oldest.
  size_t kept = 0;
  for (HDC parked : parked_) {
    // Closes the gaps left by taken DCs while keeping their order: A,0,C,0 becomes A,C,0,0.
    if (parked) parked_[kept++] = parked;
  }
  std::fill(parked_.begin() + kept, parked_.end(), HDC{0});
  HDC pushed_out = 0;
  // After the closing up, a used last slot means the cache is full. With A,B,C,D parked, A is
  // returned and B,C,D,0 remains, so the search below always finds a free slot.
  if (parked_.back() != 0) {
    pushed_out = parked_.front();
    std::move(parked_.begin() + 1, parked_.end(), parked_.begin());
    parked_.back() = 0;
  }
  auto free = std::find(parked_.begin(), parked_.end(), HDC{0});
  *free = dc;
  return pushed_out;
}

// Empties the slots but leaves the DC records; the caller must delete the returned DCs, which also
// drops those records.
std::vector<HDC> Windows::UnparkDcsOf(HWND hwnd) {
  std::vector<HDC> gone;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  for (HDC& parked : parked_) {
    if (!parked) continue;
    auto it = dcs_.find(parked);
    if (it != dcs_.end() && it->second.hwnd == hwnd) {
      gone.push_back(parked);
      parked = 0;
    }
  }
  return gone;
}

HWND RootOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  HWND root = GetAncestor(hwnd, GA_ROOT);
  return root ? root : hwnd;
}

RECT RectInRoot(HWND hwnd, bool whole_window) {
  RECT root_rect{};
  GetWindowRect(RootOf(hwnd), &root_rect);
  RECT r{};
  if (whole_window) {
    GetWindowRect(hwnd, &r);
  } else {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    // The client rectangle starts at 0,0, so its right and bottom are its size. With the root at
    // (200,100), the client origin at (208,130) and a 300x200 client area, the result is
    // 8,30,308,230.
    r = RECT{o.x, o.y, o.x + client.right, o.y + client.bottom};
  }
  return Offset(r, -root_rect.left, -root_rect.top);
}

HDC CreateWindowDc(HWND hwnd, bool whole_window, const RECT* clip) {
  if (!RootOf(hwnd) || !Windows::Get().IsTopLevel(RootOf(hwnd))) return 0;
  if (!clip) {
    // A DC with a clip skips the cache, because parked DCs were made without one. For the same
    // reason it is recorded below as not parkable.
    if (HDC parked = Windows::Get().TakeParkedDc(hwnd, whole_window)) return parked;
  }
  HDC dc = gdi::CreateTargetDC(std::make_shared<WindowTarget>(hwnd, whole_window, clip));
  Windows::Get().RememberDc(dc, hwnd, whole_window, clip == nullptr);
  return dc;
}

HDC CreateSurfaceDc(HWND top) {
  if (!Windows::Get().IsTopLevel(top)) return 0;
  // This DC isn't recorded, so looking up its window gives 0 and it can't be parked.
  return gdi::CreateTargetDC(std::make_shared<SurfaceTarget>(top));
}

void InstallDcProvider(bool on) { user::SetDcProvider(on ? &kProvider : nullptr); }

// ---- the surface back end ------------------------------------------------------

void SurfaceBackend::WindowCreated(HWND hwnd) {
  // Children get no surface of their own; they draw into their root's.
  if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) return;
  if (!IsLocalWindow(hwnd)) return;
  Windows::Get().Add(hwnd);
  Windows::Get().EnsureSurface(hwnd);
  Windows::Get().Touch();
}

void SurfaceBackend::WindowDestroyed(HWND hwnd) {
  // Parked DCs go first: they are matched by window handle, so one left behind could be given to a
  // later window with the same handle value.
  for (HDC dc : Windows::Get().UnparkDcsOf(hwnd)) DeleteWindowDc(dc);
  Windows::Get().Remove(hwnd);
  Windows::Get().SetRegion(hwnd, std::nullopt);
  Windows::Get().Touch();
}

void SurfaceBackend::WindowMoved(HWND hwnd, const RECT&) {
  if (Windows::Get().IsTopLevel(hwnd)) Windows::Get().EnsureSurface(hwnd);
  Windows::Get().Touch();
}

void SurfaceBackend::WindowShown(HWND, bool) { Windows::Get().Touch(); }

// ---- composition ---------------------------------------------------------------------

void Compose(gdi::PixelBuffer& screen) {
  // GetSysColor puts red in the low byte, while these pixels hold blue there, so the two are
  // swapped and the alpha byte is set to opaque.
  uint32_t desktop = 0xFF000000u | (GetSysColor(COLOR_DESKTOP) & 0xFF00) | ((GetSysColor(COLOR_DESKTOP) & 0xFF) << 16) |
                     ((GetSysColor(COLOR_DESKTOP) >> 16) & 0xFF);
  for (int y = 0; y < screen.height(); ++y) std::fill_n(screen.Row32(y), screen.width(), desktop);
  RECT origin = user::ScreenRect();
  std::vector<Layer> layers = Windows::Get().VisibleLayers();
  std::vector<uint32_t> row;
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {  // bottom first
    const Layer& l = *it;
    const gdi::PixelBuffer& src = *l.state.surface;
    gdi::Region shape(0, 0, src.width(), src.height());
    if (l.region) shape = shape.Intersect(*l.region);
    // Moves the shape from window to screen picture coordinates. The origin is subtracted because
    // the screen rectangle needn't start at 0,0.
    shape.Offset(l.rect.left - origin.left, l.rect.top - origin.top);
    shape = shape.Intersect(RECT{0, 0, screen.width(), screen.height()});
    const TopLevel& s = l.state;
    bool keyed = s.updated ? (s.update_flags & 1) != 0 : (s.attribute_flags & 1) != 0;  // colour key
    uint32_t key = s.updated ? s.update_key : s.key;
    // The same swap as for the desktop colour: a key of 0x00102030 becomes the pixel value
    // 0x00302010.
    uint32_t key_pixel = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    // A picture from UpdateLayeredWindow brings its own key and alpha, and the attribute values
    // are then ignored.
    BYTE alpha = s.updated ? s.update_alpha : ((s.attribute_flags & 2) ? s.alpha : 255);
    for (const RECT& r : shape.rects()) {
      int n = r.right - r.left;
      for (int y = r.top; y < r.bottom; ++y) {
        // Undoes the shift to find the source pixel. For a window at -20 on a screen starting at
        // 0, the clipped shape begins at column 0 and reads source column 20.
        const uint32_t* from = src.Row32(y - (l.rect.top - origin.top)) + (r.left - (l.rect.left - origin.left));
        uint32_t* to = screen.Row32(y) + r.left;
        if (s.updated && s.per_pixel) {
          gdi::BlendPremultiplied(to, from, n, alpha);
          continue;
        }
        // Works on a copy, so forcing alpha and replacing keyed pixels never alters the window's
        // surface.
        row.assign(from, from + n);
        for (uint32_t& p : row) p |= 0xFF000000u;
        if (keyed) {
          for (int i = 0; i < n; ++i) {
            // A keyed pixel takes the value already on the screen, so what lies beneath shows
            // through. The comparison ignores the alpha byte, which was just forced to opaque.
            if ((row[static_cast<size_t>(i)] & 0xFFFFFF) == key_pixel) row[static_cast<size_t>(i)] = to[i];
          }
        }
        if (alpha == 255) {
          std::copy(row.begin(), row.end(), to);
        } else {
          gdi::BlendConstant(to, row.data(), n, alpha);
        }
      }
    }
  }
}

}  // namespace platform::display::detail
