// The containers that arrange `Mah` tiles as a table shows them: a row of
// standing tiles that rise under the mouse (`HandMah`), one meld
// (`CombMah`), one seat (`PlayerMah`), one seat's discards (`OutMah`), its
// wall (`WallMah`), one enlarged tile (`ShowingMah`) and a choice between
// melds (`CombMahList`). Each takes its pictures and distances from a
// gather addressed by a layout word.
#pragma once

#include "chess/controls/mah_tiles.h"
#include "chess/engine/base_controls.h"
#include "engine/base/tick_timer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace chess::controls {

// Notifications of the containers.
inline constexpr uint32_t kNotifyTilePressed = 1544;  // wParam the hand, lParam the code
inline constexpr uint32_t kNotifyHandEvent = 1524;
inline constexpr uint32_t kNotifyMeldChoice = 1531;  // wParam 33, 35 or 36, lParam the record

struct MahLayoutWord {
  uint8_t group = 1;
  uint8_t gather = 0;
  uint8_t vertical = 0;
  uint8_t backOrder = 0;  // each new tile goes below its siblings
  bool operator==(const MahLayoutWord&) const = default;
};

// The gather and flags a seat position chooses (group kept), by container.
enum class SeatTable { kPlayerMeld, kPlayerHand, kOut, kWall };
// False for a position outside 0 to 3.
bool SeatWord(SeatTable table, uint8_t position, MahLayoutWord* word);

using MahValues = std::vector<MahValue>;

class HandMah : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // After a left press on a tile, with its index among the children.
  virtual void OnTileClicked(const MahValue&, int32_t) {}

  int32_t SetTiles(const MahValues& values, const MahLayoutWord& word, BOOL relayout);
  int32_t SetTilesFromArray(const MahValue* values, size_t count, const MahLayoutWord& word, BOOL relayout);
  int32_t ClearTiles(BOOL relayout);
  int32_t LowerAll(BOOL relayout);
  void RaiseTile(Mah* tile, bool raised);
  void GetRaisedTiles(std::vector<Mah*>* out) const;
  int32_t GetRaisedValues(MahValues* out) const;
  int32_t GetTileCount() const { return static_cast<int32_t>(first_.size() + second_.size()); }
  int SetLayoutWord(const MahLayoutWord& word, BOOL refresh);
  int SetGroup(uint8_t id, BOOL refresh);
  int SetGather(uint8_t id, BOOL refresh);
  int Refresh();
  void ReloadShadow();
  void ReloadSpaceLine();
  bool IsAnyTileMoving() const;
  void SetAlphaAll(int32_t alpha, int32_t mode, int32_t frame);
  void Layout();

  const MahLayoutWord& word() const { return word_; }
  const std::vector<Mah*>& firstTiles() const { return first_; }
  const std::vector<Mah*>& secondTiles() const { return second_; }
  Mah* lastClicked() const { return lastClicked_; }
  bool layoutPending() const { return layoutPending_; }
  GUI* shadowPiece(int i) const { return shadow_[static_cast<size_t>(i)]; }
  GUI* spaceLine() const { return spaceLine_; }

 private:
  bool OwnsTile(const GUI* element) const;
  std::vector<Mah*> first_, second_;
  std::array<GUI*, 3> shadow_{};
  GUI* spaceLine_ = nullptr;
  MahLayoutWord previousWord_{1, 0, 0, 0};
  MahLayoutWord word_{1, 0, 0, 0};
  bool layoutPending_ = false;
  bool showShadow_ = false;
  bool showSpaceLine_ = false;
  Mah* lastClicked_ = nullptr;
};

// A meld: its tiles, a second list, the "from" list (whose first value's
// tile gets the marker) and its kind (3, 4, 5 and 8 are stacked).
struct MahMeldRecord {
  MahValues tiles;
  MahValues second;
  MahValues from;
  uint8_t first = 0;
  uint8_t kind = 0;
};

class CombMah : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    Notify(code, wparam, lparam);
    return 0;
  }
  int SetLayoutWord(const MahLayoutWord& word, BOOL refresh);
  int Refresh();
  void ReloadShadow();
  void Layout();
  // The game's fill: the record and a pooled tile for each of its tiles.
  void SetMeld(const MahMeldRecord& record, BOOL refresh);
  const MahMeldRecord& record() const { return record_; }
  const std::vector<Mah*>& tiles() const { return tiles_; }
  GUI* fromMarker() const { return from_; }
  const MahLayoutWord& word() const { return word_; }

 private:
  std::vector<Mah*> tiles_;
  std::array<GUI*, 3> shadow_{};
  GUI* from_ = nullptr;
  MahLayoutWord previousWord_{1, 0, 0, 0};
  MahLayoutWord word_{1, 0, 0, 0};
  MahMeldRecord record_;
};

