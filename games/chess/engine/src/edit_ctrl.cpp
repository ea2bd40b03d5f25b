// The single-line edit of this generation: keys and characters routed
// through the action slot, the clipboard, the caret and its blink.
#include "base/system.h"
#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"
#include "chess/engine/text_ctrl.h"
#include "engine/base/utility.h"
#include "engine/controls/font_measure.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace chess::engine {

namespace sys = ::engine::sys;

const EngineTypeInfo uiEditCtrl::kTypeInfo = {"uiEditCtrl", sizeof(uiEditCtrl), &GUI::kTypeInfo};

namespace {

constexpr uint32_t kCaretBlinkMs = 500;
// Margin handed to SetCaretPos when the caret moves left or text before it goes away.
constexpr int32_t kLeftMargin = 2;

bool Held(int key) { return sys::IsKeyDown(key); }

// Actions that change the text, not offered while read-only.
bool Edits(int32_t action) {
  // Typed characters don't pass through here; OnChar makes its own read-only check.
  return action == kEditBackspace || action == kEditDelete || action == kEditPaste || action == kEditCut ||
         action == kEditPasteInsert;
}

// The action of a control character (1 to 29), 0 for none.
int32_t ControlAction(uint32_t character) {
  // Tab (9) and Escape (27) are left out because OnKeyDown already runs their actions; listing
  // them here would run them twice for one key press. Backspace and Enter are the reverse: they
  // are handled here and not in OnKeyDown.
  switch (character) {
    case 1: return kEditSelectAll;
    case 3: return kEditCopy;
    case 8: return kEditBackspace;
    case 13: return kEditEnter;
    case 22: return kEditPaste;
    case 24: return kEditCut;
    default: return 0;
  }
}

}  // namespace

uiEditCtrl::uiEditCtrl() : record_(std::make_unique<EditRecord>()) {}
uiEditCtrl::~uiEditCtrl() = default;
const EngineTypeInfo* uiEditCtrl::GetTypeInfo() const { return &kTypeInfo; }

void uiEditCtrl::EnsureFont() {
  // The default font comes from the shell's surface, which exists only once the control is
  // attached, so it is fetched on first use. Without a surface the font stays 0 and the next call
  // tries again.
  if (record_->font != 0) return;
  if (ISurface* surface = GetShellSurface()) record_->font = surface->GetDefaultFont();
}

void uiEditCtrl::RestartBlink() {
  // The caret is set to hidden on purpose: with nextBlink 0 the next OnPaint toggles it at once,
  // so it appears straight away and stays for a full interval.
  record_->caretVisible = 0;
  record_->nextBlink = 0;
  Invalidate(nullptr, FALSE);
}

// Leaves the selection anchor to the callers: those that want no selection set the anchor to the
// caret as well.
BOOL uiEditCtrl::SetCaretPos(int32_t index, int32_t margin) {
  EnsureFont();
  if (!record_->PlaceCaret(index, margin < 1 ? 0 : margin, GetWidth())) return FALSE;
  Invalidate(nullptr, FALSE);
  return TRUE;
}

int32_t uiEditCtrl::InsertText(const char* text, int32_t max_length, BOOL select_inserted) {
  // The record calls back with the new caret position, so that scrolling and repainting go through
  // SetCaretPos.
  return record_->InsertAtCaret(text, max_length, select_inserted, [this](int32_t position) { SetCaretPos(position, 0); });
}

int32_t uiEditCtrl::ReplaceSelection(const char* text, int32_t max_length, BOOL select_inserted) {
  DeleteSelection();
  return InsertText(text, max_length, select_inserted);
}

// Removes the selected characters and returns how many there were. Backspace and Delete in
// RunAction rely on the 0 for an empty selection to fall back to a single character.
int32_t uiEditCtrl::DeleteSelection() {
  EditRecord& r = *record_;
  const int32_t start = r.SelectionStart();
  const int32_t count = r.SelectionLength();
  // Later characters move down after each deletion, so the index stays the same: a selection of 3
  // from index 2 is DeleteAt(2) three times. Start and count are read beforehand because they
  // depend on the caret and anchor.
  for (int32_t i = 0; i < count; ++i) r.DeleteAt(start);
  if (count != 0) {
    r.anchor = start;
    SetCaretPos(start, kLeftMargin);
  }
  return count;
}

