// One Lua 5.1 state for a desk's label script, sandboxed: text chunks
// only, no file, system, loader or environment functions, an instruction
// budget per call and a memory cap per state.
#pragma once

#include <cstdint>

#include "common/lua_limits.h"

struct lua_State;

namespace TableRoomOne {

// The shared limits of outside scripts ([LuaScript] of Settings.ini).
using common::LuaLimits;
using common::ReadScriptLimits;
using common::ScriptLimits;
using common::UseScriptLimits;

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
  common::LuaBudget budget_;
  lua_State* state_ = nullptr;
};

}  // namespace TableRoomOne
