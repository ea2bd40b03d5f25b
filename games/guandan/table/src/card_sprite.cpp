/*
 * Translates cards into animation frames and names, and lends out the controls that show them from
 * two pools: sprites that react to the mouse, and small passive pictures. CardFrameIndex decides
 * what counts as a valid card, and the other functions rely on its negative result. A control
 * obtained from GetOneCard or NewSmallCard has to go back through the matching return function.
 */
#include "guandan/table/card_sprite.h"

#include "engine/log/engine_log.h"
#include "games/common/control_pool.h"
#include "games/common/format_temp.h"
#include "guandan/table/card_area.h"

#include <memory>

namespace guandan {
namespace {

// A local static, so the pool is built at first use and not during program start.
games::ControlPool<CardSprite>& SpritePool() {
  static games::ControlPool<CardSprite> pool("纸牌");
  return pool;
}

games::ControlPool<engine::GUI>& SmallPool() {
  static games::ControlPool<engine::GUI> pool("小纸牌");
  return pool;
}

constexpr const char* kSuitWords[4] = {"方块", "梅花", "红桃", "黑桃"};
constexpr const char* kValueWords[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

bool IsSuited(const GuandanCard& card) { return card.suit >= 1 && card.suit <= 4 && card.value >= 2 && card.value <= 14; }

}  // namespace

// Frame 0 is the back, 1 to 52 are the suited cards in blocks of 13, and the jokers follow. Suit 1
// with value 2 gives 0 * 13 + 2 - 1 = 1; suit 4 with value 14 gives 39 + 13 = 52. Anything else
// gives -1.
int32_t CardFrameIndex(const GuandanCard& card) {
  if (IsSuited(card)) return (card.suit - 1) * 13 + card.value - 1;
  if (card.suit != 0) return -1;
  switch (card.value) {
    case 0: return 0;
    case kSmallJokerValue: return 53;
    case kBigJokerValue: return 54;
    default: return -1;
  }
}

std::string CardLabel(const GuandanCard& card) {
  // Suits count from 1 and values from 2, hence the two offsets: suit 3 with value 10 reads
  // entries 2 and 8, "红桃10".
  if (IsSuited(card)) return std::string(kSuitWords[card.suit - 1]) + kValueWords[card.value - 2];
  if (card.suit == 0 && card.value == kSmallJokerValue) return "QUEEN";
  if (card.suit == 0 && card.value == kBigJokerValue) return "KING";
  if (card.suit == 0 && card.value == 0) return "牌背";
  return games::FormatTemp("未知纸牌 CC=%d.CN=%d", card.suit, card.value);
}

BOOL CardSprite::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  // The unique_ptr deletes the overlay on the failure paths. Once AddChild has succeeded, it is a
  // child of the sprite and overlay_ is a plain pointer to it.
  auto overlay = std::make_unique<engine::GUI>();
  if (!overlay->CreateWithTexture("光标", "MainGame.TexCardFace", 720, 424, 80, 106, this, 0)) return FALSE;
  overlay->AdjustAnimationAlpha(100, 0, -1);
  // Disabled, so that the overlay does not take the mouse from the card beneath it.
  overlay->Enable(FALSE);
  overlay->Show(FALSE);
  if (!AddChild(overlay.get(), 0, 0)) return FALSE;
  overlay_ = overlay.release();
  return TRUE;
}

bool CardSprite::SetCard(const GuandanCard* card, const GuandanCard* shown) {
  // Everything is checked before anything changes, so a refused call leaves the sprite as it was.
  // The frame and the name follow card; shown is only stored, and defaults to card.
  if (!card || CardFrameIndex(*card) < 0 || (shown && CardFrameIndex(*shown) < 0)) return false;
  SetFrame(CardFrameIndex(*card), TRUE, TRUE);
  card_ = *card;
  shown_ = shown ? *shown : *card;
  SetName(CardLabel(*card).c_str());
  return true;
}

void CardSprite::OnMouseEnter() {
  // Marks lowered cards as drop targets during a drag. The overlay is set before the base call
  // because CardArea reads its visibility when it handles the mouse entering.
  if (overlay_) overlay_->Show(CardArea::IsDragging() && !IsRaised() ? TRUE : FALSE);
  GUI::OnMouseEnter();
}

void CardSprite::OnMouseLeave() {
  if (overlay_) overlay_->Show(FALSE);
  GUI::OnMouseLeave();
}

CardSprite* GetOneCard(engine::GUI* parent, const GuandanCard* card, const GuandanCard* shown) {
  // Picks the card to report in the log. For a null card this is null too, so the next line has to
  // test card separately.
  const GuandanCard* invalid = !card || CardFrameIndex(*card) < 0 ? card : shown && CardFrameIndex(*shown) < 0 ? shown : nullptr;
  if (!card || invalid) {
    engine::WriteLog(0, "GetOneCard()=%d,%d", invalid ? invalid->suit : 0, invalid ? invalid->value : 0);
    return nullptr;
  }
  CardSprite* sprite = SpritePool().Take(parent, [parent] {
    auto made = std::make_unique<CardSprite>();
    if (!made->CreateWithAnimation("纸牌", kBigFaces, 0, 0, parent, 0)) made.reset();
    return made;
  });
  if (!sprite) return nullptr;
  sprite->SetCard(card, shown);
  // Sprites are reused, and one from a drag area may still be translucent from SetCardsOpacity.
  sprite->AdjustAnimationAlpha(255, 0, -1);
  return sprite;
}

engine::GUI* NewSmallCard(const GuandanCard* card) {
  if (!card || CardFrameIndex(*card) < 0) return nullptr;
  // Made without a parent; the caller attaches the picture, as SmallCardArea::SetCards does.
  engine::GUI* picture = SmallPool().Take(static_cast<engine::GUI*>(nullptr), [] {
    auto made = std::make_unique<engine::GUI>();
    if (!made->CreateWithAnimation("小纸牌", kSmallFaces, 0, 0, nullptr, 0)) made.reset();
    return made;
  });
  if (!picture) return nullptr;
  picture->SetFrame(CardFrameIndex(*card), TRUE, TRUE);
  picture->Enable(FALSE);
  return picture;
}

void ReturnCardSprite(CardSprite* sprite) {
  if (!sprite) return;
  // Detached first, so that a pooled sprite is not still drawn or found as a child of its old
  // area.
  if (sprite->GetParent()) sprite->RemoveFromParent(FALSE);
  SpritePool().Put(sprite);
}

void ReturnSmallCard(engine::GUI* picture) {
  if (!picture) return;
  if (picture->GetParent()) picture->RemoveFromParent(FALSE);
  SmallPool().Put(picture);
}

void ReleaseCardSpritePool() {
  SpritePool().Drain();
  SmallPool().Drain();
}

size_t PooledCardSprites() { return SpritePool().Size(); }
size_t PooledSmallCards() { return SmallPool().Size(); }

}  // namespace guandan
