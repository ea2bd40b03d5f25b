// Private-profile (INI) files with Win32 semantics: section and key names
// are compared regardless of ASCII case, the first match wins, values are
// trimmed and lose one pair of enclosing quotes, text bytes (GBK) pass
// through untouched. A missing file reads as empty.
//
// Writes create the file and the section, change only the line concerned
// and replace the file atomically (a temporary file renamed over it, under
// a lock on the file against concurrent writers). New lines use the file's
// own line ending, "\r\n" for a new file. Names or values that would break
// the file's structure (line breaks, '=' or a leading '[' in a key, ']' in
// a section) are refused.
#pragma once

#include "platform/wintypes.h"

// section null: the section names; key null: the keys of the section; both
// lists NUL-separated with a final extra NUL (cut: size - 2 returned). A
// value longer than the buffer is cut without splitting a double-byte
// character. Returns the bytes copied, without the terminating NUL.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size,
                               LPCSTR file);
// Decimal (or 0x hex) with an optional sign, as UINT; the default when the
// key is missing or empty; 0 for text without leading digits.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file);
// "key=value" lines of the section, NUL-separated, final extra NUL.
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file);
// value null deletes the key; key null deletes the section.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
