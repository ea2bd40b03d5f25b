// An owned engine XML document parsed from a text, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/config/xml_parser.h"

namespace chess::framework {

struct XmlRelease {
  void operator()(::engine::XmlParser* p) const { p->Release(); }
};
using XmlPtr = std::unique_ptr<::engine::XmlParser, XmlRelease>;

inline XmlPtr ParseXml(const char* text) {
  XmlPtr xml(::engine::CreateXmlParser());
  EXPECT_TRUE(xml->LoadData(text, std::strlen(text), 0));
  return xml;
}

}  // namespace chess::framework
