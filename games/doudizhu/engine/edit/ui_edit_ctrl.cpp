/*
 * A single-line text box that stores its text as wide characters and keeps a code page copy for
 * drawing. Key and character events end in InsertAt or DeleteChar for the text and in CaretLeft or
 * CaretRight for the caret. The caret has both an index into the text and a pixel column inside
 * the control; when the column would leave the control, the text scrolls instead. Code that
 * changes the text must call Rebuild, because OnPaint draws the copy.
 */
#include "doudizhu/engine/edit/ui_edit_ctrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/clock.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

namespace doudizhu::engine {

const EngineTypeInfo uiEditCtrl::kTypeInfo{"uiEditCtrl", 4136, &GUI::kTypeInfo};

const EngineTypeInfo* uiEditCtrl::GetTypeInfo() const { return &kTypeInfo; }

// Accepts everything. A 0 from here would make HandleChar skip the character and InsertString drop
// its whole string.
int uiEditCtrl::AcceptChar(uint16_t, int) { return 1; }

void uiEditCtrl::Rebuild() {
  // A zero length is an error for the conversion call, so empty text is handled apart. With an
  // explicit length no terminator is written, hence the reserved byte and the store below.
  int n = length_ == 0 ? 0
                       : WideCharToMultiByte(CP_ACP, 0, text_, length_, narrow_, static_cast<int>(kNarrowSize - 1),
                                             nullptr, nullptr);
  narrow_[std::max(n, 0)] = 0;
}

int32_t uiEditCtrl::TextWidth(int32_t first, int32_t count) const {
  if (count <= 0) return 0;
  char part[kNarrowSize];
  int n = WideCharToMultiByte(CP_ACP, 0, text_ + first, count, part, static_cast<int>(sizeof part - 1), nullptr,
                              nullptr);
  part[std::max(n, 0)] = 0;
  // The selected font is shared state, so the previous one is put back after measuring.
  GlyphFont* previous = SelectFont(font_);
  SIZE size = MeasureText(part);
  SelectFont(previous);
  return size.cx;
}

int uiEditCtrl::InsertAt(int32_t index, WCHAR character) {
  // The limit counts the terminator: a limit of 10 holds 9 characters.
  if (length_ + 1 >= limit_) return 0;
  index = std::clamp<int32_t>(index, 0, length_);
  std::memmove(text_ + index + 1, text_ + index, (length_ - index) * sizeof(WCHAR));
  text_[index] = character;
  ++length_;
  text_[length_] = 0;
  Rebuild();
  return 1;
}

// Leaves the caret where it was; the caller moves it after a success.
int uiEditCtrl::InsertChar(WCHAR character) { return InsertAt(caret_index_, character); }

void uiEditCtrl::CaretLeft(int32_t count) {
  if (caret_index_ == 0 || count <= 0) return;
  count = std::min<int32_t>(count, caret_index_);
  caret_.x -= TextWidth(caret_index_ - count, count);
  // In a case where the column comes to -7, the scroll grows by 7 and the caret stops at column 0.
  if (caret_.x < 0) {
    scroll_.x -= caret_.x;  // the text moves right
    caret_.x = 0;
  }
  caret_index_ = static_cast<uint16_t>(caret_index_ - count);
  Refresh();
}

void uiEditCtrl::CaretRight(int32_t count) {
  if (caret_index_ >= length_ || count <= 0) return;
  count = std::min<int32_t>(count, length_ - caret_index_);
  caret_.x += TextWidth(caret_index_, count);
  const int32_t last_column = GetWidth() - 1;
  // In a control 100 wide the last column is 99; a caret reaching 105 moves the text 6 to the left
  // and stays at 99.
  if (caret_.x > last_column) {
    scroll_.x -= caret_.x - last_column;
    caret_.x = last_column;
  }
  caret_index_ = static_cast<uint16_t>(caret_index_ + count);
  Refresh();
}

void uiEditCtrl::DeleteChar(int32_t index) {
  if (index < 0 || index >= length_ || index > caret_index_) return;
  const bool backspace = index < caret_index_;
  // The caret must move first, since its step is measured from the character about to be removed.
  if (backspace) CaretLeft(1);
  std::memmove(text_ + index, text_ + index + 1, (length_ - index - 1) * sizeof(WCHAR));
  --length_;
  text_[length_] = 0;
  if (backspace && caret_.x == 0 && caret_index_ > 0) {
    CaretLeft(2);
    CaretRight(2);
  } else if (!backspace && caret_.x == GetWidth() - 1) {
    CaretRight(2);
    CaretLeft(2);
  }
  Rebuild();
  Refresh();
}

void uiEditCtrl::InsertString(const char* text) {
  if (text == nullptr || *text == 0) return;
  // Every character is checked before the first is inserted, so a refusal leaves the text
  // unchanged.
  for (const char* p = text; *p != 0;) {
    const uint32_t code = ReadCharCode(p);
    const bool wide = code > 0xFF;
    if (AcceptChar(static_cast<uint16_t>(code), wide) == 0) return;
    p += wide ? 2 : 1;
  }
  // The size includes the terminator, so 1 means no characters.
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (size <= 1) return;
  std::vector<WCHAR> wide(static_cast<size_t>(size));
  const int count = MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size) - 1;
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    // The caret stays put during the loop, hence the added offset.
    if (InsertAt(caret_index_ + i, wide[i]) == 0) break;
  }
  CaretRight(count);
}

