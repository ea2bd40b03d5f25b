// The element record, creation, tree, geometry, state, looks and the shell
// operations of this generation's element base.
#include "tilematch/engine/gui/gui.h"

#include "base/system.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/sound/sound.h"
#include "tilematch/engine/surface/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tilematch::engine {

namespace sys = ::engine::sys;

// Keeps one record per element, p_, holding its place in a tree of elements, its geometry, flags,
// queued moves and look. Create fills in the name and size, then AddChild links the element to a
// parent, hands down the shell pointer and realizes it the first time round. Setters first ask a
// virtual handler, then write the record, then report through another handler; mouse and animation
// events climb to the event target or, failing that, the parent. Window, surface and sound calls
// go through the shell pointer and yield 0, null or FALSE while there is none.
const TypeInfo GUI::kTypeInfo = {"GUI", sizeof(GUI), nullptr};

// The methods here use p_ without testing it, so a failed allocation has to end the program at
// this point.
GUI::GUI() : p_(new (std::nothrow) GuiProperties) {
  if (p_ == nullptr) {
    sys::MessageBox(0, "无法构建UI属性系统!", "严重错误", MB_ICONERROR);
    std::exit(-1);
  }
}

// Works without RemoveChild, so an element deleted directly still leaves its parent's lists. The
// place in the parent's walk list is set to null rather than erased: a walk in progress goes by
// index, and erasing would shift the later siblings.
GUI::~GUI() {
  if (p_->parent != nullptr) {
    auto& siblings = p_->parent->p_->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    auto& walk = p_->parent->p_->walkList;
    std::replace(walk.begin(), walk.end(), this, static_cast<GUI*>(nullptr));
  }
  while (!p_->children.empty()) {
    GUI* child = p_->children.back();
    p_->children.pop_back();
    // With its parent link cleared, the child's destructor skips the search through this element's
    // lists, which are being emptied here.
    child->p_->parent = nullptr;
    delete child;
  }
}

const TypeInfo* GUI::GetTypeInfo() { return &kTypeInfo; }
GUI* GUI::HitTest(int32_t, int32_t) { return this; }
BOOL GUI::OnRealize(int32_t width, int32_t height, GuiCreation&) { return OnCreate(width, height); }
BOOL GUI::OnCreate(int32_t, int32_t) { return TRUE; }
BOOL GUI::CanAddChild(GUI* child, int32_t, int32_t) { return child != nullptr && child->IsCreated(); }

// One step of time: a tick of the look, then one queued move. The float argument is unused, so
// speed depends on how often updates come. An override that doesn't call this base stops both the
// animation and MoveLinear for its element.
BOOL GUI::OnUpdate(float) {
  AnimationState* state = p_->animation.get();
  if (state != nullptr && state->remaining != 0) {
    state->Tick(IsShellEffectMuted());
    // The outer test needs a count other than 0 before the tick, so the end is reported once, on
    // the tick that brings it to 0.
    if (state->remaining == 0) OnAnimationEnd();
  }
  if (!p_->moves.empty()) {
    auto [dx, dy] = p_->moves.front();
    // The entry is copied and taken off before SetPosition runs its handlers, so a handler that
    // calls MoveLinear changes a queue that no longer holds this step.
    p_->moves.erase(p_->moves.begin());
    if (dx != 0 || dy != 0) SetPosition(p_->x + dx, p_->y + dy);
    if (p_->moves.empty()) OnMoveFinished();
  }
  return TRUE;
}

