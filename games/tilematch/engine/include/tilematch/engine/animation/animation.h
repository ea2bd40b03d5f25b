// Animation resources of this generation: the resource object with its
// seven slots over the core's header and frame list, the frame views an
// element's play-back record holds (textures and effects resolved to
// loaded objects), their pool, and the play-back record itself.
#pragma once

#include "engine/animation/animation.h"
#include "engine/animation/frame_playback.h"
#include "platform/wintypes.h"
#include "tilematch/engine/bitmap/bitmap.h"

#include <cstdint>

namespace tilematch::engine {

// A frame record: keyword, qualified texture name, source rectangle,
// opacity byte, drawing offset, delay and qualified effect name, each text
// at most 63 characters. The core's frame (its `method` stays 0; the
// binary entries' reserved word is read and not kept).
using AnimationFrameRecord = ::engine::AnimationFrame;

// The records of Animation::GetFrameInfo, one per item.
struct FrameTextureInfo {  // item 0
  Bitmap* texture;         // loaded on first use
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  uint8_t alpha;
};
struct FrameOffsetInfo {  // item 1
  int32_t offsetX;
  int32_t offsetY;
};
struct FrameDelayInfo {  // item 2
  uint32_t delay;
};
struct FrameEffectInfo {  // item 3
  HSAMPLE effect;         // 0 when none is named or it is unknown
};

inline constexpr uint32_t kScriptAnimationHeaderSize = 56;

// An animation resource: the core's header words (magic, version, reserved
// word, header size, width, height, clip, frame count) and its frame list
// in file order.
class Animation {
 public:
  Animation();
  virtual ~Animation() = default;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // 0: `width`, or the first frame's width when it is 0.
  virtual int32_t GetWidth();
  // 1: the same for the height.
  virtual int32_t GetHeight();
  // 2: the header's frame count, or the list's length when it is 0.
  virtual uint32_t GetFrameCount();
  // 3: the first frame at or after `start` with exactly this keyword, or -1.
  virtual int32_t FindFrame(const char* keyword, uint32_t start);
  // 4: the frames at or after `start` with this keyword (null: all of them).
  virtual uint32_t CountFrames(const char* keyword, uint32_t start);
  // 5: the record, or null beyond the frames.
  virtual AnimationFrameRecord* FrameAt(uint32_t index);
  // 6: fills the item's record (FrameTextureInfo ... FrameEffectInfo) when
  // the frame exists, the buffer is given and `size` is that record's size.
  virtual BOOL GetFrameInfo(uint32_t index, uint32_t item, void* buffer, uint32_t size);

  ::engine::AnimationHeader& header() { return frames_.header; }
  // Appends a zeroed record; null without memory.
  AnimationFrameRecord* AppendFrame() { return frames_.InsertFrame(-1); }
  uint32_t ListLength() { return frames_.GetListLength(); }

 private:
  ::engine::Animation frames_;
};

// One frame of an element's play-back.
struct AnimationFrameView {
  Bitmap* texture;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  uint8_t alpha;
  int32_t offsetX;
  int32_t offsetY;
  uint32_t delay;
  HSAMPLE sound;  // the frame's effect sample, or 0
};

// The process's free list of frame views.
using AnimationFramePool = ::engine::FrameViewPool<AnimationFrameView>;

// The play-back record of an element: the views, the look's size, the clip
// flag (set by the resource manager) and the shared play-back: `stopped` is
// the paused flag, `frameSounds` whether showing a frame plays its effect.
class AnimationState : public ::engine::BasicAnimationState<AnimationFrameView> {
 public:
  // Nothing without frames. Otherwise step, frame sounds (not `mute`) and
  // pause (loops 0) are set; loops > 0 play (frames / |step|) x loops
  // changes, loops < 0 endless, loops 0 keeps what remains. A step of 0
  // plays nothing. The current frame stays: play starts from it.
  void Play(int32_t loops, int32_t step, BOOL mute);
  // One update tick (`Advance`).
  void Tick(BOOL silent) { Advance(silent); }
  // `AdjustAlpha`: mode 0 sets, 1 adds (up to 255), 2 subtracts (down to
  // 0) on one frame or, for a negative index, on every frame.
  void SetFrameAlpha(int32_t value, int32_t mode, int32_t frame) { AdjustAlpha(value, mode, frame); }
  // The view to paint, or null.
  AnimationFrameView* CurrentView() const { return GetCurrentFrame(); }
  uint32_t FrameCount() const { return static_cast<uint32_t>(frames.size()); }
};

// Binary animation data (the bytes 89 41 4E 49 first): a new object, or null
// after a log line (none for another first word).
Animation* LoadBinaryAnimation(const char* name, const void* data, DWORD size);

}  // namespace tilematch::engine
