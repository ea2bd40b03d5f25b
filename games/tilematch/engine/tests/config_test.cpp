/*
 * Checks the INI store, the whole-file reader and the XML parser, mostly with short texts in
 * memory and with temporary files where paths matter. Both parsers come from create functions and
 * are held in smart pointers that call their Release method. The INI tests build up a store by
 * loading or setting values, then query it or save and reload it. The XML tests share one small
 * index document whose names differ in case, which separates the exact lookups from those that
 * ignore case.
 */
#include "tilematch/engine/config/ini_file.h"
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"
#include "tilematch/engine/config/xml_parser.h"

#include "test_support.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace tilematch::engine {
namespace {

// The object is given back through its own Release method, so a plain unique_ptr, which would use
// delete, must not hold it.
struct IniRelease {
  void operator()(IniFile* ini) const { ini->Release(); }
};
using IniPtr = std::unique_ptr<IniFile, IniRelease>;
struct XmlRelease {
  void operator()(XmlParser* xml) const { xml->Release(); }
};
using XmlPtr = std::unique_ptr<XmlParser, XmlRelease>;

IniPtr NewIni() { return IniPtr(CreateIniFile()); }
XmlPtr NewXml() { return XmlPtr(CreateXmlParser()); }

// The length is passed explicitly and the numeric result is reduced to success or failure. Mode 0
// is the default; the storage test also uses 1.
bool Load(IniFile& ini, const std::string& text, int mode = 0) {
  return ini.LoadData(text.data(), text.size(), mode) != 0;
}

TEST(IniFile, NumbersAreReadWithAtol) {
  IniPtr ini = NewIni();
  ASSERT_TRUE(Load(*ini, "[CLIENT]\nhex = 0x10\nmixed = 12abc\nneg = -7\nf = 2.5x\n"));
  struct Case {
    const char* key;
    LONG value;
  };
  // Reading stops at the first character that is no decimal digit: "0x10" gives 0 and "12abc"
  // gives 12. The default of 99 stands in only for a missing key, not for text that cannot be read
  // as a number.
  const Case cases[] = {{"hex", 0}, {"mixed", 12}, {"neg", -7}, {"missing", 99}};
  for (const Case& c : cases) EXPECT_EQ(ini->GetLongValue("CLIENT", c.key, 99), c.value) << c.key;
  EXPECT_EQ(ini->GetLongValue("NOSECTION", "hex", 5), 5);
  EXPECT_DOUBLE_EQ(ini->GetFloatValue("CLIENT", "f", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini->GetFloatValue("CLIENT", "none", 1.25), 1.25);
}

TEST(IniFile, SettingAKeyAgainAddsAValue) {
  IniPtr ini = NewIni();
  EXPECT_TRUE(ini->SetValue("S", "k", "first"));
  // A second value is stored next to the first, and GetValue goes on returning the first. To
  // replace a value, the key has to be deleted before it is set.
  EXPECT_TRUE(ini->SetValue("S", "k", "second"));
  EXPECT_EQ(ini->CountValues("S", "k"), 2);
  EXPECT_STREQ(ini->GetValue("S", "k", nullptr), "first");
  // Keys are counted once however many values they hold: two values, one key.
  EXPECT_EQ(ini->CountKeys("S"), 1);
  EXPECT_EQ(ini->CountSections(), 1);
  EXPECT_EQ(ini->CountKeys("none"), 0);
  EXPECT_EQ(ini->CountValues("S", "none"), 0);
  EXPECT_TRUE(ini->SetLongValue("S", "n", -12));
  EXPECT_STREQ(ini->GetValue("S", "n", nullptr), "-12");
  // Deleting a key removes both of its values at once.
  EXPECT_TRUE(ini->Delete("S", "k", FALSE));
  EXPECT_EQ(ini->CountValues("S", "k"), 0);
  // This was the last key in the section, and with TRUE the emptied section goes too, so repeating
  // the call finds nothing and returns false.
  EXPECT_TRUE(ini->Delete("S", "n", TRUE));
  EXPECT_EQ(ini->CountSections(), 0);
  EXPECT_FALSE(ini->Delete("S", "n", TRUE));
}

TEST(IniFile, SavesToTheGivenOrTheLoadedPath) {
  std::string folder = ::engine::test::TempFolder("tm_ini_save");
  std::string path = folder + "\\Config.ini";
  IniPtr fresh = NewIni();
  fresh->SetValue("A", "b", "c");
  // This store was filled by hand and has no path of its own, so saving without one fails and must
  // not leave a file behind.
  EXPECT_FALSE(fresh->SaveFile(""));
  EXPECT_FALSE(fresh->SaveFile(nullptr));
  EXPECT_TRUE(std::filesystem::is_empty(::engine::test::LinuxForm(folder)));

  ::engine::test::WriteBytes(path, "[CLIENT]\nname = one\n");
  IniPtr ini = NewIni();
  ASSERT_TRUE(ini->LoadFile(path.c_str(), 0));
  ini->SetValue("CLIENT", "extra", "two");
  // Null means the path remembered from LoadFile, so the original file is overwritten, with the
  // untouched key kept beside the new one.
  ASSERT_TRUE(ini->SaveFile(nullptr));
  IniPtr back = NewIni();
  ASSERT_TRUE(back->LoadFile(path.c_str(), 0));
  EXPECT_STREQ(back->GetValue("CLIENT", "extra", nullptr), "two");
  EXPECT_STREQ(back->GetValue("CLIENT", "name", nullptr), "one");

  EXPECT_FALSE(NewIni()->LoadFile((folder + "\\missing.ini").c_str(), 0));
  // On Windows MAX_PATH is 260 including the terminating zero, so a path of 260 characters is one
  // too long.
  EXPECT_FALSE(ini->SetFilePath(std::string(260, 'x').c_str()));
}

TEST(IniFile, Utf8StorageIsChosenByTheFirstLoadOnly) {
  std::string folder = ::engine::test::TempFolder("tm_ini_utf8");
  IniPtr ini = NewIni();
  ASSERT_TRUE(Load(*ini, "[A]\nx = 1\n", 1));
  // A second load adds to the store: both sections can be read afterwards. Its mode 0 does not
  // undo the UTF-8 choice made by the first load.
  ASSERT_TRUE(Load(*ini, "[B]\ny = 2\n", 0));
  EXPECT_STREQ(ini->GetValue("A", "x", nullptr), "1");
  EXPECT_STREQ(ini->GetValue("B", "y", nullptr), "2");
  std::string path = folder + "\\u.ini";
  ASSERT_TRUE(ini->SaveFile(path.c_str()));
  // UTF-8 storage writes the signature.
  EXPECT_EQ(::engine::test::ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");

  // The same in the opposite order: after a first load in mode 0, a later mode 1 does not bring
  // the signature into the saved file.
  IniPtr plain = NewIni();
  ASSERT_TRUE(Load(*plain, "[A]\nx = 1\n", 0));
  ASSERT_TRUE(Load(*plain, "[B]\ny = 2\n", 1));
  ASSERT_TRUE(plain->SaveFile(path.c_str()));
  EXPECT_NE(::engine::test::ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(IniFile, MultiLineValuesRoundTrip) {
  IniPtr ini = NewIni();
  // The word after <<< names the line that closes the value. That line and the line break before
  // it are not part of the result.
  ASSERT_TRUE(Load(*ini, "[T]\ntext = <<<END\nline one\nline two\nEND\n"));
  EXPECT_STREQ(ini->GetValue("T", "text", nullptr), "line one\nline two");
}

TEST(ReadWholeFile, ReadsExactlyThePathGiven) {
  std::string folder = ::engine::test::TempFolder("tm_read_whole");
  ::engine::test::WriteBytes(folder + "\\a.bin", std::string("ab\0c", 4));
  // The data contains a zero byte, so the size returned here, not strlen, tells how much was read.
  DWORD size = 0;
  void* data = ReadWholeFile((folder + "\\a.bin").c_str(), &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(data), size), std::string("ab\0c", 4));
  // The buffer belongs to the caller and is released with free, not delete.
  std::free(data);
  EXPECT_EQ(ReadWholeFile((folder + "\\none.bin").c_str(), &size), nullptr);
  EXPECT_EQ(ReadWholeFile(nullptr, &size), nullptr);
}

// The two texture elements differ in the case of their own names and of their filename attributes,
// "128x" has a tail after its number, and Sound has neither attributes nor text.
constexpr const char kIndex[] =
    "<resources>"
    "<Texture filename=\"a.png\" ResName=\"A\" alpha=\"128x\" scale=\"1.5\"/>"
    "<texture FileName=\"b.png\"><deep name=\"d\">text</deep></texture>"
    "<Sound/>"
    "</resources>";

// Returns the root element. Nodes belong to the parser, so tests free just the parser and must not
// use nodes after it is gone.
XmlNode* LoadIndex(XmlParser& xml) { return xml.LoadData(kIndex, std::strlen(kIndex), 0); }

// FindChild and FindNextSibling ignore case, while FirstChild and NextSibling compare exactly. A
// null parent stands for the document, whose child is the root, and a null name in the exact pair
// matches any element.
TEST(XmlParser, LooksUpNamesWithAndWithoutCase) {
  XmlPtr xml = NewXml();
  XmlNode* root = LoadIndex(*xml);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(xml->GetRoot(), root);
  EXPECT_EQ(xml->FindChild(nullptr, "RESOURCES"), root);
  EXPECT_EQ(xml->FirstChild(nullptr, "RESOURCES"), nullptr);
  EXPECT_EQ(xml->FirstChild(nullptr, "resources"), root);
  EXPECT_EQ(xml->FirstChild(nullptr, nullptr), root);

  XmlNode* first = xml->FindChild(root, "texture");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(xml->GetName(first, "?"), "Texture");
  EXPECT_EQ(xml->FirstChild(root, nullptr), first);
  // The exact search passes over "Texture" and lands on the second element, which the search
  // without case reaches only as a sibling of the first.
  XmlNode* second = xml->FirstChild(root, "texture");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(xml->FindNextSibling(first, "TEXTURE"), second);
  EXPECT_EQ(xml->NextSibling(first, "Texture"), nullptr);
  EXPECT_STREQ(xml->GetName(xml->NextSibling(second, nullptr), "?"), "Sound");
  EXPECT_EQ(xml->NextSibling(nullptr, nullptr), nullptr);
  EXPECT_EQ(xml->FindNextSibling(nullptr, "x"), nullptr);
  EXPECT_EQ(xml->FindChild(root, ""), nullptr);
  EXPECT_STREQ(xml->GetName(nullptr, "none"), "none");
}

TEST(XmlParser, AttributesAndTexts) {
  XmlPtr xml = NewXml();
  XmlNode* root = LoadIndex(*xml);
  XmlNode* first = xml->FindChild(root, "texture");
  XmlNode* second = xml->FindNextSibling(first, "texture");
  EXPECT_STREQ(xml->GetAttribute(first, "FileName", "?"), "a.png");
  EXPECT_STREQ(xml->GetAttribute(second, "filename", "?"), "b.png");
  EXPECT_STREQ(xml->GetAttributeExact(first, "FileName", "?"), "?");
  EXPECT_STREQ(xml->GetAttributeExact(first, "filename", "?"), "a.png");
  // The number is read up to the first character that does not fit, so "128x" gives 128.
  EXPECT_EQ(xml->GetAttributeInt(first, "ALPHA", 0), 128);
  // The attribute is spelled in lower case, so the exact lookup finds none and returns the
  // default.
  EXPECT_EQ(xml->GetAttributeExactInt(first, "ALPHA", 7), 7);
  EXPECT_DOUBLE_EQ(xml->GetAttributeFloat(first, "Scale", 0), 1.5);
  EXPECT_DOUBLE_EQ(xml->GetAttributeExactFloat(first, "scale", 0), 1.5);
  EXPECT_STREQ(xml->GetAttribute(xml->FindChild(root, "sound"), "x", "none"), "none");
  EXPECT_STREQ(xml->GetAttribute(nullptr, "x", "none"), "none");
  XmlNode* deep = xml->FindChild(second, "DEEP");
  EXPECT_STREQ(xml->GetText(deep, "?"), "text");
  EXPECT_STREQ(xml->GetText(first, "empty"), "empty");

  EXPECT_TRUE(xml->Contains(deep));
  EXPECT_TRUE(xml->Contains(first));
  // The root itself does not count as contained, although its children and deeper descendants do.
  EXPECT_FALSE(xml->Contains(root));
  EXPECT_FALSE(xml->Contains(nullptr));
  XmlPtr other = NewXml();
  XmlNode* foreign = LoadIndex(*other);
  // Both parsers loaded the same text, so membership depends on the node itself and not on its
  // name or content.
  EXPECT_FALSE(xml->Contains(other->FindChild(foreign, "texture")));
}

TEST(XmlParser, LoadingModesAndFailures) {
  std::string folder = ::engine::test::TempFolder("tm_xml_load");
  std::string path = folder + "\\Index.xml";
  ::engine::test::WriteBytes(path, "<resources><texture/></resources>");
  XmlPtr xml = NewXml();
  XmlNode* root = LoadIndex(*xml);
  ASSERT_NE(root, nullptr);
  // An unknown mode leaves the document as it was.
  EXPECT_EQ(xml->LoadFile(path.c_str(), 2), nullptr);
  // The mode is checked before the current document is touched, so the earlier root pointer is
  // still valid after the refusal.
  EXPECT_EQ(xml->LoadData(kIndex, std::strlen(kIndex), -1), nullptr);
  EXPECT_EQ(xml->GetRoot(), root);
  EXPECT_STREQ(xml->GetAttribute(xml->FindChild(root, "texture"), "filename", "?"), "a.png");

  // A successful load replaces the document, as the missing filename attribute shows. Nodes taken
  // from the old one, such as root, must not be used from here on.
  XmlNode* loaded = xml->LoadFile(path.c_str(), 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_STREQ(xml->GetName(loaded, "?"), "resources");
  EXPECT_EQ(xml->GetAttribute(xml->FindChild(loaded, "texture"), "filename", nullptr), nullptr);

  EXPECT_EQ(xml->LoadFile((folder + "\\missing.xml").c_str(), 0), nullptr);
  // The last tag lacks its closing bracket and texture is left open, so the text is not well
  // formed.
  const std::string broken = "<resources><texture></resources";
  EXPECT_EQ(xml->LoadData(broken.data(), broken.size(), 0), nullptr);
  EXPECT_EQ(xml->LoadData("", 0, 0), nullptr);
  // Only `size` bytes count.
  EXPECT_NE(xml->LoadData("<a/>garbage<", 4, 0), nullptr);
  // Nesting: up to the bound of every XML reader, not beyond.
  const std::string at_bound = common::testing::NestedXml(common::kDefaultXmlDepthLimit);
  EXPECT_NE(xml->LoadData(at_bound.data(), at_bound.size(), 0), nullptr);
  // One level more than the limit is refused, which bounds how deeply code that recurses through
  // the nodes can go.
  const std::string deeper = common::testing::NestedXml(common::kDefaultXmlDepthLimit + 1);
  EXPECT_EQ(xml->LoadData(deeper.data(), deeper.size(), 0), nullptr);
}

}  // namespace
}  // namespace tilematch::engine
