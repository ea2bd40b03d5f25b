/*
 * Runs label scripts in one Lua state that is created under the budget and opened with four
 * libraries, from which code-loading and similar functions are then taken out. `DoString` leaves a
 * script's globals in the state, and `GetGlobalNumber` reads them afterwards. If setup fails,
 * `state_` is null and both methods return false.
 */
#include "lua_wrapper.h"

#include <cstdio>
#include <cstring>

#include <lua.hpp>

namespace TableRoomOne {

namespace {

// The protected call turns an error while opening, such as reaching the memory cap, into a nonzero
// status.
int OpenLibrary(lua_State* state, lua_CFunction open, const char* name) {
  lua_pushcfunction(state, open);
  lua_pushstring(state, name);
  return lua_pcall(state, 1, 0, 0);
}

}  // namespace

CLuaWrapper::CLuaWrapper() {
  state_ = budget_.NewState();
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
  // `dump` is a field of the string table, not a global, so it needs its own removal.
  lua_getglobal(state_, LUA_STRLIBNAME);
  if (lua_istable(state_, -1)) {
    lua_pushnil(state_);
    lua_setfield(state_, -2, "dump");
  }
  lua_pop(state_, 1);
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
    // Lua 5.1 recognises a binary chunk by this first byte. An empty script passes and runs as an
    // empty chunk.
    error = "precompiled chunks are refused";
  } else {
    budget_.Restart();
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
  // `error` may point into the message on the Lua stack, so the pop comes after printing.
  if (status != 0) lua_pop(state_, 1);
  return false;
}

bool CLuaWrapper::GetGlobalNumber(const char* name, int32_t* out) {
  if (!state_ || !name) return false;
  lua_getglobal(state_, name);
  // The type test refuses numeric strings such as "5", which `lua_isnumber` would accept. `out`
  // stays untouched on failure.
  const bool number = lua_type(state_, -1) == LUA_TNUMBER;
  if (number && out) *out = static_cast<int32_t>(lua_tointeger(state_, -1));
  lua_pop(state_, 1);
  return number;
}

}  // namespace TableRoomOne
