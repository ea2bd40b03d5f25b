// The SDL back end: one borderless SDL window per visible top-level window,
// refreshed from its surface; SDL input becomes the window layer's input.
// It is a module of its own (libplatform_display_sdl.so), loaded only when
// the SDL display is asked for, so headless programs do not load SDL.
// All SDL calls run on the back end's own thread, which never sends a
// window message (the windows' threads may be waiting for it).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "backends.h"
#include "platform/display/display.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_fd.h"
#include "platform/user/input.h"
#include "platform/user/modal.h"

namespace platform::display::detail {

namespace {

UINT VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_SPACE: return 0x20;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_LEFT + 1;
    case SDLK_RIGHT: return VK_LEFT + 2;
    case SDLK_DOWN: return VK_LEFT + 3;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

// Keys whose WM_KEYDOWN the program's TranslateMessage turns into their
// character: SDL's text for them would type it a second time.
bool TypesItsCharacter(UINT vk) {
  return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE ||
         (vk >= VK_OEM_1 && vk <= VK_OEM_3) || (vk >= VK_OEM_4 && vk <= VK_OEM_7);
}

// How often the windows are looked at for changes.
constexpr Uint32 kFrameMs = 15;
// Frames a window is shown again after the last change: drawing that was
// under way when a change was counted is shown too.
constexpr int kSettleFrames = 4;
// A new window shows once nothing was drawn for this long (longer than an
// engine frame), or after the longest wait for a complete first picture.
constexpr Uint64 kQuietMs = 80;
constexpr Uint64 kFirstPaintWaitMs = 1000;

std::atomic<int> g_stop_signals{0};
std::atomic<int> g_wake_fd{-1};  // the back end's thread sleeps on it

// The first SIGINT or SIGTERM is counted (the back end's thread closes the
// program); the next one ends the process at once.
void OnStopSignal(int sig) {
  if (g_stop_signals.fetch_add(1) > 0) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
  if (int fd = g_wake_fd.load(); fd >= 0) eventfd_write(fd, 1);
}

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignals() { return std::min(g_stop_signals.load(), 1); }

class SdlBackend : public SurfaceBackend {
 public:
  const char* Name() const override { return "sdl"; }

  bool Open() override {
    main_thread_ = GetCurrentThreadId();
    wake_.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    g_wake_fd = wake_.get();
    Windows::Get().SetWaker(wake_.get());
    std::promise<bool> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] { Run(ready); });
    if (!started.get()) {
      thread_.join();
      return false;
    }
    user::SetModalHandler(ShowMessageWindow);
    CatchStopSignals();
    return true;
  }

  void Close() override {
    stop_ = true;
    if (wake_) eventfd_write(wake_.get(), 1);
    if (thread_.joinable()) thread_.join();
    user::SetModalHandler({});
    Windows::Get().SetWaker(-1);
    g_wake_fd = -1;
  }

 private:
  struct Shown {
    SDL_Window* window = nullptr;  // null until its first picture is complete
    RECT rect{};
    Uint64 first_seen = 0;
    SDL_Window* transient_for = nullptr;  // the owner's real window it is marked transient for
  };

