// The element: record, creation, tree, geometry, flags, names and events.
#include "engine/gui/gui.h"
#include "engine/gui/gui_position_rule.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "engine/resource/missing_looks.h"
#include "engine/shell/gui_shell.h"
#include "engine/surface/surface.h"
#include "gui/gui_look.h"
#include "gui/gui_properties.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace engine {

// Implements the base element: a tree of GUI objects whose state lives in a GuiProperties record
// behind p_. Creating an element fills in its name, size and look; attaching it to a parent gives
// it a shell and a position and realizes it if needed, and detaching takes those links away.
// Positions are relative to the parent, with screen coordinates recomputed down the tree on an
// accepted move. Events go to the event target, or to the parent when none is set. A parent owns
// its children and deletes those still attached when it is destroyed.
const EngineTypeInfo GUI::kTypeInfo = {"GUI", sizeof(GUI), nullptr};

// A failed allocation shows a message and ends the process, so the other methods use p_ without
// checking it.
GUI::GUI() : p_(new (std::nothrow) GuiProperties) {
  if (p_ == nullptr) {
    sys::MessageBox(0, "无法构建UI属性系统!", "严重错误", sys::kMbSystemModal | sys::kMbIconError);
    std::exit(-1);
  }
}

GUI::~GUI() {
  // An element deleted while attached leaves its parent's lists first.
  if (p_->parent != nullptr) {
    // RemoveChild clears this element's parent, so the pointer is kept for the paint list below.
    GUI* parent = p_->parent;
    parent->RemoveChild(this, FALSE);
    auto& list = parent->p_->paintList;
    // While the parent counts a pass, the entry is only set to null: the list keeps its length and
    // positions held in it stay valid.
    if (parent->p_->passes != 0) {
      std::replace(list.begin(), list.end(), static_cast<GUI*>(this), static_cast<GUI*>(nullptr));
    } else {
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
  }
  DestroyRecord();
}

void GUI::DestroyRecord() {
  // Pending deletions run first, while the record holding their list still exists.
  RunDeferredDeletions();
  std::vector<GUI*> children;
  // The swap empties the member list before any handler runs, so changes an OnDetach makes to it
  // cannot disturb the loop below.
  children.swap(p_->children);
  p_->paintList.clear();
  for (GUI* child : children) {
    child->OnDetach(TRUE);
    // With its parent cleared, the child's destructor skips the removal from this element's lists.
    child->p_->parent = nullptr;
    child->p_->state &= static_cast<uint8_t>(~kStateAttached);
    child->p_->shell = nullptr;
    delete child;
  }
  if (p_->animation != nullptr) look::DestroyState(p_->animation);
  delete p_;
  p_ = nullptr;
}

// --- virtual operations ---

const EngineTypeInfo* GUI::GetTypeInfo() const { return &kTypeInfo; }

// Succeeds once per element: a second call, an empty name or a negative size returns FALSE and
// changes nothing. A size of 0 becomes 1, so 0 by 20 is stored as 1 by 20. The look kind falls
// back to plain only if none has been set yet.
BOOL GUI::Create(const char* name, int32_t width, int32_t height, GUI* event_target, uint32_t user_value) {
  if ((p_->state & kStateCreated) || name == nullptr || name[0] == 0 || width < 0 || height < 0) return FALSE;
  CopyText(p_->name, sizeof p_->name, name);
  p_->width = width == 0 ? 1 : width;
  p_->height = height == 0 ? 1 : height;
  p_->eventTarget = event_target;
  p_->state |= kStateCreated;
  p_->creation.userValue = user_value;
  if (p_->creation.lookKind == kLookNone) p_->creation.lookKind = kLookPlain;
  return TRUE;
}

BOOL GUI::CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                              GUI* event_target, uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, 0, 0, width, height, event_target, user_value);
}

// The look is set before Create because a width or height of 0 or less is taken from it. An
// element that already has a look is refused before SetAnimation is called.
BOOL GUI::CreateWithAnimationEx(const char* name, const char* animation, int32_t first_frame, int32_t frame_count,
                                int32_t width, int32_t height, GUI* event_target, uint32_t user_value) {
  LookRequester asking("element ", name);
  if (p_->animation != nullptr || !SetAnimation(animation, first_frame, frame_count, FALSE)) return FALSE;
  if (width <= 0) width = look::Width(p_->animation, false);
  if (height <= 0) height = look::Height(p_->animation, false);
  return Create(name, width, height, event_target, user_value);
}

