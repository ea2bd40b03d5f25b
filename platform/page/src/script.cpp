/*
 * Runs the scripts of one page in a Duktape heap and ties them to the page's Dom and ScriptHost.
 * Script's entry points go through duk_safe_call into a function that does the work, so an error
 * ends there instead of reaching the fatal handler, and a Watch limits how long page code runs. C
 * functions called by scripts get back to their Heap through HeapOf, which reads the pointer given
 * to the allocator. Wrappers, click handlers and timer callbacks live in the heap stash under node
 * or timer ids, so script objects carry ids and not Node pointers.
 */
#include "script.h"

#include "platform/page/browser.h"
#include "platform/kernel/debug.h"
#include "form.h"
#include "platform/com/text.h"

#include <duktape.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::com {

namespace {

// A page gets at most this much script memory.
constexpr size_t kHeapLimit = 64u << 20;
constexpr uint32_t kDefaultTimeLimitMs = 5000;
// Room in front of each block for its size. Sixteen bytes, more than the size needs, keep the
// pointer handed to Duktape aligned to 16 wherever malloc's is.
constexpr size_t kBlockHeader = 16;

// Duktape treats keys that start with the byte FF as hidden, so page code cannot reach them by
// ordinary property access. The literals are split because the d of dispid would otherwise be read
// as one more hex digit of the escape.
const char kNid[] = "\xFF" "nid";
const char kDispid[] = "\xFF" "dispid";

}  // namespace

// Handed to Duktape as the allocator's user data. The host and the Dom are borrowed and must
// outlive the Script.
struct Script::Heap {
  ScriptHost* host = nullptr;
  Dom* dom = nullptr;  // the document the script belongs to
  duk_context* ctx = nullptr;
  // Sum of the sizes Duktape asked for, without the block headers; this is what kHeapLimit is
  // compared with.
  size_t allocated = 0;
  // While a call from outside runs: when it has run too long (steady clock).
  std::chrono::steady_clock::time_point deadline{};
  bool watched = false;
};

namespace {

std::atomic<uint32_t> g_time_limit_ms{kDefaultTimeLimitMs};

// The outermost call into a heap starts its time limit; calls nested in it
// (a host answering window.external calls the page again) share it.
class Watch {
 public:
  // outer_ is read before watched is set, so a nested Watch sees true, leaves the deadline alone
  // and does not clear the flag when it ends. The limit is loaded once here, so a change counts
  // from the next outermost call.
  explicit Watch(Script::Heap& heap) : heap_(heap), outer_(!heap.watched) {
    if (!outer_) return;
    heap_.watched = true;
    heap_.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_time_limit_ms.load());
  }
  ~Watch() {
    if (outer_) heap_.watched = false;
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

 private:
  Script::Heap& heap_;
  bool outer_;
};

}  // namespace

// Zero brings the default limit back; it does not switch the limit off.
void SetScriptTimeLimit(uint32_t ms) { g_time_limit_ms = ms ? ms : kDefaultTimeLimitMs; }

}  // namespace platform::com

// Asked by the interpreter now and then while a script runs; once true, it
// stays true until the outermost call returns, so the script cannot catch
// its way on.
extern "C" int ComScriptTimedOut(void* udata) {
  const auto* heap = static_cast<const platform::com::Script::Heap*>(udata);
  // Without a Watch, as during set-up, the deadline is stale or unset, so watched is tested first.
  return heap && heap->watched && std::chrono::steady_clock::now() > heap->deadline;
}

