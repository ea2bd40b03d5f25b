// A single-line text entry: caret and selection, horizontal scrolling,
// password mask, maximum length, clipboard, keys and typed characters. It
// reports to its event target with the edit notifications.
#pragma once

#include "engine/controls/edit_codes.h"
#include "engine/controls/edit_record.h"
#include "engine/gui/gui.h"

#include <memory>

namespace engine {

class uiEditCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  // Blink period of the caret in milliseconds.
  static constexpr uint32_t kBlinkMs = 500;

  uiEditCtrl();
  ~uiEditCtrl() override;

  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnMouseMove(int32_t local_x, int32_t local_y) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  void OnShellRole(int32_t role, BOOL on) override;
  // Acts on key-down only.
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnChar(UINT character, LPARAM lparam) override;
  LRESULT OnImeMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // 67: a character about to be inserted (one byte, or lead x 256 + trail);
  // nonzero rejects it. Default: notification 533.
  virtual LRESULT FilterChar(uint32_t character);
  // 68: after every change of the content. Default: shows the caret,
  // invalidates and sends 534.
  virtual void OnTextChanged();

  const char* GetText() const { return record_->text.data(); }
  // Characters of the visible text.
  int32_t GetLength() const;
  int32_t SetText(const char* text, int32_t n, BOOL keep_anchor);
  void ClearText();
  // At the caret, without CR and LF, limited by the maximum length; with
  // keep_anchor the insertion stays selected.
  int32_t InsertText(const char* text, int32_t n, BOOL keep_anchor);
  int32_t ReplaceSelection(const char* text, int32_t n, BOOL keep_anchor);
  int32_t GetSelectedText(char* buffer, int32_t size);
  int32_t DeleteSelection();
  int32_t CollapseSelection();
  // Back step: characters before the caret brought into view when it
  // leaves the view on the left.
  BOOL SetCaretPos(int32_t position, int32_t back_step);
  // Selection length, or 0 (nothing selected, password mode, no clipboard).
  int32_t CopyToClipboard(BOOL cut);
  int32_t Paste(BOOL keep_anchor);
  int32_t SetMaxLength(int32_t n);
  // Characters allowed, 0 without a limit.
  int32_t GetMaxLength() const { return record_->text.maxChars(); }
  BOOL SetReadOnly(BOOL on);
  BOOL SetPassword(BOOL on);
  // A code of 32 or below, or above 126, gives '*'.
  char SetPasswordChar(char character);
  uint32_t SetCaretColor(uint32_t color);
  uint32_t SetTextColor(uint32_t color);
  // 0: the shell surface's default font.
  DWORD SetFont(DWORD font, BOOL redraw);
  // The element's height becomes the font's text height.
  void FitHeight();

  EditRecord* record() const { return record_.get(); }

 private:
  // Takes the surface's default font when none is set yet.
  void EnsureFont();
  void ShowCaretNow();
  // Caret to the character under local pixel x.
  void CaretToPixel(int32_t local_x);

  std::unique_ptr<EditRecord> record_;
};

}  // namespace engine
