#include "platform/kernel/cmdline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Words words;
};

TEST(CommandLine, SplitsTheWindowsWay) {
  const SplitCase cases[] = {
      {"", {}},
      {"prog", {"prog"}},
      {"prog a  b\tc", {"prog", "a", "b", "c"}},
      {"\"C:\\Program Files\\x.exe\" arg", {"C:\\Program Files\\x.exe", "arg"}},
      {"C:\\dir\\x.exe\\ a", {"C:\\dir\\x.exe\\", "a"}},           // the program has no escapes
      {"\"C:\\dir\\\" a", {"C:\\dir\\", "a"}},                     // nor inside its quotes
      {"p \"a b\" c", {"p", "a b", "c"}},
      {"p a\"b c\"d", {"p", "ab cd"}},                             // quotes inside a word
      {"p \\\"a", {"p", "\"a"}},                                   // \" is a quote
      {"p \\\\\"a b\"", {"p", "\\a b"}},                           // \\" is \ and a quote opens
      {"p \\\\\\\"a", {"p", "\\\"a"}},                             // \\\" is \"
      {"p a\\\\b", {"p", "a\\\\b"}},                               // backslashes alone stay
      {"p \"\"", {"p", ""}},                                       // an empty word
      {"p \"a\"\"b\"", {"p", "a\"b"}},                             // "" inside quotes
      {"p \"unclosed word", {"p", "unclosed word"}},
      {" p", {"", "p"}},                                           // a leading blank: empty program
      {"runmode=normal;hwnd=1312;", {"runmode=normal;hwnd=1312;"}},
      {"Lobby.exe  -a  \"~\"x~~\" y", {"Lobby.exe", "-a", "~x~~ y"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::SplitCommandLine(c.line), c.words);
  }
}

struct JoinCase {
  Words words;
  const char* line;
};

TEST(CommandLine, JoinQuotesOnlyWhatNeedsItAndSplitsBack) {
  const JoinCase cases[] = {
      {{"/bin/prog", "a", "b"}, "/bin/prog a b"},
      {{"/my dir/prog", "two words"}, "\"/my dir/prog\" \"two words\""},
      {{"p", ""}, "p \"\""},
      {{"p", "say \"hi\""}, "p \"say \\\"hi\\\"\""},
      {{"p", "C:\\dir\\"}, "p C:\\dir\\"},
      {{"p", "C:\\my dir\\"}, "p \"C:\\my dir\\\\\""},  // doubled before the closing quote
      {{"p", "a\\\"b"}, "p \"a\\\\\\\"b\""},
      {{"p", "tab\there"}, "p \"tab\there\""},
      {{"p", "游戏 大厅"}, "p \"游戏 大厅\""},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::JoinCommandLine(c.words), c.line);
    EXPECT_EQ(platform::SplitCommandLine(c.line), c.words);
  }
}

TEST(CommandLine, WithoutAStartingProcessOfTheLayerItIsTheJoinedArgv) {
  // The test program was started by a Linux runner: its argv joined, as the
  // kernel recorded it.
  Words argv;
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  for (std::string word; std::getline(cmdline, word, '\0');) argv.push_back(word);
  ASSERT_FALSE(argv.empty());
  std::string line = GetCommandLineA();
  EXPECT_EQ(line, platform::JoinCommandLine(argv));
  EXPECT_EQ(platform::SplitCommandLine(line), argv);
  EXPECT_NE(argv[0].find("kernel_tests"), std::string::npos);
}

}  // namespace
