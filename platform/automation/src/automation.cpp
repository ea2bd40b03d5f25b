// Desktop automation: windows, elements, input and waits over the window
// layer's automation requests.
#include "platform/automation/automation.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"
#include "platform/kernel/codepage.h"
#include "platform/user/messages.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace platform::automation {
namespace {

std::string Hex(HWND hwnd) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08x", hwnd);
  return text;
}

std::string RectText(const RECT& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "]";
}

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_INVALID_WINDOW_HANDLE: return "no such window (or its process is gone)";
    case ERROR_TIMEOUT: return "the window's thread did not answer in time";
    case ERROR_INVALID_DATA: return "the describe hook failed";
    case ERROR_INSUFFICIENT_BUFFER: return "the describe answer is too big";
    case ERROR_INVALID_PARAMETER: return "bad input action";
    case ERROR_ACCESS_DENIED: return "refused";
    default: return "error " + std::to_string(error);
  }
}

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

Status Inject(HWND hwnd, const user::InputAction& action) {
  if (user::InjectInput(hwnd, action)) return Status();
  return Status::Fail("input to " + Hex(hwnd) + ": " + ErrorText(GetLastError()));
}

user::InputAction Mouse(user::InputKind kind, POINT point, MouseButton button,
                        Coordinates in = Coordinates::Client) {
  user::InputAction a;
  a.kind = kind;
  a.client = in == Coordinates::Client;
  a.point = point;
  a.button = button;
  return a;
}

user::InputAction Key(user::InputKind kind, UINT vk) {
  user::InputAction a;
  a.kind = kind;
  a.vk = vk;
  return a;
}

RECT JsonRect(const Json::Value& v) {
  if (!v.isArray() || v.size() != 4) return {};
  return {v[0].asInt(), v[1].asInt(), v[2].asInt(), v[3].asInt()};
}

Element ElementFromJson(const Json::Value& v, HWND window) {
  Element e;
  e.kind = platform::Utf8ToGbk(v["kind"].asString());
  e.name = platform::Utf8ToGbk(v["name"].asString());
  e.has_text = v.isMember("text");
  if (e.has_text) e.text = platform::Utf8ToGbk(v["text"].asString());
  e.window = window;
  e.rect = JsonRect(v["rect"]);
  e.visible = v["visible"].asBool();
  e.enabled = v["enabled"].asBool();
  e.hovered = v["hovered"].asBool();
  e.pressed = v["pressed"].asBool();
  for (const Json::Value& c : v["children"]) e.children.push_back(ElementFromJson(c, window));
  return e;
}

// The window's own describe answer, parsed.
Result<Description> DescribeOne(HWND hwnd, DWORD timeout_ms) {
  std::string json;
  if (!user::DescribeWindow(hwnd, &json, timeout_ms)) {
    return Result<Description>::Fail("describe " + Hex(hwnd) + ": " + ErrorText(GetLastError()));
  }
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(json);
  if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) {
    return Result<Description>::Fail("describe " + Hex(hwnd) + ": unreadable answer: " + errors);
  }
  Description d;
  d.hwnd = hwnd;
  d.class_name = platform::Utf8ToGbk(root["class"].asString());
  d.text = platform::Utf8ToGbk(root["text"].asString());
  d.hooked = root["hook"].asBool();
  for (const Json::Value& e : root["elements"]) d.elements.push_back(ElementFromJson(e, hwnd));
  d.json = std::move(json);
  return d;
}

// A child window as an element of `outer` (its rectangle in outer's client
// coordinates), holding what its own hook reports and its own children.
Element ChildElement(const Window& child, const RECT& outer_client, const std::vector<Window>& all,
                     DWORD timeout_ms) {
  Element e;
  e.kind = child.class_name;
  e.has_text = true;
  e.text = child.text;
  e.window = 0;
  e.rect = {child.window.left - outer_client.left, child.window.top - outer_client.top,
            child.window.right - outer_client.left, child.window.bottom - outer_client.top};
  e.visible = child.visible;
  e.enabled = child.enabled;
  e.child_window = child.hwnd;
  e.control_id = child.id;
  if (auto inner = DescribeOne(child.hwnd, timeout_ms); inner && inner->hooked) e.children = inner->elements;
  for (const Window& w : all) {
    if (w.parent == child.hwnd) e.children.push_back(ChildElement(w, child.client, all, timeout_ms));
  }
  return e;
}

// A visible-only search does not go below a hidden element: nothing inside
// it can be seen, whatever its own flag says.
void FindIn(const std::vector<Element>& elements, const ElementQuery& q, std::vector<const Element*>* out,
            bool first_only) {
  for (const Element& e : elements) {
    if (first_only && !out->empty()) return;
    if (q.visible && !e.visible) continue;
    if (Matches(e, q)) out->push_back(&e);
    FindIn(e.children, q, out, first_only);
  }
}

