// The element base: record, creation, tree, geometry, state, looks,
// notifications and the owning shell's services.
#include "chess/engine/gui.h"

#include "chess/engine/animation.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/resource_manager.h"
#include "chess/engine/surface.h"
#include "engine/gui/move_steps.h"
#include "engine/log/engine_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

namespace chess::engine {

using ::engine::WriteLog;

// The null base ends the chain of type records that derived classes such as uiEditCtrl link to.
const EngineTypeInfo GUI::kTypeInfo = {"GUI", sizeof(GUI), nullptr};

// The other methods use p_ without testing it, so an element without its record can't go on and
// the program ends here.
GUI::GUI() : p_(new (std::nothrow) GuiProperties) {
  if (p_ == nullptr) {
    MessageBoxA(0, "无法构建UI属性系统!", "严重错误", MB_OK | MB_ICONERROR);
    std::exit(-1);
  }
}

GUI::~GUI() {
  // FALSE because this object is already being deleted; TRUE would queue it for a second deletion.
  // RemoveChild also clears the shell, so the next line matters for elements without a parent. The
  // hooks called from here are GUI's own versions, as the derived part is already gone.
  if (p_->parent != nullptr) p_->parent->RemoveChild(this, FALSE);
  if (p_->shell != nullptr && p_->shell != this) p_->shell->ForgetElement(this);
  DeleteTree();
}

// Deletes the elements waiting for the update pass and then the children, whose destructors do the
// same for their own subtrees.
void GUI::DeleteTree() {
  for (GUI* gone : p_->deletions) delete gone;
  p_->deletions.clear();
  // The list is taken over first, so code run by a child's removal finds this element already
  // without children.
  std::vector<GUI*> children = std::move(p_->children);
  p_->children.clear();
  for (GUI* child : children) {
    // Without a parent the child's destructor doesn't call RemoveChild on this element while it is
    // being torn down.
    child->p_->parent = nullptr;
    child->OnRemoved(TRUE);
    delete child;
  }
}

const EngineTypeInfo* GUI::GetTypeInfo() const { return &kTypeInfo; }

// --- creation ---

BOOL GUI::Create(const char* name, int32_t width, int32_t height, GUI* event_target, uint32_t user_value) {
  // An element is created once; a second call changes nothing.
  if (p_->created) {
    WriteLog(0, "Gui => 创建UI失败, 禁止重复创建.");
    WriteLog(0, "Gui => CAPTION: \"%s\".", p_->name.c_str());
    return FALSE;
  }
  if (name == nullptr || name[0] == '\0') {
    WriteLog(0, "Gui => 创建UI失败, 无效的标题.");
    return FALSE;
  }
  if (width < 0 || height < 0) {
    WriteLog(0, "Gui => 创建UI失败, 无效的宽高.");
    return FALSE;
  }
  SetName(name);
  // Zero is allowed and becomes 1, while negative sizes were refused above.
  p_->width = width == 0 ? 1 : width;
  p_->height = height == 0 ? 1 : height;
  p_->eventTarget = event_target;
  p_->creation.userValue = user_value;
  p_->created = true;
  // The variants with an animation or texture attach their look before calling Create, and that
  // kind must not be overwritten.
  if (p_->creation.lookKind == kLookNone) p_->creation.lookKind = kLookPlain;
  return TRUE;
}

BOOL GUI::CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                              GUI* event_target, uint32_t user_value) {
  return CreateWithAnimationEx(name, animation, 0, 0, width, height, event_target, user_value);
}

BOOL GUI::CreateWithAnimationEx(const char* name, const char* animation, int32_t first, int32_t count, int32_t width,
                                int32_t height, GUI* event_target, uint32_t user_value) {
  // The look comes first because its size stands in for a missing one: width 0 with a look 64 wide
  // creates an element 64 wide. The fit argument is FALSE since SizeToLook refuses elements not
  // yet created.
  if (!SetAnimation(animation, first, count, FALSE)) return FALSE;
  if (width < 1) width = p_->animation->GetWidth(FALSE);
  if (height < 1) height = p_->animation->GetHeight(FALSE);
  return Create(name, width, height, event_target, user_value);
}