int32_t uiEditCtrl::CollapseSelection() {
  const int32_t length = record_->SelectionLength();
  record_->anchor = record_->caret;
  if (length != 0) Invalidate(nullptr, FALSE);
  return length;
}

int32_t uiEditCtrl::GetSelectedText(char* buffer, int32_t size) { return record_->GetSelectedText(buffer, size); }

int32_t uiEditCtrl::CopyToClipboard(BOOL cut) {
  EditRecord& r = *record_;
  const int32_t length = r.SelectionLength();
  // A password never leaves the control.
  if (length == 0 || r.password || !sys::OpenClipboard(GetShellWindow())) return 0;
  sys::EmptyClipboard();
  // The selection is counted in characters, the clipboard in bytes: one single-byte and two
  // double-byte characters are length 3 but 5 bytes, with one more for the terminating zero.
  const int32_t bytes = ::engine::CountMbcsBytes(r.text.CharPtr(r.SelectionStart()), length);
  std::vector<char> copy(static_cast<size_t>(bytes) + 1);
  r.GetSelectedText(copy.data(), bytes + 1);
  sys::SetClipboardText(copy.data(), static_cast<size_t>(bytes));
  sys::CloseClipboard();
  // Deleting comes last, after the text has been copied, since it changes the selection that the
  // copy is made from.
  if (cut) DeleteSelection();
  return length;
}

void uiEditCtrl::Paste() {
  if (!sys::OpenClipboard(GetShellWindow())) return;
  std::string text = sys::GetClipboardText();
  sys::CloseClipboard();
  // Another program's text: a lead byte without its trail byte is dropped.
  size_t end = 0;
  // Walks whole characters and moves end only past complete ones. A one-byte letter followed by a
  // lone lead byte stops with end at 1.
  for (size_t i = 0; i < text.size();) {
    const bool pair = sys::IsLeadByte(static_cast<unsigned char>(text[i]));
    if (pair && i + 1 >= text.size()) break;
    i += pair ? 2 : 1;
    end = i;
  }
  text.resize(end);
  // An empty clipboard leaves the current selection in place.
  if (!text.empty()) ReplaceSelection(text.c_str(), 0, FALSE);
}

void uiEditCtrl::Clear() {
  EditRecord& r = *record_;
  r.text.Clear();
  r.mask.Clear();
  r.caret = r.anchor = r.firstVisible = 0;
  Invalidate(nullptr, FALSE);
}

// Keeps the modified flag across the change, so text set by the program doesn't count as an edit.
// No change notification is sent from here either.
void uiEditCtrl::SetText(const char* text) {
  const int32_t modified = record_->changed;
  Clear();
  InsertText(text, 0, FALSE);
  record_->changed = modified;
}

BOOL uiEditCtrl::SetModified(BOOL on) {
  const BOOL previous = GetModified();
  record_->changed = on ? 1 : 0;
  return previous;
}

int32_t uiEditCtrl::SetMaxLength(int32_t n) {
  // The mask buffer mirrors the text in password mode, so both get the same limit.
  record_->mask.SetMaxChars(n);
  return record_->text.SetMaxChars(n);
}

BOOL uiEditCtrl::SetPassword(BOOL on) {
  EditRecord& r = *record_;
  BOOL previous = r.password;
  r.password = on ? 1 : 0;
  // The mask character has to be set before RebuildMask, which fills the shown text from it.
  if (r.password && r.maskChar == 0) r.maskChar = '*';
  r.RebuildMask();
  Invalidate(nullptr, FALSE);
  return previous;
}

uint8_t uiEditCtrl::SetMaskChar(uint8_t character) {
  uint8_t previous = record_->maskChar;
  record_->maskChar = character;
  record_->RebuildMask();
  Invalidate(nullptr, FALSE);
  return previous;
}

// The flag is tested in RunAction and OnChar, so caret movement, selecting and copying still work
// while it is on.
BOOL uiEditCtrl::SetReadOnly(BOOL on) {
  BOOL previous = record_->readOnly;
  record_->readOnly = on ? 1 : 0;
  return previous;
}

