// The engine's own pieces: addresses, the document tree, text decoding.
#include "address.h"
#include "dom.h"

#include "platform/kernel/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace platform::com {
namespace {

// Calls the address functions, the Dom tree and DecodeDocument directly and compares the strings
// they give back. Two tests walk tables of cases (ResolveCase, DecodeCase) and print the input
// beside a failure, so the row can be found. Two others make real folders under /tmp, because
// their answers depend on which files and links exist, and remove them at the end. WORK_DIR and
// the page root folders outlast a single call, so a test that touches them can affect later ones
// in the same process.
struct ResolveCase {
  const char* base;
  const char* reference;
  const char* expected;
  Scheme scheme;
};

TEST(Addresses, ResolveAndNormalise) {
  const ResolveCase cases[] = {
      {"http://a.example/x/y.html", "z.html", "http://a.example/x/z.html", Scheme::Http},
      {"http://a.example/x/y.html", "../z.html?q=1#f", "http://a.example/z.html?q=1#f", Scheme::Http},
      {"http://a.example/x/y.html", "/top.html", "http://a.example/top.html", Scheme::Http},
      {"http://a.example/x/y.html", "//b.example/p", "http://b.example/p", Scheme::Http},
      {"http://a.example/x/y.html", "HTTPS://b.example/", "https://b.example/", Scheme::Https},
      {"file:///srv/pages/a.html", "img/p.png", "file:///srv/pages/img/p.png", Scheme::File},
      {"file:///srv/pages/a.html", "app:7", "app:7", Scheme::Other},
      {"file:///srv/pages/a.html", "javascript:go()", "javascript:go()", Scheme::JavaScript},
      {"about:blank", "#top", "about:blank#top", Scheme::About},
      {"about:blank", "", "about:blank", Scheme::About},
      {"http://a.example/", "", "http://a.example/", Scheme::Http},
  };
  for (const ResolveCase& c : cases) {
    const Address a = ResolveAddress(c.base, c.reference);
    // The base is printed as well as the reference, because the empty reference appears in more
    // than one row.
    EXPECT_EQ(a.url, c.expected) << c.base << " + " << c.reference;
    EXPECT_EQ(a.scheme, c.scheme) << c.reference;
  }
}

// Each spelling must reduce to one path and one address, so code that compares addresses sees a
// single form. That covers backslashes, one to three slashes after the scheme, the localhost host,
// blanks around the text and the escape %61, which is the letter a.
TEST(Addresses, WindowsPathsAndFileSpellingsAreFiles) {
  const char* spellings[] = {"file:///srv/pages/a.html", "file://localhost/srv/pages/a.html",
                             "file:/srv/pages/a.html", "\\srv\\pages\\a.html", "/srv/pages/a.html",
                             "file:///srv/pages/%61.html", "  file:///srv/pages/a.html  "};
  for (const char* s : spellings) {
    const Address a = NormalizeAddress(s);
    EXPECT_EQ(a.scheme, Scheme::File) << s;
    EXPECT_EQ(a.file_path, "/srv/pages/a.html") << s;
    EXPECT_EQ(a.url, "file:///srv/pages/a.html") << s;
  }
  // The drive letter is dropped and the backslashes are turned round, so C:\srv\pages\a.html names
  // /srv/pages/a.html.
  const Address drive = NormalizeAddress("C:\\srv\\pages\\a.html");
  EXPECT_EQ(drive.scheme, Scheme::File);
  EXPECT_EQ(drive.file_path, "/srv/pages/a.html");
  EXPECT_EQ(NormalizeAddress("file:///srv/my page.html").url, "file:///srv/my%20page.html");
  EXPECT_EQ(NormalizeAddress("").url, "about:blank");
}

TEST(Addresses, ARelativeAddressNamesAFileOfTheWorkTree) {
  // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/address-tree-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string tree = folder;
  ASSERT_EQ(std::system(("mkdir -p '" + tree + "/Temp'").c_str()), 0);
  std::ofstream(tree + "/Temp/x.html") << "<p>x</p>";
  const char* saved = std::getenv("WORK_DIR");
  // Copied before setenv runs, since the pointer from getenv may not survive a change to the
  // variable.
  const std::string kept = saved ? saved : "";
  setenv("WORK_DIR", tree.c_str(), 1);
  const Address file = NormalizeAddress("Temp/x.html");
  EXPECT_EQ(file.scheme, Scheme::File);
  EXPECT_EQ(file.file_path, tree + "/Temp/x.html");
  EXPECT_EQ(NormalizeAddress("Temp\\x.html").file_path, tree + "/Temp/x.html");
  // No such file: a host name, as typed into an address bar.
  EXPECT_EQ(NormalizeAddress("Temp/y.html").url, "http://Temp/y.html");
  EXPECT_EQ(NormalizeAddress("www.example.com").url, "http://www.example.com");
  // An unset variable and an empty one are different states, so each is restored in its own way.
  // The checks above are EXPECTs, which carry on after a failure, so this still runs.
  if (saved) {
    setenv("WORK_DIR", kept.c_str(), 1);
  } else {
    unsetenv("WORK_DIR");
  }
  std::system(("rm -rf '" + tree + "'").c_str());
}

// An origin is the lower-cased host with its scheme, without user name, path or query. A port is
// dropped only when it is the scheme's default: 80 goes for http and 443 for https, while 8080
// stays. Schemes without a host give an empty string.
TEST(Addresses, OriginsCompareSchemeHostAndPort) {
  EXPECT_EQ(OriginOf("http://Example.com:80/a?b"), "http://example.com");
  EXPECT_EQ(OriginOf("https://example.com:443/"), "https://example.com");
  EXPECT_EQ(OriginOf("http://user@example.com:8080/x"), "http://example.com:8080");
  EXPECT_EQ(OriginOf("file:///x"), "");
  EXPECT_EQ(OriginOf("app:7"), "");
}

TEST(Addresses, PageFoldersHoldLinkedFilesOnlyWhenTheTargetIsInside) {
  char outside[] = "/tmp/com-outside-XXXXXX";
  char inside[] = "/tmp/com-inside-XXXXXX";
  ASSERT_NE(mkdtemp(outside), nullptr);
  ASSERT_NE(mkdtemp(inside), nullptr);
  std::ofstream(std::string(outside) + "/secret.html") << "x";
  std::ofstream(std::string(inside) + "/page.html") << "x";
  AddPageRootFolder(inside);
  EXPECT_TRUE(InsidePageRoots(std::string(inside) + "/page.html"));
  EXPECT_FALSE(InsidePageRoots(std::string(outside) + "/secret.html"));
  const std::string link = std::string(inside) + "/link.html";
  // The link's own path starts with the page root, so comparing path prefixes would accept it. The
  // test passes only if the link is followed to its target first.
  ASSERT_EQ(symlink((std::string(outside) + "/secret.html").c_str(), link.c_str()), 0);
  EXPECT_FALSE(InsidePageRoots(link));
  // outside + 5 skips the five characters of "/tmp/", so the path climbs out of the inside folder
  // and down into the other one. The file does exist there, so the refusal comes from its place
  // and not from its absence.
  EXPECT_FALSE(InsidePageRoots(std::string(inside) + "/../" + (outside + 5) + "/secret.html"));
  std::system(("rm -rf '" + std::string(outside) + "' '" + inside + "'").c_str());
}

TEST(DocumentTree, ParsesInsertsAndSerialises) {
  Dom dom;
  dom.Load("<title> Two  words </title><p id=a>x &amp; y</p><!-- note --><br>");
  EXPECT_EQ(dom.Title(), "Two words");
  Node* a = dom.ById("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(dom.InnerHtml(a), "x &amp; y");
  // Kept to show that inserting raises the version; only the direction is checked, not the size of
  // the step.
  const uint64_t version = dom.version();
  // The four inserts share one Node pointer, so inserting around or inside a node must leave that
  // node in place.
  ASSERT_TRUE(dom.InsertHtml(a, InsertWhere::BeforeBegin, "<b>before</b>"));
  ASSERT_TRUE(dom.InsertHtml(a, InsertWhere::AfterBegin, "<i>start</i>"));
  ASSERT_TRUE(dom.InsertHtml(a, InsertWhere::BeforeEnd, "<i>end</i>"));
  ASSERT_TRUE(dom.InsertHtml(a, InsertWhere::AfterEnd, "<u>after</u>"));
  EXPECT_GT(dom.version(), version);
  // BeforeBegin and AfterEnd land beside the paragraph, AfterBegin and BeforeEnd inside it.
  // Serialising adds quotes to id=a and keeps the comment.
  EXPECT_EQ(dom.InnerHtml(dom.Body()),
            "<b>before</b><p id=\"a\"><i>start</i>x &amp; y<i>end</i></p><u>after</u><!-- note --><br>");
  // A node beside the html element would have no element to hold it, so the insert is refused.
  EXPECT_FALSE(dom.InsertHtml(dom.Html(), InsertWhere::BeforeBegin, "<p>x</p>"));
  // Fragments parse in their place: a row inside a table body stays a row.
  dom.Load("<table><tbody id=t></tbody></table>");
  dom.InsertHtml(dom.ById("t"), InsertWhere::BeforeEnd, "<tr><td>cell</td></tr>");
  EXPECT_EQ(dom.InnerHtml(dom.ById("t")), "<tr><td>cell</td></tr>");
  // Layout form: node ids, no scripts, no comments.
  dom.Load("<p title='a\"b'>t</p><script>var x = '<p>';</script>");
  const std::string layout = dom.SerializeForLayout();
  EXPECT_EQ(layout.find("<script"), std::string::npos);
  // Attributes are written in double quotes, so the quote inside a"b has to come out as &quot; or
  // it would end the value early.
  EXPECT_NE(layout.find("title=\"a&quot;b\""), std::string::npos);
  EXPECT_NE(layout.find("data-nid=\""), std::string::npos);
  InsertWhere where;
  // The position word matches in any letter case; an unknown word returns false.
  EXPECT_TRUE(ParseInsertWhere("BEFOREEND", &where));
  EXPECT_EQ(where, InsertWhere::BeforeEnd);
  EXPECT_FALSE(ParseInsertWhere("inside", &where));
}

// One document as bytes plus its Content-Type, with the text and charset name expected back. Rows
// that leave out the last field expect utf-8.
struct DecodeCase {
  std::string bytes;
  std::string content_type;
  std::string expected;
  std::string charset = "utf-8";
};

// A charset in the Content-Type comes first, then a meta tag, a byte order mark, and last a guess:
// valid UTF-8 is taken as such, anything else as GBK. The label GB2312 is reported as gbk. After
// the mark FF FE, the bytes 2D 4E read low byte first as U+4E2D, and the charset expected is still
// utf-8.
TEST(DocumentTree, DecodesByContentTypeMetaMarkOrGuess) {
  const std::string chinese = reinterpret_cast<const char*>(u8"中文");
  const std::string gbk = Utf8ToGbk(chinese);
  const DecodeCase cases[] = {
      {gbk, "text/html; charset=GB2312", chinese, "gbk"},
      {"<meta charset=\"gbk\">" + gbk, "text/html", "<meta charset=\"gbk\">" + chinese, "gbk"},
      // GB18030's four-byte sequences (Korean, the euro sign) beside GBK's two.
      {"\x83\x36\x84\x33\xA2\xE3\xD3\xCE", "text/html; charset=gb18030",
       reinterpret_cast<const char*>(u8"한€游"), "gb18030"},
      {"a\x83\x36", "text/html; charset=gb18030", reinterpret_cast<const char*>(u8"a\uFFFD6"), "gb18030"},  // cut short
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + chinese, "",
       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" + chinese},
      {"\xEF\xBB\xBF" + chinese, "", chinese},
      {std::string("\xFF\xFE\x2D\x4E", 4), "", reinterpret_cast<const char*>(u8"中")},
      {chinese, "", chinese},  // valid UTF-8
      {gbk, "", chinese, "gbk"},  // not UTF-8: GBK
      {"caf\xE9", "text/html; charset=iso-8859-1", reinterpret_cast<const char*>(u8"café"), "iso-8859-1"},
  };
  for (const DecodeCase& c : cases) {
    std::string charset;
    EXPECT_EQ(DecodeDocument(c.bytes, c.content_type, &charset), c.expected) << c.content_type;
    EXPECT_EQ(charset, c.charset) << c.content_type;
  }
}

}  // namespace
}  // namespace platform::com