// The zero width and height passed on make the element take its size from the look.
BOOL GUI::CreateWithTexture(const char* name, const char* texture, int32_t src_x, int32_t src_y, int32_t src_width,
                            int32_t src_height, GUI* event_target, uint32_t user_value) {
  return CreateWithTextureEx(name, texture, src_x, src_y, src_width, src_height, 0, 0, 0, 0, event_target,
                             user_value);
}

// Follows the order of CreateWithAnimationEx: SetTexture runs first, then a width or height of 0
// or less is read from the look in p_->animation.
BOOL GUI::CreateWithTextureEx(const char* name, const char* texture, int32_t src_x, int32_t src_y,
                              int32_t src_width, int32_t src_height, int32_t offset_x, int32_t offset_y,
                              int32_t width, int32_t height, GUI* event_target, uint32_t user_value) {
  LookRequester asking("element ", name);
  if (p_->animation != nullptr ||
      !SetTexture(texture, src_x, src_y, src_width, src_height, offset_x, offset_y, 255, 0, FALSE))
    return FALSE;
  if (width <= 0) width = look::Width(p_->animation, false);
  if (height <= 0) height = look::Height(p_->animation, false);
  return Create(name, width, height, event_target, user_value);
}

// Takes the corners in either order: (30, 40, 10, 10) gives position (10, 10) and size 20 by 30. A
// rectangle without width or height is refused. Both steps run even if the first is turned down,
// so FALSE can also mean that only one of them took effect.
BOOL GUI::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left == right || top == bottom) return FALSE;
  BOOL moved = SetPosition(std::min(left, right), std::min(top, bottom));
  BOOL sized = SetSize(std::abs(right - left), std::abs(bottom - top));
  return moved && sized;
}

int32_t GUI::GetX() { return p_->x; }
int32_t GUI::GetY() { return p_->y; }
int32_t GUI::GetRight() { return p_->x + p_->width; }
int32_t GUI::GetBottom() { return p_->y + p_->height; }
int32_t GUI::GetWidth() { return p_->width; }
int32_t GUI::GetHeight() { return p_->height; }

int32_t GUI::ReservedHook(int32_t, int32_t, int32_t) { return 0; }
// FindElementAt takes this answer as final for elements with kStyleOwnHitTest, so without an
// override their children are not hit.
GUI* GUI::HitTest(int32_t, int32_t) { return this; }
BOOL GUI::WantsTooltip(int32_t, int32_t) { return TRUE; }

// Realize tests bit 0 of the result for success.
uint32_t GUI::OnCreateEx(int32_t width, int32_t height, const GuiCreationRecord*) {
  return OnCreate(width, height) ? 1u : 0u;
}

BOOL GUI::OnCreate(int32_t, int32_t) { return TRUE; }

// AddChild asks this before it changes anything; the default refuses a child on which Create has
// not succeeded.
BOOL GUI::CanAddChild(GUI* child, int32_t, int32_t) { return child != nullptr && child->IsCreated(); }

BOOL GUI::OnMoving(int32_t*, int32_t*) { return TRUE; }
BOOL GUI::OnSizing(int32_t*, int32_t*) { return TRUE; }
void GUI::OnMove(int32_t, int32_t) {}

void GUI::OnSize(int32_t width, int32_t height) {
  // The walk uses a copy, because an OnParentSize handler may add or remove children and so
  // invalidate iterators into the member list.
  std::vector<GUI*> children = p_->children;
  for (GUI* child : children) child->OnParentSize(width, height);
}

void GUI::OnMoveFinished() { Notify(kNotifyMoveFinished, 0, 0); }
void GUI::OnAnimationEnd() { Notify(kNotifyAnimationEnd, 0, 0); }
void GUI::OnMouseEnter() { Notify(kNotifyMouseEnter, 0, 0); }
void GUI::OnMouseLeave() { Notify(kNotifyMouseLeave, 0, 0); }
void GUI::OnMouseMove(int32_t, int32_t) {}

