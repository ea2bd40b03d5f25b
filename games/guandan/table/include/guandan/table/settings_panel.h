// The settings panel "设置面版": five check buttons, the custom
// background's path label and Browse, OK (1534 with the bits) and Cancel.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "guandan/table/effect_panel.h"
#include "guandan/table/table_controls.h"

#include <cstdint>

namespace guandan {

// The result bits of OK.
enum SettingsBit : uint32_t {
  kSettingSound = 1u << 0,
  kSettingVoice = 1u << 1,
  kSettingWindowTop = 1u << 2,
  kSettingWindowFlash = 1u << 3,
  kSettingPattern = 1u << 4,
};

class SettingsPanel : public EffectPanel {
 public:
  static constexpr size_t kFileNameSize = 260;
  // The check buttons.
  enum Check { kPattern, kSound, kVoiceOff, kFlash, kTop, kCheckCount };

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The boxes and the path label filled from the values; shown (centred on
  // the parent with the offset (30, -20) when it was hidden).
  void SetValues(int32_t sound, int32_t voice, int32_t windowTop, int32_t windowFlash, int32_t pattern);
  void OnOK();
  // The system's open-file dialog; a chosen file becomes the file name.
  void ChooseFile();
  const char* GetFileName() const { return fileName_; }
  // The file name the view keeps between runs ("Url").
  void SetFileName(const char* name);

  engine::uiPushButton* CheckButton(Check c) const { return checks_[c]; }
  engine::uiTextCtrl* PathLabel() const { return path_; }
  engine::uiButton* OkButton() const { return ok_; }
  engine::uiButton* CancelButton() const { return cancel_; }
  engine::uiButton* BrowseButton() const { return browse_; }

 private:
  void ShowPath();

  engine::GUI* back_ = nullptr;
  engine::uiPushButton* checks_[kCheckCount] = {};
  engine::uiTextCtrl* path_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* browse_ = nullptr;
  TableFont font_;
  char fileName_[kFileNameSize] = {};
};

}  // namespace guandan
