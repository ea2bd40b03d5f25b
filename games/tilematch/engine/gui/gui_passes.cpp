// The update and paint walks, invalidation, the default paint, the hit test
// and the mouse dispatch of this generation's element base.
#include "base/system.h"
#include "tilematch/engine/gui/gui.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/surface/surface.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace tilematch::engine {

namespace sys = ::engine::sys;

namespace {

// Runs two walks over the element tree, one for updates and one for painting, that visit only
// children listed as having work. Each element keeps a snapshot of its children, walkList, and two
// sorted lists of places in it; requests add a place and climb towards the root, and a walk
// strikes out what has become idle. Handlers may change the tree in mid-walk, so places go null
// instead of moving and are looked at again after calls. Invalidation gathers areas that reach the
// surface when a look is redrawn or painted. Mouse input is tested from the topmost child down,
// then sent to one element's handlers.
static_assert(std::is_standard_layout_v<AnimationState>);
// Where a look's play-back count lies, the one field of it the update walk reads.
constexpr size_t kLookRemainingAt = offsetof(AnimationState, remaining);

// An empty rectangle adds nothing. Without these tests, joining {0, 0, 0, 0} with {50, 60, 70, 80}
// would stretch the result to the screen's corner.
RECT Unite(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An empty clip stands for no limit. The rectangle is changed even when nothing is left: 0 to 10
// against 20 to 30 gives left 20 and right 10, and the result is false.
bool Clip(RECT& r, const RECT& clip) {
  if (clip.right > clip.left && clip.bottom > clip.top) {
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right);
    r.bottom = std::min(r.bottom, clip.bottom);
  }
  return r.right > r.left && r.bottom > r.top;
}

}  // namespace

// Makes the snapshot and both lists again after children came, left or changed order. Filling them
// in index order keeps the places ascending, which the binary searches in the walks and in
// ListPlace rely on. A child added during a walk waits for the next refresh.
void GUI::RefreshWalkList() {
  if ((p_->flags & kGuiOrderChanged) == 0) return;
  p_->walkList.assign(p_->children.begin(), p_->children.end());
  p_->updateList.clear();
  p_->paintList.clear();
  for (uint32_t i = 0; i < p_->walkList.size(); ++i) {
    GuiProperties* c = p_->walkList[i]->p_.get();
    c->walkIndex = i;
    if (c->updates) p_->updateList.push_back(i);
    if ((c->flags & (kGuiVisible | kGuiRedraw)) != 0) p_->paintList.push_back(i);
  }
  p_->flags &= ~kGuiOrderChanged;
}

bool GUI::InsideShellMouse() const {
  uiRoot* shell = p_->shell;
  if (shell == nullptr || shell->IsMouseOutside()) return false;
  POINT m = shell->mousePosition();
  return m.x >= p_->screenX && m.y >= p_->screenY && m.x < p_->screenX + p_->width &&
         m.y < p_->screenY + p_->height;
}

void GUI::PrefetchListed(const std::vector<uint32_t>& places) const {
  const std::vector<GUI*>& list = p_->walkList;
  // Two passes, because reading p_ in the second needs the element itself, which the first has
  // asked for. This affects speed only, not results.
  for (uint32_t i : places)
    if (i < list.size() && list[i] != nullptr) __builtin_prefetch(list[i]);
  for (uint32_t i : places) {
    if (i >= list.size() || list[i] == nullptr) continue;
    const GuiProperties* p = list[i]->p_.get();
    __builtin_prefetch(p);
    __builtin_prefetch(p->lookStorage + kLookRemainingAt);
  }
}

// The slot's function for this element against the base's: a class that
// does not override the update has the base's in its table.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool GUI::HasOwnUpdate() {
  using Update = BOOL (*)(GUI*, float);
  // A GCC extension turns the bound member pointer into the plain function that the virtual call
  // would reach, so it can be compared with the base's without calling it.
  return (Update)(this->*(&GUI::OnUpdate)) != (Update)(&GUI::OnUpdate);
}
#pragma GCC diagnostic pop
#else
// Other compilers answer yes for all elements. That costs extra visits but loses no update.
bool GUI::HasOwnUpdate() { return true; }
#endif

