// This generation's XmlParser::LoadData on outside text, then a bounded walk
// of the document with the look-ups by name, with and without case.
#include "platform/fuzz/fuzz.h"
#include "tilematch/engine/config/xml_parser.h"

namespace {

using tilematch::engine::XmlNode;
using tilematch::engine::XmlParser;

int Walk(XmlParser* xml, XmlNode* node, int depth, int budget) {
  for (XmlNode* child = xml->FirstChild(node, nullptr); child != nullptr && budget > 0;
       child = xml->NextSibling(child, nullptr)) {
    --budget;
    xml->GetName(child, "");
    xml->GetText(child, "");
    xml->GetAttribute(child, "name", "");
    xml->GetAttributeExact(child, "file", "");
    xml->GetAttributeInt(child, "x", 0);
    xml->GetAttributeExactFloat(child, "y", 0);
    xml->FindChild(child, "ITEM");
    xml->FindNextSibling(child, "item");
    xml->Contains(child);
    if (depth < 32) budget = Walk(xml, child, depth + 1, budget);
  }
  return budget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlParser* xml = tilematch::engine::CreateXmlParser();
  if (xml == nullptr) return 0;
  if (xml->LoadData(reinterpret_cast<const char*>(data), size, size > 0 && (data[0] & 1))) Walk(xml, nullptr, 0, 10000);
  xml->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"gb2312\"?><Map name=\"m1\"><Item x=\"1\" y=\"2.5\" file=\"a.bmp\"/>"
      "<item>text &amp; more</item><!-- note --></Map>",
      "<a><b NAME=\"x\"><c/></b><B/></a>",
      [] {
        std::string deep;
        for (int i = 0; i < 100000; ++i) deep += "<a>";
        return deep;
      }(),
      // A finding: behind a "<?" part without its "?>", the nesting went
      // uncounted and the parser recursed through it for seconds.
      [] {
        std::string deep = "<?x version?\"2><Map name= >";
        for (int i = 0; i < 30000; ++i) deep += "<a>";
        return deep;
      }(),
  };
}
