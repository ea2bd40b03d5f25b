// Panels the game view creates: the score history "历史面版", the player
// information "名称" and the props item list "ItemList".
#pragma once

#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "guandan/table/table_controls.h"

#include <cstdint>
#include <vector>

namespace frame {
class GameFramework;
}

namespace guandan {

// The 64-byte score record: totals, then last-hand scores, by seat.
struct ScoreRecord {
  int64_t totals[4] = {};
  int64_t lastHand[4] = {};
};
static_assert(sizeof(ScoreRecord) == 64);

class HistoryPanel : public engine::GUI {
 public:
  static constexpr int kRows = 4;
  enum Column { kNickname, kLastHand, kTotal, kColumns };

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Drawn, with its rows, only inside its parent: folded away above the
  // view, the panel keeps off the title bar over it and shows its edge
  // alone.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  // Copies the record and refreshes.
  void SetScores(const ScoreRecord& scores);
  // One row per seated player from y 20 on, 20 apart; the scores printed
  // whole, centred on x 123 and 218.
  void Refresh();

  engine::uiTextCtrl* Text(int row, Column column) const { return texts_[row][column]; }
  const ScoreRecord& Scores() const { return scores_; }

 private:
  engine::GUI* back_ = nullptr;
  engine::uiTextCtrl* texts_[kRows][kColumns] = {};
  frame::GameFramework* framework_ = nullptr;
  ScoreRecord scores_;
  TableFont font_;
};

// The values of the information panel in caption order; the view formats
// them.
struct PlayerInfoValues {
  const char* state = "";
  const char* nickname = "";
  const char* level = "";
  const char* score = "";
  const char* wealth = "";
  const char* wins = "";
  const char* losses = "";
  const char* games = "";
  const char* escapes = "";
  const char* winRate = "";
};

class PlayerInfoPanel : public engine::GUI {
 public:
  static constexpr int kFields = 10;
  static constexpr int32_t kWidth = 240, kHeight = 80;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Each value after its caption; hidden and not own: "******" for the
  // nickname and "*" for every other value.
  void Fill(const PlayerInfoValues& values, bool hidden, bool own);

  engine::uiTextCtrl* Caption(int i) const { return captions_[i]; }
  engine::uiTextCtrl* Value(int i) const { return values_[i]; }

 private:
  engine::GUI* frame_[9] = {};
  engine::uiTextCtrl* captions_[kFields] = {};
  engine::uiTextCtrl* values_[kFields] = {};
  TableFont font_;
};

// A text item of the props list: the props it offers and its target.
class PropsItem : public engine::uiTextCtrl {
 public:
  uint32_t propsId = 0;
  uint64_t target = 0;
};

class PropsItemList : public engine::GUI {
 public:
  static constexpr uint32_t kPropsAskToLeave = 1024;
  static constexpr uint32_t kNotifyClose = 1;

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The framework that tells whether the own player is a member.
  void SetFramework(frame::GameFramework* framework) { framework_ = framework; }
  // Updates the item of that props id, or adds one at (10, (count + 1) x 16);
  // the background takes the widest and tallest item plus (20, count x 16 + 16).
  void AddItem(const char* text, uint32_t propsId, uint64_t target);
  // Every item back to the pool.
  void Clear();

  const std::vector<PropsItem*>& Items() const { return items_; }
  engine::GUI* Background() const { return back_; }

 private:
  void SizeBackground();
  bool OwnPlayerIsMember() const;

  engine::GUI* back_ = nullptr;
  std::vector<PropsItem*> items_;
  frame::GameFramework* framework_ = nullptr;
  TableFont font_;
};

// Every pooled props item deleted: when the view goes.
void ReleasePropsItemPool();
size_t PooledPropsItems();

}  // namespace guandan
