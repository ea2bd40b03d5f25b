// Code pages: CP_ACP is 936 (GBK); conversions go through iconv.
//
// Fixed behaviour for bad input: a GBK byte that does not start a valid
// character decodes to U+FFFD and the decoder moves on by one byte; a
// character GBK cannot hold encodes to '?' (or the caller's default char).
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// Text that came in from Linux (a variable set from a shell): valid UTF-8
// that is neither plain ASCII nor valid GBK becomes GBK; anything else is
// taken as it is (the system's own processes pass GBK).
std::string GbkFromLinux(std::string_view text);
// An argument given by a Linux starter (a shell, not a process of the
// layer): valid UTF-8 that is not plain ASCII becomes GBK.
std::string GbkFromLinuxArgument(std::string_view text);

// Longest prefix of `gbk` of at most `max_bytes` bytes that does not split a
// double-byte character.
size_t SafeCutLength(std::string_view gbk, size_t max_bytes);

// Double-byte aware scanning of GBK text: a lead byte (0x81-0xFE) and the
// byte after it form one character, so a trail byte equal to '\' (0x5C) or
// any other ASCII value is never taken for that character.
// Byte length of the character at `pos` (1 or 2; 0 at the end).
size_t CharLength(std::string_view gbk, size_t pos);
// Position of the first/last single-byte character `c`, or npos.
size_t FindFirstChar(std::string_view gbk, char c);
size_t FindLastChar(std::string_view gbk, char c);
// Last '\' (or, with `either_separator`, '\' or '/') of a path.
size_t FindLastSeparator(std::string_view gbk, bool either_separator = false);

// ASCII-only case mapping that leaves double-byte characters untouched.
std::string AsciiLower(std::string_view gbk);
std::string AsciiUpper(std::string_view gbk);
// Case-insensitive comparison (ASCII letters only, trail bytes compared as
// they are): <0, 0, >0 like strcmp.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

}  // namespace platform

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_GBK = 936;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;

UINT GetACP();
BOOL IsDBCSLeadByte(BYTE c);
// Next/previous character of a NUL-terminated GBK text.
LPSTR CharNextA(LPCSTR p);
LPSTR CharPrevA(LPCSTR start, LPCSTR p);
// In-place ASCII case mapping of a NUL-terminated text; returns it.
LPSTR CharLowerA(LPSTR text);
LPSTR CharUpperA(LPSTR text);
int lstrcmpiA(LPCSTR a, LPCSTR b);

// CP_ACP/CP_OEMCP/CP_THREAD_ACP/936 and CP_UTF8. src_len -1 counts the
// terminating NUL; dst_len 0 asks for the needed size; a short buffer fails
// with ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                        LPCSTR default_char, LPBOOL used_default);
