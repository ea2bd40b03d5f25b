// A bound on the nesting of outside XML. The XML readers parse elements
// recursively, so a deeply nested document could exhaust the stack; every
// reader of outside XML checks the text against the bound first and refuses
// a deeper document with this error.
#pragma once

#include <string>
#include <string_view>

namespace common {

inline constexpr int kDefaultXmlDepthLimit = 256;
// The setting of the work tree's Settings.ini that gives the bound.
inline constexpr const char* kXmlDepthSection = "Engine";
inline constexpr const char* kMaxXmlDepthKey = "MaxXmlDepth";

// The bound in force for this process (elements nested inside each other,
// the root counting as 1): read once from the settings file ([Engine]
// MaxXmlDepth; the default when the file has none or a value that is not a
// positive number), unless SetXmlDepthLimit gave one; values below 1 are
// taken as 1.
int XmlDepthLimit();
void SetXmlDepthLimit(int limit);
// Reads the setting again (tests, programs that change the tree).
void ReloadXmlDepthLimit();

// Empty when no element of `text` is nested deeper than `limit`, else the
// error: "XML nested deeper than <limit> levels (line <n>)". Comments,
// CDATA sections, declarations and quoted attribute values are skipped.
std::string XmlDepthError(std::string_view text, int limit = XmlDepthLimit());

}  // namespace common
