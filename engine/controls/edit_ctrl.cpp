/*
 * Implements a single-line text box with caret, selection, clipboard, password mask and IME input.
 * The state lives in an EditRecord, where the selection is the span between anchor and caret.
 * Input handlers move the caret through SetCaretPos, then either set the anchor to it, which drops
 * the selection, or leave it, which extends the selection. Edits made by the user end in
 * OnTextChanged, which notifies the owner, while SetText and its relatives do not call it. OnPaint
 * draws from the same record and also drives the caret's blinking.
 */
#include "engine/controls/edit_ctrl.h"

#include "base/system.h"
#include "controls/paint_area.h"
#include "engine/base/utility.h"
#include "engine/controls/font_measure.h"
#include "engine/pool/object_pools.h"
#include "engine/surface/surface.h"
#include "platform/user/messages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Typed control codes.
constexpr UINT kCtrlA = 1;
constexpr UINT kCtrlC = 3;
constexpr UINT kBackspace = 8;
constexpr UINT kEnter = 13;
constexpr UINT kCtrlV = 22;
constexpr UINT kCtrlX = 24;
// Codes 1 to 29 act as commands or are dropped; 0 and codes from 30 up go on to ComposeChar.
constexpr UINT kFirstPrintable = 30;

// Moving left brings this many characters before the caret into view.
constexpr int32_t kBackStep = 2;

}  // namespace

const EngineTypeInfo uiEditCtrl::kTypeInfo = {"uiEditCtrl", sizeof(uiEditCtrl), &GUI::kTypeInfo};

uiEditCtrl::uiEditCtrl() : record_(std::make_unique<EditRecord>()) {}

uiEditCtrl::~uiEditCtrl() = default;

const EngineTypeInfo* uiEditCtrl::GetTypeInfo() const { return &kTypeInfo; }

int32_t uiEditCtrl::GetLength() const { return record_->Visible().charCount(); }

void uiEditCtrl::ShowCaretNow() {
  // With both fields at zero the next OnPaint of a focused box finds the blink due, turns the
  // caret on and starts a full period.
  record_->nextBlink = 0;
  record_->caretVisible = 0;
}

void uiEditCtrl::EnsureFont() {
  EditRecord& r = *record_;
  // A font of 0 means none has been chosen yet. Without a surface it stays 0, and a later call
  // tries again.
  if (r.font != 0) return;
  ISurface* surface = GetShellSurface();
  r.font = surface != nullptr ? surface->GetDefaultFont() : 0;
  if (r.font == 0) return;
  // Character widths are known only from here on, so the caret and scroll position are worked out
  // again.
  r.PlaceCaret(r.caret, 0, GetWidth());
  FitHeight();
}

// Moves the caret and leaves the anchor alone, so a caller that wants no selection must set the
// anchor afterwards.
BOOL uiEditCtrl::SetCaretPos(int32_t position, int32_t back_step) {
  EnsureFont();
  if (!record_->PlaceCaret(position, back_step, GetWidth())) return FALSE;
  Invalidate(nullptr, FALSE);
  return TRUE;
}

int32_t uiEditCtrl::InsertText(const char* text, int32_t n, BOOL keep_anchor) {
  return record_->InsertAtCaret(text, n, keep_anchor, [this](int32_t position) { SetCaretPos(position, 0); });
}

int32_t uiEditCtrl::SetText(const char* text, int32_t n, BOOL keep_anchor) {
  ClearText();
  return InsertText(text, n, keep_anchor);
}

void uiEditCtrl::ClearText() {
  EditRecord& r = *record_;
  r.text.Clear();
  r.mask.Clear();
  r.changed = 1;
  r.firstVisible = 0;
  SetCaretPos(0, 0);
  // Set directly as well, because SetCaretPos can return FALSE.
  r.caret = 0;
  r.anchor = 0;
  Invalidate(nullptr, FALSE);
}

int32_t uiEditCtrl::DeleteSelection() {
  EditRecord& r = *record_;
  // Start and length are read before the caret moves, since moving it changes the selection.
  int32_t start = r.SelectionStart();
  int32_t count = r.SelectionLength();
  SetCaretPos(start, 0);
  r.anchor = r.caret;
  int32_t erased = 0;
  // The index stays at `start` because later characters close up after each removal: with "bc"
  // selected in "abcde", position 1 is deleted twice.
  for (int32_t i = 0; i < count; ++i) erased += r.DeleteAt(start);
  if (erased != 0) Invalidate(nullptr, FALSE);
  return erased;
}

