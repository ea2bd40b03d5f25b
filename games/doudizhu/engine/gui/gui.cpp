// The element base: creation, looks, flags, geometry, children, movement,
// the update and paint walks, hit testing and mouse dispatch.
#include "doudizhu/engine/gui/gui.h"

#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "engine/gui/move_steps.h"
#include "platform/kernel/process.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace doudizhu::engine {

const EngineTypeInfo GUI::kTypeInfo{"GUI", 8, nullptr};

namespace {

// Bit 1 of flags2: the child list is not empty (read from the record's
// first line, where the walks look).
constexpr uint8_t kHasChildren = 0x02;

// x goes into the low 16 bits and y into the high 16: (5, 3) gives 0x00030005. A negative value
// keeps its low 16 bits, so the receiver must sign-extend each half.
LPARAM PackPoint(int32_t x, int32_t y) {
  return static_cast<LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// An element counts as inside its own subtree; a null element is inside none.
bool IsInside(const GUI* element, const GUI* subtree) {
  for (const GUI* at = element; at != nullptr; at = at->GetParent())
    if (at == subtree) return true;
  return false;
}

// Takes the subtree out of every role, without notifications.
void ForgetRoles(const GUI* subtree) {
  // Each UiState pointer that can name an element has to be in this list, or it would still point
  // at the element after its removal or deletion.
  UiState& ui = GetUiState();
  GUI** roles[] = {&ui.root,           &ui.active,          &ui.hover, &ui.buttonHolder[0],
                   &ui.buttonHolder[1], &ui.buttonHolder[2], &ui.modal, &ui.focus};
  for (GUI** role : roles)
    if (*role != nullptr && IsInside(*role, subtree)) {
      // (-1, -1) marks that no grab is in progress; the left button release tests for it before
      // ending a drag.
      if (role == &ui.buttonHolder[0]) ui.grabOffset = POINT{-1, -1};
      *role = nullptr;
    }
}

// Without a scene, or with an empty rectangle, nothing is done, so a drawnRect that is still empty
// can be passed in.
void Invalidate(const RECT& rect) {
  if (SceneCanvas* scene = GetCurrentScene(); scene != nullptr && rect.right > rect.left && rect.bottom > rect.top)
    scene->Invalidate(&rect);
}

}  // namespace

GUI::GUI() : p_(new (std::nothrow) GuiProperties) {
  if (p_ == nullptr) {
    MessageBoxA(0, "无法构建UI属性系统!", "严重错误", MB_ICONERROR);
    ExitProcess(static_cast<UINT>(-4));
  }
}

GUI::~GUI() {
  // Deleted while attached: leave the parent's lists first; a walk of the
  // parent's children now finds a null entry in its place.
  if (GUI* parent = p_->parent; parent != nullptr) {
    // The slot is cleared only if it still holds this element, because snapshotIndex may date from
    // an earlier snapshot.
    if (std::vector<GUI*>* walk = parent->p_->childSnapshot.get();
        walk != nullptr && p_->snapshotIndex < walk->size() && (*walk)[p_->snapshotIndex] == this)
      (*walk)[p_->snapshotIndex] = nullptr;
    parent->DetachChild(this);
  }
  // Finding the subtree follows the parent pointers in the property records, so this has to come
  // before p_ is deleted.
  ForgetRoles(this);
  if (p_->animation != nullptr) {
    p_->animation->Destroy();
    delete p_->animation;
    p_->animation = nullptr;
  }
  delete p_;
}

const EngineTypeInfo* GUI::GetTypeInfo() const { return &kTypeInfo; }
// The base drops the extra parameter. A 0 from either creation hook makes Create fail.
int GUI::OnCreateEx(int32_t width, int32_t height, void*) { return OnCreate(width, height); }
int GUI::OnCreate(int32_t, int32_t) { return 1; }
// OnSizing and OnMoving get pointers, so an override can adjust the values before they are stored,
// or refuse the change with 0.
int GUI::OnSizing(int32_t*, int32_t*, int32_t*) { return 1; }
int GUI::OnMoving(int32_t*, int32_t*) { return 1; }
int GUI::CanAddChild(GUI* child, int32_t, int32_t) { return child != nullptr && child->IsCreated(); }
int GUI::CanRemoveChild(GUI*, int) { return 1; }
int GUI::CanRemoveAllChildren(int) { return 1; }

// A non-zero result lets UpdateTree go on to the children. Animation and movement advance once per
// call, whatever the seconds passed in.
int GUI::OnUpdate(float) {
  AnimationState* look = p_->animation;
  if (look != nullptr && look->IsPlaying()) {
    look->Tick();
    // Asked again because the tick may have ended the animation; the end is then reported once.
    if (!look->IsPlaying()) OnAnimationEnd();
  }
  if (!p_->moveQueue.empty()) {
    POINT step = p_->moveQueue.front();
    p_->moveQueue.pop_front();
    // A (0, 0) step uses up one update without moving. If OnMoving refuses a step, it is still
    // gone from the queue.
    if (step.x != 0 || step.y != 0) SetPosition(p_->x + step.x, p_->y + step.y);
    if (p_->moveQueue.empty()) OnMoveFinished();
  }
  return 1;
}

// Gives the frame's unclipped screen rectangle, or false when there is no frame to show. Its size
// is the element's when stretched, otherwise that of the image part.
bool GUI::TargetRect(RECT* rect) const {
  AnimationState* look = p_->animation;
  AnimationFrameView* view = look != nullptr ? look->CurrentFrame() : nullptr;
  if (view == nullptr) return false;
  int32_t x = p_->screenX + view->offset_x;
  int32_t y = p_->screenY + view->offset_y;
  bool stretch = IsStretched();
  *rect = RECT{x, y, x + (stretch ? p_->width : view->image.sw), y + (stretch ? p_->height : view->image.sh)};
  return true;
}

// Returns 0 only when the look lies wholly outside the scene's clip, and Repaint then skips the
// children too. An element without a look returns 1, so plain containers still paint their
// children.
int GUI::OnPaint(int32_t, int32_t, int32_t, int32_t) {
  RECT target;
  if (!TargetRect(&target)) return 1;
  SceneCanvas* scene = GetCurrentScene();
  RECT clipped = target;
  if (scene != nullptr) {
    const RECT& clip = scene->clip_rect();
    // An empty clip rectangle means that no clip applies.
    if (clip.right > clip.left && clip.bottom > clip.top) {
      clipped = RECT{std::max(target.left, clip.left), std::max(target.top, clip.top),
                     std::min(target.right, clip.right), std::min(target.bottom, clip.bottom)};
      if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return 0;
    }
  }
  AnimationState* look = p_->animation;
  const RECT& drawn = p_->drawnRect;
  // Both the old and the new area are invalidated, so a look that moved or shrank leaves no
  // remains behind.
  if (look->changed() || std::memcmp(&clipped, &drawn, sizeof(RECT)) != 0) {
    Invalidate(drawn);
    Invalidate(clipped);
    p_->drawnRect = clipped;
  }
  // Drawing uses the full target; the clipped rectangle serves only to track what was shown.
  AnimationFrameView* view = look->CurrentFrame();
  view->image.dx = target.left;
  view->image.dy = target.top;
  view->image.dw = IsStretched() ? p_->width : 0;
  view->image.dh = IsStretched() ? p_->height : 0;
  look->Draw(scene, view, target.left, target.top);
  return 1;
}

GUI* GUI::HitTest(int32_t, int32_t) { return this; }

int GUI::OnSize(int32_t width, int32_t height) {
  // A copy is walked because a handler may add or remove children, which would invalidate
  // iterators into the deque.
  for (GUI* child : std::deque<GUI*>(p_->children)) child->OnParentSize(width, height);
  return 1;
}

void GUI::OnParentSize(int32_t, int32_t) {}
void GUI::OnCommand(GUI*, int32_t, WPARAM, LPARAM) {}
void GUI::OnNotify(GUI*, int32_t, WPARAM, LPARAM) {}
// This and the similar handlers below notify the event target by default, so an override that
// doesn't call the base also stops that notification.
void GUI::OnMoveFinished() { Notify(kNotifyMoveFinished, 0, 0); }
void GUI::OnAnimationEnd() { Notify(kNotifyAnimationEnd, 0, 0); }
void GUI::OnActivate(int, GUI*) {}
void GUI::OnModal(int) {}
void GUI::OnFocus(int) {}
void GUI::OnSysKey(UINT, LPARAM, int) {}
void GUI::OnKey(UINT, LPARAM, int) {}
void GUI::OnChar(UINT, LPARAM) {}
void GUI::OnMouseEnter() { Notify(kNotifyMouseEnter, 0, 0); }
void GUI::OnMouseLeave() { Notify(kNotifyMouseLeave, 0, 0); }
void GUI::OnMouseMove(int32_t, int32_t) {}
void GUI::OnLButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyLButton, state, PackPoint(x, y)); }
void GUI::OnRButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyRButton, state, PackPoint(x, y)); }
void GUI::OnMButton(int32_t x, int32_t y, int32_t state) { Notify(kNotifyMButton, state, PackPoint(x, y)); }

