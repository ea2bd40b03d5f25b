/*
 * Holds a Lua value tree as text nodes, each with a type, a key and a value. A node owns its first
 * child through child_ and its following sibling through next_, so copying, clearing or destroying
 * a node takes in the siblings after it as well. The Find methods search the direct children by
 * key and type and convert the stored text on the way out.
 */
#include "doudizhu/engine/lua/lua_value.h"

#include "doudizhu/engine/base/text_numbers.h"

#include <atomic>
#include <cstring>
#include <lua.hpp>

namespace doudizhu::engine {
namespace {

// Atomic, so nodes may be made and destroyed on several threads without losing count.
std::atomic<int> live_nodes{0};

}  // namespace

LuaValue::LuaValue() { ++live_nodes; }

// Children are still freed by recursion, so the depth of the tree governs stack use here, not its
// width.
LuaValue::~LuaValue() {
  // Siblings are unlinked one by one: a long chain must not recurse.
  while (next_) next_ = std::move(next_->next_);
  --live_nodes;
}

// Delegating to the default constructor counts the copy as a live node.
LuaValue::LuaValue(const LuaValue& other) : LuaValue() { CopyFrom(other); }

LuaValue& LuaValue::operator=(const LuaValue& other) {
  if (this != &other) {
    // If copying throws, this node is still unchanged, since Clear comes after it.
    LuaValue copy(other);  // `other` may live inside this tree
    Clear();
    type = copy.type;
    key = std::move(copy.key);
    value = std::move(copy.value);
    next_ = std::move(copy.next_);
    child_ = std::move(copy.child_);
  }
  return *this;
}

int LuaValue::LiveCount() { return live_nodes.load(); }

void LuaValue::Clear() {
  type = kLuaEmptyNode;
  key.clear();
  value.clear();
  while (next_) next_ = std::move(next_->next_);
  child_.reset();
}

// Siblings are copied in a loop and children by recursion. The target must be a fresh node: links
// that `other` lacks are not reset here.
void LuaValue::CopyFrom(const LuaValue& other) {
  LuaValue* to = this;
  for (const LuaValue* from = &other; from != nullptr; from = from->next_.get()) {
    if (from != &other) {
      to->next_ = std::make_unique<LuaValue>();
      to = to->next_.get();
    }
    to->type = from->type;
    to->key = from->key;
    to->value = from->value;
    if (from->child_) to->child_ = std::make_unique<LuaValue>(*from->child_);
  }
}

// Walks to the end of the child list, so children keep the order of their calls. The tree owns the
// returned node.
LuaValue* LuaValue::AppendChild() {
  std::unique_ptr<LuaValue>* slot = &child_;
  while (*slot) slot = &(*slot)->next_;
  *slot = std::make_unique<LuaValue>();
  return slot->get();
}

LuaValue* LuaValue::InsertNext() {
  auto node = std::make_unique<LuaValue>();
  // The old successor goes behind the new node first: a, c becomes a, new, c.
  node->next_ = std::move(next_);
  next_ = std::move(node);
  return next_.get();
}

bool LuaValue::FirstChild(LuaValue* out) const {
  if (!child_ || out == nullptr) return false;
  *out = *child_;
  return true;
}

// The copy brings its own later siblings along, so `out` can be used for the next step, and may
// even be this node.
bool LuaValue::NextSibling(LuaValue* out) const {
  if (!next_ || out == nullptr) return false;
  *out = *next_;
  return true;
}

// The first child matching both key and type wins; one with the same key but another type is
// passed over.
const LuaValue* LuaValue::FindChild(const char* wanted, uint8_t wanted_type) const {
  if (wanted == nullptr) return nullptr;
  for (const LuaValue* c = child_.get(); c != nullptr; c = c->next_.get())
    if (c->type == wanted_type && c->key == wanted) return c;
  return nullptr;
}

// When it returns false, `out` is untouched, so a caller's default survives.
template <class T, class Convert>
bool LuaValue::FindAs(const char* wanted, uint8_t wanted_type, T* out, Convert convert) const {
  const LuaValue* found = FindChild(wanted, wanted_type);
  if (found == nullptr || out == nullptr) return false;
  *out = convert(*found);
  return true;
}

bool LuaValue::FindTable(const char* wanted, LuaValue* out) const {
  return FindAs(wanted, LUA_TTABLE, out, [](const LuaValue& v) { return v; });
}

bool LuaValue::FindInt(const char* wanted, int* out) const {
  return FindAs(wanted, LUA_TNUMBER, out, [](const LuaValue& v) { return TextToLong(v.value.c_str(), 10); });
}

bool LuaValue::FindNumber(const char* wanted, double* out) const {
  return FindAs(wanted, LUA_TNUMBER, out, [](const LuaValue& v) { return TextToDouble(v.value.c_str()); });
}

bool LuaValue::FindBool(const char* wanted, bool* out) const {
  // The flag is stored as a number in text: "0" reads as false and "1" as true.
  return FindAs(wanted, LUA_TBOOLEAN, out, [](const LuaValue& v) { return TextToLong(v.value.c_str(), 10) != 0; });
}

bool LuaValue::FindString(const char* wanted, std::string* out) const {
  return FindAs(wanted, LUA_TSTRING, out, [](const LuaValue& v) { return v.value; });
}

}  // namespace doudizhu::engine
