/*
 * Checks how OriginOf reduces an address to kind, host and port, and which documents
 * MayUseExternal admits for a configured address.
 */
#include "page_origin.h"

#include <gtest/gtest.h>

namespace webviewer {
namespace {

TEST(PageOrigin, Parsing) {
  using Kind = PageOrigin::Kind;
  struct Row {
    const char* address;
    Kind kind;
    const char* host;
    int port;
  };
  // Hosts are lowered, login data is dropped, and a missing port becomes 80 or 443. A bad port or
  // an empty host yields None, not the default port. One letter before the colon is a drive
  // ("C:"), while "app:" is a scheme and gives None.
  const Row rows[] = {
      {"http://Example.COM/a/b.html?x=1", Kind::Web, "example.com", 80},
      {"https://example.com", Kind::Web, "example.com", 443},
      {"http://user:pw@127.0.0.1:8080/", Kind::Web, "127.0.0.1", 8080},
      {"HTTP://[::1]:81/p", Kind::Web, "[::1]", 81},
      {"http://host:99999/", Kind::None, "", 0},
      {"http://host:8a/", Kind::None, "", 0},
      {"http:///path", Kind::None, "", 0},
      {"file:///tmp/page.html", Kind::Local, "", 0},
      {"C:\\Pages\\page.html", Kind::Local, "", 0},
      {"\\work\\Temp\\page.html", Kind::Local, "", 0},
      {"page.html", Kind::Local, "", 0},
      {"about:blank", Kind::None, "", 0},
      {"javascript:alert(1)", Kind::None, "", 0},
      {"app:3", Kind::None, "", 0},
      {"", Kind::None, "", 0},
  };
  for (const Row& row : rows) {
    const PageOrigin origin = OriginOf(row.address);
    EXPECT_EQ(origin.kind, row.kind) << row.address;
    EXPECT_EQ(origin.host, row.host) << row.address;
    EXPECT_EQ(origin.port, row.port) << row.address;
  }
}

TEST(PageOrigin, WhoMayUseTheInterface) {
  struct Row {
    const char* configured;
    const char* document;
    bool allowed;
  };
  // Web pages must agree in scheme, host and port, compared as written: port 80 equals no port for
  // http, but localhost is not 127.0.0.1. Local files match each other whatever their path. An
  // address without an origin matches nothing, not even itself.
  const Row rows[] = {
      {"http://127.0.0.1:8000/login.html", "http://127.0.0.1:8000/other/page.html", true},
      {"http://127.0.0.1:8000/login.html", "http://127.0.0.1:8001/login.html", false},
      {"http://127.0.0.1:8000/login.html", "https://127.0.0.1:8000/login.html", false},
      {"http://127.0.0.1:8000/login.html", "http://localhost:8000/login.html", false},
      {"http://example.com/", "http://example.com:80/x", true},
      {"http://example.com/", "http://example.com.evil.net/x", false},
      {"http://example.com/", "file:///tmp/page.html", false},
      {"http://example.com/", "about:blank", false},
      {"file:///tmp/page.html", "file:///tmp/other.html", true},
      {"\\work\\page.html", "file:///work/page.html", true},
      {"file:///tmp/page.html", "http://example.com/", false},
      {"about:blank", "about:blank", false},
      {"", "", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(MayUseExternal(row.configured, row.document), row.allowed) << row.configured << " / " << row.document;
  }
}

}  // namespace
}  // namespace webviewer
