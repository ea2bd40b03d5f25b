// A room entered on the room peer with the stand-in game client installed
// in a game folder of the fixture tree (tests/stub), and reading what the
// stand-in recorded.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "room_peer.h"
#include "transport_support.h"

namespace room_test {

using outside_test::PumpFor;
using outside_test::PumpUntil;

// The session id GameConfig gives to its peer, 32 lowercase hex digits, named so that a test can
// compare it with what the game was handed.
inline constexpr char kSession[] = "0123456789abcdef0123456789abcdef";

// Writes two lowercase digits per byte, high half first and with no separator: {0x0A, 0xFF}
// becomes "0aff", and no bytes give "".
inline std::string Hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) s += digits[b >> 4], s += digits[b & 15];
  return s;
}

// An 11200 body: inner id, size and payload.
inline std::vector<uint8_t> GameToClient(uint16_t inner, size_t payload) {
  // Both header fields are 16 bits, low byte first: inner 1024 is written 00 04 and payload 5996
  // is written 6C 17. The payload has to stay below 65536 for the size field to match it.
  std::vector<uint8_t> body = {static_cast<uint8_t>(inner), static_cast<uint8_t>(inner >> 8),
                               static_cast<uint8_t>(payload), static_cast<uint8_t>(payload >> 8)};
  // The bytes run 1, 14, 27 and so on modulo 256, and repeat only after 256 bytes, so a lost or
  // shifted stretch of a long body shows up in a comparison.
  for (size_t i = 0; i < payload; ++i) body.push_back(static_cast<uint8_t>(i * 13 + 1));
  return body;
}

// The caller keeps its own reference to `cues`, so bodies pushed after the peer has started still
// go through the same object the config holds.
inline peers::RoomPeerConfig GameConfig(std::shared_ptr<peers::RoomCues> cues) {
  peers::RoomPeerConfig c;
  c.area_id = 3;
  c.number_id = 1001;
  c.session = kSession;
  c.rooms = {{kRoomId, "新手房"}};
  Protocol::V10::PlayerInfoRecord p{};
  // Area and number repeat the config's own ids, which makes this entry the record of the entering
  // player.
  p.area_id = 3, p.number_id = 1001, p.table = 0xFFFF, p.seat = 0xFF, p.state = 3;
  std::strcpy(p.nickname, "me\nZK_ENVAR_X=1");  // a value cannot add a variable
  c.players.push_back(p);
  c.game_seat = true;
  // A short body and a long one: with the 4-byte header they come to 12 and 6000 bytes.
  c.game.to_client = {GameToClient(1024, 8), GameToClient(1025, 5996)};
  c.cues = std::move(cues);
  return c;
}

// Takes and returns the config by value so that a change can be applied inside a constructor's
// initializer list, before the peer is built from it. An empty function leaves the config as it
// is.
inline peers::RoomPeerConfig Adjusted(peers::RoomPeerConfig c, const std::function<void(peers::RoomPeerConfig&)>& adjust) {
  if (adjust) adjust(c);
  return c;
}

