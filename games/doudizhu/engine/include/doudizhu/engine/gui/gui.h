// GUI: the windowless element of the older engine. Elements form a tree
// under the root element; each keeps its state in a GuiProperties record,
// has an optional look (an AnimationState), a queue of movement steps, a
// per-frame update and paint walk, and sends notifications to its event
// target (else its parent). The UI state (root, active, hover, button
// holders, modal, focus) is process-wide and main-thread only.
//
// The virtual operations keep their slot order (0 to 34). Children are owned
// by their parent; a removed child is deleted after the frame when asked.
#pragma once

#include "engine/app/type_info.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <typeinfo>
#include <vector>

namespace doudizhu::engine {

using ::engine::EngineTypeInfo;

class AnimationState;
class GUI;
class SceneCanvas;

// Notification codes of the element base.
inline constexpr int32_t kNotifyMouseEnter = 7125;
inline constexpr int32_t kNotifyMouseLeave = 7126;
inline constexpr int32_t kNotifyLButton = 7127;
inline constexpr int32_t kNotifyRButton = 7128;
inline constexpr int32_t kNotifyMButton = 7129;
inline constexpr int32_t kNotifyAnimationEnd = 7135;
inline constexpr int32_t kNotifyMoveFinished = 7136;

// Button states of slots 27 to 29.
enum ButtonState : int32_t {
  kButtonReleased = 0,
  kButtonPressed = 1,
  kButtonClicked = 2,
  kButtonDoubleClick = 3,
  kButtonCancelled = 4,
};

// Flag bits of GuiProperties::flags.
enum GuiFlag : uint8_t {
  kGuiCreated = 0x01,
  kGuiChildrenChanged = 0x02,
  kGuiVisible = 0x04,
  kGuiActive = 0x08,
  kGuiEnabled = 0x10,
  kGuiStretch = 0x20,
  kGuiCustomHitTest = 0x40,
  kGuiDraggable = 0x80,
};

struct GuiMoveStep {
  int32_t dx, dy;
};

// One per element. Construction counts a live element; destruction
// uncounts it and deletes the children and the look.
struct alignas(64) GuiProperties {
  GuiProperties();
  ~GuiProperties();
  GuiProperties(const GuiProperties&) = delete;
  GuiProperties& operator=(const GuiProperties&) = delete;

  // What the frame's walks read comes first, the name last.
  uint8_t flags = kGuiChildrenChanged | kGuiVisible | kGuiActive | kGuiEnabled;
  uint8_t flags2 = 0;  // bit 0: dragged since the last left press; bit 1: has children
  // The element or one below it may have work in the update walk (its own
  // update, a look that plays, moves, a drag); where it is false the walk
  // leaves the subtree out. Set by what may give work, here and above; the
  // walk clears it where it found none.
  bool updates = true;
  // Its own update found nothing to do in its last visit (RestOwnUpdate).
  bool ownUpdateRests = false;
  AnimationState* animation = nullptr;
  // The list the walks go over: shared so a walk keeps its own while a
  // handler changes the children; rebuilt only after a change. A child
  // deleted meanwhile leaves a null entry in it.
  std::shared_ptr<std::vector<GUI*>> childSnapshot;
  int32_t screenX = 0, screenY = 0;
  int32_t width = 0, height = 0;
  RECT drawnRect{};
  // The first line ends here: what the paint walk of a leaf reads.
  std::deque<POINT> moveQueue;
  std::deque<GUI*> children;
  // Places in childSnapshot, in order, of the children whose `updates` is
  // set: the update walk visits these only. Made again with the snapshot.
  std::vector<uint32_t> updateList;
  // The element's place in its parent's childSnapshot (made with it).
  uint32_t snapshotIndex = 0;
  int32_t x = 0, y = 0;
  GUI* parent = nullptr;
  GUI* eventTarget = nullptr;
  HCURSOR cursor = 0;
  char name[65] = {};
  int32_t userValue = 0;
};

class GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static const EngineTypeInfo* StaticTypeInfo() { return &kTypeInfo; }

