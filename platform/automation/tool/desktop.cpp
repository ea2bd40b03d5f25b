// desktop: drive the windows of a headless desktop by hand or from a shell
// script. Exit status 0 on success, 1 with a one-line reason on stderr, 2
// for a usage error.
#include "platform/automation/automation.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/terminal.h"
#include "platform/user/messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace automation = platform::automation;

// Turns one command line into one action on the windows of a desktop. Run picks the branch by the
// verb, the parsing helpers turn words into handles, keys and points, and the automation library
// does the work. Anything that goes wrong after the arguments are counted is thrown as a Failure
// through Fail and becomes exit status 1 in main, while Usage returns 2 up the same path. Listing
// lines and reasons are converted from GBK to UTF-8 just before output; the JSON of a description
// is printed unconverted.
const char kUsage[] =
    "usage: desktop list [--tree]\n"
    "       desktop describe HWND\n"
    "       desktop click HWND (X Y | TEXT) [--double] [--right]\n"
    "       desktop type HWND TEXT\n"
    "       desktop key HWND KEY\n"
    "       desktop wait [--class NAME] [--title TEXT] [--timeout MS]\n"
    "       desktop picture DIR [HWND]\n"
    "HWND is 0x-hexadecimal or decimal; X Y are client coordinates; TEXT (UTF-8)\n"
    "names an element by its text or name; KEY is a key name (ENTER, TAB, ESC,\n"
    "SPACE, BACK, DELETE, HOME, END, LEFT, RIGHT, UP, DOWN, F1..F12), a letter or\n"
    "digit, or a virtual-key number.\n";

struct Failure {
  std::string reason;
};

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }

// A reason on one line.
[[noreturn]] void Fail(std::string reason) {
  // Works on the GBK bytes before conversion. The second byte of a GBK character is 0x40 or above,
  // so neither a line feed nor a semicolon can be half of one. "a\nb\n" becomes "a;b".
  for (char& c : reason) {
    if (c == '\n') c = ';';
  }
  while (!reason.empty() && reason.back() == ';') reason.pop_back();
  // The only place a reason is converted: callers pass GBK, and main prints the result unchanged.
  throw Failure{Utf8(reason)};
}

bool ParseNumber(const char* text, long long* out) {
  if (!text || !*text) return false;
  // Base 0 lets the prefix choose, so "0x1F" gives 31 and "31" gives 31 too.
  char* end = nullptr;
  *out = std::strtoll(text, &end, 0);
  // The whole text must be used up: "12a" stops at 'a' and fails. The output has been written by
  // then, so callers look at it only after a true result.
  return end && *end == 0;
}

// Gives back only a handle that GetWindow has just found; every other outcome leaves through Fail,
// so callers need no check of their own.
HWND ParseWindow(const char* text) {
  long long v = 0;
  if (!ParseNumber(text, &v) || v <= 0 || v > 0x7FFFFFFF) Fail(std::string("bad window handle '") + text + "'");
  auto w = automation::GetWindow(static_cast<HWND>(v));
  if (!w) Fail(w.error());
  return w->hwnd;
}

// The order of the tests decides what a short text means: "5" is the digit key 0x35, not key
// number 5, while "13" matches no name or single character and is read as the number of ENTER.
UINT ParseKey(const std::string& name) {
  struct Named {
    const char* name;
    UINT vk;
  };
  static const Named keys[] = {{"ENTER", VK_RETURN}, {"RETURN", VK_RETURN}, {"TAB", VK_TAB}, {"ESC", VK_ESCAPE},
                               {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE}, {"BACK", VK_BACK},
                               {"BACKSPACE", VK_BACK}, {"DELETE", VK_DELETE}, {"HOME", VK_HOME}, {"END", VK_END},
                               {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT}, {"UP", VK_UP}, {"DOWN", VK_DOWN}};
  std::string upper = name;
  // Changes ASCII letters only, whatever the locale. The untouched name is kept for the error
  // text.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (const Named& k : keys) {
    if (upper == k.name) return k.vk;
  }
  // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" gives 0x41.
  if (upper.size() == 1 && ((upper[0] >= 'A' && upper[0] <= 'Z') || (upper[0] >= '0' && upper[0] <= '9'))) {
    return static_cast<UINT>(upper[0]);
  }
  // A lone "F" was already taken as a letter. "f5" gives VK_F1 + 4; "F13" is out of range here, is
  // no number below either, and ends as an unknown key.
  if (upper.size() >= 2 && upper[0] == 'F') {
    long long n = 0;
    if (ParseNumber(upper.c_str() + 1, &n) && n >= 1 && n <= 12) return static_cast<UINT>(VK_F1 + n - 1);
  }
  long long vk = 0;
  if (ParseNumber(name.c_str(), &vk) && vk > 0 && vk < 256) return static_cast<UINT>(vk);
  Fail("unknown key '" + name + "'");
}

// Turns a failed status into the exception main reports, so an action needs only one line at its
// call.
void Check(const automation::Status& s) {
  if (!s) Fail(s.error());
}

