// The element's update and paint passes, invalidation, the movement queue,
// the look and the mouse dispatch.
#include "engine/gui/gui.h"
#include "engine/gui/move_steps.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/resource/missing_looks.h"
#include "engine/shell/gui_shell.h"
#include "engine/surface/surface.h"
#include "gui/gui_look.h"
#include "gui/gui_properties.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

enum MoveKind { kMoveLinear, kMoveAccelerated, kMoveDecelerated };

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// --- passes ---

void GUI::RunDeferredDeletions() {
  while (!p_->deferred.empty()) {
    std::vector<GUI*> dying;
    dying.swap(p_->deferred);
    for (GUI* element : dying) delete element;
  }
}

// A pass walks the paint list in place. While it does, the list is not
// rebuilt and a deleted child's entry becomes null; a child removed during
// the pass may be gone already, so after any change of the children only
// those still in the list of children are visited.
class GUI::PaintListWalk {
 public:
  explicit PaintListWalk(GuiProperties* p) : p_(p) {
    if (p_->childrenChanged && p_->passes == 0) {
      p_->paintList = p_->children;
      p_->childrenChanged = 0;
      p_->updateList.clear();
      for (uint32_t i = 0; i < p_->paintList.size(); ++i) {
        GuiProperties* c = p_->paintList[i]->p_;
        c->paintIndex = i;
        if (c->updates) p_->updateList.push_back(i);
      }
    }
    ++p_->passes;
  }
  ~PaintListWalk() { --p_->passes; }
  PaintListWalk(const PaintListWalk&) = delete;
  PaintListWalk& operator=(const PaintListWalk&) = delete;

  size_t size() const { return p_->paintList.size(); }
  // The child at `i`, or null when it left the children during the pass.
  GUI* At(size_t i) const {
    if (i >= p_->paintList.size()) return nullptr;
    GUI* child = p_->paintList[i];
    if (child == nullptr || p_->childrenChanged == 0) return child;
    const auto& list = p_->children;
    return std::find(list.begin(), list.end(), child) != list.end() ? child : nullptr;
  }

 private:
  GuiProperties* p_;
};

// The slot's function for this element against the base's: a class that
// does not override the update has the base's in its table.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool GUI::HasOwnUpdate() {
  using Update = BOOL (*)(GUI*, float);
  return (Update)(this->*(&GUI::OnUpdate)) != (Update)(&GUI::OnUpdate);
}
#pragma GCC diagnostic pop
#else
bool GUI::HasOwnUpdate() { return true; }
#endif

namespace {

// The child's place goes into the parent's update list, when the parent's
// paint list has it there (else the list is made again before it is used).
void ListForUpdates(GuiProperties* parent, const GUI* child, uint32_t place) {
  if (place >= parent->paintList.size() || parent->paintList[place] != child) return;
  auto& list = parent->updateList;
  auto it = std::lower_bound(list.begin(), list.end(), place);
  if (it == list.end() || *it != place) list.insert(it, place);
}

}  // namespace

void GUI::WantUpdates() const {
  p_->ownUpdateRests = false;
  ListUpdates();
}

void GUI::ListUpdates() const {
  // Above an element that wants updates every element does, but during a
  // pass, where the elements on the way are cleared until they are done.
  for (const GUI* at = this; at != nullptr && !at->p_->updates; at = at->p_->parent) {
    at->p_->updates = true;
    if (const GUI* up = at->p_->parent) ListForUpdates(up->p_, at, at->p_->paintIndex);
  }
}

void GUI::RestOwnUpdate(const std::type_info& asking) {
  if (typeid(*this) == asking) p_->ownUpdateRests = true;
}