namespace {

// The child's place goes into one of the parent's lists of places when the
// parent's walk list has it there (else the lists are made again before
// they are used).
void ListPlace(GuiProperties* parent, std::vector<uint32_t>& list, const GUI* child, uint32_t place) {
  // A child added since the last refresh, or with an index from another parent, fails this test.
  // The parent is then due for a rebuild, which reads the child's flags anyway.
  if (place >= parent->walkList.size() || parent->walkList[place] != child) return;
  auto it = std::lower_bound(list.begin(), list.end(), place);
  // Inserted in order and without doubles: place 3 turns {1, 4} into {1, 3, 4}.
  if (it == list.end() || *it != place) list.insert(it, place);
}

}  // namespace

// Also ends a rest asked for through RestOwnUpdate, so an override of OnUpdate runs again.
void GUI::WantUpdates() const {
  p_->ownUpdateRests = false;
  ListUpdates();
}

void GUI::ListUpdates() const {
  // Above an element that wants updates every element does, but during a
  // walk, where the elements on the way are cleared until they are done.
  for (const GUI* at = this; at != nullptr && !at->p_->updates; at = at->p_->parent) {
    at->p_->updates = true;
    if (const GUI* up = at->p_->parent) ListPlace(up->p_.get(), up->p_->updateList, at, at->p_->walkIndex);
  }
}

// Tells the direct parent and goes no higher: visible ancestors are listed already, and below a
// hidden one the entry waits until that one is shown.
void GUI::ListForPaint() const {
  if (const GUI* up = p_->parent) ListPlace(up->p_.get(), up->p_->paintList, this, p_->walkIndex);
}

// Takes effect only when the caller names the object's exact class. A base class can so declare
// its own update idle without silencing a derived class that still has work in its override.
void GUI::RestOwnUpdate(const std::type_info& asking) {
  if (typeid(*this) == asking) p_->ownUpdateRests = true;
}

// The entry for the top of a tree: it updates what lies below, but doesn't call this element's own
// OnUpdate.
void GUI::UpdateTree(float time) {
  // Nothing below has work: the subtree is left out.
  if (!p_->updates) return;
  // What asks for updates during the walk sets it again.
  p_->updates = false;
  UpdateChildren(time);
}

void GUI::UpdateChildren(float time) {
  RefreshWalkList();
  PrefetchListed(p_->updateList);
  bool more = false;
  // The listed children in order; one listed during the walk at a later
  // place is visited in it too.
  for (uint32_t next = 0;;) {
    const auto& list = p_->updateList;
    // Searched afresh each round, as a handler may insert places and invalidate iterators. With
    // {0, 2, 5} listed, place 4 added while 2 is visited still gets its turn; place 1 waits for
    // the next walk.
    const auto it = std::lower_bound(list.begin(), list.end(), next);
    if (it == list.end()) break;
    const uint32_t i = *it;
    next = i + 1;
    if (i >= p_->walkList.size()) break;
    GUI* child = p_->walkList[i];
    if (child == nullptr) continue;
    GuiProperties* c = child->p_.get();
    if ((c->flags & kGuiUpdating) != 0) {
      // Cleared before OnUpdate, so requests made inside it survive. The rest is cleared too,
      // which means an override has to ask for it again in each update.
      c->updates = false;
      c->ownUpdateRests = false;
      if (child->OnUpdate(time)) {
        // A child that was removed or deleted in its own handler has left null here. Neither it
        // nor its record may be touched after that.
        if (p_->walkList[i] != child) continue;
        child->UpdateChildren(time);
      } else if (p_->walkList[i] == child) {
        child->ListUpdates();  // its children were not updated
      }
      if (p_->walkList[i] != child) continue;
      uiRoot* shell = p_->shell;
      // The held element follows the mouse here and not in the mouse messages. Pressed 10 from its
      // left edge, with the mouse now at 250, it should stand at 240; if it already does, no drag
      // handler is called.
      if (shell != nullptr && child->IsEnabled() && shell->lButtonElement() == child && child->IsDraggable()) {
        POINT m = shell->mousePosition();
        POINT next_at = {m.x - c->pressX, m.y - c->pressY};
        if (next_at.x != c->screenX || next_at.y != c->screenY) {
          child->OnDragging(next_at);
          child->SetScreenPosition(next_at.x, next_at.y);
          child->OnDragged();
          c->flags2 |= kGuiMoved;
        }
      }
      if (p_->walkList[i] != child) continue;
      const AnimationState* look = c->animation.get();
      // Reasons to be visited again: an own update that isn't resting, a look still playing,
      // queued moves, or being draggable, which may need following at any time. An element with
      // none of these drops off until something calls WantUpdates.
      if ((!c->ownUpdateRests && child->HasOwnUpdate()) || (look != nullptr && look->remaining != 0) ||
          !c->moves.empty() || (c->flags2 & kGuiDraggable) != 0)
        c->updates = true;  // still listed here
    }
    more = more || c->updates;
  }
  // Children that left or have no work are no longer listed.
  auto& list = p_->updateList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](uint32_t i) {
                              return i >= p_->walkList.size() || p_->walkList[i] == nullptr ||
                                     !p_->walkList[i]->p_->updates;
                            }),
             list.end());
  // UpdateTree and the loop above cleared the marks on the way down. This sets them again up the
  // tree, so that the next walk finds its way back here.
  if (more) ListUpdates();
}

