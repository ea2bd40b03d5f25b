// Starting a game without rooms as a client program of its own, with its
// command line and the game's variables in its environment.
#pragma once

#include "launch/game_launch.h"
#include "lobby/UrlMacros.h"

#include <string>

namespace lobby {

struct GameLaunch {
  std::string gameTitle;
  std::string siteTitle;
  std::string roomTitle;
  std::string shortName;       // the program is launch::ProgramFromBaseFolder(shortName)
  std::string launchTemplate;  // the room item's link text, the program's one argument
  std::string nodeAlias;       // the room item's display text
};

// The command line (launch::LinkClientCommandLine), or empty when the short
// name cannot name a game folder or the line would pass its limit.
std::string GameCommandLine(const GameLaunch& launch, const MacroValues& values);
// The lobby's own environment, then ZK_ENVAR_NUMBERID, SESSIONID, USERNAME,
// PASSWORD ("********"), NICKNAME, GAMENAME, SITENAME, ROOMNAME and
// GAMEKEYS, every value macro-expanded without the password (the block's
// rules: no CR, LF and NUL, game values cut to launch::kGameValueLimit).
launch::EnvironmentBlock GameEnvironment(const GameLaunch& launch, const MacroValues& values);

// 1 when the client process started, else 0.
int StartGameProcess(const GameLaunch& launch, const MacroValues& values);

}  // namespace lobby
