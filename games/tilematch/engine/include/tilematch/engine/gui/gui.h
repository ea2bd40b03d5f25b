// The element base of this generation: a tree of window-less elements under
// a root shell, each with its private property record, 40 virtual
// operations in slot order, a look (an AnimationState) and one notification
// slot towards its event target.
#pragma once

#include "platform/wintypes.h"
#include "tilematch/engine/animation/animation.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tilematch::engine {

class GUI;
class uiRoot;
class ISurface;

struct TypeInfo {
  const char* name;
  size_t size;
  const TypeInfo* base;
};

// Notification codes of the element base.
enum GuiNotify : UINT {
  kNotifyMouseEnter = 257,
  kNotifyMouseLeave = 258,
  kNotifyLButton = 259,
  kNotifyRButton = 260,
  kNotifyMButton = 261,
  kNotifyAnimationEnd = 273,
  kNotifyMoveFinished = 274,
};

// Button states of OnLButton, OnRButton and OnMButton.
enum ButtonState : int32_t {
  kButtonReleased = 0,
  kButtonPressed = 1,
  kButtonClick = 2,
  kButtonDoubleClick = 3,
  kButtonReleasedElsewhere = 4,
};

// Shell roles.
enum ShellRole : int32_t {
  kRoleActive = 0,
  kRoleCallback = 1,
  kRoleModal = 2,
  kRolePopup = 3,
  kRoleTopPopup = 4,
  kRoleTooltip = 5,
  kRoleFocus = 6,
};

struct GuiCreation {
  uint32_t createValue = 0;
  uint32_t lookKind = 0;  // 0 none, 1 texture, 2 animation
  char lookName[260] = {};
};

// flags
inline constexpr uint8_t kGuiCreated = 0x01, kGuiRealized = 0x02, kGuiOrderChanged = 0x04, kGuiVisible = 0x08,
                         kGuiUpdating = 0x10, kGuiEnabled = 0x20, kGuiRedraw = 0x40, kGuiOwnHitTest = 0x80;
// flags2
inline constexpr uint8_t kGuiStretch = 0x01, kGuiTooltip = 0x02, kGuiDraggable = 0x04, kGuiMoved = 0x08;

// What the update walk reads of every element comes first, on one line
// with the queued moves; the creation record is cold.
struct alignas(64) GuiProperties {
  // The look lives in `lookStorage`, so a release only destroys it.
  struct LookRelease {
    void operator()(AnimationState* look) const { look->~AnimationState(); }
  };
  ~GuiProperties() { animation.reset(); }
  GuiProperties() = default;
  GuiProperties(const GuiProperties&) = delete;
  GuiProperties& operator=(const GuiProperties&) = delete;

  // Makes the look in place; at most once.
  AnimationState* MakeLook() {
    if (animation == nullptr) animation.reset(new (lookStorage) AnimationState);
    return animation.get();
  }

  uint8_t flags = 0x3C;
  uint8_t flags2 = 0;
  // The element or one below it may have work in the update walk (its own
  // update, a look with plays remaining, queued moves, a drag to follow);
  // where it is false the walk leaves the subtree out. Set by what may give
  // work, here and above; the walk clears it where it finds none.
  bool updates = true;
  // Its own update found nothing to do in its last visit (RestOwnUpdate).
  bool ownUpdateRests = false;
  // This element's place in its parent's walkList, set when that is made.
  uint32_t walkIndex = 0;
  std::unique_ptr<AnimationState, LookRelease> animation;
  std::vector<GUI*> walkList;
  // Places in walkList, in order, of the children whose `updates` is set:
  // the update walk visits these only. Made again with walkList.
  std::vector<uint32_t> updateList;
  // Places in walkList, in order, of the children that are visible or wait
  // for their look to be redrawn: the paint walk visits these only (it does
  // nothing with a hidden child whose look is clean). Made again with
  // walkList.
  std::vector<uint32_t> paintList;
  std::vector<std::pair<int32_t, int32_t>> moves;  // taken from the front, one a frame
  uiRoot* shell = nullptr;
  int32_t screenX = 0, screenY = 0;
  int32_t width = 0, height = 0;
  RECT dirtyRect = {0, 0, 0, 0};
  int32_t x = 0, y = 0;
  int32_t pressX = 0, pressY = 0;
  std::deque<GUI*> children;
  GUI* parent = nullptr;
  GUI* eventTarget = nullptr;
  uint32_t userValue = 0;
  HCURSOR cursor = 0;
  std::string name;
  GuiCreation creation;
  // Beside the rest of the record: the walks read the look's play-back with
  // the flags, and one block keeps them near each other.
  alignas(AnimationState) unsigned char lookStorage[sizeof(AnimationState)];
};

