// How a game client is started: the program of a game's short name, the
// command line, the environment block and the start record the client
// reads back from the shared store. The lobby (games without rooms) and
// the room module start their clients through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/launch_block.h"

namespace launch {

// --- the program ---

// Why `short_name` cannot name a game's folder, or nullptr when it can: it
// must stay one folder below the games folder and one word of a command
// line (not empty, not "." nor holding "..", no '\', '/' or ':', no blank,
// no control character).
const char* ShortNameFault(std::string_view short_name);

// "<short>\<short>.exe", the program inside the games folder.
std::string ProgramInGamesFolder(std::string_view short_name);
// The program's full path from the engine's base folder (the work tree):
// "<base>\Games\<short>\<short>.exe".
std::string ProgramFromBaseFolder(std::string_view short_name);
// The program's full path from ZK_ENVAR_DIR_GAME; empty when the variable
// is not set.
std::string ProgramFromGamesVariable(std::string_view short_name);

// --- the command line ---

// The longest command line and the longest store key a client is given.
inline constexpr size_t kCommandLineLimit = 259;

// A room's client: the program quoted (a blank in the install folder adds
// no word), then the store key, the session text cut to kCommandLineLimit.
std::string RoomClientCommandLine(std::string_view program, std::string_view session);
// A game without rooms: the program, then its one argument quoted by the
// Windows rule (platform::QuoteCommandWord); empty when the line would pass
// kCommandLineLimit (refused, not cut).
std::string LinkClientCommandLine(std::string_view program, std::string_view argument);

// --- the environment ---

// The longest environment text a child is given (entries and their NULs).
inline constexpr size_t kEnvironmentTextLimit = 32766;
// The longest value of a game variable.
inline constexpr size_t kGameValueLimit = 1023;

// The value without CR, LF and NUL, so it cannot start another entry.
std::string WithoutLineBreaks(std::string_view value);

// NAME=VALUE entries in the order added. An entry that would take the text
// past kEnvironmentTextLimit is dropped, and every later one too: the block
// is cut there, between whole entries.
class EnvironmentBlock {
 public:
  // A game variable: the value without line breaks, cut to kGameValueLimit
  // bytes without splitting a double-byte character. False when cut off.
  bool AddGameVariable(std::string_view name, std::string_view value);
  // An entry of the starter's own environment passed on: the value (after
  // the first '=' past the first character) without line breaks, not cut;
  // an entry without one as it is. False when cut off.
  bool PassOn(std::string_view entry);

  const std::vector<std::string>& entries() const { return entries_; }
  // The block as a child process takes it: each entry ending in NUL, then
  // the closing NUL.
  std::string Text() const;

 private:
  bool Append(std::string entry);

  std::vector<std::string> entries_;
  size_t size_ = 0;  // the entries and their NULs
  bool full_ = false;
};

// --- the start record ---

// What a room tells its client in the start record (protocol::LaunchBlock,
// 660 bytes), published in the shared store under the session text.
struct LaunchRecord {
  std::string_view host;  // the game server's, or the room's channel server's
  std::string_view port;  // decimal text
  uint32_t room_id = 0;
  uint32_t area_id = 0;    // high word of the own id
  uint32_t number_id = 0;  // low word of the own id
  std::string_view session;
  std::string_view game_title;
  std::string_view room_title;
};

// The record's block, each text cut to its field without splitting a
// double-byte character.
protocol::LaunchBlock MakeLaunchBlock(const LaunchRecord& record);
// The store key of a session: the text cut to 255 bytes.
std::string LaunchKey(std::string_view session);

}  // namespace launch
