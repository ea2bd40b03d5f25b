// The root shell's window, start, frame loop, size handling, window
// procedure and release.
#include "tilematch/engine/shell/ui_root.h"

#include "base/system.h"
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "shell/root_describe.h"
#include "tilematch/engine/app/base_app.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tilematch::engine {

namespace sys = ::engine::sys;

namespace {

// What wakes a resting frame loop: every message but a paint, which the next
// frame draws over.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~QS_PAINT;

}  // namespace

// The base link to GUI is what type walks such as IsKindOf follow.
const TypeInfo uiRoot::kTypeInfo = {"uiRoot", sizeof(uiRoot), &GUI::kTypeInfo};

uiRoot::uiRoot(BaseApp* owner) : owner_(owner) {}

uiRoot::~uiRoot() {
  clearColour_ = 0;
  fps_ = 0;
  sleepMs_ = 0;
  threadEvent_ = 0;
  thread_ = 0;
  running_ = FALSE;
  // Elements released after the last frame are still in the queue and are deleted here.
  FreeDeferred();
}

const TypeInfo* uiRoot::GetTypeInfo() { return &kTypeInfo; }

// Width and height are those of the client area. A root gets one window; a second call returns 0.
HWND uiRoot::Create(const char* name, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  if (window_ != 0) return 0;
  if (name == nullptr || name[0] == 0) name = "Unnamed Window.";
  int32_t x = 0, y = 0;
  // A top-level window is centred: 800 by 600 on a 1920 by 1080 screen starts at 560, 240. A child
  // starts at its parent's corner.
  if (parent == 0) {
    SIZE screen = sys::ScreenSize();
    x = (screen.cx - width) / 2;
    y = (screen.cy - height) / 2;
  }
  WindowClassInfo info;
  // The application may fill in icons and cursor; whatever it leaves at 0 gets a default below.
  if (owner_ != nullptr) owner_->OnWindowClass(name, &info);
  HINSTANCE module = GetEngineInstance() != 0 ? GetEngineInstance() : sys::ProgramModule();
  if (info.icon == 0) info.icon = LoadIconA(module, MAKEINTRESOURCEA(32512));
  if (info.smallIcon == 0) info.smallIcon = LoadIconA(module, MAKEINTRESOURCEA(32512));
  if (info.cursor == 0) info.cursor = LoadCursorA(0, IDC_ARROW);

  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;  // 48 on the 32-bit layout
  // This flag belongs to the window class, so it is missing from the style table. Without
  // CS_DBLCLKS Windows sends no double-click messages.
  wc.style = (flags & 0x100) != 0 ? CS_DBLCLKS : 0;
  wc.lpfnWndProc = GuiShellWindowProc;
  wc.hInstance = module;
  wc.hIcon = info.icon;
  wc.hIconSm = info.smallIcon;
  wc.hCursor = info.cursor;
  wc.lpszClassName = kRootClassName;
  // The result is not looked at: for a second root the class is already registered, and a missing
  // class shows up as a failure of CreateWindowExA.
  RegisterClassExA(&wc);

  // Translates the caller's bits to window styles. For example, 0x031 gives WS_POPUP, WS_CAPTION
  // and WS_SYSMENU.
  static constexpr struct {
    uint32_t flag;
    DWORD style;
  } kStyles[] = {{0x001, WS_POPUP},   {0x002, WS_CHILD},   {0x004, WS_BORDER},      {0x008, WS_MINIMIZE},
                 {0x010, WS_CAPTION}, {0x020, WS_SYSMENU}, {0x040, WS_MINIMIZEBOX}, {0x080, WS_MAXIMIZEBOX}};
  DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (const auto& entry : kStyles)
    if ((flags & entry.flag) != 0) style |= entry.style;

  RECT r = {x, y, x + width, y + height};
  // Grows the rectangle by frame and caption, so the client area comes out at the requested size.
  AdjustWindowRectEx(&r, style, FALSE, 0);
  HWND window = CreateWindowExA(0, kRootClassName, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                parent, 0, module, nullptr);
  if (window == 0) {
    WriteLog(0, "Can't create window %s!", name);
    return 0;
  }
  SetCursor(info.cursor);
  surface_ = CreateSurface(window, width, height);
  if (surface_ == nullptr) {
    WriteLog(0, "Can't create painter of window %s!", name);
    window_ = window;
    return 0;
  }
  window_ = window;
  AttachShell(this);
  props()->width = width;
  props()->height = height;
  SetName(name);
  roles_[kRoleActive] = this;
  // The cursor set above; SetHoverElement and CheckMouseOutside go back to it when nothing is
  // hovered.
  defaultCursor_ = GetCursor();
  WindowMap::Add(window, this);
  return window;
}

