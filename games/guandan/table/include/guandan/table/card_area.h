// CardArea: a row (or rows) of card sprites; on the own hand the whole
// mouse handling of selecting cards (click, shift range, double-click
// group, dragging raised cards to a new place, right click to play), told
// to the event target with 1524 and 1525. SmallCardArea: a grid of small
// card pictures.
#pragma once

#include "engine/gui/gui.h"
#include "guandan/cards.h"
#include "guandan/table/card_sprite.h"

#include <cstdint>

namespace guandan {

class CardArea : public engine::GUI {
 public:
  static constexpr int32_t kRaise = 18;  // a raised card stands this much higher
  enum Align : int32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

  CardArea();

  // --- the three operations of its own, in this order ---
  virtual void OnSelectionChanged(GuandanCard* card, int32_t index);  // 1524
  // The group of equal values beside the card raised; true when nothing
  // changed.
  virtual bool RaiseGroup(CardSprite* card, int32_t index);
  virtual void OnPlayRequest();  // 1525

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Each returns the count placed or removed; a sprite that cannot be made
  // stops the placing.
  int32_t SetCards(const GuandanCard* cards, int32_t n, bool arrange);
  int32_t AddCards(const GuandanCard* cards, int32_t n, bool arrange);
  int32_t RemoveAll(bool arrange);
  int32_t RemoveCards(const GuandanCard* cards, int32_t n, bool arrange);
  int32_t GetAllCards(GuandanCard* out) const;
  int32_t GetRaisedCards(GuandanCard* out) const;
  int32_t GetCount() const;
  CardSprite* CardAt(int32_t index) const;
  int32_t IndexOf(const CardSprite* card) const;

  void SetRaised(CardSprite* card, bool raised);
  bool RaiseCards(const GuandanCard* cards, int32_t n);
  void LowerAll(bool arrange);
  CardSprite* FindFirstByRaised(bool raised) const;
  CardSprite* FindLastByRaised(bool raised) const;

  void SetCardsOpacity(int32_t value);
  void SetSpacing(int32_t dx, int32_t dy);
  void SetPerRow(int32_t n);
  void SetArrange(bool on);
  void SetAlign(int32_t mode);
  void SetWild(const GuandanCard& wild) { wild_ = wild; }
  void SetDragImages(CardArea* dragArea, CardSprite* dragMarker);
  void Arrange();

  int32_t StepX() const { return stepX_; }
  int32_t StepY() const { return stepY_; }
  int32_t PerRow() const { return perRow_; }
  CardArea* DragArea() const { return dragArea_; }

  // True while a card of some area is pressed.
  static bool IsDragging() { return dragging_; }
  static bool WasDoubleClicked() { return doubleClicked_; }

 private:
  void SetPressed(CardSprite* card);
  void EndPress();
  void HideDragImages();
  void Drop();
  void MoveDragArea(POINT mouse);
  SIZE FaceSize() const;

  int32_t stepX_ = 18;
  int32_t stepY_ = 29;
  int32_t perRow_ = 27;
  bool arrange_ = true;
  int32_t align_ = kAlignLeft;
  GuandanCard wild_{0, 0, 0};
  CardArea* dragArea_ = nullptr;
  CardSprite* dragMarker_ = nullptr;
  CardSprite* hoverCard_ = nullptr;
  CardSprite* lastRaised_ = nullptr;
  CardSprite* pressedCard_ = nullptr;
  CardSprite* downCard_ = nullptr;
  int32_t pressX_ = 0, pressY_ = 0;

  static bool dragging_;
  static bool doubleClicked_;
};

class SmallCardArea : public engine::GUI {
 public:
  // Placed at (column x stepX, row x stepY), rows of perRow; the count
  // placed.
  int32_t SetCards(const GuandanCard* cards, int32_t n);
  int32_t RemoveAll();
  // 0: the small face's width and height.
  void SetSpacing(int32_t dx, int32_t dy) {
    stepX_ = dx;
    stepY_ = dy;
  }
  void SetPerRow(int32_t n) { perRow_ = n > 0 ? n : 1; }
  int32_t GetCount() const;

 private:
  int32_t stepX_ = 0, stepY_ = 0;
  int32_t perRow_ = 30;
};

}  // namespace guandan
