// Helpers the zip reader's source files share.
#pragma once

#include "platform/kernel/codepage.h"

#include <minizip/unzip.h>

#include <string_view>

namespace utility::zip_detail {

inline unzFile Archive(void* handle) { return static_cast<unzFile>(handle); }

// The entry name without its folders (after the last '/' or '\').
inline std::string_view FileNamePart(std::string_view name) {
  const size_t last = platform::FindLastSeparator(name, true);
  return last == std::string_view::npos ? name : name.substr(last + 1);
}

}  // namespace utility::zip_detail