BOOL uiEditCtrl::SetKeepSelection(BOOL on) {
  BOOL previous = keepSelection_;
  keepSelection_ = on;
  return previous;
}

namespace {
// Stores the new value and returns the old one. The colour setters built on it don't repaint, so a
// new colour shows with the next paint.
uint32_t Swap(uint32_t& field, uint32_t value) {
  uint32_t previous = field;
  field = value;
  return previous;
}
}  // namespace

uint32_t uiEditCtrl::SetCaretColor(uint32_t color) { return Swap(record_->caretColor, color); }
uint32_t uiEditCtrl::SetTextColor(uint32_t color) { return Swap(record_->textColor, color); }
uint32_t uiEditCtrl::SetSelectedTextColor(uint32_t color) { return Swap(record_->selTextColor, color); }
uint32_t uiEditCtrl::SetSelectionColor(uint32_t color) { return Swap(record_->selBackColor, color); }

DWORD uiEditCtrl::SetFont(DWORD font) {
  DWORD previous = record_->font;
  // Setting 0 makes EnsureFont pick the surface's default font again.
  record_->font = font;
  Invalidate(nullptr, FALSE);
  return previous;
}

// --- slots ---

LRESULT uiEditCtrl::OnEditAction(int32_t action) { return Notify(kNotifyEditAction, static_cast<WPARAM>(action), 0); }

// A non-zero answer from the receiver makes OnChar drop the character, which allows filtering, for
// example to digits.
LRESULT uiEditCtrl::OnCharacter(uint32_t character) { return Notify(kNotifyEditChar, character, 0); }

void uiEditCtrl::OnTextChanged() {
  RestartBlink();
  Notify(kNotifyEditChanged, static_cast<WPARAM>(record_->caret), 0);
}

// Runs an edit action in three stages: read-only controls refuse the changing ones, then the
// receiver of OnEditAction may take the action over by returning non-zero, and what is left gets
// the default handling below.
void uiEditCtrl::RunAction(int32_t action) {
  EditRecord& r = *record_;
  if (r.readOnly && Edits(action)) return;
  if (OnEditAction(action)) return;
  switch (action) {
    case kEditTab: Notify(kNotifyEditTab, 0, 0); return;
    case kEditEnter: Notify(kNotifyEditEnter, 0, 0); return;
    case kEditEscape: Notify(kNotifyEditEscape, 0, 0); return;
    case kEditBackspace:
      if (DeleteSelection() == 0) {
        if (r.caret == 0) return;
        // The caret steps back first and the character now under it is deleted. In "abc" with the
        // caret at 3 it moves to 2 and DeleteAt(2) removes the c. At 0 nothing changes and no
        // notification goes out.
        SetCaretPos(r.caret - 1, kLeftMargin);
        r.anchor = r.caret;
        r.DeleteAt(r.caret);
      }
      OnTextChanged();
      return;
    case kEditDelete:
      if (DeleteSelection() == 0 && r.DeleteAt(r.caret) == 0) return;
      OnTextChanged();
      return;
    case kEditEnd:
    case kEditHome:
    case kEditLeft:
    case kEditRight: {
      const int32_t to = action == kEditEnd    ? r.Visible().charCount()
                         : action == kEditHome ? 0
                         : action == kEditLeft ? r.caret - 1
                                               : r.caret + 1;
      SetCaretPos(to, action == kEditLeft ? kLeftMargin : 0);
      // With Shift held the anchor stays behind, so the selection grows or shrinks with the caret.
      if (!Held(VK_SHIFT)) r.anchor = r.caret;
      RestartBlink();
      return;
    }
    case kEditSelectAll:
      r.anchor = 0;
      SetCaretPos(r.Visible().charCount(), 0);
      return;
    case kEditCopy:
    case kEditCopyInsert: CopyToClipboard(FALSE); return;
    case kEditPaste:
    case kEditPasteInsert:
      Paste();
      OnTextChanged();
      return;
    case kEditCut:
      // Copying returns 0 for an empty selection, a password or a busy clipboard. Nothing was
      // deleted then, so no change is reported.
      if (CopyToClipboard(TRUE) != 0) OnTextChanged();
      return;
    default: return;
  }
}

