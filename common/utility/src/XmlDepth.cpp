/*
 * Checks an XML text with XmlDepthError before TinyXML parses it, because that parser recurses for
 * each nested element and deep input could exhaust the stack. A non-empty message means refusal:
 * it is logged, and the document is emptied and given an error.
 */
#include "utility/XmlDepth.h"

#include "utility/LogRecord.h"

#include <fstream>
#include <iterator>

namespace utility {
namespace {

void Refuse(TiXmlDocument* document, TiXmlEncoding encoding, const std::string& error) {
  LogRecord(__FILE__, __LINE__, LogError).stream() << error;
  document->Clear();
  document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, encoding);
}

}  // namespace

void ParseXmlWithinDepth(TiXmlDocument* document, const char* text, TiXmlEncoding encoding) {
  // Null is checked as an empty text, but Parse still receives the original pointer.
  const std::string error = common::XmlDepthError(text ? text : "");
  if (!error.empty()) return Refuse(document, encoding, error);
  document->Parse(text, nullptr, encoding);
}

bool LoadXmlFileWithinDepth(TiXmlDocument* document, const char* path, TiXmlEncoding encoding) {
  if (path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty text here; the check itself does not report it.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string error = common::XmlDepthError(text);
    if (!error.empty()) {
      Refuse(document, encoding, error + " in " + path);
      return false;
    }
  }
  return document->LoadFile(path, encoding);
}

}  // namespace utility
