// The caller's context text, checked as JSON when the setting word asks.
#pragma once

#include <string>

namespace webviewer {

// Only for the setting word "JSON" (exactly): parses the context (comments
// allowed) and logs "Setting => json error: %s" on failure. 1 after a
// successful parse, 0 otherwise. The document is not used further.
int ApplyJsonSetting(const std::string& word, const std::string& context);

}  // namespace webviewer