// The event climbs from target to target until an override takes it. The shift by the element's
// own position turns local coordinates into its parent's: 5 in an element at 20 becomes 25.
void GUI::OnMouseWheel(int32_t x, int32_t y, int up) {
  if (GUI* target = GetEventTarget(); target != nullptr) target->OnMouseWheel(x + p_->x, y + p_->y, up);
}

// The target may change x and y; UpdateTree moves the element to whatever they hold afterwards.
void GUI::OnDragging(int32_t* x, int32_t* y) {
  if (GUI* target = GetEventTarget(); target != nullptr) target->OnChildDragging(this, x, y);
}

void GUI::OnDragEnd() {
  if (GUI* target = GetEventTarget(); target != nullptr) target->OnChildDragEnd(this);
}

void GUI::OnChildDragging(GUI*, int32_t*, int32_t*) {}
void GUI::OnChildDragEnd(GUI*) {}

int GUI::IsKindOf(const EngineTypeInfo* info) const { return ::engine::TypeInfoIsKindOf(GetTypeInfo(), info); }

// --- creation ---

int GUI::Create(const char* name, int32_t width, int32_t height, GUI* event_target, void* param) {
  // An element can be created only once, and needs a name and a positive size.
  if (IsCreated() || name == nullptr || width <= 0 || height <= 0) return 0;
  SetName(name);
  p_->width = width;
  p_->height = height;
  p_->eventTarget = event_target;
  // A refusal leaves the name, size and event target written but the element not created, so
  // Create may be called again.
  if (OnCreateEx(width, height, param) == 0) return 0;
  OnSize(width, height);
  // Set last, so OnCreateEx and OnSize both run before the element counts as created.
  p_->flags |= kGuiCreated;
  return 1;
}

int GUI::CreateEx(const char* name, uint32_t style, int32_t width, int32_t height, GUI* event_target,
                  void* param) {
  // The two low flag bits are kept and the six low style bits move above them: style 0x05 becomes
  // 0x14 in the flags.
  p_->flags = static_cast<uint8_t>((p_->flags & 0x03) | ((style & 0x3F) << 2));
  return Create(name, width, height, event_target, param);
}

int GUI::CreateWithAnimationEx(const char* name, const char* animation, int32_t first, int32_t count,
                               int32_t width, int32_t height, GUI* event_target, void* param) {
  // The look is made before the element because a width or height of 0 or less is taken from it.
  // An element that already has an animation state is refused, so after a failed attempt that left
  // one, ClearLook must come first.
  if (p_->animation != nullptr || SetAnimation(animation, first, count) == 0) return 0;
  if (width <= 0) width = GetLookWidth();
  if (height <= 0) height = GetLookHeight();
  // Without a parameter of its own the creation hook receives the animation's name, which it must
  // not write through.
  return Create(name, width, height, event_target,
                param != nullptr ? param : const_cast<char*>(animation));
}

