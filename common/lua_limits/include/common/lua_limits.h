// The limits of a Lua 5.1 state that runs scripts from outside: an
// instruction budget per call (a counting hook) and a memory cap per state
// (a capped allocator), with the settings [LuaScript] InstructionBudget and
// MemoryBytes of the work tree's Settings.ini.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;
struct lua_Debug;

namespace common {

struct LuaLimits {
  uint64_t instructions = 10000000;     // per call
  size_t memory = 16u * 1024u * 1024u;  // per state
};

// [LuaScript] InstructionBudget and MemoryBytes of an INI file; a missing
// file, key or a value that is no positive number keeps the default.
LuaLimits ReadScriptLimits(const std::string& path);
// The limits of the work tree's Settings.ini, read once per process.
const LuaLimits& ScriptLimits();
// Replaces the limits in force (tests); the next budgets use them.
void UseScriptLimits(const LuaLimits& limits);

// The allocator and the hook of one state. The budget outlives its state.
class LuaBudget {
 public:
  explicit LuaBudget(const LuaLimits& limits = ScriptLimits()) : limits_(limits) {}
  LuaBudget(const LuaBudget&) = delete;
  LuaBudget& operator=(const LuaBudget&) = delete;

  // A new state that allocates within the cap and stops a call past the
  // budget with an error; null without memory. Closed with lua_close.
  lua_State* NewState();
  // Before each call: the whole budget again.
  void Restart() { executed_ = 0; }
  size_t used() const { return used_; }
  const LuaLimits& limits() const { return limits_; }

 private:
  static void* Allocate(void* self, void* block, size_t old_size, size_t new_size);
  static void CountHook(lua_State* state, lua_Debug* debug);

  LuaLimits limits_;
  size_t used_ = 0;
  uint64_t executed_ = 0;
};

}  // namespace common
