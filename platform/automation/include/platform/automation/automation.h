// Desktop automation for tests: see and drive the windows of any process of
// this desktop the way a person would, with mouse and keyboard. Windows are
// found by class and title, their drawn elements through the describe hooks
// (engine windows, widget hosts), input is given to the owning process
// through its own input entry points, and pictures come from the display
// back ends. Every wait ends within its time-out (layer clock) and a failed
// one says what was there: the windows, the element tree and pictures,
// named in the message.
//
// Texts are GBK, like every text of the system (element texts arrive as
// UTF-8 and are converted). See README.md for examples.
#pragma once

#include "platform/user/automation.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::automation {

using user::MouseButton;
using Window = user::WindowFacts;

inline constexpr DWORD kDefaultTimeoutMs = 15000;

// A value or the reason there is none.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  static Result Fail(std::string reason) {
    Result r;
    r.error_ = std::move(reason);
    return r;
  }
  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  const T& value() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

// Success, or the reason of a failure.
class Status {
 public:
  Status() = default;
  static Status Fail(std::string reason) {
    Status s;
    s.error_ = std::move(reason);
    s.ok_ = false;
    return s;
  }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = true;
  std::string error_;
};

// ---- windows ----

// Every top-level window of the desktop (this process's too), nearest the
// top first.
std::vector<Window> ListWindows();
Result<Window> GetWindow(HWND hwnd);
// Every descendant of a window, as EnumChildWindows gives them in its
// process.
Result<std::vector<Window>> ListChildren(HWND hwnd);

// What a window must be to match; empty or 0 fields match anything.
struct WindowQuery {
  std::string class_name;  // compared without regard to ASCII case
  std::string title;       // exact (GBK)
  DWORD process_id = 0;
  bool visible = false;  // only visible windows
  bool painted = false;  // only visible windows with nothing left to paint
};
bool Matches(const Window& window, const WindowQuery& query);
// Common queries.
WindowQuery WindowOfClass(const std::string& class_name, DWORD process_id = 0);
WindowQuery WindowTitled(const std::string& title, DWORD process_id = 0);
// The first top-level window that matches, once there is one.
Result<Window> WaitForWindow(const WindowQuery& query, DWORD timeout_ms = kDefaultTimeoutMs);
// Until the window (or its process) is gone.
Status WaitForWindowGone(HWND hwnd, DWORD timeout_ms = kDefaultTimeoutMs);
// The window's text through WM_GETTEXT (for a window of another process
// the text is copied over the bus).
Result<std::string> WindowText(HWND hwnd);

// ---- elements ----

struct ElementQuery;

struct Element {
  std::string kind;  // element class, or the window class of a child window
  std::string name;  // its name; empty when it has none
  bool has_text = false;
  std::string text;
  HWND window = 0;  // the window whose client coordinates `rect` is in
  RECT rect{};
  bool visible = false;
  bool enabled = false;
  bool hovered = false;
  bool pressed = false;
  HWND child_window = 0;  // set for an element that is a child window
  int64_t control_id = 0;
  std::vector<Element> children;

  POINT Centre() const { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
  // The first match below this element, depth first (see Description::Find);
  // none for a visible-only query when this element is hidden.
  const Element* Find(const ElementQuery& query) const;
};

// What an element must be to match; empty fields match anything.
struct ElementQuery {
  std::string text;
  std::string name;
  std::string kind;
  // Only what shows: the element and every element and child window above
  // it visible (a search never goes into a hidden panel).
  bool visible = false;
};
// The element alone (its own visible flag); searches also look above it.
bool Matches(const Element& element, const ElementQuery& query);
// Common queries (visible elements only).
ElementQuery ElementWithText(const std::string& text);
ElementQuery ElementNamed(const std::string& name);
ElementQuery ElementOfKind(const std::string& kind);

struct Description {
  HWND hwnd = 0;
  std::string class_name;
  std::string text;
  bool hooked = false;  // a describe hook answered for the window itself
  // The window's drawn elements, then its child windows (each with what
  // its own hook reported, in its own client coordinates).
  std::vector<Element> elements;
  std::string json;  // the window's own describe answer

  // Depth first, in the order listed; a visible-only query skips whatever
  // lies inside a hidden element.
  const Element* Find(const ElementQuery& query) const;
  std::vector<const Element*> FindAll(const ElementQuery& query) const;
  // One line per element, indented by depth.
  std::string Tree() const;
};

// Each window's thread gets `timeout_ms` (layer time) to answer.
Result<Description> Describe(HWND hwnd, DWORD timeout_ms = 5000);
// The first matching element, once the window shows one.
Result<Element> WaitForElement(HWND hwnd, const ElementQuery& query, DWORD timeout_ms = kDefaultTimeoutMs);

// ---- input (points in the window's client coordinates) ----

// Screen points suit a drag that moves the window under the cursor.
enum class Coordinates { Client, Screen };
Status MoveMouse(HWND hwnd, POINT point, Coordinates in = Coordinates::Client);
Status ButtonDown(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, Coordinates in = Coordinates::Client);
Status ButtonUp(HWND hwnd, POINT point, MouseButton button = MouseButton::Left, Coordinates in = Coordinates::Client);
Status Click(HWND hwnd, POINT point, MouseButton button = MouseButton::Left);
Status DoubleClick(HWND hwnd, POINT point, MouseButton button = MouseButton::Left);
// At the element's centre, in its window.
Status Click(const Element& element, MouseButton button = MouseButton::Left);
Status DoubleClick(const Element& element, MouseButton button = MouseButton::Left);
Status Wheel(HWND hwnd, int delta);
// Keys and text go to the focus window of the foreground window of the
// process that owns `hwnd` (as typed by a person).
Status KeyDown(HWND hwnd, UINT vk);
Status KeyUp(HWND hwnd, UINT vk);
Status PressKey(HWND hwnd, UINT vk);
Status Type(HWND hwnd, const std::string& gbk_text);

// ---- pictures ----

// Pictures of every visible top-level window of a process (0: of every
// process) as "<folder>/<pid>-<hwnd in hex>.png", once all are written.
// Only processes that run a display back end answer; a process busy on a
// loaded machine may take seconds to.
Result<std::vector<std::string>> SavePictures(const std::string& folder, DWORD process_id = 0,
                                              DWORD timeout_ms = 20000);
// The picture of one top-level window (of the window holding a child).
Result<std::string> SavePicture(HWND hwnd, const std::string& folder, DWORD timeout_ms = 20000);

// ---- waits and reports ----

// Until `done` holds; a failure is reported as WaitFailure(what, window).
Status WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeout_ms = kDefaultTimeoutMs,
                 HWND window = 0);
// The text of a failed wait: what was awaited, the windows present, the
// element tree of `window` (when given) and the folder of the pictures
// saved for it.
std::string WaitFailure(const std::string& what, HWND window = 0);
// Where failure pictures go: $PLATFORM_AUTOMATION_REPORTS, else
// $TMPDIR (or /tmp)/desktop-reports-<pid>; each report takes a new folder.
void SetReportFolder(const std::string& folder);

// One line per window ("0x00800101 pid 123 'class' 'title' [l,t,r,b] visible").
std::string WindowLine(const Window& window);

}  // namespace platform::automation