void TreeLines(const std::vector<Element>& elements, int depth, std::string* out) {
  for (const Element& e : elements) {
    *out += std::string(static_cast<size_t>(depth) * 2, ' ') + e.kind;
    if (!e.name.empty()) *out += " '" + e.name + "'";
    if (e.has_text) *out += " text '" + e.text + "'";
    if (e.child_window) *out += " " + Hex(e.child_window);
    *out += " " + RectText(e.rect);
    if (!e.visible) *out += " hidden";
    if (!e.enabled) *out += " disabled";
    if (e.hovered) *out += " hovered";
    if (e.pressed) *out += " pressed";
    *out += "\n";
    TreeLines(e.children, depth + 1, out);
  }
}

void Pause() { Sleep(10); }  // layer time: a frozen test clock moves on instead

}  // namespace

// ---- windows ----

std::vector<Window> ListWindows() { return user::ListTopLevelWindows(); }

Result<Window> GetWindow(HWND hwnd) {
  Window w;
  if (!user::QueryWindowFacts(hwnd, &w)) return Result<Window>::Fail(Hex(hwnd) + ": " + ErrorText(GetLastError()));
  return w;
}

Result<std::vector<Window>> ListChildren(HWND hwnd) {
  std::vector<Window> children;
  if (!user::ListChildWindows(hwnd, &children)) {
    return Result<std::vector<Window>>::Fail("children of " + Hex(hwnd) + ": " + ErrorText(GetLastError()));
  }
  return children;
}

bool Matches(const Window& w, const WindowQuery& q) {
  if (!q.class_name.empty() && !SameNoCase(w.class_name, q.class_name)) return false;
  if (!q.title.empty() && w.text != q.title) return false;
  if (q.process_id && w.process_id != q.process_id) return false;
  if (q.painted && !w.painted) return false;
  return !q.visible || w.visible;
}

WindowQuery WindowOfClass(const std::string& class_name, DWORD process_id) {
  WindowQuery q;
  q.class_name = class_name;
  q.process_id = process_id;
  return q;
}

WindowQuery WindowTitled(const std::string& title, DWORD process_id) {
  WindowQuery q;
  q.title = title;
  q.process_id = process_id;
  return q;
}

Result<Window> WaitForWindow(const WindowQuery& q, DWORD timeout_ms) {
  std::optional<Window> found;
  auto done = [&] {
    for (const Window& w : ListWindows()) {
      if (Matches(w, q)) {
        found = w;
        return true;
      }
    }
    return false;
  };
  std::string what = "a window";
  if (!q.class_name.empty()) what += " of class '" + q.class_name + "'";
  if (!q.title.empty()) what += " titled '" + q.title + "'";
  if (q.process_id) what += " of process " + std::to_string(q.process_id);
  if (q.visible) what += ", visible";
  Status s = WaitUntil(done, what, timeout_ms);
  if (!s) return Result<Window>::Fail(s.error());
  return *found;
}

Status WaitForWindowGone(HWND hwnd, DWORD timeout_ms) {
  return WaitUntil([hwnd] { return !user::QueryWindowFacts(hwnd, nullptr); }, "window " + Hex(hwnd) + " gone",
                   timeout_ms, hwnd);
}

Result<std::string> WindowText(HWND hwnd) {
  DWORD_PTR length = 0;
  std::vector<char> text;
  DWORD_PTR copied = 0;
  if (SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) {
    text.assign(std::min<size_t>(static_cast<size_t>(length), 1u << 20) + 1, '\0');
    if (SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000,
                            &copied)) {
      return std::string(text.data(), std::min<size_t>(static_cast<size_t>(copied), text.size() - 1));
    }
  }
  return Result<std::string>::Fail("text of " + Hex(hwnd) + ": " + ErrorText(GetLastError()));
}

// ---- elements ----

bool Matches(const Element& e, const ElementQuery& q) {
  if (!q.text.empty() && (!e.has_text || e.text != q.text)) return false;
  if (!q.name.empty() && e.name != q.name) return false;
  if (!q.kind.empty() && e.kind != q.kind) return false;
  return !q.visible || e.visible;
}

ElementQuery ElementWithText(const std::string& text) {
  ElementQuery q;
  q.text = text;
  q.visible = true;
  return q;
}

ElementQuery ElementNamed(const std::string& name) {
  ElementQuery q;
  q.name = name;
  q.visible = true;
  return q;
}

ElementQuery ElementOfKind(const std::string& kind) {
  ElementQuery q;
  q.kind = kind;
  q.visible = true;
  return q;
}

const Element* Element::Find(const ElementQuery& q) const {
  if (q.visible && !visible) return nullptr;
  std::vector<const Element*> out;
  FindIn(children, q, &out, true);
  return out.empty() ? nullptr : out.front();
}