class PlayerMah : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  virtual void OnHandEvent(WPARAM a, LPARAM b) { Notify(kNotifyHandEvent, a, b); }

  // Both words from the seat table (a position outside 0 to 3 is only
  // stored).
  void SetSeat(uint8_t group, uint8_t position);
  void SetMeldWord(const MahLayoutWord& word, BOOL refresh);
  void SetHandWord(const MahLayoutWord& word, BOOL refresh);
  void Refresh();
  void Layout();
  // The game's fill: one more meld.
  CombMah* AddMeld(const MahMeldRecord& record);
  HandMah* firstHand() const { return hands_[0]; }
  HandMah* secondHand() const { return hands_[1]; }
  const std::vector<CombMah*>& melds() const { return melds_; }
  const MahLayoutWord& meldWord() const { return meldWord_; }
  const MahLayoutWord& handWord() const { return handWord_; }
  uint8_t position() const { return position_; }

 private:
  std::vector<CombMah*> melds_;
  std::array<HandMah*, 2> hands_{};
  MahLayoutWord meldWord_{1, 0, 0, 0};
  MahLayoutWord handWord_{1, 0, 0, 0};
  uint8_t position_ = 0;
};

class OutMah : public GUI {
 public:
  static constexpr int32_t kCross = 10;
  LRESULT OnNotify(GUI*, uint32_t code, WPARAM wparam, LPARAM lparam) override {
    Notify(code, wparam, lparam);
    return 0;
  }
  void SetSeat(uint8_t position, BOOL refresh);
  int SetGroup(uint8_t id, BOOL refresh);
  void Refresh();
  void Layout();
  // The game's fill: one more discard.
  HandMah* AddDiscard(const MahValue& value, BOOL relayout);
  const std::vector<HandMah*>& entries() const { return entries_; }
  const MahLayoutWord& word() const { return word_; }
  uint8_t position() const { return position_; }

 private:
  std::vector<HandMah*> entries_;
  MahLayoutWord word_{1, 0, 0, 0};
  uint8_t position_ = 0;
};

// Stacks skipped at the head, gaps, the counts of both parts' layers and
// the whole wall's stacks.
struct WallCounts {
  int32_t skippedUpper = 0, skippedLower = 0;
  int32_t upperGap = 0, lowerGap = 0;
  int32_t firstUpper = 0, firstLower = 0;
  int32_t secondUpper = 0, secondLower = 0;
  int32_t total = 0;
};

class WallMah : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  // False, changing nothing, for a position outside 0 to 3.
  bool SetSeat(uint8_t position, BOOL refresh);
  int SetGroup(uint8_t id, BOOL refresh);
  void Refresh();
  void Layout();
  // The game's fill.
  void SetCounts(const WallCounts& counts) { counts_ = counts; }
  // Upper and lower layer of the first part, then of the second.
  HandMah* hand(int i) const { return hands_[static_cast<size_t>(i)]; }
  MahLayoutWord word() const { return MahLayoutWord{group_, gather_, vertical_, backOrder_}; }
  uint8_t position() const { return position_; }

 private:
  std::array<HandMah*, 4> hands_{};
  uint8_t position_ = 0;
  uint8_t group_ = 1;
  uint8_t gather_ = 0;
  uint8_t vertical_ = 0;
  uint8_t backOrder_ = 0;
  WallCounts counts_;
};

class ShowingMah : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  int SetLayoutWord(const MahLayoutWord& word, BOOL refresh);
  int Refresh();
  void ReloadShadow();
  // The game's fill: the tile shown, and the time it stays.
  void SetShown(const MahValue& value) { shown_ = value; }
  void HideAfter(uint32_t ms);
  HandMah* hand() const { return hand_; }
  GUI* shadow() const { return shadow_; }

 private:
  HandMah* hand_ = nullptr;
  GUI* shadow_ = nullptr;
  MahLayoutWord previousWord_{1, 1, 0, 0};
  MahLayoutWord word_{1, 1, 0, 0};
  MahValue shown_;
  ::engine::TickTimer timer_;
};

class CombMahList : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  int SetGroup(uint8_t id, BOOL refresh);
  void Refresh();
  void Layout();
  // The game's fill: one more choice showing the meld's tiles.
  HandMah* AddChoice(const MahMeldRecord& record);
  const std::vector<HandMah*>& choices() const { return choices_; }
  const std::vector<MahMeldRecord>& records() const { return records_; }
  ::chess::engine::uiStyleCtrl* backPanel() const { return back_; }
  ::chess::engine::uiStyleCtrl* selectionFrame() const { return select_; }
  GUI* marker() const { return marker_; }
  ::chess::engine::uiButton* closeButton() const { return close_; }

 private:
  ::chess::engine::uiStyleCtrl* back_ = nullptr;
  ::chess::engine::uiStyleCtrl* select_ = nullptr;
  GUI* marker_ = nullptr;
  ::chess::engine::uiButton* close_ = nullptr;
  std::vector<HandMah*> choices_;
  std::vector<MahMeldRecord> records_;
  uint8_t previousGroup_ = 1;
  uint8_t group_ = 1;
  uint8_t gather_ = 14;
};

}  // namespace chess::controls
