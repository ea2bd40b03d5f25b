// The element base of this generation: a window-less element under a
// GuiShell with its private property record, 76 virtual operations in slot
// order, a look (this generation's AnimationState), a movement queue and
// notifications towards its event target (else its parent).
#pragma once

#include "chess/engine/animation_state.h"
#include "engine/app/type_info.h"
#include "platform/wintypes.h"
#include "platform/user/winuser.h"
#include "chess/engine/sound.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chess::engine {

using ::engine::EngineTypeInfo;

class GUI;
class GuiShell;
class ISurface;

// Notification codes of the element base.
enum GuiNotify : uint32_t {
  kNotifyMouseEnter = 33,
  kNotifyMouseLeave = 35,
  kNotifyLButton = 36,
  kNotifyRButton = 37,
  kNotifyMButton = 38,
  kNotifyShellRole = 128,
  kNotifyAnimationEnd = 224,
  kNotifyMoveFinished = 240,
};

// States of OnLButton, OnRButton and OnMButton.
enum ButtonState : int32_t {
  kButtonUp = 0,
  kButtonDown = 1,
  kButtonClick = 2,
  kButtonDoubleClick = 3,
  kButtonReleasedElsewhere = 4,
};

// Button codes of OnButtonPressed and the released hooks.
enum ShellButton : int32_t { kShellButtonLeft = 1, kShellButtonRight = 2, kShellButtonMiddle = 4 };

// Shell roles of this generation.
enum ShellRole : int32_t {
  kRoleCallback = 0,
  kRoleFocus = 1,
  kRoleTooltip = 2,
  kRoleActive = 3,
  kRoleModal = 4,
  kRolePopup = 5,
  kRoleTopPopup = 6,
  kRoleCount = 7,
};

// Style bits.
inline constexpr uint8_t kStyleVisible = 0x01, kStyleUpdates = 0x02, kStyleEnabled = 0x04, kStyleOwnHitTest = 0x08,
                         kStyleTooltipTest = 0x10, kStyleStretch = 0x20, kStyleDraggable = 0x40;

enum LookKind : int32_t { kLookNone = 0, kLookPlain = 1, kLookTexture = 2, kLookAnimation = 3 };

// What the realize hook (slot 20) is handed.
struct GuiCreationRecord {
  int32_t lookKind = kLookNone;
  char lookName[260] = {};
  uint32_t userValue = 0;
};

// What every frame's update pass reads comes first (the first two cache
// lines), then what the paint pass adds, then the rest.
struct GuiProperties {
  uint8_t style = kStyleVisible | kStyleUpdates | kStyleEnabled;
  bool created = false;
  bool realized = false;
  bool inHitAnswer = false;
  bool inTooltipAsk = false;
  bool childrenChanged = false;
  // The subtree may have update work (the element's own or a descendant's).
  bool updates = true;
  // The element's own update had nothing to do and waits for WantUpdates.
  bool ownUpdateRests = false;
  std::unique_ptr<AnimationState> animation;
  std::vector<GUI*> children;  // drawing order, last topmost
  std::vector<GUI*> deletions;
  std::deque<POINT> moves;
  int32_t screenX = 0, screenY = 0;
  int32_t width = 0, height = 0;
  RECT drawn = {0, 0, 0, 0};  // where the look was last drawn (screen)
  std::vector<GUI*> updateList;
  BOOL (*updateRestedBy)(GUI*, float) = nullptr;
  // The paint pass's copy of the children and the places of the visible
  // ones in it, made again when the children or their visibility changed.
  std::vector<GUI*> paintList;
  std::vector<uint32_t> paintShown;
  uint32_t childrenVersion = 0;
  uint32_t paintVersion = ~0u;
  uint32_t painting = 0;  // paint passes of the children under way
  int32_t x = 0, y = 0;
  HCURSOR cursor = 0;
  GUI* eventTarget = nullptr;
  GUI* parent = nullptr;
  GuiShell* shell = nullptr;
  std::string name;
  GuiCreationRecord creation;

  void NoteChildrenChanged() {
    childrenChanged = true;
    ++childrenVersion;
  }
};

class GUI {
 public:
  GUI();
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // --- virtual operations, in slot order ---
  virtual const EngineTypeInfo* GetTypeInfo() const;  // 0
  // 1: deferred deletions are carried out, every child is deleted.
  virtual ~GUI();
  // 2 to 6
#include "engine/gui/gui_slots_create.h"
  virtual BOOL SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);  // 7
  virtual int32_t GetX();                                                          // 8
  virtual int32_t GetY();
  virtual int32_t GetRight();
  virtual int32_t GetBottom();
  virtual int32_t GetWidth();
  virtual int32_t GetHeight();  // 13
  // 14 to 28 (slot 20 hands the user value in the creation record)