void GUI::PaintTree() {
  RefreshWalkList();
  PrefetchListed(p_->paintList);
  // The listed children in order; one shown or made dirty during the walk
  // at a later place is visited in it too.
  for (uint32_t next = 0;;) {
    const auto& list = p_->paintList;
    const auto it = std::lower_bound(list.begin(), list.end(), next);
    if (it == list.end()) break;
    const uint32_t i = *it;
    next = i + 1;
    if (i >= p_->walkList.size()) break;
    GUI* child = p_->walkList[i];
    if (child == nullptr) continue;
    // Comes before the test for visibility, so a freshly hidden element still gives up its old
    // area. That clears its redraw flag, and the clean-up below then drops it from the list.
    if (child->NeedsRedraw()) child->RedrawLook();
    // Painted before its children, so they lie on top. An OnPaint that returns FALSE leaves out
    // the whole subtree.
    if (child->IsVisible() &&
        child->OnPaint(child->p_->screenX, child->p_->screenY, child->p_->width, child->p_->height))
      child->PaintTree();
  }
  // Children that left, or are hidden with a clean look, are no longer listed.
  auto& list = p_->paintList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](uint32_t i) {
                              return i >= p_->walkList.size() || p_->walkList[i] == nullptr ||
                                     (p_->walkList[i]->p_->flags & (kGuiVisible | kGuiRedraw)) == 0;
                            }),
             list.end());
}

// Only notes the area and the need; the surface hears of it in RedrawLook. Without a rectangle the
// element's whole box is taken. Calls add up in dirtyRect, which also holds the area last drawn,
// and the sum is returned.
RECT GUI::Invalidate(const RECT* rect, BOOL all) {
  RECT r = rect != nullptr ? *rect : GetScreenRect();
  p_->dirtyRect = Unite(p_->dirtyRect, r);
  p_->flags |= kGuiRedraw;
  ListForPaint();  // also what lists a child that Show made visible
  if (all)
    for (GUI* child : p_->children) child->Invalidate(nullptr, TRUE);
  return p_->dirtyRect;
}

RECT GUI::InvalidateAndRedraw(const RECT* rect, BOOL all) {
  RECT r = Invalidate(rect, all);
  RedrawLook();
  return r;
}

void GUI::RedrawLook() {
  p_->flags &= ~kGuiRedraw;
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  RECT look = GetScreenRect();
  AnimationFrameView* view = p_->animation ? p_->animation->CurrentView() : nullptr;
  // Unless stretched, a frame has its own offset and size, which may differ from the element's
  // box, so the area comes from the frame.
  if (view != nullptr && (p_->flags2 & kGuiStretch) == 0) {
    look = {p_->screenX + view->offsetX, p_->screenY + view->offsetY, p_->screenX + view->offsetX + view->width,
            p_->screenY + view->offsetY + view->height};
  }
  RECT out;
  // Forced, because the picture may have changed while its rectangle stayed the same.
  InvalidateRect(&look, &out, TRUE);
  for (GUI* child : p_->children)
    if (child->NeedsRedraw()) child->RedrawLook();
}