BOOL GUI::OnMoving(int32_t&, int32_t&) { return TRUE; }
BOOL GUI::OnSizing(int32_t&, int32_t&) { return TRUE; }
void GUI::OnMove(int32_t, int32_t) {}
void GUI::OnSize(int32_t width, int32_t height) {
  // Goes through a copy of the child list, since a child's OnParentSize may add, remove or reorder
  // children and so invalidate the deque's iterators.
  for (GUI* child : std::deque<GUI*>(p_->children)) child->OnParentSize(width, height);
}
void GUI::OnMoveFinished() { Notify(kNotifyMoveFinished, 0, 0); }
void GUI::OnAnimationEnd() { Notify(kNotifyAnimationEnd, 0, 0); }
void GUI::OnMouseEnter() { Notify(kNotifyMouseEnter, 0, 0); }
void GUI::OnMouseLeave() { Notify(kNotifyMouseLeave, 0, 0); }
void GUI::OnMouseMove(int32_t, int32_t) {}
void GUI::OnLButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyLButton, state, MAKELONG(x, y)); }
void GUI::OnRButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyRButton, state, MAKELONG(x, y)); }
void GUI::OnMButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyMButton, state, MAKELONG(x, y)); }

// The wheel goes on up to the event target or parent until an override handles it or there is
// nowhere left to go.
void GUI::OnMouseWheel(int32_t x, int32_t y, int32_t delta) {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  if (target == nullptr) return;
  // Coordinates are local to the receiver, so they go through screen space: x 5 in an element at
  // screen 100 becomes 5 + 100 - 40 = 65 for a target at screen 40.
  target->OnMouseWheel(x + p_->screenX - target->p_->screenX, y + p_->screenY - target->p_->screenY, delta);
}

// The position is passed on by reference, so the target's OnChildDragging can hold the element to
// a track or an area; the update walk moves the element to whatever comes back.
void GUI::OnDragging(POINT& position) {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  if (target != nullptr) target->OnChildDragging(this, position);
}
void GUI::OnDragged() {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  if (target != nullptr) target->OnChildDragged(this);
}
void GUI::OnDragEnd() {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  if (target != nullptr) target->OnChildDragEnd(this);
}
void GUI::OnShow(BOOL) {}
void GUI::OnRemoved(BOOL) {}
void GUI::OnShellRole(int32_t, BOOL) {}
void GUI::OnSysKey(UINT, LPARAM, BOOL) {}
void GUI::OnKey(UINT, LPARAM, BOOL) {}
void GUI::OnChar(UINT, LPARAM) {}
void GUI::OnParentSize(int32_t, int32_t) {}
void GUI::OnChildDragging(GUI*, POINT&) {}
void GUI::OnChildDragged(GUI*) {}
void GUI::OnChildDragEnd(GUI*) {}
void GUI::OnTooltipTarget(GUI*) {}
LRESULT GUI::OnNotify(GUI*, UINT, WPARAM, LPARAM) { return 0; }
LRESULT GUI::Spare36(WPARAM, WPARAM, LPARAM, LPARAM) { return 0; }
LRESULT GUI::OnImeMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT GUI::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // The shell is an element too. Without the test against this, the base version would call itself
  // without end on a shell that doesn't override it.
  if (p_->shell == nullptr || p_->shell == this) return 0;
  return p_->shell->WindowProc(message, wparam, lparam);
}
LRESULT GUI::OnShellDestroy() { return 0; }

// Creation.

BOOL GUI::Create(const char* name, int32_t width, int32_t height, GUI* eventTarget, uint32_t createValue) {
  if (IsCreated() || name == nullptr || name[0] == 0 || width < 0 || height < 0) return FALSE;
  SetName(name);
  p_->width = width == 0 ? 1 : width;
  p_->height = height == 0 ? 1 : height;
  p_->eventTarget = eventTarget;
  p_->creation.createValue = createValue;
  p_->flags |= kGuiCreated;
  return TRUE;
}

BOOL GUI::CreateWithAnimationEx(const char* name, const char* animation, uint32_t first, uint32_t count,
                                int32_t width, int32_t height, GUI* eventTarget, uint32_t createValue) {
  if (p_->animation != nullptr || IsCreated()) return FALSE;
  // The look is set before Create because its size stands in for a width or height below 1.
  // Fitting is off, since Create writes the size itself.
  if (!SetAnimation(animation, first, count, FALSE)) return FALSE;
  return Create(name, width < 1 ? GetLookWidth() : width, height < 1 ? GetLookHeight() : height, eventTarget,
                createValue);
}

