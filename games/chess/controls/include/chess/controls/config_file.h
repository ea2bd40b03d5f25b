// The library's own configuration files ("CardConfig.XML",
// "MahjongConfig.xml"): read from the base directory behind the XML nesting
// bound.
#pragma once

class TiXmlDocument;

namespace chess::controls {

// False when the file is missing, too deep or does not parse.
bool LoadEngineXml(const char* file_name, TiXmlDocument* document);

}  // namespace chess::controls