BOOL GUI::CreateWithTexture(const char* name, const char* texture, int32_t x, int32_t y, int32_t w, int32_t h,
                            GUI* event_target, uint32_t user_value) {
  return CreateWithTextureEx(name, texture, x, y, w, h, 0, 0, 0, 0, event_target, user_value);
}

BOOL GUI::CreateWithTextureEx(const char* name, const char* texture, int32_t x, int32_t y, int32_t w, int32_t h,
                              int32_t offset_x, int32_t offset_y, int32_t width, int32_t height, GUI* event_target,
                              uint32_t user_value) {
  // An element that already has a look is refused, so this call can't replace it.
  if (p_->animation != nullptr) {
    WriteLog(0, "Gui => 创建UI失败, 已经关联动画资源.");
    WriteLog(0, "Gui => CAPTION: \"%s\".", name != nullptr ? name : "");
    return FALSE;
  }
  if (!SetTexture(texture, x, y, w, h, offset_x, offset_y, 255, 0, FALSE)) {
    WriteLog(0, "Gui => 创建UI失败, 无法关联纹理资源.");
    WriteLog(0, "Gui => CAPTION: \"%s\".", name != nullptr ? name : "");
    return FALSE;
  }
  if (width < 1) width = p_->animation->GetWidth(FALSE);
  if (height < 1) height = p_->animation->GetHeight(FALSE);
  return Create(name, width, height, event_target, user_value);
}

// --- slots with plain defaults ---

BOOL GUI::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // Corners may come in either order: (50, 40, 10, 20) gives position 10, 20 and size 40 by 20.
  // The size is tried even if the move was refused.
  BOOL moved = SetPosition(std::min(left, right), std::min(top, bottom));
  BOOL sized = SetSize(std::abs(right - left), std::abs(bottom - top));
  return moved && sized;
}

int32_t GUI::GetX() { return p_->x; }
int32_t GUI::GetY() { return p_->y; }
// One past the last column, as in a RECT.
int32_t GUI::GetRight() { return p_->x + p_->width; }
int32_t GUI::GetBottom() { return p_->y + p_->height; }
int32_t GUI::GetWidth() { return p_->width; }
int32_t GUI::GetHeight() { return p_->height; }

BOOL GUI::MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) { return QueueMoves(x, y, steps, append, 0); }
BOOL GUI::MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMoves(x, y, steps, append, 1);
}
BOOL GUI::MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) {
  return QueueMoves(x, y, steps, append, 2);
}

// Turns a move into single steps, which are offsets and not positions, and queues them. curve
// indexes kCurves, so it must be 0, 1 or 2.
BOOL GUI::QueueMoves(int32_t x, int32_t y, int32_t steps, BOOL append, int curve) {
  // Tested before the queue is cleared, so a refused call leaves running moves alone.
  if (steps <= 0) return FALSE;
  if (!append) p_->moves.clear();
  // Appended moves start where the queued ones end.
  POINT start = {p_->x, p_->y};
  for (const POINT& step : p_->moves) {
    // At x 10 with two queued steps of 5, the new move starts from 20.
    start.x += step.x;
    start.y += step.y;
  }
  static constexpr ::engine::MoveCurve kCurves[] = {::engine::MoveCurve::kLinear, ::engine::MoveCurve::kAccelerated,
                                                    ::engine::MoveCurve::kDecelerated};
  ::engine::AppendMoveSteps(p_->moves, kCurves[curve], start, POINT{x, y}, steps);
  ListUpdates();
  return TRUE;
}