BOOL GUI::CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                              GUI* eventTarget, uint32_t createValue) {
  return CreateWithAnimationEx(name, animation, 0, 0, width, height, eventTarget, createValue);
}

BOOL GUI::CreateWithTexture(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t width,
                            int32_t height, GUI* eventTarget, uint32_t createValue) {
  if (p_->animation != nullptr || IsCreated()) return FALSE;
  // Width and height serve twice: as the part taken from the texture, and as the element's size
  // when they are at least 1. Offsets are 0 and alpha is 255.
  if (!SetTexture(texture, sx, sy, width, height, 0, 0, 255, FALSE)) return FALSE;
  return Create(name, width < 1 ? GetLookWidth() : width, height < 1 ? GetLookHeight() : height, eventTarget,
                createValue);
}

// Tree.

void GUI::SetShellRecursive(uiRoot* shell) {
  p_->shell = shell;
  for (GUI* child : p_->children) child->SetShellRecursive(shell);
}

// Sets the pointer on this element alone; SetShellRecursive is the one that takes the subtree
// along.
void GUI::AttachShell(uiRoot* shell) { p_->shell = shell; }

// Climbs the parent links, so the cost is the depth and not the size of the tree. An element does
// not count as its own descendant.
BOOL GUI::IsDescendantOf(const GUI* ancestor) const {
  for (const GUI* e = p_->parent; e != nullptr; e = e->p_->parent)
    if (e == ancestor) return TRUE;
  return FALSE;
}

// Refuses whatever would break the tree: the element itself, one of its own ancestors, which would
// close a loop, or a child that still has a parent. After that CanAddChild has its say, which in
// the base asks for a created child.
BOOL GUI::AddChild(GUI* child, int32_t x, int32_t y) {
  if (child == nullptr || child == this || IsDescendantOf(child) || child->p_->parent != nullptr) return FALSE;
  if (!CanAddChild(child, x, y)) return FALSE;
  // Parent, shell and position come before OnRealize, so that code building the child's content
  // can already use screen coordinates and shell operations. The child enters the child list only
  // after it was accepted.
  child->p_->parent = this;
  child->SetShellRecursive(p_->shell);
  child->SetPosition(x, y);
  if (!child->IsRealized()) {
    GuiProperties& c = *child->p_;
    if (!child->OnRealize(c.width, c.height, c.creation)) {
      // Undoes the links made above, so a refused child can be offered again, here or to another
      // parent.
      child->p_->parent = nullptr;
      child->SetShellRecursive(nullptr);
      return FALSE;
    }
    // The realized flag outlives removal, so adding the element a second time skips OnRealize and
    // the first OnSize and OnShow.
    c.flags |= kGuiRealized;
    child->OnSize(c.width, c.height);
    child->OnShow(child->IsVisible());
  }
  p_->children.push_back(child);
  p_->flags |= kGuiOrderChanged;
  // A child may have asked for updates before it had a parent, when the request could climb no
  // further than its own subtree's top. It is carried up now, or the update walk would pass this
  // branch by.
  if (child->p_->updates) ListUpdates();
  return TRUE;
}