void uiEditCtrl::OnKeyDown(WPARAM wparam, LPARAM) {
  switch (wparam) {
    case VK_TAB: RunAction(kEditTab); break;
    case VK_ESCAPE: RunAction(kEditEscape); break;
    case VK_END: RunAction(kEditEnd); break;
    case VK_HOME: RunAction(kEditHome); break;
    case VK_LEFT: RunAction(kEditLeft); break;
    // Up, Down and plain Insert have no default handling, but going through RunAction still offers
    // them to the receiver of OnEditAction.
    case VK_UP: RunAction(kEditUp); break;
    case VK_RIGHT: RunAction(kEditRight); break;
    case VK_DOWN: RunAction(kEditDown); break;
    case VK_DELETE: RunAction(kEditDelete); break;
    case VK_INSERT:
      if (Held(VK_CONTROL))
        RunAction(kEditCopyInsert);
      else if (Held(VK_SHIFT))
        RunAction(kEditPasteInsert);
      else
        RunAction(kEditInsert);
      break;
    default: break;
  }
}

void uiEditCtrl::OnChar(WPARAM wparam, LPARAM) {
  EditRecord& r = *record_;
  const uint32_t code = static_cast<uint32_t>(wparam);
  if (code >= 1 && code <= 29) {
    if (int32_t action = ControlAction(code)) RunAction(action);
    return;
  }
  if (r.readOnly) return;
  // A result of 0 means there is no whole character yet, as after the first byte of a double-byte
  // one; the pending bytes stay in the record for the next call.
  const uint32_t character = r.ComposeChar(code);
  if (character == 0) return;
  std::memset(r.input, 0, sizeof r.input);
  if (OnCharacter(character)) return;
  char bytes[3] = {0, 0, 0};
  // A double-byte character holds its lead byte in the high half: 0xB0A1 becomes B0, A1 and the
  // terminating zero.
  if (character > 0xFF) {
    bytes[0] = static_cast<char>(character >> 8);
    bytes[1] = static_cast<char>(character & 0xFF);
  } else {
    bytes[0] = static_cast<char>(character);
  }
  DeleteSelection();
  InsertText(bytes, 0, FALSE);
  OnTextChanged();
}

LRESULT uiEditCtrl::OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_IME_CHAR) {
    // Characters from an input method take the same path as typed ones, including the read-only
    // test and the filter.
    OnChar(wparam, lparam);
    return 0;
  }
  if (message == WM_IME_COMPOSITION) {
    // Without an input method on this platform the placement does nothing.
    ::engine::SetImeCompositionWindow(GetShellWindow(), GetScreenX() + record_->caretX, GetScreenY(), nullptr);
  }
  return 0;
}

// Becoming the active element also takes the keyboard focus, and losing that role gives the focus
// back if this control still holds it. The check matters because ClearShellRole clears the role
// whoever holds it.
void uiEditCtrl::OnShellRole(int32_t role, BOOL gained) {
  GUI::OnShellRole(role, gained);
  EditRecord& r = *record_;
  if (role == kRoleActive) {
    if (gained) {
      SetShellRole(kRoleFocus);
    } else {
      if (GetShellRoleElement(kRoleFocus) == this) ClearShellRole(kRoleFocus);
      if (!keepSelection_) CollapseSelection();
    }
  } else if (role == kRoleFocus) {
    r.focused = gained ? 1 : 0;
    if (gained)
      RestartBlink();
    else
      Invalidate(nullptr, FALSE);
    Notify(kNotifyEditFocus, gained ? 1 : 0, 0);
  }
}

void uiEditCtrl::CaretToPoint(int32_t x) {
  EnsureFont();
  EditRecord& r = *record_;
  // x counts from the control's left edge, so the width of the text scrolled out on the left is
  // added: 10 with 40 pixels scrolled out looks up 50.
  const int32_t position = r.PositionFromX(x + r.CharX(r.firstVisible, 0));
  SetCaretPos(position, 0);
}

