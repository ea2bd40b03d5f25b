// Task folders, server addresses and list names: the checks on outside input.
#include "update/core/TaskPaths.h"
#include "update/core/UpdateList.h"

#include <gtest/gtest.h>

namespace update {
namespace {

// The marker text keeps a refusal apart from a valid empty result such as Normal(""). It is also
// the start value, so a call that reports success without writing its output shows up as
// "<refused>".
std::string Normal(const std::string& text) {
  std::string out = "<refused>";
  if (!NormalizeTaskFolder(text, &out)) return "<refused>";
  return out;
}

TEST(TaskFolders, NormalFormJoinsPartsWithOneBackslash) {
  EXPECT_EQ(Normal("Games\\Chess\\"), "Games\\Chess\\");
  EXPECT_EQ(Normal("Games/Chess"), "Games\\Chess\\");
  EXPECT_EQ(Normal(".\\Games\\.\\Chess\\\\"), "Games\\Chess\\");
  // ".." removes the part before it: after "Games" and "x" it drops "x", and "Chess" follows
  // "Games".
  EXPECT_EQ(Normal("Games\\x\\..\\Chess\\"), "Games\\Chess\\");
  EXPECT_EQ(Normal(""), "");
  EXPECT_EQ(Normal(".\\"), "");
  // A GBK trail byte 0x5C is no separator.
  EXPECT_EQ(Normal("\xB1\x5C\\"), "\xB1\x5C\\");
}

TEST(TaskFolders, AbsoluteDrivesAndClimbingAreRefused) {
  EXPECT_EQ(Normal("\\tmp\\x"), "<refused>");
  EXPECT_EQ(Normal("/tmp/x"), "<refused>");
  EXPECT_EQ(Normal("C:\\x"), "<refused>");
  EXPECT_EQ(Normal("x:y"), "<refused>");
  EXPECT_EQ(Normal(".."), "<refused>");
  // The first ".." takes back "a", the second would leave the starting folder. Climbing is judged
  // at each step, so the "b" after it doesn't help.
  EXPECT_EQ(Normal("a\\..\\..\\b"), "<refused>");
  // The length is given because a plain literal would end at the zero byte and test just "a".
  EXPECT_EQ(Normal(std::string("a\0b", 3)), "<refused>");
}

// The rule has one direction: the local folder may lie inside the install folder, but must not be
// it or hold it. The program folder itself, written as ".\" here, holds everything and is refused
// as the local folder.
TEST(TaskFolders, TheLocalFolderMustNotHoldTheInstallFolder) {
  std::string install, local;
  EXPECT_TRUE(CheckTaskFolders("Games\\Chess\\", "Update\\Chess\\", &install, &local));
  EXPECT_EQ(install, "Games\\Chess\\");
  EXPECT_EQ(local, "Update\\Chess\\");
  // The lobby: installed into the program folder, downloaded below it.
  EXPECT_TRUE(CheckTaskFolders("", "Update\\Lobby\\", &install, &local));
  EXPECT_EQ(install, "");
  EXPECT_TRUE(CheckTaskFolders("Games\\", "Games\\ChessUpdate\\", &install, &local));
  EXPECT_FALSE(CheckTaskFolders("Games\\Chess\\", "", &install, &local));
  EXPECT_FALSE(CheckTaskFolders("Games\\Chess\\", ".\\", &install, &local));
  EXPECT_FALSE(CheckTaskFolders("Games\\Chess\\", "Games\\Chess\\", &install, &local));
  // Folders are compared without regard to letter case, so "games\" holds "Games\Chess\".
  EXPECT_FALSE(CheckTaskFolders("Games\\Chess\\", "games\\", &install, &local));
  EXPECT_FALSE(CheckTaskFolders("..\\", "Update\\", &install, &local));
}

// Returns the joined address, or the marker when the pair is refused.
std::string Combined(const std::string& base, const std::string& relative) {
  std::string out;
  return CombineServerUrl(base, relative, &out) ? out : "<refused>";
}

TEST(ServerAddresses, RelativeAddressesJoinTheServersFolder) {
  EXPECT_EQ(Combined("http://dl.example/base/", "Update/Games/Chess.xml.zip"),
            "http://dl.example/base/Update/Games/Chess.xml.zip");
  // The port is kept and the space is escaped.
  EXPECT_EQ(Combined("http://dl.example:8080/", "Update/a b.zip"), "http://dl.example:8080/Update/a%20b.zip");
  // A leading slash starts at the server's root, so "base" is dropped.
  EXPECT_EQ(Combined("http://dl.example/base/", "/root.zip"), "http://dl.example/root.zip");
  EXPECT_EQ(Combined("http://dl.example/base/", "../up.zip"), "http://dl.example/up.zip");
  // Climbing ends at the root. This differs from the task folders, where the same thing is
  // refused.
  EXPECT_EQ(Combined("http://dl.example/", "../../../x.zip"), "http://dl.example/x.zip");
  EXPECT_EQ(Combined("https://dl.example/", "q.zip?x=1"), "https://dl.example/q.zip?x=1");
  // Bytes outside ASCII are escaped one by one, without converting the text to another encoding
  // first.
  EXPECT_EQ(Combined("http://dl.example/", "\xC6\xE5.zip"), "http://dl.example/%C6%E5.zip");
  // A lone percent sign becomes %25, but the next case shows that a complete escape such as %20 is
  // kept and not escaped twice.
  EXPECT_EQ(Combined("http://dl.example/", "100%.zip"), "http://dl.example/100%25.zip");
  EXPECT_EQ(Combined("http://dl.example/", "a%20b.zip"), "http://dl.example/a%20b.zip");
}

TEST(ServerAddresses, AnAbsoluteAddressMustKeepSchemeHostAndPort) {
  // Host names compare without regard to case, and the result carries the lower-case form.
  EXPECT_EQ(Combined("http://dl.example/base/", "http://DL.example/other.zip"), "http://dl.example/other.zip");
  // 80 is the default port of http, so naming it changes nothing, and it is left out of the
  // result.
  EXPECT_EQ(Combined("http://dl.example/base/", "http://dl.example:80/other.zip"), "http://dl.example/other.zip");
  EXPECT_EQ(Combined("http://dl.example/base/", "http://evil.example/x.zip"), "<refused>");
  EXPECT_EQ(Combined("http://dl.example/base/", "https://dl.example/x.zip"), "<refused>");
  EXPECT_EQ(Combined("http://dl.example/base/", "http://dl.example:81/x.zip"), "<refused>");
  // An address that begins with two slashes takes over the scheme but names its own host, so it
  // must be checked like an absolute one.
  EXPECT_EQ(Combined("http://dl.example/base/", "//evil.example/x.zip"), "<refused>");
  EXPECT_EQ(Combined("http://dl.example/base/", "file:///etc/passwd"), "<refused>");
  EXPECT_EQ(Combined("http://dl.example/base/", "ftp://dl.example/x.zip"), "<refused>");
}

TEST(ServerAddresses, OnlyHttpServersServe) {
  EXPECT_EQ(Combined("ftp://dl.example/", "x.zip"), "<refused>");
  EXPECT_EQ(Combined("dl.example/", "x.zip"), "<refused>");
  // The scheme fits, but there is no host.
  EXPECT_EQ(Combined("http:///", "x.zip"), "<refused>");
  EXPECT_EQ(UrlObjectPart("http://dl.example"), "");
  EXPECT_EQ(UrlObjectPart("http://dl.example/a/b?c"), "/a/b?c");
  // The user name and the port are not part of the host.
  EXPECT_EQ(UrlHost("http://user@DL.example:81/a"), "dl.example");
}

TEST(ListNames, OnlyOnePlainPathComponentPasses) {
  EXPECT_TRUE(IsPlainListName("Chess.xml"));
  EXPECT_TRUE(IsPlainListName("\xB1\x5C.txt"));  // a trail byte 0x5C
  // Just the exact names "." and ".." are special; a longer name may begin with dots.
  EXPECT_TRUE(IsPlainListName("..x"));
  // The last three put "/" or ":" after a lead byte. GBK trail bytes start at 0x40, so these
  // characters are never the second half of a character and must still be seen.
  for (const char* name : {"", ".", "..", "..\\x", "a/b", "a\\b", "/abs", "\\abs", "C:\\x", "C:", "a:b",
                           "\xD5/x", "x\xD5/..", "a\xD5:b"}) {  // after a lead byte
    EXPECT_FALSE(IsPlainListName(name)) << name;
  }
  // With the length given, the zero byte stays inside the name and has to be refused.
  EXPECT_FALSE(IsPlainListName(std::string("a\0b", 3)));
}

TEST(ListNames, NumbersAreLeadingDecimalDigits) {
  EXPECT_EQ(ListNumber("123"), 123);
  EXPECT_EQ(ListNumber("12ab"), 12);
  EXPECT_EQ(ListNumber("ab"), 0);
  EXPECT_EQ(ListNumber(nullptr), 0);
  // A number too large for 32 bits stops at the maximum; wrapping round could make it small or
  // negative.
  EXPECT_EQ(ListNumber("99999999999"), INT32_MAX);
}

}  // namespace
}  // namespace update