int GUI::CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height,
                             GUI* event_target, void* param) {
  return CreateWithAnimationEx(name, animation, 0, 0, width, height, event_target, param);
}

int GUI::CreateWithTextureEx(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t sw,
                             int32_t sh, int32_t a, int32_t b, int32_t width, int32_t height, GUI* event_target,
                             void* param) {
  // Same order and same rules as CreateWithAnimationEx, with an opaque texture and its name as the
  // fallback parameter.
  if (p_->animation != nullptr || SetTexture(texture, sx, sy, sw, sh, a, b, 255) == 0) return 0;
  if (width <= 0) width = GetLookWidth();
  if (height <= 0) height = GetLookHeight();
  return Create(name, width, height, event_target, param != nullptr ? param : const_cast<char*>(texture));
}

int GUI::CreateWithTexture(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                           GUI* event_target, void* param) {
  return CreateWithTextureEx(name, texture, sx, sy, sw, sh, 0, 0, 0, 0, event_target, param);
}

// --- look ---

namespace {

// The element's state, made on demand; null without memory.
AnimationState* LookState(AnimationState** slot) {
  if (*slot == nullptr) *slot = new (std::nothrow) AnimationState;
  return *slot;
}

}  // namespace

int GUI::SetAnimation(const char* name, int32_t first, int32_t count) {
  ResourceManager* manager = GetResourceManager();
  // The name is looked up before the state is touched, so an unknown name leaves the current look
  // as it was. A failure further down clears it.
  if (manager == nullptr || name == nullptr || manager->GetAnimation(name) == nullptr) return 0;
  AnimationState* state = LookState(&p_->animation);
  if (state == nullptr) return 0;
  if (manager->CreateAnimation(state, name, first, count) == 0) {
    state->Clear();
    return 0;
  }
  // Without being listed, the element could be passed over by the update walk and the animation
  // would stand still.
  ListWhenPlaying();
  return 1;
}

int GUI::SetTexture(const char* name, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t a, int32_t b,
                    int32_t alpha) {
  ResourceManager* manager = GetResourceManager();
  if (manager == nullptr || name == nullptr || manager->GetTexture(name) == nullptr) return 0;
  AnimationState* state = LookState(&p_->animation);
  if (state == nullptr) return 0;
  if (manager->CreateTextureAnimation(state, name, sx, sy, sw, sh, a, b, static_cast<uint8_t>(alpha)) == 0) {
    state->Clear();
    return 0;
  }
  ListWhenPlaying();
  return 1;
}

// drawnRect is left alone, so a later Refresh still invalidates the area where the look was.
int GUI::ClearLook() {
  if (p_->animation != nullptr) {
    p_->animation->Destroy();
    delete p_->animation;
    p_->animation = nullptr;
  }
  return 1;
}

int32_t GUI::GetLookWidth() const { return p_->animation != nullptr ? p_->animation->width() : 0; }
int32_t GUI::GetLookHeight() const { return p_->animation != nullptr ? p_->animation->height() : 0; }
int32_t GUI::GetFrameCount() const { return p_->animation != nullptr ? p_->animation->FrameCount() : 0; }
int32_t GUI::GetFrameIndex() const { return p_->animation != nullptr ? p_->animation->current_frame() : 0; }

int32_t GUI::SetFrame(int32_t frame, int play_sound) {
  if (p_->animation == nullptr) return 0;
  const int32_t result = p_->animation->SetFrame(frame, play_sound);
  ListWhenPlaying();
  return result;
}

int32_t GUI::PlayAnimation(int32_t times, int32_t step, int play_sound) {
  if (p_->animation == nullptr) return 0;
  const int32_t result = p_->animation->Play(times, step, play_sound);
  ListWhenPlaying();
  return result;
}

int32_t GUI::PlayAnimationFromStart(int32_t times, int32_t step, int play_sound) {
  if (p_->animation == nullptr) return 0;
  // The result is what Play returned; the rewind to frame 0 comes after it and does not change it.
  int32_t result = p_->animation->Play(times, step, play_sound);
  p_->animation->SetFrame(0, play_sound);
  ListWhenPlaying();
  return result;
}

void GUI::PauseAnimation(int flag) {
  if (p_->animation == nullptr) return;
  p_->animation->SetStopped(flag != 0);
  ListWhenPlaying();
}

void GUI::SetLookAlpha(int32_t value, int32_t mode, int32_t frame) {
  if (p_->animation == nullptr) return;
  p_->animation->SetAlpha(value, mode, frame);
  ListWhenPlaying();
}

// The caller can start or change the animation through the pointer without this element noticing,
// so handing it out counts as asking for updates.
AnimationState* GUI::GetAnimationState() const {
  if (p_->animation != nullptr) WantUpdates();
  return p_->animation;
}

int GUI::IsAnimationPlaying() const {
  return IsActive() && p_->animation != nullptr && p_->animation->IsPlaying();
}

// --- flags and fields ---

int GUI::SetFlag(uint8_t bit, int flag) {
  // The old state is returned as 0 or 1, whichever bit was asked for.
  int old = (p_->flags & bit) != 0;
  if (flag != 0)
    p_->flags |= bit;
  else
    p_->flags &= static_cast<uint8_t>(~bit);
  return old;
}

int GUI::SetVisible(int flag) {
  int old = SetFlag(kGuiVisible, flag);
  // Runs for hiding as well as showing: the area has to be drawn again in both cases, and the same
  // goes for the children.
  Refresh();
  return old;
}

int GUI::SetActive(int flag) {
  int old = SetFlag(kGuiActive, flag);
  // An inactive child leaves its parent's update list: listed again.
  if (flag != 0 && p_->updates) ListUpdates();
  Refresh();
  return old;
}

int GUI::SetDraggable(int flag) {
  const int old = SetFlag(kGuiDraggable, flag);
  // The drag is carried out by the update walk, so an element made draggable while the button is
  // held on it must be listed now.
  if (flag != 0 && GetUiState().buttonHolder[0] == this) ListUpdates();
  return old;
}