// A room entered on the peer, with the stand-in game client installed in
// the game folder `short_name`.
class GameRoom {
 public:
  // Installs the game, writes the ini file and only then enters, so the tree is complete when the
  // room reads it. With `enter` false the test can go on preparing and enter by itself with
  // Room().
  explicit GameRoom(const std::string& short_name = "StubGame", const std::vector<std::string>& script = {},
                    const std::function<void(peers::RoomPeerConfig&)>& adjust = {}, bool enter = true,
                    bool ship_channel = false)
      : cues_(std::make_shared<peers::RoomCues>()), peer_(Adjusted(GameConfig(cues_), adjust)), short_name_(short_name) {
    // A name that is empty or could lead out of the Games folder installs nothing, yet Room()
    // still carries it, so a test can enter a room with such a name.
    if (!short_name.empty() && short_name.find('/') == std::string::npos && short_name.find("..") == std::string::npos)
      Install(script);
    // A game asks for the window-message channel by shipping its library.
    if (ship_channel)
      std::filesystem::copy_file(BuiltWorkDir() + "/Bin/PipeChannel.so",
                                 host_.tree().Path("Games/" + short_name_ + "/PipeChannel.so"));
    host_.tree().Write("Area/Config/Config.ini", "[TABLEROOMONE]\r\nGC_RECONNECT_COUNT=3\r\nGC_RECONNECT_TIMER=15\r\n");
    if (enter) entered_ = Enter(host_, Room());
  }
  // The name field is cleared first and at most its size less one is copied, so it stays
  // zero-terminated and a longer name is cut.
  RoomRecord Room() {
    RoomRecord room = MakeRoom(peer_.port(), kRoomId);
    std::memset(room.game_short_name, 0, sizeof room.game_short_name);
    std::strncpy(room.game_short_name, short_name_.c_str(), sizeof room.game_short_name - 1);
    return room;
  }
  // Ends a game that EnterAndStart recorded. This runs before the members are destroyed, so the
  // game is stopped while its folder and the peer still exist.
  ~GameRoom() {
    if (pid_) {
      HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid_);
      if (p) {
        TerminateProcess(p, 0);
        CloseHandle(p);
      }
    }
  }

  // Waits for session state 7 before pushing anything, then pushes the end of entry and the start
  // in that order. Passing false leaves out the first push, so the start arrives in an entry that
  // was not finished.
  bool EnterAndStart(bool finish_entry = true) {
    if (!entered_.frame || !PumpUntil([&] { return frame()->session_state() == 7; }, 10000)) return false;
    if (finish_entry) cues_->PushBody(Protocol::V10::Game::RoomClient::EnterRoomFinish, Protocol::V10::U32Body{kRoomId});
    cues_->PushBody(Protocol::V10::Game::RoomClient::StartGame, Protocol::V10::U8Body{0});
    // The log text also ends the wait, so a launch that is logged without a process still returns
    // true, with pid() 0. A test that needs the process checks pid().
    if (!PumpUntil([&] { return frame()->game_process().dwProcessId != 0 || LogHas("启动游戏"); }, 10000)) return false;
    pid_ = frame()->game_process().dwProcessId;
    return true;
  }

  TableRoomOne::MainFrame* frame() { return entered_.frame; }
  TableRoomPanelInterface* panel() { return entered_.panel; }
  RoomPeer& peer() { return peer_; }
  RoomHost& host() { return host_; }
  peers::RoomCues& cues() { return *cues_; }
  DWORD pid() const { return pid_; }

  // Reads the file afresh on each call, because the running game may still be adding to it. A file
  // that does not exist yet gives an empty list.
  std::vector<std::string> StubRecord() {
    std::ifstream in(host_.tree().Path("Games/" + short_name_ + "/stub_record.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The first recorded line starting with `prefix` ("" when none).
  std::string StubLine(const std::string& prefix) {
    for (const std::string& line : StubRecord())
      if (line.compare(0, prefix.size(), prefix) == 0) return line;
    return "";
  }
  size_t StubCount(const std::string& prefix) {
    size_t n = 0;
    for (const std::string& line : StubRecord()) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  // Rereads the record between pumps until a line matches. StubLine's "" stands for no match, so
  // the prefix must not be empty.
  bool WaitStub(const std::string& prefix, int ms = 10000) {
    return PumpUntil([&] { return !StubLine(prefix).empty(); }, ms);
  }
  // Gathers new output in log_ and searches all of it, so text that an earlier call took is still
  // found.
  bool LogHas(const std::string& text) {
    log_ += TakeLog();
    return log_.find(text) != std::string::npos;
  }
  const std::string& log() {
    log_ += TakeLog();
    return log_;
  }
  // A process that can no longer be opened counts as ended. Otherwise the handle is polled with a
  // zero timeout, so messages keep being pumped while the test waits.
  bool ProcessEnded(int ms) {
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid_);
    if (!p) return true;
    const bool ended = PumpUntil([&] { return WaitForSingleObject(p, 0) == WAIT_OBJECT_0; }, ms);
    CloseHandle(p);
    return ended;
  }

 private:
  // The tree writes an empty script first, since an ofstream creates no folders; the stream then
  // fills it with one script entry per line.
  void Install(const std::vector<std::string>& script) {
    const std::string folder = "Games/" + short_name_;
    host_.tree().Write(folder + "/stub_script.txt", "");
    std::ofstream out(host_.tree().Path(folder + "/stub_script.txt"));
    for (const std::string& line : script) out << line << "\n";
    const std::string program = host_.tree().Path(folder + "/" + short_name_);
    std::filesystem::copy_file(ROOM_STUB_CLIENT, program, std::filesystem::copy_options::overwrite_existing);
    // The program has the name of its folder, as in Games/StubGame/StubGame, and needs the owner's
    // execute bit to be started.
    chmod(program.c_str(), 0700);
  }

  // The order matters: cues_ must exist before peer_, whose config is built from it in the
  // initializer list.
  std::shared_ptr<peers::RoomCues> cues_;
  RoomPeer peer_;
  RoomHost host_;
  std::string short_name_;
  Entered entered_;
  DWORD pid_ = 0;
  std::string log_;
};

}  // namespace room_test
