/*
 * Works out the program's own folder and base name and turns engine names into full backslash
 * paths. The program file is found on first use and cached; UseProgramFile replaces or forgets it.
 * CompleteEnginePath leaves its result in one static buffer, so each successful call overwrites
 * the last.
 */
#include "doudizhu/engine/path/engine_paths.h"

#include "platform/kernel/module.h"
#include "platform/wintypes.h"

#include <cstring>

namespace doudizhu::engine {
namespace {

struct ProgramFile {
  bool known = false;
  std::string directory;
  std::string base_name;
};

ProgramFile& Program() {
  static ProgramFile program;
  return program;
}

// "C:/game/ddz.exe" gives the folder "C:\game\" and the base name "ddz". The folder ends in a
// backslash because names are appended to it directly.
void Split(const std::string& path, ProgramFile* out) {
  size_t slash = path.find_last_of("\\/");
  size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  out->directory = path.substr(0, name_start);
  for (char& c : out->directory)
    if (c == '/') c = '\\';
  if (out->directory.empty() || out->directory.back() != '\\') out->directory += '\\';
  std::string name = path.substr(name_start);
  size_t dot = name.rfind('.');
  out->base_name = dot == std::string::npos ? name : name.substr(0, dot);
  out->known = true;
}

const ProgramFile& Known() {
  ProgramFile& program = Program();
  if (!program.known) {
    char path[MAX_PATH] = {};
    // A length equal to the buffer size means the path was cut; an empty path is used then instead
    // of a partial one.
    DWORD length = GetModuleFileNameA(0, path, sizeof path);
    Split(std::string(path, length < sizeof path ? length : 0), &program);
  }
  return program;
}

}  // namespace

// With null the cache is just emptied, and the next query asks the system again.
void UseProgramFile(const char* system_path) {
  Program() = ProgramFile{};
  if (system_path != nullptr) Split(system_path, &Program());
}

const std::string& EngineBaseDirectory() { return Known().directory; }

const std::string& ProgramBaseName() { return Known().base_name; }

bool IsAbsoluteEngineName(const char* name) {
  // The test for an empty name keeps name[1] from being read past its end. The name must not be
  // null.
  return name[0] == '\\' || name[0] == '/' || (name[0] != 0 && name[1] == ':');
}

const char* CompleteEnginePath(const char* name) {
  static char completed[kEnginePathSize];
  if (name == nullptr) return nullptr;
  std::string path = IsAbsoluteEngineName(name) ? std::string(name) : EngineBaseDirectory() + name;
  // Equal length is refused too, since the terminating zero needs a byte.
  if (path.size() >= sizeof completed) return nullptr;
  for (char& c : path)
    if (c == '/') c = '\\';
  std::memcpy(completed, path.c_str(), path.size() + 1);
  return completed;
}

}  // namespace doudizhu::engine