void GUI::SetName(const char* text) {
  // The last byte stays zero, so a long name is cut and still terminated. Lookups compare with the
  // cut name. Null gives an empty name.
  std::memset(p_->name, 0, sizeof(p_->name));
  if (text != nullptr) std::strncpy(p_->name, text, sizeof(p_->name) - 1);
}

HCURSOR GUI::SetCursor(HCURSOR cursor) {
  HCURSOR old = p_->cursor;
  p_->cursor = cursor;
  return old;
}

int32_t GUI::SetUserValue(int32_t value) {
  int32_t old = p_->userValue;
  p_->userValue = value;
  return old;
}

void GUI::GetPosition(int32_t* x, int32_t* y) const {
  if (x != nullptr) *x = p_->x;
  if (y != nullptr) *y = p_->y;
}

void GUI::GetScreenPosition(int32_t* x, int32_t* y) const {
  if (x != nullptr) *x = p_->screenX;
  if (y != nullptr) *y = p_->screenY;
}

RECT GUI::GetScreenRect() const {
  return RECT{p_->screenX, p_->screenY, p_->screenX + p_->width, p_->screenY + p_->height};
}

// All four edges count as inside: an element at 50 with width 100 accepts x from 50 to 150.
int GUI::ContainsPoint(int32_t x, int32_t y) const {
  return x >= p_->screenX && y >= p_->screenY && x <= p_->screenX + p_->width && y <= p_->screenY + p_->height;
}

// Rectangles that only touch do not meet, and out is then set to all zeros. A null other never
// meets.
int GUI::IntersectRect(const GUI* other, RECT* out) const {
  RECT result{};
  bool meet = false;
  if (other != nullptr) {
    RECT a = GetScreenRect();
    RECT b = other->GetScreenRect();
    result = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    meet = result.left < result.right && result.top < result.bottom;
    if (!meet) result = RECT{};
  }
  if (out != nullptr) *out = result;
  return meet;
}

// An element that is its own target would pass wheel and drag events to itself without end.
int GUI::SetEventTarget(GUI* target) {
  if (target == this) return 0;
  p_->eventTarget = target;
  return 1;
}

GUI* GUI::Notify(int32_t code, WPARAM wparam, LPARAM lparam) {
  GUI* receiver = GetEventTarget();
  if (receiver != nullptr) receiver->OnNotify(this, code, wparam, lparam);
  return receiver;
}

GUI* SendCommand(GUI* sender, GUI* receiver, int32_t code, WPARAM wparam, LPARAM lparam) {
  if (receiver != nullptr) receiver->OnCommand(sender, code, wparam, lparam);
  return receiver;
}

// --- geometry ---

int GUI::SetPosition(int32_t x, int32_t y) {
  // The hook may rewrite x and y, so everything below uses its values and not the caller's.
  if (OnMoving(&x, &y) == 0) return 0;
  p_->x = x;
  p_->y = y;
  GUI* parent = p_->parent;
  p_->screenX = x + (parent != nullptr ? parent->p_->screenX : 0);
  p_->screenY = y + (parent != nullptr ? parent->p_->screenY : 0);
  // Giving each child its unchanged relative position makes it work out its screen position from
  // the new one, down the whole subtree. With this element at screen x 100, a child at 10 lands at
  // 110. Each child's OnMoving is asked too.
  for (GUI* child : std::deque<GUI*>(p_->children)) child->SetPosition(child->p_->x, child->p_->y);
  return 1;
}

int GUI::SetScreenPosition(int32_t x, int32_t y) {
  // Turns the screen distance into a relative one: at screen x 110 and relative x 10, a move to
  // screen x 130 gives 130 - 110 + 10 = 30.
  return SetPosition(x - p_->screenX + p_->x, y - p_->screenY + p_->y);
}

// A width or height of 0 or less keeps the current one, but the stretch flag is set from its
// argument on every call, so passing 0 turns stretching off.
int GUI::SetSize(int32_t width, int32_t height, int32_t stretch) {
  if (OnSizing(&width, &height, &stretch) == 0) return 0;
  SetFlag(kGuiStretch, stretch & 1);
  if (width > 0) p_->width = width;
  if (height > 0) p_->height = height;
  return OnSize(p_->width, p_->height);
}

// A null other means the root, and without a root the result is 0. An axis that isn't centred goes
// to the other's edge plus the offset. Centring 200 wide on 800 wide at screen x 0 with dx 10
// gives 300 + 10 = 310.
int32_t GUI::CenterOnAxes(const GUI* other, int32_t dx, int32_t dy, bool horizontal, bool vertical) {
  if (other == nullptr) other = GetUiState().root;
  if (other == nullptr) return 0;
  const GuiProperties* o = other->p_;
  int32_t x = horizontal ? (o->width - p_->width) / 2 + o->screenX + dx : o->screenX + dx;
  int32_t y = vertical ? (o->height - p_->height) / 2 + o->screenY + dy : o->screenY + dy;
  return SetScreenPosition(x, y);
}

int GUI::CenterOn(const GUI* other, int32_t dx, int32_t dy) { return CenterOnAxes(other, dx, dy, true, true); }
int GUI::CenterHorizontally(const GUI* other, int32_t dx, int32_t dy) {
  return CenterOnAxes(other, dx, dy, true, false);
}
int GUI::CenterVertically(const GUI* other, int32_t dx, int32_t dy) {
  return CenterOnAxes(other, dx, dy, false, true);
}

// Invalidates the area last shown as well as the current one, so it works both before and after a
// change. Without a look the old rectangle is kept.
void GUI::UpdateDrawnRect() {
  Invalidate(p_->drawnRect);
  RECT target;
  if (TargetRect(&target)) {
    Invalidate(target);
    p_->drawnRect = target;
  }
}

void GUI::Refresh() {
  UpdateDrawnRect();
  for (GUI* child : std::deque<GUI*>(p_->children)) child->Refresh();
}

// --- children ---

