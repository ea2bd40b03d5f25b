// The bytes of a catalogue list file that holds web addresses (and any
// further sections given as XML), for the tests that need a real catalogue
// object with some entries.
#pragma once

#include "utility/ListContainer.h"

#include <string>
#include <vector>

namespace lobby_test {

struct WebUrlRow {
  int type;
  std::string url;
  std::string config;  // the entry's size text ("" for none)
};

inline std::string XmlAttribute(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped += c == '&' ? std::string("&amp;") : c == '"' ? std::string("&quot;") : c == '<' ? std::string("&lt;")
                                                                                        : std::string(1, c);
  }
  return escaped;
}

inline std::string WebUrlListBytes(const std::vector<WebUrlRow>& rows, const std::string& sections = "") {
  std::string xml = "<Root><WebURL>";
  int id = 1;
  for (const WebUrlRow& row : rows) {
    xml += "<u id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(row.type) + "\" url=\"" +
           XmlAttribute(row.url) + "\"" + (row.config.empty() ? "" : " config=\"" + XmlAttribute(row.config) + "\"") +
           "/>";
  }
  xml += "</WebURL>" + sections + "</Root>";
  return utility::EncodeListContainer(xml);
}

}  // namespace lobby_test