namespace platform::com {

namespace {

using Heap = Script::Heap;

// ---- memory -----------------------------------------------------------------

void* HeapAlloc(void* udata, duk_size_t size) {
  Heap* heap = static_cast<Heap*>(udata);
  if (size == 0) return nullptr;
  // On null Duktape collects garbage and tries again, and then raises an error in the script, so
  // running into the limit does not end the process.
  if (heap->allocated + size > kHeapLimit) return nullptr;
  char* block = static_cast<char*>(std::malloc(size + kBlockHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof(size));
  heap->allocated += size;
  return block + kBlockHeader;
}

void HeapFree(void* udata, void* ptr) {
  if (!ptr) return;
  Heap* heap = static_cast<Heap*>(udata);
  // Duktape passes no size when it frees, so the size is read back from the header in front of the
  // block.
  char* block = static_cast<char*>(ptr) - kBlockHeader;
  duk_size_t size;
  std::memcpy(&size, block, sizeof(size));
  heap->allocated -= size;
  std::free(block);
}

void* HeapRealloc(void* udata, void* ptr, duk_size_t size) {
  if (!ptr) return HeapAlloc(udata, size);
  if (size == 0) {
    HeapFree(udata, ptr);
    return nullptr;
  }
  Heap* heap = static_cast<Heap*>(udata);
  char* block = static_cast<char*>(ptr) - kBlockHeader;
  duk_size_t old_size;
  std::memcpy(&old_size, block, sizeof(old_size));
  // Only the growth counts: going from 100 to 160 bytes with 1000 allocated tests 1060 against the
  // limit. On failure the old block and the total stay as they were, which Duktape relies on.
  if (size > old_size && heap->allocated + (size - old_size) > kHeapLimit) return nullptr;
  char* grown = static_cast<char*>(std::realloc(block, size + kBlockHeader));
  if (!grown) return nullptr;
  std::memcpy(grown, &size, sizeof(size));
  heap->allocated = heap->allocated - old_size + size;
  return grown + kBlockHeader;
}

void OnFatal(void*, const char* message) {
  OutputDebugStringA((std::string("page script: fatal: ") + (message ? message : "") + "\n").c_str());
  // Duktape does not allow a fatal handler to return.
  std::abort();
}

Heap* HeapOf(duk_context* ctx) {
  // The user data among the memory functions is the Heap pointer the constructor gave to
  // duk_create_heap.
  duk_memory_functions functions;
  duk_get_memory_functions(ctx, &functions);
  return static_cast<Heap*>(functions.udata);
}

// ---- values -----------------------------------------------------------------

void PushValue(duk_context* ctx, const ScriptValue& v) {
  switch (v.kind) {
    case ScriptValue::Kind::Undefined: duk_push_undefined(ctx); break;
    case ScriptValue::Kind::Null: duk_push_null(ctx); break;
    case ScriptValue::Kind::Boolean: duk_push_boolean(ctx, v.boolean); break;
    case ScriptValue::Kind::Number: duk_push_number(ctx, v.number); break;
    case ScriptValue::Kind::String: duk_push_lstring(ctx, v.text.data(), v.text.size()); break;
  }
}

// Reads without coercing, so no page code runs here. Objects, functions and undefined come back as
// a default ScriptValue.
ScriptValue ReadValue(duk_context* ctx, duk_idx_t index) {
  ScriptValue v;
  switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_NULL: v.kind = ScriptValue::Kind::Null; break;
    case DUK_TYPE_BOOLEAN:
      v.kind = ScriptValue::Kind::Boolean;
      v.boolean = duk_get_boolean(ctx, index);
      break;
    case DUK_TYPE_NUMBER:
      v.kind = ScriptValue::Kind::Number;
      v.number = duk_get_number(ctx, index);
      break;
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* s = duk_get_lstring(ctx, index, &length);
      v.kind = ScriptValue::Kind::String;
      v.text.assign(s, length);
      break;
    }
    default: break;
  }
  return v;
}

// A missing or undefined argument gives empty text, while null gives "null". The conversion
// replaces the value in its stack slot, so it works on a duplicate, and it turns a throwing
// toString into text instead of passing the error on.
std::string ArgText(duk_context* ctx, duk_idx_t index) {
  if (index >= duk_get_top(ctx) || duk_is_undefined(ctx, index)) return {};
  duk_dup(ctx, index);
  const char* s = duk_safe_to_string(ctx, -1);
  std::string text = s ? s : "";
  duk_pop(ctx);
  return text;
}

// Expects the error on top of the stack and leaves it there as text; the caller pops it.
void Report(Heap* heap, duk_context* ctx, const std::string& where) {
  const char* message = duk_safe_to_string(ctx, -1);
  heap->host->ScriptError(where + ": " + (message ? message : "error"));
}

// ---- stash ------------------------------------------------------------------

// Pushes stash[name], making it an empty object first when missing.
void PushStashObject(duk_context* ctx, const char* name) {
  duk_push_heap_stash(ctx);
  // A failed lookup still pushes undefined, hence the pop. After the duplicate the stack holds
  // stash, object, object, so -3 is the stash. In the end only the object is left.
  if (!duk_get_prop_string(ctx, -1, name)) {
    duk_pop(ctx);
    duk_push_object(ctx);
    duk_dup(ctx, -1);
    duk_put_prop_string(ctx, -3, name);
  }
  duk_remove(ctx, -2);
}

// Gives 0 for a value that is no object or has no hidden id, as when a page calls an element
// method with some other `this`. NodeOf turns 0 into null.
uint32_t NidOf(duk_context* ctx, duk_idx_t index) {
  uint32_t nid = 0;
  if (duk_is_object(ctx, index) && duk_get_prop_string(ctx, index, kNid)) nid = duk_get_uint(ctx, -1);
  if (duk_is_object(ctx, index)) duk_pop(ctx);
  return nid;
}

uint32_t ThisNid(duk_context* ctx) {
  duk_push_this(ctx);
  const uint32_t nid = NidOf(ctx, -1);
  duk_pop(ctx);
  return nid;
}

// A wrapper can outlive its node, so the node is looked up again on every call and callers have to
// handle null.
Node* NodeOf(duk_context* ctx, uint32_t nid) { return nid ? (*HeapOf(ctx)->dom).ByNodeId(nid) : nullptr; }

// The element's wrapper, made once per node; null for a missing node.
void PushElement(duk_context* ctx, Node* node) {
  if (!node || node->kind != Node::Kind::Element) {
    duk_push_null(ctx);
    return;
  }
  PushStashObject(ctx, "elements");
  // Handing out the stored wrapper makes two lookups of one element compare equal and keeps the
  // properties scripts have put on it.
  if (duk_get_prop_index(ctx, -1, node->id)) {
    duk_remove(ctx, -2);
    return;
  }
  duk_pop(ctx);
  duk_push_object(ctx);
  duk_push_heap_stash(ctx);
  // The stack is now elements, wrapper, stash, prototype, which makes the wrapper -3.
  duk_get_prop_string(ctx, -1, "proto");
  duk_set_prototype(ctx, -3);
  duk_pop(ctx);
  duk_push_uint(ctx, node->id);
  duk_put_prop_string(ctx, -2, kNid);
  duk_dup(ctx, -1);
  duk_put_prop_index(ctx, -3, node->id);
  duk_remove(ctx, -2);
}

// ---- style ------------------------------------------------------------------

std::string CssName(const std::string& key) {
  // backgroundColor becomes background-color; a name already written that way has no capitals and
  // passes unchanged.
  std::string out;
  for (char c : key) {
    if (c >= 'A' && c <= 'Z') {
      out += '-';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

// "Color: Red; ;width:5px" gives (color, Red) and (width, 5px): parts without a colon are dropped
// and only names are lowercased. The first colon divides, so a value may contain more of them.
std::vector<std::pair<std::string, std::string>> ParseStyle(const std::string& style) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  while (start < style.size()) {
    size_t end = style.find(';', start);
    if (end == std::string::npos) end = style.size();
    const std::string part = style.substr(start, end - start);
    const size_t colon = part.find(':');
    if (colon != std::string::npos) {
      auto trim = [](std::string s) {
        const size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return std::string();
        return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
      };
      out.emplace_back(LowerAscii(trim(part.substr(0, colon))), trim(part.substr(colon + 1)));
    }
    start = end + 1;
  }
  return out;
}

duk_ret_t StyleGet(duk_context* ctx) {
  // (target, key, receiver)
  Node* node = NodeOf(ctx, NidOf(ctx, 0));
  // Returning 0 hands the script undefined; a property that is merely not set gives an empty
  // string further down.
  if (!node || !duk_is_string(ctx, 1)) return 0;
  const std::string name = CssName(duk_get_string(ctx, 1));
  const std::string* style = node->Attribute("style");
  std::string value;
  if (style) {
    for (const auto& [k, v] : ParseStyle(*style)) {
      // No break here: of repeated declarations the last one wins, as in CSS.
      if (k == name) value = v;
    }
  }
  duk_push_lstring(ctx, value.data(), value.size());
  return 1;
}

duk_ret_t StyleSet(duk_context* ctx) {
  // (target, key, value, receiver)
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, NidOf(ctx, 0));
  if (node && duk_is_string(ctx, 1)) {
    const std::string name = CssName(duk_get_string(ctx, 1));
    const std::string value = ArgText(ctx, 2);
    const std::string* style = node->Attribute("style");
    // The whole attribute is parsed, changed and written back. Setting width to 5px on "color:
    // red" gives "color: red; width: 5px;", once the trailing space is cut.
    auto parts = style ? ParseStyle(*style) : std::vector<std::pair<std::string, std::string>>();
    bool found = false;
    for (auto it = parts.begin(); it != parts.end();) {
      // A repeated property is changed in every place. An empty value removes it, and erase
      // already returns the next entry, so the loop goes on without advancing.
      if (it->first == name) {
        found = true;
        if (value.empty()) {
          it = parts.erase(it);
          continue;
        }
        it->second = value;
      }
      ++it;
    }
    if (!found && !value.empty()) parts.emplace_back(name, value);
    std::string text;
    for (const auto& [k, v] : parts) text += k + ": " + v + "; ";
    if (!text.empty()) text.resize(text.size() - 1);
    node->SetAttribute("style", text);
    (*heap->dom).Touch();
    heap->host->DomChanged();
  }
  // A set trap has to answer true even when nothing was changed, or strict-mode code gets a
  // TypeError.
  duk_push_true(ctx);
  return 1;
}

// ---- element prototype ------------------------------------------------------

duk_ret_t ElementId(duk_context* ctx) {
  Node* node = NodeOf(ctx, ThisNid(ctx));
  const std::string* id = node ? node->Attribute("id") : nullptr;
  duk_push_string(ctx, id ? id->c_str() : "");
  return 1;
}

duk_ret_t ElementTagName(duk_context* ctx) {
  Node* node = NodeOf(ctx, ThisNid(ctx));
  std::string tag = node ? node->tag : "";
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  duk_push_string(ctx, tag.c_str());
  return 1;
}

duk_ret_t ElementInnerHtmlGet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, ThisNid(ctx));
  const std::string html = node ? (*heap->dom).InnerHtml(node) : "";
  duk_push_lstring(ctx, html.data(), html.size());
  return 1;
}