int32_t GUI::ReservedHook(int32_t, int32_t, int32_t) { return 0; }
GUI* GUI::HitTest(int32_t, int32_t) { return this; }
BOOL GUI::WantsTooltip(int32_t, int32_t) { return TRUE; }
// Bit 0 of the result tells AddChild whether the creation succeeded. The default takes it from the
// simpler OnCreate, so a derived class can override either one.
uint32_t GUI::OnCreateEx(int32_t width, int32_t height, const GuiCreationRecord*) {
  return OnCreate(width, height) ? 1u : 0u;
}
BOOL GUI::OnCreate(int32_t, int32_t) { return TRUE; }
// An element must have been through Create before it can be added.
BOOL GUI::CanAddChild(GUI* child, int32_t, int32_t) { return child != nullptr && child->IsCreated(); }
BOOL GUI::OnMoving(int32_t*, int32_t*) { return TRUE; }
BOOL GUI::OnSizing(int32_t*, int32_t*) { return TRUE; }
void GUI::OnMove(int32_t, int32_t) {}
void GUI::OnSize(int32_t width, int32_t height) {
  // Goes over a copy, since a child's handler may add or remove children and that would invalidate
  // the iterators. Children removed with destroy are merely queued for deletion, so their pointers
  // in the copy still hold. The other loops over children in these slots do the same.
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnParentSize(width, height);
}
void GUI::OnParentSize(int32_t, int32_t) {}
void GUI::OnShow(BOOL visible) {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnParentShow(visible);
}
void GUI::OnParentShow(BOOL) {}
void GUI::OnParentEvent(uint32_t value) {
  // Reaches the direct children; the default OnEventFromParent does nothing, so a child has to
  // pass the value on itself if its own children need it.
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnEventFromParent(value);
}
void GUI::OnEventFromParent(uint32_t) {}
void GUI::OnEnable(BOOL enabled) {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnParentEnable(enabled);
}
void GUI::OnParentEnable(BOOL) {}
void GUI::OnRemoved(BOOL) {}
void GUI::OnShellRole(int32_t role, BOOL gained) {
  Notify(kNotifyShellRole, static_cast<WPARAM>(role), gained ? 1 : 0);
}
void GUI::OnMoveFinished() { Notify(kNotifyMoveFinished, 0, 0); }
void GUI::OnAnimationEnd() { Notify(kNotifyAnimationEnd, 0, 0); }
void GUI::OnWindowEnter() {
  // Calls the same slot in the child, so this one travels down the whole subtree. An override that
  // doesn't call the base cuts its children off. The button slots below work the same way.
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnWindowEnter();
}
void GUI::OnWindowLeave() {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnWindowLeave();
}
void GUI::OnButtonPressed(int32_t button, int32_t x, int32_t y) {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnButtonPressed(button, x, y);
}
void GUI::OnButtonReleasedInside(int32_t button, int32_t x, int32_t y) {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnButtonReleasedInside(button, x, y);
}
void GUI::OnButtonReleasedOutside(int32_t button, int32_t x, int32_t y) {
  for (GUI* child : std::vector<GUI*>(p_->children)) child->OnButtonReleasedOutside(button, x, y);
}
void GUI::OnMouseEnter() { Notify(kNotifyMouseEnter, 0, 0); }
void GUI::OnMouseLeave() { Notify(kNotifyMouseLeave, 0, 0); }
void GUI::OnMouseMove(int32_t, int32_t) {}
void GUI::OnLButton(int32_t x, int32_t y, int32_t state) {
  // MAKELONG packs the low 16 bits of each coordinate, x in the low half: x 5, y 3 arrives as
  // 0x00030005.
  Notify(kNotifyLButton, static_cast<WPARAM>(state), static_cast<LPARAM>(MAKELONG(x, y)));
}
void GUI::OnRButton(int32_t x, int32_t y, int32_t state) {
  Notify(kNotifyRButton, static_cast<WPARAM>(state), static_cast<LPARAM>(MAKELONG(x, y)));
}
void GUI::OnMButton(int32_t x, int32_t y, int32_t state) {
  Notify(kNotifyMButton, static_cast<WPARAM>(state), static_cast<LPARAM>(MAKELONG(x, y)));
}
void GUI::OnMouseEvent(int32_t x, int32_t y, uint32_t code) {
  // Unhandled events climb to the parent, with the point moved into its coordinates: 5 in a child
  // placed at 20 becomes 25.
  if (p_->parent != nullptr) p_->parent->OnMouseEvent(x + p_->x, y + p_->y, code);
}
void GUI::OnMouseWheel(int32_t x, int32_t y, BOOL up) {
  if (p_->parent != nullptr) p_->parent->OnMouseWheel(x + p_->x, y + p_->y, up);
}
void GUI::OnDragging(POINT* delta) {
  // The receiver gets the pointer itself and can change the offset of the drag.
  if (GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent) target->OnChildDragging(this, delta);
}
void GUI::OnDragged() {
  if (GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent) target->OnChildDragged(this);
}
void GUI::OnDragEnd() {
  if (GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent) target->OnChildDragEnd(this);
}
void GUI::OnFrameSet(int32_t, int32_t) {}
void GUI::OnPlaybackTick(int32_t, int32_t) {}
void GUI::OnLookCleared() {}
void GUI::OnAnimationSet(const char*, int32_t, int32_t, BOOL) {}
void GUI::OnTextureSet(const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, BOOL) {}
void GUI::OnKeyDown(WPARAM, LPARAM) {}
void GUI::OnKeyUp(WPARAM, LPARAM) {}
void GUI::OnChar(WPARAM, LPARAM) {}
void GUI::OnSysKeyDown(WPARAM, LPARAM) {}
void GUI::OnSysKeyUp(WPARAM, LPARAM) {}
void GUI::OnSysChar(WPARAM, LPARAM) {}
void GUI::OnChildDragging(GUI*, POINT*) {}
void GUI::OnChildDragged(GUI*) {}
void GUI::OnChildDragEnd(GUI*) {}
void GUI::OnTooltipTarget(GUI*) {}
void GUI::OnTooltipHover(GUI*) {}
// Zero stands for "not handled": the edit control goes on with its default action or character
// when it gets it.
LRESULT GUI::OnNotify(GUI*, uint32_t, WPARAM, LPARAM) { return 0; }
LRESULT GUI::Reserved73(WPARAM, WPARAM, LPARAM, LPARAM) { return 0; }
LRESULT GUI::OnImeMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT GUI::OnShellMessage(UINT, WPARAM, LPARAM, BOOL*) { return 0; }

