/*
 * Measures how fast the download servers answer and keeps the times in an XML schedule.
 * MeasureServers copies the addresses, resolves each with GetIP, takes its mean from MeasurePing
 * and writes the results back; the list's lock is held only for the copy and the write, not during
 * network waits. LoadSchedule fills a map that ApplyStoredPings puts into the list, and
 * SaveSchedule writes a server vector out again. An unanswered echo counts as 65536 throughout.
 */
#include "update/client/ServerPing.h"

#include "platform/com/afxinet.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/sync.h"
#include "platform/winsock/winsock.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "utility/XmlDepth.h"

#include <netdb.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>

namespace update {

namespace {

constexpr DWORD kReplyBase = sizeof(ICMP_ECHO_REPLY);

std::string Dotted(uint32_t hostOrder) {
  return std::to_string(hostOrder >> 24) + "." + std::to_string(hostOrder >> 16 & 0xFF) + "." +
         std::to_string(hostOrder >> 8 & 0xFF) + "." + std::to_string(hostOrder & 0xFF);
}

// Reads the bytes in memory order, so the result does not depend on the machine's byte order:
// bytes 1, 2, 3, 4 give 0x01020304.
uint32_t HostOrder(uint32_t network) {
  const auto* b = reinterpret_cast<const uint8_t*>(&network);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}

// The conversion is its own inverse, so one function serves both directions.
uint32_t NetworkOrder(uint32_t host) { return HostOrder(host); }

}  // namespace

// Closes first, so a second call does not leak the earlier handle or library. After a failure
// `ready_` stays false, and whatever was loaded is released by the next Close or the destructor.
bool WinPing::Open() {
  Close();
  library_ = LoadLibraryA("icmp.dll");
  if (library_ == 0) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "LoadLibrary: " << GetLastError();
    return false;
  }
  create_ = reinterpret_cast<CreateFn>(GetProcAddress(library_, "IcmpCreateFile"));
  close_ = reinterpret_cast<CloseFn>(GetProcAddress(library_, "IcmpCloseHandle"));
  send_ = reinterpret_cast<SendFn>(GetProcAddress(library_, "IcmpSendEcho"));
  if (create_ == nullptr || close_ == nullptr || send_ == nullptr) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "GetProcAddress(ICMP_*): " << GetLastError();
    return false;
  }
  icmp_ = create_();
  if (icmp_ == INVALID_HANDLE_VALUE || icmp_ == 0) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "IcmpCreateFile: " << GetLastError();
    // A null handle is turned into the one value Close tests for.
    icmp_ = INVALID_HANDLE_VALUE;
    return false;
  }
  reply_.assign(kReplyBase + 8, 0);
  ready_ = true;
  return true;
}

// The time is preset to "no answer", so each path without a reply leaves 65536 behind.
int WinPing::Ping(IPAddr address, WORD size, DWORD timeoutMs, UCHAR ttl, bool mayFragment, DWORD* rtt) {
  *rtt = kNoPing;
  if (!ready_) return 0;
  IP_OPTION_INFORMATION options{};
  options.Ttl = ttl;
  options.Flags = mayFragment ? 0 : IP_FLAG_DF;
  if (size > data_.size()) data_.assign(size, 'z');
  // The reply buffer must hold the reply structure plus the echoed data, with at least 8 bytes for
  // an ICMP error message. Both buffers only grow, so repeated pings of one size reuse them.
  const size_t needed = std::max<size_t>(size, 8) + kReplyBase;
  if (reply_.size() < needed) reply_.assign(needed, 0);
  if (send_(icmp_, address, data_.data(), size, &options, reply_.data(), static_cast<DWORD>(reply_.size()),
            timeoutMs) != 0) {
    // Copied out because the character buffer need not be aligned for the structure.
    ICMP_ECHO_REPLY reply;
    std::memcpy(&reply, reply_.data(), sizeof reply);
    *rtt = reply.RoundTripTime;
    utility::LogRecord(__FILE__, __LINE__).stream() << "Reply from " << Dotted(HostOrder(reply.Address)) << ",Time "
                                                    << reply.RoundTripTime << " ms, TTL= "
                                                    << static_cast<int>(reply.Options.Ttl);
    return 3;
  }
  // Taken before logging, which could change the thread's last error.
  const DWORD error = GetLastError();
  utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "IcmpSendEcho Fail: " << error;
  return error == IP_PACKET_TOO_BIG ? 1 : error == IP_REQ_TIMED_OUT ? 2 : 0;
}

