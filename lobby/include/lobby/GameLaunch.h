// Starting a game without rooms as a client program of its own, with its
// command line and the game's variables in its environment.
#pragma once

#include "lobby/UrlMacros.h"

#include <string>
#include <vector>

namespace lobby {

struct GameLaunch {
  std::string gameTitle;
  std::string siteTitle;
  std::string roomTitle;
  std::string shortName;       // the program is Games\<short>\<short>.exe of the engine base folder
  std::string launchTemplate;  // the room item's link text, the program's one argument
  std::string nodeAlias;       // the room item's display text
};

// The longest command line a game is started with.
inline constexpr size_t kGameCommandLineLimit = 259;

// The argument quoted so that the Windows splitting gives it back as one
// word: a quote inside as \" with the backslashes before it doubled, and
// the backslashes before the closing quote doubled.
std::string QuoteArgument(const std::string& argument);

// The command line, or empty when the short name is not one plain path
// component or the line would pass kGameCommandLineLimit.
std::string GameCommandLine(const GameLaunch& launch, const MacroValues& values);
// The lobby's own environment, then ZK_ENVAR_NUMBERID, SESSIONID, USERNAME,
// PASSWORD ("********"), NICKNAME, GAMENAME, SITENAME, ROOMNAME and
// GAMEKEYS, every value macro-expanded without the password and without CR,
// LF and NUL.
std::vector<std::string> GameEnvironment(const GameLaunch& launch, const MacroValues& values);

// 1 when the client process started, else 0.
int StartGameProcess(const GameLaunch& launch, const MacroValues& values);

}  // namespace lobby
