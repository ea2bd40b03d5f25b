/*
 * Animates a panel from queues that are filled in advance and give up one entry per OnUpdate, so
 * the pace follows the update rate and not the elapsed seconds. The Move functions queue relative
 * steps; StartEffect queues absolute positions, opacities and drawn sizes and notifies the parent
 * at the end. Both kinds may run together, and an absolute position then overrides the step taken
 * in the same update.
 */
#include "guandan/table/effect_panel.h"

#include "engine/controls/text_ctrl.h"
#include "guandan/table/table_controls.h"

#include <algorithm>

#include <cmath>

namespace guandan {
namespace {

// Halves round away from zero, so movements to the left and to the right are mirror images.
int32_t RoundTo(double value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

// Starting again discards what is left of the previous effect, without an end notice for it. With
// no steps the panel is shown or hidden at once, also without a notice.
void EffectPanel::StartEffect(int32_t moveMode, int32_t fadeMode, int32_t sizeMode, int32_t targetX,
                              int32_t targetY, int32_t steps, BOOL show) {
  if (steps <= 0) {
    Show(show);
    return;
  }
  running_ = true;
  show_ = show;
  positions_.clear();
  opacities_.clear();
  sizes_.clear();
  moveMode_ = moveMode;
  fadeMode_ = fadeMode;
  sizeMode_ = sizeMode;
  start_ = GetPosition();
  steps_ = steps;
  if (moveMode == 1 && (targetX != start_.x || targetY != start_.y)) {
    for (int32_t i = 1; i <= steps; ++i) {
      const double f = static_cast<double>(i) / steps;
      positions_.push_back({start_.x + RoundTo(f * (targetX - start_.x)), start_.y + RoundTo(f * (targetY - start_.y))});
    }
    // The target is queued a second time, giving steps + 1 entries, as many as the fade has. From
    // 0 to 100 in 4 steps: 25, 50, 75, 100, 100.
    positions_.push_back({targetX, targetY});
  }
  if (fadeMode == 1) {
    for (int32_t i = 0; i < steps; ++i)
      opacities_.push_back(static_cast<uint8_t>(show ? i * 255 / steps : 255 - i * 255 / steps));
    opacities_.push_back(show ? 255 : 0);
  }
  if (sizeMode >= 1 && sizeMode <= 9) QueueSizeSteps(steps, show);
}

void EffectPanel::QueueSizeSteps(int32_t steps, BOOL show) {
  // Remembered once, so later effects still start from the full size.
  if (full_.cx == 0 && full_.cy == 0) full_ = GetSize();
  if (steps <= 0) return;
  // Whole-number division: 100 by 140 in 4 steps grows by 25 by 35. With more steps than pixels
  // the step is 0, and the test below drops those empty sizes.
  const int32_t dx = full_.cx / steps, dy = full_.cy / steps;
  for (int32_t i = 1; i < steps; ++i) {
    const int32_t k = show ? i : steps - i;
    const SIZE size{dx * k, dy * k};
    if (size.cx > 0 && size.cy > 0) sizes_.push_back(size);
  }
  if (show) sizes_.push_back(full_);
}

BOOL EffectPanel::OnUpdate(float seconds) {
  if (!moves_.empty()) {
    const POINT step = moves_.front();
    moves_.pop_front();
    const POINT at = GetPosition();
    SetPosition(at.x + step.x, at.y + step.y);
    if (swinging_) {
      // The last move sets full opacity outright, as the rounded step can fall short: 20 steps add
      // 12 in each of 21 updates, which is only 252.
      swingAlpha_ = moves_.empty() ? 255 : static_cast<uint8_t>(std::min(255, swingAlpha_ + swingStep_));
      SetOpacity(swingAlpha_, this);
      swinging_ = !moves_.empty();
    }
  }
  if (running_) {
    // A panel being hidden has to stay visible until its queues are empty.
    Show(TRUE);
    if (!opacities_.empty()) {
      SetOpacity(opacities_.front(), this);
      opacities_.pop_front();
    }
    if (!positions_.empty()) {
      SetPosition(positions_.front().x, positions_.front().y);
      positions_.pop_front();
    }
    if (!sizes_.empty()) {
      drawn_ = sizes_.front();
      sizes_.pop_front();
    }
    if (opacities_.empty() && positions_.empty() && sizes_.empty()) {
      // Cleared before the notice goes out, so a handler can start the next effect from inside it.
      running_ = false;
      drawn_ = {};
      Show(show_);
      if (!show_) {
        // Once hidden, the panel gets its opacity and size back, so that a plain Show() later
        // displays it normally. Its position is not restored.
        SetOpacity(255, this);
        if (full_.cx > 0 || full_.cy > 0) SetSize(full_.cx, full_.cy);
      }
      Notify(kNotifyEffectEnded, show_, 0);
    }
  }
  return GUI::OnUpdate(seconds);
}

BOOL EffectPanel::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!running_ || sizeMode_ < 1 || sizeMode_ > 9 || drawn_.cx <= 0) return GUI::OnPaint(x, y, width, height);
  // The queued size drawn at the place the anchor keeps.
  const int32_t dw = width - drawn_.cx, dh = height - drawn_.cy;
  // The offset keeps the chosen corner or edge still. For a 100 by 60 panel drawn at 50 by 30,
  // mode 5 shifts by 50 and 30, so the bottom right corner stays put.
  int32_t ox = 0, oy = 0;
  switch (sizeMode_) {
    case 1: break;                          // top left
    case 2: oy = dh / 2; break;             // middle left
    case 3: oy = dh; break;                 // bottom left
    case 4: ox = dw / 2; oy = dh; break;    // bottom centre
    case 5: ox = dw; oy = dh; break;        // bottom right
    case 7: ox = dw; break;                 // top right
    case 8: ox = dw / 2; break;             // top centre
    default: ox = dw / 2; oy = dh / 2; break;  // 6 and 9: centre
  }
  return GUI::OnPaint(x + ox, y + oy, drawn_.cx, drawn_.cy);
}

// Applies one alpha to the element and everything below it, overwriting any differences between
// the children.
void EffectPanel::SetOpacity(uint8_t alpha, engine::GUI* element) {
  if (!element) return;
  element->AdjustAnimationAlpha(alpha, 0, -1);
  if (element->IsKindOf(&engine::uiTextCtrl::kTypeInfo)) {
    auto* text = static_cast<engine::uiTextCtrl*>(element);
    const uint32_t colour = text->record() ? text->record()->color : 0;
    // Text carries its alpha in the top byte of the colour; the lower three bytes are kept. Alpha
    // 128 turns 0x00FF0000 into 0x80FF0000.
    text->SetTextColor((colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24));
  }
  for (size_t i = 0; engine::GUI* child = element->GetChildAt(i); ++i) SetOpacity(alpha, child);
}

// Where the panel will stand once the queued moves have run; an appended move starts there.
POINT EffectPanel::PathEnd() const {
  POINT end = const_cast<EffectPanel*>(this)->GetPosition();
  for (const POINT& step : moves_) {
    end.x += step.x;
    end.y += step.y;
  }
  return end;
}

// The curve gives the offset from the start at fraction f, and the queue stores differences
// between rounded offsets, so rounding errors do not add up. A linear 10 pixels in 4 steps has
// offsets 3, 5, 8, 10 and queues 3, 2, 3, 2.
template <typename Curve>
BOOL EffectPanel::QueueMove(int32_t x, int32_t y, int32_t steps, BOOL append, Curve curve) {
  if (steps <= 0) return FALSE;
  if (!append) moves_.clear();
  // Has to follow the clearing above, or a move that replaces the queue would start from the end
  // of the old path.
  const POINT from = PathEnd();
  POINT previous{0, 0};
  for (int32_t i = 1; i <= steps; ++i) {
    const double f = static_cast<double>(i) / steps;
    const POINT along = curve(f, x - from.x, y - from.y);
    moves_.push_back({along.x - previous.x, along.y - previous.y});
    previous = along;
  }
  moves_.push_back({0, 0});
  return TRUE;
}

BOOL EffectPanel::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(x, y, steps, append, [](double f, int32_t dx, int32_t dy) {
    return POINT{RoundTo(f * dx), RoundTo(f * dy)};
  });
}

