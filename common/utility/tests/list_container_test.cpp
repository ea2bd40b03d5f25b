/*
 * Tests encoding and decoding of the list container, its handling of damaged files, and the XML
 * lookup by name. Most damaged files come from WithLength, which rewrites the length field so that
 * header and stream disagree.
 */
#include "utility/ListContainer.h"
#include "utility/XmlLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Works on a copy, so one good file can serve several cases. The bytes are written lowest first,
// as the encoder does.
std::string WithLength(std::string file, uint32_t length) {
  for (size_t i = 0; i < 4; ++i) file[utility::kListLengthOffset + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return file;
}

TEST(ListContainer, RoundTripKeepsTheTextAndItsLength) {
  const std::string text = "<Root><Games a=\"\xD3\xCE\xCF\xB7\"/></Root>";
  std::string file = utility::EncodeListContainer(text);
  // The old content shows that decoding replaces the string instead of appending to it.
  std::string out = "stale";
  ASSERT_TRUE(utility::DecodeListContainer(file, &out));
  EXPECT_EQ(out, text);
  // A header announcing more than the stream holds still gives the stream's text.
  ASSERT_TRUE(utility::DecodeListContainer(WithLength(file, static_cast<uint32_t>(text.size()) + 100), &out));
  EXPECT_EQ(out, text);
}

TEST(ListContainer, BrokenFilesFail) {
  const std::string text(500, 'x');
  const std::string good = utility::EncodeListContainer(text);
  // The 288-byte cases end where the stream should begin, so even an announced length of 0 fails.
  // With 499 announced for 500 bytes of text, the buffer is one byte too small and unpacking stops
  // with an error.
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"287 bytes", std::string(287, '\0')},
      {"288 bytes announcing 0", std::string(288, '\0')},
      {"288 bytes announcing 10", WithLength(std::string(288, '\0'), 10)},
      {"truncated stream", good.substr(0, good.size() - 5)},
      {"length smaller than the data", WithLength(good, 499)},
      {"length above the cap", WithLength(good, utility::kMaxListTextLength + 1)},
      {"garbage body", WithLength(std::string(288, '\0') + "not zlib at all", 50)},
  };
  for (const Case& c : cases) {
    std::string out = "kept";
    EXPECT_FALSE(utility::DecodeListContainer(c.file, &out)) << c.what;
    // A failed decode must leave the caller's string untouched.
    EXPECT_EQ(out, "kept") << c.what;
  }
  std::string out;
  EXPECT_FALSE(utility::ReadListContainer("\\no\\such\\folder\\gamecatalog_2.zip", &out));
}

TEST(XmlLookup, NamesIgnoreCaseAndEmptyMatchesAny) {
  TiXmlDocument doc;
  // The comment node must be skipped, and the attribute n tells which of the similarly named
  // elements was found.
  doc.Parse("<r><!-- c --><Alpha n='1'/><beta n='2'/><ALPHA n='3'/></r>");
  TiXmlElement* root = doc.RootElement();
  ASSERT_NE(root, nullptr);
  const TiXmlElement* a = utility::FirstChildElementNoCase(root, "alpha");
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->Attribute("n"), "1");
  const TiXmlElement* next = utility::NextSiblingElementNoCase(a, "Alpha");
  ASSERT_NE(next, nullptr);
  // The search starts behind the given element and passes over "beta", so it reaches the third
  // element.
  EXPECT_STREQ(next->Attribute("n"), "3");
  EXPECT_EQ(utility::NextSiblingElementNoCase(next, "alpha"), nullptr);
  const TiXmlElement* any = utility::FirstChildElementNoCase(root, "");
  ASSERT_NE(any, nullptr);
  EXPECT_STREQ(any->Attribute("n"), "1");
  // Null works like the empty name: the very next element is taken.
  EXPECT_STREQ(utility::NextSiblingElementNoCase(any, nullptr)->Attribute("n"), "2");
  EXPECT_EQ(utility::FirstChildElementNoCase(root, "gamma"), nullptr);
  // The cast picks the non-const overload; a bare nullptr would fit both and not compile.
  EXPECT_EQ(utility::FirstChildElementNoCase(static_cast<TiXmlNode*>(nullptr), "a"), nullptr);
}

}  // namespace
