// Standard output and standard error in a terminal: the layer sets them up
// before main so that the GBK text a program writes goes out in the
// terminal's encoding (the locale's character set, UTF-8 when the locale
// names only ASCII). Written to a file or a pipe, they stay GBK.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether text written to `fd` (1 or 2) is converted for a terminal.
bool ConvertsForTerminal(int fd);
// `gbk` as it goes out on `fd`: converted when ConvertsForTerminal(fd).
std::string TerminalText(int fd, std::string_view gbk);
// For a program that writes the terminal's encoding itself: standard
// output and error write their bytes as given from now on.
void WriteTerminalAsGiven();

namespace startup {
// Called once before main.
void SetUpTerminalStreams();
}  // namespace startup

}  // namespace platform
