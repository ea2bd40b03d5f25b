#include "platform/kernel/icmp.h"
#include "platform/kernel/unique_fd.h"

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/module.h"

namespace platform::icmp {
namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kUnreachable = 3;
constexpr uint8_t kSourceQuench = 4;
constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kTimeExceeded = 11;
constexpr uint8_t kParameterProblem = 12;
constexpr size_t kIcmpHeader = 8;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Length of the IPv4 header at `p`, 0 when it is none.
size_t IpHeaderLength(const uint8_t* p, size_t size) {
  if (size < 20 || (p[0] >> 4) != 4) return 0;
  size_t length = static_cast<size_t>(p[0] & 0x0F) * 4;
  return length >= 20 && length <= size ? length : 0;
}

ULONG StatusOfSendErrno(int error) {
  switch (error) {
    case EMSGSIZE:
      return IP_PACKET_TOO_BIG;
    case ENETUNREACH:
      return IP_DEST_NET_UNREACHABLE;
    case EHOSTUNREACH:
      return IP_DEST_HOST_UNREACHABLE;
    case ENOBUFS:
    case ENOMEM:
      return IP_NO_RESOURCES;
    default:
      return IP_GENERAL_FAILURE;
  }
}

using Clock = std::chrono::steady_clock;

class SocketTransport : public EchoTransport {
 public:
  SocketTransport(int fd, bool raw) : fd_(fd), raw_(raw) {
    static std::atomic<uint16_t> next_id{static_cast<uint16_t>(getpid())};
    id_ = next_id++;
    int on = 1;
    if (raw_) return;
    setsockopt(fd_.get(), IPPROTO_IP, IP_RECVERR, &on, sizeof(on));
    setsockopt(fd_.get(), IPPROTO_IP, IP_RECVTTL, &on, sizeof(on));
  }

  EchoReply Echo(const EchoRequest& request) override {
    EchoReply reply;
    const uint16_t sequence = ++sequence_;
    int ttl = request.ttl, tos = request.tos;
    int discover = request.dont_fragment ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    setsockopt(fd_.get(), IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl));
    setsockopt(fd_.get(), IPPROTO_IP, IP_TOS, &tos, sizeof(tos));
    setsockopt(fd_.get(), IPPROTO_IP, IP_MTU_DISCOVER, &discover, sizeof(discover));
    Drain();

    const std::string packet = BuildEchoRequest(id_, sequence, request.payload);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = request.destination;
    const auto start = Clock::now();
    if (sendto(fd_.get(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to)) < 0) {
      reply.status = StatusOfSendErrno(errno);
      return reply;
    }
    const auto deadline = start + std::chrono::milliseconds(request.timeout_ms);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd poller{fd_.get(), POLLIN, 0};
      int ready = poll(&poller, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      Answer answer = (poller.revents & POLLERR) ? ReadQueuedError(sequence, &reply) : ReadOne(sequence, &reply);
      if (answer == Answer::Unrelated) continue;
      reply.round_trip_ms = static_cast<ULONG>(
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
      return reply;
    }
    reply = EchoReply();
    reply.status = IP_REQ_TIMED_OUT;
    return reply;
  }

 private:
  // Drops answers to earlier echoes that came after their time-out.
  void Drain() {
    uint8_t buffer[512];
    while (recv(fd_.get(), buffer, sizeof(buffer), MSG_DONTWAIT) >= 0) {
    }
    while (!raw_ && recv(fd_.get(), buffer, sizeof(buffer), MSG_DONTWAIT | MSG_ERRQUEUE) >= 0) {
    }
  }

  Answer ReadOne(uint16_t sequence, EchoReply* reply) {
    std::vector<uint8_t> buffer(65536);
    char control[256];
    sockaddr_in from{};
    iovec io{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof(from);
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    ssize_t n = recvmsg(fd_.get(), &message, MSG_DONTWAIT);
    if (n <= 0) return Answer::Unrelated;
    Answer answer = ReadAnswer(buffer.data(), static_cast<size_t>(n), raw_, id_, sequence, raw_, reply);
    if (answer == Answer::Unrelated) return answer;
    reply->from = from.sin_addr.s_addr;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) {
        int ttl = 0;
        std::memcpy(&ttl, CMSG_DATA(c), sizeof(ttl));
        reply->ttl = static_cast<uint8_t>(ttl);
      }
    }
    return answer;
  }