// Sends a notification to one receiver: the event target if there is one, otherwise the parent.
// With a target set, the parent doesn't hear of it unless the target passes it on. Without either
// the result is 0.
LRESULT GUI::Notify(uint32_t code, WPARAM wparam, LPARAM lparam) {
  GUI* target = p_->eventTarget != nullptr ? p_->eventTarget : p_->parent;
  return target != nullptr ? target->OnNotify(this, code, wparam, lparam) : 0;
}

// --- tree ---

void GUI::BecomeShellRoot(GuiShell* shell) { p_->shell = shell; }

void GUI::SetShellDeep(GuiShell* shell) {
  // The whole subtree shares one shell pointer, so it changes together when a branch is attached
  // or detached.
  p_->shell = shell;
  for (GUI* child : p_->children) child->SetShellDeep(shell);
}

// Works from the top down, because a child adds its position to the parent's screen position,
// which must be right already: a parent at 100 and x 20 give 120.
void GUI::UpdateScreenPositions() {
  GUI* parent = p_->parent;
  p_->screenX = parent != nullptr ? parent->p_->screenX + p_->x : p_->x;
  p_->screenY = parent != nullptr ? parent->p_->screenY + p_->y : p_->y;
  for (GUI* child : p_->children) child->UpdateScreenPositions();
}

// Attaches a child and, the first time, realizes it through OnCreateEx. A child that was realized
// earlier and removed skips the creation, OnSize and OnShow when it is added again.
BOOL GUI::AddChild(GUI* child, int32_t x, int32_t y) {
  // The Contains test keeps the tree free of cycles: adding one's own ancestor would make the
  // walks over parents and children endless.
  if (child == nullptr || child == this || child->p_->parent != nullptr || child->Contains(this)) return FALSE;
  if (!CanAddChild(child, x, y)) return FALSE;
  // Parent, shell and screen position are set before the hooks run, since SetPosition and
  // OnCreateEx may use them. If OnMoving refuses the position, the child is added where it was.
  child->p_->parent = this;
  child->SetShellDeep(p_->shell);
  child->UpdateScreenPositions();
  child->SetPosition(x, y);
  if (!child->p_->realized) {
    // The hook gets a copy, so changes that it makes to the element's own creation record don't
    // alter what it reads.
    GuiCreationRecord record = child->p_->creation;
    if ((child->OnCreateEx(child->p_->width, child->p_->height, &record) & 1u) == 0) {
      // Left detached, with nothing the realization gave the shell.
      if (p_->shell != nullptr) p_->shell->ForgetElement(child);
      child->p_->parent = nullptr;
      child->SetShellDeep(nullptr);
      return FALSE;
    }
    // From here on SizeToLook goes through SetSize and its hooks instead of writing the size
    // directly.
    child->p_->realized = true;
    p_->children.push_back(child);
    p_->NoteChildrenChanged();
    // The child may have asked for updates before it had a parent, so the request is made again
    // from here.
    if (child->p_->updates) ListUpdates();
    child->OnSize(child->p_->width, child->p_->height);
    child->OnShow(child->IsVisible());
  } else {
    p_->children.push_back(child);
    p_->NoteChildrenChanged();
    if (child->p_->updates) ListUpdates();
  }
  child->Invalidate(nullptr, TRUE);
  return TRUE;
}

