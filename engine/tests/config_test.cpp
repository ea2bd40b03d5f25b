/*
 * Exercises the INI and XML readers through the objects their factory functions return, from
 * loading text or files to lookups, changes, saving and errors. Each test creates its own objects
 * and holds them in a smart pointer that calls Release, so no parser state passes from one test to
 * another. The XML lookups share one constant document, and the handles they return are valid only
 * for the load that produced them. Tests that need files write them into a temporary folder and
 * compare raw bytes, because encodings and byte order marks are part of what is checked.
 */
#include "common/xml_depth.h"
#include "common/xml_depth_testing.h"
#include "engine/config/ini_file.h"
#include "engine/config/xml_parser.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

// The objects are given back through Release, not delete. unique_ptr skips the deleter for a null
// pointer, so a failed creation does not end in a call on null.
struct IniRelease {
  void operator()(IniFile* f) const { f->Release(); }
};
struct XmlRelease {
  void operator()(XmlParser* p) const { p->Release(); }
};
using IniPtr = std::unique_ptr<IniFile, IniRelease>;
using XmlPtr = std::unique_ptr<XmlParser, XmlRelease>;

BOOL LoadText(IniFile* ini, const std::string& text, BOOL utf8) { return ini->LoadData(text.data(), text.size(), utf8); }
// Modes 0 and 1 are accepted by the loads below, while 2 and 3 are refused.
BOOL LoadText(XmlParser* xml, const std::string& text, int mode = 0) {
  return xml->LoadData(text.data(), text.size(), mode);
}

// Section and key names are looked up without regard to case, for reading and for writing alike.
TEST(IniFile, ValuesCountsAndCase) {
  IniPtr ini(CreateIniFile());
  ASSERT_TRUE(ini);
  ASSERT_TRUE(LoadText(ini.get(), "[CONFIG]\r\nAREAID = 12\r\nName=lobby\r\nOn=true\r\n[Other]\r\nx=1\r\n", FALSE));
  EXPECT_STREQ(ini->GetValue("config", "areaid", "none"), "12");
  EXPECT_EQ(ini->GetLongValue("Config", "AreaId", -1), 12);
  EXPECT_EQ(ini->GetLongValue("Config", "Missing", -1), -1);
  EXPECT_STREQ(ini->GetValue("Nowhere", "x", "dflt"), "dflt");
  EXPECT_TRUE(ini->GetBoolValue("CONFIG", "on", FALSE));
  EXPECT_EQ(ini->CountSections(), 2);
  EXPECT_EQ(ini->CountKeys("config"), 3);
  EXPECT_EQ(ini->CountKeys("nowhere"), 0);
  EXPECT_EQ(ini->CountValues("config", "name"), 1);
  EXPECT_EQ(ini->CountValues("config", "missing"), 0);

  EXPECT_TRUE(ini->SetValue("CONFIG", "Name", "other", nullptr));
  EXPECT_STREQ(ini->GetValue("config", "name", nullptr), "other");
  EXPECT_EQ(ini->CountValues("config", "name"), 1);  // replaced, not added
  // The last argument selects hexadecimal text: 255 is stored as 0xff.
  EXPECT_TRUE(ini->SetLongValue("CONFIG", "Hex", 255, nullptr, TRUE));
  EXPECT_STREQ(ini->GetValue("config", "hex", nullptr), "0xff");
  // x is the only key of Other, and with TRUE the emptied section goes as well, so the count drops
  // from 2 to 1.
  EXPECT_TRUE(ini->Delete("Other", "x", TRUE));
  EXPECT_EQ(ini->CountSections(), 1);
  EXPECT_STREQ(ini->GetErrorText(), "");
  ini->Reset();
  EXPECT_EQ(ini->CountSections(), 0);
}

