// The card tests' window: a 27-card own hand at (kHandX, kHandY) with its
// drag area and marker, the card pools drained after each test.
#pragma once

#include "card_notation.h"
#include "guandan/table/card_area.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "table_window.h"

#include <string>
#include <vector>

namespace guandan::test {

// Level 7: the wild card is {3, 7} (7h). Positions 9 to 12 are 7d 7h 7c 7s,
// 13 the only 8.
inline constexpr char kHand[] =
    "2d 2c 3h 3s 4d 5c 5h 6d 6c 7d 7h 7c 7s 8d 9c 9h 10s 10d Jc Qh Qs Kd Ac Ah SJ BJ BJ";

class CardWindow : public TableWindow {
 protected:
  static constexpr int32_t kHandX = 40, kHandY = 300;

  CardWindow() { flags_ = engine::kShellPopup | engine::kShellDoubleClicks; }

  void ReleaseTablePools() override { ReleaseCardSpritePool(); }
  // The own hand of the cards (the hand's event target is the note taker).
  CardArea* Hand(const std::string& cards = kHand) {
    auto* hand = Add<CardArea>(kHandX, kHandY, "手牌");
    drag_ = Add<CardArea>(0, 0, "拖动");
    drag_->Show(FALSE);
    const GuandanCard back{0, 0, 0};
    marker_ = GetOneCard(kernel_, &back, nullptr);
    EXPECT_TRUE(kernel_->AddChild(marker_, 0, 0));
    marker_->Show(FALSE);
    hand->SetDragImages(drag_, marker_);
    hand->SetWild({3, 7, 0});
    const std::vector<GuandanCard> parsed = ParseCards(cards);
    EXPECT_EQ(hand->SetCards(parsed.data(), static_cast<int32_t>(parsed.size()), true),
              static_cast<int32_t>(parsed.size()));
    return hand;
  }
  // The window point over card i of a one-row hand, `dy` below its top.
  static POINT Over(int i, int dy = 50) { return {kHandX + 18 * i + 9, kHandY + 18 + dy}; }
  // A click that is never a double click: the frozen clock moves on past
  // the double-click time first.
  std::vector<Step> Click(int i) {
    return {[] { platform::clock::Advance(1000); }, MouseTo(Over(i).x, Over(i).y), LeftButton(true), LeftButton(false)};
  }
  static std::vector<bool> Raised(const CardArea& area) {
    std::vector<bool> raised;
    for (int32_t i = 0; CardSprite* card = area.CardAt(i); ++i) raised.push_back(card->IsRaised());
    return raised;
  }
  static std::vector<int> RaisedIndexes(const CardArea& area) {
    std::vector<int> raised;
    for (int32_t i = 0; CardSprite* card = area.CardAt(i); ++i)
      if (card->IsRaised()) raised.push_back(i);
    return raised;
  }
  static std::string Order(const CardArea& area) {
    GuandanCard cards[108];
    const int32_t n = area.GetAllCards(cards);
    return FormatCards(cards, n);
  }

  // A second press soon after a click: the layer makes it a double click.
  std::vector<Step> DoubleClick(int i) {
    return {[] { platform::clock::Advance(1000); }, MouseTo(Over(i).x, Over(i).y), LeftButton(true), LeftButton(false),
            [this, sent = false]() mutable {
              if (!sent) platform::user::InjectMouseButton(platform::user::MouseButton::Left, true);
              sent = true;
              return kernel_->lastMouseMessage().message == static_cast<UINT>(WM_LBUTTONDBLCLK);
            },
            LeftButton(false)};
  }
  CardArea* drag_ = nullptr;
  CardSprite* marker_ = nullptr;
};

}  // namespace guandan::test