int List(bool tree) {
  for (const auto& w : automation::ListWindows()) {
    std::printf("%s\n", Utf8(automation::WindowLine(w)).c_str());
    if (!tree) continue;
    // A window that cannot be described keeps its own line and the listing goes on.
    if (auto d = automation::Describe(w.hwnd, 1000)) {  // a busy window does not hold up the rest
      std::string lines = d->Tree();
      size_t first = lines.find('\n');  // the window's own line is above
      // A tree of a single line has nothing left after the window's own line, so nothing is added.
      std::printf("%s", Utf8(first == std::string::npos ? "" : lines.substr(first + 1)).c_str());
    }
  }
  return 0;
}

int Click(const std::vector<std::string>& args) {
  bool twice = false;
  auto button = automation::MouseButton::Left;
  std::vector<std::string> rest;
  // Options may stand anywhere among the words; what remains keeps its order as handle, then point
  // or text.
  for (const std::string& a : args) {
    if (a == "--double") {
      twice = true;
    } else if (a == "--right") {
      button = automation::MouseButton::Right;
    } else {
      rest.push_back(a);
    }
  }
  // Three words mean a handle and a point, two a handle and a text. A text with spaces must
  // therefore arrive as one argument.
  if (rest.size() != 2 && rest.size() != 3) return Usage();
  HWND hwnd = ParseWindow(rest[0].c_str());
  long long x = 0, y = 0;
  if (rest.size() == 3) {
    if (!ParseNumber(rest[1].c_str(), &x) || !ParseNumber(rest[2].c_str(), &y)) Fail("bad point " + rest[1] + " " + rest[2]);
    POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
    Check(twice ? automation::DoubleClick(hwnd, p, button) : automation::Click(hwnd, p, button));
    return 0;
  }
  auto d = automation::Describe(hwnd);
  if (!d) Fail(d.error());
  const std::string wanted = rest[1];
  // An element's text wins over a name: the name is tried only when no element matches by text.
  const automation::Element* e = d->Find(automation::ElementWithText(wanted));
  if (!e) e = d->Find(automation::ElementNamed(wanted));
  if (!e) Fail("no visible element with text or name '" + wanted + "' in " + rest[0]);
  Check(twice ? automation::DoubleClick(*e, button) : automation::Click(*e, button));
  return 0;
}

int Wait(const std::vector<std::string>& args) {
  automation::WindowQuery q;
  long long timeout = 15000;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return Usage();
    // Steps onto the value, so the option is at i - 1 and the loop's own increment moves to the
    // next pair. An option given twice keeps its last value.
    const std::string& value = args[++i];
    if (args[i - 1] == "--class") {
      q.class_name = value;
    } else if (args[i - 1] == "--title") {
      q.title = value;
    } else if (args[i - 1] == "--timeout") {
      if (!ParseNumber(value.c_str(), &timeout) || timeout < 0) Fail("bad time-out '" + value + "'");
    } else {
      return Usage();
    }
  }
  auto w = automation::WaitForWindow(q, static_cast<DWORD>(timeout));
  if (!w) Fail(w.error());
  // Printed in a form ParseWindow accepts, so a script can hand it to the next command.
  std::printf("0x%08x\n", w->hwnd);
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (verb == "list") {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--tree")) return Usage();
    return List(!args.empty());
  }
  if (verb == "describe") {
    if (args.size() != 1) return Usage();
    auto d = automation::Describe(ParseWindow(args[0].c_str()));
    if (!d) Fail(d.error());
    std::printf("%s\n", d->json.c_str());  // UTF-8 already
    return 0;
  }
  if (verb == "click") return Click(args);
  if (verb == "type") {
    if (args.size() != 2) return Usage();
    Check(automation::Type(ParseWindow(args[0].c_str()), args[1]));
    return 0;
  }
  if (verb == "key") {
    if (args.size() != 2) return Usage();
    // Parsed in a statement of its own, so a bad handle is reported before a bad key.
    HWND hwnd = ParseWindow(args[0].c_str());
    Check(automation::PressKey(hwnd, ParseKey(args[1])));
    return 0;
  }
  if (verb == "wait") return Wait(args);
  if (verb == "picture") {
    if (args.size() != 1 && args.size() != 2) return Usage();
    // The directory comes first and the window second, hence args[1] for the handle. Without a
    // window, SavePictures gives the paths, printed one per line.
    if (args.size() == 2) {
      auto path = automation::SavePicture(ParseWindow(args[1].c_str()), args[0]);
      if (!path) Fail(path.error());
      std::printf("%s\n", path->c_str());
      return 0;
    }
    auto paths = automation::SavePictures(args[0]);
    if (!paths) Fail(paths.error());
    for (const std::string& p : *paths) std::printf("%s\n", p.c_str());
    return 0;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  // The tool writes UTF-8 itself, to terminals and pipes alike; its
  // arguments arrive as GBK from the layer.
  platform::WriteTerminalAsGiven();
  try {
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::fprintf(stderr, "desktop: %s\n", f.reason.c_str());
    return 1;
  }
}
