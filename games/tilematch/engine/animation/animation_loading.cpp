// The resource manager's animation members: the script reader and the
// filling of an element's play-back record.
#include "tilematch/engine/animation/animation.h"

#include "platform/kernel/codepage.h"
#include "tilematch/engine/config/xml_parser.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/path/engine_paths.h"
#include "tilematch/engine/resource/resource_manager.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace tilematch::engine {
namespace {

// A script text: the attribute, or the second one when it is missing or
// empty; null when both are.
const char* EitherAttribute(XmlParser& xml, XmlNode* node, const char* first, const char* second) {
  const char* value = xml.GetAttribute(node, first, nullptr);
  if (value == nullptr || value[0] == 0) value = xml.GetAttribute(node, second, nullptr);
  return value == nullptr || value[0] == 0 ? nullptr : value;
}

// Qualifies `name` into the 64-byte field; false when it does not fit.
bool QualifyInto(char (&field)[AnimationFrameRecord::kTextSize], const char* name) {
  char qualified[kResourceNameSize];
  if (!ResourceManager::QualifyName(qualified, name)) return false;
  size_t length = std::strlen(qualified);
  // An added prefix counts towards the limit: "PUBLIC." takes 7 of the 63 usable characters, which
  // leaves 56 for a bare name.
  if (length >= sizeof field) return false;
  std::memcpy(field, qualified, length + 1);
  return true;
}

// The manager keeps a sound handle in the object pointer of its entry; this turns it back into a
// handle, and null becomes 0.
HSAMPLE AsSample(void* object) { return static_cast<HSAMPLE>(reinterpret_cast<uintptr_t>(object)); }

}  // namespace

// The size decides what source means: nonzero, it is that many bytes of script text in memory;
// zero, it is the path of a script file. The result belongs to the caller. One frame with a bad
// texture or effect name refuses the whole script.
Animation* ResourceManager::LoadAnimationScript(const char* name, const void* source, DWORD size) {
  if (parser_ == nullptr) {
    WriteLog(0, "动画解析器错误! resname=%s", name);
    return nullptr;
  }
  if (source == nullptr) {
    WriteLog(0, "加载动画 %s 时动画脚本异常!", name);
    return nullptr;
  }
  XmlParser& xml = *parser_;
  XmlNode* root;
  if (size != 0) {
    root = xml.LoadData(static_cast<const char*>(source), size, 0);
    if (root == nullptr) {
      WriteLog(0, "动画解析器加载 resname=%s 失败![memory err]", name);
      return nullptr;
    }
  } else {
    root = xml.LoadFile(static_cast<const char*>(source), 0);
    if (root == nullptr) {
      WriteLog(0, "动画解析器加载 resname=%s 失败![script=%s]", name, static_cast<const char*>(source));
      return nullptr;
    }
  }
  // The name of the root element is compared without regard to case.
  if (!platform::EqualsNoCase(xml.GetName(root, ""), "animation")) {
    WriteLog(0, "获取动画 %s 的数据失败!", name);
    return nullptr;
  }
  IntPair size_attribute = ParseIntPair(xml.GetAttribute(root, "size", nullptr));
  uint32_t clip = xml.GetAttributeInt(root, "clip", 0) != 0 ? 1 : 0;
  // The first frame is looked up before the animation is allocated, so a script without frames
  // ends here.
  XmlNode* node = xml.FindChild(root, "aniframe");
  if (node == nullptr) {
    WriteLog(0, "获取动画 %s 的帧数据失败!(size=%d,%d)", name, size_attribute.x, size_attribute.y);
    return nullptr;
  }
  // The unique_ptr frees the animation and the frames appended so far on each early return below.
  std::unique_ptr<Animation> animation(new (std::nothrow) Animation);
  if (!animation) {
    WriteLog(0, "创建动画数据 %s 失败!", name);
    return nullptr;
  }
  ::engine::AnimationHeader& header = animation->header();
  header.headerSize = kScriptAnimationHeaderSize;
  header.width = size_attribute.x;
  header.height = size_attribute.y;
  header.clip = clip;
  // The index counts frames from 0 for the messages here, whereas CreateAnimation reports them
  // from 1.
  for (int index = 0; node != nullptr; node = xml.FindNextSibling(node, "aniframe"), ++index) {
    AnimationFrameRecord* frame = animation->AppendFrame();
    if (frame == nullptr) {
      WriteLog(0, "创建动画数据 %s 失败!", name);
      return nullptr;
    }
    // A keyword that is not a plain name, or longer than its field, is
    // dropped.
    const char* keyword = xml.GetAttribute(node, "keyword", nullptr);
    if (IsValidName(keyword) && std::strlen(keyword) < sizeof frame->keyword)
      std::memcpy(frame->keyword, keyword, std::strlen(keyword) + 1);
    const char* texture = EitherAttribute(xml, node, "texture", "texresname");
    // A texture is required in a script, while the binary reader accepts an entry with an empty
    // texture name.
    if (texture == nullptr || !QualifyInto(frame->textureName, texture)) {
      WriteLog(0, "创建动画 %s 的第 %d 帧时获取纹理失败!", name, index);
      return nullptr;
    }
    IntQuad bounds = ParseIntQuad(EitherAttribute(xml, node, "bounds", "texrange"));
    frame->rectX = bounds.a;
    frame->rectY = bounds.b;
    frame->rectWidth = bounds.c;
    frame->rectHeight = bounds.d;
    const char* alpha = xml.GetAttribute(node, "alpha", nullptr);
    // A missing alpha gives 0, not full opacity. The value is cut to eight bits: 255 stays 255,
    // 256 becomes 0.
    frame->alpha = static_cast<uint8_t>(alpha == nullptr ? 0 : std::atoi(alpha));
    IntPair offset = ParseIntPair(xml.GetAttribute(node, "offset", nullptr));
    frame->offsetX = offset.x;
    frame->offsetY = offset.y;
    const char* delay = xml.GetAttribute(node, "sleep", nullptr);
    // The second name is used only when "sleep" is absent. An empty "sleep" still counts and gives
    // 0, unlike the texture and bounds attributes, where empty falls through to the second name.
    if (delay == nullptr) delay = xml.GetAttribute(node, "waittime", nullptr);
    frame->delay = delay == nullptr ? 0 : static_cast<int32_t>(std::atol(delay));
    const char* effect = xml.GetAttribute(node, "effect", nullptr);
    // The effect is optional: missing or empty leaves the frame silent, and a name that does not
    // fit refuses the script.
    if (effect != nullptr && effect[0] != 0 && !QualifyInto(frame->effectName, effect)) {
      WriteLog(0, "创建动画 %s 的第 %d 帧时获取音效失败!", name, index);
      return nullptr;
    }
    // The header count is brought level with the list after each finished frame.
    header.frameCount = animation->ListLength();
  }
  return animation.release();
}