namespace {

// Puts x in the low 16 bits and y in the high 16. The mask keeps a negative x from spilling into
// y: (-1, 2) gives 0x0002FFFF.
LPARAM PackLocal(int32_t x, int32_t y) {
  return static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFFu) << 16 | (static_cast<uint32_t>(x) & 0xFFFFu));
}

}  // namespace

void GUI::OnLButton(int32_t x, int32_t y, int32_t state) {
  Notify(kNotifyLButton, static_cast<WPARAM>(state), PackLocal(x, y));
}
void GUI::OnRButton(int32_t x, int32_t y, int32_t state) {
  Notify(kNotifyRButton, static_cast<WPARAM>(state), PackLocal(x, y));
}
void GUI::OnMButton(int32_t x, int32_t y, int32_t state) {
  Notify(kNotifyMButton, static_cast<WPARAM>(state), PackLocal(x, y));
}

// The default passes the event up, moving the point into the parent's coordinates: (5, 5) in an
// element at (10, 20) becomes (15, 25). It ends at an element without a parent.
void GUI::OnMouseEvent(int32_t x, int32_t y, uint32_t code) {
  if (p_->parent != nullptr) p_->parent->OnMouseEvent(x + p_->x, y + p_->y, code);
}

void GUI::OnMouseWheel(int32_t x, int32_t y, BOOL up) {
  if (p_->parent != nullptr) p_->parent->OnMouseWheel(x + p_->x, y + p_->y, up);
}

// The target gets the caller's own POINT, so what it writes there reaches the caller.
void GUI::OnDragging(POINT* position) {
  if (GUI* target = GetEventTarget()) target->OnChildDragging(this, position);
}
void GUI::OnDragged() {
  if (GUI* target = GetEventTarget()) target->OnChildDragged(this);
}
void GUI::OnDragEnd() {
  if (GUI* target = GetEventTarget()) target->OnChildDragEnd(this);
}

void GUI::OnShow(BOOL visible) {
  // Copied for the same reason as in OnSize. Only direct children are told; the default
  // OnParentShow passes nothing further down.
  std::vector<GUI*> children = p_->children;
  for (GUI* child : children) child->OnParentShow(visible);
}

void GUI::OnParentShow(BOOL) {}

void GUI::OnDetach(BOOL) {}
void GUI::OnShellRole(int32_t, BOOL) {}
void GUI::OnKey(UINT, LPARAM, BOOL) {}
void GUI::OnChar(UINT, LPARAM) {}
void GUI::OnSysKey(UINT, LPARAM, BOOL) {}
void GUI::OnSysChar(UINT, LPARAM) {}
void GUI::OnParentSize(int32_t, int32_t) {}
void GUI::OnChildDragging(GUI*, POINT*) {}
void GUI::OnChildDragged(GUI*) {}
void GUI::OnChildDragEnd(GUI*) {}
void GUI::OnTooltipTarget(GUI*) {}
void GUI::OnTooltipHover(GUI*) {}
LRESULT GUI::OnNotify(GUI*, uint32_t, WPARAM, LPARAM) { return 0; }
LRESULT GUI::OnTargetNotify(GUI*, uint32_t, WPARAM, LPARAM) { return 0; }
LRESULT GUI::OnImeMessage(UINT, WPARAM, LPARAM) { return 0; }

LRESULT GUI::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  GuiShell* shell = p_->shell;
  // The shell is an element too; without the second test, a shell arriving here would be sent back
  // to its own WindowProc.
  if (shell == nullptr || shell == this) return 0;
  return shell->WindowProc(message, wparam, lparam);
}

// --- class record ---

BOOL GUI::IsKindOf(const EngineTypeInfo* kind) const { return TypeInfoIsKindOf(GetTypeInfo(), kind); }

// --- tree ---

void GUI::SetShellOfTree(GuiShell* shell) {
  p_->shell = shell;
  for (GUI* child : p_->children) child->SetShellOfTree(shell);
}

// The element counts as realized, and gets its first OnSize and OnShow, only after OnCreateEx has
// agreed. After a refusal it stays unrealized, so a later attach tries again.
BOOL GUI::Realize() {
  uint32_t result = OnCreateEx(p_->width, p_->height, &p_->creation);
  if (!(result & 1u)) return FALSE;
  p_->state |= kStateRealized;
  OnSize(p_->width, p_->height);
  OnShow(IsVisible());
  return TRUE;
}