  GUI();
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  virtual const EngineTypeInfo* GetTypeInfo() const;                        // 0
  virtual ~GUI();                                                           // 1
  virtual int OnCreateEx(int32_t width, int32_t height, void* param);       // 2
  virtual int OnCreate(int32_t width, int32_t height);                      // 3
  virtual int OnSizing(int32_t* width, int32_t* height, int32_t* stretch);  // 4
  virtual int OnMoving(int32_t* x, int32_t* y);                             // 5
  virtual int CanAddChild(GUI* child, int32_t x, int32_t y);                // 6
  virtual int CanRemoveChild(GUI* child, int destroy);                      // 7
  virtual int CanRemoveAllChildren(int destroy);                            // 8
  virtual int OnUpdate(float seconds);                                      // 9
  virtual int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height); // 10
  virtual GUI* HitTest(int32_t x, int32_t y);                               // 11
  virtual int OnSize(int32_t width, int32_t height);                        // 12
  virtual void OnParentSize(int32_t width, int32_t height);                 // 13
  virtual void OnCommand(GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam);  // 14
  virtual void OnNotify(GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam);   // 15
  virtual void OnMoveFinished();                                            // 16
  virtual void OnAnimationEnd();                                            // 17
  virtual void OnActivate(int gained, GUI* other);                          // 18
  virtual void OnModal(int gained);                                         // 19
  virtual void OnFocus(int gained);                                         // 20
  virtual void OnSysKey(UINT key, LPARAM key_data, int down);               // 21
  virtual void OnKey(UINT key, LPARAM key_data, int down);                  // 22
  virtual void OnChar(UINT code, LPARAM key_data);                          // 23
  virtual void OnMouseEnter();                                              // 24
  virtual void OnMouseLeave();                                              // 25
  virtual void OnMouseMove(int32_t x, int32_t y);                           // 26
  virtual void OnLButton(int32_t x, int32_t y, int32_t state);              // 27
  virtual void OnRButton(int32_t x, int32_t y, int32_t state);              // 28
  virtual void OnMButton(int32_t x, int32_t y, int32_t state);              // 29
  virtual void OnMouseWheel(int32_t x, int32_t y, int up);                  // 30
  virtual void OnDragging(int32_t* x, int32_t* y);                          // 31
  virtual void OnDragEnd();                                                 // 32
  virtual void OnChildDragging(GUI* child, int32_t* x, int32_t* y);         // 33
  virtual void OnChildDragEnd(GUI* child);                                  // 34

  int IsKindOf(const EngineTypeInfo* info) const;
  GuiProperties* GetProperties() const { return p_; }

  // Creation: 0 when already created, the name is null or a size is not
  // positive, or slot 2 refuses.
  int Create(const char* name, int32_t width, int32_t height, GUI* event_target, void* param);
  int CreateEx(const char* name, uint32_t style, int32_t width, int32_t height, GUI* event_target, void* param);
  int CreateWithAnimationEx(const char* name, const char* animation, int32_t first, int32_t count, int32_t width,
                            int32_t height, GUI* event_target, void* param);
  int CreateWithAnimation(const char* name, const char* animation, int32_t width, int32_t height, GUI* event_target,
                          void* param);
  int CreateWithTextureEx(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                          int32_t a, int32_t b, int32_t width, int32_t height, GUI* event_target, void* param);
  int CreateWithTexture(const char* name, const char* texture, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                        GUI* event_target, void* param);

  // Look, bound through the process's resource manager.
  int SetAnimation(const char* name, int32_t first, int32_t count);
  int SetTexture(const char* name, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t a, int32_t b,
                 int32_t alpha);
  int ClearLook();
  int32_t GetLookWidth() const;
  int32_t GetLookHeight() const;
  int32_t GetFrameCount() const;
  int32_t GetFrameIndex() const;
  int32_t SetFrame(int32_t frame, int play_sound);
  int32_t PlayAnimation(int32_t times, int32_t step, int play_sound);
  int32_t PlayAnimationFromStart(int32_t times, int32_t step, int play_sound);
  int32_t StopAnimation() { return PlayAnimation(0, 1, 0); }
  void PauseAnimation(int flag);
  void SetLookAlpha(int32_t value, int32_t mode, int32_t frame);
  int IsAnimationPlaying() const;
  // The caller may play the look: the element is updated again.
  AnimationState* GetAnimationState() const;

  // Flags and simple fields.
  int SetVisible(int flag);
  int Show() { return SetVisible(1); }
  int Hide() { return SetVisible(0); }
  int SetActive(int flag);
  int IsVisible() const { return (p_->flags & kGuiVisible) != 0; }
  int IsActive() const { return (p_->flags & kGuiActive) != 0; }
  int Enable(int flag) { return SetFlag(kGuiEnabled, flag); }
  int IsEnabled() const { return (p_->flags & kGuiEnabled) != 0; }
  int IsStretched() const { return (p_->flags & kGuiStretch) != 0; }
  int SetCustomHitTest(int flag) { return SetFlag(kGuiCustomHitTest, flag); }
  int HasCustomHitTest() const { return (p_->flags & kGuiCustomHitTest) != 0; }
  int SetDraggable(int flag);
  int IsDraggable() const { return (p_->flags & kGuiDraggable) != 0; }
  int IsCreated() const { return (p_->flags & kGuiCreated) != 0; }
  int WasDragged() const { return (p_->flags2 & 1) != 0; }
  void SetName(const char* text);
  const char* GetName() const { return p_->name; }
  HCURSOR SetCursor(HCURSOR cursor);
  int32_t SetUserValue(int32_t value);
  int32_t GetUserValue() const { return p_->userValue; }
  void GetPosition(int32_t* x, int32_t* y) const;
  POINT GetPosition() const { return POINT{p_->x, p_->y}; }
  void GetScreenPosition(int32_t* x, int32_t* y) const;
  POINT GetScreenPosition() const { return POINT{p_->screenX, p_->screenY}; }
  SIZE GetSize() const { return SIZE{p_->width, p_->height}; }
  int32_t GetWidth() const { return p_->width; }
  int32_t GetHeight() const { return p_->height; }
  RECT GetScreenRect() const;
  // Screen coordinates, all four edges inside.
  int ContainsPoint(int32_t x, int32_t y) const;
  int IntersectRect(const GUI* other, RECT* out) const;
  int SetEventTarget(GUI* target);
  GUI* GetEventTarget() const { return p_->eventTarget != nullptr ? p_->eventTarget : p_->parent; }
  GUI* GetParent() const { return p_->parent; }
  GUI* Notify(int32_t code, WPARAM wparam, LPARAM lparam);

  // Geometry.
  int SetPosition(int32_t x, int32_t y);
  int SetPosition(POINT point) { return SetPosition(point.x, point.y); }
  int SetScreenPosition(int32_t x, int32_t y);
  int SetScreenPosition(POINT point) { return SetScreenPosition(point.x, point.y); }
  int SetSize(int32_t width, int32_t height, int32_t stretch);
  int CenterOn(const GUI* other, int32_t dx, int32_t dy);
  int CenterHorizontally(const GUI* other, int32_t dx, int32_t dy);
  int CenterVertically(const GUI* other, int32_t dx, int32_t dy);
  void UpdateDrawnRect();
  void Refresh();

  // Children.
  int AddChild(GUI* child, int32_t x, int32_t y);
  int InsertChild(GUI* child, int32_t x, int32_t y, GUI* anchor, int after);
  int InsertChildAt(GUI* child, int32_t x, int32_t y, int32_t index, int after);
  int InsertChildByName(GUI* child, int32_t x, int32_t y, const char* name, int after);
  // The child when kept; null when destroyed (deleted after the frame) or
  // refused.
  GUI* RemoveChild(GUI* child, int destroy);
  int RemoveChildByName(const char* name, int all, int destroy);
  int RemoveAllChildren(int destroy);
  GUI* RemoveFromParent(int destroy);
  int BringToFront();
  int SendToBack();
  void ReverseChildren();
  GUI* FindChild(const char* name) const;
  GUI* GetChild(int32_t index) const;
  GUI* GetNextChild(const GUI* child) const;
  GUI* GetPrevChild(const GUI* child) const;
  int32_t GetChildIndex(const GUI* child) const;
  int HasChild(const GUI* child) const;
  int32_t GetChildCount() const { return static_cast<int32_t>(p_->children.size()); }
  // Screen coordinates; null outside the element.
  GUI* FindElementAt(int32_t x, int32_t y);

  // Movement queue.
  void PushMoveStep(int32_t dx, int32_t dy);
  void PushMoveStepFront(int32_t dx, int32_t dy);
  void ClearMoves() { p_->moveQueue.clear(); }
  int32_t GetPendingMoveCount() const { return static_cast<int32_t>(p_->moveQueue.size()); }
  int IsMoving() const { return IsActive() && !p_->moveQueue.empty(); }
  int MoveLinear(int32_t x, int32_t y, int32_t steps, int append);
  int MoveAccelerated(int32_t x, int32_t y, int32_t steps, int append);
  int MoveDecelerated(int32_t x, int32_t y, int32_t steps, int append);

  // Walks. The update walk visits only what may have work: an element whose
  // class has an update of its own (but see RestOwnUpdate), whose look plays,
  // that has moves queued or is dragged, and the elements on the way to them.
  void UpdateTree(float seconds);
  void UpdateChildren(float seconds);
  // The element may have work in the next update walk: the walk visits it and
  // the way to it again (and forgets a RestOwnUpdate).
  void WantUpdates() const;
  // Of an update of its own that found nothing to do: the walk leaves the
  // element out (but for its look, moves and children) until WantUpdates.
  // `asking` is the class of that update; an element of another class (a
  // derived one may update more) is not left out.
  void RestOwnUpdate(const std::type_info& asking);
  void Repaint();
  void PaintChildren();

  // Roles.
  GUI* Activate();
  GUI* SetModal();
  GUI* SetFocus();
  // The current window message (UiState) to element calls; 0 when the
  // point lies outside the element.
  int DispatchMouse();

 private:
  int SetFlag(uint8_t bit, int flag);
  int QueueMove(int curve, int32_t x, int32_t y, int32_t steps, int append);
  int AttachChild(GUI* child, int32_t x, int32_t y, std::deque<GUI*>::iterator at);
  void DetachChild(GUI* child);
  bool TargetRect(RECT* rect) const;
  std::shared_ptr<std::vector<GUI*>> Snapshot();
  // The element's class has an update of its own (the base's only plays the
  // look and the moves).
  bool HasOwnUpdate() const;
  // Sets `updates` here and above, listing each element in its parent.
  void ListUpdates() const;
  // ListUpdates when the look plays.
  void ListWhenPlaying() const;
  // After a frame's rest the children's records are cold: their lines that
  // the update walk reads are asked for together, not waited on in turn
  // (kept out of the optimiser's analysis, which would drop a call that only
  // prefetches).
  [[gnu::noipa]] static void PrefetchChildren(const std::vector<GUI*>& list, const std::vector<uint32_t>& places);
  // The same for the frames the paint walk draws.
  [[gnu::noipa]] static void PrefetchFrames(const std::vector<GUI*>& list);
  int32_t CenterOnAxes(const GUI* other, int32_t dx, int32_t dy, bool horizontal, bool vertical);

  GuiProperties* p_;
};

