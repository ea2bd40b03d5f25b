// LuaValue: one node of a tree of Lua values read from a script state: the
// Lua type, the key and value texts, the next sibling and the first child.
// Copying a node copies its children and the siblings after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace doudizhu::engine {

inline constexpr uint8_t kLuaEmptyNode = 255;

class LuaValue {
 public:
  LuaValue();
  ~LuaValue();
  LuaValue(const LuaValue& other);
  LuaValue& operator=(const LuaValue& other);

  // Nodes alive in the process.
  static int LiveCount();

  // Back to an empty node: no key, no value, no children, no siblings.
  void Clear();

  uint8_t type = kLuaEmptyNode;  // Lua type number 0 to 8, or kLuaEmptyNode
  std::string key;
  std::string value;

  LuaValue* next() const { return next_.get(); }
  LuaValue* child() const { return child_.get(); }
  // Appends a node after the last child and returns it.
  LuaValue* AppendChild();
  // Puts a new node right after this one (before its former next sibling)
  // and returns it: appending to a known last node without a walk.
  LuaValue* InsertNext();

  // Copies of the first child and of the next sibling; false when there is none.
  bool FirstChild(LuaValue* out) const;
  bool NextSibling(LuaValue* out) const;
  // Look-ups among the children by exact key; the first match wins and the
  // child must have the type asked for.
  bool FindTable(const char* key, LuaValue* out) const;
  bool FindInt(const char* key, int* out) const;
  bool FindNumber(const char* key, double* out) const;
  bool FindBool(const char* key, bool* out) const;
  bool FindString(const char* key, std::string* out) const;

 private:
  const LuaValue* FindChild(const char* key, uint8_t type) const;
  template <class T, class Convert>
  bool FindAs(const char* key, uint8_t type, T* out, Convert convert) const;
  void CopyFrom(const LuaValue& other);

  std::unique_ptr<LuaValue> next_;
  std::unique_ptr<LuaValue> child_;
};

}  // namespace doudizhu::engine
