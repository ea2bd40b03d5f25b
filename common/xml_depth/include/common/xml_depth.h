// A bound on the nesting of outside XML. The XML readers parse elements
// recursively, so a deeply nested document could exhaust the stack; every
// reader of outside XML checks the text against the bound first and refuses
// a deeper document with this error.
#pragma once

#include <string>
#include <string_view>

namespace common {

inline constexpr int kDefaultXmlDepthLimit = 256;

// The bound in force for this process (elements nested inside each other,
// the root counting as 1); values below 1 are taken as 1.
int XmlDepthLimit();
void SetXmlDepthLimit(int limit);

// Empty when no element of `text` is nested deeper than `limit`, else the
// error: "XML nested deeper than <limit> levels (line <n>)". Comments,
// CDATA sections, declarations and quoted attribute values are skipped.
std::string XmlDepthError(std::string_view text, int limit = XmlDepthLimit());

}  // namespace common
