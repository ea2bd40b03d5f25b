// Desktop automation in the window layer: describe hooks, the describe
// answer, input given at a window, and the public requests that serve this
// process's windows directly and other processes' over the bus.
#include "bus.h"
#include "platform/kernel/codepage.h"
#include "platform/user/automation.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace platform::user {
namespace {

using namespace detail;

struct HookEntry {
  int id;
  std::string class_name;  // empty: every window
  DescribeHook hook;
};

struct Hooks {
  std::mutex mu;
  std::vector<HookEntry> entries;
  int next_id = 1;
};

Hooks& TheHooks() {
  static auto* hooks = new Hooks;
  return *hooks;
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof(esc), "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void AppendGbk(std::string& out, const std::string& gbk) { AppendJsonString(out, platform::GbkToUtf8(gbk)); }

void AppendRect(std::string& out, const RECT& r) {
  out += '[' + std::to_string(r.left) + ',' + std::to_string(r.top) + ',' + std::to_string(r.right) + ',' +
         std::to_string(r.bottom) + ']';
}

void AppendElements(std::string& out, const std::vector<DescribedElement>& elements, int depth) {
  out += '[';
  bool first = true;
  for (const DescribedElement& e : elements) {
    if (!first) out += ',';
    first = false;
    out += "{\"kind\":";
    AppendGbk(out, e.kind);
    out += ",\"name\":";
    AppendGbk(out, e.name);
    out += ",\"rect\":";
    AppendRect(out, e.rect);
    out += std::string(",\"visible\":") + (e.visible ? "true" : "false");
    out += std::string(",\"enabled\":") + (e.enabled ? "true" : "false");
    out += std::string(",\"hovered\":") + (e.hovered ? "true" : "false");
    out += std::string(",\"pressed\":") + (e.pressed ? "true" : "false");
    if (e.has_text) {
      out += ",\"text\":";
      AppendGbk(out, e.text);
    }
    out += ",\"children\":";
    if (depth < 64) {
      AppendElements(out, e.children, depth + 1);
    } else {
      out += "[]";  // deeper trees are cut; nothing of ours nests so far
    }
    out += '}';
    if (out.size() > kMaxDescribeBytes) return;
  }
  out += ']';
}

// Runs the hooks for a window of this thread: true when one answered.
bool RunHooks(HWND hwnd, const std::string& class_name, std::vector<DescribedElement>* elements) {
  std::vector<DescribeHook> hooks;
  {
    std::lock_guard<std::mutex> g(TheHooks().mu);
    for (auto it = TheHooks().entries.rbegin(); it != TheHooks().entries.rend(); ++it) {
      if (it->class_name.empty() || EqualNoCase(it->class_name, class_name)) hooks.push_back(it->hook);
    }
  }
  for (auto& hook : hooks) {
    elements->clear();
    if (hook(hwnd, elements)) return true;
  }
  elements->clear();
  return false;
}

WindowFacts FactsOf(const bus::WindowInfo& i) {
  WindowFacts f;
  f.hwnd = i.hwnd;
  f.class_name = i.class_name;
  f.text = i.text;
  f.style = i.style;
  f.ex_style = i.ex_style;
  f.parent = i.parent;
  f.owner = i.owner;
  f.thread_id = i.thread_id;
  f.process_id = i.process_id;
  f.window = i.window;
  f.client = i.client;
  f.id = i.id;
  f.visible = i.visible;
  f.enabled = i.enabled;
  f.painted = i.painted;
  return f;
}

bool LocalWindow(HWND hwnd) { return hwnd && SlotOf(hwnd) == ClaimedSlot(); }

}  // namespace

int AddDescribeHook(const char* class_name, DescribeHook hook) {
  std::lock_guard<std::mutex> g(TheHooks().mu);
  int id = TheHooks().next_id++;
  TheHooks().entries.push_back({id, class_name ? class_name : "", std::move(hook)});
  return id;
}

void RemoveDescribeHook(int id) {
  std::lock_guard<std::mutex> g(TheHooks().mu);
  auto& e = TheHooks().entries;
  e.erase(std::remove_if(e.begin(), e.end(), [id](const HookEntry& h) { return h.id == id; }), e.end());
}

std::string DescribeJson(HWND hwnd, const std::string& class_name, const std::string& text, bool hooked,
                         const std::vector<DescribedElement>& elements) {
  std::string out = "{\"hwnd\":" + std::to_string(hwnd) + ",\"class\":";
  AppendGbk(out, class_name);
  out += ",\"text\":";
  AppendGbk(out, text);
  out += std::string(",\"hook\":") + (hooked ? "true" : "false") + ",\"elements\":";
  AppendElements(out, elements, 0);
  out += '}';
  return out;
}

bool QueryWindowFacts(HWND hwnd, WindowFacts* facts) {
  bus::WindowInfo info;
  if (!bus::QueryAny(hwnd, &info)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (facts) *facts = FactsOf(info);
  return true;
}

std::vector<WindowFacts> ListTopLevelWindows() {
  std::vector<bus::WindowInfo> all = bus::LocalTopLevel();
  for (auto& i : bus::ListTopLevel()) all.push_back(i);
  std::stable_sort(all.begin(), all.end(),
                   [](const bus::WindowInfo& a, const bus::WindowInfo& b) { return a.z_stamp > b.z_stamp; });
  std::vector<WindowFacts> out;
  for (auto& i : all) out.push_back(FactsOf(i));
  return out;
}

bool ListChildWindows(HWND parent, std::vector<WindowFacts>* children) {
  std::vector<bus::WindowInfo> infos;
  bool ok = LocalWindow(parent) ? bus::LocalChildren(parent, &infos) : bus::Children(parent, &infos);
  if (!ok) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  children->clear();
  for (auto& i : infos) children->push_back(FactsOf(i));
  return true;
}

bool InjectInput(HWND hwnd, const InputAction& action) {
  DWORD error = LocalWindow(hwnd) ? bus::ApplyInput(hwnd, action) : bus::Input(hwnd, action);
  if (error) SetLastError(error);
  return error == 0;
}

bool DescribeWindow(HWND hwnd, std::string* json, DWORD timeout_ms) {
  DWORD error = LocalWindow(hwnd) ? bus::DescribeLocal(hwnd, timeout_ms, json) : bus::Describe(hwnd, timeout_ms, json);
  if (error) SetLastError(error);
  return error == 0;
}

}  // namespace platform::user

namespace platform::user::detail::bus {

DWORD DescribeHere(HWND hwnd, std::string* json) {
  std::string class_name, text;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return ERROR_INVALID_WINDOW_HANDLE;
    class_name = w->cls->name;
    text = w->text;
  }
  std::vector<DescribedElement> elements;
  bool hooked;
  try {
    hooked = RunHooks(hwnd, class_name, &elements);
  } catch (...) {
    return ERROR_INVALID_DATA;
  }
  *json = DescribeJson(hwnd, class_name, text, hooked, elements);
  if (json->size() > kMaxDescribeBytes) {
    json->clear();
    return ERROR_INSUFFICIENT_BUFFER;
  }
  return 0;
}

DWORD ApplyInput(HWND hwnd, const InputAction& a) {
  POINT pt = a.point;
  bool mouse = a.kind == InputKind::MouseMove || a.kind == InputKind::ButtonDown || a.kind == InputKind::ButtonUp ||
               a.kind == InputKind::Click || a.kind == InputKind::DoubleClick;
  {
    auto lock = Lock();
    Window* w = FindLocked(hwnd);
    if (!w) return ERROR_INVALID_WINDOW_HANDLE;
    if (mouse && a.client) {
      POINT origin = ClientOriginLocked(w);
      pt.x += origin.x;
      pt.y += origin.y;
    }
  }
  switch (a.kind) {
    case InputKind::MouseMove: InjectMouseMove(pt.x, pt.y); return 0;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
      InjectMouseMove(pt.x, pt.y);
      InjectMouseButton(a.button, a.kind == InputKind::ButtonDown);
      return 0;
    case InputKind::Click: InjectSingleClick(pt.x, pt.y, a.button); return 0;
    case InputKind::DoubleClick:
      InjectSingleClick(pt.x, pt.y, a.button);
      InjectClick(pt.x, pt.y, a.button);
      return 0;
    case InputKind::Wheel: InjectMouseWheel(a.wheel); return 0;
    case InputKind::KeyDown: InjectKey(a.vk, true); return 0;
    case InputKind::KeyUp: InjectKey(a.vk, false); return 0;
    case InputKind::KeyPress:
      InjectKey(a.vk, true);
      InjectKey(a.vk, false);
      return 0;
    case InputKind::Text: InjectText(a.text); return 0;
  }
  return ERROR_INVALID_PARAMETER;
}

DWORD DescribeLocal(HWND hwnd, DWORD timeout_ms, std::string* json) {
  auto lock = Lock();
  Window* w = FindLocked(hwnd);
  if (!w) return ERROR_INVALID_WINDOW_HANDLE;
  if (w->thread_id == CurrentThreadId()) {
    lock.unlock();
    return DescribeHere(hwnd, json);
  }
  struct Outcome {
    DWORD error = ERROR_INVALID_WINDOW_HANDLE;  // until the window's thread answers
    std::string json;
  };
  auto outcome = std::make_shared<Outcome>();
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->sender_pid = CurrentProcessId();
  s->call = [hwnd, outcome] {
    outcome->error = DescribeHere(hwnd, &outcome->json);
    return LRESULT{0};
  };
  ThreadQueue* target = w->queue;
  ThreadQueue& me = *MyQueueLocked();
  s->waiter = &me;
  target->sent_in.push_back(s);
  WakeLocked(target);
  if (!WaitServing(lock, me, timeout_ms, [&] { return s->done; })) {
    auto it = std::find(target->sent_in.begin(), target->sent_in.end(), s);
    if (it != target->sent_in.end() && !target->dead) target->sent_in.erase(it);
    s->abandoned = true;
    s->waiter = nullptr;
    return ERROR_TIMEOUT;
  }
  if (outcome->error == 0) *json = std::move(outcome->json);
  return outcome->error;
}

}  // namespace platform::user::detail::bus
