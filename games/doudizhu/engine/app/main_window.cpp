// The main window's procedure and the default message handling of
// BaseFrame: resize and repaint, the close question, the swallowed system
// keys and the routing of mouse and keys into the element tree.
#include "doudizhu/engine/app/base_frame.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "platform/kernel/clock.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

namespace doudizhu::engine {

namespace {

// Does nothing while there is no main scene.
void SetCanvasLocked(bool locked) {
  if (SceneCanvas* canvas = GetMainScene(); canvas != nullptr) canvas->SetLocked(locked);
}

// The modal element while it is set and shown.
GUI* ShownModal() {
  // A modal element that is set but hidden doesn't hold back input.
  GUI* modal = GetUiState().modal;
  return modal != nullptr && modal->IsVisible() ? modal : nullptr;
}

// Outside the window a pressed element hears of its release at (0, 0) with
// the cancel state, and is forgotten.
void CancelOutside(int kind, void (GUI::*slot)(int32_t, int32_t, int32_t)) {
  // kind is the index into buttonHolder: 0 for the left button, 1 for the right, 2 for the middle.
  UiState& ui = GetUiState();
  GUI* holder = ui.buttonHolder[kind];
  if (holder == nullptr) return;
  (holder->*slot)(0, 0, kButtonCancelled);
  // The holder is compared again because the slot just called may have changed it. A grab offset
  // of (-1, -1) marks that no drag is under way.
  if (kind == 0 && holder == ui.buttonHolder[0] && holder->IsDraggable() && ui.grabOffset.x >= 0 &&
      ui.grabOffset.y >= 0) {
    holder->OnDragEnd();
    ui.grabOffset = POINT{-1, -1};
  }
  ui.buttonHolder[kind] = nullptr;
}

// Called with the two other buttons. With left and right both down, letting go of one keeps the
// capture until the other is released too.
void ReleaseCaptureUnlessHeld(int a, int b) {
  UiState& ui = GetUiState();
  if (ui.buttonHolder[a] == nullptr && ui.buttonHolder[b] == nullptr) ReleaseCapture();
}

}  // namespace

// A cursor over another window that covers this one also counts as outside, hence the
// WindowFromPoint test after the rectangle. Right and bottom edges are exclusive, as usual for a
// RECT.
int IsCursorOutside(HWND window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT client{};
  GetClientRect(window, &client);
  // Treats the rectangle as two points and moves both to screen coordinates, which GetCursorPos
  // uses.
  MapWindowPoints(window, 0, reinterpret_cast<POINT*>(&client), 2);
  const bool inside =
      cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top && cursor.y < client.bottom;
  return inside && WindowFromPoint(cursor) == window ? 0 : 1;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  BaseFrame* frame = GetActiveFrame();
  // Handled before the check for a frame, so that the message loop ends even when no frame is
  // active.
  if (message == WM_DESTROY) {
    if (frame != nullptr)
      frame->OnDestroy();
    else
      PostQuitMessage(0);
    return 0;
  }
  if (frame == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  return frame->WindowProc(window, message, wparam, lparam);
}

LRESULT BaseFrame::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
        // Unlocked first, so that the scene Resize draws is not dropped.
        SetCanvasLocked(false);
        RECT client{};
        GetClientRect(window, &client);
        // Width and height come from the client area, not from lparam.
        Resize(client.right - client.left, client.bottom - client.top);
      } else if (wparam == SIZE_MINIMIZED) {
        // Stays locked until the window is restored or maximized.
        SetCanvasLocked(true);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(window, &paint);
      PresentScene(dc, nullptr, nullptr);
      EndPaint(window, &paint);
      // Marks the scene so that the next frame draws it again in full.
      InvalidateScene();
      return 0;
    }
    case WM_CLOSE:
      // DestroyWindow sends WM_DESTROY, which leads to OnDestroy and so to the end of Run.
      if (QueryClose() != 0) DestroyWindow(window);
      return 0;
    case WM_SETCURSOR:
      // Kept from DefWindowProc, which would put the class cursor back over the one set with
      // SetCursor.
      return 0;
    case WM_ACTIVATEAPP:
      if (wparam == 1) BringWindowToTop(window);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 would otherwise become a WM_CLOSE in the default handling. Other system keys go to
      // the elements and don't reach DefWindowProc either.
      if (wparam == VK_F4 || wparam == VK_RETURN) return 0;
      return RouteKey(message, wparam, lparam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_IME_CHAR:
      return RouteKey(message, wparam, lparam);
    default:
      // The range takes in the moves, the button messages and the wheel; their result is dropped
      // and 0 returned.
      if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
        RouteMouse(message, wparam, lparam);
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

LRESULT BaseFrame::RouteMouse(UINT message, WPARAM wparam, LPARAM lparam) {
  UiState& ui = GetUiState();
  // DispatchMouse takes no arguments, so the message has to be recorded before an element is asked
  // to handle it.
  SetCurrentMessage(message, wparam, lparam);
  ui.tick = GetTickCount();
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (IsCursorOutside(window_) != 0) return 0;
      ::SetFocus(window_);
      // With the capture held, the release arrives here even if the button comes up outside the
      // window.
      SetCapture(window_);
      break;
    case WM_LBUTTONUP:
      // Has to precede the capture check: the element is told of the cancel while the capture
      // still stands.
      if (IsCursorOutside(window_) != 0) CancelOutside(0, &GUI::OnLButton);
      ReleaseCaptureUnlessHeld(1, 2);
      break;
    case WM_RBUTTONUP:
      if (IsCursorOutside(window_) != 0) CancelOutside(1, &GUI::OnRButton);
      ReleaseCaptureUnlessHeld(0, 2);
      break;
    case WM_MBUTTONUP:
      if (IsCursorOutside(window_) != 0) CancelOutside(2, &GUI::OnMButton);
      ReleaseCaptureUnlessHeld(0, 1);
      break;
    case WM_MOUSEWHEEL:
      // The wheel message carries screen coordinates, the other mouse messages client ones.
      ScreenToClient(window_, &ui.mouse);
      break;
    default:
      break;
  }
  ui.lastMouse = ui.mouse;
  GUI* root = ui.root;
  if (root == nullptr) return 0;
  // While a modal element is shown, the search covers its subtree alone; a miss still goes to the
  // root.
  GUI* search = ShownModal() != nullptr ? ShownModal() : root;
  GUI* target = search->FindElementAt(ui.mouse.x, ui.mouse.y);
  if (target == nullptr) target = root;
  return target->DispatchMouse();
}

LRESULT BaseFrame::RouteKey(UINT message, WPARAM wparam, LPARAM lparam) {
  UiState& ui = GetUiState();
  GUI* target = ui.focus != nullptr ? ui.focus : ui.root;
  // A shown modal element takes the keys even from the focused one.
  if (GUI* modal = ShownModal(); modal != nullptr) target = modal;
  if (target == nullptr) return 0;
  const UINT key = static_cast<UINT>(wparam);
  switch (message) {
    case WM_KEYDOWN:
      target->OnKey(key, lparam, 1);
      break;
    case WM_KEYUP:
      target->OnKey(key, lparam, 0);
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      target->OnChar(key, lparam);
      break;
    case WM_SYSKEYDOWN:
      target->OnSysKey(key, lparam, 1);
      break;
    case WM_SYSKEYUP:
      target->OnSysKey(key, lparam, 0);
      break;
    default:
      break;
  }
  return 0;
}

int BaseFrame::Resize(int32_t width, int32_t height) {
  // A failed surface leaves the root at its old size.
  if (root_ == nullptr || CreateSceneSurface(width, height) == 0) return 0;
  // The whole canvas: an unchanged size dirties nothing, and what changed
  // while the canvas was locked was never drawn.
  InvalidateScene();
  root_->SetSize(width, height, 0);
  BeginScene(nullptr);
  root_->Repaint();
  EndScene(1);
  return 1;
}

}  // namespace doudizhu::engine
