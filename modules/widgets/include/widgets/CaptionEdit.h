// Form widgets of the lobby's dialogs: an edit box with a framed background
// and its caption above it, whose maximum length counts bytes; and a row of
// radio options with a caption, reporting the chosen option's identifier.
// The caption text is the element's own name.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>

namespace widgets {

// A style record: kind 3 names the style of the edit's background.
struct CaptionStyleRecord {
  int32_t kind = 0;
  char style[260] = {};
};
inline constexpr int32_t kCaptionStyleKind = 3;

class CaptionEdit : public engine::uiEditCtrl {
 public:
  // The record the element is created with (the engine's 32-bit user value
  // cannot hold its address here); null gives no background. Not kept
  // after creation.
  explicit CaptionEdit(const CaptionStyleRecord* style = nullptr) : style_(style) {}

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  // The background and the caption first, then the text, selection and caret.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // With a maximum length the selection goes first; then a character that
  // would take the text's bytes past the maximum is refused.
  LRESULT FilterChar(uint32_t character) override;

  engine::GUI* background() const { return background_; }
  engine::uiTextCtrl* caption() const { return caption_; }

 private:
  const CaptionStyleRecord* style_;
  engine::GUI* background_ = nullptr;
  engine::uiTextCtrl* caption_ = nullptr;
};

// Notification of a chosen option: (option identifier, option button).
inline constexpr uint32_t kNotifyRadioChosen = 547;

class RadioGroup : public engine::GUI {
 public:
  static constexpr int32_t kRadioGroup = 100;
  static constexpr int32_t kOptionGap = 10;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // 1, or 0 when the option or its label cannot be made.
  int32_t AddOption(int32_t id, const char* text, uint32_t colour, BOOL checked);
  BOOL IsOptionChecked(int32_t id);
  // Returns the flag the option had; an unknown identifier gives 0.
  BOOL SetOptionChecked(int32_t id, BOOL checked);

  engine::uiTextCtrl* caption() const { return caption_; }

 private:
  engine::uiPushButton* FindOption(int32_t id);

  engine::uiTextCtrl* caption_ = nullptr;
};

}  // namespace widgets
