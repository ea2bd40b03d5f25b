// The engine context: one per engine instance (each program or module
// library that links the engine has its own).
#pragma once

#include "engine/base/memory_buffer.h"
#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

struct EngineGlobals {
  HMODULE module = 0;                  // given to InitEngine, or the program's own
  char moduleDirectory[MAX_PATH] = {};  // directory of the module file, no trailing '\'
  char baseDirectory[MAX_PATH] = {};    // base of relative engine paths
  char enginePath[MAX_PATH] = {};       // last result of MakeEnginePath
  char spare[MAX_PATH] = {};

  // Fills module, moduleDirectory and resets the base directory to it.
  static BOOL Initialize(HINSTANCE instance);

  // A path beginning with '\' or '/' or with a drive letter is copied as it
  // is; any other is the base directory, '\', and the path. '/' becomes '\'.
  // `size` is the capacity of `out`. Null path or out gives null.
  static char* MakeFullPath(const char* path, char* out, size_t size);

  // Text buffers of WriteLog and AlertBox. Each thread has its own, so a
  // returned text stays valid until that thread's next call.
  static MemoryBuffer& FormatBuffer();
  static MemoryBuffer& SecondBuffer();
  static void FreeBuffers();
};

EngineGlobals& Globals();
HMODULE GetEngineInstance();

// Handle of the program or module library that carries this engine
// instance: what a module passes to the engine's start as its instance.
HMODULE ThisModuleHandle();

// Whether a path is absolute for the engine: a drive letter, or a leading
// '\' or '/' (the layer's paths have no drive).
bool IsAbsoluteEnginePath(const char* path);

}  // namespace engine
