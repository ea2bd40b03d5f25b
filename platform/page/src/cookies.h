// The per-user cookie jar: cookies set by InternetSetCookieA and by the
// servers the engine talks to. Persistent cookies live in a file
// ($PLATFORM_COOKIES, else $XDG_CONFIG_HOME/gameplatform/cookies.txt, else
// ~/.config/gameplatform/cookies.txt, private to the user) in the cookie-file
// format libcurl reads, so every process of the user sees them; session
// cookies stay in the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::com {

struct Cookie {
  std::string domain;  // without a leading dot
  bool include_subdomains = false;
  std::string path = "/";
  bool secure = false;
  int64_t expires = 0;  // Unix seconds; 0 for a session cookie
  std::string name;
  std::string value;
};

class CookieJar {
 public:
  static CookieJar& Instance();

  // The cookie `name` for the http(s) address `url`; `data` is the value
  // followed by "; attribute=value" parts (expires, max-age, path, domain,
  // secure). An empty name takes "name=value" from the data. False for a
  // malformed address or a domain the address does not belong to.
  bool Set(const std::string& url, const std::string& name, const std::string& data);

  // Every live cookie as a cookie-file line, for a transfer to choose from.
  std::vector<std::string> Lines();
  // Takes the cookies a transfer ended with (cookie-file lines).
  void Absorb(const std::vector<std::string>& lines);

  // Which file persistent cookies go to.
  static std::string FilePath();

 private:
  CookieJar() = default;
};

}  // namespace platform::com