int GUI::AttachChild(GUI* child, int32_t x, int32_t y, std::deque<GUI*>::iterator at) {
  // Taking its own parent as a child would close a loop that the walks up and down the tree could
  // not leave.
  if (child == nullptr || child == this || child == p_->parent || HasChild(child)) return 0;
  // A child of another element would sit in two lists and be deleted twice.
  if (child->p_->parent != nullptr) return 0;
  // Kept as an index because CanAddChild and the move hooks may change the list and invalidate the
  // iterator. It is limited to the list's size when used.
  size_t index = static_cast<size_t>(at - p_->children.begin());
  if (CanAddChild(child, x, y) == 0) return 0;
  // The parent is set before the position, since SetPosition adds the parent's screen position.
  child->p_->parent = this;
  child->SetPosition(x, y);
  p_->children.insert(p_->children.begin() + static_cast<std::ptrdiff_t>(std::min(index, p_->children.size())),
                      child);
  // Makes Snapshot rebuild the child vector and the update list before the next walk uses them.
  p_->flags |= kGuiChildrenChanged;
  p_->flags2 |= kHasChildren;
  // Listed when the snapshot is made again.
  if (child->p_->updates) ListUpdates();
  return 1;
}

int GUI::AddChild(GUI* child, int32_t x, int32_t y) { return AttachChild(child, x, y, p_->children.end()); }

int GUI::InsertChild(GUI* child, int32_t x, int32_t y, GUI* anchor, int after) {
  // An anchor that is null or not a child here puts the new child at the end. The index and name
  // variants rely on this when their lookup finds nothing.
  auto it = std::find(p_->children.begin(), p_->children.end(), anchor);
  if (anchor == nullptr || it == p_->children.end()) return AddChild(child, x, y);
  return AttachChild(child, x, y, after != 0 ? it + 1 : it);
}

int GUI::InsertChildAt(GUI* child, int32_t x, int32_t y, int32_t index, int after) {
  return InsertChild(child, x, y, GetChild(index), after);
}

int GUI::InsertChildByName(GUI* child, int32_t x, int32_t y, const char* name, int after) {
  return InsertChild(child, x, y, FindChild(name), after);
}

// Asks no hook and invalidates nothing; callers do that first. The event target is cleared along
// with the parent, even if it was some other element.
void GUI::DetachChild(GUI* child) {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  if (it != p_->children.end()) p_->children.erase(it);
  if (p_->children.empty()) p_->flags2 &= static_cast<uint8_t>(~kHasChildren);
  p_->flags |= kGuiChildrenChanged;
  child->p_->parent = nullptr;
  child->p_->eventTarget = nullptr;
}

// Null is returned both for a refusal and for a child handed over to be destroyed; only a child
// that was removed and kept is returned.
GUI* GUI::RemoveChild(GUI* child, int destroy) {
  if (child == nullptr || !HasChild(child) || CanRemoveChild(child, destroy) == 0) return nullptr;
  // The area is invalidated while the child is still attached, and the roles go before the child
  // does.
  child->Refresh();
  ForgetRoles(child);
  DetachChild(child);
  if (destroy != 0) {
    DeleteLater(child);
    return nullptr;
  }
  return child;
}

int GUI::RemoveChildByName(const char* name, int all, int destroy) {
  if (name == nullptr) return 0;
  int removed = 0;
  for (GUI* child : std::deque<GUI*>(p_->children)) {
    if (std::strcmp(child->p_->name, name) != 0) continue;
    // Hooks run by an earlier removal may have taken this child out already. CanRemoveChild is
    // asked here and again inside RemoveChild, so its answer should not depend on the number of
    // calls.
    if (HasChild(child) && CanRemoveChild(child, destroy) != 0) {
      RemoveChild(child, destroy);
      ++removed;
    }
    // With all at 0 the first child of that name ends the search, even if its removal was refused.
    if (all == 0) break;
  }
  return removed;
}

// Only CanRemoveAllChildren is asked; the children's removal is not checked one by one.
int GUI::RemoveAllChildren(int destroy) {
  if (CanRemoveAllChildren(destroy) == 0) return 0;
  std::deque<GUI*> children;
  // The list is emptied first, so code called from the loop already sees an element without
  // children and cannot disturb the loop.
  children.swap(p_->children);
  p_->flags2 &= static_cast<uint8_t>(~kHasChildren);
  for (GUI* child : children) {
    child->Refresh();
    ForgetRoles(child);
    child->p_->parent = nullptr;
    child->p_->eventTarget = nullptr;
    if (destroy != 0) DeleteLater(child);
  }
  p_->flags |= kGuiChildrenChanged;
  return 1;
}

// An element without a parent is returned as it is, and destroy has no effect on it.
GUI* GUI::RemoveFromParent(int destroy) {
  return p_->parent != nullptr ? p_->parent->RemoveChild(this, destroy) : this;
}

// The end of the list is the front: it is painted last, over its siblings, and hit-tested first.
// SendToBack uses the other end.
int GUI::BringToFront() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return 0;
  auto& list = parent->p_->children;
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_back(this);
  parent->p_->flags |= kGuiChildrenChanged;
  Refresh();
  return 1;
}

int GUI::SendToBack() {
  GUI* parent = p_->parent;
  if (parent == nullptr) return 0;
  auto& list = parent->p_->children;
  list.erase(std::find(list.begin(), list.end(), this));
  list.push_front(this);
  parent->p_->flags |= kGuiChildrenChanged;
  Refresh();
  return 1;
}

void GUI::ReverseChildren() {
  std::reverse(p_->children.begin(), p_->children.end());
  p_->flags |= kGuiChildrenChanged;
}

// Looks at direct children only and returns the first match from the back.
GUI* GUI::FindChild(const char* name) const {
  if (name == nullptr) return nullptr;
  for (GUI* child : p_->children)
    if (std::strcmp(child->p_->name, name) == 0) return child;
  return nullptr;
}

GUI* GUI::GetChild(int32_t index) const {
  return index >= 0 && index < GetChildCount() ? p_->children[static_cast<size_t>(index)] : nullptr;
}

