/*
 * Owns a Lua state and offers the engine a narrow way to use it: run source text or a file, read
 * and write globals of a given type, and register C functions. Getters go through PushGlobal and
 * pop what it left; setters push a value that StoreGlobal pops. Compiled chunks are refused both
 * in the run methods and in the script-side loadstring and load that replace Lua's own. The state
 * may be null after a failed creation, so methods test it before use.
 */
#include "doudizhu/engine/lua/lua_host.h"

#include "doudizhu/engine/base/text_numbers.h"
#include "engine/file/file_stream.h"
#include "platform/kernel/codepage.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace doudizhu::engine {
namespace {

// Lua picks its binary loader by this first byte alone, so one byte decides here too. The length
// test comes first because an empty chunk has no byte to read.
bool IsPrecompiled(const char* chunk, size_t length) { return length > 0 && chunk[0] == LUA_SIGNATURE[0]; }

// loadstring(text [, chunkname]) for source text only.
int LoadStringText(lua_State* state) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, 1, &length);
  // Without a name the text itself names the chunk, as in Lua's own loadstring.
  const char* name = luaL_optstring(state, 2, text);
  if (IsPrecompiled(text, length)) {
    lua_pushnil(state);
    lua_pushliteral(state, "precompiled chunks are not accepted");
    return 2;
  }
  if (luaL_loadbuffer(state, text, length, name) == 0) return 1;
  lua_pushnil(state);
  // The failed load left its message on top; moving the nil below it gives the order nil, message.
  lua_insert(state, -2);
  return 2;
}

// load(function [, chunkname]) for source text only: the pieces are joined
// first, then loaded like loadstring.
int LoadPiecesText(lua_State* state) {
  luaL_checktype(state, 1, LUA_TFUNCTION);
  const char* name = luaL_optstring(state, 2, "=(load)");
  // Exactly two slots remain, whether the name was missing or extra arguments came, so the joined
  // text lands at index 3.
  lua_settop(state, 2);
  lua_pushliteral(state, "");  // the joined text, at index 3
  for (;;) {
    lua_pushvalue(state, 1);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1)) {
      lua_pop(state, 1);
      break;
    }
    // lua_isstring also accepts numbers, so a reader may return one and it is joined as text.
    if (!lua_isstring(state, -1)) return luaL_error(state, "reader function must return a string");
    if (lua_objlen(state, -1) == 0) {
      lua_pop(state, 1);
      break;
    }
    // Replaces the old text and the new piece by their join, again at index 3: "return " and "1"
    // become "return 1".
    lua_concat(state, 2);
  }
  // Passing the joined text through LoadStringText applies the test for compiled chunks to it as a
  // whole.
  lua_pushcfunction(state, LoadStringText);
  lua_pushvalue(state, 3);
  lua_pushstring(state, name);
  // Two results are requested, but a successful load returns one. Lua fills the second with nil,
  // which is popped below to leave the function on top.
  lua_call(state, 2, 2);
  if (lua_isnil(state, -2)) return 2;  // nil and the message
  lua_pop(state, 1);
  return 1;
}

// Lua's library openers are C functions to be called through Lua with the library name as
// argument. The call is unprotected, so an error in it does not come back as a result.
void OpenLibrary(lua_State* state, lua_CFunction open, const char* name) {
  lua_pushcfunction(state, open);
  lua_pushstring(state, name);
  lua_call(state, 1, 0);
}

}  // namespace

LuaHost::LuaHost() : state_(luaL_newstate()) { OpenSafeLibraries(state_.get()); }

// NewState is called on budget_, so budget_ must be declared before state_ in the class: members
// are initialised in declaration order. With a choice other than kSafe the state starts with no
// libraries.
LuaHost::LuaHost(const common::LuaLimits& limits, LuaLibraries libraries)
    : budget_(std::make_unique<common::LuaBudget>(limits)), state_(budget_->NewState()) {
  if (libraries == LuaLibraries::kSafe) OpenSafeLibraries(state_.get());
}

void LuaHost::OpenSafeLibraries(lua_State* L) {
  if (L == nullptr) return;
  OpenLibrary(L, luaopen_base, "");
  OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
  OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
  OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
  // luaopen_base installs these file loaders as well as its own loadstring and load, so removal
  // and replacement must follow it.
  for (const char* removed : {"dofile", "loadfile"}) {
    lua_pushnil(L);
    lua_setglobal(L, removed);
  }
  lua_register(L, "loadstring", LoadStringText);
  lua_register(L, "load", LoadPiecesText);
}

LuaHost::~LuaHost() = default;

bool LuaHost::RunString(const char* text) {
  lua_State* L = state();
  if (L == nullptr || text == nullptr) return false;
  size_t length = std::strlen(text);
  if (IsPrecompiled(text, length)) return false;
  RestartBudget();
  // A failed load and a failed run each leave one message, so a single pop fits both. On success
  // the values the chunk returned stay on the stack.
  if (luaL_loadbuffer(L, text, length, text) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
    lua_pop(L, 1);
    return false;
  }
  return true;
}

