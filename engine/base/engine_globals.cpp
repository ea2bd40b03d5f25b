#include "engine/base/engine_globals.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/file/paths.h"

#include <string>

namespace engine {

EngineGlobals& Globals() {
  static EngineGlobals globals;
  return globals;
}

HMODULE GetEngineInstance() { return Globals().module; }

HMODULE ThisModuleHandle() { return sys::CurrentModule(); }

BOOL EngineGlobals::Initialize(HINSTANCE instance) {
  EngineGlobals& g = Globals();
  g.module = instance != 0 ? instance : sys::ProgramModule();
  std::string file = sys::ModuleFileName(g.module);
  size_t cut = FindLastSeparator(file, false);
  CopyText(g.moduleDirectory, sizeof g.moduleDirectory,
           cut == std::string::npos ? std::string_view() : std::string_view(file).substr(0, cut));
  SetBaseDirectory(nullptr);
  return TRUE;
}

bool IsAbsoluteEnginePath(const char* path) {
  if (path == nullptr || path[0] == 0) return false;
  return path[0] == '\\' || path[0] == '/' || path[1] == ':';
}

char* EngineGlobals::MakeFullPath(const char* path, char* out, size_t size) {
  if (path == nullptr || out == nullptr) return nullptr;
  std::string full;
  const char* base = Globals().baseDirectory;
  if (IsAbsoluteEnginePath(path) || base[0] == 0) {
    full = path;
  } else {
    full = base;
    full += '\\';
    full += path;
  }
  for (char& c : full)
    if (c == '/') c = '\\';
  CopyText(out, size, full);
  return out;
}

MemoryBuffer& EngineGlobals::FormatBuffer() {
  thread_local MemoryBuffer buffer;
  return buffer;
}

MemoryBuffer& EngineGlobals::SecondBuffer() {
  thread_local MemoryBuffer buffer;
  return buffer;
}

void EngineGlobals::FreeBuffers() {
  FormatBuffer().Free();
  SecondBuffer().Free();
}

}  // namespace engine
