// Internet cookies (the per-user jar the browser engine sends with its
// requests) and the address functions: combining a base with a relative
// address and cracking an address into its parts, over libcurl's URL
// interface.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Sets cookie `name` (null: "name=value" comes first in `data`) for the
// http(s) address `url`. `data` is the value followed by optional
// "; expires=<HTTP date>", "; max-age=", "; path=", "; domain=", "; secure";
// a cookie with an expiry date is kept for other processes too, a past date
// removes it. FALSE (ERROR_INVALID_PARAMETER) for a bad address or domain.
BOOL InternetSetCookieA(LPCSTR url, LPCSTR name, LPCSTR data);

// Combination flags. Browser mode leaves what follows '?' or '#' alone;
// backslashes of the relative path become '/' in any mode, spaces "%20".
constexpr DWORD ICU_NO_ENCODE = 0x20000000u;
constexpr DWORD ICU_BROWSER_MODE = 0x02000000u;
constexpr DWORD ICU_DECODE = 0x10000000u;
constexpr DWORD ICU_ESCAPE = 0x80000000u;

constexpr DWORD ERROR_INTERNET_INVALID_URL = 12005;
constexpr DWORD ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006;

typedef uint16_t INTERNET_PORT;
constexpr INTERNET_PORT INTERNET_DEFAULT_FTP_PORT = 21;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTP_PORT = 80;
constexpr INTERNET_PORT INTERNET_DEFAULT_HTTPS_PORT = 443;

enum INTERNET_SCHEME : int {
  INTERNET_SCHEME_UNKNOWN = -1,
  INTERNET_SCHEME_FTP = 1,
  INTERNET_SCHEME_HTTP = 3,
  INTERNET_SCHEME_HTTPS = 4,
  INTERNET_SCHEME_FILE = 5,
};

// The parts of an address. For each text part: a buffer with its size in
// the length field (the text is copied, zero-terminated, and the length set
// to its size), or a null pointer with a non-zero length (the pointer is
// set into the address itself and the length to the part's size), or a
// null pointer with length 0 (the part is not wanted).
struct URL_COMPONENTSA {
  DWORD dwStructSize;
  LPSTR lpszScheme;
  DWORD dwSchemeLength;
  INTERNET_SCHEME nScheme;
  LPSTR lpszHostName;
  DWORD dwHostNameLength;
  INTERNET_PORT nPort;
  LPSTR lpszUserName;
  DWORD dwUserNameLength;
  LPSTR lpszPassword;
  DWORD dwPasswordLength;
  LPSTR lpszUrlPath;
  DWORD dwUrlPathLength;
  LPSTR lpszExtraInfo;
  DWORD dwExtraInfoLength;
};

// Joins `relative` to `base` into `buffer` (`*length` bytes); on success
// `*length` is the text's size. A relative address with its own scheme
// stands alone. FALSE with ERROR_INSUFFICIENT_BUFFER (and `*length` the
// size needed, terminator included) for a short buffer, or
// ERROR_INTERNET_INVALID_URL.
BOOL InternetCombineUrlA(LPCSTR base, LPCSTR relative, LPSTR buffer, LPDWORD length, DWORD flags);

// Splits an absolute address (`url_length` 0: zero-terminated) into its
// parts; the default port of the scheme when none is given. No decoding.
BOOL InternetCrackUrlA(LPCSTR url, DWORD url_length, DWORD flags, URL_COMPONENTSA* components);
