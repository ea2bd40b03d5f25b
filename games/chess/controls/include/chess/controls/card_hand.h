// A hand of cards: its `uiCard` children laid out in rows, raised when
// selected, selected by click or by a rubber band, and dealt to other hands
// in animated flights.
#pragma once

#include "chess/controls/cards.h"

#include <cstdint>
#include <vector>

namespace chess::controls {

// Notifications of a hand.
inline constexpr uint32_t kNotifyHandClick = 36;      // wParam 2 click, 3 double click; lParam the code
inline constexpr uint32_t kNotifyHandRButton = 37;    // a card's right button, passed on
inline constexpr uint32_t kNotifyHandSized = 2024;    // the hand's size was set
inline constexpr uint32_t kNotifyHandDealt = 2026;    // lParam the pending value
inline constexpr uint32_t kNotifyHandBanded = 2027;   // a rubber band changed the selection

using CardCodes = std::vector<uint8_t>;

class uiPlayCards;

// One target of a deal: its cards, the hand (null: discarded) and the value
// the hand announces once they have landed.
struct DealEntry {
  CardCodes codes;
  uiPlayCards* target = nullptr;
  int32_t value = 0;
};

class uiPlayCards : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The custom hit test: the deepest element under the mouse, never the
  // hand itself, so its empty spots let the mouse through.
  GUI* HitTest(int32_t local_x, int32_t local_y) override;
  using GUI::HitTest;
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnButtonPressed(int32_t button, int32_t x, int32_t y) override;
  void OnButtonReleasedInside(int32_t button, int32_t x, int32_t y) override;
  void OnButtonReleasedOutside(int32_t button, int32_t x, int32_t y) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // At the start of every layout; when all cards of an animated layout have
  // landed.
  virtual void OnLayoutStart() {}
  virtual void OnLayoutLanded() {}

  int32_t SetRaise(int32_t v) { return Swap(raise_, v); }
  int32_t SetSpacing(int32_t v) { return Swap(spacing_, v); }
  int32_t SetRowStep(int32_t v) { return Swap(rowStep_, v); }
  int32_t SetCardsPerRow(int32_t v) { return Swap(perRow_, v); }
  int32_t SetDealSteps(int32_t v) { return Swap(dealSteps_, v); }
  int32_t GetDealSteps() const { return dealSteps_; }
  int32_t SetAnimate(int32_t v) { return Swap(animate_, v); }
  void SetHorAlign(int32_t v) { horAlign_ = v; }
  void SetVerAlign(int32_t v) { verAlign_ = v; }
  void SetRubberBand(int32_t v) { rubberBand_ = v; }
  void SetMaxDealSteps(int32_t v) { maxDealSteps_ = v; }
  void SetMinDealSteps(int32_t v) { minDealSteps_ = v; }
  void SetRevealTaken(int32_t v) { revealTaken_ = v; }
  void SetDealModes(const std::vector<int32_t>& modes) { dealModes_ = modes; }
  void SetGroup(uint8_t group, BOOL refresh);

  int32_t raise() const { return raise_; }
  int32_t spacing() const { return spacing_; }
  int32_t rowStep() const { return rowStep_; }
  int32_t cardsPerRow() const { return perRow_; }
  int32_t animate() const { return animate_; }
  int32_t horAlign() const { return horAlign_; }
  int32_t verAlign() const { return verAlign_; }
  int32_t rubberBand() const { return rubberBand_; }
  int32_t maxDealSteps() const { return maxDealSteps_; }
  int32_t minDealSteps() const { return minDealSteps_; }
  int32_t revealTaken() const { return revealTaken_; }
  const std::vector<int32_t>& dealModes() const { return dealModes_; }
  uint8_t group() const { return group_; }
  int32_t moving() const { return moving_; }
  int32_t arrived() const { return arrived_; }
  int32_t pendingValue() const { return pendingValue_; }
  bool dragging() const { return dragging_; }
  const RECT& rubberRect() const { return rubber_; }

  int32_t SetCards(const uint8_t* codes, size_t count, BOOL lay_out);
  int32_t SetCards(const CardCodes& codes, BOOL lay_out) { return SetCards(codes.data(), codes.size(), lay_out); }
  int32_t ClearCards(BOOL lay_out);
  int32_t RemoveCards(const CardCodes& codes, BOOL lay_out);
  uiCard* TakeCard(uint8_t code, BOOL lay_out, BOOL from_end);
  int32_t SelectCards(const uint8_t* codes, size_t count);
  int32_t DeselectAll();
  BOOL SetCardSelected(uiCard* card, BOOL selected, BOOL at_once);
  int32_t GetCards(CardCodes* out) const;
  int32_t GetSelectedCards(CardCodes* out) const;
  int32_t GetSelectedSpan(CardCodes* out) const;
  int32_t CountCards() const;
  // The hand's `uiCard` children in child order (all, or the visible ones).
  std::vector<uiCard*> Cards(bool visible_only) const;
  void UpdateSize(int32_t count);
  void GetLayoutSize(int32_t* width, int32_t* height, int32_t count) const;
  void Layout(BOOL at_once, BOOL replace);
  void Refresh();
  // 0 when no deal mode is allowed, else 1 (a mode above 7 deals nothing).
  int Deal(const std::vector<DealEntry>& entries);
  int DealRandom(const std::vector<DealEntry>& entries);
  int DealTo(const std::vector<DealEntry>& entries, BOOL fixed, BOOL together, BOOL parallel);
  void SetPendingNotify(int32_t value);
  void NotifyDealt(int32_t value);
  // The rubber band's preview over a rectangle of the shell.
  void UpdateRubberBand(const RECT& rect);
  // The band's end: 1 when it changed the selection.
  int ApplyRubberBand();

 private:
  static int32_t Swap(int32_t& field, int32_t value) {
    const int32_t previous = field;
    field = value;
    return previous;
  }
  // The card's screen rectangle, cut to the spacing for all but the last.
  RECT HitArea(const uiCard& card, bool last) const;
  void EndDrag(int32_t button, int32_t x, int32_t y, bool inside);

  int32_t raise_ = 20;
  int32_t spacing_ = 20;
  int32_t rowStep_ = 16;
  int32_t perRow_ = 0;
  int32_t dealSteps_ = 10;
  int32_t animate_ = 0;
  RECT rubber_ = {0, 0, 0, 0};
  int32_t horAlign_ = 0;
  int32_t verAlign_ = 0;
  int32_t rubberBand_ = 0;
  uint8_t previousGroup_ = 0xFF;
  uint8_t group_ = 0;
  bool dragging_ = false;
  int32_t anchorX_ = 0, anchorY_ = 0;
  std::vector<int32_t> dealModes_;
  int32_t maxDealSteps_ = 30;
  int32_t minDealSteps_ = 3;
  int32_t moving_ = 0;
  int32_t arrived_ = 0;
  int32_t pendingValue_ = 0;
  int32_t revealTaken_ = 1;
};

}  // namespace chess::controls