BOOL GUI::AddChild(GUI* child, int32_t x, int32_t y) {
  // A child attached elsewhere would end up in two lists (and be deleted twice).
  if (child == nullptr || child == this || IsDescendantOf(child) || child->p_->parent != nullptr) return FALSE;
  // The tests above also refuse this element itself and its ancestors, since either would close
  // the tree into a loop. An accepted child goes to the end of the list, which is the front.
  if (!CanAddChild(child, x, y)) return FALSE;
  return AttachChild(child, x, y, p_->children.size());
}

// Shell, parent and position are set before Realize, so the creation hooks can already use them;
// the child enters the list only once that has succeeded. A child realized under an earlier parent
// is not realized again. The index must not exceed the size of the list.
BOOL GUI::AttachChild(GUI* child, int32_t x, int32_t y, size_t index) {
  child->SetShellOfTree(p_->shell);
  child->p_->state |= kStateAttached;
  child->p_->parent = this;
  child->SetPosition(x, y);
  if (!(child->p_->state & kStateRealized) && !child->Realize()) {
    // What the realization registered with the shell goes too: the caller may delete the child.
    LeaveTree(child);
    return FALSE;
  }
  p_->children.insert(p_->children.begin() + static_cast<std::ptrdiff_t>(index), child);
  // Raised on insertion, removal and reordering, so an older value of the count shows that the
  // list has changed since.
  ++p_->childrenChanged;
  if (child->p_->updates) ListUpdates();
  ForgetReach();
  return TRUE;
}

// Returns the child, or nullptr if it is not a direct child of this element.
GUI* GUI::RemoveChild(GUI* child, BOOL delete_later) {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  if (child == nullptr || it == p_->children.end()) return nullptr;
  DetachChild(child, delete_later);
  // The search is repeated because the OnDetach handler may have changed the list, which would
  // leave the first iterator stale.
  p_->children.erase(std::find(p_->children.begin(), p_->children.end(), child));
  ++p_->childrenChanged;
  return child;
}

// The redraw calls and OnDetach come before LeaveTree, while the child still has its parent and
// shell. With delete_later the child is queued and not deleted here, so the pointer RemoveChild
// returns stays usable until the deletion pass.
void GUI::DetachChild(GUI* child, BOOL delete_later) {
  child->Invalidate(nullptr, TRUE);
  child->RedrawLook();
  child->OnDetach(delete_later);
  // With the target cleared, a child attached again reports to its new parent until another target
  // is set.
  child->p_->eventTarget = nullptr;
  LeaveTree(child);
  if (delete_later) {
    p_->deferred.push_back(child);
    ListUpdates();  // the next pass deletes it
  }
}

// Undoes the links AttachChild makes. The shell forgets the child before the shell pointer is
// cleared throughout the child's subtree. The children list is left to the caller, because a child
// whose realization failed was never in it.
void GUI::LeaveTree(GUI* child) {
  child->p_->state &= static_cast<uint8_t>(~kStateAttached);
  child->p_->parent = nullptr;
  if (GuiShell* shell = p_->shell) shell->ForgetElement(child);
  child->SetShellOfTree(nullptr);
}

// Returns the number of children before any handler ran. With destroy set they are queued for
// deletion, as in RemoveChild.
int32_t GUI::RemoveAllChildren(BOOL destroy) {
  const auto count = static_cast<int32_t>(p_->children.size());
  // A detach handler may change the list; the children counted here go.
  std::vector<GUI*> children = p_->children;
  for (GUI* child : children)
    if (child->p_->parent == this) DetachChild(child, destroy);
  p_->children.clear();
  ++p_->childrenChanged;
  return count;
}

GUI* GUI::RemoveFromParent(BOOL delete_later) {
  return p_->parent != nullptr ? p_->parent->RemoveChild(this, delete_later) : nullptr;
}

BOOL GUI::BringToFront() { return MoveInPaintOrder(true); }