// Returns the child, or null when it isn't a direct child. Without release the child loses its
// shell and goes back to the caller; with release and a shell it is handed to ReleaseElement, and
// the steps after that use its address but don't look inside it.
GUI* GUI::RemoveChild(GUI* child, BOOL release) {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  if (child == nullptr || it == p_->children.end()) return nullptr;
  // Has to come while the child still has its shell and parent, because listing it for paint goes
  // through the parent.
  child->Invalidate(nullptr, TRUE);
  child->OnRemoved(release);
  child->p_->parent = nullptr;
  child->p_->eventTarget = nullptr;
  if (release && p_->shell != nullptr) p_->shell->ReleaseElement(child);
  // Searched a second time: OnRemoved and ReleaseElement may have changed the child list, which
  // leaves the first iterator invalid.
  it = std::find(p_->children.begin(), p_->children.end(), child);
  if (it != p_->children.end()) p_->children.erase(it);
  // The place stays behind as null, so an update or paint walk that is under way skips it and
  // keeps its indices.
  std::replace(p_->walkList.begin(), p_->walkList.end(), child, static_cast<GUI*>(nullptr));
  p_->flags |= kGuiOrderChanged;
  if (!release) child->SetShellRecursive(nullptr);
  return child;
}

GUI* GUI::RemoveFromParent(BOOL release) {
  if (p_->parent == nullptr) return this;
  return p_->parent->RemoveChild(this, release);
}

BOOL GUI::HasChild(GUI* element, BOOL deep) {
  if (element == nullptr) return FALSE;
  if (deep) return element->IsDescendantOf(this);
  return element->p_->parent == this;
}

// Null asks for the first child, so a loop can start with null and feed back each result. The last
// child and an element that isn't a child both give null. Each call searches from the front.
GUI* GUI::GetNextChild(GUI* after) {
  auto& c = p_->children;
  if (after == nullptr) return c.empty() ? nullptr : c.front();
  auto it = std::find(c.begin(), c.end(), after);
  if (it == c.end() || ++it == c.end()) return nullptr;
  return *it;
}

GUI* GUI::GetPrevChild(GUI* before) {
  auto& c = p_->children;
  if (before == nullptr) return c.empty() ? nullptr : c.back();
  auto it = std::find(c.begin(), c.end(), before);
  if (it == c.end() || it == c.begin()) return nullptr;
  return *--it;
}

// The end of the child list is the front: the paint walk draws it last and FindElementAt tries it
// first.
BOOL GUI::BringToFront() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return FALSE;
  auto& c = parent->p_->children;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  c.push_back(this);
  // The walk lists still have the old order; this flag makes the next walk rebuild them.
  parent->p_->flags |= kGuiOrderChanged;
  Invalidate(nullptr, TRUE);
  return TRUE;
}

BOOL GUI::SendToBack() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return FALSE;
  auto& c = parent->p_->children;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  c.push_front(this);
  parent->p_->flags |= kGuiOrderChanged;
  Invalidate(nullptr, TRUE);
  return TRUE;
}

// Position and size.

void GUI::UpdateScreenPositions() {
  GUI* parent = p_->parent;
  p_->screenX = p_->x + (parent != nullptr ? parent->p_->screenX : 0);
  p_->screenY = p_->y + (parent != nullptr ? parent->p_->screenY : 0);
  for (GUI* child : p_->children) child->UpdateScreenPositions();
}

BOOL GUI::SetPosition(int32_t x, int32_t y) {
  // OnMoving gets the coordinates by reference and may change them or refuse the move. What is
  // stored and reported to OnMove is what it left in them.
  BOOL accepted = OnMoving(x, y);
  if (!accepted) return FALSE;
  p_->x = x;
  p_->y = y;
  UpdateScreenPositions();
  OnMove(x, y);
  return accepted;
}

BOOL GUI::SetScreenPosition(int32_t x, int32_t y) {
  GUI* parent = p_->parent;
  return SetPosition(x - (parent != nullptr ? parent->p_->screenX : 0),
                     y - (parent != nullptr ? parent->p_->screenY : 0));
}

// Null centres on the shell. An element 200 wide on one that is 800 wide at screen 50 lands at 50
// + 300 + dx. Should it be the wider one, the difference is negative and it sticks out on both
// sides.
BOOL GUI::CenterOn(GUI* element, int32_t dx, int32_t dy) {
  if (element == nullptr) element = p_->shell;
  if (element == nullptr) return FALSE;
  return SetScreenPosition(element->p_->screenX + (element->p_->width - p_->width) / 2 + dx,
                           element->p_->screenY + (element->p_->height - p_->height) / 2 + dy);
}

