// The SDL back end: one borderless SDL window per visible top-level window,
// refreshed from its surface; SDL input becomes the window layer's input.
// All SDL calls run on the back end's own thread, which never sends a
// window message (the windows' threads may be waiting for it).
#include <SDL.h>

#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "backends.h"
#include "platform/kernel/codepage.h"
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
    default: return 0;
  }
}

user::ModalAnswer ShowMessageBox(const user::ModalRequest& request) {
  user::ModalAnswer answer;
  if (request.kind != user::ModalKind::MessageBox) return answer;  // no file chooser: cancelled
  struct Button {
    int id;
    const char* text;
  };
  std::vector<Button> buttons;
  switch (request.type & MB_TYPEMASK) {
    case 1: buttons = {{IDOK, "OK"}, {IDOK + 1, "Cancel"}}; break;
    case 2: buttons = {{3, "Abort"}, {4, "Retry"}, {5, "Ignore"}}; break;
    case 3: buttons = {{6, "Yes"}, {7, "No"}, {2, "Cancel"}}; break;
    case 4: buttons = {{6, "Yes"}, {7, "No"}}; break;
    case 5: buttons = {{4, "Retry"}, {2, "Cancel"}}; break;
    default: buttons = {{IDOK, "OK"}}; break;
  }
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    data.push_back(SDL_MessageBoxButtonData{flags, buttons[i].id, buttons[i].text});
  }
  std::string title = platform::GbkToUtf8(request.caption);
  std::string text = platform::GbkToUtf8(request.text);
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, title.c_str(), text.c_str(),
                         static_cast<int>(data.size()), data.data(), nullptr};
  int pressed = 0;
  answer.result = SDL_ShowMessageBox(&box, &pressed) == 0 && pressed > 0 ? pressed : 2;  // closed: IDCANCEL
  return answer;
}

class SdlBackend : public SurfaceBackend {
 public:
  const char* Name() const override { return "sdl"; }

  bool Open() override {
    std::promise<bool> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] { Run(ready); });
    if (!started.get()) {
      thread_.join();
      return false;
    }
    user::SetModalHandler(ShowMessageBox);
    return true;
  }

  void Close() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    user::SetModalHandler({});
  }

 private:
  struct Shown {
    SDL_Window* window = nullptr;
    RECT rect{};
  };

  void Run(std::promise<bool>& ready) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // plain X images, no GL
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      ready.set_value(false);
      return;
    }
    SDL_StartTextInput();
    ready.set_value(true);
    while (!stop_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) Handle(e);
      Sync();
      SDL_Delay(15);
    }
    for (auto& [hwnd, shown] : shown_) SDL_DestroyWindow(shown.window);
    shown_.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  HWND WindowOf(Uint32 id) {
    for (auto& [hwnd, shown] : shown_) {
      if (SDL_GetWindowID(shown.window) == id) return hwnd;
    }
    return 0;
  }

  void MoveMouse(Uint32 id, int x, int y) {
    auto it = shown_.find(WindowOf(id));
    if (it == shown_.end()) return;
    user::InjectMouseMove(it->second.rect.left + x, it->second.rect.top + y);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_MOUSEMOTION: MoveMouse(e.motion.windowID, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MoveMouse(e.button.windowID, e.button.x, e.button.y);
        user::MouseButton b = e.button.button == SDL_BUTTON_RIGHT    ? user::MouseButton::Right
                              : e.button.button == SDL_BUTTON_MIDDLE ? user::MouseButton::Middle
                                                                     : user::MouseButton::Left;
        user::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: user::InjectMouseWheel(e.wheel.y * 120); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (UINT vk = VirtualKey(e.key.keysym.sym)) user::InjectKey(vk, e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: user::InjectText(std::string_view(e.text.text)); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (HWND hwnd = WindowOf(e.window.windowID)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        }
        break;
      default: break;
    }
  }

  // Real windows follow the visible top-level windows and show their surfaces.
  void Sync() {
    std::vector<Layer> layers = Windows::Get().VisibleLayers();
    std::map<HWND, bool> seen;
    for (const Layer& l : layers) {
      seen[l.hwnd] = true;
      Shown& s = shown_[l.hwnd];
      int w = l.rect.right - l.rect.left, h = l.rect.bottom - l.rect.top;
      if (!s.window) {
        // The title without a message: the window's thread may be waiting
        // for this one.
        char title[256] = {};
        InternalGetWindowText(l.hwnd, title, sizeof(title));
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
        if (GetWindowLongA(l.hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) flags |= SDL_WINDOW_SKIP_TASKBAR;
        s.window = SDL_CreateWindow(platform::GbkToUtf8(title).c_str(), l.rect.left, l.rect.top, w, h, flags);
        if (!s.window) {
          shown_.erase(l.hwnd);
          continue;
        }
        s.rect = l.rect;
      }
      if (s.rect.left != l.rect.left || s.rect.top != l.rect.top) SDL_SetWindowPosition(s.window, l.rect.left, l.rect.top);
      if (s.rect.right - s.rect.left != w || s.rect.bottom - s.rect.top != h) SDL_SetWindowSize(s.window, w, h);
      s.rect = l.rect;
      const TopLevel& t = l.state;
      float opacity = (t.updated ? t.update_alpha : ((t.attribute_flags & 2) ? t.alpha : 255)) / 255.0f;
      SDL_SetWindowOpacity(s.window, opacity);
      Present(s.window, l);
    }
    for (auto it = shown_.begin(); it != shown_.end();) {
      if (seen.count(it->first)) {
        ++it;
        continue;
      }
      SDL_DestroyWindow(it->second.window);
      it = shown_.erase(it);
    }
  }

  // The surface as the window shows it: regions and colour keys leave black,
  // per-pixel alpha is laid over black.
  void Present(SDL_Window* window, const Layer& l) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    const gdi::PixelBuffer& src = *l.state.surface;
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
};

}  // namespace

std::unique_ptr<SurfaceBackend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform::display::detail
