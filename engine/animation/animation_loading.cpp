// The resource manager's animation members: reading scripts and binary
// animations, and filling an element's play-back record.
#include "engine/animation/animation.h"
#include "engine/animation/animation_bytes.h"
#include "engine/base/engine_globals.h"
#include "engine/config/xml_parser.h"
#include "engine/log/engine_log.h"
#include "engine/resource/missing_looks.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace engine {
namespace {

constexpr uint8_t kBinaryMagic[4] = {0x89, 0x41, 0x4E, 0x49};

// The size is tested before the bytes are compared, so short data is not read past its end. A size
// of 0, which marks a file path for the script loader, can never match.
bool HasBinaryMagic(const void* data, DWORD size) {
  return data != nullptr && size >= 4 && std::memcmp(data, kBinaryMagic, 4) == 0;
}

// The order of the reads is the byte order of the record, and the chain stops at the first one
// that fails, leaving the frame partly filled. The record length is read only to move past it.
bool ReadFrameRecord(AnimationBytes& in, AnimationFrame* frame) {
  uint32_t record_length;
  return in.U32(&record_length) && in.Text(frame->keyword) && in.I32(&frame->delay) && in.I32(&frame->method) &&
         in.I32(&frame->offsetX) && in.I32(&frame->offsetY) && in.Text(frame->textureName) &&
         in.I32(&frame->rectX) && in.I32(&frame->rectY) && in.I32(&frame->rectWidth) &&
         in.I32(&frame->rectHeight) && in.U8(&frame->alpha) && in.Text(frame->effectName);
}

}  // namespace

// The entries are matched to the dialect's members by position, so their order must follow the
// struct. With the three switches off, no shift is read, a rectangle without a size is still
// taken, and the binary form is accepted; without a blend attribute the method comes from
// "method".
const AnimationDialect kCoreAnimationDialect = {
    nullptr,
    false,
    false,
    false,
    [](const char* name) { WriteLog(0, "创建动画解析器失败! %s", name); },
    [](const char* name) { WriteLog(0, "加载动画脚本 %s 时出现异常!", name); },
    [](const char* error, const char* name, const char* file) {
      WriteLog(0, "Can't load animate script! #%s.", error);
      // A null file marks a script that was parsed from memory.
      if (file == nullptr) WriteLog(0, "RESNAME: %s FILENAME: MEMORY", name);
      else WriteLog(0, "RESNAME: %s FILENAME: %s", name, file);
    },
    [](const char* name) { WriteLog(0, "获取动画脚本 %s 的数据失败!", name); },
    [](const char* name) { WriteLog(0, "获取动画脚本 %s 的帧数据失败!", name); },
    [](const char* name) { WriteLog(0, "创建动画数据 %s 失败!", name); },
    [](const char* name) { WriteLog(0, "加载动画 %s 时动画数据异常!", name); },
    [](const char* name) { WriteLog(0, "获取动画 %s 的数据头失败!", name); },
    [](const char* name, bool exists) {
      // #1 means there is no entry of that name, #2 that the entry exists but holds no object.
      WriteLog(0, "创建动画时在资源管理器中未找到名称为 %s 的动画资源.#%d", name, exists ? 2 : 1);
    },
    [](const char* name) { WriteLog(0, "创建动画失败, 指定名称为 %s 的动画资源帧数据为空.", name); },
    [](const char* name) { WriteLog(0, "创建动画时指定的帧超出了名称为 %s 的动画资源有效帧范围.#1", name); },
    [](const char* name) { WriteLog(0, "创建动画时指定的帧超出了名称为 %s 的动画资源有效帧范围.#2", name); },
    [](const char* name, int frame, const char* texture) {
      WriteLog(0, "创建动画 %s 第 %d 帧时失败, 找不到纹理资源(resname=%s)!", name, frame,
               texture != nullptr ? texture : "(null)");
    },
    [](const char* name) { WriteLog(0, "创建动画时在资源管理器中未找到名称为 %s 的纹理资源.#1", name); },
    nullptr,  // nothing to add to a loaded animation
};

// Chooses the reader by the first four bytes. Anything without the magic goes to the script
// reader, including a size of 0, where `data` is a file path. The caller owns the result.
Animation* ResourceManager::LoadAnimationData(const char* name, const void* data, DWORD size) {
  std::unique_ptr<Animation> animation(HasBinaryMagic(data, size) ? LoadBinaryAnimation(name, data, size)
                                                                   : LoadAnimationScript(name, data, size));
  // The dialect's optional hook may add to the finished animation; if it returns false, the
  // animation is destroyed here and reported as out of memory.
  if (animation && animationDialect->loaded != nullptr && !animationDialect->loaded(animation.get())) {
    animationDialect->noMemory(name);
    return nullptr;
  }
  return animation.release();
}