  // Datagram sockets get ICMP errors on the error queue, with our request quoted.
  Answer ReadQueuedError(uint16_t sequence, EchoReply* reply) {
    uint8_t buffer[1024];
    char control[512];
    iovec io{buffer, sizeof(buffer)};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    ssize_t n = recvmsg(fd_.get(), &message, MSG_DONTWAIT | MSG_ERRQUEUE);
    if (n < static_cast<ssize_t>(kIcmpHeader) || Read16(buffer + 6) != sequence) return Answer::Unrelated;
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
      if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
      sock_extended_err error;
      std::memcpy(&error, CMSG_DATA(c), sizeof(error));
      if (error.ee_origin == SO_EE_ORIGIN_ICMP) {
        reply->status = StatusOfIcmpError(error.ee_type, error.ee_code);
        sockaddr_in offender;
        std::memcpy(&offender, SO_EE_OFFENDER(reinterpret_cast<sock_extended_err*>(CMSG_DATA(c))), sizeof(offender));
        reply->from = offender.sin_addr.s_addr;
      } else {
        reply->status = StatusOfSendErrno(static_cast<int>(error.ee_errno));
      }
      return Answer::Error;
    }
    return Answer::Unrelated;
  }

  UniqueFd fd_;
  bool raw_;
  uint16_t id_ = 0;
  uint16_t sequence_ = 0;
};

class IcmpObject : public KernelObject {
 public:
  explicit IcmpObject(std::unique_ptr<EchoTransport> transport) : transport_(std::move(transport)) {}
  HandleKind Kind() const override { return HandleKind::Other; }
  EchoReply Echo(const EchoRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    return transport_->Echo(request);
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<EchoTransport> transport_;
};

std::mutex factory_mutex;
TransportFactory& Factory() {
  static auto* factory = new TransportFactory;
  return *factory;
}

// The handle table keeps kinds apart; an ICMP handle is told by its object type.
std::shared_ptr<IcmpObject> IcmpOf(HANDLE handle) {
  return std::dynamic_pointer_cast<IcmpObject>(HandleTable::Get(handle));
}

}  // namespace

uint16_t InternetChecksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

std::string BuildEchoRequest(uint16_t id, uint16_t sequence, std::string_view payload) {
  std::string packet(kIcmpHeader, '\0');
  packet[0] = static_cast<char>(kEchoRequest);
  packet[4] = static_cast<char>(id >> 8);
  packet[5] = static_cast<char>(id & 0xFF);
  packet[6] = static_cast<char>(sequence >> 8);
  packet[7] = static_cast<char>(sequence & 0xFF);
  packet += payload;
  uint16_t sum = InternetChecksum(reinterpret_cast<const uint8_t*>(packet.data()), packet.size());
  packet[2] = static_cast<char>(sum >> 8);
  packet[3] = static_cast<char>(sum & 0xFF);
  return packet;
}

ULONG StatusOfIcmpError(uint8_t type, uint8_t code) {
  switch (type) {
    case kUnreachable:
      switch (code) {
        case 0:
          return IP_DEST_NET_UNREACHABLE;
        case 2:
          return IP_DEST_PROT_UNREACHABLE;
        case 3:
          return IP_DEST_PORT_UNREACHABLE;
        case 4:
          return IP_PACKET_TOO_BIG;
        case 5:
          return IP_BAD_ROUTE;
        default:
          return IP_DEST_HOST_UNREACHABLE;
      }
    case kTimeExceeded:
      return code == 1 ? IP_TTL_EXPIRED_REASSEM : IP_TTL_EXPIRED_TRANSIT;
    case kParameterProblem:
      return IP_PARAM_PROBLEM;
    case kSourceQuench:
      return IP_SOURCE_QUENCH;
    default:
      return IP_GENERAL_FAILURE;
  }
}

Answer ReadAnswer(const uint8_t* packet, size_t size, bool with_ip_header, uint16_t id, uint16_t sequence,
                  bool match_id, EchoReply* reply) {
  const uint8_t* icmp = packet;
  size_t icmp_size = size;
  uint8_t ttl = 0;
  IPAddr from = 0;
  if (with_ip_header) {
    size_t header = IpHeaderLength(packet, size);
    if (header == 0 || packet[9] != IPPROTO_ICMP) return Answer::Unrelated;
    ttl = packet[8];
    std::memcpy(&from, packet + 12, 4);
    icmp += header;
    icmp_size -= header;
  }
  if (icmp_size < kIcmpHeader) return Answer::Unrelated;
  auto ours = [&](const uint8_t* echo) {
    return Read16(echo + 6) == sequence && (!match_id || Read16(echo + 4) == id);
  };
  const uint8_t type = icmp[0];
  if (type == kEchoReply) {
    if (!ours(icmp)) return Answer::Unrelated;
    reply->status = IP_SUCCESS;
    reply->payload.assign(reinterpret_cast<const char*>(icmp + kIcmpHeader), icmp_size - kIcmpHeader);
  } else if (type == kUnreachable || type == kTimeExceeded || type == kParameterProblem || type == kSourceQuench) {
    // The error quotes the IP header and the first 8 bytes of our request.
    const uint8_t* quoted = icmp + kIcmpHeader;
    const size_t quoted_size = icmp_size - kIcmpHeader;
    size_t inner = IpHeaderLength(quoted, quoted_size);
    if (inner == 0 || quoted[9] != IPPROTO_ICMP || quoted_size < inner + kIcmpHeader) return Answer::Unrelated;
    const uint8_t* echo = quoted + inner;
    if (echo[0] != kEchoRequest || !ours(echo)) return Answer::Unrelated;
    reply->status = StatusOfIcmpError(type, icmp[1]);
    reply->payload.clear();
  } else {
    return Answer::Unrelated;  // our own request seen on loopback, other traffic
  }
  if (with_ip_header) {
    reply->ttl = ttl;
    reply->from = from;
  }
  return reply->status == IP_SUCCESS ? Answer::Reply : Answer::Error;
}