// The children list runs from back to front, so its end is the topmost place. FALSE means that
// there is no parent to reorder in.
BOOL GUI::MoveInPaintOrder(bool to_front) {
  GUI* parent = p_->parent;
  if (parent == nullptr) return FALSE;
  auto& list = parent->p_->children;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    list.insert(to_front ? list.end() : list.begin(), this);
    ++parent->p_->childrenChanged;
  }
  Invalidate(nullptr, TRUE);
  return TRUE;
}

GUI* GUI::GetParent() const { return p_->parent; }

// Steps through the children: nullptr gives the first, a child gives the one after it, and the
// last or an unknown element gives nullptr. Each step searches the list again, so a child removed
// during the walk ends it.
GUI* GUI::GetNextChild(GUI* child) const {
  const auto& list = p_->children;
  if (child == nullptr) return list.empty() ? nullptr : list.front();
  auto it = std::find(list.begin(), list.end(), child);
  if (it == list.end() || ++it == list.end()) return nullptr;
  return *it;
}

BOOL GUI::HasChild(GUI* child, BOOL any_depth) const {
  if (child == nullptr) return FALSE;
  for (GUI* c : p_->children)
    if (c == child || (any_depth && c->HasChild(child, TRUE))) return TRUE;
  return FALSE;
}

BOOL GUI::IsDescendantOf(const GUI* element) const {
  if (element == nullptr) return FALSE;
  // The climb starts at the parent, so an element is not its own descendant.
  for (GUI* at = p_->parent; at != nullptr; at = at->p_->parent)
    if (at == element) return TRUE;
  return FALSE;
}

// The root itself is not counted, and a null root stands for the shell. A root with two children,
// one of which has three of its own, gives 5.
int32_t GUI::CountDescendants(GUI* root) const {
  if (root == nullptr) root = p_->shell;
  if (root == nullptr) return 0;
  int32_t count = 0;
  for (GUI* child : root->p_->children) count += 1 + child->CountDescendants(child);
  return count;
}

// Takes a screen point, or the shell's last mouse position when point is null, and looks for the
// frontmost element there. A point outside this element ends the search, so the parts of a child
// that stick out of its parent are not hit. Right and bottom edges are exclusive: with screenX 10
// and width 5, x = 14 hits and 15 does not. Visibility and enabling are tested for the children,
// not for the element asked.
GUI* GUI::FindElementAt(const POINT* point, BOOL search_children) {
  GuiShell* shell = p_->shell;
  POINT at{};
  if (point != nullptr) {
    at = *point;
  } else if (shell != nullptr) {
    at = shell->lastMousePosition();
  } else {
    return nullptr;
  }
  if (shell != nullptr && shell->mouseOutside()) return nullptr;
  if (at.x < p_->screenX || at.x >= p_->screenX + p_->width || at.y < p_->screenY ||
      at.y >= p_->screenY + p_->height)
    return nullptr;
  const int32_t local_x = at.x - p_->screenX;
  const int32_t local_y = at.y - p_->screenY;
  if ((p_->style & kStyleTooltipTest) && !(p_->state & kStateInTooltipTest)) {
    // The bit keeps a WantsTooltip override that calls FindElementAt on this element from entering
    // this block again. The children are searched later, so an inner element that wants a tooltip
    // sets the target after its parent.
    p_->state |= kStateInTooltipTest;
    BOOL wants = WantsTooltip(local_x, local_y);
    p_->state &= static_cast<uint8_t>(~kStateInTooltipTest);
    if (wants && shell != nullptr) shell->SetTooltipTarget(this);
  }
  if ((p_->style & kStyleOwnHitTest) && !(p_->state & kStateInHitTest)) {
    // While the bit is set, a HitTest override can call FindElementAt on its own element and get
    // the ordinary search below. Its result is final, even when it is null.
    p_->state |= kStateInHitTest;
    GUI* hit = HitTest(local_x, local_y);
    p_->state &= static_cast<uint8_t>(~kStateInHitTest);
    return hit;
  }
  if (!search_children) return this;
  // Searched from the end, because later children lie in front of earlier ones.
  for (auto it = p_->children.rbegin(); it != p_->children.rend(); ++it) {
    GUI* child = *it;
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (GUI* hit = child->FindElementAt(&at, TRUE)) return hit;
  }
  return this;
}

