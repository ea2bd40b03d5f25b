#include "common/lua_limits.h"

#include <cstdlib>
#include <mutex>

#include <lua.hpp>

#include "common/settings.h"
#include "platform/kernel/profile.h"

namespace common {
namespace {

constexpr int kHookStep = 1000;  // instructions between two budget checks

std::mutex g_limits_lock;
bool g_limits_loaded = false;
LuaLimits g_limits;

// A key's value when it is a positive decimal number, else `fallback`.
uint64_t PositiveValue(const std::string& path, const char* key, uint64_t fallback) {
  char text[32] = {};
  GetPrivateProfileStringA("LuaScript", key, "", text, sizeof text, path.c_str());
  if (text[0] < '0' || text[0] > '9') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return value > 0 && *end == 0 ? value : fallback;
}

}  // namespace

LuaLimits ReadScriptLimits(const std::string& path) {
  LuaLimits limits;
  if (path.empty()) return limits;
  limits.instructions = PositiveValue(path, "InstructionBudget", limits.instructions);
  limits.memory = static_cast<size_t>(PositiveValue(path, "MemoryBytes", limits.memory));
  return limits;
}

const LuaLimits& ScriptLimits() {
  std::lock_guard<std::mutex> guard(g_limits_lock);
  if (!g_limits_loaded) {
    g_limits = ReadScriptLimits(SettingsFilePath());
    g_limits_loaded = true;
  }
  return g_limits;
}

void UseScriptLimits(const LuaLimits& limits) {
  std::lock_guard<std::mutex> guard(g_limits_lock);
  g_limits = limits;
  g_limits_loaded = true;
}

lua_State* LuaBudget::NewState() {
  lua_State* state = lua_newstate(&LuaBudget::Allocate, this);
  if (state != nullptr) lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, kHookStep);
  return state;
}

void* LuaBudget::Allocate(void* self, void* block, size_t old_size, size_t new_size) {
  auto* budget = static_cast<LuaBudget*>(self);
  if (new_size == 0) {
    std::free(block);
    budget->used_ -= block ? old_size : 0;
    return nullptr;
  }
  const size_t before = block ? old_size : 0;
  if (new_size > before && budget->used_ - before + new_size > budget->limits_.memory) return nullptr;
  void* grown = std::realloc(block, new_size);
  if (grown) budget->used_ = budget->used_ - before + new_size;
  return grown;
}

void LuaBudget::CountHook(lua_State* state, lua_Debug*) {
  void* self = nullptr;
  lua_getallocf(state, &self);
  auto* budget = static_cast<LuaBudget*>(self);
  const int step = lua_gethookcount(state);
  budget->executed_ += static_cast<uint64_t>(step);
  if (budget->executed_ > budget->limits_.instructions) {
    // Past the budget every instruction fails, so a pcall in a loop cannot
    // catch the stop for ever.
    if (step != 1) lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, 1);
    luaL_error(state, "instruction budget exceeded");
  }
  // A new call after Restart: the usual step again.
  if (step != kHookStep) lua_sethook(state, &LuaBudget::CountHook, LUA_MASKCOUNT, kHookStep);
}

}  // namespace common