duk_ret_t ElementInnerHtmlSet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, ThisNid(ctx));
  if (node) {
    (*heap->dom).SetInnerHtml(node, ArgText(ctx, 0));
    heap->host->DomChanged();
  }
  return 0;
}

// Form controls keep what the user and scripts made of them apart from
// their markup: value, checked and selectedIndex read and write that.
duk_ret_t ElementValueGet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, ThisNid(ctx));
  const std::string value = node ? ControlValue(*heap->dom, *node) : "";
  duk_push_lstring(ctx, value.data(), value.size());
  return 1;
}

duk_ret_t ElementValueSet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  if (Node* node = NodeOf(ctx, ThisNid(ctx))) {
    SetControlValue(*heap->dom, *node, ArgText(ctx, 0));
    heap->host->DomChanged();
  }
  return 0;
}

duk_ret_t ElementCheckedGet(duk_context* ctx) {
  Node* node = NodeOf(ctx, ThisNid(ctx));
  duk_push_boolean(ctx, node && IsChecked(*node));
  return 1;
}

duk_ret_t ElementCheckedSet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  if (Node* node = NodeOf(ctx, ThisNid(ctx))) {
    SetChecked(*heap->dom, *node, duk_to_boolean(ctx, 0));
    heap->host->DomChanged();
  }
  return 0;
}

duk_ret_t ElementSelectedIndexGet(duk_context* ctx) {
  Node* node = NodeOf(ctx, ThisNid(ctx));
  // -1 also answers for elements that are not a select and for nodes no longer found.
  duk_push_int(ctx, node && node->IsElement("select") ? SelectedIndex(*node) : -1);
  return 1;
}

duk_ret_t ElementSelectedIndexSet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, ThisNid(ctx));
  if (node && node->IsElement("select")) {
    SetSelectedIndex(*node, duk_to_int(ctx, 0));
    heap->host->DomChanged();
  }
  return 0;
}

duk_ret_t ElementSubmit(duk_context* ctx) {
  // The id is passed on as it is, and is 0 when `this` is not an element wrapper.
  HeapOf(ctx)->host->SubmitForm(ThisNid(ctx));
  return 0;
}

duk_ret_t ElementInsertAdjacentHtml(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  Node* node = NodeOf(ctx, ThisNid(ctx));
  InsertWhere where;
  // The position is checked before the node matters, so an unknown one is an error even on a
  // wrapper whose node is gone.
  bool bad = !ParseInsertWhere(ArgText(ctx, 0), &where);
  if (!bad && node) {
    bad = !(*heap->dom).InsertHtml(node, where, ArgText(ctx, 1));
    heap->host->DomChanged();
  }
  // Returned as a code, so Duktape raises the error only after this function's strings are
  // destroyed.
  if (bad) return DUK_RET_RANGE_ERROR;
  return 0;
}

