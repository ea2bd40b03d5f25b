#include "lua_wrapper.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <lua.hpp>

#include "common/settings.h"
#include "platform/kernel/profile.h"

namespace TableRoomOne {

namespace {

constexpr int kHookStep = 1000;  // instructions between two budget checks

std::mutex g_limits_lock;
bool g_limits_loaded = false;
LuaLimits g_limits;

int OpenLibrary(lua_State* state, lua_CFunction open, const char* name) {
  lua_pushcfunction(state, open);
  lua_pushstring(state, name);
  return lua_pcall(state, 1, 0, 0);
}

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
    g_limits = ReadScriptLimits(common::SettingsFilePath());
    g_limits_loaded = true;
  }
  return g_limits;
}

void UseScriptLimits(const LuaLimits& limits) {
  std::lock_guard<std::mutex> guard(g_limits_lock);
  g_limits = limits;
  g_limits_loaded = true;
}

void* CLuaWrapper::Allocate(void* self, void* block, size_t old_size, size_t new_size) {
  auto* wrapper = static_cast<CLuaWrapper*>(self);
  if (new_size == 0) {
    std::free(block);
    wrapper->used_ -= block ? old_size : 0;
    return nullptr;
  }
  const size_t before = block ? old_size : 0;
  if (new_size > before && wrapper->used_ - before + new_size > wrapper->limits_.memory) return nullptr;
  void* grown = std::realloc(block, new_size);
  if (grown) wrapper->used_ = wrapper->used_ - before + new_size;
  return grown;
}

void CLuaWrapper::CountHook(lua_State* state, lua_Debug*) {
  void* self = nullptr;
  lua_getallocf(state, &self);
  auto* wrapper = static_cast<CLuaWrapper*>(self);
  wrapper->executed_ += kHookStep;
  if (wrapper->executed_ > wrapper->limits_.instructions) luaL_error(state, "instruction budget exceeded");
}

CLuaWrapper::CLuaWrapper() : limits_(ScriptLimits()) {
  state_ = lua_newstate(&CLuaWrapper::Allocate, this);
  if (!state_) return;
  if (OpenLibrary(state_, luaopen_base, "") || OpenLibrary(state_, luaopen_string, LUA_STRLIBNAME) ||
      OpenLibrary(state_, luaopen_table, LUA_TABLIBNAME) || OpenLibrary(state_, luaopen_math, LUA_MATHLIBNAME)) {
    lua_close(state_);
    state_ = nullptr;
    return;
  }
  // Loaders of code and files, environments, and what reaches past the
  // memory cap or into the collector.
  for (const char* name : {"load", "loadstring", "dofile", "loadfile", "getfenv", "setfenv", "newproxy",
                           "collectgarbage", "module", "require"}) {
    lua_pushnil(state_);
    lua_setglobal(state_, name);
  }
  lua_getglobal(state_, LUA_STRLIBNAME);
  if (lua_istable(state_, -1)) {
    lua_pushnil(state_);
    lua_setfield(state_, -2, "dump");
  }
  lua_pop(state_, 1);
  lua_sethook(state_, &CLuaWrapper::CountHook, LUA_MASKCOUNT, kHookStep);
}

CLuaWrapper::~CLuaWrapper() {
  if (state_) lua_close(state_);
}

bool CLuaWrapper::DoString(const char* script) {
  const char* error = nullptr;
  int status = 0;
  if (!state_) {
    error = "no script state";
  } else if (!script) {
    error = "no script";
  } else if (script[0] == LUA_SIGNATURE[0]) {
    error = "precompiled chunks are refused";
  } else {
    executed_ = 0;
    status = luaL_loadbuffer(state_, script, std::strlen(script), script);
    if (status == 0) status = lua_pcall(state_, 0, LUA_MULTRET, 0);
    if (status != 0) {
      error = lua_tostring(state_, -1);
      if (!error) error = "(error object is not a string)";
    }
  }
  if (!error) return true;
  std::printf("CLuaWrapper::DoString return Err:%s\n", error);
  std::fflush(stdout);
  if (status != 0) lua_pop(state_, 1);
  return false;
}

bool CLuaWrapper::GetGlobalNumber(const char* name, int32_t* out) {
  if (!state_ || !name) return false;
  lua_getglobal(state_, name);
  const bool number = lua_type(state_, -1) == LUA_TNUMBER;
  if (number && out) *out = static_cast<int32_t>(lua_tointeger(state_, -1));
  lua_pop(state_, 1);
  return number;
}

}  // namespace TableRoomOne
