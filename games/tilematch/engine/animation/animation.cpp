// The animation object's slots, the binary reader and the play request.
#include "tilematch/engine/animation/animation.h"

#include "engine/animation/animation_bytes.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/resource/resource_manager.h"

#include <cstring>
#include <memory>
#include <new>

namespace tilematch::engine {
namespace {

// Gives bounded access to an animation's frames, builds an animation from a binary block and
// handles play requests. LoadBinaryAnimation checks these four bytes, then reads the header and
// the frame entries through one cursor, so the order of the reads is the order of the bytes.
// Texture and effect names are qualified while loading, and GetFrameInfo looks them up by those
// names when it is asked. A load that fails returns null and frees the partly built animation.
constexpr uint8_t kBinaryMagic[4] = {0x89, 0x41, 0x4E, 0x49};

void LogNoFrames(const char* name, const ::engine::AnimationHeader& header) {
  WriteLog(0, "获取动画 %s 的帧数据失败!(size=%d,%d)", name, header.width, header.height);
}

// One entry after its length word: keyword, texture name, reserved word,
// rectangle, opacity, offset, delay, effect name (the K + T + E + 45 bytes).
bool ReadEntry(::engine::AnimationBytes& in, AnimationFrameRecord& frame) {
  uint32_t entry_length, reserved, delay;
  // The chain stops at the first read that fails, so the fields after it keep their earlier
  // values. Moving a read shifts the bytes taken for each one that follows.
  if (!in.U32(&entry_length) || !in.Text(frame.keyword) || !in.Text(frame.textureName) || !in.U32(&reserved) ||
      !in.I32(&frame.rectX) || !in.I32(&frame.rectY) || !in.I32(&frame.rectWidth) || !in.I32(&frame.rectHeight) ||
      !in.U8(&frame.alpha) || !in.I32(&frame.offsetX) || !in.I32(&frame.offsetY) || !in.U32(&delay) ||
      !in.Text(frame.effectName))
    return false;
  frame.delay = static_cast<int32_t>(delay);
  return true;
}

// The rule of scripts: "PUBLIC." before a name without '.'; false when the
// result does not fit the 64-byte field.
bool QualifyField(char (&field)[AnimationFrameRecord::kTextSize]) {
  char qualified[kResourceNameSize];
  // The comparison leaves room for the terminator: 63 characters fit, 64 do not. The work is done
  // in a local buffer, so a refused name leaves the field as it was.
  if (!ResourceManager::QualifyName(qualified, field) || std::strlen(qualified) >= sizeof field) return false;
  std::memcpy(field, qualified, std::strlen(qualified) + 1);
  return true;
}

}  // namespace

Animation::Animation() = default;

int32_t Animation::GetWidth() { return frames_.GetFrameWidth(0); }

int32_t Animation::GetHeight() { return frames_.GetFrameHeight(0); }

uint32_t Animation::GetFrameCount() { return frames_.GetFrameCount(); }

int32_t Animation::FindFrame(const char* keyword, uint32_t start) {
  // A start at or past the end gives -1 here, so an empty animation gives -1 for any keyword.
  return start < GetFrameCount() ? frames_.FindFrame(keyword, start) : -1;
}

uint32_t Animation::CountFrames(const char* keyword, uint32_t start) {
  return start < GetFrameCount() ? frames_.CountFrames(keyword, start) : 0;
}

AnimationFrameRecord* Animation::FrameAt(uint32_t index) {
  // GetFrameInfo relies on the null for an index out of range.
  return index < GetFrameCount() ? frames_.FrameAt(index) : nullptr;
}

// The item selects which structure is written: 0 texture and rectangle, 1 offset, 2 delay, 3
// effect. The size must match that structure exactly, and a call that returns FALSE has not
// written to the buffer. The copy goes through memcpy, so the buffer needs no particular
// alignment.
BOOL Animation::GetFrameInfo(uint32_t index, uint32_t item, void* buffer, uint32_t size) {
  AnimationFrameRecord* frame = FrameAt(index);
  if (frame == nullptr || buffer == nullptr) return FALSE;
  switch (item) {
    case 0: {
      if (size != sizeof(FrameTextureInfo)) return FALSE;
      FrameTextureInfo info{static_cast<Bitmap*>(GetResource(kResourceTexture, frame->textureName)),
                            frame->rectX,
                            frame->rectY,
                            frame->rectWidth,
                            frame->rectHeight,
                            frame->alpha};
      std::memcpy(buffer, &info, sizeof info);
      return TRUE;
    }
    case 1: {
      if (size != sizeof(FrameOffsetInfo)) return FALSE;
      FrameOffsetInfo info{frame->offsetX, frame->offsetY};
      std::memcpy(buffer, &info, sizeof info);
      return TRUE;
    }
    case 2: {
      if (size != sizeof(FrameDelayInfo)) return FALSE;
      FrameDelayInfo info{static_cast<uint32_t>(frame->delay)};
      std::memcpy(buffer, &info, sizeof info);
      return TRUE;
    }
    case 3: {
      if (size != sizeof(FrameEffectInfo)) return FALSE;
      // A frame without an effect name skips the lookup and reports handle 0, still with TRUE.
      void* effect = frame->effectName[0] != 0 ? GetResource(kResourceEffect, frame->effectName) : nullptr;
      FrameEffectInfo info{static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(effect))};
      std::memcpy(buffer, &info, sizeof info);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

Animation* LoadBinaryAnimation(const char* name, const void* data, DWORD size) {
  if (data == nullptr || size == 0) {
    WriteLog(0, "加载动画 %s 时动画数据异常!", name);
    return nullptr;
  }
  // The size test comes first so that memcmp cannot read past a block shorter than the mark. A
  // block without the mark returns null without a log line, unlike the other refusals of the data.
  if (size < sizeof kBinaryMagic || std::memcmp(data, kBinaryMagic, sizeof kBinaryMagic) != 0) return nullptr;
  std::unique_ptr<Animation> animation(new (std::nothrow) Animation);
  if (!animation) {
    WriteLog(0, "创建动画数据 %s 失败!", name);
    return nullptr;
  }
  ::engine::AnimationHeader& header = animation->header();
  ::engine::AnimationBytes in(static_cast<const uint8_t*>(data), size);
  // The cursor starts at the beginning of the data, so the mark just compared is read again as
  // header.magic. A header that announces no frames is refused like one that is cut short.
  if (!in.U32(&header.magic) || !in.U32(&header.version) || !in.U32(&header.kind) || !in.U32(&header.headerSize) ||
      !in.I32(&header.width) || !in.I32(&header.height) || !in.U32(&header.clip) || !in.U32(&header.frameCount) ||
      header.frameCount == 0) {
    LogNoFrames(name, header);
    return nullptr;
  }
  // The list grows by one frame per entry read, so a count too large for the data ends at the
  // missing entry. With a count of 1000 and data for 3 entries, the fourth read fails.
  for (uint32_t i = 0; i < header.frameCount; ++i) {
    AnimationFrameRecord* frame = animation->AppendFrame();
    if (frame == nullptr) return nullptr;
    // An entry whose texts exceed 63 characters or whose bytes run past the
    // data, or data that ends before the frame count, is refused.
    if (!ReadEntry(in, *frame) || (frame->textureName[0] != 0 && !QualifyField(frame->textureName)) ||
        (frame->effectName[0] != 0 && !QualifyField(frame->effectName))) {
      LogNoFrames(name, header);
      return nullptr;
    }
  }
  // From here the caller owns the animation.
  return animation.release();
}

void AnimationState::Play(int32_t loops, int32_t step_by, BOOL mute) {
  // Without frames the request is dropped and nothing in the state changes.
  if (frames.empty()) return;
  // Zero loops means pause: the new step and sound setting are taken over, but the base Play is
  // not called.
  if (loops == 0) {
    step = step_by;
    frameSounds = mute == 0;
    stopped = 1;  // paused; what remains is kept
    return;
  }
  BasicAnimationState::Play(loops, step_by, mute == 0);
}

}  // namespace tilematch::engine
