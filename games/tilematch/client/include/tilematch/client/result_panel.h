// The end-of-game panel: a won or lost title with its animation over a
// score panel of up to four rows, one per placing, placing 1 at the top.
#pragma once

#include <array>
#include <cstdint>

#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

class OutlineLabel;

class ResultPanel : public engine::GUI {
 public:
  static constexpr int kRows = 4;
  static constexpr int kNameBytes = 32;

  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;

  void SetWon(bool won) { won_ = won ? 1 : 0; }
  // Rows of the game-end message; a placing outside 1 to 4 shows no row.
  void ShowResults(const char (*names)[kNameBytes], const int32_t* scores, const uint32_t* combos,
                   const int32_t* placings, const OutlineLabel* const* levelLabels);

  struct Row {
    OutlineLabel* name = nullptr;
    OutlineLabel* score = nullptr;
    OutlineLabel* placing = nullptr;
    OutlineLabel* combo = nullptr;
    OutlineLabel* level = nullptr;
  };
  const Row& row(int i) const { return rows_[i]; }
  GUI* placeIcon(int i) const { return placeIcons_[i]; }
  GUI* scorePanel() const { return scorePanel_; }
  GUI* title(bool won) const { return won ? winTitle_ : loseTitle_; }
  GUI* titleAnimation(bool won) const { return won ? winAnimation_ : loseAnimation_; }

 private:
  GUI* winTitle_ = nullptr;  // children
  GUI* winAnimation_ = nullptr;
  GUI* loseTitle_ = nullptr;
  GUI* loseAnimation_ = nullptr;
  uint32_t won_ = 0;
  GUI* scorePanel_ = nullptr;
  std::array<Row, kRows> rows_{};
  std::array<GUI*, kRows> placeIcons_{};
};

}  // namespace tilematch::client