// Reports whether part of the rectangle lies inside the surface's clip, and marks the area if it
// moved or force is set.
BOOL GUI::InvalidateRect(const RECT* rect, RECT* out, BOOL force) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr || rect == nullptr) return FALSE;
  RECT clip;
  surface->GetClipRect(&clip);
  RECT r = *rect;
  BOOL inside = Clip(r, clip) ? TRUE : FALSE;
  if (!Same(r, p_->dirtyRect) || force) {
    // Both old and new places are marked. Moving from 10 to 15 with a width of 20 marks 10 to 30,
    // to wipe the old picture, and 15 to 35 for the new one; the new place is then kept for the
    // next comparison.
    if (p_->dirtyRect.right > p_->dirtyRect.left && p_->dirtyRect.bottom > p_->dirtyRect.top)
      surface->InvalidateRect(&p_->dirtyRect);
    if (inside) surface->InvalidateRect(&r);
    p_->dirtyRect = r;
  }
  if (out != nullptr) *out = r;
  return inside;
}

void GUI::SetShellClip(RECT* out, int32_t x, int32_t y, int32_t width, int32_t height) {
  ISurface* surface = GetShellSurface();
  if (surface != nullptr) surface->SetClipRect(x, y, width, height);
  if (out != nullptr) *out = {x, y, x + width, y + height};
}

BOOL GUI::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  AnimationState* state = p_->animation.get();
  AnimationFrameView* view = state != nullptr ? state->CurrentView() : nullptr;
  ISurface* surface = GetShellSurface();
  // Having no picture is no reason to stop: TRUE lets the children of a plain container be
  // painted.
  if (view == nullptr || surface == nullptr) return TRUE;
  bool stretch = (p_->flags2 & kGuiStretch) != 0;
  int32_t left = x + view->offsetX, top = y + view->offsetY;
  RECT r = {left, top, left + (stretch ? width : view->width), top + (stretch ? height : view->height)};
  RECT out;
  if (InvalidateRect(&r, &out, state->changed ? TRUE : FALSE)) {
    SceneImageItem item = {view->texture, view->x, view->y, view->width, view->height, view->alpha};
    // The limit is the look's size from the element's corner, so a frame with an offset can be cut
    // at that edge. It applies when the look asks for clipping.
    RECT limit = {x, y, x + state->width, y + state->height};
    surface->DrawImage(state->clip ? &limit : nullptr, left, top, stretch ? width : 0, stretch ? height : 0, 0,
                       &item);
  }
  state->changed = 0;
  return TRUE;
}

// Finds the topmost element under a screen point. A child is reached only through its parent's
// box, so parts of it that stick out take no mouse.
GUI* GUI::FindElementAt(POINT point) {
  uiRoot* shell = p_->shell;
  if (shell == nullptr || shell->IsMouseOutside()) return nullptr;
  if (point.x < p_->screenX || point.y < p_->screenY || point.x >= p_->screenX + p_->width ||
      point.y >= p_->screenY + p_->height)
    return nullptr;
  // Reported on the way down, so the deepest element with the flag on this path comes last.
  if ((p_->flags2 & kGuiTooltip) != 0) shell->SetTooltipTarget(this);
  // Such an element answers for its whole subtree, in local coordinates. If it returns null, the
  // search goes on with the siblings beneath it.
  if ((p_->flags & kGuiOwnHitTest) != 0) return HitTest(point.x - p_->screenX, point.y - p_->screenY);
  // Backwards, since the last child is painted on top. Hidden or disabled children are passed over
  // together with all below them, and the point falls through to what lies behind.
  for (auto it = p_->children.rbegin(); it != p_->children.rend(); ++it) {
    GUI* child = *it;
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (GUI* hit = child->FindElementAt(point)) return hit;
  }
  return this;
}