// --- geometry ---

void GUI::RecomputeScreenPositions() {
  // The parent's screen position must already be right, so each element is set before its
  // children. An element at (10, 20) in a parent at screen (100, 50) gets (110, 70).
  const GUI* parent = p_->parent;
  p_->screenX = (parent != nullptr ? parent->p_->screenX : 0) + p_->x;
  p_->screenY = (parent != nullptr ? parent->p_->screenY : 0) + p_->y;
  for (GUI* child : p_->children) child->RecomputeScreenPositions();
}

BOOL GUI::SetPosition(int32_t x, int32_t y) {
  // A call made from inside OnMoving or OnMove returns FALSE here and does not recurse.
  if (p_->state & kStateInSetPosition) return FALSE;
  p_->state |= kStateInSetPosition;
  // Keep values are replaced first, so OnMoving sees real coordinates, which it may change or
  // refuse.
  if (kPositionHasKeepValue && x == kKeepCoordinate) x = p_->x;
  if (kPositionHasKeepValue && y == kKeepCoordinate) y = p_->y;
  BOOL accepted = OnMoving(&x, &y);
  if (accepted) {
    if (x != p_->x || y != p_->y) WakeShellFrames();
    p_->x = x;
    p_->y = y;
    // This runs even when x and y are unchanged: AttachChild relies on it, since a new parent
    // moves the element on screen while its own position may stay the same.
    RecomputeScreenPositions();
    OnMove(x, y);
  }
  p_->state &= static_cast<uint8_t>(~kStateInSetPosition);
  return accepted ? TRUE : FALSE;
}

BOOL GUI::SetScreenPosition(int32_t x, int32_t y) {
  // The difference added is minus the parent's screen offset: under a parent at 100, screen x 130
  // becomes 30. Keep values go through untouched for SetPosition to resolve.
  if (!kPositionHasKeepValue || x != kKeepCoordinate) x += p_->x - p_->screenX;
  if (!kPositionHasKeepValue || y != kKeepCoordinate) y += p_->y - p_->screenY;
  return SetPosition(x, y);
}

BOOL GUI::SetPositionFromPoint(const POINT* point) {
  return point != nullptr ? SetPosition(point->x, point->y) : FALSE;
}

BOOL GUI::SetScreenPositionFromPoint(const POINT* point) {
  return point != nullptr ? SetScreenPosition(point->x, point->y) : FALSE;
}

// OnSizing may change or refuse the size; after it, a width or height of 0 or less leaves that
// dimension as it was. OnSize runs even if nothing changed, and calls nested in either hook return
// FALSE.
BOOL GUI::SetSize(int32_t width, int32_t height) {
  if (p_->state & kStateInSetSize) return FALSE;
  p_->state |= kStateInSetSize;
  BOOL result = OnSizing(&width, &height);
  if (result) {
    if ((width > 0 && width != p_->width) || (height > 0 && height != p_->height)) WakeShellFrames();
    if (width > 0) p_->width = width;
    if (height > 0) p_->height = height;
    OnSize(p_->width, p_->height);
  }
  p_->state &= static_cast<uint8_t>(~kStateInSetSize);
  return result;
}

POINT GUI::GetPosition() const { return POINT{p_->x, p_->y}; }
SIZE GUI::GetSize() const { return SIZE{p_->width, p_->height}; }
int32_t GUI::GetScreenX() const { return p_->screenX; }
int32_t GUI::GetScreenY() const { return p_->screenY; }

POINT* GUI::GetScreenPosition(POINT* out) const {
  out->x = GetScreenX();
  out->y = GetScreenY();
  return out;
}

// Either pointer may be null; the return value is out, even when that is null.
RECT* GUI::GetScreenRect(RECT* out, RECT* copy) const {
  RECT rect{p_->screenX, p_->screenY, p_->screenX + p_->width, p_->screenY + p_->height};
  if (out != nullptr) *out = rect;
  if (copy != nullptr) *copy = rect;
  return out;
}

