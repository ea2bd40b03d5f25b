#include "guandan/table/level_config_dialog.h"

#include "engine/gui/adopt_child.h"
#include "frame/core/players.h"
#include "frame/framework/combo_box.h"
#include "frame/framework/game_framework.h"
#include "games/common/format_temp.h"

#include <cinttypes>
#include <cstring>
#include <memory>

namespace guandan {
namespace {

constexpr char kRowLook[] = "MainGame.AniPushButtonPlayerConfig_New";
constexpr int32_t kRowX[LevelConfigDialog::kChoices] = {45, 110, 175};
constexpr int32_t kRowY[2] = {50, 90};
constexpr const char* kInitialLabels[2][LevelConfigDialog::kChoices] = {{"100", "120", "160"},
                                                                        {"20秒", "25秒", "30秒"}};
constexpr const char* kLevelItems[] = {"A", "K", "Q", "J", "10", "9", "8", "7", "6"};

}  // namespace

int32_t LevelOfText(const char* text) {
  if (text == nullptr) return 0;
  struct Named {
    const char* text;
    int32_t level;
  };
  static constexpr Named kNames[] = {{"6", 6},   {"7", 7},   {"8", 8},   {"9", 9},  {"10", 10},
                                     {"J", 11}, {"Q", 12}, {"K", 13}, {"A", 14}};
  for (const Named& n : kNames)
    if (std::strcmp(text, n.text) == 0) return n.level;
  return 0;
}

BOOL LevelConfigDialog::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(250, 300);
  back_ = NewBackPicture(this, "背景", "MainGame.AniConfigBack_New");
  if (!back_ || !font_.Create(12, false)) return FALSE;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < kChoices; ++i) {
      rows_[row][i] = NewCheckButton(this, "配置按钮", kRowLook, kRowX[i], kRowY[row]);
      labels_[row][i] = NewLabel(this, "配置文字", 50, 16, kColourBlack, font_.handle(), kRowX[i] + 15, kRowY[row]);
      if (!rows_[row][i] || !labels_[row][i]) return FALSE;
      labels_[row][i]->SetText(kInitialLabels[row][i], 0);
    }
  }
  levels_[0] = NewBackPicture(this, "等级", "MainGame.AniGameLevel_New", 47, 110);
  levels_[1] = NewBackPicture(this, "等级", "MainGame.AniGameLevel_New", 130, 110);
  if (!levels_[0] || !levels_[1]) return FALSE;
  levels_[0]->SetFrame(2, TRUE, TRUE);
  frame::ComboBoxStyle style;
  std::strncpy(style.background, "MainGame.AniEditCtrlBack_New", sizeof style.background - 1);
  std::strncpy(style.button, "MainGame.AniButtonListDwon_New", sizeof style.button - 1);
  list_ = engine::AdoptChild(
      this, std::make_unique<frame::uiComboBox>(),
      [&](frame::uiComboBox& list) { return list.Create("配置", style, 50, 15, this) != 0; }, 125, 109);
  if (!list_) return FALSE;
  for (const char* item : kLevelItems) list_->AddItem(item);
  ok_ = NewButton(this, "确认", "MainGame.AniButtonOK_New", 35, 198);
  accept_ = NewButton(this, "同意", "MainGame.AniButtonAccept_New", 35, 198);
  cancel_ = NewButton(this, "取消", "MainGame.AniButtonCancel_New", 152, 198);
  refuse_ = NewButton(this, "拒绝", "MainGame.AniButtonRefusal_New", 152, 198);
  if (!ok_ || !accept_ || !cancel_ || !refuse_) return FALSE;
  Choose(0, 0);
  Choose(1, 0);
  record_.level = 6;
  return TRUE;
}

void LevelConfigDialog::Choose(int row, int i) {
  for (int k = 0; k < kChoices; ++k) rows_[row][k]->SetCheck(k == i ? TRUE : FALSE);
  (row == 0 ? record_.baseChoice : record_.timeChoice) = static_cast<uint32_t>(i);
}

void LevelConfigDialog::SetRowsInput(bool on) {
  for (auto& row : rows_)
    for (engine::uiPushButton* button : row) button->Enable(on ? TRUE : FALSE);
  for (auto& row : labels_)
    for (engine::uiTextCtrl* label : row) label->Enable(on ? TRUE : FALSE);
}

void LevelConfigDialog::Fill(const LevelConfig& config) {
  record_ = config;
  if (!list_ || (config.mode != 0 && config.mode != 2)) return;
  for (int i = 0; i < kChoices; ++i) {
    labels_[0][i]->SetText(games::FormatTemp("%" PRId64, config.baseValues[i]), 0);
    labels_[1][i]->SetText(games::FormatTemp("%" PRId64 "秒", config.turnTimes[i]), 0);
  }
  Choose(0, config.baseChoice < kChoices ? static_cast<int>(config.baseChoice) : 0);
  Choose(1, config.timeChoice < kChoices ? static_cast<int>(config.timeChoice) : 0);
  const bool setting = config.mode == 0;
  SetRowsInput(setting);
  ok_->Show(setting);
  cancel_->Show(setting);
  accept_->Show(!setting);
  refuse_->Show(!setting);
  accept_->SetEnable(TRUE);
  if (setting) {
    list_->SetText("6");
    list_->Show(TRUE);
  } else {
    list_->CloseList();
    list_->Show(FALSE);
    levels_[1]->SetFrame(static_cast<int32_t>(config.level & 0xFFFFFFFF), TRUE, TRUE);
    frame::Player* self = nullptr;
    const int64_t chosen = config.baseValues[config.baseChoice < kChoices ? config.baseChoice : 0];
    if (framework_ && framework_->GetSelfPlayer(&self) && self && self->GetWealth() < 100 * chosen) {
      accept_->SetEnable(FALSE);
      framework_->ShowSystemText(kColourRed, "您的财富不足。");
    }
  }
  Show(TRUE);
}

BOOL LevelConfigDialog::OnUpdate(float seconds) {
  if (list_ && list_->IsVisible()) {
    const int32_t level = LevelOfText(list_->GetText());
    if (level != 0) record_.level = level;  // the high word 0
  }
  return GUI::OnUpdate(seconds);
}

void LevelConfigDialog::CloseList() {
  if (list_) list_->CloseList();
}

void LevelConfigDialog::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == engine::kButtonDown && list_) list_->CloseList();
  GUI::OnLButton(local_x, local_y, state);
}

LRESULT LevelConfigDialog::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  // A press on a row's button or its label chooses it.
  if (code == engine::kNotifyPushButtonChanged || (code == engine::kNotifyLButton && wparam == engine::kButtonDown)) {
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < kChoices; ++i)
        if (sender == rows_[row][i] || sender == labels_[row][i]) {
          Choose(row, i);
          return 0;
        }
  }
  if (code != engine::kNotifyButtonClick) return 0;
  if (sender == ok_) {
    Notify(kNotifyLevelConfigOk, reinterpret_cast<WPARAM>(&record_), 0);
    Show(FALSE);
    list_->SetText("");
  } else if (sender == accept_) {
    Notify(kNotifyLevelConfigAccept, 0, 0);
    Show(FALSE);
  } else if ((sender == cancel_ || sender == refuse_) && framework_) {
    framework_->ExitGame(0);
  }
  return 0;
}

}  // namespace guandan