// Drops the selection but keeps its text, leaving the caret where the selection began.
int32_t uiEditCtrl::CollapseSelection() {
  EditRecord& r = *record_;
  int32_t length = r.SelectionLength();
  SetCaretPos(r.SelectionStart(), 0);
  r.anchor = r.caret;
  return length;
}

int32_t uiEditCtrl::ReplaceSelection(const char* text, int32_t n, BOOL keep_anchor) {
  // Empty text is turned away before the deletion, so the selection survives.
  if (text == nullptr || *text == 0) return 0;
  DeleteSelection();
  return InsertText(text, n, keep_anchor);
}

int32_t uiEditCtrl::GetSelectedText(char* buffer, int32_t size) { return record_->GetSelectedText(buffer, size); }

int32_t uiEditCtrl::CopyToClipboard(BOOL cut) {
  EditRecord& r = *record_;
  int32_t length = r.SelectionLength();
  // A masked text is not copied. Cutting stops here too, so nothing is deleted unless the
  // clipboard could be opened.
  if (length == 0 || r.password || !sys::OpenClipboard(GetShellWindow())) return 0;
  sys::EmptyClipboard();
  // The selection is counted in characters and the clipboard in bytes. Two double-byte characters
  // and one letter are 3 characters but 5 bytes, and the buffer takes 6 with the closing zero.
  int32_t bytes = CountMbcsBytes(r.text.CharPtr(r.SelectionStart()), length);
  std::vector<char> copy(static_cast<size_t>(bytes) + 1);
  r.GetSelectedText(copy.data(), bytes + 1);
  sys::SetClipboardText(copy.data(), static_cast<size_t>(bytes));
  sys::CloseClipboard();
  if (cut) DeleteSelection();
  return length;
}

int32_t uiEditCtrl::Paste(BOOL keep_anchor) {
  if (!sys::OpenClipboard(GetShellWindow())) return 0;
  std::string text = sys::GetClipboardText();
  if (!text.empty()) ReplaceSelection(text.c_str(), 0, keep_anchor);
  sys::CloseClipboard();
  return 0;
}

int32_t uiEditCtrl::SetMaxLength(int32_t n) { return record_->text.SetMaxChars(n); }

BOOL uiEditCtrl::SetReadOnly(BOOL on) {
  BOOL old = record_->readOnly;
  record_->readOnly = on ? 1 : 0;
  return old;
}

BOOL uiEditCtrl::SetPassword(BOOL on) {
  EditRecord& r = *record_;
  Invalidate(nullptr, FALSE);
  BOOL old = r.password;
  r.password = on ? 1 : 0;
  // A mask character chosen earlier is kept; the asterisk is only the default.
  if (r.password && r.maskChar == 0) r.maskChar = '*';
  r.RebuildMask();
  return old;
}

char uiEditCtrl::SetPasswordChar(char character) {
  EditRecord& r = *record_;
  Invalidate(nullptr, FALSE);
  char old = static_cast<char>(r.maskChar);
  auto code = static_cast<unsigned char>(character);
  // Only codes 33 to 126 are accepted as a mask; a space, a control code or half of a double-byte
  // character becomes an asterisk.
  r.maskChar = code <= 32 || code > 126 ? '*' : code;
  r.RebuildMask();
  return old;
}

uint32_t uiEditCtrl::SetCaretColor(uint32_t color) {
  Invalidate(nullptr, FALSE);
  return std::exchange(record_->caretColor, color);
}

uint32_t uiEditCtrl::SetTextColor(uint32_t color) {
  Invalidate(nullptr, FALSE);
  return std::exchange(record_->textColor, color);
}

DWORD uiEditCtrl::SetFont(DWORD font, BOOL redraw) {
  EditRecord& r = *record_;
  if (font == 0) {
    ISurface* surface = GetShellSurface();
    font = surface != nullptr ? surface->GetDefaultFont() : 0;
  }
  DWORD old = r.font;
  r.font = font;
  // The caret keeps its index but is placed again, because the new font's widths can change what
  // fits in view.
  SetCaretPos(r.caret, 0);
  if (redraw) FitHeight();
  return old;
}

void uiEditCtrl::FitHeight() {
  Invalidate(nullptr, FALSE);
  SetSize(GetWidth(), GetXFontHeight(record_->font));
}

LRESULT uiEditCtrl::FilterChar(uint32_t character) { return Notify(kNotifyEditFilter, character, 0); }

void uiEditCtrl::OnTextChanged() {
  ShowCaretNow();
  Invalidate(nullptr, FALSE);
  Notify(kNotifyEditChanged, static_cast<WPARAM>(record_->changed), 0);
}

