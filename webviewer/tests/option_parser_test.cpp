// The option parser and the viewer's command line, run in-process with the
// variables read back.
#include "command_line.h"
#include "option_parser.h"
#include "settings.h"
#include "web_viewer_app.h"

#include "platform/kernel/env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webviewer {
namespace {

// An empty piece at the end is dropped but one in the middle stays, so "800," is a width with no
// height. Delimiter 0 turns splitting off: the whole value is one piece, even when it is empty.
TEST(SplitValue, PiecesAtTheDelimiter) {
  struct Row {
    const char* value;
    char delim;
    std::vector<std::string> pieces;
  };
  const Row rows[] = {
      {"800,600", ',', {"800", "600"}},
      {"800,", ',', {"800"}},
      {"a,,b", ',', {"a", "", "b"}},
      {",", ',', {""}},
      {"", ',', {}},
      {"a,b", 0, {"a,b"}},
      {"", 0, {""}},
  };
  for (const Row& row : rows) EXPECT_EQ(SplitValue(row.value, row.delim), row.pieces) << row.value;
}

TEST(ParseDecimal, LeadingDigits) {
  EXPECT_EQ(ParseDecimal("640"), 640);
  EXPECT_EQ(ParseDecimal("12px"), 12);
  EXPECT_EQ(ParseDecimal("px"), 0);
  EXPECT_EQ(ParseDecimal(""), 0);
  EXPECT_EQ(ParseDecimal("-5"), -5);
  // Too large for an int: the result stops at 2147483647 and does not wrap.
  EXPECT_EQ(ParseDecimal("99999999999"), 2147483647);
}

// The list stands in its expected order and is compared pair by pair in both directions. With i ==
// j the answer must be false, as a sort needs a strict order.
TEST(OptionNameOrder, LettersThenCaseThenBytes) {
  const std::vector<std::string> sorted = {"-a", "-A", "-b", "-u2", "-url", "--appname", "--url", "--URL"};
  for (size_t i = 0; i < sorted.size(); ++i) {
    for (size_t j = 0; j < sorted.size(); ++j) {
      EXPECT_EQ(OptionNameLess(sorted[i], sorted[j]), i < j) << sorted[i] << " " << sorted[j];
    }
  }
  EXPECT_TRUE(OptionNameLess("-u", "--url"));
  EXPECT_TRUE(OptionNameLess("-u", "-url"));
}

// Three kinds of option for the cases below: "-t" takes one value, "-l" a comma-separated list,
// "-s" none. The first argument of Add is the default that is read while the option is not given.
class Parser : public testing::Test {
 protected:
  void SetUp() override {
    parser.Add("dflt", false, 1, 0, "a text", {"-t", "--text"});
    parser.Add("1,2", false, 2, ',', "a list", {"-l"});
    parser.Add("", false, 0, 0, "a switch", {"-s"});
  }
  void Parse(std::vector<const char*> args) {
    // The parser takes element 0 for the program name; without it the first real argument would
    // land there.
    args.insert(args.begin(), "prog");
    parser.Parse(static_cast<int>(args.size()), args.data());
  }
  ezOptionParser parser;
};

TEST_F(Parser, ArgumentListsAroundTheOptions) {
  // Words before the first option go to firstArgs. "-s" takes no value, so "junk" belongs to
  // nobody and is unknown. "-t" consumes "v", and what follows the last option goes to lastArgs.
  Parse({"f1", "f2", "-s", "junk", "-t", "v", "tail1", "tail2"});
  EXPECT_EQ(parser.firstArgs, (std::vector<std::string>{"prog", "f1", "f2"}));
  EXPECT_EQ(parser.unknownArgs, (std::vector<std::string>{"junk"}));
  EXPECT_EQ(parser.lastArgs, (std::vector<std::string>{"tail1", "tail2"}));
  EXPECT_TRUE(parser.IsSet("-s"));
  // Both spellings belong to one group, so setting "-t" also sets "--text".
  EXPECT_TRUE(parser.IsSet("--text"));
  EXPECT_FALSE(parser.IsSet("-l"));
  EXPECT_FALSE(parser.IsSet("-nothing"));
  EXPECT_EQ(parser.Get("-nothing"), nullptr);
}

TEST_F(Parser, NoOptionsMakesEverythingLast) {
  Parse({"a", "b"});
  EXPECT_EQ(parser.firstArgs, (std::vector<std::string>{"prog"}));
  EXPECT_EQ(parser.lastArgs, (std::vector<std::string>{"a", "b"}));
  std::string text;
  parser.Get("-t")->GetString(text);
  // An option that was not given answers with its default, and a list default is split like a
  // given value: "1,2" becomes 1 and 2.
  EXPECT_EQ(text, "dflt");
  std::vector<int> ints;
  parser.Get("-l")->GetInts(ints);
  EXPECT_EQ(ints, (std::vector<int>{1, 2}));
}

TEST_F(Parser, ValuesFirstAppearanceAndMissingValue) {
  // The first "-t" swallows "-s" as its value, and the second "-t" doesn't replace it. In the list
  // "x" reads as 0, and the closing "-l" without a value adds nothing to the args of the first
  // one.
  Parse({"-t", "-s", "-t", "second", "-l", "7,x,9", "-l"});
  std::string text;
  parser.Get("-t")->GetString(text);
  EXPECT_EQ(text, "-s");  // a value is never taken for an option
  EXPECT_FALSE(parser.IsSet("-s"));
  std::vector<int> ints;
  parser.Get("-l")->GetInts(ints);
  EXPECT_EQ(ints, (std::vector<int>{7, 0, 9}));
  EXPECT_EQ(parser.Get("-l")->args.size(), 1u);

  // An option that ends the command line without its value still counts as set and reads as empty
  // text, not as its default "d".
  ezOptionParser last;
  last.Add("d", false, 1, 0, "", {"-t"});
  const char* args[] = {"prog", "-t"};
  last.Parse(2, args);
  EXPECT_TRUE(last.IsSet("-t"));
  last.Get("-t")->GetString(text);
  EXPECT_EQ(text, "");
}

TEST_F(Parser, ReaddedNamePointsToTheNewGroup) {
  // "-t" now leads to a group without values, so "x" is left over and becomes a last argument.
  // "--text" stays with the old group, which is no longer set by "-t".
  parser.Add("", false, 0, 0, "", {"-t"});
  Parse({"-t", "x"});
  EXPECT_EQ(parser.Get("-t")->expectArgs, 0);
  EXPECT_FALSE(parser.IsSet("--text"));
  EXPECT_EQ(parser.lastArgs, (std::vector<std::string>{"x"}));
}

TEST(Usage, SortedAlignedAndWrapped) {
  ezOptionParser p;
  p.overview = "Over.";
  p.syntax = "prog [OPTIONS]";
  p.footer = "Footer.\n";
  // Added in the order z, size, a and with the long flag first; the expected text has the groups
  // as a, size, z and "-z" before "--zeta".
  p.Add("", false, 0, 0, "zeta help", {"--zeta", "-z"});
  p.Add("", false, 2, ',', "size", {"-size", "--size"});
  p.Add("", false, 1, 0, "one two three four five six", {"-a"});
  std::string usage;
  p.GetUsage(usage, 40, 0);
  // The longest flag text is "-size, --size ARG1[,ARGn]" (25): help starts
  // at column 28 and lines wrap after 40 - 28 = 12 characters.
  const std::string col(28, ' ');
  // A help line runs on to the first space past its 12 characters, so "one two three" (13) stays
  // whole. The padding fills up to column 28: "-a ARG" has 6 characters and gets 22 blanks.
  const std::string want = "Over.\n\nUSAGE: prog [OPTIONS]\n\nOPTIONS:\n\n"
                           "-a ARG" + std::string(22, ' ') + "one two three\n" + col + "four five six\n\n" +
                           "-size, --size ARG1[,ARGn]" + std::string(3, ' ') + "size\n\n" +
                           "-z, --zeta" + std::string(18, ' ') + "zeta help\n\n" + "Footer.\n";
  EXPECT_EQ(usage, want);
}

TEST(Usage, HelpLineEndsAndExample) {
  ezOptionParser p;
  p.overview = "O";
  p.syntax = "S";
  p.example = "ex\n";
  // A line end inside the help text continues below the help column: "-x" and three blanks make 5,
  // so "second" is indented by 5.
  p.Add("", false, 0, 0, "first\nsecond", {"-x"});
  std::string usage;
  p.GetUsage(usage);
  EXPECT_EQ(usage, "O\n\nUSAGE: S\n\nOPTIONS:\n\n-x   first\n     second\n\nEXAMPLES:\n\nex\n");
}

// The viewer's own variables, cleared and restored around each case.
class ViewerCommandLine : public testing::Test {
 protected:
  // saved_ runs parallel to this list by index, so both loops must walk it in the same order.
  static constexpr const char* kVariables[] = {kEnvUrl,       kEnvAppName,       kEnvTitle,
                                               kEnvWindowCx,  kEnvWindowCy,      kEnvWindowTop,
                                               kEnvWindowTopmost, kEnvScrollNo};
  void SetUp() override {
    saved_.clear();
    for (const char* name : kVariables) {
      // Saved before it is cleared. A variable that did not exist is stored as nullopt, and
      // TearDown removes it again.
      saved_.push_back(platform::env::Get(name));
      platform::env::Set(name, std::nullopt);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) platform::env::Set(kVariables[i], saved_[i]);
  }
  static int Run(std::vector<const char*> args) {
    args.insert(args.begin(), "WebViewer.exe");
    return WebViewerApp::ParseCommandLine(static_cast<int>(args.size()), args.data());
  }
  static std::optional<std::string> Var(const char* name) { return platform::env::Get(name); }

