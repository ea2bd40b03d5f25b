/*
 * Reports missing skin files and images to the debugger, with the place that asked for them.
 */
#include "QrLib/Painter/MissingLooks.h"

#include "engine/resource/missing_looks.h"
#include "platform/kernel/debug.h"

namespace QrLib {

void ReportMissingLook(const std::string& name, const std::string& asked_by) {
  static engine::MissingLookNames reported;
  if (!reported.First(name)) return;
  OutputDebugStringA((engine::MissingLookLine(name, asked_by) + "\r\n").c_str());
}

std::string CallerName(const CallSite& where) {
  const std::string file = where.file_name();
  size_t cut = file.find_last_of("/\\");
  if (cut != std::string::npos && cut > 0) cut = file.find_last_of("/\\", cut - 1);
  return (cut == std::string::npos ? file : file.substr(cut + 1)) + ":" + std::to_string(where.line());
}

}  // namespace QrLib