// Centres on the shell when element is null; dx and dy shift the result. For an element 50 wide on
// one 200 wide at screen x 100, x is 100 + 75 + dx.
void GUI::CenterOn(GUI* element, int32_t dx, int32_t dy) {
  if (element == nullptr) element = p_->shell;
  if (element == nullptr) return;
  SetScreenPosition(element->p_->screenX + (element->p_->width - p_->width) / 2 + dx,
                    element->p_->screenY + (element->p_->height - p_->height) / 2 + dy);
}

void GUI::CenterHorizontally(GUI* element, int32_t dx) {
  if (element == nullptr) element = p_->shell;
  if (element == nullptr) return;
  // The current screenY converts back to the present y, so only x is asked to change.
  SetScreenPosition(element->p_->screenX + (element->p_->width - p_->width) / 2 + dx, p_->screenY);
}

void GUI::CenterVertically(GUI* element, int32_t dy) {
  if (element == nullptr) element = p_->shell;
  if (element == nullptr) return;
  SetScreenPosition(p_->screenX, element->p_->screenY + (element->p_->height - p_->height) / 2 + dy);
}

// --- flags ---

uint8_t GUI::SetStyleBits(uint8_t bits, BOOL on) {
  // The whole former byte is returned, not just the bits that were asked for.
  uint8_t old = p_->style;
  p_->style = on ? static_cast<uint8_t>(old | bits) : static_cast<uint8_t>(old & ~bits);
  return old;
}

// Returns the former visibility. OnShow runs even if the flag did not change.
BOOL GUI::Show(BOOL visible) {
  BOOL old = IsVisible();
  SetStyleBits(kStyleVisible, visible);
  Invalidate(nullptr, TRUE);
  OnShow(visible ? TRUE : FALSE);
  return old;
}

BOOL GUI::IsVisible() const { return (p_->style & kStyleVisible) ? TRUE : FALSE; }

BOOL GUI::Enable(BOOL enabled) {
  BOOL old = IsEnabled();
  SetStyleBits(kStyleEnabled, enabled);
  return old;
}

BOOL GUI::IsEnabled() const { return (p_->style & kStyleEnabled) ? TRUE : FALSE; }

BOOL GUI::SetStretch(BOOL on) {
  BOOL old = IsStretched();
  SetStyleBits(kStyleStretch, on);
  Invalidate(nullptr, TRUE);
  return old;
}

BOOL GUI::IsStretched() const { return (p_->style & kStyleStretch) ? TRUE : FALSE; }

BOOL GUI::SetDraggable(BOOL on) {
  BOOL old = IsDraggable();
  SetStyleBits(kStyleDraggable, on);
  return old;
}

BOOL GUI::IsDraggable() const { return (p_->style & kStyleDraggable) ? TRUE : FALSE; }
uint8_t GUI::GetStyleFlags() const { return p_->style; }
uint8_t GUI::GetStateFlags() const { return p_->state; }
BOOL GUI::IsCreated() const { return (p_->state & kStateCreated) ? TRUE : FALSE; }
BOOL GUI::IsRealized() const { return (p_->state & kStateRealized) ? TRUE : FALSE; }

// --- names, cursor, tag ---

void GUI::SetName(const char* name) {
  // GetTypeInfo is virtual, so the fallback is the class name that a derived element reports.
  if (name == nullptr || name[0] == 0) name = GetTypeInfo()->className;
  CopyText(p_->name, sizeof p_->name, name);
}

const char* GUI::GetName() const { return p_->name; }

HCURSOR GUI::SetCursor(HCURSOR cursor) {
  HCURSOR old = p_->cursor;
  p_->cursor = cursor;
  // The new cursor is passed to the shell at once only while this element is the one under the
  // mouse.
  if (p_->shell != nullptr && p_->shell->hover() == this) p_->shell->SetCursor(cursor);
  return old;
}

HCURSOR GUI::GetCursor() const { return p_->cursor; }

uint32_t GUI::SetTag(uint32_t tag) {
  uint32_t old = p_->tag;
  p_->tag = tag;
  return old;
}

uint32_t GUI::GetTag() const { return p_->tag; }
uint32_t GUI::GetUserValue() const { return p_->creation.userValue; }
const GuiCreationRecord& GUI::GetCreationRecord() const { return p_->creation; }

// --- events ---

