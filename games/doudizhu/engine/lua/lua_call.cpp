/*
 * Calls global Lua functions with typed C++ values and copies Lua globals into LuaValue trees. For
 * a call, the signature is parsed and every slot is checked against its letter before the Lua
 * stack is touched; then the arguments are pushed, the function runs protected and its results are
 * written through the remaining slots. A read walks tables recursively, with ReadTable expecting
 * the table on top of the stack. Both CallWithSlots and GetGlobalValue leave the stack as high as
 * they found it.
 */
#include "doudizhu/engine/base/text_numbers.h"
#include "doudizhu/engine/lua/lua_host.h"
#include "platform/kernel/codepage.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace doudizhu::engine {
namespace {

struct Signature {
  std::string_view arguments;
  std::string_view results;
};

// "di>s" gives the arguments "di" and the result "s"; without a '>' there are no results. A second
// '>' or a letter other than d, i, s and p is refused, so later switches can treat their default
// as a known letter.
bool ParseSignature(const char* text, Signature* out) {
  if (text == nullptr) return false;
  std::string_view signature = text;
  size_t arrow = signature.find('>');
  if (arrow != std::string_view::npos && signature.find('>', arrow + 1) != std::string_view::npos) return false;
  if (signature.find_first_not_of("disp>") != std::string_view::npos) return false;
  out->arguments = signature.substr(0, arrow);
  out->results = arrow == std::string_view::npos ? std::string_view() : signature.substr(arrow + 1);
  return out->arguments.size() <= kLuaMaxCallValues && out->results.size() <= kLuaMaxCallValues;
}

bool FitsArgument(char letter, const LuaCallSlot& slot) {
  using Kind = LuaCallSlot::Kind;
  switch (letter) {
    case 'd': return slot.kind() == Kind::kNumber || slot.kind() == Kind::kInt;
    case 'i': return slot.kind() == Kind::kInt;
    case 's': return slot.kind() == Kind::kText;
    default: return slot.kind() == Kind::kPointer || slot.kind() == Kind::kText;
  }
}

bool FitsResult(char letter, const LuaCallSlot& slot) {
  using Target = LuaCallSlot::Target;
  if (letter == 's' && slot.kind() == LuaCallSlot::Kind::kTextBuffer) return true;
  if (slot.kind() != LuaCallSlot::Kind::kPointer || slot.pointer() == nullptr) return false;
  switch (letter) {
    case 'd': return slot.target() == Target::kDouble;
    case 'i': return slot.target() == Target::kInt;
    default: return slot.target() == Target::kString;
  }
}

// One value per letter, but none for a 'p' result.
bool SlotsFit(const Signature& signature, const LuaCallSlot* slots, size_t count) {
  // Arguments and results share one running index: "dp>sp" needs three slots, for d, p and s. The
  // final test refuses surplus slots.
  size_t next = 0;
  for (char letter : signature.arguments)
    if (next >= count || !FitsArgument(letter, slots[next++])) return false;
  for (char letter : signature.results) {
    if (letter == 'p') continue;
    if (next >= count || !FitsResult(letter, slots[next++])) return false;
  }
  return next == count;
}

void PushArgument(lua_State* L, char letter, const LuaCallSlot& slot) {
  switch (letter) {
    case 'd': lua_pushnumber(L, slot.number()); break;
    case 'i': lua_pushinteger(L, slot.integer()); break;
    default: lua_pushstring(L, static_cast<const char*>(slot.pointer())); break;
  }
}

void TakeResult(lua_State* L, int index, char letter, const LuaCallSlot& slot) {
  // A result of another type leaves the caller's variable as it was: the string "12" does not fill
  // a 'd', although a number does fill an 's'.
  int type = lua_type(L, index);
  if (letter == 'd' && type == LUA_TNUMBER) *static_cast<double*>(slot.pointer()) = lua_tonumber(L, index);
  if (letter == 'i' && type == LUA_TNUMBER) *static_cast<int*>(slot.pointer()) = NumberToInt(lua_tonumber(L, index));
  if (letter != 's' || (type != LUA_TSTRING && type != LUA_TNUMBER)) return;
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  if (slot.kind() == LuaCallSlot::Kind::kTextBuffer) {
    LuaTextBuffer buffer = slot.buffer();
    if (buffer.data == nullptr || buffer.size == 0) return;
    size_t kept = platform::SafeCutLength(std::string_view(text, length), buffer.size - 1);
    std::memcpy(buffer.data, text, kept);
    buffer.data[kept] = 0;
  } else {
    static_cast<std::string*>(slot.pointer())->assign(text, length);
  }
}

// The value text of a boolean ("%d" of 0 or 1), a number ("%f") or a string;
// other types have none.
void SetValueText(lua_State* L, int index, LuaValue* node) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN: node->value = lua_toboolean(L, index) ? "1" : "0"; break;
    case LUA_TNUMBER: {
      // Large enough for the longest finite double: 309 digits, a point, six decimals and a sign.
      char number[512];
      std::snprintf(number, sizeof number, "%f", lua_tonumber(L, index));
      node->value = number;
      break;
    }
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      node->value.assign(text, length);
      break;
    }
    default: break;
  }
}

}  // namespace

