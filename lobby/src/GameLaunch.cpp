#include "lobby/GameLaunch.h"

#include "platform/kernel/env.h"
#include "process_start.h"

#include <array>
#include <string_view>

namespace lobby {

namespace {

// Each of the four names is replaced at its first occurrence only, in one
// scan: an inserted title is never scanned again.
std::string FillLaunchNames(const std::string& text, const GameLaunch& launch) {
  const std::array<std::pair<std::string_view, const std::string*>, 4> names{{
      {"{GAMENAME}", &launch.gameTitle},
      {"{SITENAME}", &launch.siteTitle},
      {"{ROOMNAME}", &launch.roomTitle},
      {"{NODEALIAS}", &launch.nodeAlias},
  }};
  std::array<bool, 4> used{};
  std::string out;
  for (size_t at = 0; at < text.size();) {
    bool replaced = false;
    if (text[at] == '{') {
      for (size_t i = 0; i < names.size(); ++i) {
        if (!used[i] && text.compare(at, names[i].first.size(), names[i].first) == 0) {
          out += *names[i].second;
          at += names[i].first.size();
          used[i] = true;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text[at++];
  }
  return out;
}

}  // namespace

std::string GameCommandLine(const GameLaunch& launch, const MacroValues& values) {
  if (launch::ShortNameFault(launch.shortName) != nullptr) return {};
  std::string argument = launch.launchTemplate;
  ExpandUrlMacros(argument, 0, values, MacroSecrets::kHidePassword);
  argument = FillLaunchNames(argument, launch);
  return launch::LinkClientCommandLine(launch::ProgramFromBaseFolder(launch.shortName), argument);
}

launch::EnvironmentBlock GameEnvironment(const GameLaunch& launch, const MacroValues& values) {
  const auto expanded = [&values](std::string value) {
    ExpandUrlMacros(value, 0, values, MacroSecrets::kHidePassword);
    return value;
  };
  launch::EnvironmentBlock block;
  for (std::string entry : platform::env::Entries()) {
    const size_t equals = entry.find('=', 1);
    if (equals != std::string::npos) entry = entry.substr(0, equals + 1) + expanded(entry.substr(equals + 1));
    if (!block.PassOn(entry)) return block;
  }
  const std::array<std::pair<const char*, std::string>, 9> game{{
      {"ZK_ENVAR_NUMBERID", "{NUMBERID}"},
      {"ZK_ENVAR_SESSIONID", "{SESSIONID}"},
      {"ZK_ENVAR_USERNAME", "{USERNAME}"},
      {"ZK_ENVAR_PASSWORD", kMaskedSecret},
      {"ZK_ENVAR_NICKNAME", "{NICKNAME}"},
      {"ZK_ENVAR_GAMENAME", launch.gameTitle},
      {"ZK_ENVAR_SITENAME", launch.siteTitle},
      {"ZK_ENVAR_ROOMNAME", launch.roomTitle},
      {"ZK_ENVAR_GAMEKEYS", launch.shortName},
  }};
  for (const auto& [name, value] : game)
    if (!block.AddGameVariable(name, expanded(value))) break;
  return block;
}

int StartGameProcess(const GameLaunch& launch, const MacroValues& values) {
  std::string line = GameCommandLine(launch, values);
  if (line.empty()) return 0;
  return StartChildProcess(std::move(line), GameEnvironment(launch, values).Text());
}

}  // namespace lobby
