// The kit's missing-look lines: a skin image or image list that the kit is
// asked for and cannot find is logged once per name in the process (the
// kit is one shared library), as the engine's line
// "missing look: <name> (asked by <asker>)", through the debugger output.
#pragma once

#include "QrLib/Painter/CallSite.h"

#include <string>

namespace QrLib {

void ReportMissingLook(const std::string& name, const std::string& asked_by);
// "<folder>/<file>:<line>" of a caller in the code, the asker of a look
// that the code names.
std::string CallerName(const CallSite& where);

}  // namespace QrLib
