// Double-byte texts of the controls: the character helpers of the system
// code page and the growable text buffer both text controls keep.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// A character is two bytes when its first is a lead byte of the system code
// page and the second is not zero, else one byte. Null texts count as empty.
int32_t CountMbcsChars(const char* text);
// Bytes of the first n characters (stops at the end); n = 0: the whole text.
int32_t CountMbcsBytes(const char* text, int32_t n);
// The next character; the terminator stays where it is.
const char* NextMbcsChar(const char* p);
char* NextMbcsChar(char* p);
// 1 or 2.
int32_t MbcsCharSize(const char* p);

// Zero-terminated text in a block of a multiple of 256 bytes; every byte
// beyond the text is zero. Throws utilx::memory::memory_exception (4) from
// any operation when the block is missing.
class TextBuffer {
 public:
  static constexpr uint32_t kStep = 256;

  TextBuffer();
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Room for n bytes behind the used ones (n = 0 means 256); grows to the
  // next multiple of 256, new bytes zero. Null when no memory can be had
  // (nothing changes). Returns the address behind the used bytes.
  char* Reserve(uint32_t n);
  // Zeroes the block and the counters.
  void Clear();
  // Character n, or the terminator when n is beyond the end.
  char* CharPtr(int32_t n);
  // Counts the characters and bytes again.
  void Recount();
  // Removes character n; 0 when n is not a character of the text.
  int32_t EraseChar(int32_t n);
  // Inserts the first n characters of text (0 = all) before character
  // index (-1 = at the end); 0 for an index beyond the end, no text or no
  // room under maxChars. Returns the characters inserted.
  int32_t InsertText(int32_t index, const char* text, int32_t n);
  // Inserts n (0 = 1) copies of one byte, the same way.
  int32_t InsertFill(int32_t index, char character, int32_t n);

  const char* data() const;
  char* data();
  uint32_t byteCapacity() const { return byteCapacity_; }
  uint32_t used() const { return used_; }
  uint32_t pending() const { return pending_; }
  int32_t charCount() const { return charCount_; }
  int32_t maxChars() const { return maxChars_; }
  // 0 = no limit; returns the old limit.
  int32_t SetMaxChars(int32_t n);

 private:
  char* Checked() const;
  int32_t InsertBytes(int32_t index, const char* bytes, uint32_t byte_count, int32_t chars);
  // Characters that still fit under maxChars, INT32_MAX without a limit.
  int32_t Room() const;

  char* data_ = nullptr;
  uint32_t byteCapacity_ = 0;
  uint32_t capacity_ = 0;
  uint32_t used_ = 0;
  uint32_t pending_ = 0;
  int32_t charCount_ = 0;
  int32_t maxChars_ = 0;
};

}  // namespace engine
