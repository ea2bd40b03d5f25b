/*
 * Fits this generation's animations onto the core's. The dialect table gives the core its log
 * texts and a hook that hangs an Animation object on every core animation built through it. That
 * object holds no frame data: it writes through to the core's header and frame list and hands out
 * views, made on first request and cached by the address of the core's frame. The free functions
 * look an animation up by name in the resource manager, or let the core fill a playing state, and
 * then set the state's shift.
 */
#include "chess/engine/animation.h"

#include "chess/engine/resource_manager.h"
#include "engine/log/engine_log.h"

#include <new>

namespace chess::engine {
namespace {

using ::engine::WriteLog;

void NameLine(const char* name) { WriteLog(0, "RM => RESNAME: \"%s\".", name); }

void Failed(const char* text, const char* name) {
  WriteLog(0, "%s", text);
  NameLine(name);
}

}  // namespace

// Entries are matched to the dialect's fields by position. Many have the same signature, so a
// swapped pair would still compile and log the wrong text.
const ::engine::AnimationDialect kAnimationDialect = {
    "blendmode",
    true,
    true,
    true,
    [](const char* name) { Failed("RM => 创建动画解析器失败.", name); },
    [](const char* name) { Failed("RM => 加载动画脚本时出现异常.", name); },
    [](const char* error, const char* name, const char* file) {
      WriteLog(0, "RM => Can't load animate script. #%s.", error);
      // A null file name stands for a script read from memory, so it must not reach the "%s"
      // below.
      if (file == nullptr) WriteLog(0, "RM => RESNAME: \"%s\", FILENAME: MEMORY.", name);
      else WriteLog(0, "RM => RESNAME: \"%s\", FILENAME: \"%s\".", name, file);
    },
    [](const char* name) { Failed("RM => 获取动画数据失败.", name); },
    [](const char* name) { Failed("RM => 获取动画帧数据失败.", name); },
    [](const char* name) { Failed("RM => 创建动画数据失败.", name); },
    [](const char* name) { Failed("RM => 加载动画时数据异常.", name); },
    [](const char* name) { Failed("RM => 获取动画数据信息失败.", name); },
    [](const char* name, bool) { Failed("RM => 创建动画失败, 未找指定动画资源.#1", name); },
    [](const char* name) { Failed("RM => 创建动画失败, 指定动画帧数据无效.#1", name); },
    [](const char* name) { Failed("RM => 创建动画失败, 指定动画帧数据无效.#2", name); },
    [](const char* name) { Failed("RM => 创建动画失败, 指定动画帧数据无效.#3", name); },
    [](const char* name, int frame, const char* texture) {
      WriteLog(0, "RM => 创建动画失败, 获取动画帧纹理数据失败.#3");
      WriteLog(0, "RM => RESNAME: \"%s\", [%d]TEXTURE: \"%s\".", name, frame, texture != nullptr ? texture : "(none)");
    },
    [](const char* name) { Failed("RM => 创建动画失败, 未找指定纹理资源.", name); },
    [](::engine::Animation* core) {
      // The core's animation owns this object, which keeps a reference back to it, so the two end
      // together. GetAnimation casts the extension to this type unchecked; nothing else may be
      // stored there.
      core->extension.reset(new (std::nothrow) Animation(*core));
      return core->extension != nullptr;
    },
};

BOOL AnimationFrame::SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Refused before the first write, so a failed call leaves the old rectangle whole.
  if (width == 0 || height == 0) return FALSE;
  data_.SetRectX(x);
  data_.SetRectY(y);
  data_.SetRectWidth(width);
  data_.SetRectHeight(height);
  return TRUE;
}

Animation::Animation(::engine::Animation& core) : core_(core) {
  core_.header.kind = kKind;
  core_.header.headerSize = kHeaderSize;
}

void Animation::SetShift(int32_t x, int32_t y) {
  core_.header.shiftX = x;
  core_.header.shiftY = y;
}

