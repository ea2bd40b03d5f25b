/*
 * Checks the nesting count on text alone, then where its limit comes from. The first cases pass a
 * limit directly and cover what adds to the depth, what gives it back and what is skipped. The
 * later tests change the limit of the whole process, through the setter or through a settings file
 * named by an environment variable, and so have to put it back. A last case uses a depth at which
 * a recursive count would be at risk.
 */
#include "common/xml_depth.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// `depth` elements nested inside each other, the innermost self-closed or
// holding text.
std::string Nested(int depth, bool self_closed_inner = false) {
  // Nested(3) gives <e a="1"><e a="2"><e>x</e></e></e>: two outer elements from the loop and the
  // innermost one added after it.
  std::string text;
  for (int i = 1; i < depth; ++i) text += "<e a=\"" + std::to_string(i) + "\">";
  text += self_closed_inner ? "<e/>" : "<e>x</e>";
  for (int i = 1; i < depth; ++i) text += "</e>";
  return text;
}

TEST(XmlDepth, DocumentsUpToTheBoundPassAndDeeperOnesAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    int limit;
    bool refused;
  };
  // The last four rows expect refusal where a quote, a bracket or a "<?" part could be read as
  // hiding tags. In the first of them, four opening tags count against a limit of 3 although the
  // quotes might seem to enclose three of them.
  const Case cases[] = {
      {"at the bound", Nested(5), 5, false},
      {"one deeper", Nested(6), 5, true},
      {"a self-closed innermost element counts", Nested(6, true), 5, true},
      {"siblings do not add up", "<r>" + std::string(50, 'x') + "<a/><a></a><a><b/></a></r>", 3, false},
      {"closed elements give their depth back", "<r><a><b/></a><a><b></b></a></r>", 3, false},
      {"comments, CDATA, declarations and quoted '>' are skipped",
       "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"<x><x><x>\">]><r k='<a><a>' j=\"/>\"><!-- <a><a><a> -->"
       "<![CDATA[<a><a><a>]]><a/></r>",
       2, false},
      {"unclosed elements nest", "<a><a><a><a>", 3, true},
      // The parser ends a "<?" part at its first '>': so does the count.
      {"a declaration without its \"?>\"", "<?x version?\"2><a><a><a><a>", 3, true},
      {"the default bound", Nested(common::kDefaultXmlDepthLimit), common::kDefaultXmlDepthLimit, false},
      {"beyond the default bound", Nested(common::kDefaultXmlDepthLimit + 1), common::kDefaultXmlDepthLimit, true},
      {"a text without markup", "plain", 1, false},
      // Where the two XML readers in use part ways, the deeper reading counts.
      {"a quote in an element's name", "<a\"><a><a><a>\"", 3, true},
      {"closing tags inside a \"<?\" part", "<a><a><?p </a></a>?><a><a>", 3, true},
      {"a quote in a DOCTYPE", "<a><!DOCTYPE x \"><a><a><a>", 3, true},
      {"a bracket in another \"<!\" part", "<a><!x [><a><a><a>]>", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = common::XmlDepthError(c.text, c.limit);
    if (c.refused) {
      EXPECT_EQ(error.rfind("XML nested deeper than " + std::to_string(c.limit) + " levels (line 1)", 0), 0u)
          << error;
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

TEST(XmlDepth, TheErrorNamesTheLineAndTheSettingHoldsForTheProcess) {
  EXPECT_EQ(common::XmlDepthError("<a>\n<b>\n\n<c/></b></a>", 2), "XML nested deeper than 2 levels (line 4)");
  const int kept = common::XmlDepthLimit();
  // Holds only while no settings file of the work tree gives another bound.
  EXPECT_EQ(kept, common::kDefaultXmlDepthLimit);
  common::SetXmlDepthLimit(3);
  // Called without a limit, the function takes the one just set: four levels exceed 3, three do
  // not.
  EXPECT_NE(common::XmlDepthError("<a><a><a><a/></a></a></a>"), "");
  EXPECT_EQ(common::XmlDepthError("<a><a><a/></a></a>"), "");
  // 0 is raised to 1, since a document's root already counts as one level.
  common::SetXmlDepthLimit(0);
  EXPECT_EQ(common::XmlDepthLimit(), 1);
  common::SetXmlDepthLimit(kept);
}

// The bound comes from the work tree's settings file; what is not a positive
// number there keeps the default.
TEST(XmlDepth, TheBoundIsASettingOfTheWorkTree) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("xml-depth-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const char* kept_work = std::getenv("ZK_ENVAR_DIR_WORK");
  // The value is copied because changing the variable may invalidate the pointer from getenv.
  const std::string saved_work = kept_work ? kept_work : "";
  ::setenv("ZK_ENVAR_DIR_WORK", folder.c_str(), 1);
  // "12levels" shows that the whole value must be a number; its leading 12 is not used.
  const struct {
    const char* file;  // null: no settings file
    int limit;
  } cases[] = {
      {"[Engine]\nMaxXmlDepth = 3\n", 3},
      {"[Engine]\nMaxXmlDepth=1000\n", 1000},
      {"[Engine]\nMaxImagePixels = 100\n", common::kDefaultXmlDepthLimit},
      {"[Other]\nMaxXmlDepth = 3\n", common::kDefaultXmlDepthLimit},
      {"[Engine]\nMaxXmlDepth = 0\n", common::kDefaultXmlDepthLimit},
      {"[Engine]\nMaxXmlDepth = -5\n", common::kDefaultXmlDepthLimit},
      {"[Engine]\nMaxXmlDepth = deep\n", common::kDefaultXmlDepthLimit},
      {"[Engine]\nMaxXmlDepth = 12levels\n", common::kDefaultXmlDepthLimit},
      {nullptr, common::kDefaultXmlDepthLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Removed first, so that the row with a null file really runs without one and does not see the
    // previous row's settings.
    fs::remove(folder / "Settings.ini");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // reload reads it.
    if (c.file) std::ofstream(folder / "Settings.ini") << c.file;
    // The limit is read once and then kept, so without this call each row would still see the
    // first value.
    common::ReloadXmlDepthLimit();
    EXPECT_EQ(common::XmlDepthLimit(), c.limit);
    // Trying the limit and one level more shows that the value read is also the one applied: for
    // 3, three levels pass and four are refused.
    EXPECT_EQ(common::XmlDepthError(Nested(c.limit)), "");
    EXPECT_NE(common::XmlDepthError(Nested(c.limit + 1)), "");
  }
  // A variable that was not set before is removed again, which is not the same as leaving it
  // empty.
  if (kept_work) {
    ::setenv("ZK_ENVAR_DIR_WORK", saved_work.c_str(), 1);
  } else {
    ::unsetenv("ZK_ENVAR_DIR_WORK");
  }
  fs::remove_all(folder);
  // Comes after the variable is restored; otherwise the last limit read from the test folder's
  // settings would stay in force.
  common::ReloadXmlDepthLimit();
}

// A document far beyond any stack is refused without recursion.
TEST(XmlDepth, AVeryDeepDocumentIsRefusedQuickly) {
  std::string text;
  // A million unclosed elements: the count has to keep its depth without using the call stack for
  // each level.
  for (int i = 0; i < 1000000; ++i) text += "<a>";
  EXPECT_NE(common::XmlDepthError(text), "");
}

}  // namespace