void uiEditCtrl::OnChar(UINT code, LPARAM) {
  EditRecord& r = *record_;
  if (code != 0 && code < kFirstPrintable) {
    switch (code) {
      case kCtrlA:
        // Caret at the end and anchor at 0 select the whole text.
        SetCaretPos(GetLength(), 0);
        r.anchor = 0;
        break;
      case kCtrlC:
        CopyToClipboard(FALSE);
        break;
      case kBackspace:
        if (r.readOnly) break;
        if (r.SelectionLength() != 0) {
          DeleteSelection();
        } else if (r.caret > 0) {
          // The caret steps back first and the character now at it is deleted: in "abc" with the
          // caret at 2, it moves to 1 and "b" goes. The anchor follows so that no selection is
          // left.
          SetCaretPos(r.caret - 1, kBackStep);
          r.anchor = r.caret;
          r.DeleteAt(r.caret);
        } else {
          // At the start of the text there is nothing to delete, so this leaves the switch without
          // a change notice.
          break;
        }
        OnTextChanged();
        break;
      case kEnter:
        Notify(kNotifyEditEnter, 0, 0);
        break;
      case kCtrlV:
        if (r.readOnly) break;
        Paste(FALSE);
        OnTextChanged();
        break;
      case kCtrlX:
        if (r.readOnly) break;
        CopyToClipboard(TRUE);
        OnTextChanged();
        break;
      default:
        break;
    }
    return;
  }
  if (r.readOnly) return;
  uint32_t character = r.ComposeChar(code);
  if (character == 0) return;  // a lead byte waits, or nothing to insert
  // The owner is asked before anything changes, and a nonzero answer rejects the character. A
  // refused character therefore leaves the selected text in place.
  if (FilterChar(character) == 0) {
    if (r.SelectionLength() != 0) DeleteSelection();
    InsertText(reinterpret_cast<const char*>(r.input), 0, FALSE);
    OnTextChanged();
  }
  // The composed bytes are dropped whether accepted or not, so the next character starts clean. A
  // waiting lead byte is kept, since that case returned above.
  std::fill(std::begin(r.input), std::end(r.input), 0);
}

void uiEditCtrl::OnKey(UINT key, LPARAM, BOOL down) {
  if (!down) return;
  EditRecord& r = *record_;
  const bool shift = sys::IsKeyDown(VK_SHIFT);
  const bool ctrl = sys::IsKeyDown(VK_CONTROL);
  switch (static_cast<int>(key)) {
    case VK_TAB:
      Notify(kNotifyEditTab, 0, 0);
      return;
    case VK_ESCAPE:
      Notify(kNotifyEditEscape, 0, 0);
      return;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
      if (key == VK_END)
        SetCaretPos(GetLength(), 0);
      else if (key == VK_HOME)
        SetCaretPos(0, 0);
      else if (key == VK_LEFT && r.caret > 0)
        SetCaretPos(r.caret - 1, kBackStep);
      else if (key == VK_RIGHT && r.caret < GetLength())
        SetCaretPos(r.caret + 1, 0);
      // With anchor 2 and caret 5, Shift+Left selects 2 to 4, while Left alone puts both at 4. At
      // either end of the text the caret stays, but the selection is still dropped.
      if (!shift) r.anchor = r.caret;
      ShowCaretNow();
      Invalidate(nullptr, FALSE);
      return;
    case VK_INSERT:
      // Ctrl is tested first, so Ctrl+Shift+Insert copies.
      if (ctrl) {
        CopyToClipboard(FALSE);
      } else if (shift && !r.readOnly) {
        Paste(FALSE);
        OnTextChanged();
      }
      return;
    case VK_DELETE:
      if (r.readOnly) return;
      if (r.SelectionLength() != 0) {
        DeleteSelection();
        OnTextChanged();
      } else if (r.DeleteAt(r.caret)) {
        OnTextChanged();
      }
      return;
    default:
      return;
  }
}

void uiEditCtrl::CaretToPixel(int32_t local_x) {
  EnsureFont();
  EditRecord& r = *record_;
  // The width of the text scrolled off to the left is added to the click: if the first visible
  // character starts at 40, a click at 10 looks up position 50.
  SetCaretPos(r.PositionFromX(local_x + r.CharX(r.firstVisible, 0)), 0);
}

