/*
 * Animates a GUI element by working out all steps in advance and using them up one at a time. The
 * Move functions fill a queue of relative steps, while RunEffect fills separate queues of absolute
 * positions, alphas and zoom sizes. OnUpdate takes one alpha and one position per call, and
 * OnPaint takes one zoom size per paint. An effect ends on the first update that finds all three
 * queues empty, and a notification is then sent.
 */
#include "chess/controls/gui_ex.h"

#include "chess/engine/surface.h"
#include "chess/engine/text_ctrl.h"

#include <cmath>
#include <vector>

namespace chess::controls {

// The last entry links to the base type. GuiHost tests for this type with IsKindOf before it casts
// a control to GUIEx.
const EngineTypeInfo GUIEx::kTypeInfo = {"GUIEx", sizeof(GUIEx), &GUI::kTypeInfo};

const EngineTypeInfo* GUIEx::GetTypeInfo() const { return &kTypeInfo; }

namespace {

// v + 0.5 truncated toward zero.
int32_t Round(double v) { return static_cast<int32_t>(v + 0.5); }

}  // namespace

// Turns a path into steps relative to one another, followed by a zero step, so 4 steps add 5
// entries. Zero steps returns FALSE and leaves the queue as it was.
BOOL QueueMovePath(std::deque<POINT>& moves, POINT here, int32_t x, int32_t y, int32_t steps, BOOL append,
                   MovePath path, double linear_rounding) {
  if (steps == 0) return FALSE;
  const bool at_target = here.x == x && here.y == y;
  POINT start = here;
  if (append && !moves.empty()) {
    // An appended path begins where the queued steps will end: from (10,10) with (5,0) and (5,0)
    // waiting, start becomes (20,10).
    for (const POINT& step : moves) start.x += step.x, start.y += step.y;
  } else {
    moves.clear();
  }
  if (at_target) {
    moves.push_back(POINT{0, 0});
    return TRUE;
  }
  const double dx = x - start.x, dy = y - start.y;
  const double n = static_cast<uint32_t>(steps);
  std::vector<POINT> points;  // p(1) .. p(n) relative to the start
  const uint32_t count = static_cast<uint32_t>(steps);
  auto both = [&](double fx, double fy) { points.push_back(POINT{Round(dx * fx), Round(dy * fy)}); };
  // Measures back from the target. The callers count the fraction down to 0, so the last point is
  // exactly dx, dy with no rounding left over.
  auto ending = [&](double fx, double fy) {
    points.push_back(POINT{static_cast<LONG>(dx - Round(dx * fx)), static_cast<LONG>(dy - Round(dy * fy))});
  };
  switch (path) {
    case MovePath::kLinear:
      // With linear_rounding 0.5 a distance of 10 in 4 steps gives the points 3, 5, 8, 10; with 0
      // it would give 2, 5, 7, 10.
      for (uint32_t i = 1; i <= count; ++i)
        points.push_back(POINT{static_cast<LONG>(dx * (i / n) + linear_rounding),
                               static_cast<LONG>(dy * (i / n) + linear_rounding)});
      break;
    case MovePath::kAccelerated:
      // Squared time: a distance of 10 in 4 steps gives the points 1, 3, 6, 10, so the steps grow
      // as 1, 2, 3, 4.
      for (uint32_t i = 1; i <= count; ++i) both((i / n) * (i / n), (i / n) * (i / n));
      break;
    case MovePath::kDecelerated:
      // The test comes before the decrement, so the unsigned k runs from count - 1 down to 0
      // without wrapping. A distance of 10 in 4 steps gives 4, 7, 9, 10, so the steps shrink as 4,
      // 3, 2, 1.
      for (uint32_t k = count; k-- > 0;) ending((k / n) * (k / n), (k / n) * (k / n));
      break;
    case MovePath::kArc:
      // x moves evenly while y follows a square. With growing y the vertical motion speeds up,
      // with falling y it slows down towards the target.
      if (y >= start.y) {
        for (uint32_t i = 1; i <= count; ++i) both(i / n, (i / n) * (i / n));
      } else {
        for (uint32_t k = count; k-- > 0;) ending(k / n, (k / n) * (k / n));
      }
      break;
  }
  // Subtracting the rounded previous point, not the exact one, keeps rounding errors from adding
  // up along the path.
  POINT previous{0, 0};
  for (const POINT& p : points) {
    moves.push_back(POINT{p.x - previous.x, p.y - previous.y});
    previous = p;
  }
  moves.push_back(POINT{0, 0});
  return TRUE;
}

BOOL GUIEx::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueuePath(x, y, steps, append, MovePath::kLinear);
}
BOOL GUIEx::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueuePath(x, y, steps, append, MovePath::kAccelerated);
}
BOOL GUIEx::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueuePath(x, y, steps, append, MovePath::kDecelerated);
}
BOOL GUIEx::MoveArc(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueuePath(x, y, steps, append, MovePath::kArc);
}

// Starts at the present position; 0.5 makes the linear path round instead of cutting off.
BOOL GUIEx::QueuePath(int32_t x, int32_t y, int32_t steps, BOOL append, MovePath path) {
  return QueueMovePath(MoveQueue(), POINT{GetX(), GetY()}, x, y, steps, append, path, 0.5);
}

