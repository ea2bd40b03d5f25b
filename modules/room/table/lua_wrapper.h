// One Lua 5.1 state for a desk's label script, sandboxed: text chunks
// only, no file, system, loader or environment functions, an instruction
// budget per call and a memory cap per state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace TableRoomOne {

struct LuaLimits {
  uint64_t instructions = 10000000;      // per DoString
  size_t memory = 16u * 1024u * 1024u;   // per state
};

// [LuaScript] InstructionBudget and MemoryBytes of an INI file; a missing
// file, key or a value that is no positive number keeps the default.
LuaLimits ReadScriptLimits(const std::string& path);
// The limits of the work tree's Settings.ini, read once per process.
const LuaLimits& ScriptLimits();
// Replaces the limits in force (tests); the next states use them.
void UseScriptLimits(const LuaLimits& limits);

class CLuaWrapper {
 public:
  CLuaWrapper();
  ~CLuaWrapper();
  CLuaWrapper(const CLuaWrapper&) = delete;
  CLuaWrapper& operator=(const CLuaWrapper&) = delete;

  // True when the chunk compiled and ran; otherwise writes
  // "CLuaWrapper::DoString return Err:<message>\n" to standard output.
  bool DoString(const char* script);
  // True with the value when the global is a number (converted as Lua
  // converts numbers to integers).
  bool GetGlobalNumber(const char* name, int32_t* out);

 private:
  static void* Allocate(void* self, void* block, size_t old_size, size_t new_size);
  static void CountHook(lua_State* state, lua_Debug* debug);

  lua_State* state_ = nullptr;
  LuaLimits limits_;
  size_t used_ = 0;
  uint64_t executed_ = 0;
};

}  // namespace TableRoomOne