// Detaches a child and returns it, or null if it isn't a child of this element. With destroy set
// the pointer is good only until the next update pass.
GUI* GUI::RemoveChild(GUI* child, BOOL destroy) {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  if (child == nullptr || it == p_->children.end()) return nullptr;
  // Has to come first: the area to repaint is found through the parent and shell, which are
  // cleared below.
  child->Invalidate(nullptr, TRUE);
  p_->children.erase(it);
  p_->NoteChildrenChanged();
  // The hook runs with the child already out of the list but with its parent and shell still set,
  // so it can still reach them.
  child->OnRemoved(destroy);
  GuiShell* shell = p_->shell;
  child->p_->parent = nullptr;
  child->SetShellDeep(nullptr);
  if (shell != nullptr) shell->ForgetElement(child);
  if (destroy) {
    // Queued and not deleted at once, because the call may come from one of the child's own
    // methods.
    p_->deletions.push_back(child);
    ListUpdates();  // the next update pass deletes it
  }
  return child;
}

GUI* GUI::RemoveFromParent(BOOL destroy) {
  return p_->parent != nullptr ? p_->parent->RemoveChild(this, destroy) : nullptr;
}

int32_t GUI::RemoveAllChildren(BOOL destroy) {
  // RemoveChild erases from the list, so the loop needs a copy.
  std::vector<GUI*> children = p_->children;
  for (GUI* child : children) RemoveChild(child, destroy);
  return static_cast<int32_t>(children.size());
}

// Null starts with the first child, and null comes back at the end or for an element that isn't in
// the list. A loop that removes the current child must fetch the next one first.
GUI* GUI::GetNextChild(GUI* after) const {
  const auto& list = p_->children;
  if (after == nullptr) return list.empty() ? nullptr : list.front();
  auto it = std::find(list.begin(), list.end(), after);
  return it == list.end() || it + 1 == list.end() ? nullptr : *(it + 1);
}

// The same walk backwards: null gives the last child.
GUI* GUI::GetLastChild(GUI* before) const {
  const auto& list = p_->children;
  if (before == nullptr) return list.empty() ? nullptr : list.back();
  auto it = std::find(list.begin(), list.end(), before);
  return it == list.end() || it == list.begin() ? nullptr : *(it - 1);
}

int32_t GUI::IndexOfChild(const GUI* child) const {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  return it == p_->children.end() ? -1 : static_cast<int32_t>(it - p_->children.begin());
}

// Climbs from the element to the root. An element contains itself.
bool GUI::Contains(const GUI* element) const {
  for (; element != nullptr; element = element->p_->parent)
    if (element == this) return true;
  return false;
}

BOOL GUI::BringToFront() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return FALSE;
  auto& list = parent->p_->children;
  auto it = std::find(list.begin(), list.end(), this);
  // The end of the list is the front. An element already there changes nothing and causes no
  // repaint.
  if (it + 1 != list.end()) {
    list.erase(it);
    list.push_back(this);
    parent->p_->NoteChildrenChanged();
    Invalidate(nullptr, TRUE);
  }
  return TRUE;
}

