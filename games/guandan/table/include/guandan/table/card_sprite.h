// The card controls: CardSprite (a big face with its label as control name
// and the highlight overlay "光标" shown while cards are dragged over it),
// the small pictures of SmallCardArea, and the two process-wide pools they
// return to (detached while pooled).
#pragma once

#include "engine/gui/gui.h"
#include "guandan/cards.h"

#include <cstdint>
#include <string>

namespace guandan {

inline constexpr char kBigFaces[] = "MainGame.AniCardFace";
inline constexpr char kSmallFaces[] = "MainGame.cardfaces";

// The face frame of a card: 0 the back {0, 0}, 1 to 52 the suited cards
// (their byte), 53 the small joker, 54 the big one; -1 for anything else.
int32_t CardFrameIndex(const GuandanCard& card);
// The label of a card ("黑桃A", "QUEEN", "KING", "牌背", or
// "未知纸牌 CC=%d.CN=%d").
std::string CardLabel(const GuandanCard& card);

class CardSprite : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  // Refuses an invalid card or shown card; the face from `card`, the label
  // as control name; `shown` (or `card` when null) is what it stands for in
  // the last play.
  virtual bool SetCard(const GuandanCard* card, const GuandanCard* shown);

  const GuandanCard& Card() const { return card_; }
  GuandanCard& Card() { return card_; }
  const GuandanCard& Shown() const { return shown_; }
  bool IsRaised() const { return card_.mark != 0; }
  engine::GUI* Overlay() const { return overlay_; }

 private:
  engine::GUI* overlay_ = nullptr;
  GuandanCard card_{1, 0, 0};
  GuandanCard shown_{1, 0, 0};
};

// A sprite of the pool (or a new one, "纸牌") for the card, with `parent`
// as its event target and opacity 255; null (logged "GetOneCard()=%d,%d")
// for an invalid card. The caller adds it to an area.
CardSprite* GetOneCard(engine::GUI* parent, const GuandanCard* card, const GuandanCard* shown);
// A small picture of the pool (or a new one, "小纸牌") showing the card,
// taking no mouse input; null for an invalid card.
engine::GUI* NewSmallCard(const GuandanCard* card);
// Detached from its parent and kept for the next GetOneCard / NewSmallCard.
void ReturnCardSprite(CardSprite* sprite);
void ReturnSmallCard(engine::GUI* picture);
// Every pooled sprite and small picture deleted: when the view goes.
void ReleaseCardSpritePool();
size_t PooledCardSprites();
size_t PooledSmallCards();

}  // namespace guandan
