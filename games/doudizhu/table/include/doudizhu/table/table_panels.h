// The player's name box with its card count, and the end-of-game panel.
#pragma once

#include <cstdint>

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "doudizhu/table/table_widgets.h"

namespace doudizhu {

inline constexpr const char* kCardCountDigits = "game.gamenumber";
inline constexpr const char* kEndPanel = "game.GamePanel";
inline constexpr const char* kWealthEndPanel = "game.GamePanel2";
inline constexpr const char* kEndSignTop = "game.endsigntop";
inline constexpr const char* kEndSignString = "game.endsignstring";
inline constexpr const char* kShowCardSign = "game.showcardsign";
inline constexpr const char* kEndSignName = "game.endsignname";

// "玩家信息": 133 x 24 of the table image, the name in "文本层" and the card
// count "数字" beside the box (right of it at positions 0 and 1, left of it
// at position 2).
class PlayerInfo : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  int Create(uint8_t position, engine::GUI* event_target);
  void SetPlayer(const char* name);
  void SetNameColour(uint32_t colour);
  void SetCount(int32_t count, bool visible);
  // The name's font (null: the scene's).
  void SetFont(engine::GlyphFont* font);
  engine::uiTextCtrl* name() const { return name_; }
  NumberDisplay* count() const { return count_; }

 private:
  engine::uiTextCtrl* name_ = nullptr;
  NumberDisplay* count_ = nullptr;
};

// "结束面板": three rows of name, doubles and score with a win mark, the top
// sign, the result text and the cards-shown mark.
class EndPanel : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnSize(int32_t width, int32_t height) override;

  // `panel` is kEndPanel or kWealthEndPanel.
  int Create(const char* panel, engine::GUI* event_target);
  void SetRow(int row, const char* name, int32_t doubles, int32_t score, bool won);
  // Shown in front, centred on the parent.
  void ShowResult(bool cards_shown, bool own_win, bool landlord_win);
  // The rows' font (null: the scene's).
  void SetFont(engine::GlyphFont* font);

  struct Row {
    engine::GUI* mark = nullptr;
    engine::uiTextCtrl* name = nullptr;
    engine::uiTextCtrl* doubles = nullptr;
    engine::uiTextCtrl* score = nullptr;
  };
  const Row& row(int i) const { return rows_[i]; }
  engine::GUI* top_sign() const { return top_sign_; }
  engine::GUI* result_sign() const { return result_sign_; }
  engine::GUI* shown_mark() const { return shown_mark_; }

 private:
  engine::GUI* top_sign_ = nullptr;
  engine::GUI* result_sign_ = nullptr;
  engine::GUI* shown_mark_ = nullptr;
  Row rows_[3];
};

}  // namespace doudizhu