void uiEditCtrl::OnLButton(int32_t local_x, int32_t, int32_t state) {
  if (state != kButtonDown) return;
  CaretToPixel(local_x);
  // A plain click drops the selection; with Shift the old anchor stays and the selection reaches
  // to the click.
  if (!sys::IsKeyDown(VK_SHIFT)) record_->anchor = record_->caret;
  ShowCaretNow();
}

void uiEditCtrl::OnMouseMove(int32_t, int32_t) {
  // Only the box where the button went down reacts. The anchor is not touched, so dragging extends
  // the selection.
  if (GetLButtonElement() != this) return;
  CaretToPixel(GetShellMouseX() - GetScreenX());
}

void uiEditCtrl::OnShellRole(int32_t role, BOOL on) {
  EditRecord& r = *record_;
  if (role == kRoleActive) {
    if (on) {
      SetShellRole(kRoleFocus);
    } else {
      if (r.focused) ClearShellRole(kRoleFocus);
      if constexpr (!kEditKeepsSelectionWhenInactive) CollapseSelection();
    }
  } else if (role == kRoleFocus) {
    // This flag decides in OnPaint whether the caret blinks. On losing focus the repaint is what
    // takes the caret away.
    r.focused = on ? 1 : 0;
    if (on)
      ShowCaretNow();
    else
      Invalidate(nullptr, FALSE);
    Notify(kNotifyEditFocus, on ? 1 : 0, 0);
  }
}

LRESULT uiEditCtrl::OnImeMessage(UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_IME_CHAR) {
    OnChar(static_cast<UINT>(wparam), 0);
  } else if (message == WM_IME_COMPOSITION) {
    // The composition window opens at the caret position that OnPaint last recorded in caretX.
    SetImeCompositionWindow(GetShellWindow(), record_->caretX, GetScreenY(), GetXFontLogFont(record_->font));
  }
  return 0;
}

BOOL uiEditCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  RECT clip;
  if (!controls::VisiblePart(surface, x, y, width, height, &clip)) return TRUE;
  EnsureFont();
  EditRecord& r = *record_;
  DWORD old_font = surface->SelectFont(r.font);
  TextBuffer& visible = r.Visible();
  // These offsets run from the start of the text, and subtracting x_first makes them relative to
  // the view. With x = 100, x_first = 40, caret 70 and anchor 50, the selection band runs from 110
  // to 130.
  const int32_t x_first = r.CharX(r.firstVisible, 0);
  const int32_t x_caret = r.CharX(r.caret, 0);
  const int32_t x_anchor = r.CharX(r.anchor, 0);
  surface->DrawText(&clip, x, y, 0, 0, r.textColor, 0, visible.CharPtr(r.firstVisible), 0);

  if (r.SelectionLength() != 0) {
    RECT band{x + std::min(x_caret, x_anchor) - x_first, y, x + std::max(x_caret, x_anchor) - x_first, y + height};
    RECT shown;
    if (RectIntersect(&shown, &band, &clip)) {
      surface->FillRect(&shown, band.left, band.top, band.right - band.left, height, 0, r.selBackColor);
      // Drawing starts no earlier than the first visible character: a selection from 2 to 8 with 5
      // first in view draws 3 characters from index 5. They go over the normal text, on the band
      // just filled.
      int32_t from = std::max(r.SelectionStart(), r.firstVisible);
      surface->DrawText(&shown, x + r.CharX(from, 0) - x_first, y, 0, 0, r.selTextColor, 0, visible.CharPtr(from),
                        r.SelectionEnd() - from);
    }
  }

  if (r.focused) {
    uint32_t now = sys::TickCount();
    // The signed difference keeps working when the tick counter wraps: now = 0xFFFFFFF0 and
    // nextBlink = 10 give -26, so the blink is not yet due.
    if (r.nextBlink == 0 || static_cast<int32_t>(now - r.nextBlink) >= 0) {
      r.caretVisible = !r.caretVisible;
      r.nextBlink = now + kBlinkMs;
      Invalidate(nullptr, FALSE);
    }
    // Asked for after nextBlink has been renewed, so the remaining time does not go below zero.
    RequestFrameWithin(r.nextBlink - now);  // the next blink
  } else if (r.caretVisible) {
    r.caretVisible = 0;
    // The caret may still be on screen from an earlier paint, so one more is requested.
    Invalidate(nullptr, FALSE);
  }
  if (r.caretVisible) {
    r.caretX = x + x_caret - x_first;
    surface->DrawLine(&clip, r.caretX, y, r.caretX, y + height - 1, r.caretColor);
  }
  // The surface is shared, so its previous font goes back before returning.
  surface->SelectFont(old_font);
  return TRUE;
}

}  // namespace engine
