/*
 * Keeps cookies in two stores: session cookies in a list in memory, and cookies with an expiry
 * time in a text file that several processes can share. A cookie set for an address is parsed and
 * checked, then Store puts it in one store and removes its key from the other. Lines merges both
 * stores into tab-separated text, and Absorb takes such text back and stores what differs. A mutex
 * guards the memory list; changes to the file run under a file lock and replace the file whole.
 */
#include "cookies.h"
#include "platform/kernel/unique_fd.h"

#include "platform/com/wininet.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/com/text.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace platform::com {

namespace {

// `lock` guards `session`; hold it for as long as the list is read or changed.
struct State {
  std::mutex lock;
  std::vector<Cookie> session;
};

// Made at first use and never destroyed, so code that still runs while the process exits can use
// the list.
State& Jar() {
  static State* state = new State;
  return *state;
}

int64_t NowSeconds() { return clock::WallMs() / 1000; }

std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = text.find_last_not_of(" \t");
  return text.substr(a, b - a + 1);
}

// Domain case is ignored, but path and name must match exactly. The subdomain flag is not part of
// the key, so a cookie for the host alone and one that includes subdomains replace each other.
bool SameKey(const Cookie& a, const Cookie& b) {
  return LowerAscii(a.domain) == LowerAscii(b.domain) && a.path == b.path && a.name == b.name;
}

// Seven fields with tabs between them; a session cookie has 0 as its time. With subdomains, id=7
// for example.com gives ".example.com", TRUE, "/", FALSE, 0, "id", "7".
std::string ToLine(const Cookie& c) {
  std::string line;
  line += (c.include_subdomains ? "." : "") + c.domain;
  line += c.include_subdomains ? "\tTRUE\t" : "\tFALSE\t";
  line += c.path + "\t";
  line += c.secure ? "TRUE\t" : "FALSE\t";
  line += std::to_string(c.expires) + "\t" + c.name + "\t" + c.value;
  return line;
}

bool FromLine(std::string line, Cookie* out) {
  // Must come before the test for '#', or these cookie lines would be dropped as comments. The
  // prefix is 10 characters long.
  if (line.rfind("#HttpOnly_", 0) == 0) line = line.substr(10);
  if (line.empty() || line[0] == '#') return false;
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  // getline yields no last field when the line ends in a tab, so a cookie with an empty value
  // arrives as six fields.
  if (fields.size() == 6) fields.emplace_back();
  if (fields.size() != 7) return false;
  Cookie c;
  c.domain = fields[0];
  if (!c.domain.empty() && c.domain[0] == '.') c.domain = c.domain.substr(1);
  c.include_subdomains = fields[1] == "TRUE";
  c.path = fields[2].empty() ? "/" : fields[2];
  c.secure = fields[3] == "TRUE";
  c.expires = std::atoll(fields[4].c_str());
  c.name = fields[5];
  c.value = fields[6];
  if (c.domain.empty() || c.name.empty()) return false;
  *out = c;
  return true;
}

// The host of an http(s) address, lower case; "" for other addresses.
std::string HostOf(const std::string& url, std::string* path) {
  CURLU* handle = curl_url();
  if (!handle) return {};
  std::string host;
  char* scheme = nullptr;
  char* h = nullptr;
  char* p = nullptr;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_HOST, &h, 0) == CURLUE_OK) {
    const std::string s = LowerAscii(scheme);
    if (s == "http" || s == "https") host = LowerAscii(h);
    if (path && curl_url_get(handle, CURLUPART_PATH, &p, 0) == CURLUE_OK) *path = p;
  }
  // curl allocates these strings, so they are copied above and freed here on every path; those
  // never filled are still null, which curl_free accepts.
  curl_free(scheme);
  curl_free(h);
  curl_free(p);
  curl_url_cleanup(handle);
  return host;
}

// Reads the file's cookies; `fd` is open and locked.
std::vector<Cookie> ReadFile(int fd) {
  std::vector<Cookie> cookies;
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<size_t>(n));
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Cookie c;
    if (FromLine(line, &c)) cookies.push_back(c);
  }
  return cookies;
}