BOOL GUI::SendToBack() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return FALSE;
  auto& list = parent->p_->children;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.begin()) {
    list.erase(it);
    list.insert(list.begin(), this);
    parent->p_->NoteChildrenChanged();
    Invalidate(nullptr, TRUE);
  }
  return TRUE;
}

BOOL GUI::CenterOn(GUI* other, int32_t dx, int32_t dy) {
  // Without another element it centres on the shell; an element with no shell can't do that and
  // gets FALSE.
  if (other == nullptr) other = p_->shell;
  if (other == nullptr || other == this) return FALSE;
  // Centred in the other element's screen area, placed in parent coordinates.
  int32_t parent_x = p_->parent != nullptr ? p_->parent->p_->screenX : 0;
  int32_t parent_y = p_->parent != nullptr ? p_->parent->p_->screenY : 0;
  // With the other at screen 100 and 300 wide, this one 100 wide and its parent at screen 80: 100
  // + 100 - 80 gives x 120.
  int32_t x = other->p_->screenX + (other->p_->width - p_->width) / 2 - parent_x + dx;
  int32_t y = other->p_->screenY + (other->p_->height - p_->height) / 2 - parent_y + dy;
  return SetPosition(x, y);
}

// --- geometry and state ---

BOOL GUI::SetPosition(int32_t x, int32_t y) {
  // The hook may refuse the move or change the target through the pointers, so the values are
  // compared after it.
  if (!OnMoving(&x, &y)) return FALSE;
  if (x != p_->x || y != p_->y) {
    // Repaints the old place before the move and the new one after it; without the first call the
    // old image would stay on the screen.
    Invalidate(nullptr, TRUE);
    p_->x = x;
    p_->y = y;
    UpdateScreenPositions();
    Invalidate(nullptr, TRUE);
  }
  // Called even if the position is unchanged.
  OnMove(x, y);
  return TRUE;
}

BOOL GUI::SetSize(int32_t width, int32_t height) {
  // As with moving, the hook may change the size or refuse it.
  if (!OnSizing(&width, &height)) return FALSE;
  if (width > 0 && height > 0 && (width != p_->width || height != p_->height)) {
    Invalidate(nullptr, FALSE);
    p_->width = width;
    p_->height = height;
    Invalidate(nullptr, FALSE);
  }
  OnSize(width, height);
  return TRUE;
}

BOOL GUI::SetStyleBit(uint8_t bit, BOOL on) {
  // Reduced to 0 or 1, which Show relies on when it compares it with the new state.
  BOOL previous = (p_->style & bit) != 0;
  p_->style = on ? static_cast<uint8_t>(p_->style | bit) : static_cast<uint8_t>(p_->style & ~bit);
  return previous;
}

BOOL GUI::Show(BOOL visible) {
  BOOL previous = SetStyleBit(kStyleVisible, visible);
  // The version goes up just for a real change, so showing a visible element again doesn't disturb
  // the parent.
  if (p_->parent != nullptr && previous != (visible != 0)) ++p_->parent->p_->childrenVersion;  // its paint list
  OnShow(visible);
  Invalidate(nullptr, TRUE);
  return previous;
}

BOOL GUI::Enable(BOOL enabled) {
  BOOL previous = SetStyleBit(kStyleEnabled, enabled);
  OnEnable(enabled);
  return previous;
}

GUI* GUI::SetEventTarget(GUI* target) {
  GUI* previous = p_->eventTarget;
  // An element can't be its own target, and such a call keeps the old one. Null sends
  // notifications to the parent again.
  if (target != this) p_->eventTarget = target;
  return previous;
}

HCURSOR GUI::SetCursor(HCURSOR cursor) {
  HCURSOR previous = p_->cursor;
  p_->cursor = cursor;
  // With the mouse already over the element the new cursor shows at once, without waiting for the
  // next move.
  if (p_->shell != nullptr && p_->shell->GetHoverElement() == this) p_->shell->SetCursor(cursor);
  return previous;
}

// --- looks ---

