// Animation resources: frames naming texture pieces, animations holding them
// in play order, and the play-back record of an element that shows one.
#pragma once

#include "engine/animation/frame_playback.h"
#include "engine/surface/scene.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {

// Every slot is pure except the destructor; AnimationFrame is the only
// implementation. Setters return the previous value; text setters copy at
// most 63 characters (null = empty); Has* is 1 when the text is not empty.
class IAnimationFrame {
 public:
  virtual ~IAnimationFrame() = default;
  virtual const char* SetKeyword(const char* text) = 0;
  virtual const char* GetKeyword() = 0;
  virtual BOOL HasKeyword() = 0;
  virtual int32_t SetDelay(int32_t value) = 0;
  virtual int32_t GetDelay() = 0;
  virtual int32_t SetMethod(int32_t value) = 0;
  virtual int32_t GetMethod() = 0;
  virtual int32_t SetOffsetX(int32_t value) = 0;
  virtual int32_t GetOffsetX() = 0;
  virtual int32_t SetOffsetY(int32_t value) = 0;
  virtual int32_t GetOffsetY() = 0;
  virtual const char* SetTextureName(const char* text) = 0;
  virtual const char* GetTextureName() = 0;
  virtual BOOL HasTextureName() = 0;
  virtual int32_t SetRectX(int32_t value) = 0;
  virtual int32_t GetRectX() = 0;
  virtual int32_t SetRectY(int32_t value) = 0;
  virtual int32_t GetRectY() = 0;
  virtual int32_t SetRectWidth(int32_t value) = 0;
  virtual int32_t GetRectWidth() = 0;
  virtual int32_t SetRectHeight(int32_t value) = 0;
  virtual int32_t GetRectHeight() = 0;
  virtual uint8_t SetAlpha(uint8_t value) = 0;
  virtual uint8_t GetAlpha() = 0;
  virtual const char* SetEffectName(const char* text) = 0;
  virtual const char* GetEffectName() = 0;
  virtual BOOL HasEffectName() = 0;
};

class AnimationFrame final : public IAnimationFrame {
 public:
  static constexpr size_t kTextSize = 64;

  // The previous texts are returned from a copy that the next call of the
  // same setter overwrites.
  const char* SetKeyword(const char* text) override;
  const char* GetKeyword() override { return keyword; }
  BOOL HasKeyword() override { return keyword[0] != 0; }
  int32_t SetDelay(int32_t value) override { return Swap(delay, value); }
  int32_t GetDelay() override { return delay; }
  int32_t SetMethod(int32_t value) override { return Swap(method, value); }
  int32_t GetMethod() override { return method; }
  int32_t SetOffsetX(int32_t value) override { return Swap(offsetX, value); }
  int32_t GetOffsetX() override { return offsetX; }
  int32_t SetOffsetY(int32_t value) override { return Swap(offsetY, value); }
  int32_t GetOffsetY() override { return offsetY; }
  const char* SetTextureName(const char* text) override;
  const char* GetTextureName() override { return textureName; }
  BOOL HasTextureName() override { return textureName[0] != 0; }
  int32_t SetRectX(int32_t value) override { return Swap(rectX, value); }
  int32_t GetRectX() override { return rectX; }
  int32_t SetRectY(int32_t value) override { return Swap(rectY, value); }
  int32_t GetRectY() override { return rectY; }
  int32_t SetRectWidth(int32_t value) override { return Swap(rectWidth, value); }
  int32_t GetRectWidth() override { return rectWidth; }
  int32_t SetRectHeight(int32_t value) override { return Swap(rectHeight, value); }
  int32_t GetRectHeight() override { return rectHeight; }
  uint8_t SetAlpha(uint8_t value) override;
  uint8_t GetAlpha() override { return alpha; }
  const char* SetEffectName(const char* text) override;
  const char* GetEffectName() override { return effectName; }
  BOOL HasEffectName() override { return effectName[0] != 0; }

  char keyword[kTextSize] = {};
  int32_t delay = 0;
  int32_t method = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  char textureName[kTextSize] = {};
  int32_t rectX = 0;
  int32_t rectY = 0;
  int32_t rectWidth = 0;
  int32_t rectHeight = 0;
  uint8_t alpha = 0;
  char effectName[kTextSize] = {};

 private:
  static int32_t Swap(int32_t& field, int32_t value) {
    int32_t old = field;
    field = value;
    return old;
  }
};

struct AnimationHeader {
  static constexpr uint32_t kMagic = 0x494E4189;  // bytes 89 41 4E 49
  static constexpr uint32_t kVersion = 0x020502D2;
  static constexpr uint32_t kKind = 1;
  static constexpr uint32_t kHeaderSize = 36;

  virtual ~AnimationHeader() = default;

  uint32_t magic = kMagic;
  uint32_t version = kVersion;
  uint32_t kind = kKind;
  uint32_t headerSize = kHeaderSize;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t clip = 0;
  uint32_t frameCount = 0;  // 0: the length of the frame list
  // Drawing offset of the whole animation; only scripts of generations that
  // read "shift" set it (the binary header has no place for it).
  int32_t shiftX = 0;
  int32_t shiftY = 0;
};

// What an engine generation hangs on a loaded animation (its own interface
// over the core's object). It is freed before the frames.
class AnimationExtension {
 public:
  virtual ~AnimationExtension() = default;
};

class Animation;

// What an engine generation reads and words apart in animation scripts and
// when it fills a play-back record: attribute rules and log lines.
struct AnimationDialect {
  const char* blendAttribute;  // read before "method"; null: "method" only
  bool readShift;              // the animation's "shift" attribute
  bool rectangleNeedsSize;     // a rectangle with a zero width or height is not stored
  bool refuseRecordForm;       // binary animation data is refused

