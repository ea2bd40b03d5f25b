/*
 * Turns what a host or page gives as an address into one normal form, resolves references against
 * a page's address, and decides which local files pages may load. NormalizeAddress sorts a text by
 * its scheme and sends paths and file addresses through FileAddress, which finds the Linux path;
 * ResolveAddress normalises both the base and the joined result with it. InsidePageRoots compares
 * link-free paths with the work tree, $WORK_DIR and a list that AddPageRootFolder extends under a
 * mutex. That list is the only state kept between calls.
 */
#include "address.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"
#include "platform/com/text.h"

#include <curl/curl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>

namespace platform::com {

namespace {

// A scheme prefix of two or more characters (one letter is a drive).
bool HasScheme(std::string_view text, std::string* scheme) {
  size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' || text[i] == '-' ||
                             text[i] == '.'))
    ++i;
  if (i < 2 || i >= text.size() || text[i] != ':' || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  if (scheme) *scheme = LowerAscii(text.substr(0, i));
  return true;
}

bool LooksLikePath(std::string_view text) {
  if (text.empty()) return false;
  if (text[0] == '\\' || text[0] == '/') return true;
  return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
  return std::string(text.substr(a, b - a));
}

// Escapes only what would change how the address is read, so PercentDecode gives the same path
// back: "/a b#1.html" becomes "/a%20b%231.html". '%' has to be among them, or a file really named
// "a%20b" would decode to another name. Bytes above 0x7F stay as they are.
std::string EncodePath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == ' ' || c == '#' || c == '?' || c == '%' || c < 0x20) {
      char buffer[4];
      std::snprintf(buffer, sizeof(buffer), "%%%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A Windows or Linux path (UTF-8) as a file address.
Address FileAddress(const std::string& path_utf8, const std::string& suffix) {
  Address a;
  a.scheme = Scheme::File;
  a.file_path = ToLinuxPath(Utf8ToGbk(path_utf8));
  // The suffix is added after the encoding, so its '?' and '#' keep their meaning in the address;
  // file_path stays without it.
  a.url = "file://" + EncodePath(a.file_path) + suffix;
  return a;
}

// Splits "?query#fragment" off a file address's path.
void SplitSuffix(std::string& path, std::string* suffix) {
  // "a.html?x=1#top" leaves "a.html" in `path` and "?x=1#top" in `suffix`. Without either
  // character both strings are left alone.
  const size_t cut = path.find_first_of("?#");
  if (cut == std::string::npos) return;
  *suffix = path.substr(cut);
  path.resize(cut);
}

struct Roots {
  std::mutex lock;
  std::vector<std::string> extra;
};

Roots& ExtraRoots() {
  // Made on first use and not deleted, so static constructors and destructors elsewhere can still
  // reach it.
  static Roots* roots = new Roots;
  return *roots;
}

// Follows links and removes "..", so two results can be compared as text. A path that does not
// exist gives "".
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  if (!realpath(path.c_str(), buffer)) return {};
  return buffer;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, which is why the string is built from the returned
  // length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// The nearest folder above the program that holds "Bin" and "Modules".
std::string WorkTreeOfProgram() {
  // Climbs one folder at a time: "/a/b/c", then "/a/b", then "/a". The root folder itself is not
  // tried.
  for (std::string folder = ProgramFolder(); !folder.empty();) {
    if (IsFolder(folder + "/Bin") && IsFolder(folder + "/Modules")) return folder;
    const size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0) break;
    folder.resize(slash);
  }
  return {};
}

bool Under(const std::string& real_file, const std::string& root) {
  if (root.empty()) return false;
  // The character after the prefix must be a separator: root "/work" takes "/work/a.html" but not
  // "/workshop/a.html". The root itself does not count as under it. Both arguments need to come
  // from RealPath.
  return real_file.size() > root.size() && real_file.compare(0, root.size(), root) == 0 &&
         (root.back() == '/' || real_file[root.size()] == '/');
}

// A relative path naming a file of the work tree (the program's, or
// $WORK_DIR), as its full path; "" otherwise.
std::string WorkTreeFile(const std::string& relative) {
  std::string path = relative;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // The program's own tree wins over $WORK_DIR when both hold the file. A root that is empty or
  // not absolute is passed over.
  for (const std::string& root : {WorkTreeOfProgram(), std::string(getenv("WORK_DIR") ? getenv("WORK_DIR") : "")}) {
    if (root.empty() || root[0] != '/') continue;
    struct stat st;
    const std::string full = root + "/" + path;
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return full;
  }
  return {};
}

}  // namespace

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' without two hex digits after it is copied as it stands, so "100%" and "%zz" survive.
    // '+' is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

