// The cards on the table: CardElement (one card on "game.cardface"), the
// process-wide pool of spare cards, and CardArea (a row or grid of cards:
// a hand, a played combination, the bottom cards) with its selection.
#pragma once

#include <cstdint>
#include <vector>

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/rules/cards.h"

namespace doudizhu {

inline constexpr const char* kCardFace = "game.cardface";

// Notifications to the area's event target.
inline constexpr int32_t kNotifyCardSelection = 11524;  // wparam the card element, lparam its index
inline constexpr int32_t kNotifyHandRightClick = 11525;
// From a card whose movement finished, to its event target.
inline constexpr int32_t kNotifyCardMoved = 11530;

// No hand a dealt card is heading for.
inline constexpr uint8_t kNoDestination = 3;

class CardElement : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  void OnMoveFinished() override;

  // Face frame, element name, card and copy; false for a card that has no
  // face.
  bool SetCard(CardByte card, CardByte copy);
  CardByte card() const { return card_; }
  CardByte copy() const { return copy_; }
  void set_card(CardByte card) { card_ = card; }
  uint8_t destination() const { return destination_; }
  void set_destination(uint8_t view) { destination_ = view; }

 private:
  uint8_t destination_ = kNoDestination;
  CardByte card_ = 0;
  CardByte copy_ = 0;
};

// A card from the pool (or a new one named "纸牌") showing `card`, its
// events to `owner`; null with the log line "GetOneCard()=%d,%d" for a card
// (or copy) without a face. `copy` 0 is the card itself.
CardElement* GetOneCard(engine::GUI* owner, CardByte card, CardByte copy = 0);
// Back to the pool; the element must have no parent.
void ReleaseCard(CardElement* card);
size_t CardPoolSize();
// Deletes the spare cards (the end of the program, and tests).
void ClearCardPool();

// The frame size of "game.cardface"; 0 x 0 when it is not loaded.
SIZE CardSize();

class CardArea : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  ~CardArea() override;

  // One card in size; 0 when the card picture has no size.
  int Create(const char* name, engine::GUI* event_target);
  int OnCreate(int32_t width, int32_t height) override;
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;

  // The area's own operations, after the element's.
  virtual void OnSelectionChanged(CardElement* card, int32_t index);
  // Raises the unraised neighbours of the card's rank; 0 when any was
  // raised, 1 when none.
  virtual int SelectSameRank(CardElement* card, int32_t index);
  virtual void OnRightClick();

  // A zero step or count becomes 1; each lays out.
  void SetStep(int32_t x, int32_t y);
  void SetPerRow(int32_t count);
  // 0 left, 1 centre, 2 right, for a last row that is not full.
  void SetAlign(int32_t alignment);

  std::vector<CardByte> GetCards() const;
  int32_t GetCards(CardByte* out) const;
  // The raised cards in display order; `out` may be null.
  int32_t GetRaised(CardByte* out) const;
  int32_t RaiseCards(const CardByte* cards, int32_t n);
  void LowerAll(bool layout);
  int AddCard(CardElement* card, bool layout);
  int32_t AddCards(const CardByte* cards, int32_t n, bool layout);
  int32_t SetCards(const CardByte* cards, int32_t n, bool layout);
  int32_t Clear(bool layout);
  void RemoveCards(const CardByte* cards, int32_t n, bool layout);
  // As RemoveCards; missing cards are taken from the front, n in all.
  void RemovePlayed(const CardByte* cards, int32_t n, bool layout);
  void SetRaised(CardElement* card, bool raised);
  void Layout();

  CardElement* CardAt(int32_t index) const;
  int32_t step_x() const { return step_x_; }
  int32_t step_y() const { return step_y_; }
  int32_t per_row() const { return per_row_; }
  int32_t alignment() const { return alignment_; }

 private:
  void ReturnToPool(CardElement* card);
  // The first card equal to each listed one goes back to the pool; how
  // many did.
  int32_t RemoveMatching(const CardByte* cards, int32_t n);
  int32_t IndexOf(const engine::GUI* card) const;

  int32_t step_x_ = 20;
  int32_t step_y_ = 16;
  int32_t per_row_ = 20;
  int32_t alignment_ = 0;
};

}  // namespace doudizhu
