/*
 * Pins down the behaviour of a lenient XML parser and of the reader built on it, including results
 * a strict parser would not give. Parsed runs XmlDocument directly on a buffer with chosen
 * options, and its nodes are handles that can be null, compared and moved. ReaderOver and the file
 * tests go through XmlReader, which keeps a cursor that its queries start from, so the order of
 * the select calls matters there. The reader also limits nesting depth, while the document itself
 * accepts 200000 levels.
 */
#include "doudizhu/engine/xml/xml_document.h"
#include "doudizhu/engine/xml/xml_reader.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"
#include "test_folder.h"

#include <memory>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

// Readers are given back through Release, not delete, so unique_ptr needs a deleter of its own.
struct ReaderDeleter {
  void operator()(XmlReader* reader) const { reader->Release(); }
};
using ReaderPtr = std::unique_ptr<XmlReader, ReaderDeleter>;

ReaderPtr ReaderOver(const std::string& text) {
  ReaderPtr reader(CreateXmlReader());
  // A failed load is recorded but the reader is still returned, since an ASSERT can't be used in a
  // function with a result.
  EXPECT_TRUE(reader->LoadText(text.data(), text.size()));
  return reader;
}

// A parsed copy of a text with the given options.
struct Parsed {
  Parsed(const std::string& source, uint32_t options) : text(source.begin(), source.end()) {
    // The terminator is added before parsing because growing the vector afterwards could move the
    // buffer, and stop points into it. The length passed on does not count the terminator.
    text.push_back(0);
    stop = document.LoadText(text.data(), source.size(), options);
  }
  XmlNodeRef Root() const { return document.GetRoot(); }
  std::vector<char> text;
  // Declared after the text, so it is destroyed first, while the buffer still exists.
  XmlDocument document;
  // Where parsing ended, as a pointer into text; subtract text.data() to get an offset.
  char* stop = nullptr;
};

// A pattern has to cover the whole name, so "a*b*c" rejects "aXXbYcd" for its last letter. A star
// can be extended after a failed try: in "a.b.png" the first dot doesn't lead to "png" and the
// second does. A ']' that comes first in a set, also after '!', is a member and doesn't close it,
// and a set that is never closed is compared as plain text. Case counts, and null on either side
// never matches.
TEST(XmlMatch, WildcardsSetsAndWholeNames) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"item?", "item1", true},   {"item?", "item", false},   {"item?", "item10", false},
      {"[!a-c]*", "dog", true},   {"[!a-c]*", "cat", false},  {"[]x]*", "]a", true},
      {"[]x]*", "ya", false},     {"[!]x]*", "]a", false},    {"[!]x]*", "ya", true},
      {"*", "", true},            {"a*b*c", "aXXbYc", true},  {"a*b*c", "aXXbYcd", false},
      {"Item", "item", false},    {"[a-c][0-9]", "b7", true}, {"[ab", "[ab", true},
      {nullptr, "a", false},      {"a", nullptr, false},      {"*.png", "a.b.png", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XmlMatch(c.pattern, c.name), c.matches) << (c.pattern ? c.pattern : "null") << " ~ "
                                                      << (c.name ? c.name : "null");
}

// The first <a> has no <b>, so "root/a/b" can be found only by going back and trying the second
// <a>.
constexpr const char* kTree =
    "<root><a><x/></a><a><b id=\"2\"><deep/></b></a><c k=\"v\"/></root>";