GUI* SendCommand(GUI* sender, GUI* receiver, int32_t code, WPARAM wparam, LPARAM lparam);

// The process-wide UI state; the window procedure stores the message.
struct UiState {
  GUI* root = nullptr;
  GUI* active = nullptr;
  GUI* hover = nullptr;
  GUI* buttonHolder[3] = {};  // left, right, middle
  GUI* modal = nullptr;
  GUI* focus = nullptr;
  POINT grabOffset{-1, -1};
  UINT message = 0;
  WPARAM wParam = 0;
  POINT mouse{};
  LPARAM lParam = 0;
  DWORD tick = 0;
  POINT lastMouse{};
  HCURSOR defaultCursor = 0;
  uint32_t frameCounter = 0;
};
UiState& GetUiState();
// Stores a window message as the window procedure does: the point from the
// signed 16-bit halves of lparam; the last mouse position for mouse moves.
void SetCurrentMessage(UINT message, WPARAM wparam, LPARAM lparam);

int SetRootElement(GUI* root);
HCURSOR GetDefaultCursor();
GUI* ReleaseModal();
GUI* ReleaseFocus();
GUI* GetHoverElement();
GUI* GetModalElement();
GUI* GetFocusElement();
GUI* GetActiveElement();
GUI* GetButtonHolder(int kind);
// Screen point; null = the current mouse point from the root.
GUI* FindElementAtPoint(const POINT* point);
int32_t GetLiveGuiCount();
int32_t GetRootWidth();
int32_t GetRootHeight();
uint32_t GetFrameCounter();

// Deferred deletion: queued elements are deleted after the frame.
void DeleteLater(GUI* element);
void FlushDeletedElements();
size_t PendingDeletionCount();
// Once per process: flushes the queue and logs the elements still alive.
void ReportLiveGuis();

// Sound and music switches and the resource shortcuts.
int IsSoundOn();
int SetSoundOn(int flag);
int IsMusicOn();
int SetMusicOn(int flag);
// The effect (kind 1) when the sound system is up and sounds are on; the
// stream (kind 2) when music is on. The channel, 0 when not played.
DWORD PlaySoundByName(const char* name, int volume, int pan, float speed, int loop);
DWORD PlayMusicByName(const char* name, int loop, int volume);

// The main window kept by the engine start.
void CloseMainWindow();
// Releases the capture and starts the window's move loop at the last mouse
// position.
void DragMainWindow();
// A nonzero `client_area` grows the rectangle to the window's frame first.
void MoveMainWindow(int32_t x, int32_t y, int32_t width, int32_t height, int client_area);
void RestoreMainWindow();
void MaximizeMainWindow();
void MinimizeMainWindow();

}  // namespace doudizhu::engine
