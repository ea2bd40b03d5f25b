/*
 * Runs the life of the main window: Initialize creates the window, the engine core, the resources
 * and the root element in that order, Run loads what is pending and then drives the frame loop,
 * and Release takes everything down. RunProgram shows the expected sequence, with Release
 * following even a failed Initialize. The active frame is shared with the window procedure, which
 * hands its messages to that object, and a WM_QUIT in the queue is what ends Run normally.
 */
#include "doudizhu/engine/app/base_frame.h"

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/socket/net_socket.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"

#include <algorithm>

namespace doudizhu::engine {

namespace {

// What wakes a resting frame loop: every message but a paint, which the next
// frame draws over.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~QS_PAINT;

// Set as the last step of Initialize, so messages sent while the window is being created get the
// default handling.
BaseFrame* active_frame = nullptr;
// Shared by the whole program, not kept per frame object: once set, ShowFrame does nothing but
// return 1.
bool frame_shown = false;

// Every main window is a popup with clipping and a system menu.
constexpr DWORD kMainWindowStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU;

DWORD WindowStyleFor(uint32_t style) {
  DWORD out = kMainWindowStyle;
  if (style & kFrameCaption) out |= WS_CAPTION;
  if (style & kFrameMinimizeBox) out |= WS_MINIMIZEBOX;
  if (style & kFrameMaximizeBox) out |= WS_MAXIMIZEBOX;
  return out;
}

// The two SWP_NO flags make the zero position and size ignored, so the window appears where
// Initialize placed it.
void ShowMainWindow(HWND window) { SetWindowPos(window, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE); }

// One scene of the root: begin, optional clear, draw, present.
void DrawRootScene(GUI* root, uint32_t clear_colour, bool always_clear) {
  BeginScene(nullptr);
  // Colour 0 means no clearing unless the caller insists; the new scene is then drawn over the old
  // one.
  if (always_clear || clear_colour != 0) SetFillColor(clear_colour);
  if (root != nullptr) root->Repaint();
  EndScene(1);
}

DWORD MillisecondsSince(const LARGE_INTEGER& start, double counts_per_ms) {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<DWORD>(static_cast<double>(now.QuadPart - start.QuadPart) / counts_per_ms);
}

}  // namespace

const EngineTypeInfo uiRoot::kTypeInfo{"uiRoot", 8, &GUI::kTypeInfo};
const EngineTypeInfo BaseFrame::kTypeInfo{"BaseFrame", 16, nullptr};

uiRoot::uiRoot(const char* title, int32_t width, int32_t height) {
  // The constructor can't report a failure, so Initialize asks IsCreated afterwards.
  Create(title != nullptr ? title : "", width, height, nullptr, nullptr);
}

const EngineTypeInfo* uiRoot::GetTypeInfo() const { return &kTypeInfo; }

BaseFrame* GetActiveFrame() { return active_frame; }

const EngineTypeInfo* BaseFrame::GetTypeInfo() const { return &kTypeInfo; }

BaseFrame::~BaseFrame() {
  // From here on MainWindowProc falls back to the default handling instead of calling a dead
  // object.
  if (active_frame == this) active_frame = nullptr;
}

// Run calls this with 0 before loading, with 2 and a percentage after each resource, and with 1
// when loading is done.
void BaseFrame::OnLoadProgress(int32_t, int32_t) {}

// The quit message is what lets Run return; an override that posts none leaves the loop running
// after the window is gone.
void BaseFrame::OnDestroy() { PostQuitMessage(0); }

int BaseFrame::Initialize(HINSTANCE instance, const char* title, int32_t width, int32_t height, uint32_t style,
                          const FrameWindowClass* window_class) {
  // One active frame at a time, and one window per object.
  if (active_frame != nullptr || window_ != 0) return 0;
  if (instance == 0) instance = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));
  instance_ = instance;

  // Worked on as a copy, so the defaults filled in below don't reach the caller's structure.
  FrameWindowClass look = window_class != nullptr ? *window_class : FrameWindowClass{};
  if (look.icon == 0) look.icon = LoadIconA(0, IDI_APPLICATION);
  if (look.smallIcon == 0) look.smallIcon = LoadIconA(0, IDI_APPLICATION);
  if (look.cursor == 0) look.cursor = LoadCursorA(0, IDC_ARROW);
  if (look.background == 0) look.background = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW | ((style & kFrameDoubleClicks) ? CS_DBLCLKS : 0);
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = look.icon;
  wc.hIconSm = look.smallIcon;
  wc.hCursor = look.cursor;
  wc.hbrBackground = look.background;
  wc.lpszClassName = kMainWindowClass;
  RegisterClassExA(&wc);

  const DWORD window_style = WindowStyleFor(style);
  RECT rect;
  // Centres the client area: on a screen 1920 wide, a width of 800 starts at (1920 - 800) >> 1 =
  // 560. AdjustWindowRectEx then grows the rectangle outwards for caption and border, so the
  // client area keeps the requested size.
  rect.left = (GetSystemMetrics(SM_CXSCREEN) - width) >> 1;
  rect.top = (GetSystemMetrics(SM_CYSCREEN) - height) >> 1;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  AdjustWindowRectEx(&rect, window_style, FALSE, 0);
  // The style has no WS_VISIBLE, so the window stays hidden until Run shows it.
  window_ = CreateWindowExA(0, kMainWindowClass, title, window_style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, 0, 0, instance, nullptr);
  if (window_ == 0) {
    MessageBoxA(0, "Can't create window!", "Hint!", MB_ICONERROR);
    return 0;
  }

  EngineConfig config;
  GetConfig(&config);
  // The core needs the window handle, and the steps after it build on the core, so this order has
  // to stay.
  if (StartEngineCore(kEngineVersion, instance, window_, width, height, &config) == 0) {
    MessageBoxA(window_, "Can't create core!", "Hint", MB_ICONERROR);
    return 0;
  }
  if (PrepareResources() == 0) {
    LogMessage(0, "Can't load resource!");
    return 0;
  }
  root_ = new uiRoot(title, width, height);
  if (!root_->IsCreated()) {
    delete root_;
    root_ = nullptr;
    LogMessage(0, "Can't root interfaces!");
    return 0;
  }
  ::SetCursor(look.cursor);
  SetRootElement(root_);
  AddWindowDescribe(window_, root_);
  active_frame = this;
  return 1;
}

