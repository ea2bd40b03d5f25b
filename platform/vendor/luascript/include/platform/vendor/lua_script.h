// A small binding of Lua 5.1 for scripts that come from outside: a chunk
// run in an environment of its own that holds only the string, table and
// math libraries and the harmless base functions, its globals read as text,
// number or boolean, a global function called with three texts for a
// boolean, and an array of tables read field by field. Errors carry the
// call stack. The state (with whatever limits its allocator and hook set)
// is the caller's, handed over at construction.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

namespace platform::vendor {

class LuaScript {
 public:
  static constexpr size_t kMaxText = 64 * 1024;
  static constexpr const char* kChunkName = "lua_tinker::dobuffer()";

  // Takes the state (closed with the script); null makes a script that
  // runs nothing.
  explicit LuaScript(lua_State* state);
  ~LuaScript();
  LuaScript(const LuaScript&) = delete;
  LuaScript& operator=(const LuaScript&) = delete;

  // Runs the text as a chunk; false with the error in `*error`: a text over
  // 64 KiB or a precompiled chunk, the compiler's message, or a runtime
  // error followed by "\n\t<call stack>" and one line per active function
  // ("->\t" before the innermost, "\t" before the others).
  bool Run(std::string_view text, std::string* error);

  // A global as text ("" unless a string or a number), as a number (0
  // unless a number or a numeric text), as a boolean (false and nil false).
  std::string GetString(const char* name) const;
  double GetNumber(const char* name) const;
  bool GetBoolean(const char* name) const;

  enum class CallStatus { Ok, NotAFunction, Failed };
  struct BooleanCall {
    CallStatus status = CallStatus::Failed;
    bool value = false;  // a boolean's value, else true for a non-zero number
    std::string error;   // as Run's
  };
  BooleanCall CallBoolean(const char* name, const std::string& a, const std::string& b, const std::string& c);

  // For each table at 1 .. the array's length: its fields as texts ("" for
  // a field that is neither a string nor a number, or an entry that is no
  // table).
  std::vector<std::vector<std::string>> ReadTableArray(const char* name, const std::vector<const char*>& fields) const;

 private:
  // Pushes the script's global (nil without a state).
  void PushGlobal(const char* name) const;
  bool Call(int arguments, int results, std::string* error);

  lua_State* state_;
  int environment_ = -2;  // registry reference of the environment table
};

}  // namespace platform::vendor