// Null starts at the first child. The last child, or an element that is not a child here, gives
// null, which ends a loop over the children. GetPrevChild mirrors this from the last child.
GUI* GUI::GetNextChild(const GUI* child) const {
  if (child == nullptr) return GetChild(0);
  int32_t index = GetChildIndex(child);
  return index < 0 ? nullptr : GetChild(index + 1);
}

GUI* GUI::GetPrevChild(const GUI* child) const {
  if (child == nullptr) return GetChild(GetChildCount() - 1);
  int32_t index = GetChildIndex(child);
  return index <= 0 ? nullptr : GetChild(index - 1);
}

int32_t GUI::GetChildIndex(const GUI* child) const {
  auto it = std::find(p_->children.begin(), p_->children.end(), child);
  return it == p_->children.end() ? -1 : static_cast<int32_t>(it - p_->children.begin());
}

int GUI::HasChild(const GUI* child) const { return child != nullptr && GetChildIndex(child) >= 0; }

GUI* GUI::FindElementAt(int32_t x, int32_t y) {
  // A child is reached only through its parent's area, so any part of it that sticks out cannot be
  // hit.
  if (!ContainsPoint(x, y)) return nullptr;
  // A custom test decides alone, with coordinates relative to the element. The children are not
  // searched, and a null result means no hit.
  if (HasCustomHitTest()) return HitTest(x - p_->screenX, y - p_->screenY);
  // Backwards, so that of overlapping children the one painted on top is found. Hidden and
  // disabled ones let the point through to what lies behind them.
  for (auto it = p_->children.rbegin(); it != p_->children.rend(); ++it) {
    GUI* child = *it;
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (GUI* hit = child->FindElementAt(x, y); hit != nullptr) return hit;
  }
  return this;
}

// --- movement ---

void GUI::PushMoveStep(int32_t dx, int32_t dy) {
  // Steps are distances, not positions, and OnUpdate takes one from the front on each call.
  p_->moveQueue.push_back(POINT{dx, dy});
  ListUpdates();
}

void GUI::PushMoveStepFront(int32_t dx, int32_t dy) {
  p_->moveQueue.push_front(POINT{dx, dy});
  ListUpdates();
}

int GUI::QueueMove(int curve, int32_t x, int32_t y, int32_t steps, int append) {
  if (steps <= 0) return 0;
  ListUpdates();
  auto& queue = p_->moveQueue;
  // Nothing to travel, but the empty step still makes OnMoveFinished run on an update, as after a
  // real move.
  if (x == p_->x && y == p_->y) {
    queue.push_back(POINT{0, 0});
    return 1;
  }
  POINT start{p_->x, p_->y};
  // An appended move starts where the queued steps will end: at 10 with two steps of 5 waiting, it
  // starts at 20.
  if (append != 0) {
    for (const POINT& step : queue) {
      start.x += step.x;
      start.y += step.y;
    }
  } else {
    queue.clear();
  }
  ::engine::AppendMoveSteps(queue, static_cast<::engine::MoveCurve>(curve), start, POINT{x, y}, steps);
  return 1;
}

int GUI::MoveLinear(int32_t x, int32_t y, int32_t steps, int append) {
  return QueueMove(static_cast<int>(::engine::MoveCurve::kLinear), x, y, steps, append);
}
int GUI::MoveAccelerated(int32_t x, int32_t y, int32_t steps, int append) {
  return QueueMove(static_cast<int>(::engine::MoveCurve::kAccelerated), x, y, steps, append);
}
int GUI::MoveDecelerated(int32_t x, int32_t y, int32_t steps, int append) {
  return QueueMove(static_cast<int>(::engine::MoveCurve::kDecelerated), x, y, steps, append);
}

// --- walks ---

std::shared_ptr<std::vector<GUI*>> GUI::Snapshot() {
  // Rebuilds only after the children changed. A new vector is made and the old one is not altered,
  // so a walk holding the old one can carry on with it.
  if ((p_->flags & kGuiChildrenChanged) || p_->childSnapshot == nullptr) {
    p_->childSnapshot = std::make_shared<std::vector<GUI*>>(p_->children.begin(), p_->children.end());
    p_->flags &= static_cast<uint8_t>(~kGuiChildrenChanged);
    p_->updateList.clear();
    // Places are added in rising order, which keeps the update list sorted for the binary searches
    // made on it.
    for (uint32_t i = 0; i < p_->children.size(); ++i) {
      GuiProperties* c = p_->children[i]->p_;
      c->snapshotIndex = i;
      if (c->updates) p_->updateList.push_back(i);
    }
  }
  return p_->childSnapshot;
}

// The slot's function for this element against the base's: a class that
// does not override the update has the base's in its table.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool GUI::HasOwnUpdate() const {
  using Update = int (*)(GUI*, float);
  // The conversion reads the function from this object's own table, so the comparison sees the
  // override of the actual class.
  GUI* self = const_cast<GUI*>(this);
  return (Update)(self->*(&GUI::OnUpdate)) != (Update)(&GUI::OnUpdate);
}
#pragma GCC diagnostic pop
#else
// Where the comparison isn't available each element is taken to have its own update. It then stays
// listed unless RestOwnUpdate was called, which costs time but misses no update.
bool GUI::HasOwnUpdate() const { return true; }
#endif

namespace {

// The child's place goes into the parent's update list when the parent's
// snapshot holds it there (else the list is made again before it is used).
void ListForUpdates(GuiProperties* parent, const GUI* child, uint32_t place) {
  const std::vector<GUI*>* walk = parent->childSnapshot.get();
  if (walk == nullptr || place >= walk->size() || (*walk)[place] != child) return;
  auto& list = parent->updateList;
  // Inserted in order and only once, so the list stays sorted and a child is not visited twice.
  auto it = std::lower_bound(list.begin(), list.end(), place);
  if (it == list.end() || *it != place) list.insert(it, place);
}

}  // namespace

