// Frame views, their pool, and the play-back of an element's animation.
#include "engine/animation/animation.h"
#include "engine/sound/sound.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <new>

namespace engine {

static_assert(offsetof(AnimationFrameView, alpha) - offsetof(AnimationFrameView, texture) ==
                  offsetof(SceneImageSource, opacity),
              "texture to alpha is laid out as SceneImageSource");

namespace {

// The free list lives on the heap so that states destroyed late still find
// one; the holder frees it when the program ends.
struct FreeList {
  std::deque<AnimationFrameView*>* views = nullptr;
  ~FreeList() { AnimationFramePool::FreeAll(); }
};

FreeList& Pool() {
  static FreeList pool;
  return pool;
}

}  // namespace

AnimationFrameView* AnimationFramePool::Acquire() {
  std::deque<AnimationFrameView*>* views = Pool().views;
  if (views != nullptr && !views->empty()) {
    AnimationFrameView* view = views->front();
    views->pop_front();
    return view;
  }
  return new (std::nothrow) AnimationFrameView;
}

void AnimationFramePool::Return(AnimationFrameView* view) {
  if (view == nullptr) return;
  FreeList& pool = Pool();
  if (pool.views == nullptr) pool.views = new (std::nothrow) std::deque<AnimationFrameView*>;
  if (pool.views == nullptr) {
    delete view;
    return;
  }
  pool.views->push_back(view);
}

void AnimationFramePool::FreeAll() {
  FreeList& pool = Pool();
  if (pool.views == nullptr) return;
  for (AnimationFrameView* view : *pool.views) delete view;
  delete pool.views;
  pool.views = nullptr;
}

size_t AnimationFramePool::FreeCount() { return Pool().views == nullptr ? 0 : Pool().views->size(); }

AnimationState::~AnimationState() { Clear(); }

int32_t AnimationState::SetFrame(int32_t index, BOOL silent, BOOL force) {
  if (frames.empty()) return 0;
  int32_t n = static_cast<int32_t>(frames.size());
  if (index >= n)
    index %= n;
  else if (index < 0)
    index = (n + index % n) % n;
  changed = force != 0 || index != current;
  current = index;
  AnimationFrameView* view = frames[static_cast<size_t>(index)];
  countdown = view->delay;
  if (!silent && frameSounds != 0 && view->sound != 0) PlaySoundEffect(view->sound);
  return index;
}

BOOL AnimationState::Advance(BOOL silent) {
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

void AnimationState::Play(int32_t plays, int32_t step_by, BOOL sounds) {
  if (plays == 0 || step_by == 0) {
    remaining = 0;  // a step of 0 plays nothing
  } else if (plays < 0) {
    remaining = -1;
  } else {
    int64_t magnitude = step_by < 0 ? -static_cast<int64_t>(step_by) : step_by;
    int64_t changes = static_cast<int64_t>(plays) * (static_cast<int64_t>(frames.size()) / magnitude);
    remaining = static_cast<int32_t>(std::min<int64_t>(changes, std::numeric_limits<int32_t>::max()));
  }
  step = step_by;
  stopped = remaining == 0;
  frameSounds = sounds != 0;
}

int32_t AnimationState::GetWidth(BOOL ofFrame) const {
  if (!ofFrame) return width;
  AnimationFrameView* view = GetCurrentFrame();
  return view == nullptr ? 0 : view->srcWidth;
}

int32_t AnimationState::GetHeight(BOOL ofFrame) const {
  if (!ofFrame) return height;
  AnimationFrameView* view = GetCurrentFrame();
  return view == nullptr ? 0 : view->srcHeight;
}

AnimationFrameView* AnimationState::GetCurrentFrame() const {
  if (current < 0 || static_cast<size_t>(current) >= frames.size()) return nullptr;
  return frames[static_cast<size_t>(current)];
}

BOOL AnimationState::AddFrame(AnimationFrameView* view) {
  if (view == nullptr) return FALSE;
  frames.push_back(view);
  return TRUE;
}

void AnimationState::Clear() {
  for (AnimationFrameView* view : frames) AnimationFramePool::Return(view);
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

}  // namespace engine