// With a nonzero size, `source` is script text in memory; with size 0 it is the path of a script
// file. The one XML reader is shared, so each way out after parsing has to clear it.
Animation* ResourceManager::LoadAnimationScript(const char* name, const void* source, DWORD size) {
  const AnimationDialect& dialect = *animationDialect;
  if (scriptReader == nullptr) {
    dialect.noReader(name);
    return nullptr;
  }
  if (source == nullptr) {
    dialect.noSource(name);
    return nullptr;
  }
  XmlParser& xml = *scriptReader;
  BOOL parsed;
  if (size != 0) {
    parsed = xml.LoadData(static_cast<const char*>(source), size, 0);
  } else {
    char full[MAX_PATH];
    EngineGlobals::MakeFullPath(static_cast<const char*>(source), full, sizeof full);
    parsed = xml.LoadFile(full, 0);
  }
  if (!parsed) {
    // The error text is fetched before Clear, while the reader still holds the failed parse.
    dialect.unreadable(xml.GetErrorText(), name, size != 0 ? nullptr : static_cast<const char*>(source));
    xml.Clear();
    return nullptr;
  }
  std::unique_ptr<Animation> animation;
  XmlNode root = xml.FirstChildElement(nullptr, "animation", FALSE);
  // The first frame is looked up before anything is allocated, so a script without an "aniframe"
  // gives null and not an empty animation.
  XmlNode frame_node = root == nullptr ? nullptr : xml.FirstChildElement(root, "aniframe", FALSE);
  if (root == nullptr) {
    dialect.noAnimation(name);
  } else if (frame_node == nullptr) {
    dialect.noFrames(name);
  } else if (animation.reset(new (std::nothrow) Animation), !animation) {
    dialect.noMemory(name);
  } else {
    int32_t width = 0, height = 0;
    // Without a "size" attribute both stay 0, which makes the frames' own rectangles decide the
    // size.
    ParseIntPair(xml.GetAttribute(root, "size", nullptr, FALSE), &width, &height);
    animation->SetWidth(width);
    animation->SetHeight(height);
    animation->SetFlag(static_cast<uint32_t>(xml.GetAttributeInt(root, "clip", 0, FALSE)));
    if (dialect.readShift)
      ParseIntPair(xml.GetAttribute(root, "shift", nullptr, FALSE), &animation->header.shiftX,
                   &animation->header.shiftY);
    char qualified[kResourceNameSize];
    // Reads an attribute under its first name and falls back to the second when the first is
    // missing or empty.
    auto text = [&](XmlNode node, const char* first, const char* second) {
      const char* value = xml.GetAttribute(node, first, nullptr, FALSE);
      if ((value == nullptr || value[0] == 0) && second != nullptr) value = xml.GetAttribute(node, second, nullptr, FALSE);
      return value;
    };
    for (; frame_node != nullptr; frame_node = xml.NextSiblingElement(frame_node, "aniframe", FALSE)) {
      AnimationFrame* frame = animation->InsertFrame(-1);
      // When no frame can be created the loop ends, and the frames read so far are kept.
      if (frame == nullptr) break;
      const char* keyword = xml.GetAttribute(frame_node, "keyword", nullptr, FALSE);
      if (IsValidName(keyword)) frame->SetKeyword(keyword);
      const char* delay = xml.GetAttribute(frame_node, "delaytime", nullptr, FALSE);
      // The second name counts only when "delaytime" is absent; an empty "delaytime" is present
      // and reads as 0.
      if (delay == nullptr) delay = xml.GetAttribute(frame_node, "waittime", nullptr, FALSE);
      frame->delay = delay == nullptr ? 0 : static_cast<int32_t>(std::atol(delay));
      const char* blend =
          dialect.blendAttribute != nullptr ? xml.GetAttribute(frame_node, dialect.blendAttribute, nullptr, FALSE) : nullptr;
      // The dialect's blend attribute, when it has one and the frame carries it, takes precedence
      // over "method".
      frame->method = blend != nullptr ? static_cast<int32_t>(std::atol(blend))
                                       : xml.GetAttributeInt(frame_node, "method", 0, FALSE);
      ParseIntPair(xml.GetAttribute(frame_node, "offset", nullptr, FALSE), &frame->offsetX, &frame->offsetY);
      const char* texture = text(frame_node, "texture", "texresname");
      // A name that cannot be qualified is not stored, so the frame keeps the texture name it was
      // created with.
      if (texture != nullptr && QualifyName(qualified, texture)) frame->SetTextureName(qualified);
      LONG alpha = xml.GetAttributeInt(frame_node, "alpha", 0, FALSE);
      // Clamped before narrowing, because a plain cast would wrap: 300 becomes 255 here, not 44. A
      // missing attribute gives 0.
      frame->alpha = static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
      // Zeroed first because ParseIntQuad writes nothing when neither attribute exists.
      int32_t rect[4] = {};
      ParseIntQuad(text(frame_node, "rectangle", "texrange"), &rect[0], &rect[1], &rect[2], &rect[3]);
      // A dialect that needs a size drops the whole rectangle when either side is 0: "8,8,32,0"
      // leaves the frame's four values untouched.
      if (!dialect.rectangleNeedsSize || (rect[2] != 0 && rect[3] != 0)) {
        frame->rectX = rect[0];
        frame->rectY = rect[1];
        frame->rectWidth = rect[2];
        frame->rectHeight = rect[3];
      }
      const char* effect = xml.GetAttribute(frame_node, "effect", nullptr, FALSE);
      if (effect != nullptr && QualifyName(qualified, effect)) frame->SetEffectName(qualified);
    }
  }
  // Runs after the last attribute is used, since the node handles and attribute texts come from
  // the reader.
  xml.Clear();
  return animation.release();
}