#include "engine/gui/gui_slots_passes.h"
  virtual void OnParentSize(int32_t width, int32_t height);  // 29
  virtual void OnShow(BOOL visible);                         // 30: every child's 31
  virtual void OnParentShow(BOOL visible);                   // 31
  virtual void OnParentEvent(uint32_t value);                // 32: every child's 33
  virtual void OnEventFromParent(uint32_t value);            // 33
  virtual void OnEnable(BOOL enabled);                       // 34: every child's 35
  virtual void OnParentEnable(BOOL enabled);                 // 35
  virtual void OnRemoved(BOOL destroy);                      // 36
  virtual void OnShellRole(int32_t role, BOOL gained);       // 37: kNotifyShellRole
  virtual void OnMoveFinished();                             // 38: kNotifyMoveFinished
  virtual void OnAnimationEnd();                             // 39: kNotifyAnimationEnd
  // 40 to 44: every child's same slot.
  virtual void OnWindowEnter();
  virtual void OnWindowLeave();
  virtual void OnButtonPressed(int32_t button, int32_t x, int32_t y);
  virtual void OnButtonReleasedInside(int32_t button, int32_t x, int32_t y);
  virtual void OnButtonReleasedOutside(int32_t button, int32_t x, int32_t y);
  virtual void OnMouseEnter();                                        // 45
  virtual void OnMouseLeave();                                        // 46
  virtual void OnMouseMove(int32_t x, int32_t y);                     // 47
  virtual void OnLButton(int32_t x, int32_t y, int32_t state);        // 48
  virtual void OnRButton(int32_t x, int32_t y, int32_t state);        // 49
  virtual void OnMButton(int32_t x, int32_t y, int32_t state);        // 50
  virtual void OnMouseEvent(int32_t x, int32_t y, uint32_t code);     // 51: the parent's
  virtual void OnMouseWheel(int32_t x, int32_t y, BOOL up);           // 52: the parent's
  virtual void OnDragging(POINT* delta);                              // 53: target's 67
  virtual void OnDragged();                                           // 54: target's 68
  virtual void OnDragEnd();                                           // 55: target's 69
  virtual void OnFrameSet(int32_t frame, int32_t previous);           // 56
  virtual void OnPlaybackTick(int32_t frame, int32_t previous);       // 57
  virtual void OnLookCleared();                                       // 58
  virtual void OnAnimationSet(const char* name, int32_t first, int32_t count, BOOL fit);  // 59
  virtual void OnTextureSet(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t offset_x,
                            int32_t offset_y, int32_t alpha, int32_t blend, BOOL fit);  // 60
  virtual void OnKeyDown(WPARAM wparam, LPARAM lparam);     // 61
  virtual void OnKeyUp(WPARAM wparam, LPARAM lparam);       // 62
  virtual void OnChar(WPARAM wparam, LPARAM lparam);        // 63
  virtual void OnSysKeyDown(WPARAM wparam, LPARAM lparam);  // 64
  virtual void OnSysKeyUp(WPARAM wparam, LPARAM lparam);    // 65
  virtual void OnSysChar(WPARAM wparam, LPARAM lparam);     // 66
  virtual void OnChildDragging(GUI* child, POINT* delta);   // 67
  virtual void OnChildDragged(GUI* child);                  // 68
  virtual void OnChildDragEnd(GUI* child);                  // 69
  virtual void OnTooltipTarget(GUI* element);               // 70
  virtual void OnTooltipHover(GUI* element);                // 71
  virtual LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);  // 72
  virtual LRESULT Reserved73(WPARAM a, WPARAM b, LPARAM c, LPARAM d);                  // 73
  virtual LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam);            // 74
  // 75: the callback element's hook of every shell message.
  virtual LRESULT OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled);

  static const EngineTypeInfo kTypeInfo;
  bool IsKindOf(const EngineTypeInfo* kind) const { return ::engine::TypeInfoIsKindOf(GetTypeInfo(), kind); }

  // --- tree ---
  BOOL AddChild(GUI* child, int32_t x, int32_t y);
  // The child (0 when it is not a child); destroy: deleted at the next
  // UpdateChildren.
  GUI* RemoveChild(GUI* child, BOOL destroy);
  GUI* RemoveFromParent(BOOL destroy);
  int32_t RemoveAllChildren(BOOL destroy);
  GUI* GetParent() const { return p_->parent; }
  GUI* GetNextChild(GUI* after) const;  // null: the first (bottom) child
  GUI* GetLastChild(GUI* before) const;  // null: the topmost child
  int32_t IndexOfChild(const GUI* child) const;
  int32_t GetChildCount() const { return static_cast<int32_t>(p_->children.size()); }
  bool Contains(const GUI* element) const;  // itself or a descendant
  BOOL BringToFront();
  // Below every sibling (drawn first).
  BOOL SendToBack();
  BOOL CenterOn(GUI* other, int32_t dx, int32_t dy);  // null: the shell

  // --- geometry ---
  BOOL SetPosition(int32_t x, int32_t y);
  BOOL SetSize(int32_t width, int32_t height);
  int32_t GetScreenX() const { return p_->screenX; }
  int32_t GetScreenY() const { return p_->screenY; }
  RECT GetScreenRect() const { return {p_->screenX, p_->screenY, p_->screenX + p_->width, p_->screenY + p_->height}; }

  // --- state ---
  BOOL Show(BOOL visible);
  BOOL IsVisible() const { return (p_->style & kStyleVisible) != 0; }
  BOOL Enable(BOOL enabled);
  BOOL IsEnabled() const { return (p_->style & kStyleEnabled) != 0; }
  BOOL SetUpdates(BOOL on) { return SetStyleBit(kStyleUpdates, on); }
  BOOL SetCaptureHits(BOOL on) { return SetStyleBit(kStyleOwnHitTest, on); }
  BOOL SetTooltipTest(BOOL on) { return SetStyleBit(kStyleTooltipTest, on); }
  BOOL SetStretch(BOOL on) { return SetStyleBit(kStyleStretch, on); }
  BOOL IsStretched() const { return (p_->style & kStyleStretch) != 0; }
  // Bit 6: the shell drags the element with the left button.
  BOOL SetDragFlag2(BOOL on) { return SetStyleBit(kStyleDraggable, on); }
  BOOL IsDraggable() const { return (p_->style & kStyleDraggable) != 0; }
  BOOL IsCreated() const { return p_->created; }
  BOOL IsRealized() const { return p_->realized; }
  void SetName(const char* name) { p_->name = name != nullptr ? name : ""; }
  const char* GetName() const { return p_->name.c_str(); }
  uint32_t GetUserValue() const { return p_->creation.userValue; }
  GUI* GetEventTarget() const { return p_->eventTarget; }
  GUI* SetEventTarget(GUI* target);
  HCURSOR SetCursor(HCURSOR cursor);
  HCURSOR GetCursor() const { return p_->cursor; }
  const GuiCreationRecord& GetCreationRecord() const { return p_->creation; }

  // The event target's (else the parent's) OnNotify; 0 without either.
  LRESULT Notify(uint32_t code, WPARAM wparam, LPARAM lparam);

  // --- looks ---
  BOOL SetAnimation(const char* name, int32_t first, int32_t count, BOOL fit);
  BOOL SetAnimationByName(const char* name, BOOL fit) { return SetAnimation(name, 0, 0, fit); }
  BOOL SetTexture(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, int32_t offset_x, int32_t offset_y,
                  int32_t alpha, int32_t blend, BOOL fit);
  BOOL ClearLook();
  void PlayAnimation(int32_t loops, int32_t step, BOOL silent);
  // A silent value of 0 is the shell's mute flag.
  void SetAnimationPlayMode(int32_t loops, int32_t step, BOOL silent);
  void StopAnimation();
  int32_t SetFrame(int32_t frame, BOOL silent, BOOL force);
  int32_t GetFrameCount() const;
  BOOL SizeToLook(BOOL current);
  AnimationState* GetAnimationState() const { return p_->animation.get(); }
  int32_t GetLookKind() const { return p_->creation.lookKind; }

  // --- movement queue ---
  bool HasQueuedMoves() const { return !p_->moves.empty(); }

  // --- passes (run by the shell) ---
  // The element's update, then its children's; a subtree with no work is
  // left out (a look playing, a queued move, an own update that does not
  // rest, or a child with work).
  void UpdateTree(float seconds);
  void UpdateChildren(float seconds);
  // New work for the element's own update: it and the elements above it
  // are visited from the next update on.
  void WantUpdates();
  bool SubtreeUpdates() const { return p_->updates; }
  void PaintTree();
  // The visible children, bottom first (for a paint handler that answers 0).
  void PaintChildren();
  GUI* HitTest(int32_t x, int32_t y, BOOL recurse);  // a shell point
  void DispatchMouse();
  // The element's area (or `rect`, screen) into the surface's dirty list;
  // with_children: the subtree's too. The element's drawn area comes back.
  RECT Invalidate(const RECT* rect, BOOL with_children);

  // --- the owning shell; 0 or nothing without one ---
  GuiShell* GetShell() const { return p_->shell; }
  HWND GetShellWindow() const;
  ISurface* GetShellSurface() const;
  // The shell surface's clip becomes the screen rectangle; the previous one
  // comes back (empty without a surface).
  RECT SetShellClip(const RECT& clip);
  BOOL IsShellMuted() const;
  int32_t GetShellMouseX() const;
  int32_t GetShellMouseY() const;
  GUI* SetShellRole(int32_t role);  // the previous holder
  GUI* ClearShellRole(int32_t role);
  GUI* GetShellRoleElement(int32_t role) const;
  HCURSOR SetShellCursor(HCURSOR cursor);
  BOOL IsBeingDragged() const;
  BOOL DragShellWindow();
  BOOL MinimizeShellWindow();
  BOOL CloseShellWindow();
  // Volume 100, pan 0, speed 1.0; 0 on a muted shell or without the sound.
  HCHANNEL PlaySound(const char* name);

 protected:
  GuiProperties* props() const { return p_.get(); }
  // The movement queue for a class's own paths: the element takes updates
  // from the next pass on.
  std::deque<POINT>& MoveQueue() {
    ListUpdates();
    return p_->moves;
  }

  // An own update that had nothing to do and has none until WantUpdates
  // says so rests: it calls RestUpdate with the address of its own class's
  // update (UpdateOf). The pass leaves it out from then on, unless a
  // further override is the element's update.
  using UpdateFunction = BOOL (*)(GUI*, float);
  template <typename C>
  static UpdateFunction UpdateOf();
  void RestUpdate(UpdateFunction by) {
    if (by != nullptr) p_->updateRestedBy = by;
  }
  // Whether the part of the update that `Base` is rested in this call (the
  // element's base update has nothing of its own beyond the look and the
  // moves, which the pass sees itself).
  template <typename Base>
  bool BaseUpdateRested() const;
  // An override that only adds to `Base`'s update rests when that does.
  template <typename Self, typename Base>
  void RestWithBase() {
    if (BaseUpdateRested<Base>()) RestUpdate(UpdateOf<Self>());
  }
  // A paint's look drawn at `area` (screen): the last drawn area and this
  // one become dirty when they differ or the look changed, so a still look
  // marks nothing; `area` is the drawn area from then on.
  void NoteDrawn(const RECT& area, bool look_changed);
  // The shell makes itself the root of its tree.
  void BecomeShellRoot(GuiShell* shell);

 private:
  friend class GuiShell;
  // Carries out the deferred deletions and deletes every child.
  void DeleteTree();
  BOOL SetStyleBit(uint8_t bit, BOOL on);
  // Marks the element and the elements above it as having update work.
  void ListUpdates();
  UpdateFunction FinalUpdate();
  bool OwnUpdateDue();
  void SetShellDeep(GuiShell* shell);
  void UpdateScreenPositions();
  BOOL QueueMoves(int32_t x, int32_t y, int32_t steps, BOOL append, int curve);
  RECT LookArea() const;
  // The look of a texture (kind 1) or animation (kind 2) resource, filled
  // into the state by `fill`, with the lines of a missing resource.
  BOOL AttachLook(DWORD kind, const char* name, BOOL fit, const std::function<BOOL(AnimationState*)>& fill);
  void MarkDrawn(const RECT& area);

  std::unique_ptr<GuiProperties> p_;
};

// The address of the update a class declares or inherits (a GNU extension;
// elsewhere no update is known and none rests).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <typename C>
GUI::UpdateFunction GUI::UpdateOf() {
  return (UpdateFunction)(&C::OnUpdate);
}
#pragma GCC diagnostic pop
#else
template <typename C>
GUI::UpdateFunction GUI::UpdateOf() {
  return nullptr;
}
#endif

template <typename Base>
bool GUI::BaseUpdateRested() const {
  const UpdateFunction base = UpdateOf<Base>();
  if (base == nullptr) return false;
  return base == UpdateOf<GUI>() || p_->updateRestedBy == base;
}

}  // namespace chess::engine
