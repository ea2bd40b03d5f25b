// GUI: the base class of every drawn element of the engine. An element is a
// rectangle in a tree whose root is a GuiShell; it has a look (an animation
// or a texture of the resource manager), a per-frame update, a paint pass, a
// queue of movement steps, mouse and key input routed to it by its shell and
// notifications to one event target.
//
// The virtual operations keep their slot order (0 to 66, gui_interface.h);
// derived classes override what they need. Elements are used on their
// shell's window thread only. Children are owned by their parent.
#pragma once

#include "engine/app/type_info.h"
#include "engine/gui/gui_notify_codes.h"
#include "engine/shell/shell_class.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <typeinfo>

namespace engine {

class AnimationState;
class ISurface;
struct GuiProperties;

// Coordinate value that keeps the current coordinate in the positioning
// operations.
inline constexpr int32_t kKeepCoordinate = static_cast<int32_t>(0x80000000u);

// Style flags of an element.
enum GuiStyle : uint8_t {
  kStyleVisible = 0x01,
  kStyleUpdates = 0x02,      // takes part in the update pass
  kStyleEnabled = 0x04,      // takes mouse input
  kStyleOwnHitTest = 0x08,   // slot 18 decides the hit
  kStyleTooltipTest = 0x10,  // slot 19 asks for the tooltip
  kStyleStretch = 0x20,      // the look is stretched to the element size
  kStyleDraggable = 0x40,
};

// State flags of an element.
enum GuiState : uint8_t {
  kStateCreated = 0x01,
  kStateRealized = 0x02,
  kStateDirty = 0x04,
  kStateAttached = 0x08,
  kStateInHitTest = 0x10,
  kStateInTooltipTest = 0x20,
  kStateInSetPosition = 0x40,
  kStateInSetSize = 0x80,
};

// Look kinds of the creation record.
enum GuiLookKind : int32_t {
  kLookNone = 0,
  kLookPlain = 1,
  kLookTexture = 2,
  kLookAnimation = 3,
};

// Roles an element can hold in its shell.
enum GuiShellRole : int32_t {
  kRoleActive = 0,
  kRoleCallback = 1,
  kRoleFocus = 2,
  kRoleTooltipHolder = 3,
  kRoleModal = 4,
  kRolePopup = 5,
  kRoleTopPopup = 6,
};
inline constexpr int32_t kRoleCount = 7;

// Button states of slots 39 to 41.
enum GuiButtonState : int32_t {
  kButtonUp = 0,
  kButtonDown = 1,
  kButtonClick = 2,
  kButtonDoubleClick = 3,
  kButtonReleasedElsewhere = 4,
};

// Mouse event codes of slot 42.
enum GuiMouseEvent : uint32_t {
  kMouseLDown = 289,
  kMouseLUp = 290,
  kMouseLClick = 291,
  kMouseLDoubleClick = 292,
  kMouseRDown = 293,
  kMouseRUp = 294,
  kMouseRClick = 295,
  kMouseRDoubleClick = 296,
  kMouseMDown = 297,
  kMouseMUp = 298,
  kMouseMClick = 299,
  kMouseMDoubleClick = 300,
  kMouseMove = 301,
};

// Handed to slot 20 when the element is realized.
struct GuiCreationRecord {
  int32_t lookKind = kLookNone;
  char lookName[MAX_PATH] = {};
  uint32_t userValue = 0;
};

class GUI {
 public:
  static const EngineTypeInfo kTypeInfo;  // {"GUI", base none}

  // Allocates the private record; when that fails the process ends after a
  // system-modal error box.
  GUI();
  GUI(const GUI&) = delete;
  GUI& operator=(const GUI&) = delete;

  // The virtual operations in slot order, and the element operations that
  // differ between engine generations in being virtual or present.
#include "engine/gui/gui_interface.h"

  // --- class record ---
  BOOL IsKindOf(const EngineTypeInfo* kind) const;

