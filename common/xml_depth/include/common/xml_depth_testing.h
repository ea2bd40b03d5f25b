// For the tests of XML readers: a document of `depth` elements named `name`
// nested inside each other, the innermost holding text.
#pragma once

#include <string>

namespace common::testing {

inline std::string NestedXml(int depth, const std::string& name = "e") {
  std::string text;
  for (int i = 1; i < depth; ++i) text += "<" + name + ">";
  text += "<" + name + ">x</" + name + ">";
  for (int i = 1; i < depth; ++i) text += "</" + name + ">";
  return text;
}

}  // namespace common::testing
