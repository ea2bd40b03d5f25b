// uiEditCtrl: the single-line text input. The text is kept as UTF-16
// characters with its conversion to the system code page (what callers
// read); the text scrolls sideways to keep the caret in view, the caret
// blinks while the control has the keyboard focus, and Enter, Tab and
// Escape are told to the parent (7145 to 7147).
#pragma once

#include "doudizhu/engine/gui/gui.h"
#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class GlyphFont;

inline constexpr int32_t kNotifyEditEnter = 7145;
inline constexpr int32_t kNotifyEditTab = 7146;
inline constexpr int32_t kNotifyEditEscape = 7147;

class uiEditCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr uint16_t kMaxLimit = 1024;
  static constexpr size_t kNarrowSize = 2048;
  static constexpr DWORD kBlinkMs = 500;

  uiEditCtrl() = default;
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiEditCtrl() override = default;
  int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // A press takes the keyboard focus; losing the activation drops it.
  void OnActivate(int gained, GUI* other) override;
  void OnKey(UINT key, LPARAM key_data, int down) override;
  void OnChar(UINT code, LPARAM key_data) override;
  // 35: whether a character may go in (the high byte of a double-byte
  // character is its lead byte). Everything by default.
  virtual int AcceptChar(uint16_t character, int double_byte);

  void Clear();
  const char* GetNarrowText() const { return narrow_; }
  // At most kMaxLimit; the text holds one character less than the limit.
  uint16_t SetLimit(uint16_t limit);
  uint16_t GetLimit() const { return limit_; }
  void SetColour(uint32_t argb);
  uint32_t GetColour() const { return colour_; }
  // Null: the engine's default font. The caret is the font's height less 1.
  void SetEditFont(GlyphFont* font);
  GlyphFont* GetEditFont() const { return font_; }
  // Code-page text at the caret, only when every character is accepted.
  void InsertString(const char* text);

  void HandleChar(UINT code);
  void HandleKeyDown(UINT key, int state);

  const WCHAR* GetText() const { return text_; }
  uint16_t GetLength() const { return length_; }
  uint16_t GetCaretIndex() const { return caret_index_; }
  POINT GetCaretPosition() const { return caret_; }
  POINT GetScrollOffset() const { return scroll_; }
  uint16_t GetCaretHeight() const { return caret_height_; }
  int IsCaretShown() const { return caret_shown_; }

 protected:
  // At the caret; the caret stays. 0 when the text is full.
  int InsertChar(WCHAR character);
  void CaretLeft(int32_t count);
  void CaretRight(int32_t count);
  void DeleteChar(int32_t index);

 private:
  int InsertAt(int32_t index, WCHAR character);
  // Drawn width, in the control's font, of `count` characters from `first`.
  int32_t TextWidth(int32_t first, int32_t count) const;
  void Rebuild();

  WCHAR text_[kMaxLimit] = {};
  char narrow_[kNarrowSize] = {};
  uint16_t length_ = 0;
  POINT scroll_{0, 0};
  POINT caret_{0, 0};
  uint16_t caret_index_ = 0;
  uint16_t caret_height_ = 11;
  int caret_shown_ = 0;
  DWORD next_blink_ = 0;
  uint16_t limit_ = kMaxLimit;
  uint32_t colour_ = 0xFFFFFFFF;
  GlyphFont* font_ = nullptr;
};

}  // namespace doudizhu::engine
