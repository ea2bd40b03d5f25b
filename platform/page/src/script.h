// Page scripts: one Duktape heap per document over the small DOM (elements
// by id, innerHTML, insertAdjacentHTML, style, click handlers, timers,
// window.external, alert and confirm, scroll). Runs on the owner thread.
#pragma once

#include "dom.h"
#include "platform/com/oleauto.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::com {

struct ScriptValue {
  enum class Kind { Undefined, Null, Boolean, Number, String };
  Kind kind = Kind::Undefined;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8

  static ScriptValue Of(double n) {
    ScriptValue v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  static ScriptValue Of(std::string s) {
    ScriptValue v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
  }
};

// VARIANT <-> script value, for window.external and calls from the host.
ScriptValue FromVariant(const VARIANT& v);
void ToVariant(const ScriptValue& value, VARIANT* out);

// What scripts reach outside their heap.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void DomChanged() = 0;
  // The object behind window.external (no reference taken), or null.
  virtual IDispatch* ExternalObject() = 0;
  // alert (confirm = false) and confirm; the answer of confirm.
  virtual bool ShowMessage(const std::string& text, bool confirm) = 0;
  virtual void ScrollWindow(int x, int y) = 0;
  virtual uint32_t AddTimer(uint32_t delay_ms, bool repeat) = 0;
  virtual void RemoveTimer(uint32_t id) = 0;
  virtual void ScriptError(const std::string& message) = 0;
  // document.title was set.
  virtual void TitleChanged() = 0;
  // form.submit() on the form with node id `form`.
  virtual void SubmitForm(uint32_t form) = 0;
};

class Script {
 public:
  Script(ScriptHost& host, Dom& dom);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Runs a program; false (and reported) when it throws or does not parse.
  bool Run(const std::string& code, const std::string& file_name);
  bool HasFunction(const std::string& name);
  // Calls a global function; false when there is none or it throws.
  bool Call(const std::string& name, const std::vector<ScriptValue>& args, ScriptValue* result);
  // A click on the element with node id `node`, bubbling up through its
  // ancestors; true when a handler cancelled the default action.
  bool DispatchClick(uint32_t node);
  // The body's onload attribute, then window.onload.
  void RunOnload();
  // Runs the timer's function or text; `last` forgets it afterwards.
  void RunTimer(uint32_t id, bool last);

  struct Heap;

 private:
  std::unique_ptr<Heap> heap_;
};

}  // namespace platform::com