duk_ret_t ElementStyle(duk_context* ctx) {
  const uint32_t nid = ThisNid(ctx);
  if (!nid) return 0;
  PushStashObject(ctx, "styles");
  // One proxy is kept for each node, so element.style compares equal from one read to the next.
  if (duk_get_prop_index(ctx, -1, nid)) return 1;
  duk_pop(ctx);
  duk_push_object(ctx);  // target
  // Both traps receive the target as argument 0 and find the node through this id.
  duk_push_uint(ctx, nid);
  duk_put_prop_string(ctx, -2, kNid);
  duk_push_object(ctx);  // handler
  duk_push_c_function(ctx, StyleGet, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_c_function(ctx, StyleSet, 4);
  duk_put_prop_string(ctx, -2, "set");
  // Takes target and handler off the stack and leaves the proxy. After the duplicate, -3 is the
  // styles table.
  duk_push_proxy(ctx, 0);
  duk_dup(ctx, -1);
  duk_put_prop_index(ctx, -3, nid);
  return 1;
}

duk_ret_t ElementOnclickGet(duk_context* ctx) {
  const uint32_t nid = ThisNid(ctx);
  PushStashObject(ctx, "handlers");
  // Pushes undefined when no function was set from script; an onclick attribute in the markup is
  // not looked at here.
  duk_get_prop_index(ctx, -1, nid);
  return 1;
}

duk_ret_t ElementOnclickSet(duk_context* ctx) {
  const uint32_t nid = ThisNid(ctx);
  PushStashObject(ctx, "handlers");
  // There is one slot for each node, so a new function replaces the old one, and any other value,
  // such as null, empties the slot.
  if (duk_is_function(ctx, 0)) {
    duk_dup(ctx, 0);
    duk_put_prop_index(ctx, -2, nid);
  } else {
    duk_del_prop_index(ctx, -1, nid);
  }
  return 0;
}

// addEventListener("click", f) and attachEvent("onclick", f).
duk_ret_t ElementAddListener(duk_context* ctx) {
  const uint32_t nid = ThisNid(ctx);
  std::string type = LowerAscii(ArgText(ctx, 0));
  // "onclick" is cut to "click", so both ways of registering share one list. Other event types are
  // ignored without an error.
  if (type.rfind("on", 0) == 0) type = type.substr(2);
  if (!nid || type != "click" || !duk_is_function(ctx, 1)) return 0;
  PushStashObject(ctx, "listeners");
  if (!duk_get_prop_index(ctx, -1, nid)) {
    duk_pop(ctx);
    duk_push_array(ctx);
    duk_dup(ctx, -1);
    duk_put_prop_index(ctx, -3, nid);
  }
  duk_dup(ctx, 1);
  // With two listeners stored the length is 2, so the new one goes to index 2. Duplicates are not
  // looked for: a function added twice runs twice.
  duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(duk_get_length(ctx, -2)));
  return 0;
}

void DefineAccessor(duk_context* ctx, const char* name, duk_c_function getter, duk_c_function setter) {
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, getter, 0);
  duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_ENUMERABLE;
  if (setter) {
    duk_push_c_function(ctx, setter, 1);
    flags |= DUK_DEFPROP_HAVE_SETTER;
  }
  // Expects the object on top when called. With name, getter and setter pushed it is at -4,
  // without a setter at -3.
  duk_def_prop(ctx, -2 - (setter ? 2 : 1), flags);
}

void DefineMethod(duk_context* ctx, const char* name, duk_c_function f, duk_idx_t args) {
  duk_push_c_function(ctx, f, args);
  duk_put_prop_string(ctx, -2, name);
}

// ---- document and window ----------------------------------------------------

duk_ret_t DocumentGetElementById(duk_context* ctx) {
  PushElement(ctx, (*HeapOf(ctx)->dom).ById(ArgText(ctx, 0)));
  return 1;
}

duk_ret_t DocumentBody(duk_context* ctx) {
  PushElement(ctx, (*HeapOf(ctx)->dom).Body());
  return 1;
}

duk_ret_t DocumentTitle(duk_context* ctx) {
  const std::string title = (*HeapOf(ctx)->dom).Title();
  duk_push_lstring(ctx, title.data(), title.size());
  return 1;
}

duk_ret_t DocumentTitleSet(duk_context* ctx) {
  Heap* heap = HeapOf(ctx);
  (*heap->dom).SetTitle(ArgText(ctx, 0));
  // Two notices go out, since a title is both part of the document and something the host is told
  // of on its own.
  heap->host->DomChanged();
  heap->host->TitleChanged();
  return 0;
}

duk_ret_t WindowAlert(duk_context* ctx) {
  HeapOf(ctx)->host->ShowMessage(ArgText(ctx, 0), false);
  return 0;
}

duk_ret_t WindowConfirm(duk_context* ctx) {
  duk_push_boolean(ctx, HeapOf(ctx)->host->ShowMessage(ArgText(ctx, 0), true));
  return 1;
}

duk_ret_t WindowScroll(duk_context* ctx) {
  // A missing argument or one that is not a number counts as 0.
  const int x = duk_get_int_default(ctx, 0, 0);
  const int y = duk_get_int_default(ctx, 1, 0);
  HeapOf(ctx)->host->ScrollWindow(x, y);
  return 0;
}

duk_ret_t AddTimer(duk_context* ctx, bool repeat) {
  Heap* heap = HeapOf(ctx);
  if (!duk_is_function(ctx, 0) && !duk_is_string(ctx, 0)) return DUK_RET_TYPE_ERROR;
  const double delay = duk_get_number_default(ctx, 1, 0);
  // Negative, NaN and infinite delays become 0, and 2.7 becomes 2. The upper bound keeps the cast
  // in range.
  const uint32_t ms = std::isfinite(delay) && delay > 0 ? static_cast<uint32_t>(std::min(delay, 2147483647.0)) : 0;
  const uint32_t id = heap->host->AddTimer(ms, repeat);
  // The stash keeps the callback from being garbage collected, under the id RunTimer will be
  // given.
  PushStashObject(ctx, "timers");
  duk_dup(ctx, 0);
  duk_put_prop_index(ctx, -2, id);
  duk_push_uint(ctx, id);
  return 1;
}

