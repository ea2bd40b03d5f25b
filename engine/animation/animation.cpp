// Animation frames and animations, and the number lists of their texts.
#include "engine/animation/animation.h"

#include "engine/base/text.h"
#include "engine/log/engine_log.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {
namespace {

// Copies `text` (null = empty) into a frame field and returns the previous
// text from `previous`.
const char* ReplaceText(char (&field)[AnimationFrame::kTextSize], char (&previous)[AnimationFrame::kTextSize],
                        const char* text) {
  // The old text is saved before the field is overwritten, since the setters return it to their
  // caller.
  std::memcpy(previous, field, sizeof field);
  CopyText(field, sizeof field, text == nullptr ? "" : text);
  return previous;
}

// The part of a comma list that starts at `text`, read as atol would, and
// the start of the next part (null when this was the last).
const char* ReadPart(const char* text, int32_t* value) {
  // Reads one part: for "12, 34" the value is 12 and the returned pointer stands at "34".
  const char* comma = std::strchr(text, ',');
  size_t length = comma == nullptr ? std::strlen(text) : static_cast<size_t>(comma - text);
  char part[32];
  // Only the first 31 characters of a long part are converted; the next part still starts after
  // the real comma, so the cut does not shift the later values.
  if (length > sizeof part - 1) length = sizeof part - 1;
  std::memcpy(part, text, length);
  part[length] = 0;
  *value = static_cast<int32_t>(std::atol(part));
  if (comma == nullptr) return nullptr;
  // A trailing comma gives a pointer to the terminator, not null, so the next call reads an empty
  // part as 0 and ends the list.
  const char* next = comma + 1;
  while (*next != 0 && std::isspace(static_cast<unsigned char>(*next))) ++next;
  return next;
}

// Null text leaves the targets as they were, so callers set their defaults first. Any other text
// writes every target: "7" read as a pair gives 7 and 0, and parts beyond `count` are ignored.
void ParseInts(const char* text, int32_t* const* values, int count) {
  if (text == nullptr) return;
  const char* at = text;
  for (int i = 0; i < count; ++i) {
    int32_t value = 0;
    if (at != nullptr) at = ReadPart(at, &value);
    *values[i] = value;
  }
}

}  // namespace

// Frames ----------------------------------------------------------------------

const char* AnimationFrame::SetKeyword(const char* text) {
  // One buffer serves the keywords of all frames, so the returned text holds only until the next
  // SetKeyword call on any frame. The other two text setters have a buffer of their own and the
  // same rule.
  static char previous[kTextSize];
  return ReplaceText(keyword, previous, text);
}

const char* AnimationFrame::SetTextureName(const char* text) {
  static char previous[kTextSize];
  return ReplaceText(textureName, previous, text);
}

const char* AnimationFrame::SetEffectName(const char* text) {
  static char previous[kTextSize];
  return ReplaceText(effectName, previous, text);
}

uint8_t AnimationFrame::SetAlpha(uint8_t value) {
  uint8_t old = alpha;
  alpha = value;
  return old;
}

// Animations ------------------------------------------------------------------

Animation::~Animation() {
  // The extension is released while the frames still exist; the list holds raw pointers, so
  // ClearFrames must delete them.
  extension.reset();
  ClearFrames();
}

// Negative sizes become 0, and 0 means "no common size": GetFrameWidth then falls back to the
// frame's own rectangle.
int32_t Animation::SetWidth(int32_t width) {
  int32_t old = header.width;
  header.width = width < 0 ? 0 : width;
  return old;
}

int32_t Animation::SetHeight(int32_t height) {
  int32_t old = header.height;
  header.height = height < 0 ? 0 : height;
  return old;
}

// Any nonzero value is stored as 1, so the returned old flag need not equal what an earlier caller
// passed.
uint32_t Animation::SetFlag(uint32_t clip) {
  uint32_t old = header.clip;
  header.clip = clip != 0 ? 1 : 0;
  return old;
}

// A count declared in the header wins over the list, so the result can be larger than the number
// of frames held. Code that indexes `frames` must check its size too.
uint32_t Animation::GetFrameCount() { return header.frameCount != 0 ? header.frameCount : GetListLength(); }

