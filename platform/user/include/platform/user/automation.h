// What desktop automation asks of the window layer: the describe hooks a
// process registers for its windows, and the requests that see and drive
// the windows of any process on the desktop (children, input, describe).
// Nothing in the system's own code paths depends on these. Windows of this
// process are served directly, those of others over the desktop bus (same
// user only).
#pragma once

#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::user {

// ---- describe hooks ----

// One drawn element of a window, as a describe hook reports it. Texts are
// GBK like every text of the system; the answer carries them as UTF-8.
struct DescribedElement {
  std::string kind;  // class of the element ("uiButton", "LabelWidget")
  std::string name;  // its name or id; empty when it has none
  RECT rect{};       // client coordinates of the window
  bool visible = false;
  bool enabled = false;
  bool hovered = false;
  bool pressed = false;
  bool has_text = false;  // a text-bearing element (its text may be empty)
  std::string text;
  std::vector<DescribedElement> children;
};

// Fills `elements` with what the window holds; false when this hook does
// not know the window (the next hook is asked). Runs on the window's thread.
using DescribeHook = std::function<bool(HWND hwnd, std::vector<DescribedElement>* elements)>;

// Registers a hook for the windows of one class (null: every window of
// this process); later hooks are asked first. The id removes it again.
int AddDescribeHook(const char* class_name, DescribeHook hook);
void RemoveDescribeHook(int id);

// Keeps a hook registered for its own lifetime (a module that is unloaded
// takes its hook with it).
class ScopedDescribeHook {
 public:
  ScopedDescribeHook(const char* class_name, DescribeHook hook) : id_(AddDescribeHook(class_name, std::move(hook))) {}
  ~ScopedDescribeHook() { RemoveDescribeHook(id_); }
  ScopedDescribeHook(const ScopedDescribeHook&) = delete;
  ScopedDescribeHook& operator=(const ScopedDescribeHook&) = delete;

 private:
  int id_;
};

// The describe answer of a window: a JSON object (UTF-8)
//   {"hwnd": n, "class": "...", "text": "...", "hook": true|false,
//    "elements": [{"kind", "name", "rect": [l, t, r, b], "visible",
//                  "enabled", "hovered", "pressed", "text"?, "children"}]}
// "text" is present on text-bearing elements only. Answers above
// kMaxDescribeBytes are refused.
constexpr size_t kMaxDescribeBytes = 1u << 20;
std::string DescribeJson(HWND hwnd, const std::string& class_name, const std::string& text, bool hooked,
                         const std::vector<DescribedElement>& elements);

// ---- requests on any window of the desktop ----

struct WindowFacts {
  HWND hwnd = 0;
  std::string class_name;
  std::string text;  // GBK
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = 0;
  HWND owner = 0;
  DWORD thread_id = 0;
  DWORD process_id = 0;
  RECT window{};  // screen coordinates
  RECT client{};  // screen coordinates
  int64_t id = 0;  // control id of a child window
  bool visible = false;  // the window and all its parents
  bool enabled = false;
  // Visible with nothing waiting to be painted: the window has handled
  // its paint since it was shown or last invalidated.
  bool painted = false;
};

// The window's facts; false (last error set) when it does not exist or its
// process is gone.
bool QueryWindowFacts(HWND hwnd, WindowFacts* facts);
// Top-level windows of every process of the desktop, this one included,
// nearest the top first.
std::vector<WindowFacts> ListTopLevelWindows();
// Every descendant of the window, in the order EnumChildWindows gives them
// inside its process. False when the window does not exist.
bool ListChildWindows(HWND parent, std::vector<WindowFacts>* children);

// Input given to the process that owns `hwnd`, through its own input entry
// points (input.h), so it reaches its windows as a display back end's would.
enum class InputKind : uint32_t {
  MouseMove = 1,
  ButtonDown = 2,
  ButtonUp = 3,
  Click = 4,
  DoubleClick = 5,
  Wheel = 6,
  KeyDown = 7,
  KeyUp = 8,
  KeyPress = 9,  // down and up
  Text = 10,
};
struct InputAction {
  InputKind kind = InputKind::MouseMove;
  MouseButton button = MouseButton::Left;
  // Mouse actions: the point, in the window's client coordinates when
  // `client` is set, else on the screen. Other actions leave the cursor.
  bool client = true;
  POINT point{};
  int wheel = 0;  // multiples of 120
  UINT vk = 0;
  std::string text;  // UTF-8
};
// False with the last error set: ERROR_INVALID_WINDOW_HANDLE for a window
// that is gone, ERROR_INVALID_PARAMETER for a bad action.
bool InjectInput(HWND hwnd, const InputAction& action);

// The window's describe answer (see DescribeJson). Waits at most
// `timeout_ms` layer milliseconds for the window's thread; false with the
// last error set: ERROR_TIMEOUT (busy thread or slow hook),
// ERROR_INVALID_DATA (the hook failed), ERROR_INSUFFICIENT_BUFFER (answer
// too big), ERROR_INVALID_WINDOW_HANDLE.
bool DescribeWindow(HWND hwnd, std::string* json, DWORD timeout_ms = 5000);

}  // namespace platform::user