LRESULT GUI::Notify(uint32_t code, WPARAM wparam, LPARAM lparam) {
  // Without a target and without a parent the event is dropped and the answer is 0.
  GUI* target = GetEventTarget();
  return target != nullptr ? target->OnNotify(this, code, wparam, lparam) : 0;
}

// Goes straight to the given element through OnTargetNotify, bypassing the event target.
LRESULT GUI::NotifyTarget(GUI* target, uint32_t code, WPARAM wparam, LPARAM lparam) {
  return target != nullptr ? target->OnTargetNotify(this, code, wparam, lparam) : 0;
}

// Passing the element itself changes nothing, since its notifications would come back to it. Null
// makes the parent the target again. The result is the target now in effect, not the former one.
GUI* GUI::SetEventTarget(GUI* element) {
  if (element != this) p_->eventTarget = element;
  return GetEventTarget();
}

GUI* GUI::GetEventTarget() const { return p_->eventTarget != nullptr ? p_->eventTarget : p_->parent; }

// --- shell access ---

GuiShell* GUI::GetShell() const { return p_->shell; }

GUI* GUI::SetShellRole(int32_t role) { return p_->shell != nullptr ? p_->shell->SetRole(role, this) : nullptr; }

GUI* GUI::ClearShellRole(int32_t role) {
  return p_->shell != nullptr ? p_->shell->SetRole(role, nullptr) : nullptr;
}

HWND GUI::GetShellWindow() const { return p_->shell != nullptr ? p_->shell->window() : 0; }
ISurface* GUI::GetShellSurface() const { return p_->shell != nullptr ? p_->shell->surface() : nullptr; }
GUI* GUI::GetHoverElement() const { return p_->shell != nullptr ? p_->shell->hover() : nullptr; }
GUI* GUI::GetLButtonElement() const { return p_->shell != nullptr ? p_->shell->lButtonElement() : nullptr; }

BOOL GUI::IsShellDragTarget() const {
  return p_->shell != nullptr && p_->shell->dragElement() == this ? TRUE : FALSE;
}

// A result of 0 can also mean that there is no shell.
int32_t GUI::GetShellMouseX() const { return p_->shell != nullptr ? p_->shell->lastMousePosition().x : 0; }

void GUI::SetShellCursor(HCURSOR cursor) {
  if (p_->shell != nullptr) p_->shell->SetCursor(cursor);
}

BOOL GUI::IsShellMuted() const { return p_->shell != nullptr ? p_->shell->muted() : FALSE; }

// When FALSE is returned, old has not been written.
BOOL GUI::SetShellClipRect(const RECT* rect, RECT* old) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return FALSE;
  surface->SetClipRectEx(rect, old);
  return TRUE;
}

BOOL GUI::SetShellClip(int32_t x, int32_t y, int32_t width, int32_t height) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return FALSE;
  surface->SetClipRect(x, y, width, height);
  return TRUE;
}

void GUI::DragShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return;
  // Capture is released before the caption press is posted; while the mouse is captured, the
  // system's own window move could not take it over.
  sys::ReleaseCapture();
  POINT at = p_->shell->lastMousePosition();
  sys::PostMessage(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
}

void GUI::ShowShellWindow(BOOL show) {
  if (HWND window = GetShellWindow()) sys::ShowWindowInPlace(window, show != 0);
}

BOOL GUI::MoveShellWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL client_size) {
  return p_->shell != nullptr ? p_->shell->SetWindowRect(x, y, width, height, TRUE, client_size) : FALSE;
}

BOOL GUI::DestroyShellWindow() { return p_->shell != nullptr ? p_->shell->DestroyWindow() : FALSE; }

BOOL GUI::CloseShellWindow() {
  HWND window = GetShellWindow();
  // The message is posted, so TRUE means that it was queued, not that the window has closed.
  return window != 0 && sys::PostMessage(window, WM_CLOSE, 0, 0) ? TRUE : FALSE;
}

BOOL GUI::RestoreShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  sys::ShowWindow(window, SW_RESTORE);
  return TRUE;
}

BOOL GUI::MaximizeShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  sys::ShowWindow(window, SW_SHOWMAXIMIZED);
  return TRUE;
}

BOOL GUI::MinimizeShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  sys::ShowWindow(window, SW_MINIMIZE);
  return TRUE;
}

}  // namespace engine
