// Command lines as Windows programs see them: one text, split into words by
// the Windows rules.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a command line the Windows way. The first word (the program) runs
// to the next blank or, when it starts with a quote, to the next quote, with
// no escapes. Later words: blanks separate words outside quotes; 2n
// backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part, 2n+1 give n backslashes and a literal quote; other
// backslashes are literal; "" inside a quoted part is a literal quote.
// An empty text gives no words.
std::vector<std::string> SplitCommandLine(std::string_view line);

// Joins words into a command line that SplitCommandLine gives back: words
// with blanks or quotes (and empty words) are quoted. The first word is
// quoted without escapes, so it cannot hold a quote.
std::string JoinCommandLine(const std::vector<std::string>& words);

// The word quoted, always, so that SplitCommandLine gives it back as one
// later word: a quote inside as \" with the backslashes before it doubled,
// and the backslashes before the closing quote doubled.
std::string QuoteCommandWord(std::string_view word);

}  // namespace platform

// The exact text the starting process passed to CreateProcessA; for a
// program started from a Linux shell, its argv joined by JoinCommandLine.
LPSTR GetCommandLineA();