const Element* Description::Find(const ElementQuery& q) const {
  std::vector<const Element*> out;
  FindIn(elements, q, &out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<const Element*> Description::FindAll(const ElementQuery& q) const {
  std::vector<const Element*> out;
  FindIn(elements, q, &out, false);
  return out;
}

std::string Description::Tree() const {
  std::string out = Hex(hwnd) + " '" + class_name + "' '" + text + "'" + (hooked ? "" : " (no describe hook)") + "\n";
  TreeLines(elements, 1, &out);
  return out;
}

Result<Description> Describe(HWND hwnd, DWORD timeout_ms) {
  Result<Description> own = DescribeOne(hwnd, timeout_ms);
  if (!own) return own;
  Description d = *own;
  Window outer;
  std::vector<Window> all;
  if (user::QueryWindowFacts(hwnd, &outer) && user::ListChildWindows(hwnd, &all)) {
    for (const Window& w : all) {
      if (w.parent == hwnd) d.elements.push_back(ChildElement(w, outer.client, all, timeout_ms));
    }
  }
  // Elements of a child window's hook are in that window's coordinates.
  std::function<void(std::vector<Element>&, HWND)> own_window = [&](std::vector<Element>& list, HWND window) {
    for (Element& e : list) {
      if (e.child_window) {
        e.window = window;
        own_window(e.children, e.child_window);
      } else {
        if (!e.window) e.window = window;
        own_window(e.children, e.window);
      }
    }
  };
  own_window(d.elements, hwnd);
  return d;
}

Result<Element> WaitForElement(HWND hwnd, const ElementQuery& q, DWORD timeout_ms) {
  std::optional<Element> found;
  auto done = [&] {
    auto d = Describe(hwnd);
    if (!d) return false;
    if (const Element* e = d->Find(q)) found = *e;
    return found.has_value();
  };
  std::string what = "an element";
  if (!q.kind.empty()) what += " of kind '" + q.kind + "'";
  if (!q.name.empty()) what += " named '" + q.name + "'";
  if (!q.text.empty()) what += " with text '" + q.text + "'";
  if (q.visible) what += ", visible";
  Status s = WaitUntil(done, what + " in " + Hex(hwnd), timeout_ms, hwnd);
  if (!s) return Result<Element>::Fail(s.error());
  return *found;
}

// ---- input ----

Status MoveMouse(HWND hwnd, POINT p, Coordinates in) {
  return Inject(hwnd, Mouse(user::InputKind::MouseMove, p, MouseButton::Left, in));
}
Status ButtonDown(HWND hwnd, POINT p, MouseButton b, Coordinates in) {
  return Inject(hwnd, Mouse(user::InputKind::ButtonDown, p, b, in));
}
Status ButtonUp(HWND hwnd, POINT p, MouseButton b, Coordinates in) {
  return Inject(hwnd, Mouse(user::InputKind::ButtonUp, p, b, in));
}
Status Click(HWND hwnd, POINT p, MouseButton b) { return Inject(hwnd, Mouse(user::InputKind::Click, p, b)); }
Status DoubleClick(HWND hwnd, POINT p, MouseButton b) { return Inject(hwnd, Mouse(user::InputKind::DoubleClick, p, b)); }
Status Click(const Element& e, MouseButton b) { return Click(e.window, e.Centre(), b); }
Status DoubleClick(const Element& e, MouseButton b) { return DoubleClick(e.window, e.Centre(), b); }

Status Wheel(HWND hwnd, int delta) {
  user::InputAction a;
  a.kind = user::InputKind::Wheel;
  a.wheel = delta;
  return Inject(hwnd, a);
}

Status KeyDown(HWND hwnd, UINT vk) { return Inject(hwnd, Key(user::InputKind::KeyDown, vk)); }
Status KeyUp(HWND hwnd, UINT vk) { return Inject(hwnd, Key(user::InputKind::KeyUp, vk)); }
Status PressKey(HWND hwnd, UINT vk) { return Inject(hwnd, Key(user::InputKind::KeyPress, vk)); }

Status Type(HWND hwnd, const std::string& gbk) {
  user::InputAction a;
  a.kind = user::InputKind::Text;
  a.text = platform::GbkToUtf8(gbk);
  return Inject(hwnd, a);
}

// ---- waits ----

Status WaitUntil(const std::function<bool()>& done, const std::string& what, DWORD timeout_ms, HWND window) {
  timeout_ms = platform::testing::Scaled(timeout_ms);
  const uint64_t deadline = platform::clock::NowMs() + timeout_ms;
  for (;;) {
    if (done()) return Status();
    if (platform::clock::NowMs() >= deadline) break;
    Pause();
  }
  if (done()) return Status();
  return Status::Fail(WaitFailure(what + " (within " + std::to_string(timeout_ms) + " ms)", window));
}

std::string WindowLine(const Window& w) {
  return Hex(w.hwnd) + " pid " + std::to_string(w.process_id) + " '" + w.class_name + "' '" + w.text + "' " +
         RectText(w.window) + (w.visible ? " visible" : " hidden") + (w.enabled ? "" : " disabled");
}

}  // namespace platform::automation
