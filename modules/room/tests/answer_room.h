// A room with the stand-in game client linked and a public chat view whose
// page the test reads: the rows of the room's answers are told apart by a
// marker line after each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_page_view.h"
#include "chat_window_fixture.h"
#include "game_room.h"

namespace room_test {

class AnswerRoom {
 public:
  explicit AnswerRoom(const std::function<void(peers::RoomPeerConfig&)>& adjust = {}, bool start_game = true);
  ~AnswerRoom();
  bool ready() const { return ready_; }

  GameRoom& game() { return game_; }
  TableRoomOne::MainFrame* frame() { return game_.frame(); }
  peers::RoomCues& cues() { return game_.cues(); }
  TableRoomOne::ChatPageView* view() const { return view_; }
  std::string Page() const { return PageBodyHtml(view_ ? view_->shell() : nullptr); }

  // What one row did, up to the marker sent after it: the HTML added to
  // the page and the stand-in's record lines ("id hex").
  struct Effect {
    std::string html;
    std::vector<std::string> stub;
  };
  // Sends the marker (a 107 of kind 2) after what the test pushed and
  // waits for it on the page (and at the stand-in when a game runs).
  Effect Mark();
  // The identifiers of the stand-in's lines.
  static std::vector<std::string> Ids(const Effect& e);

 private:
  struct Ole {
    Ole();
    ~Ole();
  } ole_;  // outlives the room and its browsers
  GameRoom game_;
  TableRoomOne::ChatPageView* view_ = nullptr;
  bool ready_ = false;
  bool linked_ = false;
  int marks_ = 0;
  size_t page_seen_ = 0;
  size_t stub_seen_ = 0;
};

}  // namespace room_test