// Reads the header fields, then as many frame records as the header declares. Any failure returns
// null, and the unique_ptr deletes the frames read up to then.
Animation* ResourceManager::LoadBinaryAnimation(const char* name, const void* data, DWORD size) {
  const AnimationDialect& dialect = *animationDialect;
  if (data == nullptr || size == 0) {
    dialect.noBinaryData(name);
    return nullptr;
  }
  // Data without the magic is refused without a log line; LoadAnimationData has already sorted
  // such data out.
  if (!HasBinaryMagic(data, size)) return nullptr;
  if (dialect.refuseRecordForm) {
    dialect.recordForm(name);
    return nullptr;
  }
  AnimationBytes in(static_cast<const uint8_t*>(data), size);
  AnimationHeader read;
  uint32_t reserved;
  // The fields are read in stored order; `reserved` is read only to reach the first record.
  if (!in.U32(&read.magic) || !in.U32(&read.version) || !in.U32(&read.kind) || !in.U32(&read.headerSize) ||
      !in.I32(&read.width) || !in.I32(&read.height) || !in.U32(&read.clip) || !in.U32(&read.frameCount) ||
      !in.U32(&reserved)) {
    WriteLog(0, "获取动画 %s 的数据头失败!", name);
    return nullptr;
  }
  std::unique_ptr<Animation> animation(new (std::nothrow) Animation);
  if (!animation) {
    WriteLog(0, "创建动画 %s 的数据失败!", name);
    return nullptr;
  }
  // The records are read right after the fields above, so a header of another size is refused.
  if (read.headerSize != AnimationHeader::kHeaderSize) {
    WriteLog(0, "创建动画 %s 的数据头失败!", name);
    return nullptr;
  }
  animation->SetWidth(read.width);
  animation->SetHeight(read.height);
  animation->SetFlag(read.clip);
  // Set before the loop, because GetFrameCount takes the number of records from it while the list
  // is still empty.
  animation->header.frameCount = read.frameCount;
  char qualified[kResourceNameSize];
  // `n` is taken once, before the first insertion, so the growing list does not move the end of
  // the loop.
  for (uint32_t i = 0, n = animation->GetFrameCount(); i < n; ++i) {
    AnimationFrame* frame = animation->InsertFrame(-1);
    if (frame == nullptr) return nullptr;
    if (!ReadFrameRecord(in, frame)) {
      // A record longer than the data or a text above 63 bytes.
      WriteLog(0, "获取动画 %s 的数据头失败!", name);
      return nullptr;
    }
    // The record's texts were read straight into the frame; a name that cannot be qualified stays
    // as it was read.
    if (QualifyName(qualified, frame->textureName)) frame->SetTextureName(qualified);
    if (QualifyName(qualified, frame->effectName)) frame->SetEffectName(qualified);
  }
  return animation.release();
}

