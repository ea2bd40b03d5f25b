/*
 * Copies a semicolon-separated key=value text, masking the values of userid, numid and machineid:
 * "userid=5;ver=2" becomes "userid=***;ver=2". Keys match exactly, case included, and separators
 * are kept, even a trailing one.
 */
#include "update/channel/ParameterText.h"

namespace update {

std::string MaskedParameterText(std::string_view text) {
  std::string masked;
  while (!text.empty()) {
    const size_t end = text.find(';');
    std::string_view pair = text.substr(0, end);
    const size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    if (equals != std::string_view::npos && (key == "userid" || key == "numid" || key == "machineid")) {
      masked.append(key).append("=***");
    } else {
      masked.append(pair);
    }
    if (end == std::string_view::npos) break;
    masked.append(";");
    text.remove_prefix(end + 1);
  }
  return masked;
}

}  // namespace update
