#include "update/core/TaskPaths.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"

#include <cctype>
#include <vector>

namespace update {
namespace {

// Splits on '\' and '/', stepping over double-byte characters.
std::vector<std::string> SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < text.size();) {
    const size_t n = platform::CharLength(text, i);
    if (n == 1 && (text[i] == '\\' || text[i] == '/')) {
      parts.push_back(part);
      part.clear();
    } else {
      part.append(text, i, n);
    }
    i += n;
  }
  parts.push_back(part);
  return parts;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

struct Address {
  std::string scheme;     // lower case
  std::string authority;  // as written
  std::string host;       // lower case
  std::string port;       // explicit or the scheme's default
  std::string path;       // from the first '/' (may be empty), query included
};

bool ParseHttpAddress(const std::string& url, Address* out) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  out->scheme = platform::AsciiLower(url.substr(0, colon));
  if (out->scheme != "http" && out->scheme != "https") return false;
  const size_t start = colon + 3;
  size_t end = url.find_first_of("/?#", start);
  if (end == std::string::npos) end = url.size();
  out->authority = url.substr(start, end - start);
  if (out->authority.empty()) return false;
  for (unsigned char c : out->authority) {
    if (c <= 0x20 || c >= 0x7F || c == '\\') return false;
  }
  std::string host_port = out->authority;
  const size_t at = host_port.rfind('@');
  if (at != std::string::npos) host_port.erase(0, at + 1);
  size_t port_colon = host_port.rfind(':');
  if (port_colon != std::string::npos && host_port.find(']', port_colon) != std::string::npos) {
    port_colon = std::string::npos;  // inside an IPv6 literal
  }
  out->host = platform::AsciiLower(host_port.substr(0, port_colon));
  out->port = port_colon == std::string::npos ? "" : host_port.substr(port_colon + 1);
  if (out->host.empty()) return false;
  for (char c : out->port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  while (out->port.size() > 1 && out->port[0] == '0') out->port.erase(0, 1);
  if (out->port.empty()) out->port = out->scheme == "https" ? "443" : "80";
  out->path = url.substr(end);
  const size_t hash = out->path.find('#');
  if (hash != std::string::npos) out->path.erase(hash);
  return true;
}

bool HasScheme(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (size_t i = 1; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ':') return true;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// RFC 3986 remove_dot_segments over a path that begins with '/'.
std::string RemoveDotSegments(const std::string& path) {
  std::vector<std::string> out;
  size_t i = 1;
  bool trailing = false;
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    const std::string segment = path.substr(i, slash - i);
    trailing = false;
    if (segment == ".") {
      trailing = true;
    } else if (segment == "..") {
      if (!out.empty()) out.pop_back();
      trailing = true;
    } else {
      out.push_back(segment);
    }
    i = slash + 1;
  }
  std::string result;
  for (const std::string& segment : out) result += "/" + segment;
  if (trailing || result.empty()) result += "/";
  return result;
}

std::string Encode(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool escaped = c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                         std::isxdigit(static_cast<unsigned char>(text[i + 2]));
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
        c == '{' || c == '|' || c == '}' || c == '#' || (c == '%' && !escaped)) {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

bool NormalizeTaskFolder(const std::string& text, std::string* out) {
  if (text.find('\0') != std::string::npos || platform::FindFirstChar(text, ':') != std::string::npos) return false;
  const std::vector<std::string> parts = SplitParts(text);
  std::vector<std::string> kept;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty()) {
      if (i == 0 && parts.size() > 1) return false;  // a leading separator
      continue;
    }
    if (part == ".") continue;
    if (part == "..") {
      if (kept.empty()) return false;
      kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string result;
  for (const std::string& part : kept) result += part + "\\";
  *out = result;
  return true;
}

bool CheckTaskFolders(const std::string& install_path, const std::string& local_path, std::string* install_out,
                      std::string* local_out) {
  std::string install, local;
  if (!NormalizeTaskFolder(install_path, &install) || !NormalizeTaskFolder(local_path, &local)) return false;
  if (local.empty()) return false;
  if (StartsWithNoCase(install, local)) return false;  // the local folder is the install folder or above it
  *install_out = install;
  *local_out = local;
  return true;
}

bool CombineServerUrl(const std::string& base, const std::string& relative, std::string* out) {
  Address server;
  if (!ParseHttpAddress(base, &server)) return false;
  std::string path;
  if (HasScheme(relative) || relative.rfind("//", 0) == 0) {
    Address other;
    const std::string absolute = relative.rfind("//", 0) == 0 ? server.scheme + ":" + relative : relative;
    if (!ParseHttpAddress(absolute, &other)) return false;
    if (other.scheme != server.scheme || other.host != server.host || other.port != server.port) return false;
    path = other.path;
  } else if (!relative.empty() && relative[0] == '/') {
    path = relative;
  } else {
    std::string folder = server.path;
    const size_t query = folder.find('?');
    if (query != std::string::npos) folder.erase(query);
    const size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "/" : folder.substr(0, slash + 1);
    path = folder + relative;
  }
  if (path.empty()) path = "/";
  const size_t query = path.find('?');
  std::string tail;
  if (query != std::string::npos) {
    tail = path.substr(query);
    path.erase(query);
  }
  if (path.empty() || path[0] != '/') path.insert(0, "/");
  path = RemoveDotSegments(path);
  *out = server.scheme + "://" + server.authority + Encode(path) + Encode(tail);
  return true;
}

std::string UrlObjectPart(const std::string& url) {
  Address address;
  if (!ParseHttpAddress(url, &address)) return "";
  return address.path;
}

std::string UrlHost(const std::string& url) {
  Address address;
  if (!ParseHttpAddress(url, &address)) return "";
  return address.host;
}

bool IsPlainRelativePath(std::string text) {
  while (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  std::string joined;
  return text.empty() || platform::JoinUnder("x", text, &joined);
}

}  // namespace update