  std::vector<std::optional<std::string>> saved_;
};

TEST_F(ViewerCommandLine, AddressSizeAndTopmost) {
  Run({"-url", "http://127.0.0.1/page.html", "-size", "640,480", "-topmost"});
  EXPECT_EQ(Var(kEnvUrl), "http://127.0.0.1/page.html");
  EXPECT_EQ(Var(kEnvWindowCx), "640");
  EXPECT_EQ(Var(kEnvWindowCy), "480");
  EXPECT_EQ(Var(kEnvWindowTopmost), "TRUE");
  // "-topmost" must not be taken for the shorter "-top" as well.
  EXPECT_EQ(Var(kEnvWindowTop), std::nullopt);
  EXPECT_EQ(Var(kEnvScrollNo), std::nullopt);
}

TEST_F(ViewerCommandLine, OptionRows) {
  struct Row {
    std::vector<const char*> args;
    const char* variable;
    std::optional<std::string> value;
  };
  // Names are case-sensitive ("--URL" is unknown), the first of two equal options wins, and a word
  // after "-url" is its value even if it looks like an option. "-size" without a value sets
  // neither variable.
  const std::vector<Row> rows = {
      {{"-u", "first", "-u", "second"}, kEnvUrl, "first"},
      {{"--URL", "x"}, kEnvUrl, std::nullopt},
      {{"-url", "-top"}, kEnvUrl, "-top"},
      {{"-url", "-top"}, kEnvWindowTop, std::nullopt},
      {{"--title", "标题"}, kEnvTitle, "标题"},
      {{"-appname", "App"}, kEnvAppName, "App"},
      {{"-scrollno", "-top"}, kEnvScrollNo, "TRUE"},
      {{"-scrollno", "-top"}, kEnvWindowTop, "TRUE"},
      {{"-size"}, kEnvWindowCx, std::nullopt},
      {{"-size", "800,"}, kEnvWindowCx, "800"},
      {{"-size", "800,"}, kEnvWindowCy, std::nullopt},
  };
  for (const Row& row : rows) {
    // Clears what the previous row wrote; otherwise a row expecting nullopt could see an older
    // value.
    TearDown();
    SetUp();
    Run(row.args);
    EXPECT_EQ(Var(row.variable), row.value) << row.args.front() << " -> " << row.variable;
  }
}

TEST_F(ViewerCommandLine, SingleSizeKeepsTheInheritedHeight) {
  platform::env::Set(kEnvWindowCy, "333");
  Run({"-size", "640"});
  EXPECT_EQ(Var(kEnvWindowCx), "640");
  // One piece sets the width alone and does not erase a height that came from outside.
  EXPECT_EQ(Var(kEnvWindowCy), "333");
}

TEST_F(ViewerCommandLine, NoOptionsLeaveTheEnvironment) {
  platform::env::Set(kEnvUrl, "inherited");
  // The whole environment is compared, so a write to a variable outside kVariables would show up
  // too.
  const std::vector<std::string> before = platform::env::Entries();
  Run({"stray", "words"});
  EXPECT_EQ(platform::env::Entries(), before);
}

TEST_F(ViewerCommandLine, HelpPrintsUsageAndWritesNothing) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"-help", "-url", "x", "-topmost"}), 1);  // the program ends
  const std::string out = testing::internal::GetCapturedStdout();
  // UTF-8 for the terminal.
  EXPECT_NE(out.find(reinterpret_cast<const char*>(u8"显示用法.")), std::string::npos) << out;
  // The help option wins over the others: "-url" and "-topmost" were given, yet nothing was
  // written.
  for (const char* name : kVariables) EXPECT_EQ(Var(name), std::nullopt) << name;
  // A search limited to position 0 is a prefix test: the usage has to begin with this text.
  EXPECT_EQ(out.rfind("Demo of parser's features.\n\nUSAGE: complete first second", 0), 0u) << out;
  EXPECT_NE(out.find("-size, --size ARG1[,ARGn]"), std::string::npos);
  EXPECT_NE(out.find("-u, -url, --url ARG"), std::string::npos);
  EXPECT_NE(out.find("EXAMPLES:\n\ncomplete a b -f"), std::string::npos);
}

}  // namespace
}  // namespace webviewer
