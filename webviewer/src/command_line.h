// The viewer's command-line options, written into its own environment.
#pragma once

#include "option_parser.h"

namespace webviewer {

// The parser with the viewer's texts and options (and "-help"/"--help").
void BuildViewerOptions(ezOptionParser& parser);
// Parses the arguments and writes every given option into its
// ZK_ENVAR_WEBVIEWER_* variable; with "-help" prints the usage instead and
// writes nothing. Returns 0.
int ParseViewerCommandLine(int argc, const char* const argv[]);

}  // namespace webviewer