// Fills the state with views of count frames beginning at first, resolving texture and effect
// names to objects as it goes. The range is checked before the state is cleared. A failure inside
// the loop comes after the clearing, so the state then no longer has its former frames.
BOOL ResourceManager::CreateAnimation(AnimationState* state, const char* name, uint32_t first, uint32_t count) {
  ResourceEntry* entry = FindResource(kResourceAnimation, name);
  if (entry == nullptr || entry->object == nullptr || state == nullptr) return FALSE;
  auto* animation = static_cast<Animation*>(entry->object);
  uint32_t n = animation->GetFrameCount();
  if (first >= n) return FALSE;
  // Zero asks for as many frames as the animation has, and a larger count is cut to that number.
  // The start is not taken off: with 8 frames, first 2 and count 0, the count becomes 8, the last
  // index 9, and the call fails. Zero therefore works only together with first 0.
  if (count == 0 || count > n) count = n;
  // The last index is computed in 64 bits so that the sum cannot wrap. With 8 frames, first 6 and
  // count 2 end at 7 and pass; count 3 ends at 8 and fails.
  if (static_cast<uint64_t>(first) + count - 1 >= n) return FALSE;
  state->Clear();
  int32_t width = 0, height = 0;
  for (uint32_t i = 0; i < count; ++i) {
    AnimationFrameRecord* frame = animation->FrameAt(first + i);
    if (frame == nullptr) return FALSE;
    // The rectangle of the first frame supplies the size used when the header has none.
    if (i == 0) {
      width = frame->rectWidth;
      height = frame->rectHeight;
    }
    ResourceEntry* texture = FindResource(kResourceTexture, frame->textureName);
    if (texture == nullptr) {
      WriteLog(0, "创建动画 %s 第 %d 帧时失败,找不到纹理(resname=%s)!", name, static_cast<int>(i + 1),
               frame->textureName);
      return FALSE;
    }
    // The view is taken from the pool after the texture is found, so the return for a missing
    // texture has no view to give back.
    AnimationFrameView* view = AnimationFramePool::Acquire();
    if (view == nullptr) return FALSE;
    // An effect that cannot be found does not fail the call, as a missing texture does; the view
    // gets sound 0.
    ResourceEntry* effect = frame->effectName[0] != 0 ? FindResource(kResourceEffect, frame->effectName) : nullptr;
    *view = AnimationFrameView{static_cast<Bitmap*>(texture->object),
                               frame->rectX,
                               frame->rectY,
                               frame->rectWidth,
                               frame->rectHeight,
                               frame->alpha,
                               frame->offsetX,
                               frame->offsetY,
                               static_cast<uint32_t>(frame->delay),
                               effect != nullptr ? AsSample(effect->object) : 0};
    state->AddFrame(view);
  }
  const ::engine::AnimationHeader& header = animation->header();
  // The header size counts only when both values are nonzero. A size of 100,0 leaves the first
  // frame's rectangle in force for both.
  if (header.width != 0 && header.height != 0) {
    width = header.width;
    height = header.height;
  }
  state->width = width;
  state->height = height;
  state->clip = header.clip;
  return TRUE;
}

// Builds a one-frame animation straight from a texture, with no animation resource behind it. A
// missing texture or a null state is refused before anything is cleared, so the earlier frames
// stay in place.
BOOL ResourceManager::CreateTextureAnimation(AnimationState* state, const char* texture_name, int32_t x, int32_t y,
                                             int32_t width, int32_t height, int32_t offset_x, int32_t offset_y,
                                             uint8_t alpha) {
  ResourceEntry* entry = FindResource(kResourceTexture, texture_name);
  if (entry == nullptr || entry->object == nullptr) {
    // Null is replaced by an empty text because printing a null pointer with %s is undefined.
    WriteLog(0, "创建单帧纹理动画时失败,找不到纹理(resname=%s)!", texture_name == nullptr ? "" : texture_name);
    return FALSE;
  }
  if (state == nullptr) return FALSE;
  auto* texture = static_cast<Bitmap*>(entry->object);
  // Zero stands for the full size of the bitmap, decided separately for width and height.
  if (width == 0) width = texture->GetWidth();
  if (height == 0) height = texture->GetHeight();
  state->Clear();
  // The view gets delay 0 and sound 0.
  AnimationFrameView* view = AnimationFramePool::Acquire();
  if (view == nullptr) return FALSE;
  *view = AnimationFrameView{texture, x, y, width, height, alpha, offset_x, offset_y, 0, 0};
  state->AddFrame(view);
  state->width = width;
  state->height = height;
  state->clip = 0;
  return TRUE;
}

}  // namespace tilematch::engine