// A width or height of 0 or less keeps the present value, so one side can be changed alone. OnSize
// runs after every accepted call, even when the size stays the same.
BOOL GUI::SetSize(int32_t width, int32_t height) {
  BOOL accepted = OnSizing(width, height);
  if (!accepted) return FALSE;
  if (width > 0) p_->width = width;
  if (height > 0) p_->height = height;
  OnSize(p_->width, p_->height);
  return accepted;
}

// Right and bottom lie just outside: 10 wide at screen 5 gives 5 to 15.
RECT GUI::GetScreenRect() const {
  return {p_->screenX, p_->screenY, p_->screenX + p_->width, p_->screenY + p_->height};
}

// State.

BOOL GUI::Show(BOOL visible) {
  bool now = visible != 0;
  // With no change there is no OnShow and no repaint, so repeated calls cost little.
  if (now == (IsVisible() != 0)) return now;
  if (now)
    p_->flags |= kGuiVisible;
  else
    p_->flags &= ~kGuiVisible;
  OnShow(now);
  // Needed for hiding as well: the redraw flag gets a hidden element one more visit from the paint
  // walk, which hands its old area to the surface.
  Invalidate(nullptr, TRUE);
  return now;
}

BOOL GUI::Enable(BOOL flag) {
  if (flag)
    p_->flags |= kGuiEnabled;
  else
    p_->flags &= ~kGuiEnabled;
  return flag != 0;
}

void GUI::SetDraggable(BOOL flag) {
  if (flag) {
    p_->flags2 |= kGuiDraggable;
    WantUpdates();  // the walk follows the mouse while it is held
  } else
    p_->flags2 &= ~kGuiDraggable;
}

// Clearing the flag pauses the element and all below it. The update walk then passes over it but
// leaves its request standing, so queued moves and play-back go on from the same point once the
// flag is set again.
void GUI::SetUpdating(BOOL flag) {
  if (flag) {
    p_->flags |= kGuiUpdating;
    WantUpdates();
  } else
    p_->flags &= ~kGuiUpdating;
  Invalidate(nullptr, FALSE);
}

void GUI::SetStretch(BOOL flag) {
  if (flag)
    p_->flags2 |= kGuiStretch;
  else
    p_->flags2 &= ~kGuiStretch;
  Invalidate(nullptr, FALSE);
}

void GUI::SetTooltip(BOOL flag) {
  if (flag)
    p_->flags2 |= kGuiTooltip;
  else
    p_->flags2 &= ~kGuiTooltip;
}

void GUI::SetOwnHitTest(BOOL flag) {
  if (flag)
    p_->flags |= kGuiOwnHitTest;
  else
    p_->flags &= ~kGuiOwnHitTest;
}

uint32_t GUI::SetUserValue(uint32_t value) { return std::exchange(p_->userValue, value); }

void GUI::SetName(const char* text) {
  if (text == nullptr || text[0] == 0) text = TypeName();
  // Copies at most 259 bytes of the text.
  p_->name.assign(text, std::min<size_t>(std::strlen(text), 259));
}

HCURSOR GUI::SetCursor(HCURSOR cursor) { return std::exchange(p_->cursor, cursor); }

LRESULT GUI::Notify(UINT code, WPARAM wparam, LPARAM lparam) {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  if (target == nullptr) return 0;
  return target->OnNotify(this, code, wparam, lparam);
}