void uiEditCtrl::HandleChar(UINT code) {
  switch (code) {
    case 13:
      Notify(kNotifyEditEnter, 0, 0);
      return;
    case 9:
      Notify(kNotifyEditTab, 0, 0);
      return;
    case 27:
      Notify(kNotifyEditEscape, 0, 0);
      return;
    case 8:
      if (caret_index_ > 0) DeleteChar(caret_index_ - 1);
      return;
    default:
      break;
  }
  // A code above 0xFF holds a double-byte character with the lead byte in its high half: 0xB0A1
  // becomes the bytes B0, A1.
  const bool wide = code > 0xFF;
  if (AcceptChar(static_cast<uint16_t>(code), wide) == 0) return;
  char bytes[2];
  int size = 0;
  if (wide) bytes[size++] = static_cast<char>((code >> 8) & 0xFF);
  bytes[size++] = static_cast<char>(code & 0xFF);
  WCHAR character = 0;
  if (MultiByteToWideChar(CP_ACP, 0, bytes, size, &character, 1) != 1) return;
  // At the limit nothing is inserted, and the caret must not move.
  if (InsertChar(character) != 0) CaretRight(1);
}

void uiEditCtrl::HandleKeyDown(UINT key, int state) {
  // Only state 1 acts. With a single line, the vertical keys double as their horizontal
  // counterparts.
  if (state != 1) return;
  switch (key) {
    case VK_HOME:
    case VK_PRIOR:
      CaretLeft(caret_index_);
      break;
    case VK_END:
    case VK_NEXT:
      CaretRight(length_ - caret_index_);
      break;
    case VK_LEFT:
    case VK_UP:
      CaretLeft(1);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      CaretRight(1);
      break;
    case VK_DELETE:
      DeleteChar(caret_index_);
      break;
    default:
      break;
  }
}

void uiEditCtrl::OnKey(UINT key, LPARAM, int down) { HandleKeyDown(key, down); }
void uiEditCtrl::OnChar(UINT code, LPARAM) { HandleChar(code); }

void uiEditCtrl::OnActivate(int gained, GUI*) {
  if (gained != 0) {
    SetFocus();
  } else if (GetFocusElement() == this) {
    ReleaseFocus();
  }
}

// Returns the limit in force after capping. Text that is already longer is not cut, but InsertAt
// refuses more.
uint16_t uiEditCtrl::SetLimit(uint16_t limit) {
  limit_ = std::min(limit, kMaxLimit);
  return limit_;
}

void uiEditCtrl::SetColour(uint32_t argb) {
  colour_ = argb;
  Refresh();
}

void uiEditCtrl::SetEditFont(GlyphFont* font) {
  font_ = font;
  GlyphFont* shown = font != nullptr ? font : GetDefaultFont();
  // With a line height of 16 in a control 14 high, the caret gets min(15, 13) = 13.
  int32_t height = (shown != nullptr ? shown->LineHeight() : 12) - 1;
  height = std::min(height, GetHeight() - 1);
  caret_height_ = static_cast<uint16_t>(std::max(height, 0));
  Refresh();
}

void uiEditCtrl::Clear() {
  text_[0] = 0;
  narrow_[0] = 0;
  length_ = 0;
  scroll_ = POINT{0, 0};
  caret_ = POINT{0, 0};
  caret_index_ = 0;
  Refresh();
}

int uiEditCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT visible;
  if (!TrackVisibleRect(this, x, y, width, height, &visible)) return 0;
  if (narrow_[0] != 0) {
    GlyphFont* previous = SelectFont(font_);
    DrawText(&visible, x + scroll_.x, y + scroll_.y, colour_, narrow_);
    SelectFont(previous);
  }
  if (GetFocusElement() == this) {
    const DWORD now = GetTickCount();
    // The signed difference survives the tick counter's wrap: now 5 against 0xFFFFFFF0 gives 21,
    // so the blink is due.
    if (static_cast<int32_t>(now - next_blink_) >= 0) {
      caret_shown_ = !caret_shown_;
      next_blink_ = now + kBlinkMs;
      Refresh();
    }
  } else {
    caret_shown_ = 0;
  }
  if (caret_shown_ != 0) {
    QueueShape8(&visible, x + caret_.x, y + caret_.y, x + caret_.x, y + caret_.y + caret_height_, colour_);
  }
  return 0;
}

}  // namespace doudizhu::engine
