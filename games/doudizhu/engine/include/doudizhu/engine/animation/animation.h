// Animations: frame records naming textures and sounds by resource name,
// read from XML scripts or binary ".ani" files (a 20-byte header and 552
// bytes per frame), and the play-back state an element keeps: frame views
// drawn from a process-wide pool, a current frame, a delay counter and the
// steps still to play.
#pragma once

#include "doudizhu/engine/scene/scene_canvas.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace doudizhu::engine {

class XmlReader;

#pragma pack(push, 1)
struct AnimationFrameRecord {
  char texture[260];  // qualified texture resource name
  int32_t sx, sy, sw, sh;
  uint8_t alpha;
  uint8_t reserved[3];
  int32_t offset_x, offset_y;
  int32_t delay;    // frame updates
  char sound[260];  // qualified effect resource name, or empty
};
#pragma pack(pop)
static_assert(sizeof(AnimationFrameRecord) == 552);

inline constexpr uint32_t kAnimationSignature = 0x494E4189;  // bytes 0x89 'A' 'N' 'I'
inline constexpr size_t kAnimationHeaderSize = 20;

struct Animation {
  uint32_t reserved = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t clip = 0;
  std::vector<AnimationFrameRecord> frames;
  int32_t frame_count() const { return static_cast<int32_t>(frames.size()); }
};

// Comma lists of the scripts: "a,b" and "a,b,c,d". A missing field, and every
// field after an empty one, is 0. False when a field has more than 31
// characters.
bool ParsePair(const char* text, int32_t* a, int32_t* b);
bool ParseRect(const char* text, int32_t* x, int32_t* y, int32_t* w, int32_t* h);

// Size 0: `source` is a script file; otherwise script text of `size` bytes.
// Failures are logged with the resource name and give null.
std::unique_ptr<Animation> LoadAnimationScript(XmlReader* reader, const char* name, const char* source, DWORD size);
// Exactly 20 + 552 x n bytes with the signature; names are qualified.
std::unique_ptr<Animation> LoadBinaryAnimation(const char* name, const void* data, DWORD size);
// The script as an ".ani" file (null output: the script's name + ".ani").
int ConvertAnimationScript(const char* script, const char* output);

// The frame range of `count` frames from `first` among `frames` (count 0 or
// above the frame count: the frame count); false when it does not fit.
bool FitAnimationRange(int32_t frames, int32_t first, int32_t* count);

struct AnimationFrameView {
  SceneImageItem image;
  int32_t offset_x = 0;
  int32_t offset_y = 0;
  int32_t delay = 0;
  DWORD sound = 0;
};

// The process-wide free list of frame views.
class AnimationFramePool {
 public:
  // The first free view (zeroed), or a new one; null without memory.
  static AnimationFrameView* Take();
  static void GiveBack(AnimationFrameView* view);
  static size_t FreeCount();
  // Frees every pooled view (program end).
  static void FreeAll();
};

class AnimationState {
 public:
  AnimationState() = default;
  ~AnimationState() { Clear(); }
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Views back to the pool; the other fields stay.
  void Clear();
  void Destroy() { Clear(); }
  int AddFrame(AnimationFrameView* view);
  void SetSize(int32_t width, int32_t height, int32_t clip);
  // Queues the view on the canvas at (x, y), clipped to the box when the
  // clip flag is set; clears the changed flag.
  void Draw(SceneCanvas* canvas, AnimationFrameView* view, int32_t x, int32_t y);
  // repeat > 0: that many cycles of n / |step| steps (a step of 0 plays
  // nothing); < 0 endless; 0 stops and keeps the remaining steps.
  void SetPlay(int32_t repeat, int32_t step, int32_t frame_sound);
  int32_t Play(int32_t repeat, int32_t step, int32_t frame_sound);
  // The index wrapped into the frames; 0 without frames.
  int32_t SetFrame(int32_t index, int32_t play_sound);
  // One frame update.
  void Tick();
  // Mode 0 sets, 1 adds (255 at most), 2 subtracts (0 at least); a negative
  // frame applies to all.
  void SetAlpha(int32_t alpha, int32_t mode, int32_t frame);
  int32_t CopyFrames(const AnimationState* source, int32_t first, int32_t count);
  AnimationFrameView* GetFrame(int32_t index) const;
  AnimationFrameView* CurrentFrame() const { return GetFrame(current_); }
  int32_t FrameCount() const { return static_cast<int32_t>(views_.size()); }
  bool HasFrames() const { return !views_.empty(); }
  bool IsPlaying() const { return remaining_ != 0 && !stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }
  // Asks for what IsPlaying and CurrentFrame read.
  void Prefetch() const {
    __builtin_prefetch(&remaining_);
    __builtin_prefetch(&views_);
  }
  // Asks for the current frame's slot, then (once that is in) its view.
  void PrefetchFrameSlot() const {
    if (current_ >= 0 && current_ < FrameCount()) __builtin_prefetch(views_.data() + current_);
  }
  void PrefetchFrameView() const {
    if (current_ >= 0 && current_ < FrameCount()) __builtin_prefetch(views_[static_cast<size_t>(current_)]);
  }

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t current_frame() const { return current_; }
  int32_t remaining() const { return remaining_; }
  bool changed() const { return changed_; }
  bool stopped() const { return stopped_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t clip_ = 0;
  bool changed_ = false;
  int32_t frame_sound_ = 0;
  bool stopped_ = true;
  int32_t current_ = 0;
  int32_t delay_counter_ = 0;
  int32_t step_ = 1;
  int32_t remaining_ = 0;
  std::vector<AnimationFrameView*> views_;
};

}  // namespace doudizhu::engine