// Queues relative steps that OnUpdate takes one at a time. From 0 to 103 in 10 steps gives ten
// moves of 10, one of 3 for the remainder and a closing (0, 0). As the steps are relative, a
// SetPosition made in between shifts the end point too.
BOOL GUI::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) {
  if (steps == 0) return FALSE;
  int32_t fromX = p_->x, fromY = p_->y;
  WantUpdates();
  if (append) {
    // Appending starts where the queued moves will end, not where the element is now. The closing
    // (0, 0) of the earlier path stays in the queue as one update of rest.
    for (auto& [dx, dy] : p_->moves) fromX += dx, fromY += dy;
  } else {
    p_->moves.clear();
  }
  if (!append && x == p_->x && y == p_->y) {
    // Already there, but the single empty move still makes the next update report the end, so a
    // caller waiting for OnMoveFinished gets it.
    p_->moves.emplace_back(0, 0);
    return TRUE;
  }
  int32_t dx = x - fromX, dy = y - fromY;
  for (int32_t i = 0; i < steps; ++i) p_->moves.emplace_back(dx / steps, dy / steps);
  if (dx % steps != 0 || dy % steps != 0) p_->moves.emplace_back(dx % steps, dy % steps);
  // The empty move puts OnMoveFinished one update after the last real step.
  p_->moves.emplace_back(0, 0);
  return TRUE;
}

// Looks.

BOOL GUI::SetAnimation(const char* name, uint32_t first, uint32_t count, BOOL fit) {
  ResourceManager* manager = GetResourceManager();
  // Checked before MakeLook, so an unknown name leaves the present look alone.
  if (manager == nullptr || GetAnimationResource(name) == nullptr) return FALSE;
  p_->MakeLook();
  WantUpdates();
  BOOL filled = manager->CreateAnimation(p_->animation.get(), name, first, count);
  if (filled) {
    if (fit) SetSize(GetLookWidth(), GetLookHeight());
    p_->creation.lookKind = 2;
    std::snprintf(p_->creation.lookName, sizeof p_->creation.lookName, "%s", name);
  }
  return filled;
}

// A texture goes into the same animation record as a real animation, so update and paint need no
// second path. An unknown name leaves the present look alone.
BOOL GUI::SetTexture(const char* name, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t offsetX,
                     int32_t offsetY, uint8_t alpha, BOOL fit) {
  ResourceManager* manager = GetResourceManager();
  if (manager == nullptr || GetResource(kResourceTexture, name) == nullptr) return FALSE;
  p_->MakeLook();
  WantUpdates();
  BOOL filled =
      manager->CreateTextureAnimation(p_->animation.get(), name, sx, sy, width, height, offsetX, offsetY, alpha);
  if (filled) {
    if (fit) SetSize(GetLookWidth(), GetLookHeight());
    p_->creation.lookKind = 1;
    std::snprintf(p_->creation.lookName, sizeof p_->creation.lookName, "%s", name);
  }
  return filled;
}

int32_t GUI::GetLookWidth() const { return p_->animation ? p_->animation->width : 0; }
int32_t GUI::GetLookHeight() const { return p_->animation ? p_->animation->height : 0; }
uint32_t GUI::GetFrameIndex() const { return p_->animation ? static_cast<uint32_t>(p_->animation->current) : 0; }
uint32_t GUI::GetFrameCount() const { return p_->animation ? p_->animation->FrameCount() : 0; }
AnimationFrameView* GUI::GetFrameView(uint32_t index) const {
  if (!p_->animation || index >= p_->animation->FrameCount()) return nullptr;
  return p_->animation->frames[index];
}
int32_t GUI::SetFrame(int32_t index, BOOL silent, BOOL force) {
  if (!p_->animation) return 0;
  return p_->animation->SetFrame(index, silent || IsShellEffectMuted(), force);
}
void GUI::PlayAnimation(int32_t loops, int32_t step, BOOL mute) {
  if (p_->animation) {
    p_->animation->Play(loops, step, mute);
    // The update walk drops elements without work, so starting play-back has to ask for visits
    // again.
    WantUpdates();
  }
}
// A paused element, with the updating flag off, counts as not playing even while its play-back
// count is above 0.
BOOL GUI::IsAnimationPlaying() const {
  return p_->animation && (p_->flags & kGuiUpdating) != 0 && p_->animation->remaining != 0;
}
void GUI::SetFrameAlpha(int32_t value, int32_t mode, int32_t frame) {
  if (p_->animation) p_->animation->SetFrameAlpha(value, mode, frame);
}

