// The one-line edit of this generation: a 1024-byte GBK text, whole
// characters, horizontal scrolling and a blinking caret.
#include "base/system.h"
#include "engine/base/utility.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/font/xfont.h"
#include "tilematch/engine/surface/surface.h"

#include <cstring>

namespace tilematch::engine {

namespace sys = ::engine::sys;

namespace {

// The start of the character in front of `at` (lead bytes scanned from the
// text's start).
char* PreviousChar(char* text, char* at) {
  // A trail byte can have the same value as a lead byte, so stepping back from `at` would be
  // ambiguous; walking from the start keeps character boundaries right. With one ASCII byte and
  // one double-byte character before `at` (text + 3), the walk visits 0 and 1 and returns text +
  // 1. When `at` is the start, the start comes back.
  char* p = text;
  char* previous = text;
  while (p < at) {
    previous = p;
    p += sys::IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != 0 ? 2 : 1;
  }
  return previous;
}

// Stays put on the terminator, and counts a lead byte directly before the terminator as one byte,
// so a step never jumps past the end of the text.
char* NextChar(char* at) {
  if (*at == 0) return at;
  return at + (sys::IsLeadByte(static_cast<unsigned char>(*at)) && at[1] != 0 ? 2 : 1);
}

}  // namespace

const TypeInfo uiEditCtrl::kTypeInfo = {"uiEditCtrl", sizeof(uiEditCtrl), &GUI::kTypeInfo};
const TypeInfo* uiEditCtrl::GetTypeInfo() { return &kTypeInfo; }

uiEditCtrl::uiEditCtrl() = default;

BOOL uiEditCtrl::FilterChar(UINT, BOOL) { return TRUE; }
void uiEditCtrl::OnTextChanged() {}

int32_t uiEditCtrl::Measure(const char* from, size_t bytes) const {
  char piece[kTextSize] = {};
  // The range is usually the middle of text_ and has no terminator of its own; the zeroed buffer
  // supplies one, and the copy stops one byte short to keep it.
  std::memcpy(piece, from, std::min(bytes, sizeof piece - 1));
  return static_cast<int32_t>(MeasureXFontText(font_, piece) & 0xFFFFFFFFu);
}

void uiEditCtrl::Redraw() { InvalidateAndRedraw(nullptr, FALSE); }
// OnPaint draws display_, not text_, so an edit of text_ becomes visible only after this copy.
void uiEditCtrl::Refresh() { std::memcpy(display_, text_, sizeof display_); }

BOOL uiEditCtrl::Clear() {
  std::memset(text_, 0, sizeof text_);
  std::memset(display_, 0, sizeof display_);
  offsetX_ = offsetY_ = caretX_ = caretY_ = 0;
  // caret_ is a pointer into text_, not an index; it has to return to the start together with the
  // scroll offset and caretX_, or the three would disagree.
  caret_ = text_;
  Redraw();
  return TRUE;
}

uint32_t uiEditCtrl::SetTextColor(uint32_t colour) {
  textColour_ = colour;
  Redraw();
  return textColour_;
}

uint32_t uiEditCtrl::SetCaretColor(uint32_t colour) {
  caretColour_ = colour;
  Redraw();
  return caretColour_;
}

// Moves by characters, and a negative n goes to the start: the byte length is never less than the
// character count, so the loop ends at text_ first. A count of 0 only redraws.
void uiEditCtrl::CaretLeft(int32_t n) {
  if (n < 0) n = static_cast<int32_t>(std::strlen(text_));
  if (n >= 1 && caret_ != text_) {
    char* from = caret_;
    for (int32_t i = 0; i < n && caret_ != text_; ++i) caret_ = PreviousChar(text_, caret_);
    caretX_ -= Measure(caret_, static_cast<size_t>(from - caret_));
    // caretX_ is relative to the control, so the text scrolls instead of the caret leaving it.
    // With caretX_ 5 and a character 12 wide, caretX_ becomes -7; offsetX_ grows by 7 and the
    // caret stands at 0.
    if (caretX_ < 0) {
      offsetX_ -= caretX_;
      caretX_ = 0;
    }
  }
  Redraw();
}

void uiEditCtrl::CaretRight(int32_t n) {
  if (n < 0) n = static_cast<int32_t>(std::strlen(text_));
  if (n >= 1 && *caret_ != 0) {
    char* from = caret_;
    for (int32_t i = 0; i < n && *caret_ != 0; ++i) caret_ = NextChar(caret_);
    caretX_ += Measure(from, static_cast<size_t>(caret_ - from));
    int32_t edge = GetWidth() - 1;
    // The mirror of CaretLeft. In a control 100 wide the edge is 99; a caret at 95 passing a
    // character 12 wide gets 107, so the text shifts left by 8 and the caret stays at 99.
    if (caretX_ > edge) {
      offsetX_ -= caretX_ - edge;
      caretX_ = edge;
    }
  }
  Redraw();
}

// Inserts everything or nothing at the caret and returns the number of characters, not bytes; 0
// means nothing was inserted.
int32_t uiEditCtrl::InsertText(const char* text) {
  // The font is picked up on first use, before the test for empty text, so even a call with null
  // sets up the font and the caret height.
  if (font_ == nullptr) {
    ISurface* surface = GetShellSurface();
    if (surface != nullptr) font_ = surface->GetDefaultFont();
    if (font_ != nullptr) caretHeight_ = std::min(GetXFontHeight(font_) - 1, GetHeight() - 1);
    Redraw();
  }
  if (text == nullptr || text[0] == 0) return 0;
  char filtered[kTextSize] = {};
  size_t n = 0;
  for (const char* p = text; *p != 0; ++p) {
    // Drops control bytes such as tabs and line breaks, keeping the text on one line. The unsigned
    // cast matters: GBK bytes above 127 would otherwise be negative where char is signed and be
    // dropped too.
    if (static_cast<unsigned char>(*p) < 32) continue;
    if (n + 1 >= sizeof filtered) return 0;
    filtered[n++] = *p;
  }
  size_t length = std::strlen(text_);
  // maxLength_ includes the terminator: with a limit of 10 and 6 bytes present, 3 more fit and 4
  // are refused.
  if (length + n > static_cast<size_t>(maxLength_ - 1)) return 0;
  // The extra byte carries the terminator along with the tail.
  std::memmove(caret_ + n, caret_, length - static_cast<size_t>(caret_ - text_) + 1);
  std::memcpy(caret_, filtered, n);
  Refresh();
  if (n == 0) {
    CaretRight(0);
    return 0;
  }
  int32_t characters = 0;
  for (char* p = filtered; *p != 0; p = NextChar(p)) ++characters;
  // caret_ still points at the first inserted byte here, so CaretRight measures the new characters
  // and scrolls if they pass the edge.
  CaretRight(characters);
  return characters;
}

void uiEditCtrl::DeleteChar(BOOL backward) {
  if (backward) {
    if (caret_ == text_) return;
    // Backspace is a step left followed by a forward delete, which keeps caretX_ and the scroll
    // offset right without separate code.
    CaretLeft(1);
  } else if (*caret_ == 0) {
    return;
  }
  char* next = NextChar(caret_);
  size_t removed = static_cast<size_t>(next - caret_);
  size_t length = std::strlen(text_);
  std::memmove(caret_, next, length - static_cast<size_t>(next - text_) + 1);
  // Clears the bytes the move left behind: with length 5 and 2 removed, positions 3 and 4 become
  // zero.
  std::memset(text_ + length - removed, 0, removed);
  Refresh();
  if (!backward && caretX_ == GetWidth() - 1) {
    CaretRight(2);
    CaretLeft(2);
  } else if (backward && caretX_ == 0 && caret_ != text_) {
    CaretLeft(2);
    CaretRight(2);
  }
  Redraw();
}

void uiEditCtrl::OnKey(UINT key, LPARAM, BOOL down) {
  if (!down) return;
  switch (key) {
    case VK_PRIOR:
    case VK_HOME: CaretLeft(-1); break;
    case VK_NEXT:
    case VK_END: CaretRight(-1); break;
    case VK_LEFT:
    case VK_UP: CaretLeft(1); break;
    case VK_RIGHT:
    case VK_DOWN: CaretRight(1); break;
    case VK_DELETE: DeleteChar(FALSE); break;
    default: break;
  }
}

void uiEditCtrl::OnChar(UINT code, LPARAM) {
  switch (code) {
    // Enter, Tab and Escape are reported and never inserted. Enter passes a pointer to the live
    // text_, which later edits change.
    case 13: Notify(kNotifyEditEnter, std::strlen(text_), reinterpret_cast<LPARAM>(text_)); return;
    case 9: Notify(kNotifyEditTab, 0, 0); return;
    case 27: Notify(kNotifyEditEsc, 0, 0); return;
    case 8: DeleteChar(TRUE); return;
    default: break;
  }
  char bytes[3] = {};
  if (code >= 128) {
    // A double-byte character arrives with its lead byte in the high half: 0xB0A1 becomes B0, A1.
    bytes[0] = static_cast<char>((code >> 8) & 0xFF);
    bytes[1] = static_cast<char>(code & 0xFF);
  } else {
    bytes[0] = static_cast<char>(code);
  }
  BOOL doubleByte = sys::IsLeadByte(static_cast<unsigned char>(bytes[0]));
  // The filter runs before the text is touched, and OnTextChanged follows only a real insertion.
  if (FilterChar(code, doubleByte) && InsertText(bytes) > 0) OnTextChanged();
}

LRESULT uiEditCtrl::OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_IME_CHAR) {
    OnChar(static_cast<UINT>(wparam), lparam);
  } else if (message == WM_IME_COMPOSITION) {
    // The composition window follows the caret; without an input-method
    // module this does nothing.
    ::engine::SetImeCompositionWindow(GetShellWindow(), GetX() + caretX_, GetY() + caretY_,
                                      font_ != nullptr ? GetXFontLogFont(font_) : nullptr);
  }
  return 0;
}

