// The skin frame, the painted canvas, the quad and the buttons.
#include "chess/engine/base_controls.h"

#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"
#include "engine/controls/style_layout.h"
#include "platform/kernel/clock.h"

namespace chess::engine {

const EngineTypeInfo uiStyleCtrl::kTypeInfo = {"uiStyleCtrl", sizeof(uiStyleCtrl), &GUI::kTypeInfo};
const EngineTypeInfo uiPaintCtrl::kTypeInfo = {"uiPaintCtrl", sizeof(uiPaintCtrl), &GUI::kTypeInfo};
const EngineTypeInfo uiQuadCtrl::kTypeInfo = {"uiQuadCtrl", sizeof(uiQuadCtrl), &GUI::kTypeInfo};
const EngineTypeInfo uiButton::kTypeInfo = {"uiButton", sizeof(uiButton), &GUI::kTypeInfo};
const EngineTypeInfo uiPushButton::kTypeInfo = {"uiPushButton", sizeof(uiPushButton), &GUI::kTypeInfo};

namespace {

// Frame 0 is unchecked and frame 1 checked; ShowChecked uses the state as the frame number.
constexpr int32_t kPushButtonFrames = 2;

// Whether the rectangle shows inside the surface's clip.
bool ShowsOn(ISurface* surface, const RECT& area) {
  // Callers rely on the null test here: they use the surface only after this function has returned
  // true.
  if (surface == nullptr || area.right <= area.left || area.bottom <= area.top) return false;
  RECT clip{};
  surface->GetClipRect(&clip);
  // An empty clip counts as no clip at all, so everything shows.
  if (clip.right <= clip.left || clip.bottom <= clip.top) return true;
  // Edges that merely touch do not overlap: an area ending at 10 and a clip starting at 10 give
  // false.
  return area.left < clip.right && clip.left < area.right && area.top < clip.bottom && clip.top < area.bottom;
}

}  // namespace

// --- uiStyleCtrl ---

const EngineTypeInfo* uiStyleCtrl::GetTypeInfo() const { return &kTypeInfo; }

uint32_t uiStyleCtrl::SetStyle(uint32_t style) {
  uint32_t previous = style_;
  style_ = style;
  return previous;
}

BOOL uiStyleCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  AnimationState* state = GetAnimationState();
  const int32_t count = state != nullptr ? static_cast<int32_t>(state->frames.size()) : 0;
  // The upper bound also protects the two arrays below, which hold kMaxStylePieces entries. Counts
  // with no piece layout are painted by the base class like an ordinary animation.
  if (count < 1 || count > ::engine::kMaxStylePieces || count == 5 || count == 6 || count == 7)
    return GUI::OnPaint(x, y, width, height);
  const AnimationFrameView* first = state->frames[0];
  // The first frame's offset moves the whole skin without changing its size: x 100, offset 5 and
  // width 50 give 105 to 155.
  RECT area = {x + first->offsetX, y + first->offsetY, x + first->offsetX + width, y + first->offsetY + height};
  ISurface* surface = GetShellSurface();
  NoteDrawn(area, state->changed);
  // This return comes before the changed flag is cleared, so the flag stays set until a paint that
  // really draws.
  if (!ShowsOn(surface, area)) return TRUE;
  RECT pieces[::engine::kMaxStylePieces];
  if (count == 1) {
    pieces[0] = area;
  } else {
    SIZE sizes[::engine::kMaxStylePieces];
    // The layout works from the size of each frame's source rectangle, in frame order, and writes
    // the target rectangles to pieces.
    for (int32_t i = 0; i < count; ++i) sizes[i] = SIZE{state->frames[i]->srcWidth, state->frames[i]->srcHeight};
    ::engine::LayoutStylePieces(count, static_cast<int32_t>(style_), area, sizes, pieces);
  }
  for (int32_t i = 0; i < count; ++i) {
    const RECT& at = pieces[i];
    // A piece without a texture, or squeezed to nothing by a small area, is left out; the others
    // are still drawn.
    if (state->frames[i]->texture == 0 || at.right <= at.left || at.bottom <= at.top) continue;
    const SceneImageSource image = state->frames[i]->ImageSource();
    surface->DrawImage(&area, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, 0, &image);
  }
  state->changed = false;
  return TRUE;
}

// --- uiPaintCtrl ---

uiPaintCtrl::uiPaintCtrl() : canvas_(std::make_unique<PaintCanvas>()) {}
uiPaintCtrl::~uiPaintCtrl() = default;
const EngineTypeInfo* uiPaintCtrl::GetTypeInfo() const { return &kTypeInfo; }

void uiPaintCtrl::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  canvas_->Resize(width, height);
}

BOOL uiPaintCtrl::ClearCanvas(uint32_t colour, uint8_t alpha) {
  canvas_->Clear(colour, alpha);
  Invalidate(nullptr, FALSE);
  return TRUE;
}

BOOL uiPaintCtrl::UpdateCanvas(uint32_t key, uint8_t alpha) {
  canvas_->Update(key, alpha);
  Invalidate(nullptr, FALSE);
  return TRUE;
}

BOOL uiPaintCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Having nothing to show is not a failure, hence TRUE.
  if (!canvas_->Shows()) return TRUE;
  ISurface* surface = GetShellSurface();
  if (ShowsOn(surface, RECT{x, y, x + width, y + height})) canvas_->DrawOn(*surface, x, y, width, height, IsStretched() != 0);
  return TRUE;
}