TEST(XmlSelect, PathsRetriesAndTheDocument) {
  Parsed parsed(kTree, kXmlReaderOptions);
  XmlNodeRef document = parsed.Root();
  // The handle named document is the node above all elements; the <root> element is its first
  // child.
  XmlNodeRef root = document.GetChild(0);
  XmlNodeRef b = document.Select("root/a/b", "/");  // found in the second <a>
  ASSERT_FALSE(b.IsNull());
  EXPECT_STREQ(b.GetAttribute("id").value, "2");
  XmlNodeRef deep = b.GetChild(0);

  struct Case {
    XmlNodeRef from;
    const char* path;
    XmlNodeRef expected;
  } cases[] = {
      {deep, "/root/c", root.GetChild(2)},           // a leading slash starts at the document
      {root, "a/b", b},                              // sibling retry from an element cursor
      {root, "a/../a/b", b},                         // ".." back to the element
      {document, "root/../root/a/b", XmlNodeRef()},  // ".." reaching the document fails
      {document, "root/./a/.x/b", b},                // pieces starting with '.' are skipped
      {document, "root//a/b", b},                    // empty pieces are dropped
      {document, "missing", XmlNodeRef()},
      {document, "", XmlNodeRef()},
      {deep, "/", XmlNodeRef()},
      {XmlNodeRef(), "root", XmlNodeRef()},
  };
  // Null handles compare equal, so the rows that expect XmlNodeRef() check that nothing was found.
  for (const Case& c : cases) EXPECT_EQ(c.from.Select(c.path, "/"), c.expected) << c.path;
  EXPECT_TRUE(document.Select(nullptr, "/").IsNull());
}

// Each row parses a text, walks to one node and checks its kind, name, content and child count. In
// "<a><b></x><c/>" the end tag </x> closes <b> although the names differ, so <c> becomes the
// second child of <a> and the count is 2. In "<a>head<b/>tail</a>" the count is also 2, the text
// "head" and <b>, because "tail" is dropped.
TEST(XmlParse, KindsOptionsAndQuirks) {
  struct Case {
    const char* text;
    uint32_t options;
    const char* path;  // node to look at, by child indexes from the document ("" the document)
    XmlNodeKind kind;
    const char* name;
    const char* content;
    size_t children;
  } cases[] = {
      // comments: dropped without 0x0008, kept and trimmed by the reader's options
      {"<a><!-- note --></a>", 0, "0", kXmlElement, "a", "", 0},
      {"<a><!-- note --></a>", kXmlReaderOptions, "00", kXmlComment, "", "note", 0},
      {"<a><!-- note --></a>", kXmlKeepComments, "00", kXmlComment, "", " note ", 0},
      // CDATA keeps markup characters
      {"<a><![CDATA[ x<y ]]></a>", kXmlReaderOptions, "00", kXmlCData, "", "x<y", 0},
      // entities come back as written
      {"<a>&lt;&amp;</a>", kXmlReaderOptions, "00", kXmlText, "", "&lt;&amp;", 0},
      // 0x1000 collapses inner white space when trimming
      {"<a>  x \n\t y  </a>", kXmlTrimText | kXmlCollapseSpace, "00", kXmlText, "", "x y", 0},
      {"<a>  x \n\t y  </a>", kXmlTrimText, "00", kXmlText, "", "x \n\t y", 0},
      // an empty element with an attribute, then an element holding a word
      {"<a x=\"1\"/><b>word</b>", kXmlReaderOptions, "", kXmlDocument, "", "", 2},
      {"<a x=\"1\"/><b>word</b>", kXmlReaderOptions, "1", kXmlElement, "b", "", 1},
      {"<a x=\"1\"/><b>word</b>", kXmlReaderOptions, "10", kXmlText, "", "word", 0},
      // text after a child element, or after an empty element without attributes, is not kept
      {"<a>head<b/>tail</a>", kXmlReaderOptions, "0", kXmlElement, "a", "", 2},
      {"<a><b/>tail</a>", kXmlReaderOptions, "0", kXmlElement, "a", "", 1},
      // but text after an empty element with attributes is
      {"<a><b k='v'/>tail</a>", kXmlReaderOptions, "01", kXmlText, "", "tail", 0},
      // unclosed elements stay; end tags are not compared
      {"<a><b>", kXmlReaderOptions, "00", kXmlElement, "b", "", 0},
      {"<a><b></x><c/>", kXmlReaderOptions, "0", kXmlElement, "a", "", 2},
      // processing instructions only with 0x0002
      {"<?xml version=\"1.0\"?><a/>", kXmlReaderOptions, "", kXmlDocument, "", "", 1},
      {"<?xml version=\"1.0\"?><a/>", kXmlKeepProcessing, "0", kXmlProcessing, "xml", "", 0},
      // a DOCTYPE subset parsed into declarations
      {"<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY e \"a>b\">]><r/>", kXmlReaderOptions, "0", kXmlDoctype, "", "", 2},
      {"<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY e \"a>b\">]><r/>", kXmlReaderOptions, "00", kXmlElementDecl, "r",
       "(#PCDATA)", 0},
      {"<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY e \"a>b\">]><r/>", kXmlReaderOptions, "01", kXmlDeclaration, "e",
       "\"a>b\"", 0},
      {"<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY e \"a>b\">]><r/>", kXmlReaderOptions, "1", kXmlElement, "r", "", 0},
      {"<!DOCTYPE r [<!ENTITY % p \"x\">]><r/>", kXmlReaderOptions, "00", kXmlDeclaration, "% p", "\"x\"", 0},
      // kept as text without 0x2000
      {"<!DOCTYPE r [ <!ELEMENT r ANY> ]><r/>", kXmlKeepDtd | kXmlTrimDoctype, "0", kXmlDoctype, "",
       "<!ELEMENT r ANY>", 0},
      // 0x4000 stops right after the DOCTYPE
      {"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>", kXmlReaderOptions | kXmlStopAfterDoctype, "", kXmlDocument, "", "", 1},
      {"<!DOCTYPE r><r/>", kXmlKeepDtd | kXmlStopAfterDoctype, "", kXmlDocument, "", "", 1},
      // skipped DTD parts leave nothing
      {"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>", 0, "", kXmlDocument, "", "", 1},
      // malformed markup is skipped
      {"<a b><c/></a>", kXmlReaderOptions, "00", kXmlElement, "c", "", 0},
      {"<a b=\"1", kXmlReaderOptions, "0", kXmlElement, "a", "", 0},
      {"< x><a/>", kXmlReaderOptions, "0", kXmlElement, "a", "", 0},
  };
  for (const Case& c : cases) {
    Parsed parsed(c.text, c.options);
    XmlNodeRef node = parsed.Root();
    // Each character of the path is one child index, so "10" means the second child and then its
    // first child. Indexes above 9 can't be written this way.
    for (const char* step = c.path; *step != 0; ++step) node = node.GetChild(static_cast<size_t>(*step - '0'));
    SCOPED_TRACE(std::string(c.text) + " @" + c.path);
    EXPECT_EQ(node.GetKind(), c.kind);
    EXPECT_STREQ(node.GetName(), c.name);
    EXPECT_STREQ(node.GetText(), c.content);
    EXPECT_EQ(node.GetChildCount(), c.children);
  }
}