void GUI::DispatchMouse(UINT message, WPARAM wparam, LPARAM lparam) {
  uiRoot* shell = p_->shell;
  if (shell == nullptr || message < WM_MOUSEMOVE || message > WM_MOUSEWHEEL || !InsideShellMouse()) return;
  // The position comes from the shell and not from the message, so wheel messages, which carry
  // screen coordinates, need no case of their own.
  POINT m = shell->mousePosition();
  int32_t x = m.x - p_->screenX, y = m.y - p_->screenY;
  switch (message) {
    case WM_MOUSEMOVE:
      if (shell->hoverElement() == this) {
        OnMouseMove(x, y);
      } else {
        // The first move over a new element gives OnMouseEnter and no OnMouseMove; moves are
        // reported from the next message on.
        shell->SetHoverElement(this);
        sys::SetCursor(p_->cursor != 0 ? p_->cursor : shell->defaultCursor());
        OnMouseEnter();
      }
      break;
    case WM_LBUTTONDOWN:
      shell->SetLButtonElement(this);
      OnLButton(x, y, kButtonPressed);
      if (IsDraggable()) {
        // The grip point inside the element, from which the update walk works out where a dragged
        // element belongs. Clearing the moved flag starts a new drag count for this press.
        p_->pressX = x;
        p_->pressY = y;
        p_->flags2 &= ~kGuiMoved;
      }
      break;
    case WM_LBUTTONUP: {
      GUI* holder = shell->lButtonElement();
      // Read before the holder is cleared and handlers run, as either may change the answer.
      bool dragged = holder != nullptr && holder->IsBeingDragged();
      // Cleared directly: the holder is told below, not as released elsewhere.
      shell->SetLButtonElementSilently(nullptr);
      OnLButton(x, y, kButtonReleased);
      if (holder != nullptr) {
        // Order on release: the element under the mouse hears of it, then the holder's drag ends,
        // then comes either a click or, for a holder elsewhere, its own release. A drag that ends
        // over the holder gives no click.
        if (dragged) holder->OnDragEnd();
        if (holder != this)
          holder->OnLButton(0, 0, kButtonReleasedElsewhere);
        else if (!dragged)
          OnLButton(x, y, kButtonClick);
      }
      break;
    }
    // The second press of a double click arrives as this message and sets no holder, so the
    // release after it brings no second click.
    case WM_LBUTTONDBLCLK: OnLButton(x, y, kButtonDoubleClick); break;
    case WM_RBUTTONDOWN:
      shell->SetRButtonElement(this);
      OnRButton(x, y, kButtonPressed);
      break;
    case WM_RBUTTONUP: {
      // As for the left button, but without dragging: a click needs press and release on the same
      // element.
      GUI* holder = shell->rButtonElement();
      shell->SetRButtonElementSilently(nullptr);
      OnRButton(x, y, kButtonReleased);
      if (holder != nullptr && holder != this)
        holder->OnRButton(0, 0, kButtonReleasedElsewhere);
      else if (holder == this)
        OnRButton(x, y, kButtonClick);
      break;
    }
    case WM_RBUTTONDBLCLK: OnRButton(x, y, kButtonDoubleClick); break;
    case WM_MBUTTONDOWN:
      shell->SetMButtonElement(this);
      OnMButton(x, y, kButtonPressed);
      break;
    case WM_MBUTTONUP: {
      GUI* holder = shell->mButtonElement();
      shell->SetMButtonElementSilently(nullptr);
      OnMButton(x, y, kButtonReleased);
      if (holder != nullptr && holder != this)
        holder->OnMButton(0, 0, kButtonReleasedElsewhere);
      else if (holder == this)
        OnMButton(x, y, kButtonClick);
      break;
    }
    case WM_MBUTTONDBLCLK: OnMButton(x, y, kButtonDoubleClick); break;
    // The high word is signed and only its direction is kept, so a turn of 240 in one message
    // arrives as 120.
    case WM_MOUSEWHEEL: OnMouseWheel(x, y, static_cast<int16_t>(HIWORD(wparam)) > 0 ? 120 : -120); break;
    default: break;
  }
  (void)lparam;
}

}  // namespace tilematch::engine
