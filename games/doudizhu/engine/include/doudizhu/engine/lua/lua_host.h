// LuaHost: one Lua 5.1 state for the game client. It runs texts and files,
// reads and writes globals of the basic types, reads a global table into a
// LuaValue tree, registers C functions and calls script functions with
// arguments and results described by a signature ("dd>d"). A stack dump
// goes to "lualog.txt" in the current folder around every call and after
// every table entry read.
//
// Scripts may come from a server: the state offers only the base library
// (without dofile and loadfile), string, table and math; io, os, package
// and debug are not opened, and precompiled chunks are refused everywhere
// (RunString, RunFile, load, loadstring). A host made with limits stops a
// run or call past the instruction budget and fails allocations past the
// memory cap; one without libraries has only the language itself.
#pragma once

#include "common/lua_limits.h"
#include "doudizhu/engine/lua/lua_value.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <lua.hpp>

namespace doudizhu::engine {

inline constexpr const char* kLuaLogFileName = "lualog.txt";
// The log starts afresh once it has grown past this size.
inline constexpr long kLuaLogLimit = 1L << 20;
// At most this many arguments and this many results per call.
inline constexpr int kLuaMaxCallValues = 18;

// A caller's text buffer for an 's' result: the text is cut to fit (never
// inside a double-byte character) and always terminated.
struct LuaTextBuffer {
  char* data;
  size_t size;
};

// One argument or output of LuaHost::Call: an argument for a letter before
// '>' ('d' a number, 'i' an int, 's' a text, 'p' a pointer), an output for
// a letter after it ('d' double*, 'i' int*, 's' std::string* or
// LuaTextBuffer; 'p' takes none).
class LuaCallSlot {
 public:
  enum class Kind { kNumber, kInt, kText, kPointer, kTextBuffer };
  enum class Target { kOther, kDouble, kInt, kString };

  LuaCallSlot(double v) : kind_(Kind::kNumber), number_(v) {}
  LuaCallSlot(float v) : kind_(Kind::kNumber), number_(v) {}
  LuaCallSlot(int v) : kind_(Kind::kInt), number_(v), int_(v) {}
  LuaCallSlot(const char* text) : kind_(Kind::kText), pointer_(const_cast<char*>(text)) {}
  LuaCallSlot(char* text) : kind_(Kind::kText), pointer_(text) {}
  LuaCallSlot(std::nullptr_t) : kind_(Kind::kPointer) {}
  LuaCallSlot(LuaTextBuffer buffer) : kind_(Kind::kTextBuffer), buffer_(buffer) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  LuaCallSlot(T* pointer)
      : kind_(Kind::kPointer), pointer_(const_cast<void*>(static_cast<const volatile void*>(pointer))) {
    if constexpr (std::is_same_v<T, double>) target_ = Target::kDouble;
    if constexpr (std::is_same_v<T, int>) target_ = Target::kInt;
    if constexpr (std::is_same_v<T, std::string>) target_ = Target::kString;
  }

  Kind kind() const { return kind_; }
  Target target() const { return target_; }
  double number() const { return number_; }
  int integer() const { return int_; }
  void* pointer() const { return pointer_; }
  LuaTextBuffer buffer() const { return buffer_; }

 private:
  Kind kind_;
  Target target_ = Target::kOther;
  double number_ = 0;
  int int_ = 0;
  void* pointer_ = nullptr;
  LuaTextBuffer buffer_{nullptr, 0};
};

// A host with the limits of outside scripts: the shared instruction budget
// per run or call and the memory cap, with the safe libraries or none.
enum class LuaLibraries { kSafe, kNone };

class LuaHost {
 public:
  LuaHost();
  LuaHost(const common::LuaLimits& limits, LuaLibraries libraries);
  ~LuaHost();
  LuaHost(const LuaHost&) = delete;
  LuaHost& operator=(const LuaHost&) = delete;

  lua_State* state() const { return state_.get(); }

  // Load and run in protected mode, results left on the stack; on failure
  // the error message is popped and the result is false.
  bool RunString(const char* text);
  bool RunFile(const char* path);

  // The out-value is written only when the global has the type.
  bool GetGlobalInt(const char* name, int* out);
  bool GetGlobalNumber(const char* name, double* out);
  bool GetGlobalBool(const char* name, bool* out);
  bool GetGlobalString(const char* name, std::string* out);  // a number is not a string here

  // False for an empty name.
  bool SetGlobalInt(const char* name, int value);
  bool SetGlobalNumber(const char* name, double value);
  bool SetGlobalBool(const char* name, bool value);
  bool SetGlobalString(const char* name, const char* value);
  bool RegisterFunction(const char* name, lua_CFunction function);

  // The global as a node keyed by its name (tables with their entries);
  // true for every Lua type.
  bool GetGlobalValue(const char* name, LuaValue* out);
  // Reads the table at the top of the stack into `node`'s children, in
  // traversal order; string and number keys only. Not read when the stack
  // already holds 18 values or more (this bounds the nesting).
  bool ReadTable(LuaValue* node);

  // Name under which the metatable of pointer arguments is registered.
  void SetUserTypeName(const char* name);
  const std::string& userTypeName() const { return userTypeName_; }

  // Calls the global function: the signature holds 'd', 'i', 's' and 'p'
  // and at most one '>', at most 18 letters on each side, one value per
  // letter but the 'p' results. A signature or a value that does not fit
  // returns false with the stack as it was. A result of another type than
  // its letter leaves its output untouched.
  template <class... Values>
  bool Call(const char* function, const char* signature, Values&&... values) {
    std::array<LuaCallSlot, sizeof...(Values)> slots{LuaCallSlot(values)...};
    return CallWithSlots(function, signature, slots.data(), slots.size());
  }
  bool CallWithSlots(const char* function, const char* signature, const LuaCallSlot* slots, size_t count);

  // One line per stack value, through LogLine.
  void DumpStack();
  // Only for the registry, environment and globals pseudo-indices: the value
  // and, for a table, its string-keyed entries.
  void DumpTable(int index);
  // Appends the text to "lualog.txt" of the current folder (nothing when it
  // cannot be opened).
  void LogLine(const char* text);

  // Appends every non-empty piece between separators (whole double-byte
  // characters are never taken for a separator).
  static bool SplitText(const char* text, char separator, std::vector<std::string>* pieces);

 private:
  struct StateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
  };
  static void OpenSafeLibraries(lua_State* state);
  // The global at the top of the stack when it has `type`; else popped.
  bool PushGlobal(const char* name, int type);
  bool StoreGlobal(const char* name);

  // Before every run and call: the whole budget again.
  void RestartBudget() {
    if (budget_) budget_->Restart();
  }

  std::unique_ptr<common::LuaBudget> budget_;  // outlives the state
  std::unique_ptr<lua_State, StateCloser> state_;
  std::string userTypeName_;
};

}  // namespace doudizhu::engine