// Mode 1 runs the loop on its own thread and returns at once. With other modes the call stays in
// Run and returns when the loop has ended.
BOOL uiRoot::Start(uint32_t mode, uint32_t clearColour, uint32_t fps, uint32_t sleepMs) {
  if (window_ == 0 || running_) return FALSE;
  // Set before the owner's callbacks, so a Start from inside one of them is refused.
  running_ = TRUE;
  if (owner_ != nullptr && !owner_->OnInitFrame(this)) {
    WriteLog(0, "Can't initialize base frame!");
    running_ = FALSE;
    DestroyWindow(window_);
    return FALSE;
  }
  // An owner that answers FALSE keeps the window hidden, and the start goes on.
  if (owner_ == nullptr || owner_->OnShowFrame(this)) {
    if (!SetWindowPos(window_, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER)) {
      WriteLog(0, "Can't initialize base frame!");
      running_ = FALSE;
      DestroyWindow(window_);
      return FALSE;
    }
  }
  SetSize(0, 0);
  UpdateWindow(window_);
  clearColour_ = clearColour;
  fps_ = fps == 0 ? 30 : fps;
  sleepMs_ = sleepMs;
  // Must come before Run, which in the direct mode does not return until the loop is over.
  AddRootDescribe(this);
  if (mode == 1) {
    thread_ = sys::CreateThread(&uiRoot::ThreadMain, this);
    return thread_ != 0;
  }
  Run();
  return TRUE;
}

// Run returns FALSE on each path, so the thread's exit code is 0.
DWORD uiRoot::ThreadMain(void* self) { return static_cast<DWORD>(static_cast<uiRoot*>(self)->Run()); }

// Callers hold renderLock_ and have made sure that surface_ exists. Clear colour 0 means no clear
// is requested.
void uiRoot::PaintFrame() {
  surface_->BeginScene(nullptr);
  if (clearColour_ != 0) surface_->RequestClear(clearColour_);
  PaintTree();
  surface_->EndScene(TRUE);
}

BOOL uiRoot::Run() {
  float period = 1000.0f / static_cast<float>(fps_ == 0 ? 30u : fps_);
  // Counter ticks per millisecond; a 10 MHz counter gives 10000. The minimum of 1 keeps the
  // division below from dividing by zero.
  int64_t ticksPerMs = sys::PerformanceFrequency() / 1000;
  if (ticksPerMs < 1) ticksPerMs = 1;
  int64_t last = sys::PerformanceCounter();
  if (surface_ == nullptr) return FALSE;
  // Unset while the loop runs and set on the way out; Release waits for it before it frees the
  // surface and the root.
  threadEvent_ = sys::CreateEvent(true, true);
  if (threadEvent_ == 0)
    WriteLog(0, "Can't create thread event handle.");
  else
    sys::ResetEvent(threadEvent_);
  // Only a top-level root takes messages from the queue here.
  bool topLevel = ::GetParent(window_) == 0;
  if (!running_) {
    if (threadEvent_ != 0) sys::SetEvent(threadEvent_);
    return FALSE;
  }
  while (running_) {
    if (topLevel) {
      MSG msg;
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        // Leaves the message loop alone; the rest of this pass still runs before running_ is
        // tested again.
        if (msg.message == WM_QUIT) {
          running_ = FALSE;
          break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    int64_t now = sys::PerformanceCounter();
    float elapsed = static_cast<float>(now - last) / static_cast<float>(ticksPerMs);
    if (elapsed < period) {
      // One rest until the frame's time or a message; a frozen test clock
      // moves by Sleep only.
      const DWORD rest = std::max<DWORD>(sleepMs_, static_cast<DWORD>(std::ceil(period - elapsed)));
      if (topLevel && !platform::clock::IsTestClock()) MsgWaitForMultipleObjects(0, nullptr, FALSE, rest, kWakeMask);
      else sys::Sleep(rest);
      // Back to the top, so the message that ended the rest is handled and the time measured anew.
      continue;
    }
    float dt = elapsed * 0.001f;
    // After a stall of more than 0.2 seconds the tree advances by one normal period instead of
    // jumping ahead.
    if (dt > 0.2f) dt = period * 0.001f;
    last = now;
    ++frameCount_;
    CheckMouseOutside();
    UpdateTree(dt);
    // While OnSize is at work it paints the frame itself under the same lock, so this frame's
    // painting is left out.
    if (!resizing_) {
      std::lock_guard<std::mutex> guard(renderLock_);
      PaintFrame();
    }
    // Runs last, when update and painting have returned and no longer use the released elements.
    FreeDeferred();
  }
  if (threadEvent_ != 0) sys::SetEvent(threadEvent_);
  return FALSE;
}

void uiRoot::FreeDeferred() {
  while (!deferred_.empty()) {
    GUI* e = deferred_.front();
    // Taken off the queue before the delete, so a destructor that releases further elements can
    // append to it; the loop then deletes those too.
    deferred_.pop_front();
    delete e;
  }
}

// Paints at once in the new size. While the user drags the frame, Windows runs its own message
// loop and Run may not get to draw.
void uiRoot::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (surface_ == nullptr) return;
  std::lock_guard<std::mutex> guard(renderLock_);
  resizing_ = TRUE;
  if (surface_->Resize(width, height)) PaintFrame();
  resizing_ = FALSE;
}

void uiRoot::OnWindowSize(UINT type, int32_t width, int32_t height) {
  if (surface_ == nullptr) return;
  // Minimising just stops redrawing and does not pass a size on, so the layout keeps its last
  // dimensions.
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
    if (IsWindowVisible(window_)) surface_->SetRedraw(1);
    SetSize(width, height);
  } else if (type == SIZE_MINIMIZED) {
    surface_->SetRedraw(0);
  }
}

