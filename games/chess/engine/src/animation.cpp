#include "chess/engine/animation.h"

#include "chess/engine/resource_manager.h"
#include "engine/log/engine_log.h"

namespace Vesk::Pictra {
namespace {

using engine::WriteLog;

void NameLine(const char* name) { WriteLog(0, "RM => RESNAME: \"%s\".", name); }

void Failed(const char* text, const char* name) {
  WriteLog(0, "%s", text);
  NameLine(name);
}

}  // namespace

const engine::AnimationDialect kAnimationDialect = {
    "blendmode",
    true,
    true,
    true,
    [](const char* name) { Failed("RM => 创建动画解析器失败.", name); },
    [](const char* name) { Failed("RM => 加载动画脚本时出现异常.", name); },
    [](const char* error, const char* name, const char* file) {
      WriteLog(0, "RM => Can't load animate script. #%s.", error);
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
};

BOOL CreateAnimation(AnimationState* state, const char* animation_name, uint32_t first, uint32_t count) {
  ResourceManager* manager = GetResourceManager();
  if (!manager->Init() || !manager->core()->CreateAnimation(state, animation_name, first, count)) return FALSE;
  auto* animation = static_cast<Animation*>(Pictra::GetResource(engine::kResourceAnimation, animation_name));
  state->shiftX = animation != nullptr ? animation->header.shiftX : 0;
  state->shiftY = animation != nullptr ? animation->header.shiftY : 0;
  return TRUE;
}

BOOL CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y, int32_t width,
                            int32_t height, int32_t offset_x, int32_t offset_y, uint8_t alpha, int32_t blend_mode) {
  ResourceManager* manager = GetResourceManager();
  if (!manager->Init() || !manager->core()->CreateTextureAnimation(state, texture_name, x, y, width, height, offset_x,
                                                                   offset_y, alpha, blend_mode))
    return FALSE;
  state->shiftX = 0;
  state->shiftY = 0;
  return TRUE;
}

}  // namespace Vesk::Pictra