int BaseFrame::PrepareResources() {
  if (GetResourceManager() == nullptr) {
    LogMessage(0, "Can't create resource manager!");
    return 0;
  }
  return LoadResources();
}

int BaseFrame::Run(uint32_t clear_colour, uint32_t frames_per_second, DWORD sleep_ms) {
  ResourceManager* manager = GetResourceManager();
  if (active_frame == nullptr || window_ == 0 || manager == nullptr) return 0;

  MSG msg{};
  // Taken once, as the base of the percentage: with 12 pending and 3 left, (12 - 3) * 100 / 12
  // reports 75.
  const int total = manager->PendingCount();
  if (total > 0) {
    OnLoadProgress(0, 0);
    ShowMainWindow(window_);
    for (;;) {
      // Emptying the queue between two resources keeps the window responsive during a long load.
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return 1;
        DispatchMessageA(&msg);
      }
      // Gives the number still to load; a negative value is a failure and 0 ends the loop.
      const int left = manager->LoadNext();
      if (left < 0) {
        LogMessage(0, "Can't make resources!");
        DestroyWindow(window_);
        return 0;
      }
      // The progress call sits inside a scene, so an override can draw its bar there; the calls
      // with 0 and 1 come outside this scene.
      BeginScene(nullptr);
      SetFillColor(0xFF000000);
      OnLoadProgress(2, static_cast<int32_t>(static_cast<double>(total - left) * 100.0 / total));
      EndScene(1);
      if (left == 0) break;
    }
    OnLoadProgress(1, 0);
  }

  if (ShowFrame() == 0) {
    LogMessage(0, "Can't initialize base frame!");
    DestroyWindow(window_);
    return 0;
  }

  // Whole milliseconds: the default of 30 frames gives 33, and a rate above 1000 gives 0, which
  // means no rest between frames.
  const DWORD period = 1000u / (frames_per_second == 0 ? 30u : frames_per_second);
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  const double counts_per_ms = static_cast<double>(frequency.QuadPart) / 1000.0;
  LARGE_INTEGER frame_start{};
  QueryPerformanceCounter(&frame_start);
  DWORD last_work = 0;
  UiState& ui = GetUiState();

  for (;;) {
    int64_t allowance = 0;
    for (;;) {
      if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return 1;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        continue;
      }
      const DWORD elapsed = MillisecondsSince(frame_start, counts_per_ms);
      // With a period of 33 and 10 ms elapsed, the rest is 23 ms, or sleep_ms if that is longer. A
      // message ends the wait early, and the loop then empties the queue and measures again.
      if (allowance + period > static_cast<int64_t>(elapsed)) {
        // One rest until the frame's time or a message; a frozen test clock
        // moves by Sleep only.
        const DWORD rest =
            std::max<DWORD>(sleep_ms, static_cast<DWORD>(allowance + period - static_cast<int64_t>(elapsed)));
        if (platform::clock::IsTestClock()) Sleep(rest);
        else MsgWaitForMultipleObjects(0, nullptr, FALSE, rest, kWakeMask);
        continue;
      }
      // Taken before the work, so that the time spent updating and drawing counts towards the
      // period.
      QueryPerformanceCounter(&frame_start);
      // A cursor that has left the window sends no more mouse moves, so the hovered element is
      // told of it here.
      if (IsCursorOutside(window_) != 0 && ui.hover != nullptr) {
        ::SetCursor(GetDefaultCursor());
        GUI* hover = ui.hover;
        hover->OnMouseLeave();
        ui.hover = nullptr;
      }
      ++ui.frameCounter;
      // The update step in seconds is the fixed period, or the last frame's work if that took
      // longer: 0.033 normally, 0.05 after a frame of 50 ms.
      const float step =
          last_work < period ? static_cast<float>(period) / 1000.0f : static_cast<float>(last_work) / 1000.0f;
      root_->UpdateTree(step);
      DrawRootScene(root_, clear_colour, false);
      // Comes after the update and the drawing, when neither is still walking the tree.
      FlushDeletedElements();
      last_work = MillisecondsSince(frame_start, counts_per_ms);
      if (last_work <= period) break;
      // After 50 ms of work against a period of 33 this is -17; 16 is not above the elapsed time,
      // so the next frame starts as soon as the queue is empty.
      allowance = static_cast<int64_t>(period) - last_work;
    }
  }
}

