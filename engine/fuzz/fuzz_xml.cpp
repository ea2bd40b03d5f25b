// XmlParser::LoadData on outside text, then a bounded walk of the document.
#include "engine/config/xml_parser.h"
#include "platform/fuzz/fuzz.h"

namespace {

// Parses each input as XML and, if that succeeds, walks its elements depth first, calling the
// name, value, attribute, count and parent readers on them. Walk returns what is left of its
// budget, so siblings and subtrees draw on one total of 10000 elements.
int Walk(engine::XmlParser* xml, engine::XmlNode node, int depth, int budget) {
  for (engine::XmlNode child = xml->FirstChildElement(node, nullptr, FALSE); child != nullptr && budget > 0;
       child = xml->NextSiblingElement(child, nullptr, FALSE)) {
    --budget;
    xml->GetName(child);
    xml->GetValue(child);
    xml->GetAttribute(child, "name", "", FALSE);
    xml->GetAttributeInt(child, "x", 0, FALSE);
    xml->GetAttributeFloat(child, "y", 0, TRUE);
    xml->CountChildElements(child, nullptr, FALSE);
    xml->GetParent(child);
    // Calls reach depth 32 at most; elements met there are read, but their children are not
    // entered.
    if (depth < 32) budget = Walk(xml, child, depth + 1, budget);
  }
  return budget;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::XmlParser* xml = engine::CreateXmlParser();
  if (xml->LoadData(reinterpret_cast<const char*>(data), size, 0)) Walk(xml, nullptr, 0, 10000);
  xml->GetErrorText();
  xml->Release();
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\"?><Resources version=\"3\"><Texture name=\"a\" file=\"a.png\"/>"
      "<Sound name='c'>click &amp; more</Sound><!-- note --><![CDATA[raw]]></Resources>",
      "<a><b x=\"1\" y=\"2.5\"><c/></b><b/></a>",
  };
}
