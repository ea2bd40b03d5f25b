// Animation resources of this generation: the core's animations and script
// reader with this generation's attribute rules ("blendmode", "shift",
// rectangles only with a size), its refusal of data in record form and its
// "RM => ..." lines; this generation's frame and animation interfaces over
// the core's objects; filling an element's play-back record.
#pragma once

#include "chess/engine/animation_state.h"
#include "engine/animation/animation.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace chess::engine {

extern const ::engine::AnimationDialect kAnimationDialect;

// One frame record in this generation's slot order, over the core's frame.
// Setters return the previous value; names keep at most 63 characters and a
// null name clears the field.
class AnimationFrame final {
 public:
  explicit AnimationFrame(::engine::AnimationFrame& data) : data_(data) {}
  virtual ~AnimationFrame() = default;
  virtual const char* SetKeyword(const char* text) { return data_.SetKeyword(text); }
  virtual const char* GetKeyword() { return data_.GetKeyword(); }
  virtual BOOL HasKeyword() { return data_.HasKeyword(); }
  virtual int32_t SetDelay(int32_t value) { return data_.SetDelay(value); }
  virtual int32_t GetDelay() { return data_.GetDelay(); }
  virtual int32_t SetBlendMode(int32_t value) { return data_.SetMethod(value); }
  virtual int32_t GetBlendMode() { return data_.GetMethod(); }
  virtual int32_t SetOffsetX(int32_t value) { return data_.SetOffsetX(value); }
  virtual int32_t GetOffsetX() { return data_.GetOffsetX(); }
  virtual int32_t SetOffsetY(int32_t value) { return data_.SetOffsetY(value); }
  virtual int32_t GetOffsetY() { return data_.GetOffsetY(); }
  virtual const char* SetTextureName(const char* text) { return data_.SetTextureName(text); }
  virtual const char* GetTextureName() { return data_.GetTextureName(); }
  virtual BOOL HasTextureName() { return data_.HasTextureName(); }
  // 0 (the old rectangle kept) when the width or the height is 0.
  virtual BOOL SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
  virtual int32_t GetRectX() { return data_.GetRectX(); }
  virtual int32_t GetRectY() { return data_.GetRectY(); }
  virtual int32_t GetRectWidth() { return data_.GetRectWidth(); }
  virtual int32_t GetRectHeight() { return data_.GetRectHeight(); }
  virtual uint8_t SetAlpha(uint8_t value) { return data_.SetAlpha(value); }
  virtual uint8_t GetAlpha() { return data_.GetAlpha(); }
  virtual const char* SetEffectName(const char* text) { return data_.SetEffectName(text); }
  virtual const char* GetEffectName() { return data_.GetEffectName(); }
  virtual BOOL HasEffectName() { return data_.HasEffectName(); }

 private:
  ::engine::AnimationFrame& data_;
};

// An animation in this generation's slot order. It hangs on the core's
// animation of a kind-2 resource (header words 1 and 52), is made when the
// resource loads and freed with it, and hands out one AnimationFrame per
// frame record.
class Animation final : public ::engine::AnimationExtension {
 public:
  static constexpr uint32_t kKind = 1;
  static constexpr uint32_t kHeaderSize = 52;

  explicit Animation(::engine::Animation& core);
  ~Animation() override = default;
  virtual void SetShift(int32_t x, int32_t y);
  virtual int32_t GetShiftX() { return core_.header.shiftX; }
  virtual int32_t GetShiftY() { return core_.header.shiftY; }
  // Negative sizes become 0.
  virtual void SetSize(int32_t width, int32_t height);
  virtual int32_t GetWidth() { return core_.GetWidth(); }
  virtual int32_t GetHeight() { return core_.GetHeight(); }
  // Stored as 0/1; the old value.
  virtual uint32_t SetClip(uint32_t flag) { return core_.SetFlag(flag); }
  virtual uint32_t GetClip() { return core_.GetFlag(); }
  // The stored count when nonzero, else GetRecordCount.
  virtual uint32_t GetFrameCount() { return core_.GetFrameCount(); }
  virtual uint32_t GetRecordCount() { return core_.GetListLength(); }
  // Null when the index is out of range.
  virtual AnimationFrame* FrameAt(uint32_t index);
  // 0 or -1 append; another index inserts before that record. Null on
  // failure (logged).
  virtual AnimationFrame* InsertFrame(int32_t index);
  virtual BOOL RemoveFrame(uint32_t index);
  virtual BOOL ClearFrames();
  virtual const char* GetFrameKeyword(uint32_t index) { return core_.GetFrameKeyword(index); }
  virtual int32_t FindFrame(const char* keyword, uint32_t start) { return core_.FindFrame(keyword, start); }
  virtual uint32_t CountFrames(const char* keyword, uint32_t start) { return core_.CountFrames(keyword, start); }
  // The animation's size when nonzero, else the frame's rectangle size (0
  // out of range).
  virtual int32_t GetFrameWidth(uint32_t index) { return core_.GetFrameWidth(index); }
  virtual int32_t GetFrameHeight(uint32_t index) { return core_.GetFrameHeight(index); }

  ::engine::Animation& core() { return core_; }

 private:
  ::engine::Animation& core_;
  std::unordered_map<const ::engine::AnimationFrame*, std::unique_ptr<AnimationFrame>> views_;
};

// This generation's interface of a loaded animation resource; null when the
// name holds none.
Animation* GetAnimation(const char* animation_name);

// The named animation's frames first .. first + count - 1 (count 0 or above
// the frame count: all frames from first) with the animation's shift.
BOOL CreateAnimation(AnimationState* state, const char* animation_name, uint32_t first, uint32_t count);
// One frame of a texture piece (width or height 0: the texture's).
BOOL CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha, int32_t blend_mode);

}  // namespace chess::engine
