#include "page_origin.h"

#include <cctype>
#include <cstdlib>

namespace webviewer {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The scheme before ':' ("" when there is none; a single letter is a drive).
std::string SchemeOf(const std::string& address) {
  size_t i = 0;
  while (i < address.size()) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'))) {
      ++i;
      continue;
    }
    break;
  }
  if (i < 2 || i >= address.size() || address[i] != ':') return std::string();
  return Lower(address.substr(0, i));
}

}  // namespace

PageOrigin OriginOf(const std::string& address) {
  PageOrigin origin;
  size_t start = 0;
  while (start < address.size() && std::isspace(static_cast<unsigned char>(address[start]))) ++start;
  const std::string text = address.substr(start);
  if (text.empty()) return origin;
  const std::string scheme = SchemeOf(text);
  if (scheme.empty() || scheme == "file") {
    origin.kind = PageOrigin::Kind::Local;
    origin.scheme = "file";
    return origin;
  }
  if (scheme != "http" && scheme != "https") return origin;
  size_t at = scheme.size() + 1;
  if (text.compare(at, 2, "//") != 0) return origin;
  at += 2;
  const size_t end = text.find_first_of("/?#\\", at);
  std::string authority = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const size_t user = authority.rfind('@');
  if (user != std::string::npos) authority.erase(0, user + 1);
  std::string host = authority;
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return origin;
    host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return origin;
      port = authority.substr(close + 2);
    }
  } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.empty()) return origin;
  int number = scheme == "https" ? 443 : 80;
  if (!port.empty()) {
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return origin;
    }
    if (port.size() > 5) return origin;
    number = std::atoi(port.c_str());
    if (number > 65535) return origin;
  }
  origin.kind = PageOrigin::Kind::Web;
  origin.scheme = scheme;
  origin.host = Lower(host);
  origin.port = number;
  return origin;
}

bool MayUseExternal(const std::string& configured, const std::string& document) {
  const PageOrigin allowed = OriginOf(configured);
  return allowed.kind != PageOrigin::Kind::None && OriginOf(document) == allowed;
}

}  // namespace webviewer