int BaseFrame::ShowFrame() {
  if (frame_shown) return 1;
  if (root_ == nullptr || CreateFrame(root_) == 0) return 0;
  frame_shown = true;
  root_->SetSize(0, 0, 0);
  DrawRootScene(root_, 0, true);
  InvalidateRect(window_, nullptr, TRUE);
  ShowMainWindow(window_);
  // A result of 0 makes Run destroy the window and give up.
  return OnStarted();
}

// Also serves a half-finished Initialize: the resource manager is checked and deleting a null root
// does nothing. The root goes before ReportLiveGuis, so its elements are not reported as left
// over, and the core goes last.
void BaseFrame::Release() {
  if (GetResourceManager() != nullptr) ReleaseResourceManager();
  RemoveWindowDescribe(window_);
  delete root_;
  root_ = nullptr;
  ReportLiveGuis();
  ReleaseEngineCore(kEngineVersion);
}

int RunProgram(BaseFrame& app, const ProgramStart& start) {
  StartNetwork();
  FrameWindowClass look;
  look.icon = start.icon;
  look.smallIcon = start.smallIcon;
  look.cursor = start.cursor;
  if (app.Initialize(start.instance, start.title, start.width, start.height, start.style, &look) != 0)
    app.Run(0, start.framesPerSecond, 1);
  // Runs whether or not Initialize succeeded, since a failure may leave a window or core behind.
  app.Release();
  platform::winsock::WSACleanup();
  return 0;
}

}  // namespace doudizhu::engine