duk_ret_t WindowSetTimeout(duk_context* ctx) { return AddTimer(ctx, false); }
duk_ret_t WindowSetInterval(duk_context* ctx) { return AddTimer(ctx, true); }

duk_ret_t WindowClearTimer(duk_context* ctx) {
  const uint32_t id = duk_get_uint_default(ctx, 0, 0);
  if (!id) return 0;
  HeapOf(ctx)->host->RemoveTimer(id);
  // Dropping the entry also disarms a late RunTimer, since TimerUnsafe does nothing for an id it
  // cannot find.
  PushStashObject(ctx, "timers");
  duk_del_prop_index(ctx, -1, id);
  return 0;
}

// ---- window.external --------------------------------------------------------

// Invokes member `id` of window.external with the arguments on the stack
// (a method call) or none (a property read); pushes the result or throws.
duk_ret_t InvokeExternal(duk_context* ctx, DISPID id, WORD flags) {
  Heap* heap = HeapOf(ctx);
  HRESULT hr = E_FAIL;
  {
    IDispatch* external = heap->host->ExternalObject();
    if (external) {
      const duk_idx_t count = flags == DISPATCH_METHOD ? duk_get_top(ctx) : 0;
      std::vector<VARIANT> args(static_cast<size_t>(count));
      // COM takes arguments last to first: for f(1, 2, 3) the first goes to slot 3 - 1 - 0 = 2 and
      // the third to slot 0.
      for (duk_idx_t i = 0; i < count; ++i) ToVariant(ReadValue(ctx, i), &args[static_cast<size_t>(count - 1 - i)]);
      DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(count), 0};
      VARIANT result;
      VariantInit(&result);
      EXCEPINFO exception{};
      UINT arg_error = 0;
      // The extra reference keeps the object alive through the call, even if the member it runs
      // makes the host let go of its own.
      external->AddRef();
      hr = external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &exception, &arg_error);
      external->Release();
      // The caller owns the arguments and the exception strings whether or not the call worked;
      // SysFreeString accepts null.
      for (VARIANT& v : args) VariantClear(&v);
      SysFreeString(exception.bstrSource);
      SysFreeString(exception.bstrDescription);
      SysFreeString(exception.bstrHelpFile);
      if (SUCCEEDED(hr)) PushValue(ctx, FromVariant(result));
      VariantClear(&result);
    }
  }
  // The throw can leave by a long jump, which runs no destructors, so it waits until the block
  // holding the argument vector has ended.
  if (FAILED(hr)) {
    duk_push_error_object(ctx, DUK_ERR_ERROR, "window.external call failed (0x%08X)", static_cast<unsigned>(hr));
    return duk_throw(ctx);
  }
  return 1;
}

DISPID DispidOfFunction(duk_context* ctx) {
  // Expects the function on top and pops it together with the id. InvokeExternal then finds only
  // the script's own arguments on the stack and can count them.
  duk_get_prop_string(ctx, -1, kDispid);
  const DISPID id = duk_get_int(ctx, -1);
  duk_pop_2(ctx);
  return id;
}

// external.Name(...): a method call.
duk_ret_t ExternalCall(duk_context* ctx) {
  duk_push_current_function(ctx);
  return InvokeExternal(ctx, DispidOfFunction(ctx), DISPATCH_METHOD);
}

// external.Name used as a value (valueOf, toString): a property read.
duk_ret_t ExternalRead(duk_context* ctx) {
  duk_push_this(ctx);
  // A page can call valueOf with any `this`, and only a function can carry the member's id.
  if (!duk_is_function(ctx, -1)) return DUK_RET_TYPE_ERROR;
  return InvokeExternal(ctx, DispidOfFunction(ctx), DISPATCH_PROPERTYGET);
}

duk_ret_t ExternalGet(duk_context* ctx) {
  // (target, key, receiver)
  Heap* heap = HeapOf(ctx);
  if (!duk_is_string(ctx, 1)) return 0;
  DISPID id = DISPID_UNKNOWN;
  HRESULT hr = E_FAIL;
  {
    IDispatch* external = heap->host->ExternalObject();
    if (external) {
      std::u16string name = Utf8ToUtf16(duk_get_string(ctx, 1));
      LPOLESTR names[1] = {name.data()};
      hr = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    }
  }
  // A name the object does not know reads as undefined, so a page can test whether a member
  // exists.
  if (FAILED(hr) || id == DISPID_UNKNOWN) return 0;
  // GetIDsOfNames does not tell methods from properties, so either comes back as a function.
  // external.Save() invokes a method, while external.Count + 1 goes through valueOf and reads a
  // property.
  duk_push_c_function(ctx, ExternalCall, DUK_VARARGS);
  duk_push_int(ctx, id);
  duk_put_prop_string(ctx, -2, kDispid);
  duk_push_c_function(ctx, ExternalRead, 0);
  duk_put_prop_string(ctx, -2, "valueOf");
  duk_push_c_function(ctx, ExternalRead, 0);
  duk_put_prop_string(ctx, -2, "toString");
  return 1;
}