void Animation::SetSize(int32_t width, int32_t height) {
  core_.SetWidth(width);
  core_.SetHeight(height);
}

// The view is keyed by the record, not by the index, so it stays with its frame when an insertion
// moves the frame along. If the allocation fails, the empty slot remains and the next call tries
// again.
AnimationFrame* Animation::FrameAt(uint32_t index) {
  ::engine::AnimationFrame* data = core_.FrameAt(index);
  if (data == nullptr) return nullptr;
  std::unique_ptr<AnimationFrame>& view = views_[data];
  if (!view) view.reset(new (std::nothrow) AnimationFrame(*data));
  return view.get();
}

// Both 0 and -1 append, so no frame can be put before the first. With three frames, index 1 moves
// the old 1 and 2 to 2 and 3, while index 3 is refused.
AnimationFrame* Animation::InsertFrame(int32_t index) {
  auto& records = core_.frames;
  // A deque holds every record below its length, so a valid index is always
  // found.
  if (index != 0 && index != -1 && (index < 0 || static_cast<uint32_t>(index) >= records.size())) {
    WriteLog(0, "Animate => 创建动画单元帧失败, 无效单元帧索引.");
    return nullptr;
  }
  auto* data = new (std::nothrow) ::engine::AnimationFrame;
  if (data == nullptr) {
    WriteLog(0, "Animate => 创建动画单元帧失败, 内存分配失败.");
    return nullptr;
  }
  uint32_t at = index == 0 || index == -1 ? static_cast<uint32_t>(records.size()) : static_cast<uint32_t>(index);
  records.insert(records.begin() + at, data);
  AnimationFrame* view = FrameAt(at);
  if (view == nullptr) WriteLog(0, "Animate => 创建动画单元帧失败, 内存分配失败.");
  return view;
}

BOOL Animation::RemoveFrame(uint32_t index) {
  auto& records = core_.frames;
  if (index >= records.size()) {
    WriteLog(0, "Animate => 删除动画单元帧失败, 无效单元帧索引.");
    return FALSE;
  }
  // The view goes before its record: it refers to the record, and a leftover entry could be handed
  // out for a later record allocated at the same address.
  views_.erase(records[index]);
  delete records[index];
  records.erase(records.begin() + index);
  return TRUE;
}

BOOL Animation::ClearFrames() {
  // Dropped first for the same reason as in RemoveFrame.
  views_.clear();
  return core_.ClearFrames();
}

// Null both for a name not held and for an animation without an extension.
Animation* GetAnimation(const char* animation_name) {
  auto* core = static_cast<::engine::Animation*>(chess::engine::GetResource(::engine::kResourceAnimation, animation_name));
  return core != nullptr ? static_cast<Animation*>(core->extension.get()) : nullptr;
}

BOOL CreateAnimation(AnimationState* state, const char* animation_name, uint32_t first, uint32_t count) {
  ResourceManager* manager = GetResourceManager();
  // Init comes first because core() is null until it has succeeded.
  if (!manager->Init() || !manager->core()->CreateAnimation(state, animation_name, first, count)) return FALSE;
  Animation* animation = GetAnimation(animation_name);
  state->shiftX = animation != nullptr ? animation->GetShiftX() : 0;
  state->shiftY = animation != nullptr ? animation->GetShiftY() : 0;
  return TRUE;
}

BOOL CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha, int32_t blend_mode) {
  ResourceManager* manager = GetResourceManager();
  if (!manager->Init() || !manager->core()->CreateTextureAnimation(state, texture_name, x, y, width, height, offset_x,
                                                                   offset_y, alpha, blend_mode))
    return FALSE;
  // A bare texture has no shift; a reused state could otherwise keep that of an earlier animation.
  state->shiftX = 0;
  state->shiftY = 0;
  return TRUE;
}

}  // namespace chess::engine
