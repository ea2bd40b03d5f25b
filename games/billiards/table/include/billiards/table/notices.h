// The notices of the game area: a prompt that slides away by itself and a
// warning with a sign and an optional OK button.
#pragma once

#include "billiards/table/dialogs.h"
#include "billiards/table/fonts.h"
#include "engine/controls/style_ctrl.h"

#include <cstdint>

namespace billiards {

// One prepared sentence (a frame of its words look) and an optional text.
class PromptNotice : public DialogBase {
 public:
  // "宋体" 15, heavy with grey glyphs, for every prompt.
  static SharedFont font;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Nothing (0) while shown. Slides in from the right and out to the left
  // 2 seconds later.
  BOOL Show(int32_t frame, const char* text);
  engine::uiStyleCtrl* back() const { return back_; }
  engine::GUI* words() const { return words_; }
  uiTextStroke* text() const { return text_; }

 private:
  FontUse fontUse_{font};
  engine::uiStyleCtrl* back_ = nullptr;
  engine::GUI* words_ = nullptr;
  uiTextStroke* text_ = nullptr;
};

class WarningNotice : public DialogBase {
 public:
  // "宋体" 13, heavy, for every warning.
  static SharedFont font;
  static constexpr const char* kSign = "Game.SystemWarn_Sign";

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Without the button it slides out by itself after `seconds`.
  BOOL Show(const char* text, BOOL with_button, engine::GUI* parent, float seconds, const char* sign_look = kSign);
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  engine::uiStyleCtrl* back() const { return back_; }
  engine::GUI* sign() const { return sign_; }
  engine::uiTextCtrl* text() const { return text_; }
  engine::uiButton* ok() const { return ok_; }

 private:
  void Layout(BOOL with_button);

  FontUse fontUse_{font};
  engine::uiStyleCtrl* back_ = nullptr;
  engine::GUI* sign_ = nullptr;
  engine::uiTextCtrl* text_ = nullptr;
  engine::uiButton* ok_ = nullptr;
};

}  // namespace billiards
