// The small element classes: uiTextCtrl (a one-line text in a font, colour
// and one of nine alignments), uiRichCtrl (a plain element type) and
// uiButton (a four-frame push button that reports clicks with 7154).
#pragma once

#include "doudizhu/engine/gui/gui.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace doudizhu::engine {

class GlyphFont;

inline constexpr int32_t kNotifyButtonClick = 7154;

// Text alignments, a three-by-three grid numbered by columns.
enum TextAlign : int32_t {
  kAlignLeftTop = 0,
  kAlignLeftMiddle = 1,
  kAlignLeftBottom = 2,
  kAlignCentreTop = 3,
  kAlignCentre = 4,
  kAlignCentreBottom = 5,
  kAlignRightTop = 6,
  kAlignRightMiddle = 7,
  kAlignRightBottom = 8,
};

// The text's origin inside an element of `width` x `height` at (x, y); an
// alignment outside 0 to 8 counts as 4.
POINT AlignTextOrigin(int32_t align, int32_t x, int32_t y, int32_t width, int32_t height, SIZE text);

// For a text element's paint: the element's rectangle at (x, y) cut by the
// scene's clip into `visible`, the old and new drawn rectangles made dirty
// when it moved. False when nothing of it is visible.
bool TrackVisibleRect(GUI* element, int32_t x, int32_t y, int32_t width, int32_t height, RECT* visible);

class uiTextCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  // The SetTextFormat buffer: at most 8190 bytes of text.
  static constexpr size_t kFormatSize = 8191;

  uiTextCtrl() = default;
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiTextCtrl() override = default;
  int OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Null clears the text. With `resize` a non-empty text sizes the control.
  void SetText(const char* text, int resize);
  void SetTextFormat(int resize, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void Remeasure(int resize);
  // Null: the scene's current font. Returns the previous font.
  GlyphFont* SetFont(GlyphFont* font, int resize);
  GlyphFont* GetFont() const { return font_; }
  int32_t SetAlign(int32_t align);
  int32_t GetAlign() const { return align_; }
  void SetTextColor(uint32_t colour);
  uint32_t GetTextColor() const { return colour_; }
  const char* GetText() const { return text_.c_str(); }
  const std::basic_string<WCHAR>& GetWideText() const { return wide_text_; }
  SIZE GetTextSize() const { return SIZE{text_width_, text_height_}; }

 private:
  int32_t text_width_ = 0;
  int32_t text_height_ = 0;
  std::string text_;
  std::basic_string<WCHAR> wide_text_;
  uint32_t colour_ = 0xFFFFFFFF;
  GlyphFont* font_ = nullptr;
  int32_t align_ = kAlignCentre;
};

class uiRichCtrl : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiRichCtrl() override = default;
};

// Frames of the button's look.
enum ButtonFrame : int32_t { kButtonNormal = 0, kButtonHover = 1, kButtonDown = 2, kButtonDisabled = 3 };

class uiButton : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  // Auto-repeat starts once the press is older than this.
  static constexpr DWORD kRepeatDelayMs = 500;

  uiButton() = default;
  explicit uiButton(int32_t command_id) : command_id_(command_id) {}
  const EngineTypeInfo* GetTypeInfo() const override;
  ~uiButton() override = default;
  int OnUpdate(float seconds) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  // 35: notifies 7154 with the command identifier and the enabled flag.
  virtual void OnClick();

  // Four frames of `animation` from `first`; the button takes their size.
  int Create(const char* name, const char* animation, int32_t first, GUI* event_target);
  int Create(const char* name, const char* animation, GUI* event_target) {
    return Create(name, animation, 0, event_target);
  }
  using GUI::Create;
  // The left-button holder and the hover element.
  int IsPressed() const;
  void SetEnable(int flag);
  int IsEnabled() const { return enabled_; }
  void SetAutoRepeat(int flag);
  int GetAutoRepeat() const { return auto_repeat_; }
  int32_t GetCommandId() const { return command_id_; }

 private:
  int32_t command_id_ = 0;
  DWORD press_time_ = 0;
  int enabled_ = 1;
  int auto_repeat_ = 0;
};

}  // namespace doudizhu::engine
