// The answer times of the download servers: ICMP echoes through the
// system's "icmp.dll", an address's IPv4 address, and the schedule file
// Config/serverschedule.xml that keeps the times between lobby runs.
#pragma once

#include "platform/kernel/icmp.h"
#include "update/core/ServerQueue.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace update {

// The download servers, shared by the client and its ping thread.
struct ServerList {
  std::mutex lock;
  std::vector<DownloadServer> servers;
};

// 65536 marks a server without an answer.
constexpr int32_t kNoPing = 65536;

class WinPing {
 public:
  WinPing() = default;
  ~WinPing() { Close(); }
  WinPing(const WinPing&) = delete;
  WinPing& operator=(const WinPing&) = delete;

  // Loads the library and makes the ICMP handle; false (traced) when not ready.
  bool Open();
  bool ready() const { return ready_; }
  // 3 a reply (`*rtt` its time), 1 packet too big, 2 timed out, 0 other;
  // `*rtt` is 65536 without a reply.
  int Ping(IPAddr address, WORD size, DWORD timeoutMs, UCHAR ttl, bool mayFragment, DWORD* rtt);
  void Close();

 private:
  using CreateFn = HANDLE (*)();
  using CloseFn = BOOL (*)(HANDLE);
  using SendFn = DWORD (*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);

  HMODULE library_ = 0;
  CreateFn create_ = nullptr;
  CloseFn close_ = nullptr;
  SendFn send_ = nullptr;
  HANDLE icmp_ = INVALID_HANDLE_VALUE;
  std::vector<char> data_;
  std::vector<char> reply_;
  bool ready_ = false;
};

// The IPv4 address (host byte order) of the address's host, or 0: a host of
// digits and points must be a strict dotted address; names are resolved.
uint32_t GetIP(const std::string& address);
// Four echoes of 16 bytes, 1000 ms each: their mean, a failed one counting
// 65536; 262144 when all four answered in 0 ms.
int32_t MeasurePing(WinPing& ping, uint32_t hostOrderIp);

// The ping thread's run: each address once (in address order) until
// `stop` is signalled, then the measured pings into every server of that
// address. False when ICMP is not ready ("初始化Ping模块出错"): nothing
// changes.
bool MeasureServers(ServerList& list, HANDLE stop);
// Every server gets its stored ping, or 65536 (nothing when none is stored).
void ApplyStoredPings(ServerList& list, const std::map<std::string, int32_t>& stored);

// Adds the file's servers not stored yet and reads its time; false when
// the file has no root element.
bool LoadSchedule(const std::string& path, std::map<std::string, int32_t>* pings, uint64_t* updateTime);
// The two-line template, then one "server" per server in list order.
bool SaveSchedule(const std::string& path, const std::vector<DownloadServer>& servers, uint64_t now);
// The whole hours beyond whole days since the stored time are at most `hours`.
bool ScheduleFresh(uint64_t stored, uint64_t now, int32_t hours);
// Seconds since 1970 on the layer clock.
uint64_t ScheduleNow();

}  // namespace update