void uiEditCtrl::OnLButton(int32_t x, int32_t y, int32_t state) {
  GUI::OnLButton(x, y, state);
  if (state != kButtonDown) return;
  CaretToPoint(x);
  // The anchor follows after the caret has moved, so a plain click clears the selection and a
  // Shift click extends it.
  if (!Held(VK_SHIFT)) record_->anchor = record_->caret;
  RestartBlink();
}

void uiEditCtrl::OnMouseMove(int32_t x, int32_t) {
  GuiShell* shell = GetShell();
  // While the button pressed on this control is held, the caret follows the mouse and the anchor
  // stays, which selects by dragging.
  if (shell != nullptr && shell->GetButtonElement(0) == this) CaretToPoint(x);
}

// Draws the text from the first visible character, then the selection band with its part of the
// text over it, then the caret. It also drives the blinking, since the caret state is toggled
// here.
BOOL uiEditCtrl::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  ISurface* surface = GetShellSurface();
  if (surface == nullptr) return TRUE;
  EnsureFont();
  EditRecord& r = *record_;
  RECT clip = {x, y, x + width, y + height};
  DWORD previous = surface->SelectFont(r.font);
  TextBuffer& visible = r.Visible();
  const int32_t x_first = r.CharX(r.firstVisible, 0);
  surface->DrawText(&clip, x, y, 0, 0, r.textColor, 0, visible.CharPtr(r.firstVisible), 0);
  if (r.SelectionLength() != 0) {
    // Characters scrolled out on the left are skipped. With x 100, 40 pixels scrolled out and the
    // selection starting at text pixel 60, the band starts at 120. A selection wholly out of view
    // ends up with right <= left and isn't drawn.
    const int32_t from = std::max(r.SelectionStart(), r.firstVisible);
    RECT band = {x + r.CharX(from, 0) - x_first, y, x + r.CharX(r.SelectionEnd(), 0) - x_first, y + height};
    band.left = std::max(band.left, clip.left);
    band.right = std::min(band.right, clip.right);
    if (band.right > band.left) {
      surface->FillRect(&band, band.left, band.top, band.right - band.left, height, r.selBackColor, 0);
      surface->DrawText(&band, x + r.CharX(from, 0) - x_first, y, 0, 0, r.selTextColor, 0, visible.CharPtr(from),
                        r.SelectionEnd() - from);
    }
  }
  if (r.focused) {
    const uint32_t now = GetTickCount();
    // The signed difference keeps the comparison right when the tick count wraps: now 0xFFFFFFF0
    // against nextBlink 0x10 gives -32, so not yet due.
    if (r.nextBlink == 0 || static_cast<int32_t>(now - r.nextBlink) >= 0) {
      r.caretVisible = !r.caretVisible;
      r.nextBlink = now + kCaretBlinkMs;
      Invalidate(nullptr, FALSE);
    }
  } else if (r.caretVisible) {
    r.caretVisible = 0;
    Invalidate(nullptr, FALSE);
  }
  // Kept in the record because OnImeMessage places the composition window by it.
  r.caretX = r.CharX(r.caret, 0) - x_first;
  if (r.caretVisible) {
    // At least one pixel and at most the control's height: a font height of 16 in a control 12
    // high gives a caret of 12.
    const int32_t height_of_line = std::min(height, std::max(::engine::GetXFontHeight(r.font), 1));
    surface->DrawLine(&clip, x + r.caretX, y, x + r.caretX, y + height_of_line - 1, r.caretColor);
  }
  surface->SelectFont(previous);
  return TRUE;
}

// Reads the text of a text or edit element. For other kinds it returns false and leaves *text
// unchanged.
bool DescribedText(GUI* element, std::string* text) {
  if (element->IsKindOf(&uiTextCtrl::kTypeInfo)) {
    *text = static_cast<uiTextCtrl*>(element)->GetText();
    return true;
  }
  if (element->IsKindOf(&uiEditCtrl::kTypeInfo)) {
    *text = static_cast<uiEditCtrl*>(element)->GetText();
    return true;
  }
  return false;
}

}  // namespace chess::engine