void GUI::UpdateTree(float seconds) {
  // Nothing below has work: the subtree is left out.
  if (!p_->updates) return;
  // What asks for updates during the pass sets it again.
  p_->updates = false;
  p_->ownUpdateRests = false;
  if (!OnUpdate(seconds)) {
    ListUpdates();  // its children were not updated
    return;
  }
  bool more = (!p_->ownUpdateRests && HasOwnUpdate()) || look::Playing(p_->animation) || !p_->moves.empty();
  PaintListWalk walk(p_);
  RunDeferredDeletions();
  // The listed children in paint order; one listed during the pass at a
  // later place is visited in it too.
  for (uint32_t next = 0;;) {
    const auto& list = p_->updateList;
    const auto it = std::lower_bound(list.begin(), list.end(), next);
    if (it == list.end()) break;
    const uint32_t i = *it;
    next = i + 1;
    GUI* child = walk.At(i);
    if (child == nullptr) continue;
    if (child->p_->style & kStyleUpdates) {
      child->UpdateTree(seconds);
      // The update may have removed it.
      if (walk.At(i) != child) continue;
    }
    more = more || child->p_->updates;
  }
  // Children that left or have no work are no longer listed.
  auto& list = p_->updateList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](uint32_t i) {
                              GUI* child = walk.At(i);
                              return child == nullptr || !child->p_->updates;
                            }),
             list.end());
  if (more) ListUpdates();
}

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The view a child's paint can reach: the canvas, cut to the clip.
RECT PaintView(ISurface* surface) {
  RECT view{0, 0, surface->GetWidth(), surface->GetHeight()};
  RECT clip{};
  surface->GetClipRect(&clip);
  if (!Empty(clip) && !RectIntersect(&view, &view, &clip)) return RECT{};
  return view;
}

void Unite(RECT* into, const RECT& more) {
  if (Empty(more)) return;
  if (Empty(*into)) {
    *into = more;
  } else {
    *into = RECT{std::min(into->left, more.left), std::min(into->top, more.top), std::max(into->right, more.right),
                 std::max(into->bottom, more.bottom)};
  }
}

bool Overlap(const RECT& a, const RECT& b) {
  return !Empty(a) && !Empty(b) && std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

RECT Moved(RECT r, int32_t dx, int32_t dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

bool GUI::PaintsNothingIn(const RECT& view) const {
  if (!p_->reachKnown || p_->drewOnCanvas) return false;
  return !Overlap(Moved(p_->reach, p_->screenX, p_->screenY), view);
}

bool GUI::TreeAnimates() const {
  // A look that plays or a move queued is work of the update pass.
  if (!p_->updates || !IsVisible()) return false;
  if (look::Playing(p_->animation) || IsMoving()) return true;
  for (const GUI* child : p_->children)
    if (child->TreeAnimates()) return true;
  return false;
}

void GUI::ForgetReach() const {
  for (const GUI* at = this; at != nullptr; at = at->p_->parent) at->p_->reachKnown = false;
}

void GUI::Repaint() {
  if (!OnPaint(p_->screenX, p_->screenY, p_->width, p_->height)) {
    // Its children were not painted: nothing is known of what they reach.
    p_->reachKnown = false;
    return;
  }
  PaintListWalk walk(p_);
  RunDeferredDeletions();
  ISurface* surface = GetShellSurface();
  // What this subtree reaches, found as it is painted; a shown child whose
  // subtree cannot draw in the view is passed over (its look stays marked
  // dirty until it is painted).
  RECT reach = LookArea(p_->screenX, p_->screenY);
  Unite(&reach, RECT{p_->screenX, p_->screenY, p_->screenX + p_->width, p_->screenY + p_->height});
  bool known = surface != nullptr;
  bool drew = false;
  // A child's paint may change the clip: the view is found again after it.
  RECT view = surface != nullptr ? PaintView(surface) : RECT{};
  for (size_t i = 0; i < walk.size(); ++i) {
    GUI* child = walk.At(i);
    if (child == nullptr) continue;
    GuiProperties* c = child->p_;
    const bool shown = (c->style & kStyleVisible) != 0;
    if (!(shown && surface != nullptr && child->PaintsNothingIn(view))) {
      if (c->state & kStateDirty) child->RedrawLook();
      if (!shown) continue;
      child->Repaint();
      if (surface != nullptr) view = PaintView(surface);
    }
    known = known && c->reachKnown;
    drew = drew || c->drewOnCanvas;
    Unite(&reach, Moved(c->reach, c->screenX, c->screenY));
  }
  if (surface != nullptr) {
    RECT canvas{0, 0, surface->GetWidth(), surface->GetHeight()}, common;
    drew = drew || RectIntersect(&common, &p_->drawn, &canvas);
  }
  p_->reach = Moved(reach, -p_->screenX, -p_->screenY);
  p_->drewOnCanvas = drew;
  p_->reachKnown = known;
}

BOOL GUI::OnUpdate(float) {
  AnimationState* state = p_->animation;
  if (state != nullptr && look::Playing(state)) {
    int32_t before = look::CurrentIndex(state);
    if (look::Advance(state, IsShellMuted() != 0)) {
      if (look::CurrentIndex(state) != before) ForgetReach();
      OnFrameChanged(look::CurrentIndex(state), before);
    }
    if (!look::Playing(state)) OnAnimationEnd();
  }
  if (!p_->moves.empty()) {
    POINT step = p_->moves.front();
    if (step.x != 0 || step.y != 0) SetPosition(p_->x + step.x, p_->y + step.y);
    if (!p_->moves.empty()) p_->moves.pop_front();
    if (p_->moves.empty()) OnMoveFinished();
  }
  return TRUE;
}

RECT GUI::LookArea(int32_t x, int32_t y) const {
  LookFrame frame{};
  if (p_->animation != nullptr && look::CurrentFrame(p_->animation, &frame) && frame.image.texture != 0) {
    int32_t left = x + frame.offsetX;
    int32_t top = y + frame.offsetY;
    bool stretch = (p_->style & kStyleStretch) != 0;
    return RECT{left, top, left + (stretch ? p_->width : frame.image.width),
                top + (stretch ? p_->height : frame.image.height)};
  }
  return RECT{x, y, x + p_->width, y + p_->height};
}

void GUI::MarkArea(const RECT& wanted) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  RECT area = wanted;
  RECT clip{};
  surface->GetClipRect(&clip);
  if (!RectIsEmpty(&clip)) RectIntersect(&area, &wanted, &clip);
  bool changed = p_->animation != nullptr && look::Changed(p_->animation);
  if (SameRect(area, p_->drawn) && !changed) return;
  if (!RectIsEmpty(&p_->drawn)) surface->InvalidateRect(&p_->drawn, nullptr);
  if (!RectIsEmpty(&area)) surface->InvalidateRect(&area, nullptr);
  p_->drawn = area;
}

BOOL GUI::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  AnimationState* state = p_->animation;
  LookFrame frame{};
  if (state == nullptr || !look::CurrentFrame(state, &frame) || frame.image.texture == 0) return TRUE;
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  bool stretch = (p_->style & kStyleStretch) != 0;
  RECT area{x + frame.offsetX, y + frame.offsetY, 0, 0};
  area.right = area.left + (stretch ? width : frame.image.width);
  area.bottom = area.top + (stretch ? height : frame.image.height);
  MarkArea(area);
  RECT clip{x, y, x + look::Width(state, false), y + look::Height(state, false)};
  const RECT* clip_to = look::Clip(state) ? &clip : nullptr;
  bool blend = frame.method >= 1 && frame.method <= 4;
  uint32_t previous = blend ? surface->SetBlendMode(static_cast<uint32_t>(frame.method)) : 0;
  surface->DrawImage(clip_to, area.left, area.top, area.right - area.left, area.bottom - area.top, 0xFFFFFFFFu, 0,
                     &frame.image);
  if (blend) surface->SetBlendMode(previous);
  look::ClearChanged(state);
  return TRUE;
}