BOOL GUI::AttachLook(DWORD kind, const char* name, BOOL fit, const std::function<BOOL(AnimationState*)>& fill) {
  const char* shown = name != nullptr ? name : "";
  // Looked up before anything changes, so an unknown name leaves the present look in place.
  if (name == nullptr || GetResource(kind, name) == nullptr) {
    WriteLog(0, kind == 2 ? "Gui => 关联动画资源失败, 未找到指定动画资源." : "Gui => 关联纹理资源失败, 未找到指定纹理资源.");
    WriteLog(0, "Gui => RESNAME: \"%s\".", shown);
    return FALSE;
  }
  // An existing state is reused and refilled; one is allocated just for the first look.
  if (p_->animation == nullptr) p_->animation.reset(new (std::nothrow) AnimationState);
  if (p_->animation == nullptr) {
    WriteLog(0, "Gui => Can't create animation.");
    WriteLog(0, "Gui => RESNAME: \"%s\".", shown);
    return FALSE;
  }
  // Repainted before and after, because the new look may cover a different area.
  Invalidate(nullptr, FALSE);
  BOOL made = fill(p_->animation.get());
  ListUpdates();  // a look may start playing
  if (made) {
    p_->creation.lookKind = kind == 2 ? kLookAnimation : kLookTexture;
    // A long name is cut to the size of the field, with its terminating zero kept.
    std::snprintf(p_->creation.lookName, sizeof p_->creation.lookName, "%s", name);
  }
  if (fit) SizeToLook(FALSE);
  Invalidate(nullptr, FALSE);
  return made;
}

BOOL GUI::SetAnimation(const char* name, int32_t first, int32_t count, BOOL fit) {
  // Negative values become 0 for the animation, while the OnAnimationSet hook gets them as they
  // were passed.
  BOOL made = AttachLook(2, name, fit, [&](AnimationState* state) {
    return CreateAnimation(state, name, static_cast<uint32_t>(std::max(first, 0)), static_cast<uint32_t>(std::max(count, 0)));
  });
  if (made) OnAnimationSet(name, first, count, fit);
  return made;
}

BOOL GUI::SetTexture(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t offset_x, int32_t offset_y,
                     int32_t alpha, int32_t blend, BOOL fit) {
  BOOL made = AttachLook(1, name, fit, [&](AnimationState* state) {
    // Alpha is held to a byte before the cast: 300 becomes 255 and not 44.
    return CreateTextureAnimation(state, name, x, y, w, h, offset_x, offset_y,
                                  static_cast<uint8_t>(std::clamp(alpha, 0, 255)), blend);
  });
  if (made) OnTextureSet(name, x, y, w, h, offset_x, offset_y, alpha, blend, fit);
  return made;
}

BOOL GUI::ClearLook() {
  Invalidate(nullptr, FALSE);
  // Removes the look but keeps the element's size.
  p_->animation.reset();
  p_->creation.lookKind = kLookNone;
  p_->creation.lookName[0] = '\0';
  OnLookCleared();
  return TRUE;
}

void GUI::PlayAnimation(int32_t loops, int32_t step, BOOL silent) {
  if (p_->animation != nullptr) p_->animation->Play(loops, step, silent);
  ListUpdates();
  Invalidate(nullptr, FALSE);
}

void GUI::SetAnimationPlayMode(int32_t loops, int32_t step, BOOL silent) {
  // A muted shell makes the animation silent even if the caller didn't ask for it.
  if (p_->animation != nullptr) p_->animation->SetPlayMode(loops, step, silent != 0 ? silent : IsShellMuted());
  ListUpdates();
}

void GUI::StopAnimation() {
  if (p_->animation != nullptr) p_->animation->Stop();
}

int32_t GUI::SetFrame(int32_t frame, BOOL silent, BOOL force) {
  AnimationState* state = p_->animation.get();
  if (state == nullptr) return 0;
  // Read before the change, since the hook gets both the new and the old frame.
  int32_t previous = state->current;
  int32_t now = state->SetFrame(frame, silent != 0 || IsShellMuted(), force);
  OnFrameSet(now, previous);
  Invalidate(nullptr, FALSE);
  return now;
}

int32_t GUI::GetFrameCount() const {
  return p_->animation != nullptr ? static_cast<int32_t>(p_->animation->frames.size()) : 0;
}