TEST(XmlParse, StopsAfterTheDoctypeAndReportsWhere) {
  std::string text = "<!DOCTYPE r [<!ELEMENT r ANY>]><r/>";
  Parsed parsed(text, kXmlReaderOptions | kXmlStopAfterDoctype);
  // The DOCTYPE is 31 characters long, so stop is at offset 31, on the '<' of <r/>. Without the
  // option the parser goes on to the end at 35.
  EXPECT_EQ(parsed.stop - parsed.text.data(), static_cast<ptrdiff_t>(text.find("<r/>")));
  Parsed whole(text, kXmlReaderOptions);
  EXPECT_EQ(whole.stop - whole.text.data(), static_cast<ptrdiff_t>(text.size()));
}

TEST(XmlParse, DeepNestingNeitherRecursesNorOverflows) {
  // Deep enough that one call per level would be likely to exhaust the stack, in parsing, in
  // searching or in destroying the tree. The elements are never closed, so each <a> lies inside
  // the one before.
  constexpr int kDepth = 200000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<a>";
  text += "<leaf k=\"1\"/>";
  // DOCTYPE subsets nested inside each other are parsed as regions, not by recursion.
  for (int i = 0; i < 1000; ++i) text += "<!DOCTYPE d [";
  for (int i = 0; i < 1000; ++i) text += "]>";
  Parsed parsed(text, kXmlReaderOptions);
  XmlNodeRef leaf = parsed.Root().FindFirst("leaf");
  ASSERT_FALSE(leaf.IsNull());
  EXPECT_STREQ(leaf.GetAttribute("k").value, "1");
  XmlNodeList all;
  parsed.Root().FindAll("a", &all);
  EXPECT_EQ(all.size(), static_cast<size_t>(kDepth));
  // FindAll lists elements in document order, and every <a> has a single <a> below it, so the
  // third step of the path is entry 2.
  EXPECT_EQ(parsed.Root().Select("a/a/a", "/"), all[2]);
  // The leaf is below the last <a>, not the fourth, so the path fails after every retry.
  EXPECT_TRUE(parsed.Root().Select("a/a/a/a/leaf", "/").IsNull());  // the retries climb back to the document
}

