/*
 * Checks the helpers that split a command line into words, join a path to a base, and read pairs
 * or quads of integers, largely through tables of input and expected result. MakeEnginePath
 * differs in that it depends on a process-wide base directory and returns a shared buffer, so its
 * test compares pointers as well as text and sets the base back to empty at the end.
 */
#include "tilematch/engine/path/engine_paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <string>

namespace tilematch::engine {
namespace {

TEST(SplitTokens, Table) {
  struct Case {
    const char* text;
    std::deque<std::string> words;
  };
  // Quotes hold spaces together and are dropped themselves, even in the middle of a word. The
  // tilde escapes a quote or another tilde only inside quotes, so a bare a~b keeps it, and an
  // empty quoted word yields nothing.
  const Case cases[] = {
      {"app.exe KEY", {"app.exe", "KEY"}},
      {"  app.exe   KEY  ", {"app.exe", "KEY"}},
      {"\"C:\\Program Files\\Game\\app.exe\" KEY", {"C:\\Program Files\\Game\\app.exe", "KEY"}},
      {"\"a~\"b\" \"c~~d\"", {"a\"b", "c~d"}},
      {"a~b ~", {"a~b", "~"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\" x", {"x"}},
      // The tilde before 'x' is dropped; from there a space ends the word.
      {"\"a~x b\"c", {"ax", "b\"c"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitTokens(c.text), c.words) << c.text;
  EXPECT_TRUE(SplitTokens(nullptr).empty());
}

TEST(CombinePath, Table) {
  struct Case {
    const char* path;
    const char* base;
    const char* result;
  };
  const Case cases[] = {
      {"Data\\a.png", "D:\\Game\\", "D:\\Game\\Data\\a.png"},
      {"..\\..\\x.dll", "C:\\A\\B\\C\\", "C:\\A\\x.dll"},
      {"./x.ini", "C:/p", "C:/p/x.ini"},
      {"\\x.ini", "C:\\p\\q\\", "C:\\x.ini"},
      {"a/b.ini", "C:\\p", "C:\\p\\a\\b.ini"},
      {"..\\x", "..\\", "..\\..\\x"},
      {"x.ini", "", "x.ini"},
  };
  for (const Case& c : cases) {
    char out[260] = "untouched";
    EXPECT_EQ(CombinePath(c.path, c.base, out, sizeof out), out);
    EXPECT_STREQ(out, c.result) << c.path << " on " << c.base;
  }
}

TEST(CombinePath, TheResultIsCutToTheBuffer) {
  struct Case {
    const char* path;
    size_t size;
    const char* result;
  };
  // The size counts the terminator: 8 leaves 7 bytes, just "D:\Game", and 1 leaves room for the
  // empty string only.
  const Case cases[] = {
      {"Data\\a.png", 8, "D:\\Game"},
      {"游戏.ini", 12, "D:\\Game\\游"},  // not inside a character
      {"x", 1, ""},
  };
  for (const Case& c : cases) {
    std::array<char, 32> guarded;
    guarded.fill('#');
    EXPECT_EQ(CombinePath(c.path, "D:\\Game\\", guarded.data(), c.size), guarded.data());
    EXPECT_STREQ(guarded.data(), c.result) << c.path << " in " << c.size;
    EXPECT_EQ(guarded[c.size], '#') << "nothing written behind the buffer";
  }
}

TEST(CombinePath, DrivePathComesBackItself) {
  const char* path = "E:\\x.ini";
  char out[260] = "untouched";
  // A path with a drive is returned as the caller's own pointer and the buffer is not written, so
  // callers have to use the return value and not the buffer.
  EXPECT_EQ(CombinePath(path, "C:\\p\\", out, sizeof out), path);
  EXPECT_STREQ(out, "untouched");
}

TEST(MakeEnginePath, CombinesWithTheBaseDirectoryIntoOneBuffer) {
  SetEngineBaseDirectory("C:\\Game\\Bin\\");
  char out[260] = {};
  const char* first = MakeEnginePath("../../Shared.dll", out);
  EXPECT_STREQ(first, "C:\\Shared.dll");
  EXPECT_STREQ(out, first);
  const char* second = MakeEnginePath("Config.ini", nullptr);
  // The second call reuses the same buffer, so the text behind `first` has changed too. Whoever
  // needs a result beyond the next call must copy it or pass a buffer of their own.
  EXPECT_EQ(second, first);
  EXPECT_STREQ(second, "C:\\Game\\Bin\\Config.ini");
  SetEngineBaseDirectory("");
  EXPECT_STREQ(MakeEnginePath("Sound.dll", nullptr), "Sound.dll");
}

TEST(ParseIntPair, Table) {
  struct Case {
    const char* text;
    int32_t x, y;
  };
  // A text that does not start with a number gives 0 for both, so ",5" does not yield y = 5; a
  // missing second number is 0.
  const Case cases[] = {{"10, 20", 10, 20}, {"7", 7, 0}, {"a,b", 0, 0}, {",5", 0, 0}, {nullptr, 0, 0}};
  for (const Case& c : cases) {
    IntPair pair = ParseIntPair(c.text);
    EXPECT_EQ(pair.x, c.x) << (c.text ? c.text : "null");
    EXPECT_EQ(pair.y, c.y) << (c.text ? c.text : "null");
  }
}

TEST(ParseIntQuad, Table) {
  IntQuad full = ParseIntQuad("1,2,3,4");
  EXPECT_EQ((std::array<int32_t, 4>{full.a, full.b, full.c, full.d}), (std::array<int32_t, 4>{1, 2, 3, 4}));
  IntQuad half = ParseIntQuad("1,2");
  EXPECT_EQ((std::array<int32_t, 4>{half.a, half.b, half.c, half.d}), (std::array<int32_t, 4>{1, 2, 0, 0}));
}

}  // namespace
}  // namespace tilematch::engine