// Shell operations.

HWND GUI::GetShellWindow() const { return p_->shell != nullptr ? p_->shell->window() : 0; }
ISurface* GUI::GetShellSurface() const { return p_->shell != nullptr ? p_->shell->surface() : nullptr; }
GUI* GUI::GetHoverElement() const { return p_->shell != nullptr ? p_->shell->hoverElement() : nullptr; }
GUI* GUI::GetLButtonElement() const { return p_->shell != nullptr ? p_->shell->lButtonElement() : nullptr; }
GUI* GUI::SetShellRole(int32_t role) { return p_->shell != nullptr ? p_->shell->SetRole(role, this) : nullptr; }
GUI* GUI::ClearShellRole(int32_t role) {
  return p_->shell != nullptr ? p_->shell->SetRole(role, nullptr) : nullptr;
}
GUI* GUI::GetShellRoleElement(int32_t role) const {
  return p_->shell != nullptr ? p_->shell->GetRole(role) : nullptr;
}

BOOL GUI::CloseShellWindow() {
  HWND window = GetShellWindow();
  // The message is posted, so TRUE says that the request was queued, not that the window has
  // closed.
  return window != 0 && sys::PostMessage(window, WM_CLOSE, 0, 0);
}

BOOL GUI::DragShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  // The mouse capture has to be let go before the caption press is posted; the system then runs
  // its usual window move as if the title bar had been grabbed.
  sys::ReleaseCapture();
  POINT cursor = sys::CursorPos();
  return sys::PostMessage(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELONG(cursor.x, cursor.y));
}

BOOL GUI::ShowShellWindow(BOOL show) {
  HWND window = GetShellWindow();
  return window != 0 && sys::ShowWindowInPlace(window, show != 0);
}

BOOL GUI::MoveShellWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL flag) {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  // The arguments describe the client area. The frame for the window's present styles is added
  // around it, so with a frame of 8 on both sides a width of 800 makes a window 816 wide.
  RECT r = sys::AdjustWindowRect({x, y, x + width, y + height}, sys::WindowStyle(window),
                                 sys::WindowExStyle(window));
  return sys::MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, flag != 0);
}

BOOL GUI::MinimizeShellWindow() {
  HWND window = GetShellWindow();
  return window != 0 && sys::ShowWindow(window, SW_MINIMIZE);
}

BOOL GUI::IsShellEffectMuted() const { return p_->shell != nullptr && p_->shell->IsEffectMuted(); }
BOOL GUI::EnableShellEffects(BOOL on) { return p_->shell != nullptr ? p_->shell->EnableEffects(on) : FALSE; }
BOOL GUI::EnableShellMusic(BOOL on) { return p_->shell != nullptr ? p_->shell->EnableMusic(on) : FALSE; }

HCHANNEL GUI::PlaySound(const char* name, int32_t volume, int32_t pan, float speed, BOOL loop) {
  if (p_->shell == nullptr || p_->shell->IsEffectMuted()) return 0;
  // For sounds the resource manager's pointer is really a handle, hence the cast back to a number;
  // it must not be dereferenced.
  auto sample = static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(GetResource(kResourceEffect, name)));
  return sample != 0 ? PlaySoundEffectEx(sample, volume, pan, speed, loop) : 0;
}

HSTREAM GUI::PlayMusic(const char* name, BOOL loop, int32_t volume) {
  if (p_->shell == nullptr || p_->shell->IsMusicMuted()) return 0;
  auto stream = static_cast<HSTREAM>(reinterpret_cast<uintptr_t>(GetResource(kResourceStream, name)));
  return stream != 0 ? PlaySoundStream(stream, loop, volume) : 0;
}

}  // namespace tilematch::engine