TEST(XmlReaderSlots, NestingBeyondTheXmlBoundIsRefused) {
  XmlReader* reader = CreateXmlReader();
  // The limit itself is still accepted; one level more is refused.
  const std::string at_bound = common::testing::NestedXml(common::kDefaultXmlDepthLimit);
  EXPECT_TRUE(reader->LoadText(at_bound.data(), at_bound.size()));
  EXPECT_EQ(reader->CountElements(nullptr), 1);
  const std::string deeper = common::testing::NestedXml(common::kDefaultXmlDepthLimit + 1);
  EXPECT_FALSE(reader->LoadText(deeper.data(), deeper.size()));
  // A refused load leaves the reader empty and does not bring back the document loaded before.
  EXPECT_EQ(reader->CountElements(nullptr), 0);
  reader->Release();
}

TEST(XmlNodeRefs, NullHandlesAnswerEmptyAndAttributesAreAdded) {
  // A null handle can be queried: names and values come back as empty strings, lookups give null
  // handles and adding an attribute is refused.
  XmlNodeRef null;
  EXPECT_TRUE(null.IsNull());
  EXPECT_STREQ(null.GetName(), "");
  EXPECT_STREQ(null.GetAttribute("x").value, "");
  EXPECT_FALSE(null.AddAttribute("x", "1"));
  EXPECT_TRUE(null.GetChild(0).IsNull());
  EXPECT_TRUE(null.FindFirst("*").IsNull());

  Parsed parsed("<a k='1'><b/><b/><c/></a>", kXmlReaderOptions);
  XmlNodeRef a = parsed.Root().GetChild(0);
  // The lookup by index adds nothing, so it has to come before GetAttribute, which gives the
  // element an empty "z" at index 1, after "k".
  EXPECT_EQ(a.FindAttributeIndex("z"), -1);
  EXPECT_STREQ(a.GetAttribute("z").value, "");  // added on the way
  EXPECT_EQ(a.FindAttributeIndex("z"), 1);
  EXPECT_TRUE(a.AddAttribute("n", "v"));
  EXPECT_STREQ(a.FindAttribute("n")->value, "v");
  XmlNodeRef b = a.GetChild(0);
  // The GoTo calls move the handle itself and return false when there is nowhere to go. After the
  // failed call below, the handle is still usable, and GoToSibling counts from the first sibling,
  // so 2 is <c>.
  EXPECT_TRUE(b.GoToNextSiblingNamed("b"));
  EXPECT_EQ(b, a.GetChild(1));
  EXPECT_FALSE(b.GoToNextSiblingNamed("b"));
  EXPECT_TRUE(b.GoToSibling(2));
  EXPECT_STREQ(b.GetName(), "c");
  EXPECT_TRUE(b.GoToDocument());
  EXPECT_TRUE(b.IsDocument());
  EXPECT_FALSE(b.GoToParent());
  EXPECT_TRUE(b.GetParent().IsNull());
}