duk_ret_t WindowExternal(duk_context* ctx) {
  if (!HeapOf(ctx)->host->ExternalObject()) {
    duk_push_null(ctx);
    return 1;
  }
  // The proxy holds no pointer to the host's object; ExternalGet and InvokeExternal ask the host
  // for it at each use.
  duk_push_object(ctx);
  duk_push_object(ctx);
  duk_push_c_function(ctx, ExternalGet, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_proxy(ctx, 0);
  return 1;
}

// ---- click events -----------------------------------------------------------

duk_ret_t EventPreventDefault(duk_context* ctx) {
  duk_push_this(ctx);
  duk_push_false(ctx);
  duk_put_prop_string(ctx, -2, "returnValue");
  return 0;
}

duk_ret_t EventStopPropagation(duk_context* ctx) {
  duk_push_this(ctx);
  duk_push_true(ctx);
  duk_put_prop_string(ctx, -2, "cancelBubble");
  return 0;
}

// Calls the function at -1 with `this` = the element at `this_index` and
// the event at `event_index`; a false answer cancels the default action.
void CallHandler(duk_context* ctx, duk_idx_t this_index, duk_idx_t event_index) {
  Heap* heap = HeapOf(ctx);
  // Both indexes have to count from the bottom of the stack, since each push shifts negative ones.
  // The call replaces function, `this` and argument with one result, which is popped at the end,
  // so the function is consumed.
  duk_dup(ctx, this_index);
  duk_dup(ctx, event_index);
  if (duk_pcall_method(ctx, 1) != DUK_EXEC_SUCCESS) {
    Report(heap, ctx, "click handler");
  } else if (duk_is_boolean(ctx, -1) && !duk_get_boolean(ctx, -1)) {
    duk_push_false(ctx);
    duk_put_prop_string(ctx, event_index, "returnValue");
  }
  duk_pop(ctx);
}

// Compiles an attribute handler ("return false;" and the like) as a
// function of `event`; pushes it, or undefined when it does not compile.
void PushAttributeHandler(duk_context* ctx, const std::string& code) {
  // The line break keeps a trailing // comment in the attribute from swallowing the closing brace.
  // The parentheses make the source an expression whose value is the function.
  const std::string source = "(function(event){" + code + "\n})";
  if (duk_peval_lstring(ctx, source.data(), source.size()) != 0) {
    Report(HeapOf(ctx), ctx, "handler attribute");
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
}

struct ClickArgs {
  uint32_t nid;
  // Stays false when the dispatch itself fails, so the default action goes ahead.
  bool cancelled;
};

duk_ret_t DispatchClickUnsafe(duk_context* ctx, void* udata) {
  ClickArgs* args = static_cast<ClickArgs*>(udata);
  Heap* heap = HeapOf(ctx);
  Dom& dom = (*heap->dom);
  // A click on a text node goes to the nearest element above it.
  Node* target = dom.ByNodeId(args->nid);
  while (target && target->kind != Node::Kind::Element) target = target->parent;
  if (!target) return 0;
  duk_push_object(ctx);  // the event
  const duk_idx_t event = duk_get_top_index(ctx);
  duk_push_string(ctx, "click");
  duk_put_prop_string(ctx, event, "type");
  PushElement(ctx, target);
  duk_dup(ctx, -1);
  duk_put_prop_string(ctx, event, "target");
  duk_put_prop_string(ctx, event, "srcElement");
  duk_push_true(ctx);
  duk_put_prop_string(ctx, event, "returnValue");
  duk_push_false(ctx);
  duk_put_prop_string(ctx, event, "cancelBubble");
  duk_push_c_function(ctx, EventPreventDefault, 0);
  duk_put_prop_string(ctx, event, "preventDefault");
  duk_push_c_function(ctx, EventStopPropagation, 0);
  duk_put_prop_string(ctx, event, "stopPropagation");
  // The event is also reachable as the global `event` while the handlers run, for those that take
  // no parameter.
  duk_push_global_object(ctx);
  duk_dup(ctx, event);
  duk_put_prop_string(ctx, -2, "event");
  duk_pop(ctx);

  // Node ids, since handlers may change the tree under us.
  std::vector<uint32_t> path;
  for (Node* n = target; n && n->kind == Node::Kind::Element; n = n->parent) path.push_back(n->id);
  for (uint32_t nid : path) {
    Node* node = dom.ByNodeId(nid);
    // An earlier handler may have removed this node; the click then goes on with the next one on
    // the path.
    if (!node) continue;
    PushElement(ctx, node);
    const duk_idx_t self = duk_get_top_index(ctx);
    PushStashObject(ctx, "listeners");
    if (duk_get_prop_index(ctx, -1, nid)) {
      // The length is read once, so a listener added to this node during the loop waits for the
      // next click.
      const duk_size_t n = duk_get_length(ctx, -1);
      for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(i));
        if (duk_is_function(ctx, -1)) {
          CallHandler(ctx, self, event);
        } else {
          duk_pop(ctx);
        }
      }
    }
    duk_pop_2(ctx);
    PushStashObject(ctx, "handlers");
    if (duk_get_prop_index(ctx, -1, nid) && duk_is_function(ctx, -1)) {
      CallHandler(ctx, self, event);
    } else {
      duk_pop(ctx);
      // Looked up again because the listeners may have changed the tree. The attribute is used
      // only when no function is stored for the node.
      node = dom.ByNodeId(nid);
      const std::string* code = node ? node->Attribute("onclick") : nullptr;
      if (code) {
        PushAttributeHandler(ctx, *code);
        if (duk_is_function(ctx, -1)) {
          CallHandler(ctx, self, event);
        } else {
          duk_pop(ctx);
        }
      }
    }
    duk_pop_2(ctx);  // handlers, element
    // Read after all handlers of this node have run, so stopping keeps the click from its parents
    // but not from handlers of the same node.
    duk_get_prop_string(ctx, event, "cancelBubble");
    const bool stop = duk_to_boolean(ctx, -1);
    duk_pop(ctx);
    if (stop) break;
  }
  duk_get_prop_string(ctx, event, "returnValue");
  args->cancelled = duk_is_boolean(ctx, -1) && !duk_get_boolean(ctx, -1);
  duk_pop(ctx);
  duk_push_global_object(ctx);
  duk_del_prop_string(ctx, -1, "event");
  // Takes off the global object and the event pushed at the start.
  duk_pop_2(ctx);
  return 0;
}

// ---- set-up -----------------------------------------------------------------

