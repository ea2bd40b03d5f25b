// The SimpleIni set-up every engine INI document shares: GBK texts are kept
// as they are (no code conversion in the library), and the Debian header's
// template bodies are switched on.
#pragma once

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