class GUI {
 public:
  GUI();
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  virtual const TypeInfo* GetTypeInfo();                                        // 0
  virtual ~GUI();                                                               // 1
  virtual GUI* HitTest(int32_t x, int32_t y);                                   // 2
  virtual BOOL OnRealize(int32_t width, int32_t height, GuiCreation& creation); // 3
  virtual BOOL OnCreate(int32_t width, int32_t height);                         // 4
  virtual BOOL CanAddChild(GUI* child, int32_t x, int32_t y);                   // 5
  virtual BOOL OnUpdate(float time);                                            // 6
  virtual BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height);    // 7
  virtual BOOL OnMoving(int32_t& x, int32_t& y);                                // 8
  virtual BOOL OnSizing(int32_t& width, int32_t& height);                       // 9
  virtual void OnMove(int32_t x, int32_t y);                                    // 10
  virtual void OnSize(int32_t width, int32_t height);                           // 11
  virtual void OnMoveFinished();                                                // 12
  virtual void OnAnimationEnd();                                                // 13
  virtual void OnMouseEnter();                                                  // 14
  virtual void OnMouseLeave();                                                  // 15
  virtual void OnMouseMove(int32_t x, int32_t y);                               // 16
  virtual void OnLButton(int32_t x, int32_t y, int32_t state);                  // 17
  virtual void OnRButton(int32_t x, int32_t y, int32_t state);                  // 18
  virtual void OnMButton(int32_t x, int32_t y, int32_t state);                  // 19
  virtual void OnMouseWheel(int32_t x, int32_t y, int32_t delta);               // 20
  virtual void OnDragging(POINT& position);                                     // 21
  virtual void OnDragged();                                                     // 22
  virtual void OnDragEnd();                                                     // 23
  virtual void OnShow(BOOL visible);                                            // 24
  virtual void OnRemoved(BOOL release);                                         // 25
  virtual void OnShellRole(int32_t role, BOOL gained);                          // 26
  virtual void OnSysKey(UINT key, LPARAM lparam, BOOL down);                    // 27
  virtual void OnKey(UINT key, LPARAM lparam, BOOL down);                       // 28
  virtual void OnChar(UINT code, LPARAM lparam);                                // 29
  virtual void OnParentSize(int32_t width, int32_t height);                     // 30
  virtual void OnChildDragging(GUI* child, POINT& position);                    // 31
  virtual void OnChildDragged(GUI* child);                                      // 32
  virtual void OnChildDragEnd(GUI* child);                                      // 33
  virtual void OnTooltipTarget(GUI* target);                                    // 34
  virtual LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam);  // 35
  virtual LRESULT Spare36(WPARAM, WPARAM, LPARAM, LPARAM);                      // 36
  virtual LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam);     // 37
  virtual LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam);       // 38
  virtual LRESULT OnShellDestroy();                                             // 39

  static const TypeInfo kTypeInfo;
  const char* TypeName() { return GetTypeInfo()->name; }

  // Creation.
  BOOL Create(const char* name, int32_t width, int32_t height, GUI* eventTarget, uint32_t createValue);
  BOOL CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height, GUI* eventTarget,
                           uint32_t createValue);
  BOOL CreateWithAnimationEx(const char* name, const char* animation, uint32_t first, uint32_t count, int32_t width,
                             int32_t height, GUI* eventTarget, uint32_t createValue);
  BOOL CreateWithTexture(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t width, int32_t height,
                         GUI* eventTarget, uint32_t createValue);

  // Tree.
  BOOL AddChild(GUI* child, int32_t x, int32_t y);
  GUI* RemoveChild(GUI* child, BOOL release);
  GUI* RemoveFromParent(BOOL release);
  BOOL HasChild(GUI* element, BOOL deep);
  GUI* GetNextChild(GUI* after);
  GUI* GetPrevChild(GUI* before);
  int32_t GetChildCount() const { return static_cast<int32_t>(p_->children.size()); }
  GUI* GetParent() const { return p_->parent; }
  BOOL IsDescendantOf(const GUI* ancestor) const;
  BOOL BringToFront();
  BOOL SendToBack();

  // Position and size.
  BOOL SetPosition(int32_t x, int32_t y);
  BOOL SetPositionFromPoint(POINT point) { return SetPosition(point.x, point.y); }
  BOOL SetScreenPosition(int32_t x, int32_t y);
  BOOL CenterOn(GUI* element, int32_t dx, int32_t dy);
  BOOL SetSize(int32_t width, int32_t height);
  int32_t GetX() const { return p_->x; }
  int32_t GetY() const { return p_->y; }
  POINT GetPosition() const { return {p_->x, p_->y}; }
  int32_t GetScreenX() const { return p_->screenX; }
  int32_t GetScreenY() const { return p_->screenY; }
  POINT GetScreenPosition() const { return {p_->screenX, p_->screenY}; }
  int32_t GetWidth() const { return p_->width; }
  int32_t GetHeight() const { return p_->height; }
  SIZE GetSize() const { return {p_->width, p_->height}; }
  RECT GetScreenRect() const;

  // State.
  BOOL Show(BOOL visible);
  BOOL IsVisible() const { return (p_->flags & kGuiVisible) != 0; }
  BOOL Enable(BOOL flag);
  BOOL IsEnabled() const { return (p_->flags & kGuiEnabled) != 0; }
  void SetDraggable(BOOL flag);
  BOOL IsDraggable() const { return (p_->flags2 & kGuiDraggable) != 0; }
  BOOL IsBeingDragged() const { return (p_->flags2 & (kGuiDraggable | kGuiMoved)) == (kGuiDraggable | kGuiMoved); }
  void SetUpdating(BOOL flag);
  void SetStretch(BOOL flag);
  void SetTooltip(BOOL flag);
  void SetOwnHitTest(BOOL flag);
  uint32_t SetUserValue(uint32_t value);
  uint32_t GetUserValue() const { return p_->userValue; }
  void SetName(const char* text);
  const char* GetName() const { return p_->name.c_str(); }
  HCURSOR SetCursor(HCURSOR cursor);
  HCURSOR GetCursor() const { return p_->cursor; }
  GUI* GetEventTarget() const { return p_->eventTarget; }
  void SetEventTarget(GUI* target) { p_->eventTarget = target; }
  BOOL IsCreated() const { return (p_->flags & kGuiCreated) != 0; }
  BOOL IsRealized() const { return (p_->flags & kGuiRealized) != 0; }
  const GuiCreation& GetCreation() const { return p_->creation; }

  // Notification to the event target, else the parent.
  LRESULT Notify(UINT code, WPARAM wparam, LPARAM lparam);

  // Drawing and invalidation.
  RECT Invalidate(const RECT* rect, BOOL all);
  RECT InvalidateAndRedraw(const RECT* rect, BOOL all);
  void RedrawLook();
  BOOL InvalidateRect(const RECT* rect, RECT* out, BOOL force);
  void SetShellClip(RECT* out, int32_t x, int32_t y, int32_t width, int32_t height);
  BOOL NeedsRedraw() const { return (p_->flags & kGuiRedraw) != 0; }

  // Movement queue.
  BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append);

  // Looks.
  BOOL SetAnimation(const char* name, uint32_t first, uint32_t count, BOOL fit);
  BOOL SetTexture(const char* name, int32_t sx, int32_t sy, int32_t width, int32_t height, int32_t offsetX,
                  int32_t offsetY, uint8_t alpha, BOOL fit);
  int32_t GetLookWidth() const;
  int32_t GetLookHeight() const;
  uint32_t GetFrameIndex() const;
  uint32_t GetFrameCount() const;
  AnimationFrameView* GetFrameView(uint32_t index) const;
  int32_t SetFrame(int32_t index, BOOL silent, BOOL force);
  void PlayAnimation(int32_t loops, int32_t step, BOOL mute);
  BOOL IsAnimationPlaying() const;
  void SetFrameAlpha(int32_t value, int32_t mode, int32_t frame);
  // The caller may play the look: the element is visited again.
  AnimationState* GetAnimationState() const {
    if (p_->animation != nullptr) WantUpdates();
    return p_->animation.get();
  }

  // Passes, run by the shell.
  // Updates the children that may have work (an element with none, and its
  // subtree, is left out: a visit would do nothing).
  void UpdateTree(float time);
  // The element may have work in the next update walk: the walk visits it
  // and the path to it again (and forgets a RestOwnUpdate).
  void WantUpdates() const;
  // Of an update of its own that found nothing to do: the walk leaves the
  // element out (but for its look, moves and children) until WantUpdates.
  // `asking` is the class of that update; an element of another class (a
  // derived one may update more) is not left out.
  void RestOwnUpdate(const std::type_info& asking);
  void PaintTree();
  GUI* FindElementAt(POINT point);
  void DispatchMouse(UINT message, WPARAM wparam, LPARAM lparam);

  // Shell operations; inert without a shell.
  uiRoot* GetShell() const { return p_->shell; }
  HWND GetShellWindow() const;
  ISurface* GetShellSurface() const;
  GUI* GetHoverElement() const;
  GUI* GetLButtonElement() const;
  GUI* SetShellRole(int32_t role);
  GUI* ClearShellRole(int32_t role);
  GUI* GetShellRoleElement(int32_t role) const;
  BOOL CloseShellWindow();
  BOOL DragShellWindow();
  BOOL ShowShellWindow(BOOL show);
  BOOL MoveShellWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL flag);
  BOOL MinimizeShellWindow();
  BOOL IsShellEffectMuted() const;
  BOOL EnableShellEffects(BOOL on);
  BOOL EnableShellMusic(BOOL on);
  HCHANNEL PlaySound(const char* name, int32_t volume, int32_t pan, float speed, BOOL loop);
  HSTREAM PlayMusic(const char* name, BOOL loop, int32_t volume);

 protected:
  // A subclass that plays the look or queues moves through the record calls
  // WantUpdates.
  GuiProperties* props() const { return p_.get(); }
  // Makes the root its own shell.
  void AttachShell(uiRoot* shell);

 private:
  void SetShellRecursive(uiRoot* shell);
  void UpdateScreenPositions();
  void RefreshWalkList();
  // After a frame's rest the listed children's records are cold: their lines
  // that a walk reads first are asked for together, not waited on in turn
  // (kept out of the optimiser's analysis, which would drop a call that only
  // prefetches). `places` is the walk's list of places in walkList.
  [[gnu::noipa]] void PrefetchListed(const std::vector<uint32_t>& places) const;
  // The children walk of UpdateTree, for an element being visited.
  void UpdateChildren(float time);
  // The element's class has an update of its own (the base's only plays the
  // look and the moves).
  bool HasOwnUpdate();
  // Sets `updates` here and above, listing each element in its parent.
  void ListUpdates() const;
  // Lists the element in its parent's paint list (it was shown or its look
  // is to be redrawn).
  void ListForPaint() const;
  bool InsideShellMouse() const;

  std::unique_ptr<GuiProperties> p_;
};

}  // namespace tilematch::engine