BOOL GUIEx::MoveFling(int32_t vx, int32_t vy, int32_t steps, int32_t amount, float angle) {
  std::deque<POINT>& moves = MoveQueue();
  moves.clear();
  // The alphas are shared with RunEffect, so a fling discards those of a running fade.
  alphas_.clear();
  const int32_t c = static_cast<int32_t>(std::cos(angle));
  const int32_t s = static_cast<int32_t>(std::sin(angle));
  const uint32_t n = static_cast<uint32_t>(steps);
  // Guards the division when steps is 0. For 4 steps q is 63, and the alphas are 66, 129, 192,
  // 255, then the closing 255.
  const uint32_t q = n != 0 ? 255u / n : 0;
  for (uint32_t k = 0; k < n; ++k) {
    const int32_t later = static_cast<int32_t>(n - 1 - k);
    const int32_t fall = 2 - static_cast<int32_t>(n) + static_cast<int32_t>(k);
    moves.push_back(POINT{vx + later * c * amount, fall * s * amount - vy});
    alphas_.push_back(255 - later * static_cast<int32_t>(q));
  }
  moves.push_back(POINT{0, 0});
  alphas_.push_back(255);
  return TRUE;
}

// The size at creation is the reference for zooming and is restored when a hide effect ends.
BOOL GUIEx::OnCreate(int32_t width, int32_t height) {
  fullWidth_ = width;
  fullHeight_ = height;
  return TRUE;
}

// Only stores the settings; nothing runs until PlayEffect uses them.
int32_t GUIEx::SetEffect(BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t show_steps,
                         int32_t hide_steps) {
  move_ = move;
  fade_ = fade;
  zoomAnchor_ = zoom_anchor;
  storedX_ = x;
  storedY_ = y;
  showSteps_ = show_steps;
  hideSteps_ = hide_steps;
  return showSteps_;
}

// Starts without looking at the present state, so it can repeat a show that PlayEffect would
// refuse.
BOOL GUIEx::StartEffect(BOOL show, BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t steps) {
  return RunEffect(move, fade, zoom_anchor, x, y, steps, show);
}

BOOL GUIEx::PlayEffect(BOOL show) {
  // Refuses to hide what is not visible and to repeat the current direction. Both sides are
  // reduced to 0 or 1 because different nonzero BOOL values mean the same.
  if ((!show && !IsVisible()) || (show ? 1 : 0) == (showing_ ? 1 : 0)) return FALSE;
  return RunEffect(move_, fade_, zoomAnchor_, storedX_, storedY_, show ? showSteps_ : hideSteps_, show);
}

BOOL GUIEx::SetFullSize(int32_t width, int32_t height) {
  fullWidth_ = width;
  fullHeight_ = height;
  return TRUE;
}

BOOL GUIEx::RunEffect(BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t steps, BOOL show) {
  showing_ = show ? TRUE : FALSE;
  running_ = TRUE;
  WantUpdates();
  // A show makes the element visible at once; a hide leaves it visible until OnUpdate ends the
  // effect.
  if (show) Show(TRUE);
  alphas_.clear();
  positions_.clear();
  zooms_.clear();
  const int32_t x0 = GetX(), y0 = GetY();
  // Remembers the starting point as the next target, so the opposite effect goes back: after a
  // move from (0,0) to (100,0), PlayEffect returns to (0,0).
  storedX_ = x0;
  storedY_ = y0;
  (show ? showSteps_ : hideSteps_) = steps;
  move_ = move;
  fade_ = fade;
  zoomAnchor_ = zoom_anchor;
  const uint32_t n = static_cast<uint32_t>(steps);
  if (move && (x != x0 || y != y0)) {
    for (uint32_t i = 1; i <= n; ++i)
      positions_.push_back(
          POINT{x0 + Round(static_cast<double>(x - x0) * i / n), y0 + Round(static_cast<double>(y - y0) * i / n)});
    // Needed to land exactly on the target, since Round cuts towards zero: from 10 to 0 in 2 steps
    // gives 6, 1 and then this 0.
    positions_.push_back(POINT{x, y});
  }
  if (fade) {
    // For 4 steps a show gives 0, 63, 127, 191 and then 255, a hide 255, 192, 128, 64 and then 0.
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t part = static_cast<int32_t>(255u * k / n);
      alphas_.push_back(show ? part : 255 - part);
    }
    alphas_.push_back(show ? 255 : 0);
  }
  // The check for n protects the divisions. A width of 100 in 4 steps shows as 1, 26, 51, 76, 100
  // and hides as 99, 74, 49, 24; sizes below 1 are left out.
  if (Zooms() && n > 0) {
    const int32_t sw = static_cast<int32_t>(static_cast<uint32_t>(fullWidth_) / n);
    const int32_t sh = static_cast<int32_t>(static_cast<uint32_t>(fullHeight_) / n);
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t i = static_cast<int32_t>(k);
      const ZoomSize size =
          show ? ZoomSize{1 + i * sw, 1 + i * sh} : ZoomSize{fullWidth_ - 1 - i * sw, fullHeight_ - 1 - i * sh};
      if (size.width >= 1 && size.height >= 1) zooms_.push_back(size);
    }
    if (show) zooms_.push_back(ZoomSize{fullWidth_, fullHeight_});
  }
  return TRUE;
}

