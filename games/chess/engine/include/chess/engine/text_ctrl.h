// The static text and the single-line edit of this generation over the
// core's element-free text rules (TextBuffer, EditRecord, the font
// measures).
#pragma once

#include "chess/engine/gui.h"
#include "engine/controls/edit_record.h"
#include "engine/controls/text_buffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace chess::engine {

using ::engine::EditRecord;
using ::engine::TextBuffer;

struct TextRecord {
  TextBuffer text;
  TextBuffer work[2];
  DWORD font = 0;
  uint32_t color = 0xFFFFFFFFu;
  uint32_t color2 = 0;
  int32_t wrapWidth = 0;  // the line limit: the widest a line is, in pixels (0: none)
  int32_t alignX = -1;  // -1 left, 0 centred, 1 right
  int32_t alignY = -1;  // -1 top, 0 centred, 1 bottom
  DWORD flags = 0;
  BOOL autoSize = TRUE;
  int32_t textWidth = 0;
  int32_t textHeight = 0;
};

class uiTextCtrl : public GUI {
 public:
  uiTextCtrl();
  ~uiTextCtrl() override;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  static const EngineTypeInfo kTypeInfo;

  // Each setter redraws and, with auto-size on, sizes the element to the text.
  void SetText(const char* text);
  void SetTextFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  DWORD SetFont(DWORD font);  // 0: the shell's default font
  void SetAlign(int32_t horizontal, int32_t vertical);  // each clamped to -1, 0, 1
  // The widest a line of the text may be; a longer one goes on in the next
  // line (or is cut, by the flags). 0: no limit. The previous limit.
  int32_t SetLineLimit(int32_t limit);
  uint32_t SetTextColor(uint32_t color);
  uint32_t SetSecondColor(uint32_t color);
  DWORD SetFlags(DWORD flags);
  BOOL SetAutoSize(BOOL on);
  const char* GetText() const { return record_->text.data(); }
  const TextRecord& record() const { return *record_; }

 private:
  DWORD FontInUse() const;
  // The text's size in the font.
  void Measure(DWORD font);
  void Changed();
  // A field set to a value, then Changed; the previous value.
  template <typename T>
  T Change(T& field, T value) {
    const T previous = field;
    field = value;
    Changed();
    return previous;
  }
  std::unique_ptr<TextRecord> record_;
};

// Notification codes and edit actions of uiEditCtrl.
enum EditNotify : uint32_t {
  kNotifyEditFocus = 529,
  kNotifyEditTab = 530,
  kNotifyEditEnter = 531,
  kNotifyEditEscape = 532,
  kNotifyEditAction = 533,
  kNotifyEditChar = 534,
  kNotifyEditChanged = 535,
};

enum EditAction : int32_t {
  kEditTab = 1, kEditEnter, kEditEscape, kEditBackspace, kEditEnd, kEditHome, kEditLeft, kEditUp, kEditRight,
  kEditDown, kEditInsert, kEditDelete, kEditSelectAll, kEditCopy, kEditPaste, kEditCut, kEditCopyInsert,
  kEditPasteInsert,
};

class uiEditCtrl : public GUI {
 public:
  uiEditCtrl();
  ~uiEditCtrl() override;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnShellRole(int32_t role, BOOL gained) override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnKeyDown(WPARAM wparam, LPARAM lparam) override;
  void OnChar(WPARAM wparam, LPARAM lparam) override;
  LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // 76: notifies 533; nonzero = handled, the default does not run.
  virtual LRESULT OnEditAction(int32_t action);
  // 77: notifies 534; nonzero refuses the character.
  virtual LRESULT OnCharacter(uint32_t character);
  // 78: restarts the blink, redraws, notifies 535 with the caret.
  virtual void OnTextChanged();
  static const EngineTypeInfo kTypeInfo;

  BOOL SetCaretPos(int32_t index, int32_t margin);
  int32_t InsertText(const char* text, int32_t max_length, BOOL select_inserted);
  int32_t ReplaceSelection(const char* text, int32_t max_length, BOOL select_inserted);
  int32_t DeleteSelection();
  int32_t CollapseSelection();
  int32_t CopyToClipboard(BOOL cut);
  void Paste();
  void Clear();
  int32_t GetSelectedText(char* buffer, int32_t size);
  const char* GetText() const { return record_->text.data(); }
  void SetText(const char* text);

  // The modified flag: set by every change of the text the user makes (and
  // by the program's own inserts), kept by SetText. The previous flag.
  BOOL SetModified(BOOL on);
  BOOL GetModified() const { return record_->changed != 0 ? TRUE : FALSE; }
  int32_t SetMaxLength(int32_t n);
  BOOL SetPassword(BOOL on);
  uint8_t SetMaskChar(uint8_t character);
  BOOL SetReadOnly(BOOL on);
  BOOL SetKeepSelection(BOOL on);
  uint32_t SetCaretColor(uint32_t color);
  uint32_t SetTextColor(uint32_t color);
  uint32_t SetSelectedTextColor(uint32_t color);
  uint32_t SetSelectionColor(uint32_t color);
  DWORD SetFont(DWORD font);
  const EditRecord& record() const { return *record_; }
  BOOL caretShown() const { return record_->focused; }
  BOOL caretPhaseOn() const { return record_->caretVisible; }

 private:
  void RunAction(int32_t action);
  void EnsureFont();
  void RestartBlink();
  void CaretToPoint(int32_t x);
  std::unique_ptr<EditRecord> record_;
  BOOL keepSelection_ = FALSE;
};

// The text automation reads of a text or edit control; false for others.
bool DescribedText(GUI* element, std::string* text);

}  // namespace chess::engine
