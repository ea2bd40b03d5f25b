// The viewer's command-line options, written into its own environment.
#pragma once

#include "option_parser.h"

namespace webviewer {

// The parser with the viewer's texts and options (and "-help"/"--help").
void BuildViewerOptions(ezOptionParser& parser);

}  // namespace webviewer
