// ICMP echo, as the system's ICMP helper library offers it: IPv4 only, over
// an unprivileged ICMP datagram socket where the system allows one, else a
// raw socket, else not at all (IcmpCreateFile fails: "not ready"). Tests
// replace the sockets by an EchoTransport of their own.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

typedef ULONG IPAddr;  // IPv4 address in network byte order

struct IP_OPTION_INFORMATION {
  UCHAR Ttl;
  UCHAR Tos;
  UCHAR Flags;  // IP_FLAG_DF: do not fragment
  UCHAR OptionsSize;
  UCHAR* OptionsData;
};
typedef IP_OPTION_INFORMATION* PIP_OPTION_INFORMATION;

// The reply record holds a real pointer (Data), so it is larger than the
// 28 bytes of its 32-bit layout: reply buffers must hold
// sizeof(ICMP_ECHO_REPLY); echoed data is cut to what fits behind it.
struct ICMP_ECHO_REPLY {
  IPAddr Address;
  ULONG Status;
  ULONG RoundTripTime;
  USHORT DataSize;
  USHORT Reserved;
  LPVOID Data;
  IP_OPTION_INFORMATION Options;
};
typedef ICMP_ECHO_REPLY* PICMP_ECHO_REPLY;

constexpr UCHAR IP_FLAG_DF = 0x2;

constexpr ULONG IP_SUCCESS = 0;
constexpr ULONG IP_BUF_TOO_SMALL = 11001;
constexpr ULONG IP_DEST_NET_UNREACHABLE = 11002;
constexpr ULONG IP_DEST_HOST_UNREACHABLE = 11003;
constexpr ULONG IP_DEST_PROT_UNREACHABLE = 11004;
constexpr ULONG IP_DEST_PORT_UNREACHABLE = 11005;
constexpr ULONG IP_NO_RESOURCES = 11006;
constexpr ULONG IP_BAD_OPTION = 11007;
constexpr ULONG IP_HW_ERROR = 11008;
constexpr ULONG IP_PACKET_TOO_BIG = 11009;
constexpr ULONG IP_REQ_TIMED_OUT = 11010;
constexpr ULONG IP_BAD_REQ = 11011;
constexpr ULONG IP_BAD_ROUTE = 11012;
constexpr ULONG IP_TTL_EXPIRED_TRANSIT = 11013;
constexpr ULONG IP_TTL_EXPIRED_REASSEM = 11014;
constexpr ULONG IP_PARAM_PROBLEM = 11015;
constexpr ULONG IP_SOURCE_QUENCH = 11016;
constexpr ULONG IP_GENERAL_FAILURE = 11050;

// Looked up by name by system code, hence C names.
extern "C" {
// INVALID_HANDLE_VALUE (ERROR_ACCESS_DENIED) when no ICMP socket can be had.
HANDLE IcmpCreateFile();
BOOL IcmpCloseHandle(HANDLE icmp);
// Sends one echo with `request_size` bytes of `request_data` and waits up
// to `timeout` ms. 1 when an echo reply came (the record at the start of
// `reply_buffer`, Status IP_SUCCESS). 0 otherwise, with the last error
// (and the record's Status, when the buffer holds one) telling why:
// IP_REQ_TIMED_OUT, IP_PACKET_TOO_BIG, the unreachable and TTL codes,
// IP_BUF_TOO_SMALL, or ERROR_INVALID_HANDLE / ERROR_INVALID_PARAMETER.
DWORD IcmpSendEcho(HANDLE icmp, IPAddr destination, LPVOID request_data, WORD request_size,
                   PIP_OPTION_INFORMATION options, LPVOID reply_buffer, DWORD reply_size, DWORD timeout);
}

namespace platform::icmp {

struct EchoRequest {
  IPAddr destination = 0;  // network byte order
  std::string payload;
  uint8_t ttl = 128;
  uint8_t tos = 0;
  bool dont_fragment = false;
  DWORD timeout_ms = 0;
};

struct EchoReply {
  ULONG status = IP_REQ_TIMED_OUT;  // IP_SUCCESS for an echo reply
  IPAddr from = 0;                  // the answering address, network byte order
  ULONG round_trip_ms = 0;
  uint8_t ttl = 0;
  std::string payload;
};

class EchoTransport {
 public:
  virtual ~EchoTransport() = default;
  virtual EchoReply Echo(const EchoRequest& request) = 0;
};

// ---- packets ----

uint16_t InternetChecksum(const uint8_t* data, size_t size);
// An echo request (type 8) with its checksum.
std::string BuildEchoRequest(uint16_t id, uint16_t sequence, std::string_view payload);
// The status an ICMP error (type, code) stands for: unreachable (3) by its
// code, 3/4 "fragmentation needed" as IP_PACKET_TOO_BIG, time exceeded (11),
// parameter problem (12), source quench (4); others IP_GENERAL_FAILURE.
ULONG StatusOfIcmpError(uint8_t type, uint8_t code);

enum class Answer { Unrelated, Reply, Error };
// Reads one received ICMP packet (with its IP header in front when
// `with_ip_header`, as raw sockets get them). An echo reply with our
// sequence (and id, when `match_id`) is a Reply; an ICMP error quoting our
// request is an Error with its status; anything else, also truncated or
// malformed packets, is Unrelated. Fills status, ttl (from the IP header),
// payload and, with an IP header, the sender.
Answer ReadAnswer(const uint8_t* packet, size_t size, bool with_ip_header, uint16_t id, uint16_t sequence,
                  bool match_id, EchoReply* reply);

// ---- transports ----

// The transport of the system: an ICMP datagram socket, else a raw one;
// null when neither can be had.
std::unique_ptr<EchoTransport> OpenSocketTransport();

// Makes IcmpCreateFile, IcmpCloseHandle and IcmpSendEcho known to
// GetProcAddress on the layer's "icmp.dll". Runs at start-up whenever this
// part of the layer is linked; the module loader calls it so that it is.
void RegisterIcmpFunctions();

// IcmpCreateFile asks this factory for its transport (null = not ready).
// An empty factory restores OpenSocketTransport.
using TransportFactory = std::function<std::unique_ptr<EchoTransport>()>;
void SetTransportFactory(TransportFactory factory);

// Strict dotted IPv4 ("a.b.c.d", each 0..255 in decimal without leading
// zeros); "1.2.3", "1.2.3.4.5", " 1.2.3.4" and names fail.
bool ParseIpv4(std::string_view text, IPAddr* address);
// inet_addr with the strict parser: the address, or INADDR_NONE
// (0xFFFFFFFF, which "255.255.255.255" also gives).
IPAddr InetAddr(const char* text);

}  // namespace platform::icmp
