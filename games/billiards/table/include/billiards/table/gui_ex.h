// GUIEx: an element with a per-frame alpha queue, look tracking and queued
// moves; MotionGUIEx, its motion variant (appear, slide in and out, fade
// out) for the panels and dialogs.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace billiards {

// pi in single precision, as the table's angles use it.
inline constexpr float kPi = 3.1415927f;

// Sent to the event target when an alpha queue has run out.
inline constexpr uint32_t kNotifyFadeDone = 2024;
// Sent to the event target when a MoveTo has reached its target.
inline constexpr uint32_t kNotifyMoveDone = 96;

class GUIEx : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"GUIEx", base "GUI"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  // Queues one alpha a frame from `from` to `to` over `frames` frames (a
  // quadratic ease, truncated), then the end: the element hides when
  // `hide_at_end` and notifies kNotifyFadeDone. Without `append` the queue
  // starts afresh. 0 when frames is 0.
  BOOL FadeAlpha(int32_t from, int32_t to, int32_t frames, BOOL hide_at_end, BOOL append);
  BOOL IsFading() const { return !alphas_.empty(); }
  // Applies the alpha at once (to the descendants too when they take the
  // queue's alphas) and empties the queue.
  void SetAlpha(uint8_t alpha);
  // The alphas reach every descendant too.
  void SetAlphaToChildren(BOOL on) { alphaToChildren_ = on; }
  // Moves from the current position (or the end of the queued move) toward
  // (x, y), one step a frame, step i at the position start + (target -
  // start) x i / frames rounded half up; nothing when frames is 0.
  BOOL MoveTo(int32_t x, int32_t y, int32_t frames);
  BOOL IsStepping() const { return !moves_.empty(); }
  // Fills the element's rectangle with the colour before its look.
  void SetFill(BOOL on, uint32_t color) {
    fill_ = on;
    fillColor_ = color;
  }

  const std::string& lookName() const { return lookName_; }

  // A dotted line from `from` toward `to`: marks (0.01 pixel, `width` wide)
  // `period` pixels apart, beginning `start_gap` in and ending `end_gap`
  // short of `to`; with time and speed above 0 the marks shift by 3 pixels
  // every `speed` seconds (modulo the period). Returns the marks drawn.
  static int32_t DrawGuideLine(engine::ISurface* surface, POINT from, POINT to, float time, float speed,
                               float start_gap, float end_gap, float period, uint32_t color, int32_t width);

  // Turns the current frame's image by `degrees` (clockwise on the screen)
  // about its centre into a texture of the turned bounding box, which the
  // frame then shows; the element takes the box's size. `pivot`, when given,
  // is a point of the unturned image and comes back as the same point of
  // the turned one. 0 without a frame to turn.
  BOOL Rotate(float degrees, POINT* pivot);
  // Shows `texture` as the current frame, whole; with `own` the element
  // releases it when it shows another or dies. A previous texture it owned
  // is released.
  BOOL ShowTexture(DWORD texture, BOOL own);
  ~GUIEx() override;

  BOOL OnUpdate(float seconds) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnAnimationSet(const char* name, int32_t first_frame, int32_t frame_count, BOOL fit) override;
  void OnTextureSet(const char* name, int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height,
                    int32_t offset_x, int32_t offset_y, int32_t alpha, int32_t method, BOOL fit) override;
  void OnLookCleared() override;

 protected:
  // One step of the alpha queue (the motion variant runs its moves first).
  void StepAlpha();

 private:
  static constexpr int32_t kEndMarker = -1;
  // The element's OnUpdate is GUIEx's (no derived class updates more).
  bool UpdatesAsGUIEx();
  void ApplyAlpha(engine::GUI* element, uint8_t alpha, bool descend);

  std::deque<int32_t> alphas_;
  std::deque<POINT> moves_;
  BOOL alphaToChildren_ = FALSE;
  BOOL hideAtEnd_ = FALSE;
  BOOL fill_ = FALSE;
  uint32_t fillColor_ = 0;
  std::string lookName_;
  // The unturned source of Rotate (copied once per texture and frame).
  struct RotationSource {
    DWORD texture = 0;
    RECT rect{};
    std::vector<uint32_t> pixels;
    int32_t width = 0, height = 0;
  } rotation_;
  DWORD ownTexture_ = 0;
};

// Directions of the slides: away from home to the left, right, up, down.
enum SlideDirection : int32_t { kSlideLeft = 0, kSlideRight = 1, kSlideUp = 2, kSlideDown = 3 };

class MotionGUIEx : public GUIEx {
 public:
  MotionGUIEx() { SetAlphaToChildren(TRUE); }

  // Each refused (0) while busy (the first two) or hidden (the others).
  virtual BOOL Appear(int32_t x, int32_t y, float seconds);
  virtual BOOL SlideIn(int32_t direction, int32_t distance, float seconds);
  virtual BOOL FadeOutTo(int32_t x, int32_t y, float seconds);
  virtual BOOL SlideOut(int32_t direction, int32_t distance, float seconds);
  // A slide-out that starts after `delay` seconds.
  virtual BOOL SlideOutAfter(float delay, int32_t direction, int32_t distance, float seconds);
  // Ends every motion at once and hides the element.
  void ResetMotion();

  BOOL busyIn() const { return busyIn_; }
  BOOL busyOut() const { return busyOut_; }
  POINT home() const { return home_; }

  BOOL OnUpdate(float seconds) override;

 private:
  POINT Shifted(POINT from, int32_t direction, int32_t distance) const;
  // Queues the steps from the current position to (x, y) on `steps`.
  static void QueueSteps(std::deque<POINT>& steps, POINT from, POINT to, int32_t frames);

  POINT home_{0, 0};
  BOOL busyIn_ = FALSE;
  BOOL busyOut_ = FALSE;
  std::deque<POINT> inSteps_;
  std::deque<POINT> outSteps_;
  struct Delayed {
    float delay = 0;
    int32_t direction = 0;
    int32_t distance = 0;
    float seconds = 0;
    bool pending = false;
  } delayed_;
};

// Frames of a motion lasting `seconds` at the client's 50 frames a second.
int32_t MotionFrames(float seconds);

// The engine's paint pass over the children of `parent` from `first` (null:
// the first) up to, not including, `end` (null: through the last), for an
// OnPaint that paints its children itself and returns 0.
void PaintChildren(engine::GUI* parent, engine::GUI* first, engine::GUI* end);

// Sets the shell's clip to `area` within the clip in force while it lives,
// and puts the previous clip back.
class ScopedClip {
 public:
  ScopedClip(engine::GUI* element, RECT area);
  ~ScopedClip();
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;

 private:
  engine::GUI* element_;
  RECT old_{};
  bool set_ = false;
};

}  // namespace billiards
