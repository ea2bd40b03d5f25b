// The settings and help panel: in settings mode two switches (sound
// effects, music) confirmed with code 16 and the value bit 0 sound, bit 1
// music; in both modes a close button, and dragging kept inside the parent.
#pragma once

#include <cstdint>

#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

class OutlineLabel;

enum GamePanelMode : uint32_t { kSettingsPanel = 0, kHelpPanel = 1 };

class GamePanel : public engine::GUI {
 public:
  explicit GamePanel(uint32_t mode) : mode_(mode) {}
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnDragging(POINT& position) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  // Settings mode presses the switches of positive settings; then shows.
  void Show(int32_t sound, int32_t music);

  uint32_t mode() const { return mode_; }
  engine::uiPushButton* soundSwitch() const { return soundSwitch_; }
  engine::uiPushButton* musicSwitch() const { return musicSwitch_; }
  engine::uiButton* okButton() const { return okButton_; }
  engine::uiButton* cancelButton() const { return cancelButton_; }
  engine::uiButton* closeButton() const { return closeButton_; }
  engine::uiButton* moreHelpButton() const { return moreHelpButton_; }

 private:
  uint32_t mode_;
  engine::uiPushButton* soundSwitch_ = nullptr;  // children
  engine::uiPushButton* musicSwitch_ = nullptr;
  engine::uiButton* moreHelpButton_ = nullptr;
  engine::uiButton* okButton_ = nullptr;
  engine::uiButton* cancelButton_ = nullptr;
  engine::uiButton* closeButton_ = nullptr;
  OutlineLabel* soundCaption_ = nullptr;
  OutlineLabel* musicCaption_ = nullptr;
};

}  // namespace tilematch::client
