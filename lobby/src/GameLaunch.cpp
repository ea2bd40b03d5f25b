#include "lobby/GameLaunch.h"

#include "engine/file/paths.h"
#include "platform/kernel/env.h"
#include "process_start.h"

#include <array>
#include <cstring>
#include <string_view>

namespace lobby {

namespace {

bool IsOnePathComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("\\/:\0", 4)) == std::string::npos;
}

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

std::string QuoteArgument(const std::string& argument) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string GameCommandLine(const GameLaunch& launch, const MacroValues& values) {
  if (!IsOnePathComponent(launch.shortName)) return {};
  std::string argument = launch.launchTemplate;
  ExpandUrlMacros(argument, 0, values, MacroSecrets::kHidePassword);
  argument = FillLaunchNames(argument, launch);
  const std::string relative = "Games\\" + launch.shortName + "\\" + launch.shortName + ".exe";
  char program[MAX_PATH] = {};
  engine::MakeEnginePath(relative.c_str(), program, sizeof program);
  std::string line = std::string(program) + " " + QuoteArgument(argument);
  if (line.size() > kGameCommandLineLimit) return {};
  return line;
}

std::vector<std::string> GameEnvironment(const GameLaunch& launch, const MacroValues& values) {
  std::vector<std::string> entries = platform::env::Entries();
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
  for (const auto& [name, value] : game) entries.push_back(std::string(name) + "=" + value);
  for (std::string& entry : entries) {
    const size_t equals = entry.find('=', 1);
    if (equals == std::string::npos) continue;
    std::string value = entry.substr(equals + 1);
    ExpandUrlMacros(value, 0, values, MacroSecrets::kHidePassword);
    entry = entry.substr(0, equals + 1) + WithoutLineBreaks(std::move(value));
  }
  return entries;
}

int StartGameProcess(const GameLaunch& launch, const MacroValues& values) {
  std::string line = GameCommandLine(launch, values);
  if (line.empty()) return 0;
  // Whole entries only: one that would pass the limit is left out.
  std::string block;
  for (const std::string& entry : GameEnvironment(launch, values)) {
    if (block.size() + entry.size() + 1 > kEnvironmentTextLimit) break;
    block += entry;
    block += '\0';
  }
  block += '\0';
  return StartChildProcess(std::move(line), std::move(block));
}

}  // namespace lobby