Address NormalizeAddress(std::string_view given) {
  const std::string text = Trim(given);
  Address a;
  if (text.empty()) {
    a.url = "about:blank";
    a.scheme = Scheme::About;
    return a;
  }
  std::string scheme;
  if (!HasScheme(text, &scheme)) {
    if (LooksLikePath(text)) return FileAddress(text, "");
    if (std::string file = WorkTreeFile(text); !file.empty()) return FileAddress(file, "");
    // A bare host name, as typed into an address bar.
    a.url = "http://" + text;
    a.scheme = Scheme::Http;
    return a;
  }
  const std::string rest = text.substr(scheme.size() + 1);
  if (scheme == "file") {
    std::string path = rest;
    if (path.rfind("//", 0) == 0) {
      path = path.substr(2);
      // "file://localhost/x" and "file:///x"; "file://C:\x" keeps its drive.
      if (path.rfind("localhost/", 0) == 0) path = path.substr(9);
    }
    std::string suffix;
    SplitSuffix(path, &suffix);
    path = PercentDecode(path);
    // "/C:/x" is a drive path.
    if (path.size() >= 3 && path[0] == '/' && std::isalpha(static_cast<unsigned char>(path[1])) && path[2] == ':')
      path = path.substr(1);
    if (path.empty()) path = "/";
    if (path[0] != '/' && path[0] != '\\' && !(path.size() >= 2 && path[1] == ':')) path = "/" + path;
    return FileAddress(path, suffix);
  }
  // Only the scheme changes case; the rest is kept as given. A scheme not listed below stays
  // Scheme::Other.
  a.url = scheme + ":" + rest;
  if (scheme == "about") {
    a.scheme = Scheme::About;
  } else if (scheme == "http") {
    a.scheme = Scheme::Http;
  } else if (scheme == "https") {
    a.scheme = Scheme::Https;
  } else if (scheme == "javascript") {
    a.scheme = Scheme::JavaScript;
  }
  return a;
}

Address ResolveAddress(const std::string& base, std::string_view reference_given) {
  const std::string reference = Trim(reference_given);
  // A drive or backslash path stands alone, but "/x" does not: in a web page it means the root of
  // the same host, so it goes on to be joined with the base.
  if (HasScheme(reference, nullptr) || (LooksLikePath(reference) && reference[0] != '/')) {
    return NormalizeAddress(reference);
  }
  const Address base_address = NormalizeAddress(base);
  // Nothing can be joined to a base such as "about:blank" except a fragment: "#a" gives
  // "about:blank#a", replacing an earlier fragment.
  if (base_address.scheme != Scheme::File && base_address.scheme != Scheme::Http &&
      base_address.scheme != Scheme::Https) {
    if (!reference.empty() && reference[0] == '#') {
      Address a = base_address;
      a.url = a.url.substr(0, a.url.find('#')) + reference;
      return a;
    }
    return NormalizeAddress(reference);
  }
  if (reference.empty()) return base_address;
  CURLU* handle = curl_url();
  if (!handle) return NormalizeAddress(reference);
  Address result;
  const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
  char* joined = nullptr;
  if (curl_url_set(handle, CURLUPART_URL, base_address.url.c_str(), flags) == CURLUE_OK &&
      curl_url_set(handle, CURLUPART_URL, reference.c_str(), flags) == CURLUE_OK &&
      curl_url_get(handle, CURLUPART_URL, &joined, 0) == CURLUE_OK) {
    result = NormalizeAddress(joined);
  } else {
    result = NormalizeAddress(reference);
  }
  curl_free(joined);
  curl_url_cleanup(handle);
  return result;
}

std::string OriginOf(const std::string& url) {
  std::string scheme;
  if (!HasScheme(url, &scheme) || (scheme != "http" && scheme != "https")) return {};
  const size_t start = url.find("//");
  if (start == std::string::npos) return {};
  size_t end = url.find_first_of("/?#", start + 2);
  if (end == std::string::npos) end = url.size();
  std::string authority = LowerAscii(url.substr(start + 2, end - start - 2));
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority = authority.substr(at + 1);
  if (scheme == "http" && authority.size() > 3 && authority.compare(authority.size() - 3, 3, ":80") == 0)
    authority.resize(authority.size() - 3);
  if (scheme == "https" && authority.size() > 4 && authority.compare(authority.size() - 4, 4, ":443") == 0)
    authority.resize(authority.size() - 4);
  return scheme + "://" + authority;
}

std::string FragmentOf(const std::string& url) {
  const size_t hash = url.find('#');
  return hash == std::string::npos ? std::string() : url.substr(hash + 1);
}

bool InsidePageRoots(const std::string& linux_path) {
  // A file that does not exist resolves to "" and is refused. Roots that fail to resolve are ""
  // too, and Under rejects them.
  const std::string real = RealPath(linux_path);
  if (real.empty()) return false;
  std::vector<std::string> roots;
  roots.push_back(RealPath(WorkTreeOfProgram()));
  if (const char* work = getenv("WORK_DIR"); work && work[0] == '/') roots.push_back(RealPath(work));
  {
    Roots& r = ExtraRoots();
    std::lock_guard<std::mutex> guard(r.lock);
    roots.insert(roots.end(), r.extra.begin(), r.extra.end());
  }
  for (const std::string& root : roots) {
    if (Under(real, root)) return true;
  }
  return false;
}

void AddPageRootFolder(const std::string& linux_folder) {
  // The folder is resolved once, here; one that does not exist yet is dropped, so it must be
  // created before it is added.
  const std::string real = RealPath(linux_folder);
  if (real.empty()) return;
  Roots& r = ExtraRoots();
  std::lock_guard<std::mutex> guard(r.lock);
  r.extra.push_back(real);
}

}  // namespace platform::com
