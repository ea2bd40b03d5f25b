// The signed-in player's card at the top of the side panel: face, nickname,
// number account, gold, charm, member state and the binding buttons.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/edit_ctrl.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/signal/signal.h"
#include "panel/LoginRecord.h"

namespace lobby {

class PlayerCard : public engine::uiStyleCtrl {
 public:
  static constexpr uint32_t kShowPlayerInfo = 1025;  // lobby command of a face press
  static constexpr size_t kNicknameBytes = 50;
  static constexpr int32_t kMemberPageUrl = 11;      // catalogue web address of the badge

  ~PlayerCard() override;

  // 1 lock, 0 unlock.
  engine::Signal<int32_t> lockRequested;

  void UpdateCard(const LoginRecord& record);

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  engine::GUI* face() const { return face_; }
  engine::uiTextCtrl* nicknameLabel() const { return nicknameLabel_; }
  engine::uiTextCtrl* numberLabel() const { return numberLabel_; }
  engine::uiTextCtrl* charmLabel() const { return charmLabel_; }
  engine::uiTextCtrl* goldLabel() const { return goldLabel_; }
  engine::uiTextCtrl* memberLabel() const { return memberLabel_; }
  engine::uiTextCtrl* charmValue() const { return charmValue_; }
  engine::uiEditCtrl* nicknameEdit() const { return nicknameEdit_; }
  engine::uiTextCtrl* numberValue() const { return numberValue_; }
  engine::uiTextCtrl* goldValue() const { return goldValue_; }
  engine::uiTextCtrl* wealthValue() const { return wealthValue_; }
  engine::GUI* vipHint() const { return vipHint_; }
  engine::uiButton* diamondButton() const { return diamondButton_; }
  engine::uiButton* roseButton() const { return roseButton_; }
  engine::uiButton* bindButton() const { return bindButton_; }
  engine::uiButton* lockButton() const { return lockButton_; }
  engine::uiButton* unlockButton() const { return unlockButton_; }

 private:
  void OpenMemberPage();

  DWORD cardFont_ = 0;
  engine::GUI* face_ = nullptr;
  engine::uiTextCtrl* nicknameLabel_ = nullptr;
  engine::uiTextCtrl* numberLabel_ = nullptr;
  engine::uiTextCtrl* charmLabel_ = nullptr;
  engine::uiTextCtrl* goldLabel_ = nullptr;
  engine::uiTextCtrl* wealthLabel_ = nullptr;
  engine::uiTextCtrl* memberLabel_ = nullptr;
  engine::uiTextCtrl* charmValue_ = nullptr;
  engine::uiEditCtrl* nicknameEdit_ = nullptr;
  engine::uiTextCtrl* numberValue_ = nullptr;
  engine::uiTextCtrl* goldValue_ = nullptr;
  engine::uiTextCtrl* wealthValue_ = nullptr;
  engine::GUI* vipHint_ = nullptr;
  engine::uiButton* diamondButton_ = nullptr;
  engine::uiButton* roseButton_ = nullptr;
  engine::uiButton* bindButton_ = nullptr;
  engine::uiButton* lockButton_ = nullptr;
  engine::uiButton* unlockButton_ = nullptr;
};

}  // namespace lobby
