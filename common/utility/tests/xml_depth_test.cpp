// TinyXML behind the nesting bound: what every TinyXML reader of outside
// XML goes through.
#include "utility/XmlDepth.h"

#include "common/xml_depth_testing.h"
#include "utility/LogRecord.h"
#include "utility_fixture.h"

#include <gtest/gtest.h>

namespace utility_test {
namespace {

using XmlWithinDepth = TempTree;

TEST_F(XmlWithinDepth, ParsingAndLoadingStopAtTheBoundWithALoggedError) {
  // The log settings are process-wide, so the name in force is kept and put back after the cases.
  const std::string kept_log = utility::CurrentLogFileName();
  utility::ConfigureLogFile(System("xml.log").c_str(), utility::LogToFile, utility::LockInProcess,
                            utility::ReplaceOldLogFile);
  const std::string at_bound = common::testing::NestedXml(common::kDefaultXmlDepthLimit);
  const std::string deeper = common::testing::NestedXml(common::kDefaultXmlDepthLimit + 1);
  WriteFile("bound.xml", at_bound);
  WriteFile("deep.xml", deeper);
  struct Case {
    const char* what;
    bool from_file;
    const std::string* text;
    bool refused;
  };
  // The file rows pick their file by `refused`; both files hold the same strings that the text
  // rows parse.
  const Case cases[] = {
      {"text at the bound", false, &at_bound, false},
      {"text one deeper", false, &deeper, true},
      {"file at the bound", true, &at_bound, false},
      {"file one deeper", true, &deeper, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TiXmlDocument document;
    if (c.from_file) {
      EXPECT_EQ(utility::LoadXmlFileWithinDepth(&document, Linux(c.refused ? "deep.xml" : "bound.xml").c_str(),
                                                TIXML_ENCODING_LEGACY),
                !c.refused);
    } else {
      // Nothing is returned here, so a refusal has to be read from the document: its error flag is
      // set and it has no root element.
      utility::ParseXmlWithinDepth(&document, c.text->c_str(), TIXML_ENCODING_LEGACY);
    }
    EXPECT_EQ(document.Error(), c.refused);
    EXPECT_EQ(document.RootElement() == nullptr, c.refused);
  }
  // Restored before the log is checked, so a failed check cannot leave later tests writing to a
  // file in a removed folder.
  utility::ConfigureLogFile(kept_log.c_str(), utility::LogToFile, utility::LockAcrossProcesses,
                            utility::KeepOldLogFile);
  const std::string log = ReadFile("xml.log");
  const std::string error = "XML nested deeper than " + std::to_string(common::kDefaultXmlDepthLimit) + " levels";
  EXPECT_NE(log.find(error + " (line 1)\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(error + " (line 1) in " + Linux("deep.xml")), std::string::npos) << log;
}

}  // namespace
}  // namespace utility_test