bool LuaHost::RunFile(const char* path) {
  lua_State* L = state();
  std::vector<uint8_t> content;
  if (L == nullptr || path == nullptr || !::engine::ReadWholeFile(path, &content)) return false;
  const char* chunk = reinterpret_cast<const char*>(content.data());
  if (IsPrecompiled(chunk, content.size())) return false;
  // The leading "@" tells Lua that the chunk name is a file name, so error messages quote the path
  // instead of source text.
  std::string name = std::string("@") + path;
  RestartBudget();
  if (luaL_loadbuffer(L, chunk, content.size(), name.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
    lua_pop(L, 1);
    return false;
  }
  return true;
}

// On true the value is on top and the caller must pop it; on false the stack is as before. The
// type must match exactly, so a string "5" is not found as a number.
bool LuaHost::PushGlobal(const char* name, int type) {
  lua_State* L = state();
  if (L == nullptr || name == nullptr) return false;
  lua_getglobal(L, name);
  if (lua_type(L, -1) == type) return true;
  lua_pop(L, 1);
  return false;
}

bool LuaHost::GetGlobalInt(const char* name, int* out) {
  if (!PushGlobal(name, LUA_TNUMBER)) return false;
  // With a null `out` the call just tells whether a global of this type exists.
  if (out != nullptr) *out = NumberToInt(lua_tonumber(state(), -1));
  lua_pop(state(), 1);
  return true;
}

bool LuaHost::GetGlobalNumber(const char* name, double* out) {
  if (!PushGlobal(name, LUA_TNUMBER)) return false;
  if (out != nullptr) *out = lua_tonumber(state(), -1);
  lua_pop(state(), 1);
  return true;
}

bool LuaHost::GetGlobalBool(const char* name, bool* out) {
  if (!PushGlobal(name, LUA_TBOOLEAN)) return false;
  if (out != nullptr) *out = lua_toboolean(state(), -1) != 0;
  lua_pop(state(), 1);
  return true;
}

bool LuaHost::GetGlobalString(const char* name, std::string* out) {
  if (!PushGlobal(name, LUA_TSTRING)) return false;
  size_t length = 0;
  const char* text = lua_tolstring(state(), -1, &length);
  // The characters belong to the Lua string, so they are copied before the pop. Using the length
  // keeps zero bytes inside the text.
  if (out != nullptr) out->assign(text, length);
  lua_pop(state(), 1);
  return true;
}

// Takes the value off the top of the stack. Callers must have checked state and name already.
bool LuaHost::StoreGlobal(const char* name) {
  lua_setglobal(state(), name);
  return true;
}

bool LuaHost::SetGlobalInt(const char* name, int value) {
  if (state() == nullptr || name == nullptr || name[0] == 0) return false;
  lua_pushinteger(state(), value);
  return StoreGlobal(name);
}

bool LuaHost::SetGlobalNumber(const char* name, double value) {
  if (state() == nullptr || name == nullptr || name[0] == 0) return false;
  lua_pushnumber(state(), value);
  return StoreGlobal(name);
}

bool LuaHost::SetGlobalBool(const char* name, bool value) {
  if (state() == nullptr || name == nullptr || name[0] == 0) return false;
  lua_pushboolean(state(), value ? 1 : 0);
  return StoreGlobal(name);
}

bool LuaHost::SetGlobalString(const char* name, const char* value) {
  if (state() == nullptr || name == nullptr || name[0] == 0) return false;
  // lua_pushstring turns a null value into nil, so this clears the global and still returns true.
  lua_pushstring(state(), value);
  return StoreGlobal(name);
}

bool LuaHost::RegisterFunction(const char* name, lua_CFunction function) {
  if (state() == nullptr || name == nullptr || name[0] == 0) return false;
  lua_pushcclosure(state(), function, 0);
  return StoreGlobal(name);
}

void LuaHost::SetUserTypeName(const char* name) { userTypeName_ = name != nullptr ? name : ""; }

// Adds the non-empty pieces to what `pieces` already holds: "a,,b" split at ',' adds "a" and "b".
// The walk goes by whole characters, so a separator byte that is the second half of a double-byte
// character does not split.
bool LuaHost::SplitText(const char* text, char separator, std::vector<std::string>* pieces) {
  if (text == nullptr || pieces == nullptr) return true;
  std::string_view rest = text;
  size_t start = 0;
  // The loop also visits the position just past the end, which acts as a last separator and
  // delivers the final piece.
  for (size_t at = 0; at <= rest.size();) {
    size_t length = at < rest.size() ? platform::CharLength(rest, at) : 1;
    if (at == rest.size() || (length == 1 && rest[at] == separator)) {
      if (at > start) pieces->emplace_back(rest.substr(start, at - start));
      start = at + 1;
    }
    at += length;
  }
  return true;
}

}  // namespace doudizhu::engine