  void Run(std::promise<bool>& ready) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // plain X images, no GL
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");         // the layer's own, below
    // A click that gives a window the keyboard is still a click: the layer
    // itself decides what an activating click does (WM_MOUSEACTIVATE).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      ready.set_value(false);
      return;
    }
    ReportScreen();
    SDL_StartTextInput();
    ready.set_value(true);
    int signals_seen = 0;
    while (!stop_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) Handle(e);
      if (int signals = StopSignals(); signals != signals_seen) {
        signals_seen = signals;
        CloseProgram();
      }
      Sync();
      Sleep();
    }
    for (auto& [hwnd, shown] : shown_) {
      if (shown.window) SDL_DestroyWindow(shown.window);
    }
    shown_.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Sleeps until X input comes, a window changes, a signal arrives or the
  // back end closes; while a change settles, one frame at most. (SDL's own
  // timed wait polls every millisecond when no window has the keyboard.)
  void Sleep() {
    SDL_PumpEvents();
    if (stop_ || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    int x_fd = XConnection();
    int timeout = settle_ > 0 || pending_ || (x_fd < 0 && !shown_.empty()) ? static_cast<int>(kFrameMs) : -1;
    if (!wake_) timeout = static_cast<int>(kFrameMs);
    if (!Windows::Get().WaitForChanges(changes_seen_)) return;
    pollfd fds[2] = {{wake_.get(), POLLIN, 0}, {x_fd, POLLIN, 0}};
    poll(fds, x_fd >= 0 ? 2 : 1, timeout);
    Windows::Get().StopWaiting();
    eventfd_t ignored;
    if (wake_) eventfd_read(wake_.get(), &ignored);
  }

  // The X connection's descriptor, once a window tells it; -1 when the
  // video driver is not X11.
  int XConnection() {
    if (x_fd_ >= 0) return x_fd_;
    for (const auto& [hwnd, shown] : shown_) {
      if (!shown.window) continue;
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (SDL_GetWindowWMInfo(shown.window, &info) && info.subsystem == SDL_SYSWM_X11)
        x_fd_ = ConnectionNumber(info.info.x11.display);
      break;
    }
    return x_fd_;
  }

  // The display's size and the part of it not taken by panels.
  void ReportScreen() {
    SDL_Rect bounds, usable;
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    platform::display::SetScreenSize(bounds.w, bounds.h);
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      platform::display::SetWorkArea(RECT{usable.x - bounds.x, usable.y - bounds.y, usable.x - bounds.x + usable.w,
                                          usable.y - bounds.y + usable.h});
    }
  }

  // A stop signal closes the program as the system's close would: its
  // visible windows get WM_CLOSE; without any, its main loop gets WM_QUIT.
  void CloseProgram() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          if (pid == static_cast<DWORD>(::getpid()) && IsWindowVisible(hwnd))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    if (windows.empty()) PostThreadMessageA(main_thread_, WM_QUIT, 0, 0);
  }

  HWND WindowOf(Uint32 id) {
    for (auto& [hwnd, shown] : shown_) {
      if (shown.window && SDL_GetWindowID(shown.window) == id) return hwnd;
    }
    return 0;
  }

  // The pointer in screen coordinates. An event's point is relative to
  // where its real window was when X sent it. While a button is held the
  // window may be dragged or sized away from that place, so the pointer is
  // asked of X then; otherwise (a press among them) the event's own point
  // counts, since the pointer may have moved on before the event is read.
  void MoveMouse(Uint32 id, int x, int y, bool pointer_of_x) {
    if (pointer_of_x && x_fd_ >= 0) {
      int gx = 0, gy = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      user::InjectMouseMove(gx, gy);
      return;
    }
    auto it = shown_.find(WindowOf(id));
    if (it == shown_.end()) return;
    user::InjectMouseMove(it->second.rect.left + x, it->second.rect.top + y);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: MoveMouse(e.motion.windowID, e.motion.x, e.motion.y, e.motion.state != 0); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveMouse(e.button.windowID, e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONUP);
        user::MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? user::MouseButton::Right
                              : e.button.button == SDL_BUTTON_MIDDLE ? user::MouseButton::Middle
                                                                     : user::MouseButton::Left;
        user::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: user::InjectMouseWheel(e.wheel.y * 120); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const UINT vk = VirtualKey(e.key.keysym.sym);
        if (e.type == SDL_KEYDOWN) key_typed_ = TypesItsCharacter(vk);
        if (vk) user::InjectKey(vk, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_TEXTINPUT: {
        // The text of a key already typed through its key press is left out;
        // input-method text (and keys without a virtual key) comes through.
        std::string_view text(e.text.text);
        const bool one_ascii = text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
        if (!(one_ascii && key_typed_)) user::InjectText(text);
        key_typed_ = false;
        break;
      }
      case SDL_WINDOWEVENT:
        // Shown again when X exposes it or its size has come through.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          settle_ = std::max(settle_, 1);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (HWND hwnd = WindowOf(e.window.windowID)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        break;
      default: break;
    }
  }

  // Real windows follow the visible top-level windows and show their surfaces.
  void Sync() {
    if (const uint64_t changes = Windows::Get().Changes(); changes != changes_seen_) {
      changes_seen_ = changes;
      settle_ = kSettleFrames;
      last_change_ = SDL_GetTicks64();
    }
    std::vector<Layer> layers = Windows::Get().VisibleLayers();
    std::map<HWND, bool> seen;
    bool created = false;
    pending_ = false;
    for (const Layer& l : layers) {
      if (ShadeOnly(l)) continue;
      seen[l.hwnd] = true;
      Shown& s = shown_[l.hwnd];
      int w = l.rect.right - l.rect.left, h = l.rect.bottom - l.rect.top;
      bool changed = settle_ > 0 || !s.window || s.rect.left != l.rect.left || s.rect.top != l.rect.top ||
                     s.rect.right != l.rect.right || s.rect.bottom != l.rect.bottom;
      if (!s.window) {
        // A new window shows once its picture is complete: nothing drawn in
        // the last frame and nothing left to paint (or after a while anyway).
        const Uint64 now = SDL_GetTicks64();
        if (!s.first_seen) s.first_seen = now;
        const bool painted = now - last_change_ >= kQuietMs && !GetUpdateRect(l.hwnd, nullptr, FALSE);
        if (!painted && now - s.first_seen < kFirstPaintWaitMs) {
          pending_ = true;
          continue;
        }
        // The title without a message: the window's thread may be waiting
        // for this one.
        char title[256] = {};
        InternalGetWindowText(l.hwnd, title, sizeof(title));
        const DWORD ex = static_cast<DWORD>(GetWindowLongA(l.hwnd, GWL_EXSTYLE));
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
        if (ex & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_SKIP_TASKBAR;
        if (ex & WS_EX_NOACTIVATE) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        SDL_Window* focus = SDL_GetKeyboardFocus();
        s.window = SDL_CreateWindow(platform::GbkToUtf8(title).c_str(), l.rect.left, l.rect.top, w, h, flags);
        if (!s.window) {
          shown_.erase(l.hwnd);
          continue;
        }
        // X gives a new window the keyboard; a window that takes no
        // activation (a drop list, a menu) gives it back.
        if ((ex & WS_EX_NOACTIVATE) && focus) GiveKeyboard(focus);
        s.rect = l.rect;
        stacked_.push_back(s.window);  // X maps a new window on top
        created = true;
      }
      if (s.rect.left != l.rect.left || s.rect.top != l.rect.top) SDL_SetWindowPosition(s.window, l.rect.left, l.rect.top);
      if (s.rect.right - s.rect.left != w || s.rect.bottom - s.rect.top != h) SDL_SetWindowSize(s.window, w, h);
      s.rect = l.rect;
      const TopLevel& t = l.state;
      float opacity = (t.updated ? t.update_alpha : ((t.attribute_flags & 2) ? t.alpha : 255)) / 255.0f;
      if (!changed) continue;
      SDL_SetWindowOpacity(s.window, opacity);
      Present(s.window, l);
    }
    if (settle_ > 0) --settle_;
    Restack(layers);
    FollowForeground(created);
    for (auto it = shown_.begin(); it != shown_.end();) {
      if (seen.count(it->first)) {
        ++it;
        continue;
      }
      SDL_Window* gone = it->second.window;
      it = shown_.erase(it);
      if (!gone) continue;
      stacked_.erase(std::remove(stacked_.begin(), stacked_.end(), gone), stacked_.end());
      const bool had_keyboard = SDL_GetKeyboardFocus() == gone;
      SDL_DestroyWindow(gone);
      // The keyboard stays with the program: X would leave it nowhere.
      if (had_keyboard) FocusForeground();
    }
  }

  // A click-through window of per-pixel alpha (a drop shadow) shades what
  // is below it, which takes a compositor that these real windows do not
  // have: shown, it would be an opaque black box over the window it shades
  // (it is owned by that window, so it stacks above it). It is left out.
  static bool ShadeOnly(const Layer& l) {
    const DWORD ex = static_cast<DWORD>(GetWindowLongA(l.hwnd, GWL_EXSTYLE));
    return (ex & WS_EX_LAYERED) && (ex & WS_EX_TRANSPARENT) && l.state.updated && l.state.per_pixel;
  }

  // Gives the keyboard to the real window of the layer's foreground window.
  void FocusForeground() {
    auto it = shown_.find(GetForegroundWindow());
    if (it != shown_.end() && it->second.window) GiveKeyboard(it->second.window);
  }

  // The keyboard follows the layer's foreground window: when another one
  // of this process comes to the foreground, and after a new real window
  // (which X or SDL may have given the keyboard). A foreground window of
  // another process is that process's business.
  void FollowForeground(bool created) {
    const HWND foreground = GetForegroundWindow();
    if (foreground == keyboard_for_ && !created) return;
    auto it = shown_.find(foreground);
    if (it == shown_.end() || !it->second.window) {
      if (!shown_.count(foreground)) keyboard_for_ = foreground;
      return;  // a window of this process still waiting for its picture is given it once shown
    }
    keyboard_for_ = foreground;
    GiveKeyboard(it->second.window);
  }

  // Real windows are stacked as the layer stacks the top-level windows
  // (owned windows above their owner, the active one above the rest): a
  // window X mapped late, above one the layer holds above it, comes down.
  // Only the windows above the lowest one out of place are raised, bottom
  // first, so other programs' windows keep their place where nothing of
  // this one moved. Under a window manager, an owned window is also marked
  // transient for its owner's, which keeps it above that one.
  void Restack(const std::vector<Layer>& layers) {
    std::vector<SDL_Window*> wanted;  // bottom first
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      auto s = shown_.find(it->hwnd);
      if (s != shown_.end() && s->second.window) wanted.push_back(s->second.window);
    }
    std::erase_if(stacked_, [&](SDL_Window* w) { return std::find(wanted.begin(), wanted.end(), w) == wanted.end(); });
    for (auto& [hwnd, shown] : shown_) MarkTransient(hwnd, shown);
    if (stacked_ == wanted) return;
    size_t in_place = 0;
    while (in_place < wanted.size() && stacked_[in_place] == wanted[in_place]) ++in_place;
    for (size_t i = in_place; i < wanted.size(); ++i) Raise(wanted[i]);
    stacked_ = wanted;
  }

  void MarkTransient(HWND hwnd, Shown& shown) {
    if (!shown.window) return;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    auto o = shown_.find(owner);
    SDL_Window* owner_window = o != shown_.end() ? o->second.window : nullptr;
    if (owner_window == shown.transient_for) return;
    shown.transient_for = owner_window;
    const XSide side = XSideOf(shown.window), over = owner_window ? XSideOf(owner_window) : XSide{};
    if (!side.display) return;
    if (over.display)
      XSetTransientForHint(side.display, side.window, over.window);
    else
      XDeleteProperty(side.display, side.window, XInternAtom(side.display, "WM_TRANSIENT_FOR", False));
    XFlush(side.display);
  }

  // The X side of a real window; none when the video driver is not X11.
  struct XSide {
    Display* display = nullptr;
    ::Window window = 0;
  };
  static XSide XSideOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
  }

  // Raises a real window without giving it the keyboard (SDL's raise also
  // asks a window manager to activate it).
  static void Raise(SDL_Window* window) {
    const XSide side = XSideOf(window);
    if (!side.display) {
      SDL_RaiseWindow(window);
      return;
    }
    XRaiseWindow(side.display, side.window);
    XFlush(side.display);
  }

  // Gives a real window the keyboard without raising it (SDL's own focus
  // call raises the window too, over the windows the layer holds above it).
  static void GiveKeyboard(SDL_Window* window) {
    const XSide side = XSideOf(window);
    if (!side.display) {
      SDL_SetWindowInputFocus(window);
      return;
    }
    XWindowAttributes attributes{};
    // Focus on a window that is not viewable is an X error, which ends the program.
    if (!XGetWindowAttributes(side.display, side.window, &attributes) || attributes.map_state != IsViewable) return;
    XSetInputFocus(side.display, side.window, RevertToParent, CurrentTime);
    XFlush(side.display);
  }

  // The surface as the window shows it: regions and colour keys leave black,
  // per-pixel alpha is laid over black.
  void Present(SDL_Window* window, const Layer& l) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    const gdi::PixelBuffer& src = *l.state.surface;
    // A new size reaches X later: until it has, the window is shown again.
    if (target->w != src.width() || target->h != src.height()) settle_ = std::max(settle_, 2);
    int w = std::min(src.width(), target->w), h = std::min(src.height(), target->h);
    auto frame = gdi::PixelBuffer::Create(std::max(1, w), std::max(1, h), 32, true);
    if (!frame) return;
    gdi::Region shape(0, 0, w, h);
    if (l.region) shape = shape.Intersect(*l.region);
    const TopLevel& t = l.state;
    bool keyed = t.updated ? (t.update_flags & 1) : (t.attribute_flags & 1);
    COLORREF key = t.updated ? t.update_key : t.key;
    uint32_t key_pixel = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
    for (const RECT& r : shape.rects()) {
      for (int y = r.top; y < r.bottom; ++y) {
        const uint32_t* from = src.Row32(y) + r.left;
        uint32_t* to = frame->Row32(y) + r.left;
        int n = r.right - r.left;
        if (t.updated && t.per_pixel) {
          gdi::BlendPremultiplied(to, from, n, 255);
        } else {
          for (int i = 0; i < n; ++i) to[i] = keyed && (from[i] & 0xFFFFFF) == key_pixel ? 0 : from[i];
        }
        for (int i = 0; i < n; ++i) to[i] |= 0xFF000000u;
      }
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(frame->Row32(0), w, h, 32, frame->stride(),
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return;
    SDL_BlitSurface(picture, nullptr, target, nullptr);
    SDL_FreeSurface(picture);
    SDL_UpdateWindowSurface(window);
  }

  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::map<HWND, Shown> shown_;  // SDL thread only
  std::vector<SDL_Window*> stacked_;  // real windows as last stacked, bottom first
  HWND keyboard_for_ = 0;             // the foreground window the keyboard last followed
  bool key_typed_ = false;       // the last key press gives its own character
  uint64_t changes_seen_ = 0;
  int settle_ = 0;               // frames left that show every window
  bool pending_ = false;         // a visible window waits for its first picture
  Uint64 last_change_ = 0;       // when a change was last seen
  DWORD main_thread_ = 0;
  platform::UniqueFd wake_;
  int x_fd_ = -1;  // owned by SDL
};

}  // namespace

}  // namespace platform::display::detail

// The module's one entry (sdl_module.cpp loads it); the caller owns the result.
extern "C" __attribute__((visibility("default"))) platform::display::detail::SurfaceBackend*
PlatformDisplayMakeSdlBackend() {
  return new platform::display::detail::SdlBackend();
}