// --- invalidation ---

RECT GUI::Invalidate(const RECT* rect, BOOL with_children) {
  if (rect != nullptr) {
    RECT united{};
    if (RectUnion(&united, &p_->drawn, rect)) p_->drawn = united;
  }
  // A dirty look alone changes nothing of what the subtrees reach: only this
  // element and its parents forget theirs.
  WakeShellFrames();
  MarkDirty(with_children != FALSE);
  return p_->drawn;
}

void GUI::MarkDirty(bool with_children) {
  p_->state |= kStateDirty;
  if (with_children)
    for (GUI* child : p_->children) child->MarkDirty(true);
}

void GUI::RedrawLook() {
  p_->state &= static_cast<uint8_t>(~kStateDirty);
  ISurface* surface = GetShellSurface();
  if (surface != nullptr) {
    if (!RectIsEmpty(&p_->drawn)) surface->InvalidateRect(&p_->drawn, nullptr);
    MarkArea(LookArea(p_->screenX, p_->screenY));
  }
  // Nothing here calls out of the element, so the children are walked as
  // they are. A subtree that cannot draw in the view keeps its dirty looks
  // until it is painted.
  for (GUI* child : p_->children) {
    if (!(child->p_->state & kStateDirty)) continue;
    if (surface != nullptr && child->IsVisible() && child->PaintsNothingIn(PaintView(surface))) continue;
    child->RedrawLook();
  }
}

RECT GUI::GetDrawnArea() const { return p_->drawn; }