// Fills `state` with `count` frames from `first` on, where a count of 0 asks for the full length.
// The range is checked before the state is cleared, so a refused request leaves the old play-back
// in place.
BOOL ResourceManager::CreateAnimation(AnimationState* state, const char* name, uint32_t first, uint32_t count) {
  const AnimationDialect& dialect = *animationDialect;
  ResourceEntry* entry = FindResource(kResourceAnimation, name);
  if (entry == nullptr || entry->object == nullptr) {
    // Reported before `state` is checked, so a missing animation is logged even when the caller
    // passes no state.
    dialect.notFound(name, entry != nullptr);
    ReportMissingLook(name);
    return FALSE;
  }
  if (state == nullptr) return FALSE;
  auto* animation = static_cast<Animation*>(entry->object);
  uint32_t n = animation->GetFrameCount();
  if (n == 0) {
    dialect.emptyAnimation(name);
    return FALSE;
  }
  if (first >= n) {
    dialect.firstBeyond(name);
    return FALSE;
  }
  // The count becomes the full length whatever `first` is. With 10 frames, first 3 and count 0
  // give 3 + 10 - 1 = 12, which the next check refuses; only first 0 can take the full length.
  if (count == 0 || count > n) count = n;
  // Added in 64 bits so that a large `first` cannot wrap around and pass the check.
  if (static_cast<uint64_t>(first) + count - 1 >= n) {
    dialect.rangeBeyond(name);
    return FALSE;
  }
  state->Clear();
  LookRequester asking("animation ", name);
  int32_t width = 0, height = 0;
  for (uint32_t i = 0; i < count; ++i) {
    AnimationFrame* frame = animation->FrameAt(first + i);
    // The header may declare more frames than the list holds; such positions are skipped.
    if (frame == nullptr) continue;
    if (i == 0) {
      width = frame->rectWidth;
      height = frame->rectHeight;
    }
    void* texture = frame->HasTextureName() ? GetResourceObject(kResourceTexture, frame->textureName) : nullptr;
    if (texture == nullptr) {
      // The number in the message counts from 1 within the requested range: with first 4, the
      // animation's frame 4 is reported as 1.
      dialect.frameTextureMissing(name, static_cast<int>(i + 1), frame->HasTextureName() ? frame->textureName : nullptr);
      if (frame->HasTextureName()) ReportMissingLook(frame->textureName);
      // The state was cleared above, so from here on a failure does not bring back the earlier
      // play-back.
      return FALSE;
    }
    AnimationFrameView* view = AnimationFramePool::Acquire();
    if (view == nullptr) return FALSE;
    *view = AnimationFrameView{};
    view->delay = frame->delay;
    view->method = frame->method;
    view->offsetX = frame->offsetX;
    view->offsetY = frame->offsetY;
    view->texture = static_cast<DWORD>(reinterpret_cast<uintptr_t>(texture));
    view->alpha = frame->alpha;
    view->srcX = frame->rectX;
    view->srcY = frame->rectY;
    view->srcWidth = frame->rectWidth;
    view->srcHeight = frame->rectHeight;
    // Unlike a texture, a missing sound does not fail the animation; the view just gets 0.
    void* sound = frame->HasEffectName() ? GetResourceObject(kResourceEffect, frame->effectName) : nullptr;
    view->sound = static_cast<DWORD>(reinterpret_cast<uintptr_t>(sound));
    state->AddFrame(view);
  }
  // The animation's own size wins per axis over the first frame's: 64 by 0 with a first rectangle
  // of 32 by 48 gives 64 by 48.
  if (animation->GetWidth() != 0) width = animation->GetWidth();
  if (animation->GetHeight() != 0) height = animation->GetHeight();
  state->clip = animation->GetFlag();
  state->width = width;
  state->height = height;
  return TRUE;
}

// Builds a play-back of a single frame straight from a texture, without an animation resource. The
// texture is looked up before the state is cleared, so an unknown name leaves the state alone.
BOOL ResourceManager::CreateTextureAnimation(AnimationState* state, const char* name, int32_t x, int32_t y,
                                             int32_t width, int32_t height, int32_t offset_x, int32_t offset_y,
                                             uint8_t alpha, int32_t method) {
  void* object = GetResourceObject(kResourceTexture, name);
  if (object == nullptr) {
    animationDialect->textureNotFound(name);
    ReportMissingLook(name);
    return FALSE;
  }
  if (state == nullptr) return FALSE;
  DWORD texture = static_cast<DWORD>(reinterpret_cast<uintptr_t>(object));
  // A width of 0 takes the texture's width and drops `x`, and the height does the same with `y`,
  // independently. On a 128 wide texture, x 10, width 0, y 5, height 20 gives the source 0, 5,
  // 128, 20.
  if (width == 0) {
    x = 0;
    width = GetTextureWidth(texture, TRUE);
  }
  if (height == 0) {
    y = 0;
    height = GetTextureHeight(texture);
  }
  state->Clear();
  AnimationFrameView* view = AnimationFramePool::Acquire();
  if (view == nullptr) return FALSE;
  *view = AnimationFrameView{};
  view->method = method;
  view->texture = texture;
  view->srcX = x;
  view->srcY = y;
  view->srcWidth = width;
  view->srcHeight = height;
  view->alpha = alpha;
  view->offsetX = offset_x;
  view->offsetY = offset_y;
  state->AddFrame(view);
  state->width = width;
  state->height = height;
  state->clip = 0;
  return TRUE;
}

}  // namespace engine