// Replaces the zoom sizes with steps chosen by the caller. Growing from 1 by 30 for 3 steps with
// full width 100 gives 1, 31, 61, 100; shrinking ends at 0 by 0.
BOOL GUIEx::SetZoomSteps(int32_t width_step, int32_t height_step, int32_t count, BOOL grow) {
  if (!Zooms()) return TRUE;
  zooms_.clear();
  for (int32_t k = 0; k < count; ++k)
    zooms_.push_back(grow ? ZoomSize{1 + k * width_step, 1 + k * height_step}
                          : ZoomSize{fullWidth_ - 1 - k * width_step, fullHeight_ - 1 - k * height_step});
  zooms_.push_back(grow ? ZoomSize{fullWidth_, fullHeight_} : ZoomSize{0, 0});
  return TRUE;
}

// Leaves position and alpha as they are at that moment and sends no end notification.
BOOL GUIEx::StopEffect() {
  running_ = FALSE;
  alphas_.clear();
  positions_.clear();
  zooms_.clear();
  return TRUE;
}

BOOL GUIEx::SetAlphaTree(int32_t alpha, GUI* element) {
  if (element == nullptr) return TRUE;
  if (auto* state = element->GetAnimationState()) {
    state->AdjustAlpha(alpha, 0, -1);
    state->changed = 1;
  }
  if (element->IsKindOf(&::chess::engine::uiTextCtrl::kTypeInfo)) {
    auto* text = static_cast<::chess::engine::uiTextCtrl*>(element);
    // Only the top byte of the colour is replaced: 0x00FF8040 with alpha 128 becomes 0x80FF8040.
    text->SetTextColor((text->record().color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha & 0xFF) << 24));
  }
  for (GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child))
    SetAlphaTree(alpha, child);
  return TRUE;
}

BOOL GUIEx::OnUpdate(float seconds) {
  if (running_) {
    // Taken before anything is removed, so the last step stays in effect for one update and the
    // ending follows on the next. Zoom sizes leave their queue only in OnPaint, so a zooming
    // effect also waits for the paints.
    const bool all_empty = alphas_.empty() && positions_.empty() && zooms_.empty();
    if (fade_) {
      if (!alphas_.empty()) {
        SetAlphaTree(alphas_.front(), this);
        alphas_.pop_front();
      }
      Invalidate(nullptr, TRUE);
    }
    if (move_ && !positions_.empty()) {
      SetPosition(positions_.front().x, positions_.front().y);
      positions_.pop_front();
    }
    if (all_empty) {
      running_ = FALSE;
      if (!showing_) {
        // Puts back full alpha and size before hiding, so that the next show does not start from a
        // faded element.
        SetAlphaTree(255, this);
        SetSize(fullWidth_, fullHeight_);
        Show(FALSE);
      } else {
        Show(TRUE);
      }
      // running_ is already FALSE here, so an effect started from within the notification is not
      // cancelled, and the check below sees it as running.
      Notify(kNotifyEffectEnd, static_cast<WPARAM>(showing_), 0);
    }
  }
  // No effect runs: it rests until one starts.
  if (!running_) RestUpdate(UpdateOf<GUIEx>());
  return GUI::OnUpdate(seconds);
}

// Places the shrunken picture inside the full area. With 100 by 80 full and 40 by 20 now, anchor 5
// gives (60,60) and anchor 6 gives (30,30).
POINT GUIEx::ZoomOffset(ZoomSize size) const {
  const int32_t W = fullWidth_, H = fullHeight_, w = size.width, h = size.height;
  switch (zoomAnchor_) {
    case 1: return {0, 0};
    case 2: return {0, H / 2 - h / 2};
    case 3: return {0, H - h};
    case 4: return {W / 2 - w / 2, H - h};
    case 5: return {W - w, H - h};
    case 6:
    case 9: return {W / 2 - w / 2, H / 2 - h / 2};
    case 7: return {W - w, 0};
    case 8: return {W / 2 - w / 2, 0};
    default: return {0, 0};
  }
}

BOOL GUIEx::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!Zooms() || !running_) return GUI::OnPaint(x, y, width, height);
  ZoomSize size;
  if (!zooms_.empty()) {
    size = zooms_.front();
    zooms_.pop_front();
  }
  const POINT at = ZoomOffset(size);
  const RECT clip{x + at.x, y + at.y, x + at.x + size.width, y + at.y + size.height};
  // The previous clip must be put back afterwards, or later drawing would stay limited to the
  // zoomed area. Children are painted inside the clip for the same reason.
  const RECT previous = SetShellClip(clip);
  GUI::OnPaint(x + at.x, y + at.y, size.width, size.height);
  PaintChildren();
  SetShellClip(previous);
  return FALSE;
}

}  // namespace chess::controls
