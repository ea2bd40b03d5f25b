// Small rules of the room's chat: the command texts kept out of the public
// chat and the options of a private-message document.
#pragma once

#include <tinyxml.h>

namespace TableRoomOne {

// 1 when the text begins with "CMD:CHAT:ROOM:" or "CMD:CHAT:SERVER:"
// (letter case counts), else 0.
int IsChatCommand(const char* text);

// The "value" of the first "option" under "setting" of a "privatemessage"
// document whose "name" equals `name`; `fallback` otherwise.
const char* GetPrivateMessageOption(const TiXmlDocument& document, const char* name, const char* fallback);

}  // namespace TableRoomOne
