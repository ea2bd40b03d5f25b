// What callers and tests may rely on of the transport libraries `Network`
// and `PacketKit` besides the socket interface (outside/transport.h): the
// proxy types of SetProxy, the error codes the sockets report, the bounds
// of their buffers and the credential that holds the proxy password.
#pragma once

#include <cstddef>

#include "platform/wintypes.h"

// SetProxy types.
inline constexpr unsigned short kProxyDirect = 0;
inline constexpr unsigned short kProxySocks5 = 1;
inline constexpr unsigned short kProxyHttpConnect = 2;

// Error codes of OnConnect, OnClose and GetErrorCode (Winsock numbers).
inline constexpr int kNetAccessDenied = 10013;        // the proxy refused our credentials or wants some
inline constexpr int kNetInvalidArgument = 10022;     // unknown proxy type, a host or user that cannot be sent
inline constexpr int kNetWouldBlock = 10035;          // Recv with nothing yet, Send past the bound
inline constexpr int kNetAddressNotAvailable = 10049; // empty host, port 0
inline constexpr int kNetNetworkUnreachable = 10051;
inline constexpr int kNetConnectionAborted = 10053;   // the proxy broke its protocol or hung up mid-way
inline constexpr int kNetConnectionReset = 10054;
inline constexpr int kNetNotConnected = 10057;        // Send on a socket that is not connected
inline constexpr int kNetTimedOut = 10060;
inline constexpr int kNetConnectionRefused = 10061;   // also: the proxy could not reach the target
inline constexpr int kNetHostUnreachable = 10065;
inline constexpr int kNetHostNotFound = 11001;

// Bytes a socket holds that its reader has not taken yet; past it the
// socket stops reading from the network until Recv makes room.
inline constexpr size_t kReceiveBufferBound = 256 * 1024;
// Bytes a socket holds for sending; a Send past it is refused (-1,
// kNetWouldBlock) and OnSendReady follows once everything went out.
inline constexpr size_t kSendBufferBound = 1024 * 1024;
// Longest answer a web request takes; a longer one fails.
inline constexpr size_t kWebAnswerBound = 4 * 1024 * 1024;

// A proxy user given to SetProxy without a password has the password of
// this entry of the per-user protected store (platform/kernel/protect.h).
inline constexpr const char* kProxyCredentialName = "Network.ProxyPassword";

// Settings.ini of the work tree, section [Network]: "WebTimeoutMs", the
// time-out of a web request, and "ProxyTimeoutMs", how long a connect
// through a proxy may take until the proxy let us through (then OnConnect
// gives kNetTimedOut); milliseconds, default 30000 each.
inline constexpr const char* kNetworkSettingsSection = "Network";
inline constexpr int kDefaultWebTimeoutMs = 30000;
inline constexpr int kDefaultProxyTimeoutMs = 30000;

// The factory of the game generation whose PacketKit build takes the new
// socket's sink as well: (sink, kind, 0).
class SocketSink;
typedef void* (*QTPInterfaceWithSinkFn)(SocketSink* sink, DWORD kind, DWORD reserved);