// --- uiQuadCtrl ---

const EngineTypeInfo* uiQuadCtrl::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiQuadCtrl::SetQuad(DWORD texture, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t opacity) {
  const SceneImageSource quad{texture, x, y, width, height, opacity};
  return ApplyQuad(&quad);
}

BOOL uiQuadCtrl::ApplyQuad(const SceneImageSource* quad) {
  // Called before the size changes, while the element still has its old extent; the second call
  // below covers the new one. With only one of them, a quad that shrinks or grows could leave part
  // of the screen stale.
  Invalidate(nullptr, FALSE);
  if (!::engine::AcceptQuad(quad, &quad_)) return FALSE;
  if (quad_.texture == 0) {
    // The zero size is written straight into the properties, without going through SetSize.
    props()->width = 0;
    props()->height = 0;
  } else {
    SetSize(quad_.width, quad_.height);
  }
  Invalidate(nullptr, TRUE);
  return TRUE;
}

BOOL uiQuadCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (quad_.texture == 0) return TRUE;
  const bool stretch = IsStretched() != 0;
  ISurface* surface = GetShellSurface();
  // Unstretched, the quad keeps its own size whatever the element's: a 32 by 16 quad in a 100 by
  // 50 element covers 32 by 16. The draw call below then gets 0 for both sizes, so the extent for
  // the clip test has to be worked out here.
  const RECT area = {x, y, x + (stretch ? width : quad_.width), y + (stretch ? height : quad_.height)};
  if (!ShowsOn(surface, area)) return TRUE;
  surface->DrawImage(nullptr, x, y, stretch ? width : 0, stretch ? height : 0, 0, 0, &quad_);
  return TRUE;
}

// --- uiButton ---

const EngineTypeInfo* uiButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiButton::Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, 0, kFrames, 0, 0, event_target, user_value);
}

// The order of the tests is the precedence: disabled beats pressed, and pressed beats hovered. A
// held button therefore keeps look 2 when the mouse slides off it.
int32_t uiButton::Look() const {
  if (!enabled_) return 3;
  if (pressed_) return 2;
  GuiShell* shell = GetShell();
  return shell != nullptr && shell->GetHoverElement() == this ? 1 : 0;
}

void uiButton::SetEnable(BOOL enabled) {
  enabled_ = enabled;
  ShowLook();
}

// Sends the enabled state along, because a program can call this on a disabled button too; the
// receiver then gets 0.
void uiButton::Click() { Notify(kNotifyButtonClick, static_cast<WPARAM>(enabled_), 0); }

void uiButton::OnMouseEnter() { ShowLook(); }
void uiButton::OnMouseLeave() { ShowLook(); }

void uiButton::OnLButton(int32_t, int32_t, int32_t state) {
  if (!enabled_) return;
  // Pressed from the press until a release here or elsewhere.
  if (state == kButtonDown) {
    pressed_ = true;
    // Starts the delay that OnUpdate measures before repeating. Updates must be asked for again
    // because OnUpdate rests them when no repeat is pending.
    pressTime_ = GetTickCount();
    WantUpdates();
  } else if (state == kButtonUp || state == kButtonReleasedElsewhere) {
    pressed_ = false;
  }
  // A double click counts as a click only with doubleClick_ on.
  if (state == kButtonClick || (state == kButtonDoubleClick && doubleClick_)) Click();
  ShowLook();
}

BOOL uiButton::OnUpdate(float seconds) {
  BOOL result = GUI::OnUpdate(seconds);
  GuiShell* shell = GetShell();
  // Repeats only while this button holds mouse button 0 and the pointer is over it. The press time
  // is not moved on, so after the delay each update sends one click.
  if (enabled_ && autoRepeat_ && shell != nullptr && shell->GetButtonElement(0) == this &&
      shell->GetHoverElement() == this && GetTickCount() - pressTime_ > kRepeatDelayMs)
    Click();
  // Nothing repeats until a press (which asks for updates again).
  if (!(autoRepeat_ && pressed_)) RestUpdate(UpdateOf<uiButton>());
  return result;
}

// --- uiPushButton ---

const EngineTypeInfo* uiPushButton::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiPushButton::Create(const char* name, const char* animation, GUI* event_target, uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, 0, kPushButtonFrames, 0, 0, event_target, user_value);
}

void uiPushButton::ShowChecked(BOOL checked) {
  // Reduced to 0 or 1 because it serves as the frame number: a passed 5 must show frame 1.
  checked_ = checked ? TRUE : FALSE;
  SetFrame(checked_, TRUE, FALSE);
}

BOOL uiPushButton::SetCheck(BOOL checked) {
  // The callback only changes state and frame. No notification is sent from here; that is left to
  // Click, so a check set by the program does not come back as a user's click.
  return ::engine::ApplyGroupCheck(*this, checked, [](uiPushButton& button, BOOL on) { button.ShowChecked(on); });
}

void uiPushButton::Click() {
  Notify(group_ != kNoGroup ? kNotifyGroupButtonChanged : kNotifyPushButtonChanged, static_cast<WPARAM>(checked_), 0);
}

void uiPushButton::OnLButton(int32_t, int32_t, int32_t state) {
  if (!enabled_ || state != kButtonClick) return;
  // The new state is set before Click, which sends checked_ with the notification; the other way
  // round the receiver would get the old one.
  SetCheck(::engine::CheckOnClick(group_, checked_));
  Click();
}

}  // namespace chess::engine
