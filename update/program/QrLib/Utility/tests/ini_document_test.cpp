/*
 * Fixes how an INI file is read, changed and written back. Most checks go through text: a document
 * is loaded, saved, and the bytes compared, so that dropped lines, reordered comments and line
 * ends all show. Saved text uses CR LF and puts a blank line after each section, whatever the
 * input had. The later tests cover lookups, missing files and folders, GBK text and control bytes.
 */
#include "update/qrlib/IniDocument.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include "platform/testing/case_names.h"

namespace update::qrlib {
namespace {

using qrlib_test::TempFolder;

// One row of the table. The name also becomes the test's name, so it has to differ from row to
// row.
struct LoadCase {
  const char* name;
  const char* text;
  const char* saved;  // what Save writes afterwards
};
// Shown by the test output as the case it is.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Each file is loaded and saved again; the saved text shows what was read.
const LoadCase kLoadCases[] = {
    {"blanks around the equals sign", "[A]\nx = 1 \n", "[A]\r\nx=1\r\n\r\n"},
    {"key before any section", "x=1\n", "[]\r\nx=1\r\n\r\n"},
    {"two sections of one name", "[A]\na=1\n[A]\nb=2\n", "[A]\r\na=1\r\nb=2\r\n\r\n[A]\r\n\r\n"},
    {"comment marks and header comments", "#top\n[S]\nk=v\n;c1\n#c2\n",
     ";top\r\n\r\n[S]\r\n;c1\r\n;c2\r\nk=v\r\n\r\n"},
    {"first mark decides", "[S]\nk=v ;note\na;b=c\n", "[S]\r\n;b=c\r\nk=v ;note\r\n\r\n"},
    {"bracket without close, and plain text", "[S]\n[broken\nplain text\nk=1\n", "[S]\r\nk=1\r\n\r\n"},
    {"close bracket before the open one", "[S]\n]x[\nk=1\n", "[S]\r\nk=1\r\n\r\n"},
    {"section name untrimmed, CR LF lines", "[ A ]\r\nk=1\r\n\r\n", "[ A ]\r\nk=1\r\n\r\n"},
    {"later equals signs stay in the value", "[S]\nk=a=b\n", "[S]\r\nk=a=b\r\n\r\n"},
    {"repeated key keeps the last value", "[S]\nk=1\nK=2\n", "[S]\r\nk=2\r\n\r\n"},
};

class IniLoad : public TempFolder, public ::testing::WithParamInterface<LoadCase> {};

// Lines that are neither section, key nor comment vanish on saving. With a repeated section name
// the later keys join the first section and the second stays empty; with a repeated key the first
// spelling stays and takes the last value, so "k=1" then "K=2" gives "k=2".
TEST_P(IniLoad, SavesWhatItRead) {
  Write("in.ini", GetParam().text);
  IniDocument document(System("in.ini"));
  // Load succeeds even for rows with malformed lines; these are skipped, not treated as an error.
  EXPECT_TRUE(document.Load());
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(Read("in.ini"), GetParam().saved) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, IniLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return platform::testing::CaseName(info.param.name); });

TEST(IniDocumentLookups, FoldCaseAndCreateFlag) {
  IniDocument document("unused.ini");
  document.LoadText("[VERSION]\nUpdate=1\n");
  EXPECT_EQ(document.FindSection("version"), 0);
  EXPECT_EQ(document.FindKey(0, "UPDATE"), 0);
  // An index past the last section gives -1, the same answer as an unknown key.
  EXPECT_EQ(document.FindKey(5, "Update"), -1);
  // The last argument tells whether missing parts may be created. With false, both an unknown
  // section and an unknown key are refused, and the text check below proves that nothing was added
  // on the way.
  EXPECT_FALSE(document.SetValue("missing", "k", "v", false));
  EXPECT_FALSE(document.SetValue("VERSION", "missing", "v", false));
  EXPECT_EQ(document.Text(), "[VERSION]\r\nUpdate=1\r\n\r\n");
  // The lookup ignores case, but the stored spelling stays as loaded.
  EXPECT_TRUE(document.SetValue("version", "update", "2", false));
  EXPECT_EQ(document.GetValue("VERSION", "Update"), "2");
  EXPECT_FALSE(document.AddSectionComment(3, "x"));
  EXPECT_FALSE(document.AddSectionComment("nope", "x"));
}

TEST_F(TempFolder, MissingFileThenSetAndSave) {
  IniDocument document(System("Update\\Config.ini"));
  // A failed Load leaves the document usable: values can be set and saved afterwards.
  EXPECT_FALSE(document.Load());
  // Written only for its side effect of making the "Update" folder, because Save doesn't create
  // folders.
  Write("Update/keep", "");
  // The value is false and is stored as 0; the final true allows the section and key to be
  // created.
  EXPECT_TRUE(document.SetBoolValue("VERSION", "Update", false, true));
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(Read("Update/Config.ini"), "[VERSION]\r\nUpdate=0\r\n\r\n");
}

TEST_F(TempFolder, SaveFailsWithoutFolder) {
  IniDocument document(System("no\\such\\folder.ini"));
  document.SetIntValue("S", "k", -5, true);
  EXPECT_FALSE(document.Save());
}

// These lines begin with bytes above 0x7F, which must pass as text and not be mistaken for the
// control bytes that get a line skipped.
TEST_F(TempFolder, GbkLinesLoadWholeAndSaveBack) {
  // "版本" and "大厅" in GBK, at the start of lines.
  const std::string text =
      "[\xB0\xE6\xB1\xBE]\r\n\xB4\xF3\xCC\xFC=1\r\nk=\xB4\xF3\r\n[B]\r\n\xB4\xF3=2\r\n";
  Write("gbk.ini", text);
  IniDocument document(System("gbk.ini"));
  ASSERT_TRUE(document.Load());
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(Read("gbk.ini"),
            "[\xB0\xE6\xB1\xBE]\r\n\xB4\xF3\xCC\xFC=1\r\nk=\xB4\xF3\r\n\r\n[B]\r\n\xB4\xF3=2\r\n\r\n");
  EXPECT_EQ(document.GetValue("B", "\xB4\xF3"), "2");
}

TEST_F(TempFolder, ControlByteLineIsReportedAndSkipped) {
  // The literals are split after the escapes because a hex escape takes every hex digit that
  // follows, and b, a and d are hex digits.
  Write("c.ini", "[S]\na=1\n\x01" "bad=1\n\xFF" "bad=2\nb=2\n");
  IniDocument document(System("c.ini"));
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(document.Load());
  const std::string output = ::testing::internal::GetCapturedStdout();
  // 0xFF is reported as -1, its value as a signed char. Each bad line costs only itself, so b=2
  // after them is still read.
  EXPECT_EQ(output, "Failing on char 1\nFailing on char -1\n");
  EXPECT_EQ(document.Text(), "[S]\r\na=1\r\nb=2\r\n\r\n");
}

}  // namespace
}  // namespace update::qrlib