  void (*noReader)(const char* name);
  void (*noSource)(const char* name);
  void (*unreadable)(const char* error, const char* name, const char* file);  // file null: memory
  void (*noAnimation)(const char* name);
  void (*noFrames)(const char* name);
  void (*noMemory)(const char* name);
  void (*noBinaryData)(const char* name);
  void (*recordForm)(const char* name);
  // CreateAnimation: a missing entry (loaded false: the entry exists but its
  // animation does not load), no frames, a first frame or a range beyond
  // them, a frame whose texture is missing (texture null: none named).
  void (*notFound)(const char* name, bool loaded);
  void (*emptyAnimation)(const char* name);
  void (*firstBeyond)(const char* name);
  void (*rangeBeyond)(const char* name);
  void (*frameTextureMissing)(const char* name, int frame, const char* texture);
  void (*textureNotFound)(const char* name);
  // Called on every animation a loader made (null: nothing to add); false
  // (no memory) makes the load fail with noMemory.
  bool (*loaded)(Animation* animation);
};
// The core's own rules and lines.
extern const AnimationDialect kCoreAnimationDialect;

// Every slot is pure except the destructor; Animation is the only
// implementation.
class IAnimation {
 public:
  virtual ~IAnimation() = default;
  virtual int32_t SetWidth(int32_t width) = 0;
  virtual int32_t GetWidth() = 0;
  virtual int32_t SetHeight(int32_t height) = 0;
  virtual int32_t GetHeight() = 0;
  virtual uint32_t SetFlag(uint32_t clip) = 0;
  virtual uint32_t GetFlag() = 0;
  virtual uint32_t GetFrameCount() = 0;
  virtual uint32_t GetListLength() = 0;
  virtual AnimationFrame* FrameAt(uint32_t index) = 0;
  // 0 inserts first, -1 appends, i inserts before frame i. Null on failure
  // (logged).
  virtual AnimationFrame* InsertFrame(int32_t index) = 0;
  virtual BOOL RemoveFrame(uint32_t index) = 0;
  virtual BOOL ClearFrames() = 0;
  virtual const char* GetFrameKeyword(uint32_t index) = 0;
  // First frame at or after `start` with exactly this keyword, or -1.
  virtual int32_t FindFrame(const char* keyword, uint32_t start) = 0;
  // Frames from `start` with this keyword (null: all of them).
  virtual uint32_t CountFrames(const char* keyword, uint32_t start) = 0;
  virtual int32_t GetFrameWidth(uint32_t index) = 0;
  virtual int32_t GetFrameHeight(uint32_t index) = 0;
};

class Animation final : public IAnimation {
 public:
  Animation() = default;
  ~Animation() override;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  int32_t SetWidth(int32_t width) override;
  int32_t GetWidth() override { return header.width; }
  int32_t SetHeight(int32_t height) override;
  int32_t GetHeight() override { return header.height; }
  uint32_t SetFlag(uint32_t clip) override;
  uint32_t GetFlag() override { return header.clip; }
  uint32_t GetFrameCount() override;
  uint32_t GetListLength() override { return static_cast<uint32_t>(frames.size()); }
  AnimationFrame* FrameAt(uint32_t index) override;
  AnimationFrame* InsertFrame(int32_t index) override;
  BOOL RemoveFrame(uint32_t index) override;
  BOOL ClearFrames() override;
  const char* GetFrameKeyword(uint32_t index) override;
  int32_t FindFrame(const char* keyword, uint32_t start) override;
  uint32_t CountFrames(const char* keyword, uint32_t start) override;
  int32_t GetFrameWidth(uint32_t index) override;
  int32_t GetFrameHeight(uint32_t index) override;

  AnimationHeader header;
  std::deque<AnimationFrame*> frames;
  std::unique_ptr<AnimationExtension> extension;
};

// One frame of an element's play-back. The part from `texture` to `alpha`
// is laid out as SceneImageSource and handed to the image drawing as one.
struct AnimationFrameView {
  int32_t method;
  int32_t delay;
  DWORD texture;
  int32_t srcX;
  int32_t srcY;
  int32_t srcWidth;
  int32_t srcHeight;
  uint8_t alpha;
  int32_t offsetX;
  int32_t offsetY;
  DWORD sound;  // sound sample, or 0

  // The texture piece as the surface's image record.
  SceneImageSource ImageSource() const { return {texture, srcX, srcY, srcWidth, srcHeight, alpha}; }
};

// The free list of the core's frame views in this engine instance.
using AnimationFramePool = FrameViewPool<AnimationFrameView>;

// The play-back record of one element (frame changes, delays, play requests
// and frame opacities are the shared play-back of frame_playback.h).
class AnimationState : public BasicAnimationState<AnimationFrameView> {
 public:
  // ofFrame 0: the look's size; else the current frame's source size.
  int32_t GetWidth(BOOL ofFrame) const;
  int32_t GetHeight(BOOL ofFrame) const;
  // A play request as the shared play-back takes it; 0 and no change
  // without frames.
  BOOL Play(int32_t plays, int32_t step_by, BOOL sounds);
  // Ends the play: no plays left, stopped, and `stopToggle` flipped. 0
  // without frames.
  BOOL Stop();

  // 1 at first; every Stop flips it.
  uint32_t stopToggle = 1;
};

// Comma-separated integers read the way of atol; missing parts are 0. A
// null text leaves the values unchanged.
void ParseIntPair(const char* text, int32_t* first, int32_t* second);
void ParseIntQuad(const char* text, int32_t* a, int32_t* b, int32_t* c, int32_t* d);

}  // namespace engine
