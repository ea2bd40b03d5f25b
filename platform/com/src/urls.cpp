// Address combination and splitting of the internet functions.
#include "platform/com/afxinet.h"
#include "platform/com/wininet.h"

#include "platform/kernel/error.h"

#include <curl/curl.h>

#include <cstring>
#include <string>

namespace {

// An owned libcurl URL handle.
class UrlHandle {
 public:
  UrlHandle() : handle_(curl_url()) {}
  ~UrlHandle() {
    if (handle_) curl_url_cleanup(handle_);
  }
  UrlHandle(const UrlHandle&) = delete;
  UrlHandle& operator=(const UrlHandle&) = delete;
  CURLU* get() const { return handle_; }
  // The part as text; empty when the address has none.
  bool Part(CURLUPart part, std::string* out) const {
    char* text = nullptr;
    if (curl_url_get(handle_, part, &text, 0) != CURLUE_OK) {
      out->clear();
      return false;
    }
    *out = text;
    curl_free(text);
    return true;
  }

 private:
  CURLU* handle_;
};

constexpr unsigned kSetFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;

// Backslashes of the path part (before '?' or '#') become '/'.
std::string ForwardPathSlashes(std::string text) {
  const size_t end = text.find_first_of("?#");
  for (size_t i = 0; i < text.size() && i < end; ++i) {
    if (text[i] == '\\') text[i] = '/';
  }
  return text;
}

std::string EncodeSpaces(const std::string& text) {
  std::string out;
  for (char c : text) out += c == ' ' ? std::string("%20") : std::string(1, c);
  return out;
}

bool SetPart(LPSTR* pointer, DWORD* length, const std::string& part, const char* url) {
  if (*pointer) {
    if (*length <= part.size()) {
      *length = static_cast<DWORD>(part.size() + 1);
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return false;
    }
    std::memcpy(*pointer, part.c_str(), part.size() + 1);
    *length = static_cast<DWORD>(part.size());
    return true;
  }
  if (*length == 0) return true;
  const char* found = part.empty() ? nullptr : std::strstr(url, part.c_str());
  *pointer = const_cast<LPSTR>(found);
  *length = found ? static_cast<DWORD>(part.size()) : 0;
  return true;
}

}  // namespace

BOOL InternetCombineUrlA(LPCSTR base, LPCSTR relative, LPSTR buffer, LPDWORD length, DWORD flags) {
  (void)flags;
  if (!base || !relative || !length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  UrlHandle url;
  std::string joined;
  const std::string reference = ForwardPathSlashes(relative);
  if (!url.get() || curl_url_set(url.get(), CURLUPART_URL, base, kSetFlags) != CURLUE_OK ||
      (!reference.empty() && curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), kSetFlags) != CURLUE_OK) ||
      !url.Part(CURLUPART_URL, &joined)) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  joined = EncodeSpaces(joined);
  if (!buffer || *length <= joined.size()) {
    *length = static_cast<DWORD>(joined.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, joined.c_str(), joined.size() + 1);
  *length = static_cast<DWORD>(joined.size());
  return TRUE;
}

BOOL InternetCrackUrlA(LPCSTR url, DWORD url_length, DWORD flags, URL_COMPONENTSA* components) {
  (void)flags;
  if (!url || !components) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string text = url_length ? std::string(url, url_length) : std::string(url);
  UrlHandle handle;
  if (!handle.get() || text.find("://") == std::string::npos ||
      curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), kSetFlags) != CURLUE_OK) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  std::string scheme, host, user, password, path, query, fragment, port;
  handle.Part(CURLUPART_SCHEME, &scheme);
  handle.Part(CURLUPART_HOST, &host);
  handle.Part(CURLUPART_USER, &user);
  handle.Part(CURLUPART_PASSWORD, &password);
  handle.Part(CURLUPART_QUERY, &query);
  handle.Part(CURLUPART_FRAGMENT, &fragment);
  // The path as written: libcurl gives "/" for an address without one.
  const size_t host_start = text.find("://") + 3;
  const size_t path_start = text.find_first_of("/?#", host_start);
  path = path_start == std::string::npos ? std::string() : text.substr(path_start);
  path = path.substr(0, path.find_first_of("?#"));
  std::string extra = query.empty() ? std::string() : "?" + query;
  if (!fragment.empty()) extra += "#" + fragment;
  INTERNET_SCHEME kind = INTERNET_SCHEME_UNKNOWN;
  INTERNET_PORT default_port = 0;
  if (scheme == "http") kind = INTERNET_SCHEME_HTTP, default_port = INTERNET_DEFAULT_HTTP_PORT;
  if (scheme == "https") kind = INTERNET_SCHEME_HTTPS, default_port = INTERNET_DEFAULT_HTTPS_PORT;
  if (scheme == "ftp") kind = INTERNET_SCHEME_FTP, default_port = INTERNET_DEFAULT_FTP_PORT;
  if (scheme == "file") kind = INTERNET_SCHEME_FILE;
  components->nScheme = kind;
  components->nPort = handle.Part(CURLUPART_PORT, &port) ? static_cast<INTERNET_PORT>(std::stoi(port)) : default_port;
  const char* original = url;
  return SetPart(&components->lpszScheme, &components->dwSchemeLength, scheme, original) &&
                 SetPart(&components->lpszHostName, &components->dwHostNameLength, host, original) &&
                 SetPart(&components->lpszUserName, &components->dwUserNameLength, user, original) &&
                 SetPart(&components->lpszPassword, &components->dwPasswordLength, password, original) &&
                 SetPart(&components->lpszUrlPath, &components->dwUrlPathLength, path, original) &&
                 SetPart(&components->lpszExtraInfo, &components->dwExtraInfoLength, extra, original)
             ? TRUE
             : FALSE;
}

BOOL AfxParseURL(LPCSTR url, DWORD& service, std::string& server, std::string& object, INTERNET_PORT& port) {
  service = AFX_INET_SERVICE_UNK;
  server.clear();
  object.clear();
  port = 0;
  char host[1024] = {}, path[2048] = {}, extra[2048] = {};
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof(parts);
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof(host);
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof(path);
  parts.lpszExtraInfo = extra;
  parts.dwExtraInfoLength = sizeof(extra);
  if (!url || !InternetCrackUrlA(url, 0, 0, &parts)) return FALSE;
  switch (parts.nScheme) {
    case INTERNET_SCHEME_HTTP: service = AFX_INET_SERVICE_HTTP; break;
    case INTERNET_SCHEME_HTTPS: service = AFX_INET_SERVICE_HTTPS; break;
    case INTERNET_SCHEME_FTP: service = AFX_INET_SERVICE_FTP; break;
    case INTERNET_SCHEME_FILE: service = AFX_INET_SERVICE_FILE; break;
    default: service = AFX_INET_SERVICE_UNK; break;
  }
  server = host;
  object = std::string(path) + extra;
  port = parts.nPort;
  return TRUE;
}
