// The level configuration dialog "玩家设置": two rows of three push buttons
// (base values, turn times), the level pictures and the level list, OK and
// Cancel to set a configuration (1624), Accept and Refuse to answer one
// (1625); Cancel and Refuse leave the game.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "guandan/table/table_controls.h"

#include <cstdint>

namespace frame {
class GameFramework;
class uiComboBox;
}  // namespace frame

namespace guandan {

#pragma pack(push, 4)
// The configuration record of the proposal (72 bytes as it is received).
struct LevelConfig {
  uint32_t baseChoice = 0;
  int64_t baseValues[3] = {};
  uint32_t timeChoice = 0;
  int64_t turnTimes[3] = {};
  int64_t level = 6;  // the dialog writes the low word and 0
  uint32_t mode = 0;  // 0 set, 1 hint only, 2 agree or refuse
  uint32_t unused = 0;
};
#pragma pack(pop)
static_assert(sizeof(LevelConfig) == 72);

class LevelConfigDialog : public engine::GUI {
 public:
  static constexpr int kChoices = 3;

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The framework asked for the own player's money and told to leave.
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  // Copies the record and sets the dialog up for its mode (0 set, 2
  // answer; other modes stay hidden).
  void Fill(const LevelConfig& config);
  const LevelConfig& Record() const { return record_; }
  // The level list's drop-down closed.
  void CloseList();

  engine::uiPushButton* RowButton(int row, int i) const { return rows_[row][i]; }
  engine::uiTextCtrl* RowLabel(int row, int i) const { return labels_[row][i]; }
  engine::GUI* LevelPicture(int i) const { return levels_[i]; }
  frame::uiComboBox* LevelList() const { return list_; }
  engine::uiButton* OkButton() const { return ok_; }
  engine::uiButton* AcceptButton() const { return accept_; }
  engine::uiButton* CancelButton() const { return cancel_; }
  engine::uiButton* RefuseButton() const { return refuse_; }

 private:
  void Choose(int row, int i);
  void SetRowsInput(bool on);

  engine::GUI* back_ = nullptr;
  engine::uiPushButton* rows_[2][kChoices] = {};
  engine::uiTextCtrl* labels_[2][kChoices] = {};
  engine::GUI* levels_[2] = {};
  frame::uiComboBox* list_ = nullptr;
  engine::uiButton* ok_ = nullptr;
  engine::uiButton* accept_ = nullptr;
  engine::uiButton* cancel_ = nullptr;
  engine::uiButton* refuse_ = nullptr;
  frame::GameFramework* framework_ = nullptr;
  LevelConfig record_;
  TableFont font_;
};

// The level of a list text: "6" to "10", "J" 11, "Q" 12, "K" 13, "A" 14;
// 0 for any other text.
int32_t LevelOfText(const char* text);

}  // namespace guandan
