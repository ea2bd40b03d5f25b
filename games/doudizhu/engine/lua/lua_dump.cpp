/*
 * Writes the values on a Lua stack, or the entries of one of Lua's pseudo-index tables, to the log
 * as text. DumpStack and DumpTable pick the values, ValueLine and EntryLine format them through
 * Line, and LogLine opens, appends to and closes the log file for each line. No file handle is
 * kept between lines. Both dumps leave the Lua stack at the height they found it.
 */
#include "doudizhu/engine/base/text_numbers.h"
#include "doudizhu/engine/lua/lua_host.h"
#include "platform/kernel/codepage.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace doudizhu::engine {
namespace {

// A dump line in a buffer of 1024 bytes; a longer one is cut there, never
// inside a double-byte character.
std::string Line(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (written < 0) return std::string();
  std::string_view text(buffer, std::strlen(buffer));
  // vsnprintf returns the length the full text would have had, so 1024 or more means the buffer
  // holds just the first 1023 bytes. A text of exactly 1023 bytes still fits whole.
  if (static_cast<size_t>(written) >= sizeof buffer) text = text.substr(0, platform::SafeCutLength(text, text.size()));
  return std::string(text);
}

const char* TypeName(int type) {
  switch (type) {
    case LUA_TNIL: return "LUA_TNIL";
    case LUA_TBOOLEAN: return "LUA_TBOOLEAN";
    case LUA_TLIGHTUSERDATA: return "LUA_TLIGHTUSERDATA";
    case LUA_TNUMBER: return "LUA_TNUMBER";
    case LUA_TSTRING: return "LUA_TSTRING";
    case LUA_TTABLE: return "LUA_TTABLE";
    case LUA_TFUNCTION: return "LUA_TFUNCTION";
    case LUA_TUSERDATA: return "LUA_TUSERDATA";
    // For an index that holds a value, a thread is the one type left after the eight cases above.
    default: return "LUA_TTHREAD";
  }
}

// "---------STACK[i]: type=T" and, for booleans, numbers and strings, "; value=v".
std::string ValueLine(lua_State* L, int index) {
  int type = lua_type(L, index);
  const char* name = TypeName(type);
  switch (type) {
    case LUA_TBOOLEAN:
      return Line("---------STACK[%d]: type=%s; value=%s\n", index, name, lua_toboolean(L, index) ? "true" : "false");
    case LUA_TNUMBER:
      return Line("---------STACK[%d]: type=%s; value=%d\n", index, name, NumberToInt(lua_tonumber(L, index)));
    // lua_tostring is kept for real strings: on a number it would turn the stack value itself into
    // a string.
    case LUA_TSTRING:
      return Line("---------STACK[%d]: type=%s; value=%s\n", index, name, lua_tostring(L, index));
    default:
      return Line("---------STACK[%d]: type=%s\n", index, name);
  }
}

// "---------STACK[i:n]: type=T;key" and, for booleans, numbers and strings, "=v".
std::string EntryLine(lua_State* L, int index, int number, const char* key) {
  // The value to describe must be on top of the stack; `index` and `number` serve as labels only.
  int type = lua_type(L, -1);
  const char* name = TypeName(type);
  switch (type) {
    case LUA_TBOOLEAN:
      return Line("---------STACK[%d:%d]: type=%s;%s=%s\n", index, number, name, key,
                  lua_toboolean(L, -1) ? "true" : "false");
    case LUA_TNUMBER:
      return Line("---------STACK[%d:%d]: type=%s;%s=%d\n", index, number, name, key,
                  NumberToInt(lua_tonumber(L, -1)));
    case LUA_TSTRING:
      return Line("---------STACK[%d:%d]: type=%s;%s=%s\n", index, number, name, key, lua_tostring(L, -1));
    default:
      return Line("---------STACK[%d:%d]: type=%s;%s\n", index, number, name, key);
  }
}

}  // namespace

void LuaHost::DumpStack() {
  lua_State* L = state();
  if (L == nullptr) return;
  // ValueLine pushes nothing, so the top read once at the start holds for the whole loop.
  for (int index = 1, top = lua_gettop(L); index <= top; ++index) LogLine(ValueLine(L, index).c_str());
}

void LuaHost::DumpTable(int index) {
  lua_State* L = state();
  // Pseudo-indices do not shift when values are pushed. The loop below relies on this, as it
  // passes `index` to lua_next while a key lies on the stack.
  if (L == nullptr || (index != LUA_REGISTRYINDEX && index != LUA_ENVIRONINDEX && index != LUA_GLOBALSINDEX)) return;
  // The environment index names the running C function's environment:
  // outside of one there is none to read.
  lua_Debug running;
  if (index == LUA_ENVIRONINDEX && lua_getstack(L, 0, &running) == 0) return;
  LogLine(ValueLine(L, index).c_str());
  if (!lua_istable(L, index)) return;
  int number = 0;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    // The key's type is tested before lua_tostring, which would convert a numeric key in place and
    // confuse the next lua_next. Entries with other keys are skipped and use up no number.
    if (lua_type(L, -2) == LUA_TSTRING) LogLine(EntryLine(L, index, ++number, lua_tostring(L, -2)).c_str());
    // Only the value goes; the key stays as the starting point for lua_next, which removes it
    // itself at the end of the table.
    lua_pop(L, 1);
  }
}

void LuaHost::LogLine(const char* text) {
  if (text == nullptr) return;
  std::FILE* file = std::fopen(kLuaLogFileName, "a+");
  if (file == nullptr) return;
  // The size is tested before writing, so the file can pass the limit by one line; the call after
  // that starts it anew.
  if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) > kLuaLogLimit) {
    std::fclose(file);
    file = std::fopen(kLuaLogFileName, "w");
    if (file == nullptr) return;
  }
  std::fputs(text, file);
  std::fclose(file);
}

}  // namespace doudizhu::engine
