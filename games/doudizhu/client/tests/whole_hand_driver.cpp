/*
 * Plays the own seat's side of one hand by finding elements by name in the window and clicking
 * them. Play runs the moves in order, taking cards from the WholeHandPlays table, and after a move
 * that sends a message it waits until the recorder's count has grown. Failures travel back as a
 * Status, so the first failed step ends the run. Picture files are saved along the way when a
 * folder was given.
 */
#include "whole_hand_driver.h"

#include <filesystem>
#include <system_error>

namespace doudizhu::test {

namespace automation = platform::automation;

// Numbers run by suit in steps of 13: 方块Q is 12, 梅花Q 25, 红桃Q 38, and 黑桃3 is 39 + 3 = 42. The five
// plays add up to 5 + 5 + 6 + 3 + 1 = 20 cards, and their order is the order of play.
const std::vector<OwnPlay>& WholeHandPlays() {
  static const std::vector<OwnPlay> plays = {
      {{"黑桃3", "黑桃4", "黑桃5", "黑桃6", "黑桃7"}, {42, 43, 44, 45, 46}},
      {{"方块Q", "梅花Q", "红桃Q", "方块K", "梅花K"}, {12, 25, 38, 13, 26}},
      {{"红桃9", "黑桃9", "红桃10", "黑桃10", "红桃J", "黑桃J"}, {35, 48, 36, 49, 37, 50}},
      {{"黑桃2", "红桃2", "方块2"}, {41, 28, 2}},
      {{}, {54}},  // by the hint, against the left seat's single ace
  };
  return plays;
}

// The count is a total, not an increase, so callers add their step to the count taken at the
// start.
automation::Status WholeHandDriver::Sent(size_t count) {
  return automation::WaitUntil([&] { return recorded_() >= count; }, "the client's message " + std::to_string(count),
                               20000, window_);
}

// A card of the own hand by the strip of its left edge that shows under the
// next one.
automation::Status WholeHandDriver::ClickCard(const char* name, automation::MouseButton button) {
  // The window is described afresh for each click, so the rectangle used is the card's current
  // one.
  auto description = automation::Describe(window_);
  const automation::Element* hand = description ? description->Find(automation::ElementNamed("玩家1手牌区")) : nullptr;
  if (hand == nullptr) return automation::Status::Fail("no own hand in the window");
  for (const automation::Element& card : hand->children) {
    if (card.name == name && card.visible)
      return automation::Click(window_, POINT{card.rect.left + 8, card.rect.top + 40}, button);
  }
  return automation::Status::Fail(std::string("no card ") + name + " in the own hand");
}

automation::Status WholeHandDriver::ClickButton(const char* name) {
  auto button = automation::WaitForElement(window_, automation::ElementNamed(name), 20000);
  if (!button) return automation::Status::Fail(button.error());
  return automation::Click(*button);
}

automation::Status WholeHandDriver::Picture(const char* name) {
  if (pictures_.empty()) return {};
  auto saved = automation::SavePicture(window_, pictures_);
  if (!saved) return automation::Status::Fail(saved.error());
  std::error_code error;
  // SavePicture chooses the file's name; the rename gives it the fixed one.
  std::filesystem::rename(*saved, std::filesystem::path(pictures_) / name, error);
  if (error) return automation::Status::Fail(error.message());
  return {};
}

automation::Status WholeHandDriver::Play() {
  // Messages recorded before the hand are in this baseline and so don't satisfy a later wait.
  const size_t before = recorded_();
  // The dealt hand with the bid buttons.
  auto three = automation::WaitForElement(window_, automation::ElementNamed("三分按钮"), 20000);
  if (!three) return automation::Status::Fail(three.error());
  if (auto dealt = automation::WaitForElement(window_, automation::ElementNamed("红桃2"), 20000); !dealt)
    return automation::Status::Fail(dealt.error());
  if (auto saved = Picture("dealt.png"); !saved) return saved;
  if (auto clicked = automation::Click(*three); !clicked) return clicked;
  if (auto sent = Sent(before + 1); !sent) return sent;
  if (auto clicked = ClickButton("不翻倍按钮"); !clicked) return clicked;
  if (auto sent = Sent(before + 2); !sent) return sent;
  const std::vector<OwnPlay>& plays = WholeHandPlays();
  for (size_t i = 0; i < plays.size(); ++i) {
    auto button = automation::WaitForElement(window_, automation::ElementNamed("出牌按钮"), 20000);
    if (!button) return automation::Status::Fail(button.error());
    for (const char* card : plays[i].cards) {
      if (auto clicked = ClickCard(card, automation::MouseButton::Left); !clicked) return clicked;
    }
    automation::Status played;
    if (plays[i].cards.empty()) {
      // The left seat's single ace on the table, then the hint and the play button.
      if (auto ace = automation::WaitForElement(window_, automation::ElementNamed("方块A"), 20000); !ace)
        return automation::Status::Fail(ace.error());
      if (auto saved = Picture("played.png"); !saved) return saved;
      if (auto hinted = ClickButton("提示按钮"); !hinted) return hinted;
      played = automation::Click(*button);
    } else if (i == 1) {
      // 红桃9 is not part of this play; it is still in the hand because the next play uses it.
      played = ClickCard("红桃9", automation::MouseButton::Right);  // a right click on the hand plays them
    } else {
      played = automation::Click(*button);
    }
    if (!played) return played;
    // The bid and the double are messages 1 and 2, so play i is message 3 + i: the last, i = 4, is
    // the seventh, and the ready the eighth.
    if (auto sent = Sent(before + 3 + i); !sent) return sent;
  }
  auto start = automation::WaitForElement(window_, automation::ElementNamed("开始按钮"), 20000);
  if (!start) return automation::Status::Fail(start.error());
  if (auto panel = automation::WaitForElement(window_, automation::ElementNamed("结束面板"), 20000); !panel)
    return automation::Status::Fail(panel.error());
  if (auto saved = Picture("end.png"); !saved) return saved;
  if (auto clicked = automation::Click(*start); !clicked) return clicked;
  return Sent(before + WholeHandMessageCount());
}

}  // namespace doudizhu::test
