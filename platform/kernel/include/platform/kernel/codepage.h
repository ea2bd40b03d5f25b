// Code pages: CP_ACP is 936 (GBK); conversions go through iconv.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// Longest prefix of `gbk` of at most `max_bytes` bytes that does not split a
// double-byte character.
size_t SafeCutLength(std::string_view gbk, size_t max_bytes);

}  // namespace platform

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

BOOL IsDBCSLeadByte(BYTE c);
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len,
                        LPCSTR default_char, LPBOOL used_default);
