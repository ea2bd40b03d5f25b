// The own seat's acts in the whole game of the game peer's script
// (peers/road/chess_game.json), made as a person makes them: buttons and
// panels are found in the window's description and clicked at their
// centres; a move is a piece picked up and put down at the grid points the
// board's layout table gives for its squares (turned for black). Each act
// waits until the peer has run the steps before the one that expects it
// and what it acts on shows, then is made once. Shared by the program's
// whole-game test, the road test and road_play.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "peers/game_role.h"
#include "platform/automation/automation.h"

namespace Json {
class Value;
}

namespace chess::test {

// Captions of the framework's game buttons (FrameworkConfig.xml) and the
// board view's name; the panels are named as the screen names them.
inline constexpr char kStartButton[] = "start";
inline constexpr char kTakeBackButton[] = "take back";
inline constexpr char kReadManualButton[] = "read manual";
inline constexpr char kBoardViewName[] = "m_lpChessBoard";

// A square of the board model (file 0..8, rank 0..9 as red sees it).
struct Square {
  int file = 0, rank = 0;
};

// How the driver's pointer reaches a window: moved to or clicked at a point
// of the window's client area. By default through the desktop automation;
// a real-window test gives X input.
struct PointerInput {
  std::function<bool(HWND window, POINT client)> move, click;
};
PointerInput AutomationInput();

// The point of a square in the board view's element: the grid point of the
// layout table whose view has the element's width, the board turned by half
// a turn for black.
POINT GridPointOf(const platform::automation::Element& board_view, Square square, bool black);
// The chessman element of the square (turned for black) stands centred on
// the square's grid point.
platform::automation::Status StandsOnGridPoint(const platform::automation::Element& board_view, Square square,
                                               bool black);
// A piece picked up at its square's grid point, carried and put down at the
// target's, as a person drags it.
platform::automation::Status MovePiece(const platform::automation::Element& board_view, Square from, Square to,
                                       bool black, const PointerInput& input = AutomationInput());

// How the client's messages in the peer's record differ from the script's
// list (its "sent": id, size and fields of each, in order); empty when
// they agree.
std::vector<std::string> DifferencesFromScript(const Json::Value& sent, const peers::MahjongRecord& record);

class WholeGameDriver {
 public:
  using Element = platform::automation::Element;
  using Description = platform::automation::Description;
  enum class Act { kClick, kMove, kLook };
  struct Step {
    std::string what;
    std::function<bool()> due;
    std::function<const Element*(const Description&)> find;
    Act act = Act::kClick;
    std::string picture = {};  // saved before the act (with a pictures folder)
    Square from = {}, to = {};
    bool inManualWindow = false;  // found in the manual window, not the game's
  };

  // `peer`: the script's steps and the record that follows the peer; with
  // `refresh` (a record read from the peer's file) it is read again before
  // each look.
  WholeGameDriver(HWND window, const peers::GamePeerConfig& peer, std::string pictures = "", bool black = false,
                  std::function<void()> refresh = nullptr);

  // The pointer of every act from now on.
  void SetInput(PointerInput input) { input_ = std::move(input); }
  size_t MoveCount() const { return steps_.size(); }
  // The peer has run the steps before step i's act.
  bool Due(size_t i) const { return steps_[i].due(); }
  const std::string& What(size_t i) const { return steps_[i].what; }
  const std::vector<std::string>& Pictures() const { return saved_; }
  const std::string& LastTree() const { return last_tree_; }
  // One look for step i: true once it has been made.
  bool Poll(size_t i);
  // Every step in order, each within `timeout_ms`; the failure names the
  // step and what the window showed.
  platform::automation::Status PlayAll(DWORD timeout_ms);

  // The game's manual window (a top-level window of the same process);
  // 0 while it is not shown.
  static HWND ManualWindowOf(HWND game);
  // A visible element below `parent` (or the description), through visible
  // elements only.
  static const Element* Shown(const Description& d, const std::string& name);
  static const Element* Inside(const Element* parent, const std::string& name);

 private:
  // The index of the n-th (from 1) expect or confirm of the message: the
  // peer has sent everything before it once it has run that many steps.
  size_t StepOfExpect(uint16_t id, int nth) const;
  bool Save(const std::string& picture);

  HWND window_;
  const peers::GamePeerConfig& peer_;
  std::string pictures_;
  bool black_;
  std::function<void()> refresh_;
  PointerInput input_ = AutomationInput();
  std::vector<Step> steps_;
  std::vector<std::string> saved_;
  std::string last_tree_;
};

}  // namespace chess::test
