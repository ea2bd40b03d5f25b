// The tilde-escape command-line splitter of the engine's programs, in the
// engine and as a stand-alone library (engine::command_line) for programs
// without the rest of the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a tilde inside quotes does before a character other than a double
// quote or a tilde.
enum class TildeBeforeOther {
  kKeepQuoted,   // the tilde and the character are kept; the text stays quoted
  kEndQuote,     // the tilde is dropped, the character kept; the quoted part ends
  // The tilde is dropped, the character kept; blanks then end words as
  // outside quotes, and the next quote or tilde is kept and reopens the
  // quoted stretch.
  kStayEscaped,
};

// Splits a command line into words, in order. Blanks outside double quotes
// separate words (runs of blanks give no empty words); a double quote opens
// or closes a quoted part and is dropped; blanks inside quotes belong to the
// word. Outside quotes a tilde is an ordinary character; inside quotes a
// tilde escapes the next character: '~"' gives '"' and '~~' gives '~', the
// quoted part going on.
std::vector<std::string> SplitCommandLine(std::string_view text,
                                          TildeBeforeOther rule = TildeBeforeOther::kEndQuote);

}  // namespace engine
