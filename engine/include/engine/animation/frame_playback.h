// The play-back of an element's animation frames, for the frame views of
// any engine generation: the free list the views come from and go back to,
// and the record that wraps the frame index, counts the ticks a frame
// stays, counts the frame changes a play request asks for and plays the
// frames' sounds. A view type needs `delay` (ticks beyond the first),
// `alpha` (u8) and `sound` (a sound sample, 0 for none).
#pragma once

#include "engine/sound/sound.h"
#include "platform/wintypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <new>

namespace engine {

// The free list of one view type in this engine instance (not locked: main
// thread only). It lives on the heap so that states destroyed late still
// find one; what is left in it is freed when the program ends, and views
// returned after that start a new list.
template <typename View>
class FrameViewPool {
 public:
  // The first free view, or a new one; the caller fills every field. Null
  // without memory.
  static View* Acquire() {
    std::deque<View*>* views = List().views;
    if (views != nullptr && !views->empty()) {
      View* view = views->front();
      views->pop_front();
      return view;
    }
    return new (std::nothrow) View;
  }
  // Appends the view to the free list.
  static void Return(View* view) {
    if (view == nullptr) return;
    FreeList& list = List();
    if (list.views == nullptr) list.views = new (std::nothrow) std::deque<View*>;
    if (list.views == nullptr) {
      delete view;
      return;
    }
    list.views->push_back(view);
  }
  // Frees every pooled view and the list.
  static void FreeAll() {
    FreeList& list = List();
    if (list.views == nullptr) return;
    for (View* view : *list.views) delete view;
    delete list.views;
    list.views = nullptr;
  }
  static size_t FreeCount() { return List().views == nullptr ? 0 : List().views->size(); }

 private:
  struct FreeList {
    std::deque<View*>* views = nullptr;
    ~FreeList() { FreeAll(); }
  };
  static FreeList& List() {
    static FreeList list;
    return list;
  }
};

// The play-back record of one element over views of type View.
template <typename View>
class BasicAnimationState {
 public:
  using Pool = FrameViewPool<View>;

  BasicAnimationState() = default;
  ~BasicAnimationState() { Clear(); }
  BasicAnimationState(const BasicAnimationState&) = delete;
  BasicAnimationState& operator=(const BasicAnimationState&) = delete;

  // Wraps the index into the frames (a negative one from the end) and makes
  // that frame current, its delay the countdown; plays its sound unless
  // silent or the frame sounds are off. The new index, 0 without frames.
  int32_t SetFrame(int32_t index, BOOL silent, BOOL force) {
    if (frames.empty()) return 0;
    int32_t n = static_cast<int32_t>(frames.size());
    if (index >= n)
      index %= n;
    else if (index < 0)
      index = (n + index % n) % n;
    changed = force != 0 || index != current;
    current = index;
    View* view = frames[static_cast<size_t>(index)];
    countdown = static_cast<int32_t>(view->delay);
    if (!silent && frameSounds != 0 && view->sound != 0) PlaySoundEffect(view->sound);
    return index;
  }

  // One update tick: the countdown runs down; when it was already below 1
  // a change is counted and, unless it was the last, the frame moves on by
  // `step`. 1 while playing, 0 when nothing happened or the play ended.
  BOOL Advance(BOOL silent) {
    if (remaining == 0 || stopped != 0) return FALSE;
    if (current < 0 || static_cast<size_t>(current) >= frames.size()) return TRUE;
    if (countdown > 0) {
      --countdown;
      return TRUE;
    }
    countdown = 0;
    if (remaining > 0 && --remaining == 0) return FALSE;
    SetFrame(current + step, silent, FALSE);
    return TRUE;
  }

  // The frame changes of `plays` passes with `step`: (frames / |step|) x
  // plays, clamped to 2^31 - 1; 0 for a step of 0 (which plays nothing,
  // instead of dividing by 0) or no passes.
  static int32_t PlayChanges(int32_t plays, int32_t step_by, size_t frame_count) {
    if (plays <= 0 || step_by == 0) return 0;
    int64_t magnitude = step_by < 0 ? -static_cast<int64_t>(step_by) : step_by;
    int64_t changes = static_cast<int64_t>(plays) * (static_cast<int64_t>(frame_count) / magnitude);
    return static_cast<int32_t>(std::min<int64_t>(changes, std::numeric_limits<int32_t>::max()));
  }

  // A play request: `plays` times through the frames with `step` (plays < 0:
  // endless; plays 0 or step 0 plays nothing).
  void Play(int32_t plays, int32_t step_by, BOOL sounds) {
    remaining = step_by == 0 ? 0 : plays < 0 ? -1 : PlayChanges(plays, step_by, frames.size());
    step = step_by;
    stopped = remaining == 0;
    frameSounds = sounds != 0;
  }

  // The opacity of one frame or, for a negative index, of every frame (an
  // index beyond them does nothing): mode 0 sets, 1 adds and 2 subtracts,
  // each clamped to 0..255; other modes do nothing.
  void AdjustAlpha(int32_t value, int32_t mode, int32_t index) {
    if (index < 0) {
      for (View* view : frames)
        if (view != nullptr) AdjustViewAlpha(*view, value, mode);
      return;
    }
    if (static_cast<size_t>(index) < frames.size() && frames[static_cast<size_t>(index)] != nullptr)
      AdjustViewAlpha(*frames[static_cast<size_t>(index)], value, mode);
  }

  View* GetCurrentFrame() const {
    if (current < 0 || static_cast<size_t>(current) >= frames.size()) return nullptr;
    return frames[static_cast<size_t>(current)];
  }
  BOOL AddFrame(View* view) {
    if (view == nullptr) return FALSE;
    frames.push_back(view);
    return TRUE;
  }
  // Returns every view to the pool and resets the fields.
  void Clear() {
    for (View* view : frames) Pool::Return(view);
    frames.clear();
    width = height = 0;
    clip = 0;
    frameSounds = 1;
    stopped = 1;
    changed = 0;
    current = 0;
    remaining = 0;
    countdown = 0;
    step = 1;
  }
  void ClearChanged() { changed = 0; }
  BOOL IsPlaying() const { return remaining != 0 && stopped == 0; }

  std::deque<View*> frames;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t clip = 0;
  uint32_t frameSounds = 1;
  uint32_t stopped = 1;
  uint32_t changed = 0;
  int32_t current = 0;
  int32_t step = 1;
  int32_t remaining = 0;
  int32_t countdown = 0;

 private:
  static void AdjustViewAlpha(View& view, int32_t value, int32_t mode) {
    int64_t alpha = view.alpha;
    switch (mode) {
      case 0: alpha = value; break;
      case 1: alpha += value; break;
      case 2: alpha -= value; break;
      default: return;
    }
    view.alpha = static_cast<uint8_t>(std::clamp<int64_t>(alpha, 0, 255));
  }
};

}  // namespace engine
