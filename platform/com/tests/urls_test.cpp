// Combining and splitting addresses.
#include "platform/com/afxinet.h"
#include "platform/com/wininet.h"

#include "platform/kernel/error.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The first two rows differ only in the base's trailing slash: without it "update" counts as a
// file name and is replaced. Backslashes turn into slashes and a space into %20 in the path, while
// a backslash after the question mark stays as it is.
TEST(InternetCombineUrl, Table) {
  struct Case {
    const char* base;
    const char* relative;
    const char* expected;
  } cases[] = {
      {"http://dl.example/update/", "Games/list.xml", "http://dl.example/update/Games/list.xml"},
      {"http://dl.example/update", "Games/list.xml", "http://dl.example/Games/list.xml"},
      {"http://dl.example/update/", "Games\\Chess\\a b.zip", "http://dl.example/update/Games/Chess/a%20b.zip"},
      {"http://dl.example/update/", "http://other.example:8080/x.zip", "http://other.example:8080/x.zip"},
      {"http://dl.example/update/", "/root.txt", "http://dl.example/root.txt"},
      {"http://dl.example/a/b/", "../c.txt?v=1\\2", "http://dl.example/a/c.txt?v=1\\2"},
      {"http://127.0.0.1:5000/u/", "x.xml", "http://127.0.0.1:5000/u/x.xml"},
  };
  for (const Case& c : cases) {
    char buffer[1024] = {};
    // Goes in as the buffer's capacity and comes back as the text's length without the terminator,
    // so it is set afresh for each row.
    DWORD length = sizeof(buffer);
    ASSERT_TRUE(InternetCombineUrlA(c.base, c.relative, buffer, &length, ICU_BROWSER_MODE)) << c.relative;
    EXPECT_STREQ(buffer, c.expected) << c.base << " + " << c.relative;
    EXPECT_EQ(length, std::strlen(c.expected));
  }
  char small[8];
  DWORD length = sizeof(small);
  EXPECT_FALSE(InternetCombineUrlA("http://dl.example/", "long/path.xml", small, &length, ICU_BROWSER_MODE));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // On failure the length is the size needed, terminator included: 31 characters plus 1 gives 32,
  // against the 8 offered.
  EXPECT_EQ(length, std::strlen("http://dl.example/long/path.xml") + 1);
  // Large enough that the refusal below comes from the base address and not from the buffer's
  // size.
  length = 100;
  char buffer[100];
  EXPECT_FALSE(InternetCombineUrlA("not an address", "x", buffer, &length, ICU_BROWSER_MODE));
}

// A missing port takes the scheme's default (80, 443 or 21), query and fragment stay in the
// object, and an address without a path gives an empty object. An address without a scheme is
// refused.
TEST(AfxParseUrl, Table) {
  struct Case {
    const char* url;
    BOOL ok;
    DWORD service;
    const char* server;
    const char* object;
    INTERNET_PORT port;
  } cases[] = {
      {"http://dl.example/update/a.zip", TRUE, AFX_INET_SERVICE_HTTP, "dl.example", "/update/a.zip", 80},
      {"http://127.0.0.1:8123/a?x=1#f", TRUE, AFX_INET_SERVICE_HTTP, "127.0.0.1", "/a?x=1#f", 8123},
      {"https://secure.example/", TRUE, AFX_INET_SERVICE_HTTPS, "secure.example", "/", 443},
      {"http://dl.example", TRUE, AFX_INET_SERVICE_HTTP, "dl.example", "", 80},
      {"ftp://files.example/x", TRUE, AFX_INET_SERVICE_FTP, "files.example", "/x", 21},
      {"dl.example/a.zip", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
  };
  for (const Case& c : cases) {
    // None of these start values is expected in any row, so a match shows that the call wrote
    // every output, even in the last row, where it fails.
    DWORD service = 99;
    std::string server = "x", object = "y";
    INTERNET_PORT port = 1;
    EXPECT_EQ(AfxParseURL(c.url, service, server, object, port), c.ok) << c.url;
    EXPECT_EQ(service, c.service) << c.url;
    EXPECT_EQ(server, c.server) << c.url;
    EXPECT_EQ(object, c.object) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
  }
}

TEST(InternetCrackUrl, PointersIntoTheAddressAndUserParts) {
  const char* url = "http://user:pw@host.example:81/p/q.txt?z";
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof(parts);
  // A non-zero length beside a null pointer asks for a pointer into the address instead of a copy;
  // the call replaces the 1 with the part's real length.
  parts.dwHostNameLength = 1;
  parts.dwUrlPathLength = 1;
  parts.dwUserNameLength = 1;
  parts.dwPasswordLength = 1;
  ASSERT_TRUE(InternetCrackUrlA(url, 0, 0, &parts));
  // The parts are not terminated where they end, since they point into url, so each string is
  // built from pointer and length.
  EXPECT_EQ(std::string(parts.lpszHostName, parts.dwHostNameLength), "host.example");
  EXPECT_EQ(std::string(parts.lpszUrlPath, parts.dwUrlPathLength), "/p/q.txt");
  EXPECT_EQ(std::string(parts.lpszUserName, parts.dwUserNameLength), "user");
  EXPECT_EQ(std::string(parts.lpszPassword, parts.dwPasswordLength), "pw");
  EXPECT_EQ(parts.nPort, 81);
  EXPECT_EQ(parts.nScheme, INTERNET_SCHEME_HTTP);
  // dwExtraInfoLength stayed 0, so "?z" is not reported here, and it is not added to the path
  // either.
  EXPECT_EQ(parts.lpszExtraInfo, nullptr);  // not asked for
}

}  // namespace
