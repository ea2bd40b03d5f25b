// Drives a Billiards window's table as a player does, through the desktop
// automation: table points (the physics' coordinates, which are the table
// element's own) become mouse points from where the window's description
// places the table ("球桌").
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <thread>

#include "platform/automation/automation.h"
#include "platform/user/winuser.h"

namespace billiards::test {

// Input goes to the desktop at screen points, so the window a person works
// in comes to the front first (the windows of several clients lie on each
// other). It is brought there again while it is not: another client comes
// to the front by itself on its turn, also after this one was raised.
inline platform::automation::Status Raise(HWND window) {
  return platform::automation::WaitUntil(
      [&] {
        const std::vector<platform::automation::Window> windows = platform::automation::ListWindows();
        if (GetForegroundWindow() == window && !windows.empty() && windows.front().hwnd == window) return true;
        SetForegroundWindow(window);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return false;
      },
      "the window in front", 20000, window);
}

// Whether the settlement stands at its place in the middle of the game view,
// where its last slide step (and its last fade step, on the same frame) puts
// it. Two looks at one place are not enough: a loaded machine may run no
// frame between them.
inline bool SettlementInPlace(HWND window) {
  namespace automation = platform::automation;
  const auto d = automation::Describe(window);
  const automation::Element* area = d ? d->Find(automation::ElementNamed("GameArea")) : nullptr;
  const automation::Element* settlement = d ? d->Find(automation::ElementNamed("结算窗口")) : nullptr;
  if (area == nullptr || settlement == nullptr) return false;
  const auto middle = [](LONG from, LONG to, LONG size) { return from + (to - from - size) / 2; };
  const RECT a = area->rect, r = settlement->rect;
  return r.left == middle(a.left, a.right, r.right - r.left) && r.top == middle(a.top, a.bottom, r.bottom - r.top);
}

// Clicks, as a person does, the showing element of the name in the window
// (brought to the front first), once it shows; inside the showing element
// named `within` when one is named.
inline platform::automation::Status ClickShown(HWND window, const std::string& name, const std::string& within = "") {
  namespace automation = platform::automation;
  std::optional<automation::Element> found;
  auto status = automation::WaitUntil(
      [&] {
        const auto d = automation::Describe(window);
        const automation::Element* outer = d && !within.empty() ? d->Find(automation::ElementNamed(within)) : nullptr;
        const automation::Element* e = nullptr;
        if (d && within.empty()) e = d->Find(automation::ElementNamed(name));
        if (outer != nullptr) e = outer->Find(automation::ElementNamed(name));
        if (e != nullptr) found = *e;
        return e != nullptr;
      },
      "'" + name + "' showing", 20000, window);
  if (!status) return status;
  if (auto raised = Raise(window); !raised) return raised;
  return automation::Click(*found);
}

// Whether the element stands at (x, y) of the game view (a panel that has
// finished sliding in).
inline bool InPlace(HWND window, const std::string& name, POINT at) {
  namespace automation = platform::automation;
  const auto d = automation::Describe(window);
  const automation::Element* area = d ? d->Find(automation::ElementNamed("GameArea")) : nullptr;
  const automation::Element* e = d ? d->Find(automation::ElementNamed(name)) : nullptr;
  return area != nullptr && e != nullptr && e->rect.left - area->rect.left == at.x &&
         e->rect.top - area->rect.top == at.y;
}

class AimingDriver {
 public:
  explicit AimingDriver(HWND window) : window_(window) {}

  // The window point of a table point; none while the table is not described.
  std::optional<POINT> WindowPoint(POINT table_point) const {
    const auto d = platform::automation::Describe(window_);
    const platform::automation::Element* table =
        d ? d->Find(platform::automation::ElementNamed("球桌")) : nullptr;
    if (table == nullptr) return std::nullopt;
    return POINT{table->rect.left + table_point.x, table->rect.top + table_point.y};
  }

  // Until the element (the free-ball area in ball in hand, the clock of a
  // turn) shows; then the protect mask that covers the table of a window in
  // the background is clicked away, as a person does.
  platform::automation::Status WaitReady(const char* element) {
    namespace automation = platform::automation;
    auto shown = automation::WaitForElement(window_, automation::ElementNamed(element), 20000);
    if (!shown) return automation::Status::Fail(shown.error());
    if (auto raised = Raise(window_); !raised) return raised;
    const auto d = automation::Describe(window_);
    const automation::Element* mask = d ? d->Find(automation::ElementNamed("保护罩")) : nullptr;
    if (mask == nullptr) return automation::Status();
    if (auto clicked = automation::Click(*mask); !clicked) return clicked;
    return automation::WaitUntil(
        [&] {
          const auto now = automation::Describe(window_);
          return now && now->Find(automation::ElementNamed("保护罩")) == nullptr;
        },
        "the protect mask gone", 5000, window_);
  }

  // In ball in hand: the cue ball follows the mouse, a press puts it down.
  platform::automation::Status PlaceCueBall(POINT at) { return MoveThenPress(at); }

  // While aiming: the cue turns after the mouse, a press releases the shot
  // at that point; `notches` wheel notches first (negative: less power, 5 %
  // each).
  platform::automation::Status Shoot(POINT aim, int notches = 0) {
    const auto point = WindowPoint(aim);
    if (!point) return platform::automation::Status::Fail("no table in " + std::to_string(window_));
    if (auto moved = platform::automation::MoveMouse(window_, *point); !moved) return moved;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
      if (auto wheel = platform::automation::Wheel(window_, notches < 0 ? -120 : 120); !wheel) return wheel;
    return MoveThenPress(aim);
  }

 private:
  platform::automation::Status MoveThenPress(POINT at) {
    const auto point = WindowPoint(at);
    if (!point) return platform::automation::Status::Fail("no table in " + std::to_string(window_));
    if (auto moved = platform::automation::MoveMouse(window_, *point); !moved) return moved;
    if (auto down = platform::automation::ButtonDown(window_, *point); !down) return down;
    return platform::automation::ButtonUp(window_, *point);
  }

  HWND window_;
};

}  // namespace billiards::test