void GUI::ListUpdates() const {
  p_->updates = true;
  // Above an element that has work every element has, but during a walk,
  // where the elements on the way are cleared until they are done.
  for (const GUI* at = this; at->p_->parent != nullptr; at = at->p_->parent) {
    GuiProperties* up = at->p_->parent->p_;
    ListForUpdates(up, at, at->p_->snapshotIndex);
    // An ancestor that is already marked has the path above it marked too, so the climb can stop.
    if (up->updates) break;
    up->updates = true;
  }
}

void GUI::ListWhenPlaying() const {
  if (p_->animation != nullptr && p_->animation->IsPlaying()) ListUpdates();
}

void GUI::WantUpdates() const {
  // Cancels a rest asked for earlier in the same update, so the element is visited again next
  // frame.
  p_->ownUpdateRests = false;
  ListUpdates();
}

void GUI::RestOwnUpdate(const std::type_info& asking) {
  // The exact type must match: when a derived class calls a base update that asks for rest, the
  // derived class's own work keeps running. UpdateTree clears the flag before each OnUpdate, so
  // the rest must be asked for every time.
  if (typeid(*this) == asking) p_->ownUpdateRests = true;
}

void GUI::UpdateTree(float seconds) {
  // Nothing here or below has work: the subtree is left out.
  if (!p_->updates) return;
  // What gives work during the walk sets it again.
  p_->updates = false;
  p_->ownUpdateRests = false;
  // The element updates before its children, and the drag comes last, so the position from the
  // mouse wins over a queued move step.
  const bool children = OnUpdate(seconds) != 0;
  if (children) UpdateChildren(seconds);
  UiState& ui = GetUiState();
  const bool dragged = ui.buttonHolder[0] == this && IsDraggable();
  if (dragged) {
    // Keeps the grabbed point under the mouse: grabbed 12 pixels in, with the mouse at 300, the
    // left edge goes to 288.
    int32_t x = ui.lastMouse.x - ui.grabOffset.x;
    int32_t y = ui.lastMouse.y - ui.grabOffset.y;
    if (x != p_->screenX || y != p_->screenY) {
      OnDragging(&x, &y);
      SetScreenPosition(x, y);
      // Bit 0 records that the press turned into a drag; a new left press clears it.
      p_->flags2 |= 1;
    }
  }
  // An update that left its children out decides again next frame.
  const AnimationState* look = p_->animation;
  // Any one of these is a reason to be visited next frame. With none of them the element stays
  // unmarked and its whole subtree is skipped until something calls ListUpdates.
  if (!children || dragged || (!p_->ownUpdateRests && HasOwnUpdate()) || (look != nullptr && look->IsPlaying()) ||
      !p_->moveQueue.empty() || !p_->updateList.empty())
    ListUpdates();
}

// Only hints to the processor, with no effect on results. The separate passes let one pass's loads
// run together before the next pass reads through those pointers.
void GUI::PrefetchChildren(const std::vector<GUI*>& list, const std::vector<uint32_t>& places) {
  for (uint32_t i : places)
    if (GUI* child = list[i]; child != nullptr) __builtin_prefetch(child);
  for (uint32_t i : places) {
    GUI* child = list[i];
    if (child == nullptr) continue;
    const GuiProperties* p = child->p_;
    __builtin_prefetch(p);
    __builtin_prefetch(&p->moveQueue);
    __builtin_prefetch(&p->children);
  }
  for (uint32_t i : places)
    if (GUI* child = list[i]; child != nullptr)
      if (const AnimationState* look = child->p_->animation; look != nullptr) look->Prefetch();
}

void GUI::PrefetchFrames(const std::vector<GUI*>& list) {
  // In steps, each asking for the whole list's next lines at once.
  for (GUI* child : list)
    if (child != nullptr) __builtin_prefetch(child);
  for (GUI* child : list)
    if (child != nullptr) __builtin_prefetch(child->p_);
  for (GUI* child : list)
    if (child != nullptr && child->IsVisible())
      if (const AnimationState* look = child->p_->animation; look != nullptr) look->Prefetch();
  for (GUI* child : list)
    if (child != nullptr && child->IsVisible())
      if (const AnimationState* look = child->p_->animation; look != nullptr) look->PrefetchFrameSlot();
  for (GUI* child : list)
    if (child != nullptr && child->IsVisible())
      if (const AnimationState* look = child->p_->animation; look != nullptr) look->PrefetchFrameView();
}

void GUI::UpdateChildren(float seconds) {
  // The flag spares a childless element from building a snapshot.
  if ((p_->flags2 & kHasChildren) == 0) {
    p_->updateList.clear();
    return;
  }
  // Held: a handler may change the children (and make the snapshot again).
  const std::shared_ptr<std::vector<GUI*>> walk = Snapshot();
  PrefetchChildren(*walk, p_->updateList);
  // The listed children in order; one listed during the walk at a later
  // place is visited in it too.
  for (size_t next = 0;;) {
    size_t i = next;
    // The places in updateList refer to the current snapshot, so they fit this walk only while it
    // is still the same vector.
    if (p_->childSnapshot == walk) {
      const auto& list = p_->updateList;
      // Searched afresh each time because a child's update may alter the list. With {1, 4, 7},
      // after place 1 a newly listed 3 comes next, while a newly listed 0 waits for the next
      // frame.
      const auto it = std::lower_bound(list.begin(), list.end(), static_cast<uint32_t>(next));
      if (it == list.end()) break;
      i = *it;
    } else {
      // A nested walk made the list again for newer children: the rest of
      // this walk's children are looked at one by one.
      while (i < walk->size() && ((*walk)[i] == nullptr || !(*walk)[i]->p_->updates)) ++i;
      if (i >= walk->size()) break;
    }
    next = i + 1;
    GUI* child = (*walk)[i];
    // An entry is null when that child was deleted during the walk.
    if (child != nullptr && child->IsActive()) child->UpdateTree(seconds);
  }
  // Children that left, rest or are inactive are no longer listed (an
  // inactive one is listed again when it becomes active).
  const std::vector<GUI*>& now = *p_->childSnapshot;
  auto& list = p_->updateList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](uint32_t i) {
                              const GUI* child = i < now.size() ? now[i] : nullptr;
                              return child == nullptr || !child->p_->updates || !child->IsActive();
                            }),
             list.end());
}

