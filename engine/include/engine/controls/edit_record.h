// State of a single-line edit control and the text operations on it that
// need no element: insertion without line breaks, erasing, the password
// mask, the selection, typed-byte composition and caret placement.
#pragma once

#include "engine/controls/text_buffer.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

struct EditRecord {
  // The character being typed: one byte, or lead and trail byte; a lead
  // byte alone waits for its trail byte.
  uint8_t input[4] = {0, 0, 0, 0};
  TextBuffer scratch;  // single-line copy of a text being inserted
  TextBuffer text;
  TextBuffer mask;  // one mask character per content character (password mode)
  DWORD font = 0;
  int32_t caretX = 0;
  int32_t caret = 0;
  int32_t anchor = 0;
  int32_t firstVisible = 0;
  uint8_t maskChar = 0;
  int32_t password = 0;
  int32_t changed = 0;
  int32_t readOnly = 0;
  int32_t focused = 0;
  int32_t caretVisible = 0;
  uint32_t nextBlink = 0;
  uint32_t caretColor = 0xFF000000u;
  uint32_t textColor = 0xFF000000u;
  uint32_t selTextColor = 0xFFFFFFFFu;
  uint32_t selBackColor = 0xFF0A246Au;

  // `mask` in password mode, else `text`; positions count its characters.
  TextBuffer& Visible() { return password ? mask : text; }
  int32_t SelectionStart() const { return caret < anchor ? caret : anchor; }
  int32_t SelectionEnd() const { return caret < anchor ? anchor : caret; }
  int32_t SelectionLength() const { return SelectionEnd() - SelectionStart(); }

  // Inserts the first n characters (0 = all) of `source` at the caret,
  // without CR and LF, limited by the content's maxChars; the mask follows
  // in password mode. The caret does not move. Returns the count.
  int32_t InsertText(const char* source, int32_t n);
  // InsertText, then the caret goes behind the insertion through
  // place(position) (the element's caret placement) and the anchor to the
  // insertion's start when `keep_anchor`, else to the caret. The count.
  template <typename Place>
  int32_t InsertAtCaret(const char* source, int32_t n, BOOL keep_anchor, Place&& place) {
    const int32_t at = caret;
    const int32_t inserted = InsertText(source, n);
    if (inserted == 0) return 0;
    place(at + inserted);
    anchor = keep_anchor ? at : caret;
    return inserted;
  }
  // Erases the character at `index` from the content (and the mask); 0 when
  // there is none.
  int32_t DeleteAt(int32_t index);
  // Refills the mask from the content in password mode.
  void RebuildMask();
  // Copies the selected bytes (at most size - 1, no character split) and a
  // terminator; 0 and the buffer untouched for an empty selection. Returns
  // the selection length in characters.
  int32_t GetSelectedText(char* buffer, int32_t size);

  // Takes one typed code into `input`: 30..126 a byte; 128..254 a waiting
  // lead byte, or with one waiting the trail byte of the pair; 127 and 255
  // up the high and low byte of a complete code. Returns the complete
  // character (one byte, or lead x 256 + trail), 0 when nothing is complete.
  uint32_t ComposeChar(uint32_t code);

  // x of the start (or end) of a character of the visible text.
  int32_t CharX(int32_t index, BOOL at_end);
  // The caret position for pixel `x` of the visible text: the character
  // under it, one further when x lies in its right half (not at the end).
  int32_t PositionFromX(int32_t x);
  // Puts the caret at `position` of the visible text and scrolls so that it
  // shows within `width` pixels: leaving on the left shows `back_step`
  // characters before it. 0 for a position outside the text.
  BOOL PlaceCaret(int32_t position, int32_t back_step, int32_t width);
};

}  // namespace engine
