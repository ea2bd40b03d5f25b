// Windows Sockets 1.1 over the system's TCP sockets: what the older game
// clients call, under Win32's names and numbers. Socket handles are 32-bit
// values never reused while open. WSAAsyncSelect posts the network events
// as window messages to the given window (word parameter the socket, long
// parameter event | error << 16), handled on that window's thread.
//
// The function names clash with the C library's; like the runtime's rand,
// system code reaches them through using-declarations in its own namespace
// (`using platform::winsock::connect;`). The address records are the
// system's (sockaddr_in, in_addr, hostent have Win32's fields and layout).
#pragma once

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>

#include "platform/wintypes.h"

using SOCKET = uint32_t;
inline constexpr SOCKET INVALID_SOCKET = 0xFFFFFFFFu;
inline constexpr int SOCKET_ERROR = -1;

// Network events of WSAAsyncSelect.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_OOB = 0x04;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;

inline constexpr WORD WSAGETSELECTEVENT(LPARAM lparam) { return static_cast<WORD>(lparam & 0xFFFF); }
inline constexpr WORD WSAGETSELECTERROR(LPARAM lparam) { return static_cast<WORD>((lparam >> 16) & 0xFFFF); }

// Error numbers (WSAGetLastError; GetLastError gives the same).
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAESOCKTNOSUPPORT = 10044;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
using LPWSADATA = WSADATA*;

namespace platform::winsock {

// Counted start-up. Versions below 1.1 are refused (WSAVERNOTSUPPORTED);
// the answer is the version asked for, at most 2.2.
int WSAStartup(WORD version, LPWSADATA data);
// Undoes one start-up; the last one closes every socket still open.
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);

// IPv4 TCP only (af AF_INET, type SOCK_STREAM, protocol 0 or IPPROTO_TCP).
SOCKET socket(int af, int type, int protocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const sockaddr* name, int namelen);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* addr, int* addrlen);
int connect(SOCKET s, const sockaddr* name, int namelen);
int send(SOCKET s, const char* buf, int len, int flags);
int recv(SOCKET s, char* buf, int len, int flags);
int getpeername(SOCKET s, sockaddr* name, int* namelen);
int getsockname(SOCKET s, sockaddr* name, int* namelen);

// Dotted IPv4 text (also its short and hexadecimal forms) in network order;
// INADDR_NONE when the text is not one.
unsigned long inet_addr(const char* text);
// IPv4 addresses of a name, or null with WSAHOST_NOT_FOUND, WSATRY_AGAIN,
// WSANO_RECOVERY or WSANO_DATA. The record is the calling thread's until
// its next call.
hostent* gethostbyname(const char* name);

// Makes the socket non-blocking and has the events of `events` posted to
// `window` as `message`; 0 events cancels. A new call replaces the old one
// and withdraws the notifications it had posted and nobody took yet.
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events);

}  // namespace platform::winsock