TEST(XmlReaderSlots, QueriesTextsAndNumbers) {
  ReaderPtr reader = ReaderOver(
      "<list><item n=\"0x10\" f=\"2.5\" o=\"010\" m=\"-1\">one<!--c-->two</item>"
      "<item n=\"7\"><sub>inner</sub></item><group><item n=\"9\"/></group></list>");
  EXPECT_EQ(reader->CountElements(nullptr), 1);
  // Counts at every depth: two items are directly in the list and the third is inside the group.
  EXPECT_EQ(reader->CountElements("item"), 3);
  ASSERT_TRUE(reader->SelectElement("list", -1));
  EXPECT_STREQ(reader->GetChildName(1), "item");
  EXPECT_STREQ(reader->GetChildName(9), "");
  // FALSE gives only the first piece of text; TRUE joins the pieces on both sides of the comment.
  EXPECT_STREQ(reader->GetChildText(0, FALSE), "one");
  EXPECT_STREQ(reader->GetChildText(0, TRUE), "onectwo");
  // The prefix chooses the base: "0x10" is 16 and "010" is octal, so 8. Read as unsigned, "-1"
  // wraps to 0xFFFFFFFF.
  EXPECT_EQ(reader->GetChildAttributeLong("n", 0), 16);
  EXPECT_EQ(reader->GetChildAttributeULong("n", 0), 16u);
  EXPECT_EQ(reader->GetChildAttributeLong("o", 0), 8);
  EXPECT_EQ(reader->GetChildAttributeULong("m", 0), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(reader->GetChildAttributeDouble("f", 0), 2.5);
  EXPECT_STREQ(reader->GetChildAttribute("missing", 0), "");
  // A missing attribute reads as 0, which can't be told from a stored 0.
  EXPECT_EQ(reader->GetChildAttributeLong("missing", 0), 0);
  EXPECT_DOUBLE_EQ(reader->GetChildAttributeDouble("missing", 0), 0.0);
  // Index 2 counts matches in document order across levels, which makes it the item inside the
  // group.
  EXPECT_EQ(reader->GetElementAttributeLong("n", "item", 2), 9);
  EXPECT_STREQ(reader->GetElementText("sub", -1, FALSE), "inner");
  EXPECT_EQ(reader->CountPath("item"), 3);
  EXPECT_EQ(reader->CountPath("nothing"), 0);
  EXPECT_EQ(reader->GetPathAttributeLong("n", "group/item", -1), 9);
  EXPECT_EQ(reader->GetPathAttributeLong("n", "item", 1), 7);
  // Moves the cursor to the second item. An empty or null element name in the calls below then
  // refers to the element at the cursor.
  ASSERT_TRUE(reader->SelectPath("item", 1));
  EXPECT_STREQ(reader->GetElementAttribute("n", "", 0), "7");
  EXPECT_FALSE(reader->SelectElement("nothing", -1));
  EXPECT_STREQ(reader->GetElementAttribute("n", nullptr, 0), "7");  // the cursor stayed
  // The first step goes from the item to the list and the second to the document, which has no
  // parent.
  EXPECT_TRUE(reader->SelectParent());
  EXPECT_TRUE(reader->SelectParent());
  EXPECT_FALSE(reader->SelectParent());  // at the document
}

class XmlReaderFiles : public test::TestFolder {};

TEST_F(XmlReaderFiles, LoadsFilesButNotEmptyOrMissingOnes) {
  ReaderPtr reader(CreateXmlReader());
  WriteFile(Path("list.xml"), "<Resources><Texture name=\"a\" file=\"a.png\"/></Resources>");
  WriteFile(Path("empty.xml"), "");
  EXPECT_TRUE(reader->LoadFile(Path("list.xml").c_str()));
  EXPECT_STREQ(reader->GetPathAttribute("file", "Resources/Texture", -1), "a.png");
  EXPECT_FALSE(reader->LoadFile(Path("empty.xml").c_str()));
  EXPECT_FALSE(reader->LoadFile(Path("missing.xml").c_str()));
  // The failed loads also dropped what list.xml had filled in.
  EXPECT_EQ(reader->CountElements(nullptr), 0);
}

}  // namespace
}  // namespace doudizhu::engine
