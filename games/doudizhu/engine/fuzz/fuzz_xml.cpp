// XmlReader::LoadText on outside text, then the queries a resource list
// loader makes, and a bounded walk of the tree with paths and patterns.
#include "doudizhu/engine/xml/xml_document.h"
#include "doudizhu/engine/xml/xml_reader.h"
#include "platform/fuzz/fuzz.h"

#include <string>
#include <vector>

using namespace doudizhu::engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlReader* reader = CreateXmlReader();
  // The input is copied by the reader; an exact-size copy lets the
  // sanitizers see any read past it.
  std::vector<char> input(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  if (reader->LoadText(input.data(), input.size())) {
    int count = reader->CountElements("*");
    for (int i = 0; i < count && i < 64; ++i) {
      reader->GetElementAttribute("name", "*", i);
      reader->GetElementAttributeLong("x", "*", i);
      reader->GetElementTextDouble("*", i, TRUE);
      reader->GetChildText(i, FALSE);
    }
    reader->CountPath("Resources/Texture");
    reader->GetPathAttribute("file", "/Resources/*/../Texture", 1);
    reader->GetPathTextULong("a/b/[!c]?", -1, TRUE);
    if (reader->SelectElement("[a-m]*", -1)) {
      reader->CountElements(nullptr);
      reader->SelectParent();
    }
  }
  reader->Release();

  // Every option bit, on a text parsed in place.
  std::vector<char> text(input);
  text.push_back(0);
  XmlDocument document;
  document.LoadText(text.data(), size, size > 0 ? 0x7FFFu & (data[0] * 0x1111u) : kXmlDefaultOptions);
  XmlNodeList all;
  document.GetRoot().FindAll("*", &all);
  for (size_t i = 0; i < all.size() && i < 256; ++i) {
    all[i].GetText();
    all[i].Select("../*/.x/..", "/");
    all[i].FindAttribute("?*");
  }
  return 0;
}

std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"gbk\"?><Resources><Texture name=\"a\" file=\"a.png\" x='0x10'/>"
      "<Animation name=\"b\"><Frame texture=\"a\" delay=\"3\"/></Animation><!-- note --><![CDATA[raw]]></Resources>",
      "<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY % e \"a>b\"><!ATTLIST r k CDATA #IMPLIED>"
      "<![INCLUDE[ <!NOTATION n SYSTEM \"x\"> ]]>]><r k=\"v\">text<a/>tail</r>",
      "<a><b x=\"1\"/>after<c>  x \t y </c></a></x><d",
  };
}