// Takes the size from the look. Returns FALSE before Create or without a look.
BOOL GUI::SizeToLook(BOOL current) {
  AnimationState* state = p_->animation.get();
  if (!p_->created || state == nullptr) return FALSE;
  int32_t width = state->GetWidth(current);
  int32_t height = state->GetHeight(current);
  // Before it is realized the element has its size written directly, without hooks or repaint;
  // AddChild calls OnSize with it later.
  if (!p_->realized) {
    if (width > 0) p_->width = width;
    if (height > 0) p_->height = height;
    return TRUE;
  }
  return SetSize(width, height);
}

// --- shell services ---

HWND GUI::GetShellWindow() const { return p_->shell != nullptr ? p_->shell->GetWindow() : 0; }
ISurface* GUI::GetShellSurface() const { return p_->shell != nullptr ? p_->shell->GetSurface() : nullptr; }
// Returns the former clip so that the caller can restore it. Without a surface that is an empty
// rectangle.
RECT GUI::SetShellClip(const RECT& clip) {
  RECT previous{};
  if (ISurface* surface = GetShellSurface()) surface->SetClipRectEx(&clip, &previous);
  return previous;
}
BOOL GUI::IsShellMuted() const { return p_->shell != nullptr ? p_->shell->IsMuted() : FALSE; }
int32_t GUI::GetShellMouseX() const { return p_->shell != nullptr ? p_->shell->GetLastMouseMessage()->x : 0; }
int32_t GUI::GetShellMouseY() const { return p_->shell != nullptr ? p_->shell->GetLastMouseMessage()->y : 0; }

GUI* GUI::SetShellRole(int32_t role) {
  // Without a shell, or with a role outside 0 to kRoleCount - 1, nothing changes and the result is
  // null.
  return p_->shell != nullptr && role >= 0 && role < kRoleCount ? p_->shell->SetRoleHolder(role, this) : nullptr;
}

GUI* GUI::ClearShellRole(int32_t role) {
  // Clears the role whoever holds it, so a caller that means just itself must compare
  // GetShellRoleElement first.
  return p_->shell != nullptr && role >= 0 && role < kRoleCount ? p_->shell->SetRoleHolder(role, nullptr) : nullptr;
}

GUI* GUI::GetShellRoleElement(int32_t role) const {
  return p_->shell != nullptr && role >= 0 && role < kRoleCount ? p_->shell->GetRoleHolder(role) : nullptr;
}

HCURSOR GUI::SetShellCursor(HCURSOR cursor) {
  return p_->shell != nullptr ? p_->shell->SetCursor(cursor) : 0;
}

BOOL GUI::IsBeingDragged() const { return p_->shell != nullptr && p_->shell->GetDraggedElement() == this; }

// Lets the user drag the window by this element, by making Windows believe that the title bar was
// pressed.
BOOL GUI::DragShellWindow() {
  HWND window = GetShellWindow();
  if (window == 0) return FALSE;
  // The capture has to be released first, or the mouse messages would keep going to its holder and
  // not to the system's move loop.
  ReleaseCapture();
  const ShellMouseMessage* last = p_->shell->GetLastMouseMessage();
  POINT point = {last->x, last->y};
  // Messages for the non-client area carry screen coordinates, while the shell's last mouse point
  // is converted here from client ones.
  ClientToScreen(window, &point);
  return PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

BOOL GUI::MinimizeShellWindow() {
  HWND window = GetShellWindow();
  // ShowWindow reports whether the window was visible before, not whether the call succeeded.
  return window != 0 ? ShowWindow(window, SW_MINIMIZE) : FALSE;
}

BOOL GUI::CloseShellWindow() { return p_->shell != nullptr ? p_->shell->PostClose() : FALSE; }

HCHANNEL GUI::PlaySound(const char* name) {
  if (p_->shell == nullptr || p_->shell->IsMuted() || name == nullptr) return 0;
  void* sample = GetResource(3, name);
  if (sample == nullptr) return 0;
  // For sounds the resource pointer carries a handle value and not an address, so it is cast back
  // and not dereferenced.
  return PlaySoundEffectEx(static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(sample)), 100, 0, 1.0f, FALSE);
}

}  // namespace chess::engine
