#include "engine/controls/edit_record.h"

#include "engine/controls/font_measure.h"

#include <cstring>

namespace engine {

int32_t EditRecord::InsertText(const char* source, int32_t n) {
  if (source == nullptr || *source == 0) return 0;
  scratch.Clear();
  int32_t bytes = CountMbcsBytes(source, n);
  char* line = scratch.Reserve(static_cast<uint32_t>(bytes) + 1);
  if (line == nullptr) return 0;
  int32_t kept = 0;
  for (const char* p = source; p < source + bytes;) {
    int32_t size = MbcsCharSize(p);
    if (size == 2 || (*p != '\r' && *p != '\n')) {
      std::memcpy(line + kept, p, static_cast<size_t>(size));
      kept += size;
    }
    p += size;
  }
  scratch.Recount();
  if (kept == 0) return 0;
  int32_t at = caret;
  int32_t inserted = text.InsertText(at, scratch.data(), 0);
  if (inserted == 0) return 0;
  if (password) mask.InsertFill(at, static_cast<char>(maskChar), inserted);
  changed = 1;
  return inserted;
}

int32_t EditRecord::DeleteAt(int32_t index) {
  if (text.EraseChar(index) == 0) return 0;
  if (password) mask.EraseChar(index);
  changed = 1;
  return 1;
}

void EditRecord::RebuildMask() {
  if (!password) return;
  mask.Clear();
  if (text.charCount() > 0) mask.InsertFill(0, static_cast<char>(maskChar), text.charCount());
}

int32_t EditRecord::GetSelectedText(char* buffer, int32_t size) {
  int32_t length = SelectionLength();
  if (length == 0 || buffer == nullptr || size < 1) return 0;
  const char* from = text.CharPtr(SelectionStart());
  int32_t bytes = CountMbcsBytes(from, length);
  // Cut to the buffer on a character boundary.
  int32_t fit = 0;
  while (fit < bytes) {
    int32_t next = fit + MbcsCharSize(from + fit);
    if (next > size - 1) break;
    fit = next;
  }
  std::memcpy(buffer, from, static_cast<size_t>(fit));
  buffer[fit] = 0;
  return length;
}

uint32_t EditRecord::ComposeChar(uint32_t code) {
  bool lead_waiting = input[0] >= 0x80 && input[1] == 0;
  if (lead_waiting && ((code >= 0x40 && code <= 0x7E) || (code >= 0x80 && code <= 0xFE))) {
    // A trail byte may lie in the ASCII range.
    input[1] = static_cast<uint8_t>(code);
    return input[0] * 256u + input[1];
  }
  std::memset(input, 0, sizeof input);
  if (code >= 30 && code <= 126) {
    input[0] = static_cast<uint8_t>(code);
    return code;
  }
  if (code >= 128 && code <= 254) {
    input[0] = static_cast<uint8_t>(code);
    return 0;
  }
  if (code == 127 || code >= 255) {
    input[0] = static_cast<uint8_t>(code >> 8);
    input[1] = static_cast<uint8_t>(code);
    if (input[0] == 0) {
      std::memset(input, 0, sizeof input);
      return 0;
    }
    return code & 0xFFFFu;
  }
  return 0;
}

int32_t EditRecord::CharX(int32_t index, BOOL at_end) {
  return GetXFontCharX(font, Visible().data(), index, at_end);
}

int32_t EditRecord::PositionFromX(int32_t x) {
  TextBuffer& visible = Visible();
  int32_t index = 0, after = 0;
  if (!XFontCharFromX(font, visible.data(), x, &index, &after)) return caret;
  if (index < 0) return 0;
  if (after && index < visible.charCount()) ++index;
  return index;
}

BOOL EditRecord::PlaceCaret(int32_t position, int32_t back_step, int32_t width) {
  if (position < 0 || position > Visible().charCount()) return 0;
  caret = position;
  int32_t x_first = CharX(firstVisible, 0);
  int32_t x_start = CharX(position, 0);
  int32_t x_end = CharX(position, 1);
  if (x_start < x_first) {
    firstVisible = position - back_step < 0 ? 0 : position - back_step;
  } else if (x_first + width < x_end) {
    int32_t pixel = x_end - width;
    int32_t index = 0, after = 0;
    XFontCharFromX(font, Visible().data(), pixel, &index, &after);
    if (index < 0) index = 0;
    firstVisible = CharX(index, 0) < pixel ? index + 1 : index;
  }
  return 1;
}

}  // namespace engine