TEST(IniFile, Utf8ModeIsSticky) {
  std::string folder = test::TempFolder("ini");
  IniPtr ini(CreateIniFile());
  // The first load after creation fixes the encoding; the flag of the second load has no effect on
  // the saved file.
  ASSERT_TRUE(LoadText(ini.get(), "[a]\nk=1\n", TRUE));
  ASSERT_TRUE(LoadText(ini.get(), "[b]\nk=2\n", FALSE));
  std::string path = folder + "\\u.ini";
  ASSERT_TRUE(ini->SaveFile(path.c_str()));
  // A file saved in UTF-8 mode starts with the three bytes of the byte order mark.
  EXPECT_EQ(test::ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");

  // The reverse order on a fresh object: a first load without UTF-8 keeps the mark out, even after
  // a later UTF-8 load.
  IniPtr plain(CreateIniFile());
  ASSERT_TRUE(LoadText(plain.get(), "[a]\nk=1\n", FALSE));
  ASSERT_TRUE(LoadText(plain.get(), "[b]\nk=2\n", TRUE));
  ASSERT_TRUE(plain->SaveFile(path.c_str()));
  EXPECT_NE(test::ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");
}

TEST(IniFile, GbkValueSurvivesLoadAndSave) {
  std::string folder = test::TempFolder("ini");
  std::string path = folder + "\\BOOT.INI";
  // "游戏大厅" and a character whose trail byte is '\' (0x5C).
  const std::string value = "游戏大厅\x81\x5C";
  test::WriteBytes(path, "[CONFIG]\r\nAREANAME=" + value + "\r\n");
  IniPtr ini(CreateIniFile());
  ASSERT_TRUE(ini->LoadFile(path.c_str(), FALSE));
  EXPECT_EQ(std::string(ini->GetValue("CONFIG", "AREANAME", "")), value);
  std::string saved = folder + "\\saved.ini";
  ASSERT_TRUE(ini->SaveFile(saved.c_str()));
  // Saving writes spaces around the equals sign although the input had none, so the search text
  // differs from the line that was loaded.
  EXPECT_NE(test::ReadBytes(saved).find("AREANAME = " + value), std::string::npos);
  // A second object reads the saved file, which shows that the value survives in the bytes on disk
  // and not just in memory.
  IniPtr again(CreateIniFile());
  ASSERT_TRUE(again->LoadFile(saved.c_str(), FALSE));
  EXPECT_EQ(std::string(again->GetValue("config", "areaname", "")), value);
}

TEST(IniFile, FileErrors) {
  IniPtr ini(CreateIniFile());
  EXPECT_FALSE(ini->SaveFile(nullptr));
  EXPECT_FALSE(ini->SaveFile(""));
  std::string folder = test::TempFolder("ini");
  EXPECT_FALSE(ini->LoadFile((folder + "\\missing.ini").c_str(), FALSE));
  // A file that cannot be opened is reported by the return value alone; the error text stays
  // empty, unlike that of the XML parser.
  EXPECT_STREQ(ini->GetErrorText(), "");
}

// The mixed case is deliberate input for the counts: three elements match texture without regard
// to case, but only b matches exactly. Extra is a second top-level element, used for the lookups
// with a null parent.
const char kDocument[] =
    "<?xml version=\"1.0\"?>\n"
    "<Resources version=\"3\" scale=\"1.5\" empty=\"\">\n"
    "  <Texture name=\"a\" file=\"a.png\"/>\n"
    "  <texture name=\"b\"/>\n"
    "  <Sound name=\"c\">click</Sound>\n"
    "  <Texture name=\"d\"/>\n"
    "</Resources>\n"
    "<Extra/>";

TEST(XmlParser, LookupsAndAttributes) {
  XmlPtr xml(CreateXmlParser());
  ASSERT_TRUE(xml);
  ASSERT_TRUE(LoadText(xml.get(), kDocument));
  XmlNode root = xml->FirstElement("resources", FALSE);
  ASSERT_NE(root, nullptr);
  // TRUE asks for an exact match, so the lowercase name no longer finds Resources.
  EXPECT_EQ(xml->FirstElement("resources", TRUE), nullptr);
  EXPECT_STREQ(xml->GetName(root), "Resources");
  EXPECT_EQ(xml->GetAttributeInt(root, "VERSION", 0, FALSE), 3);
  EXPECT_FLOAT_EQ(xml->GetAttributeFloat(root, "scale", 0, FALSE), 1.5f);
  // An attribute that is present but empty yields its empty value; the default is used only when
  // the attribute is absent.
  EXPECT_STREQ(xml->GetAttribute(root, "empty", "dflt", FALSE), "");
  EXPECT_STREQ(xml->GetAttribute(root, "missing", "dflt", FALSE), "dflt");
  EXPECT_EQ(xml->GetAttributeInt(root, "missing", -4, FALSE), -4);

  XmlNode first = xml->FirstChildElement(root, "TEXTURE", FALSE);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(xml->GetAttribute(first, "name", nullptr, FALSE), "a");
  XmlNode second = xml->NextSiblingElement(first, "texture", FALSE);
  EXPECT_STREQ(xml->GetAttribute(second, "name", nullptr, FALSE), "b");
  // A null name matches any element, so the next sibling after b is Sound.
  XmlNode sound = xml->NextSiblingElement(second, nullptr, FALSE);
  EXPECT_STREQ(xml->GetName(sound), "Sound");
  EXPECT_STREQ(xml->GetValue(sound), "click");
  EXPECT_EQ(xml->GetParent(sound), root);
  EXPECT_NE(xml->GetParent(root), nullptr);  // the document
  // A null parent stands for the document in FirstChildElement.
  EXPECT_EQ(xml->FirstChildElement(nullptr, "Extra", FALSE), xml->FirstElement("Extra", FALSE));

  EXPECT_EQ(xml->CountChildElements(root, "texture", FALSE), 3);
  EXPECT_EQ(xml->CountChildElements(root, "texture", TRUE), 1);
  EXPECT_EQ(xml->CountChildElements(root, nullptr, FALSE), 4);
  EXPECT_EQ(xml->CountChildElements(nullptr, "Missing", FALSE), 0);
  // CountChildElements treats a null parent differently: it returns 0 although Extra exists at the
  // top level.
  EXPECT_EQ(xml->CountChildElements(nullptr, "Extra", FALSE), 0);
}

TEST(XmlParser, HandlesAreChecked) {
  XmlPtr xml(CreateXmlParser());
  ASSERT_TRUE(LoadText(xml.get(), kDocument));
  XmlNode root = xml->FirstElement("Resources", FALSE);
  XmlNode child = xml->FirstChildElement(root, nullptr, FALSE);
  ASSERT_NE(child, nullptr);
  // A pointer that was never handed out.
  int foreign = 0;
  auto* bogus = reinterpret_cast<XmlNode>(&foreign);
  EXPECT_EQ(xml->GetName(bogus), nullptr);
  EXPECT_STREQ(xml->GetAttribute(bogus, "name", "dflt", FALSE), "dflt");
  EXPECT_EQ(xml->NextSiblingElement(bogus, nullptr, FALSE), nullptr);

  // Handles of a previous load are refused after the next one.
  ASSERT_TRUE(LoadText(xml.get(), kDocument));
  // The text is identical to the first load, but handles belong to a load and not to a position in
  // the document. Lookups through an old one give null or the default.
  EXPECT_EQ(xml->GetName(root), nullptr);
  EXPECT_EQ(xml->GetValue(child), nullptr);
  EXPECT_EQ(xml->GetParent(child), nullptr);
  EXPECT_EQ(xml->GetAttributeInt(root, "version", -1, FALSE), -1);
  EXPECT_EQ(xml->NextSiblingElement(child, nullptr, FALSE), nullptr);
}

TEST(XmlParser, BadModeKeepsTheDocumentAndBadTextClearsIt) {
  XmlPtr xml(CreateXmlParser());
  ASSERT_TRUE(LoadText(xml.get(), kDocument));
  XmlNode root = xml->FirstElement("Resources", FALSE);
  // An invalid mode is refused without disturbing the current document, so root remains usable.
  EXPECT_FALSE(LoadText(xml.get(), "<Other/>", 2));
  EXPECT_STREQ(xml->GetName(root), "Resources");

  EXPECT_FALSE(LoadText(xml.get(), "<Open><Unclosed></Open>"));
  EXPECT_STRNE(xml->GetErrorText(), "");
  // With a null name any element would match, so null here means that the failed parse left no
  // elements behind.
  EXPECT_EQ(xml->FirstElement(nullptr, FALSE), nullptr);

  // The text needs no terminator: only `length` bytes are read.
  const char unterminated[] = {'<', 'a', '/', '>', '<', 'b'};
  // Four bytes cover exactly <a/>; reading further would run into the unfinished <b and beyond the
  // array.
  ASSERT_TRUE(xml->LoadData(unterminated, 4, 1));
  EXPECT_NE(xml->FirstElement("a", TRUE), nullptr);
  EXPECT_EQ(xml->FirstElement("b", TRUE), nullptr);
}

TEST(XmlParser, NestingBeyondTheBoundIsRefusedWithItsError) {
  XmlPtr xml(CreateXmlParser());
  EXPECT_TRUE(LoadText(xml.get(), common::testing::NestedXml(common::kDefaultXmlDepthLimit)));
  EXPECT_NE(xml->FirstElement("e", TRUE), nullptr);
  // The limit itself is still accepted, and one level more is refused.
  EXPECT_FALSE(LoadText(xml.get(), common::testing::NestedXml(common::kDefaultXmlDepthLimit + 1)));
  EXPECT_EQ(std::string(xml->GetErrorText()),
            "XML nested deeper than " + std::to_string(common::kDefaultXmlDepthLimit) + " levels (line 1)");
  EXPECT_EQ(xml->FirstElement(nullptr, FALSE), nullptr);
}

TEST(XmlParser, LoadFile) {
  std::string folder = test::TempFolder("xml");
  XmlPtr xml(CreateXmlParser());
  std::string missing = folder + "\\Index.xml";
  EXPECT_FALSE(xml->LoadFile(missing.c_str(), 0));
  EXPECT_EQ(std::string(xml->GetErrorText()), "cannot open file " + missing);
  test::WriteBytes(missing, "<Index><Pack name=\"游戏\"/></Index>");
  ASSERT_TRUE(xml->LoadFile(missing.c_str(), 0));
  XmlNode pack = xml->FirstChildElement(xml->FirstElement("index", FALSE), "pack", FALSE);
  EXPECT_STREQ(xml->GetAttribute(pack, "name", nullptr, FALSE), "游戏");
  // The same file has just loaded with mode 0, so this failure comes from the mode.
  EXPECT_FALSE(xml->LoadFile(missing.c_str(), 3));
}

}  // namespace
}  // namespace engine
