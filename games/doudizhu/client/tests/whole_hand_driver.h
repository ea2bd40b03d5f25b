// The own seat's moves in the whole doudizhu hand of peers/road/doudizhu_hand.json,
// made in a running LandlordTable as a person makes them: buttons and cards
// are found by name in the window's description and clicked through the
// desktop automation. The program test (against the game peer), the road
// test (through the room) and doudizhu_play (scripts/run) play it alike.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/automation.h"

namespace doudizhu::test {

// An own play of the hand: the cards clicked, by name, and the card numbers
// the client sends for them. No cards: the hint raises the play.
struct OwnPlay {
  std::vector<const char*> cards;
  std::vector<int> numbers;
};
const std::vector<OwnPlay>& WholeHandPlays();
// The client's messages of the hand: the bid, the double, the plays and the ready.
inline size_t WholeHandMessageCount() { return 3 + WholeHandPlays().size(); }

class WholeHandDriver {
 public:
  // `recorded`: how many game messages of the client the peer has recorded
  // (each move waits for the one before it to arrive). `pictures`: the
  // folder of the steps' pictures ("" saves none): dealt.png, played.png and
  // end.png.
  WholeHandDriver(HWND window, std::function<size_t()> recorded, std::string pictures = "")
      : window_(window), recorded_(std::move(recorded)), pictures_(std::move(pictures)) {}

  // The hand from the bid buttons to the end panel's start button, whose
  // click sends the ready.
  platform::automation::Status Play();

 private:
  platform::automation::Status Sent(size_t count);
  platform::automation::Status ClickCard(const char* name, platform::automation::MouseButton button);
  platform::automation::Status ClickButton(const char* name);
  platform::automation::Status Picture(const char* name);

  HWND window_;
  std::function<size_t()> recorded_;
  std::string pictures_;
};

}  // namespace doudizhu::test