duk_ret_t SetUpUnsafe(duk_context* ctx, void*) {
  duk_push_heap_stash(ctx);
  // The shared prototype of all element wrappers. It has to be in the stash before PushElement
  // makes the first one.
  duk_push_object(ctx);
  DefineAccessor(ctx, "id", ElementId, nullptr);
  DefineAccessor(ctx, "tagName", ElementTagName, nullptr);
  DefineAccessor(ctx, "innerHTML", ElementInnerHtmlGet, ElementInnerHtmlSet);
  DefineAccessor(ctx, "style", ElementStyle, nullptr);
  DefineAccessor(ctx, "onclick", ElementOnclickGet, ElementOnclickSet);
  DefineAccessor(ctx, "value", ElementValueGet, ElementValueSet);
  DefineAccessor(ctx, "checked", ElementCheckedGet, ElementCheckedSet);
  DefineAccessor(ctx, "selectedIndex", ElementSelectedIndexGet, ElementSelectedIndexSet);
  DefineMethod(ctx, "submit", ElementSubmit, 0);
  DefineMethod(ctx, "insertAdjacentHTML", ElementInsertAdjacentHtml, 2);
  DefineMethod(ctx, "addEventListener", ElementAddListener, DUK_VARARGS);
  DefineMethod(ctx, "attachEvent", ElementAddListener, 2);
  duk_put_prop_string(ctx, -2, "proto");
  duk_pop(ctx);

  duk_push_global_object(ctx);
  // The global object refers to itself as window and self, so a page's global functions can also
  // be reached as window.name.
  duk_dup(ctx, -1);
  duk_put_prop_string(ctx, -2, "window");
  duk_dup(ctx, -1);
  duk_put_prop_string(ctx, -2, "self");
  duk_push_object(ctx);
  DefineMethod(ctx, "getElementById", DocumentGetElementById, 1);
  DefineAccessor(ctx, "body", DocumentBody, nullptr);
  DefineAccessor(ctx, "title", DocumentTitle, DocumentTitleSet);
  duk_put_prop_string(ctx, -2, "document");
  DefineMethod(ctx, "alert", WindowAlert, 1);
  DefineMethod(ctx, "confirm", WindowConfirm, 1);
  DefineMethod(ctx, "scroll", WindowScroll, 2);
  DefineMethod(ctx, "scrollTo", WindowScroll, 2);
  DefineMethod(ctx, "setTimeout", WindowSetTimeout, DUK_VARARGS);
  DefineMethod(ctx, "setInterval", WindowSetInterval, DUK_VARARGS);
  DefineMethod(ctx, "clearTimeout", WindowClearTimer, 1);
  DefineMethod(ctx, "clearInterval", WindowClearTimer, 1);
  DefineAccessor(ctx, "external", WindowExternal, nullptr);
  duk_pop(ctx);
  return 0;
}

struct RunArgs {
  const std::string* code;
  const std::string* file;
  bool ok;
};

duk_ret_t RunUnsafe(duk_context* ctx, void* udata) {
  RunArgs* args = static_cast<RunArgs*>(udata);
  duk_push_lstring(ctx, args->file->data(), args->file->size());
  // Compiling takes the file name off the stack and puts the function or an error in its place,
  // and the call does the same with its result. Either way one value is left, which the single pop
  // below removes.
  if (duk_pcompile_lstring_filename(ctx, 0, args->code->data(), args->code->size()) != 0 ||
      duk_pcall(ctx, 0) != DUK_EXEC_SUCCESS) {
    Report(HeapOf(ctx), ctx, *args->file);
    args->ok = false;
  } else {
    args->ok = true;
  }
  duk_pop(ctx);
  return 0;
}

struct CallArgs {
  const std::string* name;
  // Null when only the function's existence is asked, as HasFunction does.
  const std::vector<ScriptValue>* args;
  ScriptValue* result;
  bool found;
  bool ok;
};

duk_ret_t CallUnsafe(duk_context* ctx, void* udata) {
  CallArgs* a = static_cast<CallArgs*>(udata);
  duk_push_global_object(ctx);
  duk_get_prop_lstring(ctx, -1, a->name->data(), a->name->size());
  a->found = duk_is_function(ctx, -1);
  a->ok = false;
  if (!a->found || !a->args) return 0;
  // The global object is passed as `this`, as in a plain call from non-strict code.
  duk_dup(ctx, -2);
  for (const ScriptValue& v : *a->args) PushValue(ctx, v);
  if (duk_pcall_method(ctx, static_cast<duk_idx_t>(a->args->size())) != DUK_EXEC_SUCCESS) {
    Report(HeapOf(ctx), ctx, *a->name);
  } else {
    a->ok = true;
    if (a->result) *a->result = ReadValue(ctx, -1);
  }
  // What is left on the stack is dropped by duk_safe_call, which makes undefined its one result.
  return 0;
}

duk_ret_t OnloadUnsafe(duk_context* ctx, void*) {
  Heap* heap = HeapOf(ctx);
  Node* body = (*heap->dom).Body();
  const std::string* code = body ? body->Attribute("onload") : nullptr;
  duk_push_global_object(ctx);
  const duk_idx_t global = duk_get_top_index(ctx);
  duk_push_object(ctx);  // a plain event
  const duk_idx_t event = duk_get_top_index(ctx);
  // The body attribute comes first and window.onload after it; when both exist, both run.
  if (code) {
    PushAttributeHandler(ctx, *code);
    if (duk_is_function(ctx, -1)) {
      CallHandler(ctx, global, event);
    } else {
      duk_pop(ctx);
    }
  }
  if (duk_get_prop_string(ctx, global, "onload") && duk_is_function(ctx, -1)) {
    CallHandler(ctx, global, event);
  } else {
    duk_pop(ctx);
  }
  duk_pop_2(ctx);
  return 0;
}

struct TimerArgs {
  uint32_t id;
  bool last;
};

duk_ret_t TimerUnsafe(duk_context* ctx, void* udata) {
  const TimerArgs* args = static_cast<TimerArgs*>(udata);
  PushStashObject(ctx, "timers");
  const duk_idx_t timers = duk_get_top_index(ctx);
  if (!duk_get_prop_index(ctx, timers, args->id)) return 0;
  // A timer that will not fire again is forgotten before it runs, so an error in it cannot leave
  // it behind. The callback itself stays alive on the stack.
  if (args->last) duk_del_prop_index(ctx, timers, args->id);
  if (duk_is_function(ctx, -1)) {
    duk_push_global_object(ctx);
    if (duk_pcall_method(ctx, 0) != DUK_EXEC_SUCCESS) Report(HeapOf(ctx), ctx, "timer");
  } else if (duk_is_string(ctx, -1)) {
    // A timer given as text is compiled and run here each time it fires.
    if (duk_peval(ctx) != 0) Report(HeapOf(ctx), ctx, "timer");
  }
  return 0;
}

}  // namespace