std::unique_ptr<EchoTransport> OpenSocketTransport() {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) return std::make_unique<SocketTransport>(fd, false);
  fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd >= 0) return std::make_unique<SocketTransport>(fd, true);
  return nullptr;
}

void RegisterIcmpFunctions() {
  RegisterSystemFunction("IcmpCreateFile", reinterpret_cast<FARPROC>(&IcmpCreateFile));
  RegisterSystemFunction("IcmpCloseHandle", reinterpret_cast<FARPROC>(&IcmpCloseHandle));
  RegisterSystemFunction("IcmpSendEcho", reinterpret_cast<FARPROC>(&IcmpSendEcho));
}

namespace {
const bool registered_at_start = (RegisterIcmpFunctions(), true);
}  // namespace

void SetTransportFactory(TransportFactory factory) {
  std::lock_guard<std::mutex> lock(factory_mutex);
  Factory() = std::move(factory);
}

bool ParseIpv4(std::string_view text, IPAddr* address) {
  uint8_t parts[4];
  size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    size_t start = pos;
    unsigned value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 3) {
      value = value * 10 + static_cast<unsigned>(text[pos] - '0');
      ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return false;
    parts[part] = static_cast<uint8_t>(value);
  }
  if (pos != text.size()) return false;
  std::memcpy(address, parts, 4);  // the bytes in order are network byte order
  return true;
}

IPAddr InetAddr(const char* text) {
  IPAddr address = 0;
  if (!text || !ParseIpv4(text, &address)) return INADDR_NONE;
  return address;
}

}  // namespace platform::icmp

using platform::HandleTable;

extern "C" HANDLE IcmpCreateFile() {
  using namespace platform::icmp;
  std::unique_ptr<EchoTransport> transport;
  {
    std::lock_guard<std::mutex> lock(factory_mutex);
    transport = Factory() ? Factory()() : OpenSocketTransport();
  }
  if (!transport) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = HandleTable::Add(std::make_shared<IcmpObject>(std::move(transport)));
  if (!handle) {
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

extern "C" BOOL IcmpCloseHandle(HANDLE icmp) {
  if (!platform::icmp::IcmpOf(icmp)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(icmp);
}

extern "C" DWORD IcmpSendEcho(HANDLE icmp, IPAddr destination, LPVOID request_data, WORD request_size,
                              PIP_OPTION_INFORMATION options, LPVOID reply_buffer, DWORD reply_size, DWORD timeout) {
  using namespace platform::icmp;
  auto object = IcmpOf(icmp);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!reply_buffer || (request_size > 0 && !request_data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (reply_size < sizeof(ICMP_ECHO_REPLY)) {
    SetLastError(IP_BUF_TOO_SMALL);
    return 0;
  }
  EchoRequest request;
  request.destination = destination;
  request.payload.assign(static_cast<const char*>(request_data), request_size);
  if (options) {
    request.ttl = options->Ttl;
    request.tos = options->Tos;
    request.dont_fragment = (options->Flags & IP_FLAG_DF) != 0;
  }
  request.timeout_ms = timeout;
  EchoReply answer = object->Echo(request);

  auto* record = static_cast<ICMP_ECHO_REPLY*>(reply_buffer);
  std::memset(record, 0, sizeof(*record));
  record->Status = answer.status;
  record->Address = answer.from;
  if (answer.status != IP_SUCCESS) {
    SetLastError(answer.status);
    return 0;
  }
  char* data = static_cast<char*>(reply_buffer) + sizeof(ICMP_ECHO_REPLY);
  const size_t room = reply_size - sizeof(ICMP_ECHO_REPLY);
  const size_t copied = std::min({answer.payload.size(), room, static_cast<size_t>(0xFFFF)});
  std::memcpy(data, answer.payload.data(), copied);
  record->RoundTripTime = answer.round_trip_ms;
  record->DataSize = static_cast<USHORT>(copied);
  record->Data = data;
  record->Options.Ttl = answer.ttl;
  return 1;
}