bool LuaHost::CallWithSlots(const char* function, const char* signature_text, const LuaCallSlot* slots,
                            size_t count) {
  lua_State* L = state();
  Signature signature;
  if (L == nullptr || function == nullptr || !ParseSignature(signature_text, &signature) ||
      !SlotsFit(signature, slots, count))
    return false;
  // Each exit after this point returns to this height, which drops the function, pushed arguments,
  // results or an error message in one step.
  const int base = lua_gettop(L);
  DumpStack();
  lua_getglobal(L, function);
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, base);
    return false;
  }
  size_t next = 0;
  for (char letter : signature.arguments) {
    const LuaCallSlot& slot = slots[next++];
    if (letter == 'p') {
      if (slot.pointer() == nullptr || userTypeName_.empty()) {
        lua_settop(L, base);
        return false;
      }
      void* pointer = slot.pointer();
      // The userdata holds the pointer itself and not a copy of the object, so the object must
      // live as long as the script uses it.
      std::memcpy(lua_newuserdata(L, sizeof pointer), &pointer, sizeof pointer);
      luaL_getmetatable(L, userTypeName_.c_str());
      lua_setmetatable(L, -2);
    } else {
      PushArgument(L, letter, slot);
    }
    if (!lua_checkstack(L, 1)) {
      LogLine("too manyarguments");
      lua_settop(L, base);
      return false;
    }
  }
  const int results = static_cast<int>(signature.results.size());
  RestartBudget();
  if (lua_pcall(L, static_cast<int>(signature.arguments.size()), results, 0) != 0) {
    lua_settop(L, base);
    return false;
  }
  // lua_pcall pads with nil or cuts to exactly `results` values, so with 2 results and a height of
  // 5 the first one is at 4.
  int index = lua_gettop(L) - results + 1;
  for (char letter : signature.results) {
    if (letter != 'p') TakeResult(L, index, letter, slots[next++]);
    ++index;
  }
  DumpStack();
  // TakeResult has copied the texts by now; once popped, Lua strings may be collected.
  lua_settop(L, base);
  return true;
}

bool LuaHost::GetGlobalValue(const char* name, LuaValue* out) {
  lua_State* L = state();
  if (L == nullptr || name == nullptr || out == nullptr) return false;
  out->Clear();
  out->key = name;
  lua_getglobal(L, name);
  int type = lua_type(L, -1);
  out->type = static_cast<uint8_t>(type);
  if (type == LUA_TTABLE) {
    ReadTable(out);
  } else {
    SetValueText(L, -1, out);
  }
  lua_pop(L, 1);
  // A global that does not exist reads as nil and still counts as success.
  return type >= LUA_TNIL && type <= LUA_TTHREAD;
}

bool LuaHost::ReadTable(LuaValue* node) {
  lua_State* L = state();
  // The height limit also bounds the depth: each nested table adds a key and a value to the stack,
  // so the descent into a table that contains itself ends here.
  if (L == nullptr || node == nullptr || !lua_istable(L, -1) || lua_gettop(L) >= kLuaMaxCallValues) return false;
  LuaValue* last = nullptr;
  lua_pushnil(L);
  while (lua_next(L, -2) != 0) {
    int key_type = lua_type(L, -2);
    // Entries with other key types, such as booleans, are left out. The number 1 and the string
    // "1" both become the key "1".
    if (key_type == LUA_TSTRING || key_type == LUA_TNUMBER) {
      LuaValue* child = last == nullptr ? node->AppendChild() : last->InsertNext();
      last = child;
      if (key_type == LUA_TSTRING) {
        size_t length = 0;
        const char* key = lua_tolstring(L, -2, &length);
        child->key.assign(key, length);
      } else {
        // Never lua_tostring on the key: it would change it under lua_next.
        child->key = std::to_string(NumberToInt(lua_tonumber(L, -2)));
      }
      child->type = static_cast<uint8_t>(lua_type(L, -1));
      if (child->type == LUA_TTABLE) {
        ReadTable(child);
      } else {
        SetValueText(L, -1, child);
      }
    }
    // Removes the value only; lua_next needs the key to find the next entry.
    lua_pop(L, 1);
    DumpStack();
  }
  return true;
}

}  // namespace doudizhu::engine