  // --- tree ---
  // Refuses a null child, the element itself, an ancestor, an existing child
  // and what slot 22 refuses; realizes the child when it is not yet.
  BOOL AddChild(GUI* child, int32_t x, int32_t y);
  // The child, or null when it is no direct child. With delete_later the
  // child is deleted at the start of this element's next pass.
  GUI* RemoveChild(GUI* child, BOOL delete_later);
  GUI* RemoveFromParent(BOOL delete_later);
  // Detaches every child at once as RemoveChild does (deleted at the next
  // pass with `destroy`), empties the list and advances the paint-order
  // counter even without children. Returns the number of children it had.
  int32_t RemoveAllChildren(BOOL destroy);
  BOOL BringToFront();
  // Of the client engine line only (defined in frame/engine): the size
  // becomes 0 x 0 (SetSize keeps a size of 0 out).
  void ClearSize();
  // Of the client engine line only (defined in frame/engine): the element
  // drawn last (on top) or first among its siblings; 0 without a parent.
  BOOL MoveToFront();
  BOOL MoveToBack();
  // Of the client engine line only (defined in frame/engine): AddChild with
  // a place in the drawing order, in front of `sibling` (behind it with
  // `after`); a null sibling or one of another parent appends. 0 for a
  // child AddChild refuses and for an existing child.
  BOOL InsertChild(GUI* child, int32_t x, int32_t y, GUI* sibling, BOOL after);
  // InsertChild next to the child at `index`; at or past the count appends.
  BOOL InsertChildAt(GUI* child, int32_t x, int32_t y, size_t index, BOOL after);
  // The child at that place of the drawing order; null at or past the count.
  GUI* GetChildAt(size_t index) const;
  // Drops every queued movement step without a movement-finished
  // notification; the element stays where it is.
  void StopMoving();
  GUI* GetParent() const;
  // The first child for null, else the child after the given one; null at
  // the end or when the given one is no child.
  GUI* GetNextChild(GUI* child) const;
  BOOL HasChild(GUI* child, BOOL any_depth) const;
  // 1 when `element` is one of this element's ancestors.
  BOOL IsDescendantOf(const GUI* element) const;
  // Elements below `root` (null: the owning shell).
  int32_t CountDescendants(GUI* root) const;
  // Hit test in shell coordinates (null: the shell's last mouse position).
  GUI* FindElementAt(const POINT* point, BOOL search_children);
  // Mouse input the shell routed to this element (its stored message).
  void DispatchMouse();

  // --- geometry ---
  BOOL SetPosition(int32_t x, int32_t y);
  BOOL SetScreenPosition(int32_t x, int32_t y);
  BOOL SetPositionFromPoint(const POINT* point);
  BOOL SetScreenPositionFromPoint(const POINT* point);
  BOOL SetSize(int32_t width, int32_t height);
  POINT GetPosition() const;
  SIZE GetSize() const;
  int32_t GetScreenX() const;
  int32_t GetScreenY() const;
  // GetScreenX and GetScreenY into `out`; returns `out`.
  POINT* GetScreenPosition(POINT* out) const;
  // {screen x, screen y, screen x + width, screen y + height} into both
  // records (either may be null); returns the first.
  RECT* GetScreenRect(RECT* out, RECT* copy) const;
  // Centring on another element (null: the shell), in shell coordinates.
  void CenterOn(GUI* element, int32_t dx, int32_t dy);
  void CenterHorizontally(GUI* element, int32_t dx);
  void CenterVertically(GUI* element, int32_t dy);

  // --- flags (each setter returns the previous value) ---
  BOOL Show(BOOL visible);
  BOOL IsVisible() const;
  BOOL Enable(BOOL enabled);
  BOOL IsEnabled() const;
  BOOL SetStretch(BOOL on);
  BOOL IsStretched() const;
  BOOL SetDraggable(BOOL on);
  BOOL IsDraggable() const;
  uint8_t GetStyleFlags() const;
  uint8_t GetStateFlags() const;
  BOOL IsCreated() const;
  BOOL IsRealized() const;

  // --- look ---
  BOOL SetAnimation(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit);
  // Source rectangle, offsets, alpha and drawing method of the texture look.
  BOOL SetTexture(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                  int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit);
  BOOL ClearLook();
  void SizeToLook(BOOL current_frame);
  int32_t GetFrameIndex() const;
  int32_t GetFrameCount() const;
  int32_t SetFrame(int32_t frame, BOOL silent, BOOL force);
  AnimationState* GetAnimationState() const;
  // Of the client engine line only (defined in frame/engine): the opacity of
  // the animation look's frames (AnimationState::AdjustAlpha); the element is
  // marked for redrawing in any case.
  void AdjustAnimationAlpha(int32_t value, int32_t mode, int32_t index);
  const GuiCreationRecord& GetCreationRecord() const;

  // --- names, cursor, tag ---
  void SetName(const char* name);  // null or empty: the class name
  const char* GetName() const;
  HCURSOR SetCursor(HCURSOR cursor);
  HCURSOR GetCursor() const;
  uint32_t SetTag(uint32_t tag);
  uint32_t GetTag() const;
  uint32_t GetUserValue() const;

  // --- events ---
  // The event target's (else the parent's) slot 63; 0 without either.
  LRESULT Notify(uint32_t code, WPARAM wparam, LPARAM lparam);
  // The target's slot 64 with this element as sender; 0 for a null target.
  LRESULT NotifyTarget(GUI* target, uint32_t code, WPARAM wparam, LPARAM lparam);
  // Setting the element itself is ignored. Returns the effective target.
  GUI* SetEventTarget(GUI* element);
  GUI* GetEventTarget() const;

  // --- movement ---
  // Number of queued steps; with a point, the position after all of them.
  int32_t GetPendingMove(POINT* end) const;
  BOOL IsMoving() const;

  // --- invalidation and the passes ---
  // Unites the rectangle with the drawn area, marks the element dirty (and
  // its children with `with_children`); returns the drawn area.
  RECT Invalidate(const RECT* rect, BOOL with_children);
  void RedrawLook();
  // Of an element whose update polls: the shell's next frame within `ms`
  // milliseconds (0: the next one; the shell's RequestFrameWithin). A
  // resting shell otherwise gives no frame until something changes.
  void RequestFrameWithin(DWORD ms) const;
  void UpdateTree(float seconds);
  void Repaint();
  RECT GetDrawnArea() const;

