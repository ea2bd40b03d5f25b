// The table's small dialog panels: the hint with one or two buttons and a
// closing countdown, the end-of-game panel with the two scores, the rule
// panel with its three two-digit fields, and the digits-only edit field.
#pragma once

// base_controls.h takes the surface types from surface.h.
#include "chess/engine/surface.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "chess/table/resources.h"

#include <cstdint>
#include <string>

namespace chess::table {

using chess::engine::GUI;
using chess::engine::uiButton;
using chess::engine::uiEditCtrl;
using chess::engine::uiTextCtrl;

// A panel's answer: notification 1124 (wParam, lParam by panel).
inline constexpr uint32_t kNotifyPanelAnswer = 1124;
// The end panel's save request.
inline constexpr uint32_t kNotifyEndSave = 1;

// Seconds on the system tick count, the panels' deadline clock.
uint32_t NowSeconds();

enum HintType : uint32_t {
  kHintTakeBackAsked = 1,
  kHintConfirmResign = 2,
  kHintDrawOffered = 3,
  kHintInformation = 4,
  kHintQuestion = 5,
  kHintPassedOn6 = 6,
  kHintPassedOn7 = 7,
};

class HintPanel : public GUI {
 public:
  static constexpr size_t kMessageCharacters = 37;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void ShowMessage(const char* text, uint32_t type);
  void SetCountdown(uint32_t seconds);
  void SetOwner(GUI* owner) { owner_ = owner; }

  uint32_t type() const { return type_; }
  uint32_t deadline() const { return deadline_; }
  uiTextCtrl* message() const { return message_; }
  uiTextCtrl* countdownLabel() const { return countdown_; }
  uiButton* okButton() const { return ok_; }
  uiButton* cancelButton() const { return cancel_; }
  uiButton* rejectButton() const { return reject_; }

 private:
  void Close(LPARAM answer);
  void ShowButtons(BOOL ok, BOOL cancel, BOOL reject);
  GUI* owner_ = nullptr;
  uint32_t countdownLength_ = 10;
  uint32_t deadline_ = 0;
  uint32_t type_ = 0;
  GUI* background_ = nullptr;
  uiTextCtrl* countdown_ = nullptr;
  uiTextCtrl* message_ = nullptr;
  uiButton* ok_ = nullptr;
  uiButton* cancel_ = nullptr;
  uiButton* reject_ = nullptr;
  uint32_t buttonCount_ = 2;
  OwnedFont font_;
};

struct EndResult {
  std::string name1;
  std::string name2;
  int32_t score1 = 0;
  int32_t score2 = 0;
};

class EndPanel : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void SetResult(const EndResult& result, BOOL save_enabled);

  uiTextCtrl* name(int row) const { return row == 0 ? name1_ : name2_; }
  uiTextCtrl* score(int row) const { return row == 0 ? score1_ : score2_; }
  uiButton* okButton() const { return ok_; }
  uiButton* saveButton() const { return save_; }
  const EndResult& result() const { return result_; }

 private:
  uiTextCtrl* name1_ = nullptr;
  uiTextCtrl* score1_ = nullptr;
  uiTextCtrl* name2_ = nullptr;
  uiTextCtrl* score2_ = nullptr;
  uiButton* ok_ = nullptr;
  uiButton* save_ = nullptr;
  GUI* background_ = nullptr;
  EndResult result_;
  OwnedFont font_;
};

// An edit field that takes the characters '0' to '9' only.
class DigitEdit : public uiEditCtrl {
 public:
  LRESULT OnCharacter(uint32_t character) override;
};

// Answers of the rule panel (wParam of 1124).
enum RuleAnswer : WPARAM {
  kRuleProposed = 0,
  kRuleAltered = 1,
  kRuleAgreed = 2,
  kRuleRejected = 3,
  kRuleChange = 4,
};

class RulePanel : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetValues(int32_t a, int32_t b, int32_t c);
  void GetValues(int32_t* a, int32_t* b, int32_t* c) const;
  void SetCountdown(uint32_t seconds);
  void ShowButtons(uint32_t set);

  // Set by the game area before showing.
  uint32_t mode = 0;
  int32_t seat = -1;

  uint32_t deadline() const { return deadline_; }
  uiTextCtrl* countdownLabel() const { return countdown_; }
  uiButton* okButton() const { return ok_; }
  uiButton* agreeButton() const { return agree_; }
  uiButton* rejectButton() const { return reject_; }
  uiButton* changeButton() const { return change_; }
  DigitEdit* field(int index) const { return fields_[index]; }

 private:
  void Answer(GUI* button);
  uint32_t countdownLength_ = 0;
  uint32_t deadline_ = 0;
  GUI* background_ = nullptr;
  uiTextCtrl* countdown_ = nullptr;
  uiButton* ok_ = nullptr;
  uiButton* agree_ = nullptr;
  uiButton* reject_ = nullptr;
  uiButton* change_ = nullptr;
  OwnedFont font_;
  DigitEdit* fields_[3] = {};
};

}  // namespace chess::table