// Makes each parent folder in turn, but not the last part: "/a/b/c.txt" makes "/a" and "/a/b". The
// search starts at 1 to skip the root slash, and a folder that already exists is no error.
bool MakeFolders(const std::string& file) {
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    const std::string folder = file.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Runs `change` on the file's cookies under an exclusive lock and writes
// the result back whole when it changed something.
template <typename Change>
bool UpdateFile(Change change) {
  const std::string path = CookieJar::FilePath();
  if (path.empty() || !MakeFolders(path)) return false;
  // The lock sits on a separate file because the rename below replaces the cookie file; a lock on
  // that one would stay with the old file while others opened the new one.
  const std::string lock_path = path + ".lock";
  const platform::UniqueFd lock(open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!lock) return false;
  flock(lock.get(), LOCK_EX);  // released when the lock file closes
  bool ok = true;
  std::vector<Cookie> cookies;
  if (const platform::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)); fd) cookies = ReadFile(fd.get());
  if (change(cookies)) {
    const std::string temp = path + ".new";
    platform::UniqueFd out(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!out) {
      ok = false;
    } else {
      std::string text = "# HTTP cookie file\n";
      const int64_t now = NowSeconds();
      for (const Cookie& c : cookies) {
        // Each rewrite also drops expired cookies, and anything with time 0, since session cookies
        // do not belong in the file.
        if (c.expires > now) text += ToLine(c) + "\n";
      }
      ok = write(out.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
      // Closed before the rename, so that an error reported only at close still keeps the old file
      // in place.
      ok = (out.close() == 0) && ok;
      // The temporary file lies in the same folder, so the rename swaps it in as one step and a
      // reader opens either the old list or the new one.
      ok = ok && rename(temp.c_str(), path.c_str()) == 0;
      if (!ok) unlink(temp.c_str());
    }
  }
  return ok;
}

std::vector<Cookie> FileCookies() {
  std::vector<Cookie> cookies;
  const std::string path = CookieJar::FilePath();
  const platform::UniqueFd fd(path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return cookies;
  flock(fd.get(), LOCK_SH);  // released when the file closes
  cookies = ReadFile(fd.get());
  return cookies;
}

// Puts `cookie` where it belongs: replaced or added, or removed when it has
// expired. Returns whether the file's list changed.
bool Place(std::vector<Cookie>& list, const Cookie& cookie, bool keep) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (SameKey(*it, cookie)) {
      if (!keep) {
        list.erase(it);
        return true;
      }
      // An identical cookie counts as no change, which spares UpdateFile a rewrite.
      if (it->value == cookie.value && it->expires == cookie.expires && it->secure == cookie.secure &&
          it->include_subdomains == cookie.include_subdomains)
        return false;
      *it = cookie;
      return true;
    }
  }
  if (!keep) return false;
  list.push_back(cookie);
  return true;
}

// An expiry of 0 means a session cookie. Both stores are visited each time: the one where the
// cookie belongs keeps it, the other drops the same key. An expired cookie is kept by neither, so
// storing one is how a cookie gets deleted.
void Store(const Cookie& cookie) {
  const bool persistent = cookie.expires != 0;
  const bool live = !persistent || cookie.expires > NowSeconds();
  {
    State& jar = Jar();
    std::lock_guard<std::mutex> guard(jar.lock);
    Place(jar.session, cookie, live && !persistent);
  }
  if (persistent || live) {
    UpdateFile([&](std::vector<Cookie>& list) { return Place(list, cookie, live && persistent); });
  }
}

}  // namespace

CookieJar& CookieJar::Instance() {
  static CookieJar* jar = new CookieJar;
  return *jar;
}