  // --- shell access (nothing, or 0, without a shell) ---
  GuiShell* GetShell() const;
  GUI* SetShellRole(int32_t role);
  GUI* ClearShellRole(int32_t role);
  HWND GetShellWindow() const;
  ISurface* GetShellSurface() const;
  GUI* GetHoverElement() const;
  GUI* GetLButtonElement() const;
  BOOL IsShellDragTarget() const;  // this element is the shell's drag element
  int32_t GetShellMouseX() const;
  void SetShellCursor(HCURSOR cursor);
  BOOL IsShellMuted() const;
  // Of the client engine line only (defined in frame/engine): the sound
  // effect resource of that name played with the volume (percent), pan,
  // speed factor and loop flag; its channel, 0 when the shell is muted or
  // no such effect exists.
  DWORD PlaySound(const char* name, int32_t volume, int32_t pan, float speed, BOOL loop);
  // Of the client engine line only (defined in frame/engine): the music
  // stream of that name played from its start, nothing (0) while the shell
  // is muted; and the shell's mute flag set to the opposite of `on` (the
  // previous flag; 0 and no change without a shell).
  DWORD PlayStream(const char* name, BOOL loop, int32_t volume);
  BOOL SetSoundOn(BOOL on);
  BOOL SetShellClipRect(const RECT* rect, RECT* old);
  BOOL SetShellClip(int32_t x, int32_t y, int32_t width, int32_t height);
  // Lets the system move the window as by its caption.
  void DragShellWindow();
  void ShowShellWindow(BOOL show);
  BOOL MoveShellWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL client_size);
  BOOL DestroyShellWindow();
  BOOL CloseShellWindow();
  BOOL RestoreShellWindow();
  BOOL MaximizeShellWindow();
  BOOL MinimizeShellWindow();

 protected:
  // Sets or clears style bits (kStyleOwnHitTest, kStyleTooltipTest, ...);
  // returns the previous flags.
  uint8_t SetStyleBits(uint8_t bits, BOOL on);
  // Gives the subtree its shell (GuiShell makes itself its own shell).
  void SetShellOfTree(GuiShell* shell);
  GuiProperties* properties() const { return p_; }
  // The element may have work in the next update pass: the pass visits it
  // and the path to it again (and forgets a RestOwnUpdate).
  void WantUpdates() const;
  // Of an update of its own that found nothing to do: the pass leaves the
  // element out (but for its look and moves) until WantUpdates. `asking` is
  // the class of that update; an element of another class (a derived one
  // may update more) is not left out.
  void RestOwnUpdate(const std::type_info& asking);
  // Invalidates the old drawn area and `area` (cut to the shell's clip)
  // when the area or the look changed since the last paint: what an
  // OnPaint that draws the element's own look calls first.
  void MarkArea(const RECT& area);

 private:
  friend GuiShell;
  BOOL Realize();
  // AddChild's attachment with the child inserted at `index` of the list
  // (the caller has checked the child).
  BOOL AttachChild(GUI* child, int32_t x, int32_t y, size_t index);
  // What RemoveChild does to a child before it leaves the list.
  void DetachChild(GUI* child, BOOL delete_later);
  // Unlinks a child from this parent and the shell: no role, hover, holder
  // or drag of the shell stays with the child or its subtree.
  void LeaveTree(GUI* child);
  // The element to the end (drawn last) or the start of its parent's paint
  // order, redrawn; 0 without a parent.
  BOOL MoveInPaintOrder(bool to_front);
  class PaintListWalk;
  void RunDeferredDeletions();
  // Marks the element (and with `with_children` its subtree) dirty.
  void MarkDirty(bool with_children);
  // The subtree's paint as last found is no longer known, nor its parents'.
  void ForgetReach() const;
  // A shown child whose whole subtree lies outside `view` (screen
  // coordinates) and holds nothing drawn on the canvas, as its last paint
  // found and nothing changed since: painting it would draw nothing.
  bool PaintsNothingIn(const RECT& view) const;
  // The element or one of its descendants shows (its ancestors shown) and
  // plays an animation or has moves queued: its frames change the picture
  // later without anything else happening. What does not show waits
  // (showing it wakes the frames).
  bool TreeAnimates() const;
  void RecomputeScreenPositions();
  RECT LookArea(int32_t x, int32_t y) const;
  // A change outside the frames: a shell whose frames rest gets them again.
  void WakeShellFrames() const;
  // The element's class has an update of its own (the base's only plays the
  // look and the moves).
  bool HasOwnUpdate();
  // Sets `updates` here and above, listing each element in its parent.
  void ListUpdates() const;
  BOOL QueueMove(int kind, int32_t x, int32_t y, int32_t steps, BOOL append);
  void DestroyRecord();

  GuiProperties* p_;
};

}  // namespace engine
