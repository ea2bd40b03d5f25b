// The window library's address splitter over InternetCrackUrlA.
#pragma once

#include "platform/com/wininet.h"

#include <string>

// Services of an address.
constexpr DWORD AFX_INET_SERVICE_FTP = 1;
constexpr DWORD AFX_INET_SERVICE_HTTP = 3;
constexpr DWORD AFX_INET_SERVICE_HTTPS = 0x1003;
constexpr DWORD AFX_INET_SERVICE_FILE = 0x1005;
constexpr DWORD AFX_INET_SERVICE_UNK = 0x1000;

// Splits an absolute address into its service, host, object (the path with
// any query and fragment; empty when nothing follows the host) and port.
// FALSE for a text that is no absolute address; the outputs are then
// cleared and the service is AFX_INET_SERVICE_UNK.
BOOL AfxParseURL(LPCSTR url, DWORD& service, std::string& server, std::string& object, INTERNET_PORT& port);