// The ICMP handle goes before the library, since `close_` points into that library's code.
// Everything returns to its initial state, so calling this twice does no harm.
void WinPing::Close() {
  if (icmp_ != INVALID_HANDLE_VALUE && close_ != nullptr && !close_(icmp_)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream() << "IcmpCloseHandle: " << GetLastError();
  }
  icmp_ = INVALID_HANDLE_VALUE;
  if (library_ != 0) FreeLibrary(library_);
  library_ = 0;
  create_ = nullptr;
  close_ = nullptr;
  send_ = nullptr;
  data_.clear();
  reply_.clear();
  ready_ = false;
}

uint32_t GetIP(const std::string& address) {
  DWORD service = 0;
  std::string host;
  std::string object;
  INTERNET_PORT port = 0;
  if (!AfxParseURL(address.c_str(), service, host, object, port)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "PatchManagerProxy::GetIP() 解析URL出错 URL:" << address;
    return 0;
  }
  // The host as written: the splitter canonicalises short dotted forms.
  const size_t scheme = address.find("://");
  if (scheme != std::string::npos) {
    // Cuts the host out by hand: "user@host:80" loses the part up to the last "@", then the port,
    // leaving "host". Without a "/", "?" or "#" the length is larger than the rest, and the cut
    // runs to the end.
    std::string authority = address.substr(scheme + 3, address.find_first_of("/?#", scheme + 3) - scheme - 3);
    authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    host = authority.substr(0, authority.find(':'));
  }
  // An empty host also counts as numeric and so is never looked up.
  const bool numeric = std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  IPAddr parsed = 0;
  if (platform::icmp::ParseIpv4(host, &parsed)) return HostOrder(parsed);
  // A malformed number such as "1.2.3" stops here instead of going to the resolver.
  if (numeric) return 0;
  utility::LogRecord(__FILE__, __LINE__).stream() << "=== DNS RESOLUTION (" << host << ") ===";
  uint32_t result = 0;
  WSADATA data{};
  platform::winsock::WSAStartup(0x0202, &data);
  const hostent* found = platform::winsock::gethostbyname(host.c_str());
  if (found != nullptr && found->h_addr_list != nullptr && found->h_addr_list[0] != nullptr) {
    uint32_t network = 0;
    std::memcpy(&network, found->h_addr_list[0], 4);
    result = HostOrder(network);
  } else {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "gethostbyname error: " << platform::winsock::WSAGetLastError();
  }
  // Balances WSAStartup, and comes after the error code has been read.
  platform::winsock::WSACleanup();
  utility::LogRecord(__FILE__, __LINE__).stream() << host << " resolved to " << Dotted(result);
  return result;
}

bool MeasureServers(ServerList& list, HANDLE stop) {
  std::map<std::string, int32_t> measured;
  std::vector<std::string> addresses;
  {
    std::lock_guard<std::mutex> lock(list.lock);
    for (const DownloadServer& server : list.servers) addresses.push_back(server.url);
  }
  std::sort(addresses.begin(), addresses.end());
  // Removes only neighbouring duplicates, hence the sort before it.
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  for (const std::string& address : addresses) {
    WinPing ping;
    if (!ping.Open()) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "初始化Ping模块出错";
      // Pings measured for earlier addresses are dropped with this return; the list has not been
      // touched yet.
      return false;
    }
    utility::LogRecord(__FILE__, __LINE__).stream() << "===========Ping " << address << " ===========";
    const uint32_t ip = GetIP(address);
    // A zero wait only polls. It comes after the name lookup, which may take long; a stop keeps
    // the addresses already measured, and they are still written below.
    if (WaitForSingleObject(stop, 0) != WAIT_TIMEOUT) break;
    measured[address] = MeasurePing(ping, ip);
  }
  std::lock_guard<std::mutex> lock(list.lock);
  // Matched by address, since the list may have changed while unlocked; servers without a
  // measurement keep their old ping.
  for (DownloadServer& server : list.servers) {
    auto found = measured.find(server.url);
    if (found != measured.end()) server.ping = found->second;
  }
  return true;
}