void uiEditCtrl::OnShellRole(int32_t role, BOOL gained) {
  if (role == kRoleActive) {
    if (gained)
      SetShellRole(kRoleFocus);
    else
      ClearShellRole(kRoleFocus);
  } else if (role == kRoleFocus) {
    Notify(kNotifyEditFocus, gained ? 1 : 0, 0);
  }
}

BOOL uiEditCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  RECT now = {x, y, x + width, y + height};
  // After a move or resize both the old and the new rectangle are invalidated, so no stale text or
  // caret stays at the old place.
  if (std::memcmp(&now, &drawnRect_, sizeof now) != 0) {
    surface->InvalidateRect(&drawnRect_);
    surface->InvalidateRect(&now);
    drawnRect_ = now;
  }
  XFont* previous = surface->SelectFont(font_);
  if (display_[0] != 0) surface->DrawText(&now, x + offsetX_, y + offsetY_, 0, 0, textColour_, display_);
  surface->SelectFont(previous);
  if (GetShellRoleElement(kRoleFocus) == this) {
    DWORD tick = sys::TickCount();
    // The signed difference survives the wrap of the tick counter: tick 5 against 0xFFFFFFF0 gives
    // 21, which is due. Painting itself drives the blink, toggling every 500 ms at the earliest.
    if (static_cast<int32_t>(tick - nextBlink_) >= 0) {
      nextBlink_ = tick + 500;
      caretShown_ = !caretShown_;
      Redraw();
    }
  } else if (caretShown_) {
    // A caret left visible when the focus went away is hidden at the next paint.
    caretShown_ = FALSE;
    Redraw();
  }
  if (caretShown_)
    surface->DrawLine(&now, x + caretX_, y + caretY_, x + caretX_, y + caretY_ + caretHeight_, caretColour_);
  return TRUE;
}

}  // namespace tilematch::engine
