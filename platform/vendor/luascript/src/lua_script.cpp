#include "platform/vendor/lua_script.h"

#include <lua.hpp>

#include <cstdio>

namespace platform::vendor {

namespace {

// The base functions a script may use: none reaches files, code loading,
// environments, raw access or the collector.
constexpr const char* kBaseFunctions[] = {"assert", "error", "ipairs", "next",   "pairs",    "pcall", "select",
                                          "tonumber", "tostring", "type",  "unpack", "rawequal", "xpcall"};
constexpr const char* kLibraries[] = {"string", "table", "math"};

// The message handler: the error text and the call stack.
int AddCallStack(lua_State* state) {
  const char* message = lua_tostring(state, 1);
  luaL_Buffer out;
  luaL_buffinit(state, &out);
  luaL_addstring(&out, message != nullptr ? message : "(error object is not a string)");
  luaL_addstring(&out, "\n\t<call stack>");
  lua_Debug frame;
  bool innermost = true;
  for (int level = 1; lua_getstack(state, level, &frame) != 0; ++level) {
    if (lua_getinfo(state, "Sln", &frame) == 0) continue;
    char line[512];
    const char* prefix = innermost ? "->\t" : "\t";
    if (frame.name != nullptr) {
      std::snprintf(line, sizeof line, "\n%s%s() : line %d [%s : line %d]", prefix, frame.name, frame.currentline,
                    frame.short_src, frame.linedefined);
    } else {
      std::snprintf(line, sizeof line, "\n%sunknown : line %d [%s : line %d]", prefix, frame.currentline,
                    frame.short_src, frame.linedefined);
    }
    luaL_addstring(&out, line);
    innermost = false;
  }
  luaL_pushresult(&out);
  return 1;
}

}  // namespace

LuaScript::LuaScript(lua_State* state) : state_(state) {
  if (state_ == nullptr) return;
  luaopen_base(state_);
  luaopen_string(state_);
  luaopen_table(state_);
  luaopen_math(state_);
  lua_settop(state_, 0);
  lua_newtable(state_);  // the environment
  for (const char* name : kBaseFunctions) {
    lua_getglobal(state_, name);
    lua_setfield(state_, -2, name);
  }
  for (const char* name : kLibraries) {
    lua_getglobal(state_, name);
    lua_setfield(state_, -2, name);
  }
  lua_pushvalue(state_, -1);
  lua_setfield(state_, -2, "_G");
  environment_ = luaL_ref(state_, LUA_REGISTRYINDEX);
}

LuaScript::~LuaScript() {
  if (state_ != nullptr) lua_close(state_);
}

bool LuaScript::Call(int arguments, int results, std::string* error) {
  // The function and its arguments are on the top; the handler goes below.
  const int base = lua_gettop(state_) - arguments;
  lua_pushcfunction(state_, &AddCallStack);
  lua_insert(state_, base);
  const int status = lua_pcall(state_, arguments, results, base);
  lua_remove(state_, base);
  if (status == 0) return true;
  if (error != nullptr) {
    const char* text = lua_tostring(state_, -1);
    *error = text != nullptr ? text : (status == LUA_ERRMEM ? "not enough memory" : "error");
  }
  lua_pop(state_, 1);
  return false;
}

bool LuaScript::Run(std::string_view text, std::string* error) {
  if (state_ == nullptr) {
    if (error != nullptr) *error = "no script state";
    return false;
  }
  if (text.size() > kMaxText) {
    if (error != nullptr) *error = "script text too long";
    return false;
  }
  if (!text.empty() && text[0] == LUA_SIGNATURE[0]) {
    if (error != nullptr) *error = "precompiled chunks are not run";
    return false;
  }
  if (luaL_loadbuffer(state_, text.data(), text.size(), kChunkName) != 0) {
    if (error != nullptr) {
      const char* message = lua_tostring(state_, -1);
      *error = message != nullptr ? message : "not enough memory";
    }
    lua_pop(state_, 1);
    return false;
  }
  lua_rawgeti(state_, LUA_REGISTRYINDEX, environment_);
  lua_setfenv(state_, -2);
  return Call(0, 0, error);
}

void LuaScript::PushGlobal(const char* name) const {
  if (state_ == nullptr) return;
  lua_rawgeti(state_, LUA_REGISTRYINDEX, environment_);
  lua_getfield(state_, -1, name);
  lua_remove(state_, -2);
}

std::string LuaScript::GetString(const char* name) const {
  if (state_ == nullptr) return {};
  PushGlobal(name);
  std::string value;
  if (lua_type(state_, -1) == LUA_TSTRING || lua_type(state_, -1) == LUA_TNUMBER) {
    size_t length = 0;
    const char* text = lua_tolstring(state_, -1, &length);
    value.assign(text, length);
  }
  lua_pop(state_, 1);
  return value;
}

double LuaScript::GetNumber(const char* name) const {
  if (state_ == nullptr) return 0;
  PushGlobal(name);
  const double value = lua_isnumber(state_, -1) ? lua_tonumber(state_, -1) : 0;
  lua_pop(state_, 1);
  return value;
}

bool LuaScript::GetBoolean(const char* name) const {
  if (state_ == nullptr) return false;
  PushGlobal(name);
  const bool value = lua_toboolean(state_, -1) != 0;
  lua_pop(state_, 1);
  return value;
}

LuaScript::BooleanCall LuaScript::CallBoolean(const char* name, const std::string& a, const std::string& b,
                                              const std::string& c) {
  BooleanCall call;
  if (state_ == nullptr) return call;
  PushGlobal(name);
  if (!lua_isfunction(state_, -1)) {
    lua_pop(state_, 1);
    call.status = CallStatus::NotAFunction;
    return call;
  }
  for (const std::string* text : {&a, &b, &c}) lua_pushlstring(state_, text->data(), text->size());
  if (!Call(3, 1, &call.error)) return call;
  call.status = CallStatus::Ok;
  call.value = lua_isboolean(state_, -1) ? lua_toboolean(state_, -1) != 0
                                         : (lua_isnumber(state_, -1) && lua_tonumber(state_, -1) != 0);
  lua_pop(state_, 1);
  return call;
}

std::vector<std::vector<std::string>> LuaScript::ReadTableArray(const char* name,
                                                                const std::vector<const char*>& fields) const {
  std::vector<std::vector<std::string>> rows;
  if (state_ == nullptr) return rows;
  PushGlobal(name);
  if (lua_istable(state_, -1)) {
    const size_t count = lua_objlen(state_, -1);
    for (size_t i = 1; i <= count; ++i) {
      lua_rawgeti(state_, -1, static_cast<int>(i));
      std::vector<std::string> row;
      for (const char* field : fields) {
        std::string value;
        if (lua_istable(state_, -1)) {
          lua_pushstring(state_, field);
          lua_rawget(state_, -2);
          if (lua_type(state_, -1) == LUA_TSTRING || lua_type(state_, -1) == LUA_TNUMBER) {
            size_t length = 0;
            const char* text = lua_tolstring(state_, -1, &length);
            value.assign(text, length);
          }
          lua_pop(state_, 1);
        }
        row.push_back(value);
      }
      rows.push_back(row);
      lua_pop(state_, 1);
    }
  }
  lua_pop(state_, 1);
  return rows;
}

}  // namespace platform::vendor
