/*
 * Plays frame animations. An AnimationState owns a list of frame views; SetPlay works out how many
 * steps to run, and Tick counts down the current frame's delay, then moves on through SetFrame,
 * which wraps the index and starts the frame's sound. Views come from a free list shared by the
 * whole program and return to it in Clear, so a view handed to AddFrame belongs to the state from
 * then on.
 */
#include "doudizhu/engine/animation/animation.h"

#include "doudizhu/engine/sound/sound.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <new>

namespace doudizhu::engine {
namespace {

// The free views; those still pooled are freed when the program ends.
struct FreeList {
  std::deque<AnimationFrameView*> views;
  ~FreeList() {
    for (AnimationFrameView* view : views) delete view;
  }
};

std::deque<AnimationFrameView*>& FreeViews() {
  static FreeList list;
  return list.views;
}

}  // namespace

// A count that is zero, negative or too large becomes the full frame count before the range is
// tested. Of 10 frames, first 0 with count 0 gives 10, but first 4 with count 0 is refused, as 4 +
// 10 - 1 is not below 10.
bool FitAnimationRange(int32_t frames, int32_t first, int32_t* count) {
  // As unsigned, a negative first becomes a huge number, so one comparison refuses both ends.
  if (static_cast<uint32_t>(first) >= static_cast<uint32_t>(frames)) return false;
  if (*count <= 0 || *count > frames) *count = frames;
  return int64_t{first} + *count - 1 < frames;
}

AnimationFrameView* AnimationFramePool::Take() {
  auto& views = FreeViews();
  AnimationFrameView* view = nullptr;
  if (!views.empty()) {
    view = views.front();
    views.pop_front();
    *view = AnimationFrameView{};
  } else {
    // Null when memory runs out, so callers have to check the result.
    view = new (std::nothrow) AnimationFrameView();
  }
  return view;
}

void AnimationFramePool::GiveBack(AnimationFrameView* view) {
  if (view != nullptr) FreeViews().push_back(view);
}

size_t AnimationFramePool::FreeCount() { return FreeViews().size(); }

void AnimationFramePool::FreeAll() {
  for (AnimationFrameView* view : FreeViews()) delete view;
  FreeViews().clear();
}

void AnimationState::Clear() {
  for (AnimationFrameView* view : views_) AnimationFramePool::GiveBack(view);
  views_.clear();
}

int AnimationState::AddFrame(AnimationFrameView* view) {
  if (view == nullptr) return 0;
  views_.push_back(view);
  return 1;
}

void AnimationState::SetSize(int32_t width, int32_t height, int32_t clip) {
  width_ = width;
  height_ = height;
  clip_ = clip;
}

void AnimationState::Draw(SceneCanvas* canvas, AnimationFrameView* view, int32_t x, int32_t y) {
  if (view != nullptr && canvas != nullptr) {
    RECT box{x, y, x + width_, y + height_};
    canvas->AddImage(clip_ != 0 ? &box : nullptr, &view->image);
  }
  changed_ = false;
}

void AnimationState::SetPlay(int32_t repeat, int32_t step, int32_t frame_sound) {
  if (views_.empty()) return;
  frame_sound_ = frame_sound;
  step_ = step;
  stopped_ = repeat == 0;
  if (repeat > 0) {
    if (step == 0) {
      // Nothing to step through.
      remaining_ = 0;
      stopped_ = true;
      return;
    }
    // Ten frames with step 3 and repeat 2 give 2 * (10 / 3) = 6 steps, and step -3 gives the same.
    // In 64 bits neither the absolute value nor the product can overflow.
    int64_t steps = int64_t{repeat} * (FrameCount() / std::abs(int64_t{step}));
    remaining_ = static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX));
  } else if (repeat < 0) {
    // A negative count is not decremented by Tick, so the animation loops until it is stopped.
    remaining_ = -1;
  }
}

int32_t AnimationState::Play(int32_t repeat, int32_t step, int32_t frame_sound) {
  SetPlay(repeat, step, frame_sound);
  return SetFrame(0, frame_sound_);
}

int32_t AnimationState::SetFrame(int32_t index, int32_t play_sound) {
  int32_t n = FrameCount();
  if (n == 0) return 0;
  if (index >= n) index %= n;
  // Of 10 frames, -1 becomes (10 - 1) % 10 = 9; the outer modulo turns -10 into 0 rather than 10.
  if (index < 0) index = (n + index % n) % n;
  if (index != current_) changed_ = true;
  current_ = index;
  AnimationFrameView* view = views_[static_cast<size_t>(index)];
  delay_counter_ = view->delay;
  if (play_sound != 0 && view->sound != 0) PlaySoundEffect(view->sound);
  return current_;
}

void AnimationState::Tick() {
  // CopyFrames can bring over a current frame that lies beyond the copied range; Tick then stands
  // still until SetFrame picks a valid one.
  if (remaining_ == 0 || stopped_ || current_ >= FrameCount()) return;
  // A delay of 2 lets two ticks pass and steps on the third.
  if (delay_counter_-- > 0) return;
  delay_counter_ = 0;
  int32_t next = current_ + step_;
  if (remaining_ > 0) --remaining_;
  // The last count ends the run without a step, so ten frames played once at step 1 rest on frame
  // 9 instead of wrapping to 0.
  if (remaining_ == 0) return;
  SetFrame(next, 1);
}

void AnimationState::SetAlpha(int32_t alpha, int32_t mode, int32_t frame) {
  if (views_.empty() || frame >= FrameCount()) return;
  // A negative frame selects the whole list.
  size_t first = frame < 0 ? 0 : static_cast<size_t>(frame);
  size_t last = frame < 0 ? views_.size() : first + 1;
  for (size_t i = first; i < last; ++i) {
    uint8_t& opacity = views_[i]->image.opacity;
    switch (mode) {
      case 0:
        opacity = static_cast<uint8_t>(alpha);
        break;
      case 1:
        opacity = static_cast<uint8_t>(std::min(255, opacity + alpha));
        break;
      case 2:
        opacity = opacity > alpha ? static_cast<uint8_t>(opacity - alpha) : 0;
        break;
      default:
        return;
    }
  }
}

int32_t AnimationState::CopyFrames(const AnimationState* source, int32_t first, int32_t count) {
  // Copying from itself is refused because Clear would empty the source first.
  if (source == nullptr || source == this || !FitAnimationRange(source->FrameCount(), first, &count)) return 0;
  Clear();
  width_ = source->width_;
  height_ = source->height_;
  clip_ = source->clip_;
  stopped_ = source->stopped_;
  delay_counter_ = source->delay_counter_;
  current_ = source->current_;
  step_ = source->step_;
  remaining_ = source->remaining_;
  for (int32_t i = 0; i < count; ++i) {
    AnimationFrameView* view = AnimationFramePool::Take();
    if (view == nullptr) return 0;
    *view = *source->views_[static_cast<size_t>(first + i)];
    views_.push_back(view);
  }
  return count;
}

AnimationFrameView* AnimationState::GetFrame(int32_t index) const {
  return index >= 0 && index < FrameCount() ? views_[static_cast<size_t>(index)] : nullptr;
}

}  // namespace doudizhu::engine
