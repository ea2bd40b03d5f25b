/*
 * Cuts a module's file path down to its directory, or asks DefaultModuleDirectory for a null
 * module. Calls with a module share one static buffer, so the next such call replaces an earlier
 * result.
 */
#include "engine/module_directory/module_directory.h"

#include "module_directory/default_directory.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"

#include <cstring>
#include <string_view>

namespace engine {

const char* GetModuleDirectory(HMODULE module, char* out, int size) {
  static char directory[MAX_PATH + 1];
  const char* result;
  if (module) {
    const DWORD length = GetModuleFileNameA(module, directory, MAX_PATH);
    // Zero means failure and MAX_PATH a cut path; both end as an empty directory.
    const size_t kept = length > 0 && length < MAX_PATH ? length : 0;
    const size_t cut = platform::FindLastSeparator(std::string_view(directory, kept));
    directory[cut == std::string_view::npos ? 0 : cut] = '\0';
    result = directory;
  } else {
    result = DefaultModuleDirectory();
  }
  if (out && size > 0) std::strncpy(out, result, static_cast<size_t>(size));
  return result;
}

}  // namespace engine