Script::Script(ScriptHost& host, Dom& dom) : heap_(std::make_unique<Heap>()) {
  heap_->host = &host;
  heap_->dom = &dom;
  // Duktape allocates through the Heap while it creates its own, so the Heap has to exist first.
  // On failure ctx is null, which the other methods test for.
  heap_->ctx = duk_create_heap(HeapAlloc, HeapRealloc, HeapFree, heap_.get(), OnFatal);
  if (heap_->ctx && duk_safe_call(heap_->ctx, SetUpUnsafe, nullptr, 0, 1) != DUK_EXEC_SUCCESS) {
    host.ScriptError("script engine set-up failed");
  }
  // duk_safe_call leaves the one value it was asked for whether it worked or not, so the pop is
  // not conditional.
  if (heap_->ctx) duk_pop(heap_->ctx);
}

Script::~Script() {
  // Destroying the heap calls HeapFree, which still needs heap_; members are destroyed only after
  // this body.
  if (heap_->ctx) duk_destroy_heap(heap_->ctx);
}

bool Script::Run(const std::string& code, const std::string& file_name) {
  if (!heap_->ctx) return false;
  RunArgs args{&code, &file_name, false};
  const Watch watch(*heap_);
  // Catches errors raised outside the protected calls in RunUnsafe, for instance when memory runs
  // out there.
  if (duk_safe_call(heap_->ctx, RunUnsafe, &args, 0, 1) != DUK_EXEC_SUCCESS) args.ok = false;
  duk_pop(heap_->ctx);
  return args.ok;
}

bool Script::HasFunction(const std::string& name) {
  if (!heap_->ctx) return false;
  CallArgs args{&name, nullptr, nullptr, false, false};
  duk_safe_call(heap_->ctx, CallUnsafe, &args, 0, 1);
  duk_pop(heap_->ctx);
  return args.found;
}

bool Script::Call(const std::string& name, const std::vector<ScriptValue>& values, ScriptValue* result) {
  if (!heap_->ctx) return false;
  CallArgs args{&name, &values, result, false, false};
  const Watch watch(*heap_);
  if (duk_safe_call(heap_->ctx, CallUnsafe, &args, 0, 1) != DUK_EXEC_SUCCESS) args.ok = false;
  duk_pop(heap_->ctx);
  // False covers both a missing function and one that threw; result is written only when the call
  // succeeded.
  return args.found && args.ok;
}

bool Script::DispatchClick(uint32_t node) {
  if (!heap_->ctx) return false;
  ClickArgs args{node, false};
  const Watch watch(*heap_);
  duk_safe_call(heap_->ctx, DispatchClickUnsafe, &args, 0, 1);
  duk_pop(heap_->ctx);
  // True tells the caller that a handler cancelled the default action.
  return args.cancelled;
}

void Script::RunOnload() {
  if (!heap_->ctx) return;
  const Watch watch(*heap_);
  duk_safe_call(heap_->ctx, OnloadUnsafe, nullptr, 0, 1);
  duk_pop(heap_->ctx);
}

void Script::RunTimer(uint32_t id, bool last) {
  if (!heap_->ctx) return;
  TimerArgs args{id, last};
  const Watch watch(*heap_);
  duk_safe_call(heap_->ctx, TimerUnsafe, &args, 0, 1);
  duk_pop(heap_->ctx);
}

ScriptValue FromVariant(const VARIANT& given) {
  VARIANT v;
  VariantInit(&v);
  // Follows a by-reference variant to its value and makes a copy, so the VariantClear at the end
  // does not touch the caller's.
  if (FAILED(VariantCopyInd(&v, &given))) return {};
  ScriptValue out;
  switch (v.vt) {
    case VT_NULL:
      out.kind = ScriptValue::Kind::Null;
      break;
    case VT_BOOL:
      out.kind = ScriptValue::Kind::Boolean;
      out.boolean = v.boolVal != VARIANT_FALSE;
      break;
    case VT_BSTR:
      out = ScriptValue::Of(BstrToUtf8(v.bstrVal));
      break;
    case VT_EMPTY:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      break;
    default: {
      VARIANT number;
      VariantInit(&number);
      // Integers, dates and other types that convert become a double; what does not convert stays
      // a default ScriptValue.
      if (SUCCEEDED(VariantChangeType(&number, &v, 0, VT_R8))) out = ScriptValue::Of(number.dblVal);
      break;
    }
  }
  VariantClear(&v);
  return out;
}

void ToVariant(const ScriptValue& value, VARIANT* out) {
  VariantInit(out);
  switch (value.kind) {
    case ScriptValue::Kind::Undefined:
      break;
    case ScriptValue::Kind::Null:
      out->vt = VT_NULL;
      break;
    case ScriptValue::Kind::Boolean:
      out->vt = VT_BOOL;
      out->boolVal = value.boolean ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case ScriptValue::Kind::Number:
      // 3.0 goes out as VT_I4 and 2.5 as VT_R8. NaN is not equal to itself and so takes the second
      // way, and the bound keeps the cast to LONG in range.
      if (std::nearbyint(value.number) == value.number && std::fabs(value.number) <= 2147483647.0) {
        out->vt = VT_I4;
        out->lVal = static_cast<LONG>(value.number);
      } else {
        out->vt = VT_R8;
        out->dblVal = value.number;
      }
      break;
    case ScriptValue::Kind::String:
      out->vt = VT_BSTR;
      // The string is newly allocated, so the caller has to clear the variant, as InvokeExternal
      // does.
      out->bstrVal = Utf8ToBstr(value.text);
      break;
  }
}

}  // namespace platform::com
