#include "platform/kernel/identity.h"

#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform::identity {
namespace {

constexpr size_t kMaxSerials = 32;
constexpr size_t kMaxSerialLength = 63;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = opendir(path.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    names.emplace_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Block devices that never carry a disk serial of their own.
bool IsVirtualBlockDevice(const std::string& name) {
  static const char* const kPrefixes[] = {"loop", "ram", "zram", "dm-", "md", "sr", "fd", "nbd"};
  for (const char* prefix : kPrefixes) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

ProcessorReading ReadThisProcessor() {
  ProcessorReading reading;
#if defined(__x86_64__) || defined(__i386__)
  auto run = [](uint32_t leaf, CpuidRegisters* regs) {
    __cpuid(leaf, regs->eax, regs->ebx, regs->ecx, regs->edx);
  };
  run(0, &reading.leaf0);
  run(1, &reading.leaf1);
  run(3, &reading.leaf3);
#endif
  return reading;
}

int OnlineProcessorCount() {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 ? static_cast<int>(count) : 1;
}

std::mutex reader_mutex;
std::unique_ptr<MachineReader> installed_reader;

}  // namespace

// ---- decoders ----

std::string SerialFromIdentifyData(const uint8_t* data, size_t size) {
  std::string serial;
  if (!data || size < 40) return serial;
  for (size_t word = 10; word < 20; ++word) {
    const char pair[2] = {static_cast<char>(data[2 * word + 1]), static_cast<char>(data[2 * word])};
    for (char c : pair) {
      if (c == '\0') return serial;
      if (c != ' ') serial.push_back(c);
    }
  }
  return serial;
}

std::string SerialFromStorageHex(std::string_view hex) {
  std::string serial;
  for (size_t group = 0; group + 4 <= hex.size(); group += 4) {
    int digits[4];
    for (int i = 0; i < 4; ++i) {
      digits[i] = HexDigit(hex[group + i]);
      if (digits[i] < 0) return serial;
    }
    const char pair[2] = {static_cast<char>(digits[2] * 16 + digits[3]), static_cast<char>(digits[0] * 16 + digits[1])};
    for (char c : pair) {
      if (c != '\0' && c != ' ') serial.push_back(c);
    }
  }
  return serial;
}

std::string SerialFromMediaText(std::string_view text) {
  std::string serial;
  for (size_t i = 0; i < text.size(); i += 4) {
    if (text[i] != ' ') serial.push_back(text[i]);
  }
  return serial;
}

std::string SerialFromUdevRecord(std::string_view record) {
  std::string fallback;
  while (!record.empty()) {
    size_t end = record.find('\n');
    std::string_view line = record.substr(0, end);
    record = end == std::string_view::npos ? std::string_view() : record.substr(end + 1);
    if (line.rfind("E:ID_SERIAL_SHORT=", 0) == 0) {
      std::string_view value = Trim(line.substr(18));
      if (!value.empty()) return std::string(value);
    } else if (line.rfind("E:ID_SERIAL=", 0) == 0 && fallback.empty()) {
      fallback = std::string(Trim(line.substr(12)));
    }
  }
  return fallback;
}

std::string SerialFromSysfsText(std::string_view text) { return std::string(Trim(text)); }

std::string VendorText(const CpuidRegisters& leaf0) {
  char text[12];
  std::memcpy(text, &leaf0.ebx, 4);
  std::memcpy(text + 4, &leaf0.edx, 4);
  std::memcpy(text + 8, &leaf0.ecx, 4);
  return std::string(text, 12);
}

ProcessorInfo SummarizeProcessors(const ProcessorSnapshot& snapshot) {
  ProcessorInfo info;
  const auto& cpus = snapshot.processors;
  const size_t count = snapshot.system_count > 0 ? static_cast<size_t>(snapshot.system_count) : cpus.size();
  if (cpus.empty() || count == 0) return info;
  auto values_of = [](const ProcessorReading& r) {
    ProcessorInfo v;
    v.value1 = r.leaf1.edx;
    v.value2 = r.leaf1.eax;
    v.value3 = r.leaf3.edx;
    v.value4 = r.leaf3.ecx;
    return v;
  };
  if (count == 1) {
    if (snapshot.restricted) return info;
    info = values_of(cpus[0]);
    info.tag = VendorText(cpus[0].leaf0)[0];
    return info;
  }
  info.tag = static_cast<char>('0' + count);
  if (snapshot.restricted) return info;
  ProcessorInfo kept = values_of(cpus[0]);
  for (size_t i = 1; i < cpus.size(); ++i) {
    ProcessorInfo next = values_of(cpus[i]);
    if (next.value1 >= kept.value1 && next.value2 >= kept.value2 && next.value3 >= kept.value3 &&
        next.value4 > kept.value4) {
      kept = next;
    }
  }
  kept.tag = info.tag;
  return kept;
}

std::optional<MacAddress> ParseMacAddress(std::string_view text) {
  text = Trim(text);
  if (text.size() != 17) return std::nullopt;
  MacAddress mac{};
  for (size_t i = 0; i < 6; ++i) {
    int high = HexDigit(text[3 * i]);
    int low = HexDigit(text[3 * i + 1]);
    if (high < 0 || low < 0 || (i < 5 && text[3 * i + 2] != ':')) return std::nullopt;
    mac[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return mac;
}

std::optional<MacAddress> FirstAdapterAddress(const std::vector<AdapterRecord>& adapters) {
  const AdapterRecord* best = nullptr;
  for (const AdapterRecord& adapter : adapters) {
    if (adapter.loopback || adapter.type != 1) continue;
    if (std::all_of(adapter.address.begin(), adapter.address.end(), [](uint8_t b) { return b == 0; })) continue;
    if (!best || (adapter.has_device && !best->has_device) ||
        (adapter.has_device == best->has_device && adapter.name < best->name)) {
      best = &adapter;
    }
  }
  if (!best) return std::nullopt;
  return best->address;
}

// ---- the Linux reader ----

LinuxMachineReader::LinuxMachineReader(std::string root) : root_(std::move(root)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string LinuxMachineReader::Path(std::string_view relative) const {
  if (root_ == "/") return "/" + std::string(relative);
  return root_ + "/" + std::string(relative);
}

std::vector<std::string> LinuxMachineReader::DiskSerials() {
  std::vector<std::string> serials;
  for (const std::string& name : ListFolder(Path("sys/block"))) {
    if (serials.size() >= kMaxSerials) break;
    if (IsVirtualBlockDevice(name)) continue;
    const std::string device = Path("sys/block/" + name);
    if (auto removable = ReadSmallFile(device + "/removable"); removable && Trim(*removable) == "1") continue;
    std::string serial;
    if (auto numbers = ReadSmallFile(device + "/dev")) {
      if (auto record = ReadSmallFile(Path("run/udev/data/b" + std::string(Trim(*numbers))))) {
        serial = SerialFromUdevRecord(*record);
      }
    }
    for (const char* attribute : {"/device/serial", "/serial"}) {
      if (!serial.empty()) break;
      if (auto text = ReadSmallFile(device + attribute)) serial = SerialFromSysfsText(*text);
    }
    if (serial.empty()) continue;
    if (serial.size() > kMaxSerialLength) serial.resize(kMaxSerialLength);
    serials.push_back(serial);
  }
  return serials;
}

ProcessorSnapshot LinuxMachineReader::Processors() {
  ProcessorSnapshot snapshot;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
    snapshot.processors.push_back(ReadThisProcessor());
    return snapshot;
  }
  const int online = OnlineProcessorCount();
  snapshot.restricted = CPU_COUNT(&allowed) != online;
  snapshot.system_count = online;
  // A helper thread visits each processor, so the caller's affinity is untouched.
  std::thread visitor([&] {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &allowed)) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      if (pthread_setaffinity_np(pthread_self(), sizeof(one), &one) != 0) continue;
      sched_yield();
      snapshot.processors.push_back(ReadThisProcessor());
    }
  });
  visitor.join();
  if (snapshot.processors.empty()) snapshot.processors.push_back(ReadThisProcessor());
  return snapshot;
}

std::vector<AdapterRecord> LinuxMachineReader::Adapters() {
  std::vector<AdapterRecord> adapters;
  for (const std::string& name : ListFolder(Path("sys/class/net"))) {
    const std::string folder = Path("sys/class/net/" + name);
    AdapterRecord adapter;
    adapter.name = name;
    if (auto type = ReadSmallFile(folder + "/type")) adapter.type = std::atoi(type->c_str());
    if (auto flags = ReadSmallFile(folder + "/flags")) {
      adapter.loopback = (std::strtoul(flags->c_str(), nullptr, 16) & 0x8) != 0;  // IFF_LOOPBACK
    }
    adapter.has_device = Exists(folder + "/device");
    auto text = ReadSmallFile(folder + "/address");
    auto mac = text ? ParseMacAddress(*text) : std::nullopt;
    if (!mac) continue;
    adapter.address = *mac;
    adapters.push_back(adapter);
  }
  return adapters;
}

std::vector<std::string> LinuxMachineReader::VideoDevices() {
  std::vector<std::pair<long, std::string>> found;
  for (const std::string& name : ListFolder(Path("dev"))) {
    if (name.rfind("video", 0) != 0 || name.size() == 5) continue;
    if (!std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    found.emplace_back(std::strtol(name.c_str() + 5, nullptr, 10), "/dev/" + name);
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> devices;
  for (auto& entry : found) devices.push_back(std::move(entry.second));
  return devices;
}

// ---- the installed reader ----

MachineReader& Machine() {
  std::lock_guard<std::mutex> lock(reader_mutex);
  if (!installed_reader) installed_reader = std::make_unique<LinuxMachineReader>();
  return *installed_reader;
}

void SetMachineReader(std::unique_ptr<MachineReader> reader) {
  std::lock_guard<std::mutex> lock(reader_mutex);
  installed_reader = std::move(reader);
}

std::optional<std::string> FirstDiskSerial() {
  auto serials = Machine().DiskSerials();
  if (serials.empty()) return std::nullopt;
  return serials.front();
}

ProcessorInfo GetProcessorInfo() { return SummarizeProcessors(Machine().Processors()); }

std::optional<MacAddress> FirstMachineAdapterAddress() { return FirstAdapterAddress(Machine().Adapters()); }

bool CameraPresent() { return !Machine().VideoDevices().empty(); }

}  // namespace platform::identity

namespace {
void CopyBounded(LPSTR out, INT size, const std::string& text) {
  if (!out || size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}
}  // namespace

BOOL capGetDriverDescriptionA(WORD index, LPSTR name, INT name_size, LPSTR version, INT version_size) {
  if (index > 9) return FALSE;
  auto devices = platform::identity::Machine().VideoDevices();
  if (index >= devices.size()) return FALSE;
  CopyBounded(name, name_size, devices[index]);
  CopyBounded(version, version_size, "1.0");
  return TRUE;
}