// Checked against the list, not the declared count: null is a normal answer for an index that
// GetFrameCount still covers.
AnimationFrame* Animation::FrameAt(uint32_t index) { return index < frames.size() ? frames[index] : nullptr; }

// 0 puts the frame at the front and -1 at the end; both skip the range checks, which lets them
// work on an empty animation. The list owns the new frame, and the returned pointer is only for
// filling it in.
AnimationFrame* Animation::InsertFrame(int32_t index) {
  if (index != 0 && index != -1) {
    // The cast turns other negative indexes, such as -2, into huge numbers that fail here.
    if (static_cast<uint32_t>(index) >= GetFrameCount()) {
      WriteLog(0, "无法在无效位置创建动画单元帧.");
      return nullptr;
    }
    // Needed when the header declares more frames than the list holds: with 10 declared and 3
    // held, index 3 is accepted and 5 is refused.
    if (static_cast<uint32_t>(index) > frames.size()) {
      WriteLog(0, "无法在指定的位置插入动画单元帧.");
      return nullptr;
    }
  }
  auto* frame = new (std::nothrow) AnimationFrame;
  if (frame == nullptr) {
    WriteLog(0, "无法在内存中创建动画单元帧数据.");
    return nullptr;
  }
  if (index == 0)
    frames.push_front(frame);
  else if (index == -1)
    frames.push_back(frame);
  else
    frames.insert(frames.begin() + index, frame);
  return frame;
}

BOOL Animation::RemoveFrame(uint32_t index) {
  if (index >= GetFrameCount()) {
    WriteLog(0, "无法删除无效位置的动画单元帧.#1");
    return FALSE;
  }
  // The declared count may exceed the list, so the index is checked against the list before it is
  // used.
  if (index >= frames.size()) {
    WriteLog(0, "无法删除无效位置的动画单元帧.#2");
    return FALSE;
  }
  delete frames[index];
  frames.erase(frames.begin() + index);
  return TRUE;
}

BOOL Animation::ClearFrames() {
  for (AnimationFrame* frame : frames) delete frame;
  frames.clear();
  return TRUE;
}

// The result points into the frame itself, so it changes with SetKeyword and dies with the frame.
const char* Animation::GetFrameKeyword(uint32_t index) {
  if (index >= GetFrameCount()) return nullptr;
  AnimationFrame* frame = FrameAt(index);
  return frame == nullptr ? nullptr : frame->keyword;
}

// Returns the position in the whole list, not relative to `start`; a start past the end gives -1.
int32_t Animation::FindFrame(const char* keyword, uint32_t start) {
  if (keyword == nullptr) return -1;
  for (uint32_t i = start; i < frames.size(); ++i)
    if (std::strcmp(frames[i]->keyword, keyword) == 0) return static_cast<int32_t>(i);
  return -1;
}

uint32_t Animation::CountFrames(const char* keyword, uint32_t start) {
  if (start >= frames.size()) return 0;
  // A null keyword counts everything from `start`: 5 frames and start 2 give 3. The check above
  // keeps this subtraction from wrapping.
  if (keyword == nullptr) return static_cast<uint32_t>(frames.size() - start);
  uint32_t count = 0;
  for (uint32_t i = start; i < frames.size(); ++i)
    if (std::strcmp(frames[i]->keyword, keyword) == 0) ++count;
  return count;
}

int32_t Animation::GetFrameWidth(uint32_t index) {
  if (header.width != 0) return header.width;
  AnimationFrame* frame = FrameAt(index);
  return frame == nullptr ? 0 : frame->rectWidth;
}

int32_t Animation::GetFrameHeight(uint32_t index) {
  if (header.height != 0) return header.height;
  AnimationFrame* frame = FrameAt(index);
  return frame == nullptr ? 0 : frame->rectHeight;
}

// Number lists ------------------------------------------------------------------

void ParseIntPair(const char* text, int32_t* first, int32_t* second) {
  int32_t* const values[] = {first, second};
  ParseInts(text, values, 2);
}

void ParseIntQuad(const char* text, int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  int32_t* const values[] = {a, b, c, d};
  ParseInts(text, values, 4);
}

}  // namespace engine