BOOL EffectPanel::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(x, y, steps, append, [](double f, int32_t dx, int32_t dy) {
    // Squaring the fraction makes a slow start: 100 pixels in 4 steps pass through 6, 25, 56 and
    // 100.
    return POINT{RoundTo(f * f * dx), RoundTo(f * f * dy)};
  });
}

BOOL EffectPanel::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  // The squared fraction run backwards from the target.
  return QueueMove(x, y, steps, append, [](double f, int32_t dx, int32_t dy) {
    const double back = (1.0 - f) * (1.0 - f);
    // The same 100 pixels now pass through 44, 75, 94 and 100.
    return POINT{dx - RoundTo(back * dx), dy - RoundTo(back * dy)};
  });
}

BOOL EffectPanel::MoveParabolic(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(x, y, steps, append, [](double f, int32_t dx, int32_t dy) {
    // Steady across and quickening downwards, like a thrown object.
    return POINT{RoundTo(f * dx), RoundTo(f * f * dy)};
  });
}

BOOL EffectPanel::MoveSwing(int32_t radius, int32_t degrees, int32_t steps, BOOL append) {
  if (steps <= 0) return FALSE;
  if (!append) moves_.clear();
  const double angle = degrees * 3.14159265358979323846 / 180.0;
  POINT previous{0, 0};
  for (int32_t i = 1; i <= steps; ++i) {
    const double a = angle * i / steps;
    // Follows a circle whose centre lies radius below the start. A swing of 90 degrees ends radius
    // to the right and radius down.
    const POINT along{RoundTo(radius * std::sin(a)), RoundTo(radius * (1.0 - std::cos(a)))};
    moves_.push_back({along.x - previous.x, along.y - previous.y});
    previous = along;
  }
  moves_.push_back({0, 0});
  swinging_ = true;
  swingAlpha_ = 0;
  // At least 1, because above 255 steps the division gives 0 and the panel would stay invisible
  // until the last move.
  swingStep_ = std::max(1, 255 / steps);
  SetOpacity(0, this);
  return TRUE;
}

}  // namespace guandan