void ApplyStoredPings(ServerList& list, const std::map<std::string, int32_t>& stored) {
  // An empty map must not overwrite existing pings with 65536.
  if (stored.empty()) return;
  std::lock_guard<std::mutex> lock(list.lock);
  for (DownloadServer& server : list.servers) {
    auto found = stored.find(server.url);
    server.ping = found != stored.end() ? found->second : kNoPing;
  }
}

int32_t MeasurePing(WinPing& ping, uint32_t hostOrderIp) {
  int64_t sum = 0;
  for (int i = 0; i < 4; ++i) {
    DWORD rtt = kNoPing;
    ping.Ping(NetworkOrder(hostOrderIp), 16, 1000, 255, false, &rtt);
    sum += rtt;
  }
  // Times of 10, 12 and 14 ms with one failure give 65572 / 4 = 16393, so a single loss ranks a
  // server far behind. A sum of 0 becomes 262144, above even the 65536 of four failures.
  return sum == 0 ? 0x40000 : static_cast<int32_t>(sum / 4);
}

bool LoadSchedule(const std::string& path, std::map<std::string, int32_t>* pings, uint64_t* updateTime) {
  TiXmlDocument document;
  if (!utility::LoadXmlFileWithinDepth(&document, platform::ToLinuxPath(path).c_str(), TIXML_ENCODING_LEGACY)) return false;
  const TiXmlElement* root = document.RootElement();
  if (root == nullptr) return false;
  // Without the attribute the caller's value stays, so it must be set beforehand.
  if (const char* time = root->Attribute("updatetime")) *updateTime = std::strtoull(time, nullptr, 10);
  for (const TiXmlElement* s = root->FirstChildElement("server"); s != nullptr; s = s->NextSiblingElement("server")) {
    const char* url = s->Attribute("url");
    const char* value = s->Attribute("ping");
    // Entries already in the map win, also over later duplicates in the file. A missing ping
    // becomes 65536, while text that is no number becomes 0.
    pings->emplace(url != nullptr ? url : "", value != nullptr ? std::atoi(value) : kNoPing);
  }
  return true;
}

bool SaveSchedule(const std::string& path, const std::vector<DownloadServer>& servers, uint64_t now) {
  TiXmlDocument document;
  document.Parse("<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n<serverpings  version=\"1.0.0.0\" />\n", nullptr,
                 TIXML_ENCODING_LEGACY);
  TiXmlElement* root = document.RootElement();
  if (root == nullptr) return false;
  root->SetAttribute("version", "1.0.0.0");
  root->SetAttribute("updatetime", std::to_string(now).c_str());
  for (const DownloadServer& server : servers) {
    TiXmlElement element("server");
    element.SetAttribute("url", server.url.c_str());
    element.SetAttribute("ping", server.ping);
    // TinyXML inserts a copy, so the local element may go out of scope.
    root->InsertEndChild(element);
  }
  utility::EnsureFileFolder(path);
  return document.SaveFile(platform::ToLinuxPath(path).c_str());
}

bool ScheduleFresh(uint64_t stored, uint64_t now, int32_t hours) {
  // A stored time ahead of the clock gives a negative difference, which passes for any `hours`
  // from 0 up. 90000 seconds are 25 hours, less one whole day: 1.
  const int64_t elapsed = static_cast<int64_t>(now - stored);
  const int32_t h = static_cast<int32_t>(elapsed / 3600 - 24 * (elapsed / 86400));
  return h <= hours;
}

uint64_t ScheduleNow() { return static_cast<uint64_t>(platform::clock::WallMs() / 1000); }

}  // namespace update
