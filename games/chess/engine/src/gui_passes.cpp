// The update and paint passes, invalidation, the default update and paint,
// the hit test and the mouse dispatch of the element base.
#include "chess/engine/gui.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"

#include <algorithm>

namespace chess::engine {

namespace {

bool EmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Unite(const RECT& a, const RECT& b) {
  if (EmptyArea(a)) return b;
  if (EmptyArea(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BOOL GUI::OnUpdate(float) {
  AnimationState* state = p_->animation.get();
  if (state != nullptr && state->remaining != 0) {
    int32_t before = state->current;
    if (state->Advance(IsShellMuted())) {
      OnPlaybackTick(state->current, before);
      if (state->current != before) Invalidate(nullptr, FALSE);
    }
    if (p_->animation.get() == state && state->remaining == 0) OnAnimationEnd();
  }
  if (!p_->moves.empty()) {
    POINT step = p_->moves.front();
    p_->moves.pop_front();
    if (step.x != 0 || step.y != 0) SetPosition(p_->x + step.x, p_->y + step.y);
    if (p_->moves.empty()) OnMoveFinished();
  }
  return TRUE;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
GUI::UpdateFunction GUI::FinalUpdate() { return (UpdateFunction)(this->*(&GUI::OnUpdate)); }
#pragma GCC diagnostic pop
#else
GUI::UpdateFunction GUI::FinalUpdate() { return nullptr; }
#endif

bool GUI::OwnUpdateDue() {
  const AnimationState* state = p_->animation.get();
  if ((state != nullptr && state->remaining != 0) || !p_->moves.empty()) return true;
  if (p_->ownUpdateRests) return false;
  const UpdateFunction own = FinalUpdate();
  return own == nullptr || own != UpdateOf<GUI>();
}

void GUI::ListUpdates() {
  // Above an element with work every element has it, but during a pass,
  // where the elements on the way are cleared until they are done.
  for (GUI* at = this; at != nullptr && !at->p_->updates; at = at->p_->parent) at->p_->updates = true;
}

void GUI::WantUpdates() {
  p_->ownUpdateRests = false;
  p_->updateRestedBy = nullptr;
  ListUpdates();
}

void GUI::UpdateTree(float seconds) {
  if (!p_->updates) return;
  // What finds work during the pass marks it again.
  p_->updates = false;
  if (OwnUpdateDue()) {
    p_->updateRestedBy = nullptr;
    const BOOL go = OnUpdate(seconds);
    const UpdateFunction own = FinalUpdate();
    p_->ownUpdateRests = own != nullptr && p_->updateRestedBy == own;
    if (!go) {
      ListUpdates();  // its children were not updated
      return;
    }
  }
  UpdateChildren(seconds);
  if (OwnUpdateDue()) ListUpdates();
}

void GUI::UpdateChildren(float seconds) {
  if (p_->children.empty() && p_->deletions.empty()) return;
  if (p_->childrenChanged) {
    p_->updateList = p_->children;
    p_->childrenChanged = false;
  }
  std::vector<GUI*> deletions = std::move(p_->deletions);
  p_->deletions.clear();
  for (GUI* gone : deletions) delete gone;
  // The update list is replaced only above, so the pass reads it in place
  // (by index: a pass entered again from a child's update may replace it).
  bool more = false;
  for (size_t i = 0; i < p_->updateList.size(); ++i) {
    GUI* child = p_->updateList[i];
    // A child removed during the pass may be gone already (the list is
    // searched only once the children changed).
    if (p_->childrenChanged && std::find(p_->children.begin(), p_->children.end(), child) == p_->children.end())
      continue;
    if ((child->p_->style & kStyleUpdates) != 0) {
      child->UpdateTree(seconds);
      if (p_->childrenChanged && std::find(p_->children.begin(), p_->children.end(), child) == p_->children.end())
        continue;
    }
    // A child left out by its style keeps its work for when it takes updates again.
    more = more || child->p_->updates;
  }
  if (more || !p_->deletions.empty()) ListUpdates();
}

RECT GUI::LookArea() const {
  const AnimationState* state = p_->animation.get();
  const AnimationFrameView* view = state != nullptr ? state->GetCurrentFrame() : nullptr;
  if (view == nullptr || view->texture == 0) return RECT{0, 0, 0, 0};
  int32_t left = p_->screenX + view->offsetX + state->shiftX;
  int32_t top = p_->screenY + view->offsetY + state->shiftY;
  bool stretch = (p_->style & kStyleStretch) != 0;
  return {left, top, left + (stretch ? p_->width : view->srcWidth), top + (stretch ? p_->height : view->srcHeight)};
}

void GUI::MarkDrawn(const RECT& area) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return;
  RECT both = Unite(p_->drawn, area);
  if (!EmptyArea(both)) surface->InvalidateRect(&both, nullptr);
  p_->drawn = area;
}

void GUI::NoteDrawn(const RECT& area, bool look_changed) {
  if (look_changed || area.left != p_->drawn.left || area.top != p_->drawn.top || area.right != p_->drawn.right ||
      area.bottom != p_->drawn.bottom)
    MarkDrawn(area);
}

RECT GUI::Invalidate(const RECT* rect, BOOL with_children) {
  ISurface* surface = GetShellSurface();
  RECT area = rect != nullptr ? *rect : Unite(GetScreenRect(), LookArea());
  if (surface != nullptr) {
    RECT both = Unite(area, p_->drawn);
    if (!EmptyArea(both)) surface->InvalidateRect(&both, nullptr);
  }
  if (with_children)
    for (GUI* child : p_->children) child->Invalidate(nullptr, TRUE);
  return p_->drawn;
}

BOOL GUI::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  AnimationState* state = p_->animation.get();
  AnimationFrameView* view = state != nullptr ? state->GetCurrentFrame() : nullptr;
  ISurface* surface = GetShellSurface();
  if (view == nullptr || view->texture == 0 || surface == nullptr) return TRUE;
  bool stretch = (p_->style & kStyleStretch) != 0;
  int32_t left = x + view->offsetX + state->shiftX;
  int32_t top = y + view->offsetY + state->shiftY;
  RECT area = {left, top, left + (stretch ? width : view->srcWidth), top + (stretch ? height : view->srcHeight)};
  NoteDrawn(area, state->changed);
  RECT limit = {x, y, x + state->width, y + state->height};
  bool blend = view->method >= 1 && view->method <= 4;
  uint32_t previous = blend ? surface->SetBlendMode(static_cast<uint32_t>(view->method)) : 0;
  SceneImageSource image = view->ImageSource();
  surface->DrawImage(state->clip ? &limit : nullptr, left, top, stretch ? width : 0, stretch ? height : 0, 0, 0,
                     &image);
  if (blend) surface->SetBlendMode(previous);
  state->changed = false;
  return TRUE;
}

void GUI::PaintTree() {
  if (OnPaint(p_->screenX, p_->screenY, p_->width, p_->height)) PaintChildren();
}

void GUI::PaintChildren() {
  if (p_->children.empty()) return;
  // The pass walks a copy (children may change under it), kept between
  // frames with the places of the visible children and made again only when
  // the children or their visibility changed. A pass entered again for the
  // same element walks a copy of its own.
  std::vector<GUI*> own;
  const bool again = p_->painting != 0;
  if (again) {
    own = p_->children;
  } else if (p_->paintVersion != p_->childrenVersion) {
    p_->paintList = p_->children;
    p_->paintShown.clear();
    for (uint32_t i = 0; i < p_->paintList.size(); ++i)
      if (p_->paintList[i]->IsVisible()) p_->paintShown.push_back(i);
    p_->paintVersion = p_->childrenVersion;
  }
  const std::vector<GUI*>& list = again ? own : p_->paintList;
  const uint32_t version = p_->childrenVersion;
  ++p_->painting;
  size_t next = 0;
  if (!again) {
    // Until something changes the visible children are the ones to paint.
    for (size_t k = 0; k < p_->paintShown.size() && p_->childrenVersion == version; ++k) {
      const uint32_t i = p_->paintShown[k];
      list[i]->PaintTree();
      next = i + 1;
    }
  }
  if (again || p_->childrenVersion != version) {
    // The rest of the copy, each child checked as it comes.
    for (size_t i = next; i < list.size(); ++i) {
      GUI* child = list[i];
      if (p_->childrenVersion != version &&
          std::find(p_->children.begin(), p_->children.end(), child) == p_->children.end())
        continue;
      if (child->IsVisible()) child->PaintTree();
    }
  }
  --p_->painting;
}

GUI* GUI::HitTest(int32_t x, int32_t y, BOOL recurse) {
  GuiShell* shell = p_->shell;
  if (shell == nullptr || shell->IsMouseOutside()) return nullptr;
  if (x < p_->screenX || y < p_->screenY || x >= p_->screenX + p_->width || y >= p_->screenY + p_->height)
    return nullptr;
  int32_t local_x = x - p_->screenX, local_y = y - p_->screenY;
  if ((p_->style & kStyleTooltipTest) != 0 && !p_->inTooltipAsk) {
    p_->inTooltipAsk = true;
    BOOL wants = WantsTooltip(local_x, local_y);
    p_->inTooltipAsk = false;
    if (wants) shell->SetTooltipTarget(this);
  }
  if ((p_->style & kStyleOwnHitTest) != 0 && !p_->inHitAnswer) {
    p_->inHitAnswer = true;
    GUI* answer = HitTest(local_x, local_y);
    p_->inHitAnswer = false;
    return answer;
  }
  if (!recurse) return this;
  for (auto it = p_->children.rbegin(); it != p_->children.rend(); ++it) {
    GUI* child = *it;
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (GUI* hit = child->HitTest(x, y, TRUE)) return hit;
  }
  return this;
}

void GUI::DispatchMouse() {
  GuiShell* shell = p_->shell;
  if (shell == nullptr) return;
  const ShellMouseMessage& m = *shell->GetLastMouseMessage();
  if (m.message == 0) return;
  if (m.x < p_->screenX || m.y < p_->screenY || m.x >= p_->screenX + p_->width || m.y >= p_->screenY + p_->height)
    return;
  const int32_t x = m.x - p_->screenX, y = m.y - p_->screenY;
  // Button handlers, holder indexes and mouse event codes (down, up, click, double click).
  struct ButtonRow {
    UINT down, up, dbl;
    void (GUI::*handler)(int32_t, int32_t, int32_t);
    int holder;
    uint32_t codes[4];
    bool clickNeedsNoDrag;
  };
  static const ButtonRow kRows[] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, &GUI::OnLButton, 0, {289, 290, 291, 292}, true},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, &GUI::OnRButton, 1, {293, 294, 295, 296}, false},
      {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, &GUI::OnMButton, 2, {297, 298, 299, 300}, false},
  };
  if (m.message == WM_MOUSEMOVE) {
    if (shell->GetHoverElement() == this) {
      OnMouseMove(x, y);
      OnMouseEvent(x, y, 301);
    } else {
      shell->SetHoverElement(this);
      shell->SetCursor(p_->cursor);
    }
    return;
  }
  if (m.message == WM_MOUSEWHEEL) {
    OnMouseWheel(x, y, static_cast<int16_t>(HIWORD(m.wparam)) > 0);
    return;
  }
  for (const ButtonRow& row : kRows) {
    if (m.message == row.down) {
      shell->SetButtonElement(row.holder, nullptr, FALSE);
      (this->*row.handler)(x, y, kButtonDown);
      shell->SetButtonElement(row.holder, this, TRUE);
      OnMouseEvent(x, y, row.codes[0]);
      return;
    }
    if (m.message == row.up) {
      bool was_holder = shell->GetButtonElement(row.holder) == this;
      bool dragged = IsBeingDragged();
      shell->SetButtonElement(row.holder, nullptr, FALSE);
      (this->*row.handler)(x, y, kButtonUp);
      OnMouseEvent(x, y, row.codes[1]);
      if (was_holder && !(row.clickNeedsNoDrag && dragged)) {
        (this->*row.handler)(x, y, kButtonClick);
        OnMouseEvent(x, y, row.codes[2]);
      }
      return;
    }
    if (m.message == row.dbl) {
      (this->*row.handler)(x, y, kButtonDoubleClick);
      OnMouseEvent(x, y, row.codes[3]);
      return;
    }
  }
}

}  // namespace chess::engine
