// A shell with generated card pictures: group 0 of "CardConfig.XML" has a
// 55-frame face of 71 x 96 (frame 54 the back) and one-frame layers; a
// recorder takes the notifications of the hands made here.
#pragma once

#include "chess/controls/card_hand.h"
#include "gui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chess::controls::test {

using ::chess::engine::test::Note;
using ::chess::engine::test::Recorder;

class CardsTest : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One-frame animation `name` of a solid w x h picture.
  void SolidLook(const std::string& name, int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b);
  // The 55-frame face animation: eleven colours in turn, frame 54 the back.
  void CardFaces(const std::string& name, int32_t w, int32_t h);
  // The card rows list's looks: "Cards.Tall" faces of 60 x 116, the hint, a
  // panel and the close button's four frames.
  void ListLooks();
  // "CardConfig.XML" with these groups, the table read again.
  void WriteCardConfig(const std::string& groups);
  // A hand under the shell at (x, y), notifying the recorder.
  uiPlayCards* NewHand(int32_t x, int32_t y);
  // Runs the update pass of the shell's tree `frames` times.
  void Frames(int frames);
  static std::vector<uint8_t> Codes(int first, int count);
  // The (0, 0) steps at the head of a card's queue.
  static size_t IdleSteps(uiCard& card);

  std::unique_ptr<Recorder> recorder_;
};

}  // namespace chess::controls::test
