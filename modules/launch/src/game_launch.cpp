#include "launch/game_launch.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/codepage.h"

namespace launch {

const char* ShortNameFault(std::string_view name) {
  if (name.empty()) return "empty";
  if (name == "." || name.find("..") != std::string_view::npos) return "holds \"..\"";
  for (const unsigned char c : name) {
    if (c == '/' || c == '\\' || c == ':') return "holds a path separator";
    if (c == ' ') return "holds a blank";
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  }
  return nullptr;
}

std::string ProgramInGamesFolder(std::string_view short_name) {
  std::string relative(short_name);
  relative += '\\';
  relative += short_name;
  relative += ".exe";
  return relative;
}

std::string ProgramFromBaseFolder(std::string_view short_name) {
  const std::string relative = "Games\\" + ProgramInGamesFolder(short_name);
  char program[MAX_PATH] = {};
  engine::MakeEnginePath(relative.c_str(), program, sizeof program);
  return program;
}

std::string ProgramFromGamesVariable(std::string_view short_name) {
  char program[MAX_PATH] = {};
  if (!engine::GetGameDirPath(ProgramInGamesFolder(short_name).c_str(), program, sizeof program)) return {};
  return program;
}

std::string RoomClientCommandLine(std::string_view program, std::string_view session) {
  std::string line = "\"";
  line += program;
  line += "\" ";
  line += session.substr(0, kCommandLineLimit);
  return line;
}

std::string LinkClientCommandLine(std::string_view program, std::string_view argument) {
  std::string line(program);
  line += ' ';
  line += platform::QuoteCommandWord(argument);
  if (line.size() > kCommandLineLimit) return {};
  return line;
}

std::string WithoutLineBreaks(std::string_view value) {
  std::string out(value);
  std::erase_if(out, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
  return out;
}

bool EnvironmentBlock::AddGameVariable(std::string_view name, std::string_view value) {
  std::string clean = WithoutLineBreaks(value);
  clean.resize(platform::SafeCutLength(clean, kGameValueLimit));
  return Append(std::string(name) + "=" + clean);
}

bool EnvironmentBlock::PassOn(std::string_view entry) {
  const size_t equals = entry.find('=', 1);
  if (equals == std::string_view::npos) return Append(std::string(entry));
  return Append(std::string(entry.substr(0, equals + 1)) + WithoutLineBreaks(entry.substr(equals + 1)));
}

bool EnvironmentBlock::Append(std::string entry) {
  if (full_ || size_ + entry.size() + 1 > kEnvironmentTextLimit) {
    full_ = true;
    return false;
  }
  size_ += entry.size() + 1;
  entries_.push_back(std::move(entry));
  return true;
}

std::string EnvironmentBlock::Text() const {
  std::string text;
  text.reserve(size_ + 1);
  for (const std::string& entry : entries_) {
    text += entry;
    text += '\0';
  }
  text += '\0';
  return text;
}

protocol::LaunchBlock MakeLaunchBlock(const LaunchRecord& record) {
  protocol::LaunchBlock block;
  engine::CopyText(block.host, sizeof block.host, record.host);
  engine::CopyText(block.port, sizeof block.port, record.port);
  block.room_id = record.room_id;
  block.area_id = record.area_id;
  block.number_id = record.number_id;
  engine::CopyText(block.session, sizeof block.session, record.session);
  engine::CopyText(block.game_title, sizeof block.game_title, record.game_title);
  engine::CopyText(block.room_title, sizeof block.room_title, record.room_title);
  return block;
}

std::string LaunchKey(std::string_view session) {
  char key[256] = {};
  engine::CopyText(key, sizeof key, session);
  return key;
}

}  // namespace launch
