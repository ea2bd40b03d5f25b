// Animation scripts, ".ani" files and the converter between them.
#include "doudizhu/engine/animation/animation.h"

#include "doudizhu/engine/base/text_numbers.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/resource/resource_manager.h"
#include "doudizhu/engine/xml/xml_reader.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace doudizhu::engine {
namespace {

// Longest field in characters; the buffer in ParseFields adds one for the terminator.
constexpr size_t kFieldLimit = 31;

// Splits at commas into `count` fields, each followed by a comma; a field
// that is missing, and all after an empty one, are 0.
bool ParseFields(const char* text, int32_t* out[], int count) {
  // Zeroing first lets the early returns below leave the remaining outputs at 0.
  for (int i = 0; i < count; ++i) *out[i] = 0;
  const char* p = text != nullptr ? text : "";
  for (int i = 0; i < count; ++i) {
    size_t length = std::strcspn(p, ",");
    // An empty field ends the parse with success: "5,,7" gives 5, 0, 0.
    if (length == 0) return true;
    // An overlong field is the one case that fails; fields before it keep their parsed values.
    if (length > kFieldLimit) return false;
    char field[kFieldLimit + 1] = {};
    std::memcpy(field, p, length);
    *out[i] = static_cast<int32_t>(std::atol(field));
    if (p[length] != ',') return true;
    p += length + 1;
  }
  return true;
}

// The completed path of an engine file name; empty when it is too long.
const char* CompleteEnginePathOrEmpty(const char* name) {
  const char* path = CompleteEnginePath(name);
  return path != nullptr ? path : "";
}

// Turns a null result into "", so callers can test the first character without a null check.
const char* Attribute(XmlReader* reader, const char* name) {
  const char* value = reader->GetElementAttribute(name, "", -1);
  return value != nullptr ? value : "";
}

// Low byte first whatever the machine's order: 0x01020304 is stored as 04 03 02 01. Word reads it
// back.
void PutWord(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Stores a qualified name in a 260-byte field; false when it does not fit.
bool StoreName(char (&field)[260], const char* name) {
  std::string qualified = QualifyResourceName(name);
  // The terminator needs a byte too, so 259 characters fit and 260 do not.
  if (qualified.size() >= sizeof field) return false;
  std::memcpy(field, qualified.c_str(), qualified.size() + 1);
  return true;
}

// A short write counts as failure, as well as a failed call.
bool WriteFlushed(HANDLE file, const void* data, DWORD size) {
  DWORD done = 0;
  bool ok = WriteFile(file, data, size, &done, nullptr) && done == size;
  FlushFileBuffers(file);
  return ok;
}

}  // namespace

// Success does not mean both numbers were there: "12" gives 12 and 0, and null gives 0 and 0.
bool ParsePair(const char* text, int32_t* a, int32_t* b) {
  int32_t* out[] = {a, b};
  return ParseFields(text, out, 2);
}

bool ParseRect(const char* text, int32_t* x, int32_t* y, int32_t* w, int32_t* h) {
  int32_t* out[] = {x, y, w, h};
  return ParseFields(text, out, 4);
}

// A nonzero size means source is the script text itself, of that length; 0 means source is a file
// name to complete and load. The reader stays the caller's, is left positioned inside the script,
// and every failure is logged and returns null.
std::unique_ptr<Animation> LoadAnimationScript(XmlReader* reader, const char* name, const char* source, DWORD size) {
  if (name == nullptr) name = "";
  if (reader == nullptr) {
    LogMessage(0, "动画解析器错误! resname=%s", name);
    return nullptr;
  }
  if (source == nullptr) {
    LogMessage(0, "加载动画 %s 时动画脚本异常!", name);
    return nullptr;
  }
  if (size != 0) {
    if (!reader->LoadText(source, size)) {
      LogMessage(0, "动画解析器加载 resname=%s 失败![memory err]", name);
      return nullptr;
    }
  } else if (!reader->LoadFile(CompleteEnginePathOrEmpty(source))) {
    LogMessage(0, "动画解析器加载 resname=%s 失败![script=%s]", name, source);
    return nullptr;
  }
  if (!reader->SelectElement("animation", -1)) {
    LogMessage(0, "不能获取动画 %s 的帧数据!", name);
    return nullptr;
  }
  auto animation = std::make_unique<Animation>();
  // A missing size parses as 0,0, which is why zero is tested besides the parse result.
  if (!ParsePair(Attribute(reader, "size"), &animation->width, &animation->height) || animation->width == 0 ||
      animation->height == 0) {
    LogMessage(0, "不能获取动画 %s 的大小!(size=%d,%d)", name, animation->width, animation->height);
    return nullptr;
  }
  animation->clip = TextToLong(Attribute(reader, "clip"), 0) != 0 ? 1 : 0;
  int count = reader->CountElements("aniframe");
  if (count <= 0) {
    LogMessage(0, "创建动画 %s 失败,不能创建0帧的动画", name);
    return nullptr;
  }
  animation->frames.reserve(static_cast<size_t>(count));
  // i counts from 1 for the log messages, while the reader's index starts at 0.
  for (int i = 1; i <= count; ++i) {
    if (!reader->SelectElement("aniframe", i - 1)) {
      LogMessage(0, "创建动画 %s 的第 %d 帧失败!", name, i);
      return nullptr;
    }
    // Zeroed because ConvertAnimationScript writes the whole record to disk, including the bytes
    // behind the names.
    AnimationFrameRecord record{};
    const char* texture = Attribute(reader, "texresname");
    // A frame must name a texture; its sound may be left out, but one that is given has to fit.
    if (texture[0] == 0 || !StoreName(record.texture, texture)) {
      LogMessage(0, "创建动画 %s 的第 %d 帧时获取纹理失败!", name, i);
      return nullptr;
    }
    const char* sound = Attribute(reader, "effect");
    if (!ParseRect(Attribute(reader, "texrange"), &record.sx, &record.sy, &record.sw, &record.sh) ||
        !ParsePair(Attribute(reader, "offset"), &record.offset_x, &record.offset_y) ||
        (sound[0] != 0 && !StoreName(record.sound, sound))) {
      LogMessage(0, "创建动画 %s 的第 %d 帧失败!", name, i);
      return nullptr;
    }
    // Only the low 8 bits are kept, so 255 stays 255 and 256 becomes 0.
    record.alpha = static_cast<uint8_t>(TextToLong(Attribute(reader, "alpha"), 0));
    record.delay = static_cast<int32_t>(TextToLong(Attribute(reader, "waittime"), 0));
    animation->frames.push_back(record);
    // Goes back up to the animation element, from which the next aniframe is selected.
    reader->SelectParent();
  }
  return animation;
}

// The header holds five words, at offsets 0 signature, 4 width, 8 height, 12 clip and 16 frame
// count; the frame records follow without a gap.
std::unique_ptr<Animation> LoadBinaryAnimation(const char* name, const void* data, DWORD size) {
  if (name == nullptr) name = "";
  if (data == nullptr || size == 0) {
    LogMessage(0, "加载动画 %s 时动画数据异常!", name);
    return nullptr;
  }
  auto* bytes = static_cast<const uint8_t*>(data);
  // Data with another signature is turned down without a log message.
  if (size < 4 || Word(bytes) != kAnimationSignature) return nullptr;
  int32_t width = 0, height = 0;
  // A header cut short leaves both sizes 0 and is refused just below, so the frame count is read
  // only when the whole header is there.
  if (size >= kAnimationHeaderSize) {
    width = static_cast<int32_t>(Word(bytes + 4));
    height = static_cast<int32_t>(Word(bytes + 8));
  }
  if (width == 0 || height == 0) {
    LogMessage(0, "不能获取动画 %s 的大小!(size=%d,%d)", name, width, height);
    return nullptr;
  }
  uint32_t count = Word(bytes + 16);
  // The size must match exactly, so both cut and overlong data are refused. The sum is done in 64
  // bits because a large count from the data could wrap in 32 and seem to match.
  if (uint64_t{size} != kAnimationHeaderSize + uint64_t{sizeof(AnimationFrameRecord)} * count) {
    LogMessage(0, "不能获取动画 %s 的原始数据!(size=%d,%d)", name, width, height);
    return nullptr;
  }
  auto animation = std::make_unique<Animation>();
  animation->width = width;
  animation->height = height;
  animation->clip = static_cast<int32_t>(Word(bytes + 12));
  animation->frames.resize(count);
  std::memcpy(animation->frames.data(), bytes + kAnimationHeaderSize, sizeof(AnimationFrameRecord) * count);
  for (AnimationFrameRecord& record : animation->frames) {
    // The names come from the data and may lack a terminator; ending them here keeps the string
    // reads inside their fields.
    record.texture[sizeof record.texture - 1] = 0;
    record.sound[sizeof record.sound - 1] = 0;
    char texture[260], sound[260];
    std::memcpy(texture, record.texture, sizeof texture);
    std::memcpy(sound, record.sound, sizeof sound);
    // Names written by ConvertAnimationScript were qualified when the script was loaded and pass
    // through StoreName once more here.
    if (!StoreName(record.texture, texture) || (sound[0] != 0 && !StoreName(record.sound, sound))) {
      LogMessage(0, "不能获取动画 %s 的原始数据!(size=%d,%d)", name, width, height);
      return nullptr;
    }
  }
  return animation;
}

// Returns 1 on success and 0 on failure. Without an output name, ".ani" is appended to the whole
// script name: "a.xml" becomes "a.xml.ani".
int ConvertAnimationScript(const char* script, const char* output) {
  if (script == nullptr) return 0;
  std::string target = output != nullptr ? output : std::string(script) + ".ani";
  XmlReader* reader = CreateXmlReader();
  std::unique_ptr<Animation> animation = LoadAnimationScript(reader, "AnidataToANI", script, 0);
  // Released before the result is tested, so a failed load frees the reader too. A null reader has
  // already made the load return null.
  if (reader != nullptr) reader->Release();
  if (!animation) return 0;
  // CREATE_ALWAYS empties an existing file, so the file is opened only once the script has loaded;
  // a bad script leaves the old output as it was.
  const platform::OwnedHandle owned_file(CreateFileA(CompleteEnginePathOrEmpty(target.c_str()),
                                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                    FILE_ATTRIBUTE_NORMAL, 0));
  if (!owned_file) return 0;
  const HANDLE file = owned_file.get();
  uint8_t header[kAnimationHeaderSize];
  PutWord(header, kAnimationSignature);
  PutWord(header + 4, static_cast<uint32_t>(animation->width));
  PutWord(header + 8, static_cast<uint32_t>(animation->height));
  PutWord(header + 12, static_cast<uint32_t>(animation->clip));
  PutWord(header + 16, static_cast<uint32_t>(animation->frames.size()));
  bool ok = WriteFlushed(file, header, sizeof header);
  // Stops at the first failed write. The partial file stays on disk, but its size no longer
  // matches its frame count, so LoadBinaryAnimation refuses it.
  for (size_t i = 0; ok && i < animation->frames.size(); ++i)
    ok = WriteFlushed(file, &animation->frames[i], sizeof(AnimationFrameRecord));
  return ok ? 1 : 0;
}

}  // namespace doudizhu::engine