void GUI::Repaint() {
  // The element paints before its children, so they appear on top of it.
  if (OnPaint(p_->screenX, p_->screenY, p_->width, p_->height) != 0) PaintChildren();
}

void GUI::PaintChildren() {
  if ((p_->flags2 & kHasChildren) == 0) return;
  const std::shared_ptr<std::vector<GUI*>> walk = Snapshot();
  PrefetchFrames(*walk);
  for (GUI* child : *walk)
    if (child != nullptr && child->IsVisible()) child->Repaint();
}

// --- roles and mouse ---

GUI* GUI::Activate() {
  UiState& ui = GetUiState();
  GUI* old = ui.active;
  // The role changes hands before the old holder is told, so its handler already sees the new
  // active element. OnActivate(1) runs even if this element was active before, and old is then the
  // element itself.
  if (old != this) {
    ui.active = this;
    if (old != nullptr) old->OnActivate(0, this);
  }
  OnActivate(1, old);
  return old;
}

GUI* GUI::SetModal() {
  UiState& ui = GetUiState();
  GUI* old = ui.modal;
  // Unlike in Activate, the old holder is told while it still has the role. SetFocus keeps the
  // same order.
  if (old != nullptr && old != this) old->OnModal(0);
  ui.modal = this;
  OnModal(1);
  // A modal element is also the active one; the check avoids a second OnActivate when it already
  // is.
  if (ui.active != this) Activate();
  return old;
}

GUI* GUI::SetFocus() {
  UiState& ui = GetUiState();
  GUI* old = ui.focus;
  if (old != nullptr && old != this) old->OnFocus(0);
  ui.focus = this;
  OnFocus(1);
  return old;
}

int GUI::DispatchMouse() {
  UiState& ui = GetUiState();
  // 0 means the point is outside and nothing was done. Inside, the result is 1 even for a message
  // that isn't handled.
  if (!ContainsPoint(ui.mouse.x, ui.mouse.y)) return 0;
  const int32_t x = ui.mouse.x - p_->screenX;
  const int32_t y = ui.mouse.y - p_->screenY;
  using Slot = void (GUI::*)(int32_t, int32_t, int32_t);
  // Activates the element first. A holder left from an earlier press, which may be this element,
  // gets a cancel before the new press is reported and recorded.
  auto press = [&](int kind, Slot slot) {
    Activate();
    if (GUI* old = ui.buttonHolder[kind]; old != nullptr) (old->*slot)(0, 0, kButtonCancelled);
    (this->*slot)(x, y, kButtonPressed);
    ui.buttonHolder[kind] = this;
  };
  auto release = [&](int kind, Slot slot) {
    (this->*slot)(x, y, kButtonReleased);
    // Read after the released handler, which may have removed elements and so cleared the role. A
    // click is reported only if the press was here too and, for the left button, did not become a
    // drag; another holder gets a cancel instead.
    GUI* holder = ui.buttonHolder[kind];
    if (holder == nullptr) return;
    if (holder != this)
      (holder->*slot)(0, 0, kButtonCancelled);
    else if (kind != 0 || !WasDragged())
      (this->*slot)(x, y, kButtonClicked);
  };
  switch (ui.message) {
    case WM_MOUSEMOVE:
      if (ui.hover == this) {
        OnMouseMove(x, y);
      } else {
        // The old element's leave comes before this one's enter, and the default cursor is set
        // first so that the old element's cursor does not stay.
        if (GUI* old = ui.hover; old != nullptr) old->OnMouseLeave();
        ::SetCursor(ui.defaultCursor);
        if (p_->cursor != 0) ::SetCursor(p_->cursor);
        OnMouseEnter();
        ui.hover = this;
      }
      break;
    case WM_LBUTTONDOWN:
      press(0, &GUI::OnLButton);
      // Set after press, whose handlers may reset the offset when they remove the held element.
      ui.grabOffset = POINT{x, y};
      p_->flags2 &= static_cast<uint8_t>(~1);
      if (IsDraggable()) ListUpdates();  // the walk drags it
      break;
    case WM_LBUTTONUP: {
      release(0, &GUI::OnLButton);
      // Read again, since the handlers run by release may have removed the holder. The element
      // dragged may also be a different one from the element under the mouse.
      GUI* holder = ui.buttonHolder[0];
      if (holder != nullptr && holder->IsDraggable() && ui.grabOffset.x >= 0 && ui.grabOffset.y >= 0) {
        if (holder->WasDragged()) holder->OnDragEnd();
        ui.grabOffset = POINT{-1, -1};
        // If OnDragEnd removed the holder, the role is empty by now and the element must not be
        // touched.
        if (ui.buttonHolder[0] == holder) holder->p_->flags2 &= static_cast<uint8_t>(~1);
      }
      ui.buttonHolder[0] = nullptr;
      break;
    }
    case WM_LBUTTONDBLCLK: OnLButton(x, y, kButtonDoubleClick); break;
    case WM_RBUTTONDOWN: press(1, &GUI::OnRButton); break;
    case WM_MBUTTONDOWN: press(2, &GUI::OnMButton); break;
    case WM_RBUTTONUP:
      release(1, &GUI::OnRButton);
      ui.buttonHolder[1] = nullptr;
      break;
    case WM_MBUTTONUP:
      release(2, &GUI::OnMButton);
      ui.buttonHolder[2] = nullptr;
      break;
    case WM_RBUTTONDBLCLK: OnRButton(x, y, kButtonDoubleClick); break;
    case WM_MBUTTONDBLCLK: OnMButton(x, y, kButtonDoubleClick); break;
    // The high word holds the wheel distance. One notch forward is 120 and gives 1; one notch back
    // is -120, read here as 0xFF88, and gives 0.
    case WM_MOUSEWHEEL: OnMouseWheel(x, y, ((ui.wParam >> 16) & 0xFFFF) == 120 ? 1 : 0); break;
    default: break;
  }
  return 1;
}

}  // namespace doudizhu::engine