// The first variable that holds an absolute path wins; relative values are passed over. With none,
// the path is empty and only the memory list is used.
std::string CookieJar::FilePath() {
  if (const char* own = getenv("PLATFORM_COOKIES"); own && own[0] == '/') return own;
  if (const char* config = getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/gameplatform/cookies.txt";
  if (const char* home = getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.config/gameplatform/cookies.txt";
  return {};
}

bool CookieJar::Set(const std::string& url, const std::string& name, const std::string& data) {
  std::string url_path;
  const std::string host = HostOf(url, &url_path);
  if (host.empty()) return false;
  std::vector<std::string> parts;
  {
    std::stringstream in(data);
    std::string part;
    while (std::getline(in, part, ';')) parts.push_back(Trim(part));
  }
  // Empty data yields no parts, yet parts[0] is read below; with a name given, this sets an empty
  // value.
  if (parts.empty()) parts.emplace_back();
  Cookie c;
  c.domain = host;
  std::string first = parts[0];
  if (name.empty()) {
    const size_t eq = first.find('=');
    if (eq == std::string::npos) return false;
    // Only the first '=' splits, so "id=a=b" gives the name "id" and the value "a=b".
    c.name = Trim(first.substr(0, eq));
    c.value = Trim(first.substr(eq + 1));
  } else {
    c.name = name;
    c.value = first;
  }
  // A tab would shift the fields of the stored line, and a line break would start a new one.
  if (c.name.empty() || c.name.find_first_of("\t\r\n") != std::string::npos ||
      c.value.find_first_of("\t\r\n") != std::string::npos)
    return false;
  // The default path is the folder of the address's path.
  const size_t slash = url_path.rfind('/');
  // "/a/b/c.html" gives "/a/b"; "/index.html" has its last slash at 0 and gives "/".
  c.path = slash == std::string::npos || slash == 0 ? "/" : url_path.substr(0, slash);
  for (size_t i = 1; i < parts.size(); ++i) {
    const size_t eq = parts[i].find('=');
    const std::string key = LowerAscii(Trim(parts[i].substr(0, eq)));
    const std::string value = eq == std::string::npos ? "" : Trim(parts[i].substr(eq + 1));
    if (key == "expires") {
      const time_t when = curl_getdate(value.c_str(), nullptr);
      if (when == -1) return false;
      // A date at or before 1970 becomes 1, because 0 would turn the cookie into a session cookie
      // instead of expiring it.
      c.expires = when <= 0 ? 1 : static_cast<int64_t>(when);
    } else if (key == "max-age") {
      c.expires = NowSeconds() + std::atoll(value.c_str());
      if (c.expires <= NowSeconds()) c.expires = 1;
    } else if (key == "path") {
      c.path = value.empty() || value[0] != '/' ? "/" : value;
    } else if (key == "domain") {
      std::string domain = LowerAscii(value);
      if (!domain.empty() && domain[0] == '.') domain = domain.substr(1);
      const bool matches = domain == host || (host.size() > domain.size() &&
                                              host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
                                              host[host.size() - domain.size() - 1] == '.');
      if (domain.empty() || !matches || domain.find('.') == std::string::npos) return false;
      c.domain = domain;
      c.include_subdomains = true;
    } else if (key == "secure") {
      c.secure = true;
    }
  }
  Store(c);
  return true;
}

std::vector<std::string> CookieJar::Lines() {
  std::vector<Cookie> all = FileCookies();
  {
    State& jar = Jar();
    std::lock_guard<std::mutex> guard(jar.lock);
    // Session cookies go in last and so win over a file cookie with the same key.
    for (const Cookie& c : jar.session) Place(all, c, true);
  }
  std::vector<std::string> lines;
  const int64_t now = NowSeconds();
  for (const Cookie& c : all) {
    if (c.expires == 0 || c.expires > now) lines.push_back(ToLine(c));
  }
  return lines;
}

void CookieJar::Absorb(const std::vector<std::string>& lines) {
  const std::vector<std::string> known = Lines();
  for (const std::string& line : lines) {
    Cookie c;
    if (!FromLine(line, &c)) continue;
    bool same = false;
    // Compares the rewritten form, not the raw line, so an "#HttpOnly_" prefix alone does not make
    // a known cookie look new.
    for (const std::string& k : known) same = same || k == ToLine(c);
    if (!same) Store(c);
  }
}

}  // namespace platform::com

BOOL InternetSetCookieA(LPCSTR url, LPCSTR name, LPCSTR data) {
  if (!url || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null name becomes "", which makes Set take the name from the start of the data, as in "id=7;
  // path=/".
  if (!platform::com::CookieJar::Instance().Set(url, name ? name : "", data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