void GUI::WakeShellFrames() const {
  ForgetReach();
  if (p_->shell != nullptr) p_->shell->WakeFrames();
}

void GUI::RequestFrameWithin(DWORD ms) const {
  if (p_->shell != nullptr) p_->shell->RequestFrameWithin(ms);
}

// --- movement ---

BOOL GUI::QueueMove(int kind, int32_t x, int32_t y, int32_t steps, BOOL append) {
  if (steps <= 0) return FALSE;
  WakeShellFrames();
  WantUpdates();
  auto& queue = p_->moves;
  if (x == p_->x && y == p_->y) {
    if (!append) queue.clear();
    queue.push_back(POINT{0, 0});
    return TRUE;
  }
  POINT start{p_->x, p_->y};
  if (append) {
    GetPendingMove(&start);
  } else {
    queue.clear();
  }
  static constexpr MoveCurve kCurves[] = {MoveCurve::kLinear, MoveCurve::kAccelerated, MoveCurve::kDecelerated};
  AppendMoveSteps(queue, kCurves[kind], start, POINT{x, y}, steps);
  return TRUE;
}

BOOL GUI::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(kMoveLinear, x, y, steps, append);
}

BOOL GUI::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(kMoveAccelerated, x, y, steps, append);
}

BOOL GUI::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMove(kMoveDecelerated, x, y, steps, append);
}

int32_t GUI::GetPendingMove(POINT* end) const {
  if (end != nullptr) {
    POINT at{p_->x, p_->y};
    for (const POINT& step : p_->moves) {
      at.x += step.x;
      at.y += step.y;
    }
    *end = at;
  }
  return static_cast<int32_t>(p_->moves.size());
}

BOOL GUI::IsMoving() const { return (p_->style & kStyleUpdates) && !p_->moves.empty() ? TRUE : FALSE; }

// --- look ---

BOOL GUI::SetAnimation(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit) {
  LookRequester asking("element ", p_->name);
  if (name == nullptr || !look::AnimationExists(name)) {
    ReportMissingLook(name);
    return FALSE;
  }
  if (p_->animation == nullptr) p_->animation = look::CreateState();
  if (p_->animation == nullptr || !look::BindAnimation(p_->animation, name, first_frame, frame_count)) return FALSE;
  p_->creation.lookKind = kLookAnimation;
  CopyText(p_->creation.lookName, sizeof p_->creation.lookName, name);
  WakeShellFrames();
  WantUpdates();
  if (fit) SizeToLook(FALSE);
  OnAnimationSet(name, first_frame, frame_count, fit);
  return TRUE;
}

BOOL GUI::SetTexture(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                     int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit) {
  if (name == nullptr) return FALSE;
  LookRequester asking("element ", p_->name);
  if (p_->animation == nullptr) p_->animation = look::CreateState();
  if (p_->animation == nullptr || !look::BindTexture(p_->animation, name, src_x, src_y, src_width, src_height,
                                                     offset_x, offset_y, alpha, method))
    return FALSE;
  p_->creation.lookKind = kLookTexture;
  CopyText(p_->creation.lookName, sizeof p_->creation.lookName, name);
  WakeShellFrames();
  WantUpdates();
  if (fit) SizeToLook(FALSE);
  OnTextureSet(name, src_x, src_y, src_width, src_height, offset_x, offset_y, alpha, method, fit);
  return TRUE;
}

BOOL GUI::ClearLook() {
  if (p_->animation != nullptr) look::DestroyState(p_->animation);
  p_->animation = nullptr;
  p_->creation.lookKind = kLookNone;
  p_->creation.lookName[0] = 0;
  p_->creation.userValue = 0;
  WakeShellFrames();
  OnLookCleared();
  return TRUE;
}

void GUI::SizeToLook(BOOL current_frame) {
  if (!(p_->state & kStateCreated) || p_->animation == nullptr) return;
  int32_t width = look::Width(p_->animation, current_frame != 0);
  int32_t height = look::Height(p_->animation, current_frame != 0);
  if (p_->state & kStateRealized) {
    SetSize(width, height);
  } else {
    p_->width = width;
    p_->height = height;
  }
}

int32_t GUI::GetFrameIndex() const { return p_->animation != nullptr ? look::CurrentIndex(p_->animation) : 0; }
int32_t GUI::GetFrameCount() const { return p_->animation != nullptr ? look::FrameCount(p_->animation) : 0; }

