// The trace viewer: started with the text of a trace record as its whole
// command line, it writes the text out line by line and, with a display,
// also shows it until the user closes it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/start_record.h"
#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/desktop.h"
#include "platform/user/winuser.h"

int main(int argc, char** argv) {
  outside::WriteStartRecord(argc, argv);
  const char* line = GetCommandLineA();
  const std::string text = line ? line : "";
  if (text.empty()) return 0;
  // One output line per trace line, whatever line ends the text used.
  std::string out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.append(text, at, end - at);
    out += '\n';
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  fwrite(out.data(), 1, out.size(), stdout);
  fflush(stdout);
  const char* display = getenv(platform::kEnvDisplay);
  if (display && *display && strcmp(display, "headless") != 0) {
    // The display back end shows the message box in a real window.
    platform::display::Start();
    MessageBoxA(0, text.c_str(), "TraceView", MB_OK | MB_ICONSTOP);
  }
  return 0;
}
