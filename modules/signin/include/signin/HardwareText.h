// The login module's hardware identity texts, rebuilt from the machine
// probes whenever needed and never stored. A failing probe never reaches
// the caller: the text is shortened instead.
#pragma once

#include <string>

// Star-padded disk part and processor part (40 characters); the key of the
// remembered-accounts file.
void AppendHardwareText(std::string& out);
// Star-padded disk part, processor part and adapter part (57 characters);
// sent to the login server. Each piece also goes to the debugger output.
void AppendHardwareTextWithMac(std::string& out);
// Processor tag, processor part and space-padded disk part (41 characters);
// the key of the legacy account file.
std::string MakeLegacyKeyText();
