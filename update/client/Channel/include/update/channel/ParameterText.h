// The parameter text of the update program ("key=value;" pieces), as both
// programs write it to their traces.
#pragma once

#include <string>
#include <string_view>

namespace update {

// The text with the values of userid, numid and machineid masked.
std::string MaskedParameterText(std::string_view text);

}  // namespace update
