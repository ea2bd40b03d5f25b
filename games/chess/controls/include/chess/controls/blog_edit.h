// The message composer: a short message (at most 140 characters) to
// publish, optionally with a screenshot of the game. It shows the
// characters left, a preview of the screenshot, a check box with its label
// to include it, a warning, and send and close buttons; the owner does the
// sending (OnSend). 1126 follows a send or a close, 1125 a change of the
// include choice.
#pragma once

#include "chess/controls/font_record.h"
#include "chess/controls/small_controls.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <cstdint>
#include <string>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

inline constexpr uint32_t kNotifyComposerChoice = 1125;
inline constexpr uint32_t kNotifyComposerDone = 1126;

// An edit box whose character, change and action hooks tell nobody.
class ComposerEdit : public ::chess::engine::uiEditCtrl {
 public:
  LRESULT OnEditAction(int32_t action) override;
  LRESULT OnCharacter(uint32_t character) override;
  // Redrawn, nothing sent.
  void OnTextChanged() override;
};

class uiBlogEdit : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kMaxCharacters = 140;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The screenshot, whether to include it (the check box follows) and
  // whether the choice is offered; then Refresh.
  void SetScreenshot(const char* file, BOOL include, BOOL offered);
  // The counter at 140, the preview of the screenshot (shown with the
  // picture background when there is a file to include, else the plain
  // background), the check box, label and warning while the choice is
  // offered; the panel takes the shown background's size.
  void Refresh();
  // Sends the message; the owner implements it.
  virtual BOOL OnSend(const char* screenshot, const char* text) = 0;

  GUI* PictureBack() const { return pictureBack_; }
  GUI* PlainBack() const { return plainBack_; }
  ::chess::engine::uiTextCtrl* OptionLabel() const { return label_; }
  ::chess::engine::uiTextCtrl* Warning() const { return warning_; }
  ::chess::engine::uiButton* SendButton() const { return send_; }
  ::chess::engine::uiButton* CloseButton() const { return close_; }
  ComposerEdit* Input() const { return input_; }
  uiZoomBack* Picture() const { return picture_; }
  uiNumber* Counter() const { return counter_; }
  ::chess::engine::uiPushButton* CheckBox() const { return check_; }
  BOOL Includes() const { return include_; }
  const std::string& Screenshot() const { return file_; }

  // Every part in its order; 0 when one cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // The counter, the keyboard on the input box, the send button enabled
  // for a text or a checked box; then the element's own update.
  BOOL OnUpdate(float seconds) override;
  // The parts in the picture or the plain layout.
  void OnSize(int32_t width, int32_t height) override;
  // A press near the top moves the window.
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  // The buttons, the check box and a click on its label. 0.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  template <typename Part, typename Make>
  Part* Add(Part* part, Make&& make, int32_t x, int32_t y);
  ::chess::engine::uiTextCtrl* MakeText(const char* text, uint32_t colour);

  GUI* pictureBack_ = nullptr;
  GUI* plainBack_ = nullptr;
  ::chess::engine::uiTextCtrl* label_ = nullptr;
  ::chess::engine::uiTextCtrl* warning_ = nullptr;
  ::chess::engine::uiButton* send_ = nullptr;
  ::chess::engine::uiButton* close_ = nullptr;
  ComposerEdit* input_ = nullptr;
  uiZoomBack* picture_ = nullptr;
  uiNumber* counter_ = nullptr;
  ::chess::engine::uiPushButton* check_ = nullptr;
  std::string file_;
  BOOL offered_ = FALSE;
  BOOL include_ = FALSE;
  FontRecord font_;
};

}  // namespace chess::controls
