// The signed-in player's profile in its own engine window: nickname, login
// account, number account and gender. There is no user-information service,
// so nothing can be changed: applying only logs that it failed.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "panel/LoginRecord.h"
#include "widgets/CaptionEdit.h"
#include "widgets/FadeButton.h"

namespace lobby {

class PlayerProfileDlg : public engine::uiStyleCtrl {
 public:
  static constexpr const char* kServiceMissing = "Can't initialize UserInfoService!";
  static constexpr int32_t kMale = 1;
  static constexpr int32_t kFemale = 2;
  static constexpr int32_t kDragBand = 31;

  ~PlayerProfileDlg() override;

  // A copy of the record, or zeros for null; then ShowRecord.
  void SetRecord(const LoginRecord* record);
  const LoginRecord& record() const { return record_; }
  void ShowRecord();
  // Enables the apply button exactly when a field differs from the record.
  BOOL UpdateApply();
  // Always fails: logs kServiceMissing and answers 0.
  BOOL Apply();

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  engine::uiTextCtrl* title() const { return title_; }
  widgets::FadeButton* closeButton() const { return close_; }
  widgets::FadeButton* minimizeButton() const { return minimize_; }
  widgets::FadeButton* okButton() const { return ok_; }
  widgets::FadeButton* cancelButton() const { return cancel_; }
  widgets::FadeButton* applyButton() const { return apply_; }
  engine::GUI* face() const { return face_; }
  widgets::CaptionEdit* nicknameField() const { return nickname_; }
  widgets::CaptionEdit* accountField() const { return account_; }
  widgets::CaptionEdit* numberField() const { return number_; }
  widgets::RadioGroup* genderGroup() const { return gender_; }

 private:
  int32_t RecordGender() const;
  void Close();

  LoginRecord record_{};
  DWORD titleFont_ = 0;
  engine::uiTextCtrl* title_ = nullptr;
  widgets::FadeButton* close_ = nullptr;
  widgets::FadeButton* minimize_ = nullptr;
  widgets::FadeButton* ok_ = nullptr;
  widgets::FadeButton* cancel_ = nullptr;
  widgets::FadeButton* apply_ = nullptr;
  engine::uiStyleCtrl* faceLayer_ = nullptr;
  engine::GUI* face_ = nullptr;
  widgets::FadeLayer* focusLayer_ = nullptr;
  engine::uiStyleCtrl* labelLayer_ = nullptr;
  widgets::CaptionEdit* nickname_ = nullptr;
  widgets::CaptionEdit* account_ = nullptr;
  widgets::CaptionEdit* number_ = nullptr;
  widgets::RadioGroup* gender_ = nullptr;
};

}  // namespace lobby