int32_t GUI::SetFrame(int32_t frame, BOOL silent, BOOL force) {
  if (p_->animation == nullptr) return OnFrameSet(0, 0);
  int32_t previous = look::CurrentIndex(p_->animation);
  int32_t now = look::SetFrame(p_->animation, frame, silent != 0, force != 0);
  if (now != previous || force) {
    WakeShellFrames();
    WantUpdates();
  }
  return OnFrameSet(now, previous);
}

AnimationState* GUI::GetAnimationState() const {
  // The caller may play the look.
  if (p_->animation != nullptr) WantUpdates();
  return p_->animation;
}

// --- mouse dispatch ---

void GUI::DispatchMouse() {
  GuiShell* shell = p_->shell;
  if (shell == nullptr) return;
  const ShellMouseMessage& m = shell->lastMouseMessage();
  const POINT at = m.point;
  if (at.x < p_->screenX || at.x >= p_->screenX + p_->width || at.y < p_->screenY ||
      at.y >= p_->screenY + p_->height)
    return;
  const int32_t x = at.x - p_->screenX;
  const int32_t y = at.y - p_->screenY;
  switch (m.message) {
    case WM_MOUSEMOVE:
      if (shell->hover() == this) {
        OnMouseMove(x, y);
        OnMouseEvent(x, y, kMouseMove);
      } else {
        shell->SetHoverElement(nullptr);
        shell->SetHoverElement(this);
        shell->SetCursor(p_->cursor);
      }
      break;
    case WM_LBUTTONDOWN:
      shell->SetLButtonElement(nullptr, FALSE);
      OnLButton(x, y, kButtonDown);
      shell->SetLButtonElement(this, TRUE);
      OnMouseEvent(x, y, kMouseLDown);
      break;
    case WM_LBUTTONUP: {
      bool holder = shell->lButtonElement() == this;
      bool dragged = shell->dragElement() == this;
      shell->SetLButtonElement(nullptr, FALSE);
      OnLButton(x, y, kButtonUp);
      OnMouseEvent(x, y, kMouseLUp);
      if (holder && !dragged) {
        OnLButton(x, y, kButtonClick);
        OnMouseEvent(x, y, kMouseLClick);
      }
      break;
    }
    case WM_LBUTTONDBLCLK:
      OnLButton(x, y, kButtonDoubleClick);
      OnMouseEvent(x, y, kMouseLDoubleClick);
      break;
    case WM_RBUTTONDOWN:
      shell->SetRButtonElement(nullptr, FALSE);
      OnRButton(x, y, kButtonDown);
      shell->SetRButtonElement(this, TRUE);
      OnMouseEvent(x, y, kMouseRDown);
      break;
    case WM_RBUTTONUP: {
      bool holder = shell->rButtonElement() == this;
      shell->SetRButtonElement(nullptr, FALSE);
      OnRButton(x, y, kButtonUp);
      OnMouseEvent(x, y, kMouseRUp);
      if (holder) {
        OnRButton(x, y, kButtonClick);
        OnMouseEvent(x, y, kMouseRClick);
      }
      break;
    }
    case WM_RBUTTONDBLCLK:
      OnRButton(x, y, kButtonDoubleClick);
      OnMouseEvent(x, y, kMouseRDoubleClick);
      break;
    case WM_MBUTTONDOWN:
      shell->SetMButtonElement(nullptr, FALSE);
      OnMButton(x, y, kButtonDown);
      shell->SetMButtonElement(this, TRUE);
      OnMouseEvent(x, y, kMouseMDown);
      break;
    case WM_MBUTTONUP: {
      bool holder = shell->mButtonElement() == this;
      shell->SetMButtonElement(nullptr, FALSE);
      OnMButton(x, y, kButtonUp);
      OnMouseEvent(x, y, kMouseMUp);
      if (holder) {
        OnMButton(x, y, kButtonClick);
        OnMouseEvent(x, y, kMouseMClick);
      }
      break;
    }
    case WM_MBUTTONDBLCLK:
      OnMButton(x, y, kButtonDoubleClick);
      OnMouseEvent(x, y, kMouseMDoubleClick);
      break;
    case WM_MOUSEWHEEL:
      OnMouseWheel(x, y, GET_WHEEL_DELTA_WPARAM(m.wparam) == 120 ? TRUE : FALSE);
      break;
    default:
      break;
  }
}

}  // namespace engine
