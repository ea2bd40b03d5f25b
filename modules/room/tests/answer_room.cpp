/*
 * Builds a running room with a public chat view and splits its output into one piece per test
 * step. The constructor enters the room, attaches the view and may start the game, setting ready_
 * only if every wait succeeds. Mark() then sends a numbered line and returns what came before it,
 * moving page_seen_ and stub_seen_ past that marker for the next call.
 */
#include "answer_room.h"

#include <cstring>
#include <memory>

#include "engine/gui/adopt_child.h"
#include "platform/com/objbase.h"

namespace room_test {

namespace V10 = Protocol::V10;

AnswerRoom::Ole::Ole() { OleInitialize(nullptr); }
AnswerRoom::Ole::~Ole() { OleUninitialize(); }

AnswerRoom::AnswerRoom(const std::function<void(peers::RoomPeerConfig&)>& adjust, bool start_game)
    : game_("StubGame", {}, adjust) {
  InstallMessageTheme(game_.host().tree());
  TableRoomOne::MainFrame* room = frame();
  if (!room || !PumpUntil([&] { return room->session_state() == 7; }, 10000)) return;
  auto* view = engine::AdoptChild(
      room, std::make_unique<TableRoomOne::ChatPageView>(TableRoomOne::ChatPageKind::kPublic),
      [](TableRoomOne::ChatPageView& e) { return e.Create("聊天框", 380, 280, nullptr, 0) != FALSE; }, 10, 10);
  if (view == nullptr) return;
  view_ = view;
  room->SetChatView(view);
  if (!PumpUntil([&] { return PageComplete(view->shell()); }, 10000)) return;
  if (start_game) {
    if (!game_.EnterAndStart() || !game_.WaitStub("11103 ")) return;
    linked_ = true;
  }
  ready_ = true;
}

AnswerRoom::~AnswerRoom() {
  // Runs before the members are destroyed, so the frame still exists when it lets go of the view.
  if (frame()) frame()->SetChatView(nullptr);
}

AnswerRoom::Effect AnswerRoom::Mark() {
  const std::string text = "mark " + std::to_string(++marks_);
  V10::ChatMsgBody chat{};
  chat.kind = 2;
  std::strcpy(chat.text, text.c_str());
  cues().PushBody(V10::ChatMsg, chat);
  Effect effect;
  const std::string end = ">" + text + "</font></div>";
  size_t at = std::string::npos;
  std::string page;
  PumpUntil([&] { return (at = (page = Page()).find(end, page_seen_)) != std::string::npos; }, 10000);
  if (at == std::string::npos) return effect;
  const size_t start = page.rfind("<div", at);
  effect.html = start > page_seen_ ? page.substr(page_seen_, start - page_seen_) : "";
  // The next search starts behind this marker, so its HTML is not counted twice.
  page_seen_ = at + end.size();
  if (!linked_) return effect;
  V10::RoomChatLineBody line{};
  std::strcpy(line.text, text.c_str());
  const std::string mark_line = "11254 " + Hex(peers::EncodeBody(line));
  std::vector<std::string> lines;
  size_t found = 0;
  PumpUntil(
      [&] {
        lines = game_.StubRecord();
        for (size_t i = stub_seen_; i < lines.size(); ++i)
          if (lines[i] == mark_line) return found = i + 1, true;
        return false;
      },
      10000);
  if (found == 0) return effect;
  effect.stub.assign(lines.begin() + static_cast<long>(stub_seen_), lines.begin() + static_cast<long>(found - 1));
  stub_seen_ = found;
  return effect;
}

std::vector<std::string> AnswerRoom::Ids(const Effect& e) {
  std::vector<std::string> ids;
  for (const std::string& line : e.stub) ids.push_back(line.substr(0, line.find(' ')));
  return ids;
}

}  // namespace room_test