LRESULT uiRoot::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      OnWindowSize(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_ACTIVATE: return 0;
    case WM_SETFOCUS:
      if (surface_ != nullptr) surface_->InvalidateAll();
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(0);
      return 0;
    // The last finished frame is copied from the surface; the tree is not painted here. BeginPaint
    // and EndPaint are needed even without a surface, or Windows would keep sending WM_PAINT.
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      if (surface_ != nullptr && dc != 0) surface_->CopyToDC(dc, nullptr, nullptr);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_CLOSE:
      // The owner can refuse the close; without an owner the window is destroyed.
      if (owner_ == nullptr || owner_->OnCloseFrame(this)) DestroyWindow(window_);
      return 0;
    // Claims the background is erased, which avoids a flash before the frame is copied.
    case WM_ERASEBKGND: return 1;
    // Not passed on, because the default handling would put the class cursor back over the one the
    // elements chose.
    case WM_SETCURSOR: return 0;
    // Showing and hiding switch redrawing and end here. Other changes need DefWindowProcA, which
    // produces the WM_SIZE that this window handles above.
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (pos != nullptr && surface_ != nullptr && (pos->flags & SWP_SHOWWINDOW) != 0) {
        surface_->SetRedraw(1);
        return 0;
      }
      if (pos != nullptr && surface_ != nullptr && (pos->flags & SWP_HIDEWINDOW) != 0) {
        surface_->SetRedraw(0);
        return 0;
      }
      return DefWindowProcA(window_, message, wparam, lparam);
    }
    case WM_NCLBUTTONDOWN:
      // Dragging or sizing by the frame enters a system loop that can swallow the button-up, so
      // the holders are dropped first.
      ReleaseButtonHolders();
      UpdateWindow(window_);
      return DefWindowProcA(window_, message, wparam, lparam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP: return OnKeyMessage(message, wparam, lparam);
    case WM_SYSKEYDOWN:
      // Swallows Alt+F4 and Alt+Enter: neither the elements nor the default handling, which would
      // close the window on Alt+F4, sees them.
      if (wparam == VK_F4 || wparam == VK_RETURN) return 0;
      return OnKeyMessage(message, wparam, lparam);
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
    case 0x281:
    case 0x282:
    case 0x283:
    case 0x284:
    case 0x285:
    case 0x286:
    case 0x288:
    case 0x290:
    case 0x291:
      OnImeMessage(message, wparam, lparam);
      // The default handling would turn this message into WM_CHAR, and the character would arrive
      // a second time.
      if (message == WM_IME_CHAR) return 0;
      return DefWindowProcA(window_, message, wparam, lparam);
    case WM_PARENTNOTIFY: return OnParentNotify(LOWORD(wparam), lparam);
    default: break;
  }
  // Comes after the switch, so the messages handled there have already returned.
  if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) return OnMouseMessage(message, wparam, lparam);
  return DefWindowProcA(window_, message, wparam, lparam);
}

// Ends the loop, waits for it, then frees the surface and the root. The root must have been made
// with new, and the pointer is dead after the call.
void uiRoot::Release() {
  RemoveRootDescribe(this);
  if (running_) {
    running_ = FALSE;
    if (window_ != 0) DestroyWindow(window_);
  }
  if (window_ != 0) {
    WindowMap::Remove(window_);
    window_ = 0;
  }
  if (threadEvent_ != 0) {
    // The loop may be on its own thread and in the middle of a frame; freeing the surface before
    // it has left would pull it away under PaintFrame.
    sys::Wait(threadEvent_, sys::kInfinite);
    sys::CloseKernelHandle(threadEvent_);
  }
  if (thread_ != 0) sys::CloseKernelHandle(thread_);
  threadEvent_ = 0;
  thread_ = 0;
  ReleaseSurface(surface_);
  delete this;
}

}  // namespace tilematch::engine
