#include "engine/controls/text_buffer.h"

#include "base/system.h"
#include "engine/base/memory_buffer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

int32_t MbcsCharSize(const char* p) {
  return sys::IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != 0 ? 2 : 1;
}

const char* NextMbcsChar(const char* p) { return *p == 0 ? p : p + MbcsCharSize(p); }

char* NextMbcsChar(char* p) { return *p == 0 ? p : p + MbcsCharSize(p); }

int32_t CountMbcsChars(const char* text) {
  if (text == nullptr) return 0;
  int32_t count = 0;
  for (const char* p = text; *p != 0; p = NextMbcsChar(p)) ++count;
  return count;
}

int32_t CountMbcsBytes(const char* text, int32_t n) {
  if (text == nullptr) return 0;
  if (n <= 0) return static_cast<int32_t>(std::strlen(text));
  const char* p = text;
  for (int32_t i = 0; i < n && *p != 0; ++i) p = NextMbcsChar(p);
  return static_cast<int32_t>(p - text);
}

TextBuffer::TextBuffer() { Reserve(1); }

TextBuffer::~TextBuffer() { std::free(data_); }

char* TextBuffer::Checked() const {
  if (data_ == nullptr) throw utilx::memory::memory_exception(utilx::memory::memory_exception::kNoMemory);
  return data_;
}

const char* TextBuffer::data() const { return Checked(); }

char* TextBuffer::data() { return Checked(); }

char* TextBuffer::Reserve(uint32_t n) {
  if (n == 0) n = kStep;
  if (data_ == nullptr || n > capacity_ - used_) {
    uint64_t needed = static_cast<uint64_t>(used_) + n;
    uint64_t grown = (needed + kStep - 1) / kStep * kStep;
    if (grown > UINT32_MAX) return nullptr;
    void* block = std::realloc(data_, static_cast<size_t>(grown));
    if (block == nullptr) return nullptr;
    data_ = static_cast<char*>(block);
    std::memset(data_ + capacity_, 0, static_cast<size_t>(grown) - capacity_);
    byteCapacity_ = capacity_ = static_cast<uint32_t>(grown);
  }
  pending_ = n;
  return data_ + used_;
}

void TextBuffer::Clear() {
  std::memset(Checked(), 0, capacity_);
  used_ = 0;
  pending_ = 0;
  charCount_ = 0;
}

char* TextBuffer::CharPtr(int32_t n) {
  char* p = Checked();
  for (int32_t i = 0; i < n && *p != 0; ++i) p = NextMbcsChar(p);
  return p;
}

void TextBuffer::Recount() {
  char* text = Checked();
  used_ = static_cast<uint32_t>(std::strlen(text));
  pending_ = 0;
  charCount_ = CountMbcsChars(text);
}

int32_t TextBuffer::EraseChar(int32_t n) {
  Checked();
  if (n < 0 || n >= charCount_) return 0;
  char* at = CharPtr(n);
  size_t size = static_cast<size_t>(MbcsCharSize(at));
  size_t tail = std::strlen(at + size);
  std::memmove(at, at + size, tail);
  std::memset(at + tail, 0, size);
  Recount();
  return 1;
}

int32_t TextBuffer::SetMaxChars(int32_t n) {
  int32_t old = maxChars_;
  maxChars_ = n < 0 ? 0 : n;
  return old;
}

int32_t TextBuffer::Room() const {
  if (maxChars_ == 0) return INT32_MAX;
  return maxChars_ > charCount_ ? maxChars_ - charCount_ : 0;
}

int32_t TextBuffer::InsertBytes(int32_t index, const char* bytes, uint32_t byte_count, int32_t chars) {
  // Room for the new bytes and the terminator behind the present text.
  if (Reserve(byte_count + 1) == nullptr) return 0;
  char* at = CharPtr(index);
  std::memmove(at + byte_count, at, std::strlen(at));
  std::memcpy(at, bytes, byte_count);
  Recount();
  return chars;
}

int32_t TextBuffer::InsertText(int32_t index, const char* text, int32_t n) {
  Checked();
  if (index == -1) index = charCount_;
  if (index < 0 || index > charCount_ || text == nullptr || *text == 0) return 0;
  int32_t available = CountMbcsChars(text);
  if (n <= 0 || n > available) n = available;
  int32_t room = Room();
  if (room == 0) return 0;
  if (n > room) n = room;
  return InsertBytes(index, text, static_cast<uint32_t>(CountMbcsBytes(text, n)), n);
}

int32_t TextBuffer::InsertFill(int32_t index, char character, int32_t n) {
  Checked();
  if (index == -1) index = charCount_;
  if (index < 0 || index > charCount_ || character == 0) return 0;
  if (n <= 0) n = 1;
  int32_t room = Room();
  if (room == 0) return 0;
  if (n > room) n = room;
  std::string fill(static_cast<size_t>(n), character);
  return InsertBytes(index, fill.data(), static_cast<uint32_t>(n), n);
}

}  // namespace engine
