// The machine identity of the lobby and the login module: three probes over
// the platform's identity reader (disk serial, processor words, first
// adapter address), the texts of their parts, and the composer GetMachineId.
// The probes only read; a failure of the reader (an exception) reaches the
// caller of the probe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Serials of the machine's fixed disks; each use starts from a fresh probe.
class DiskIdProbe {
 public:
  static constexpr size_t kMaxSerials = 32;
  static constexpr size_t kSerialSize = 64;  // with the terminator

  // Reads the disks again, then copies the first serial into `output` and
  // returns 1; 0 with `output` untouched when no serial was found.
  int GetNextSerial(std::string& output);

 private:
  std::vector<std::string> serials_;
  size_t cursor_ = 0;
};

// The processor's identification values (see platform::identity::ProcessorInfo).
class CpuIdProbe {
 public:
  void GetProcessorInfo(char& tag, uint32_t& value1, uint32_t& value2, uint32_t& value3, uint32_t& value4);
};

// The address of the first network adapter.
class AdapterProbe {
 public:
  // Lists the adapters again; 1 and the first one's six bytes, or 0.
  // A successful listing writes "dwError == 0" to the debugger output.
  int GetNextAddress(uint8_t output[6]);
};

namespace machine_id {

// The parts GetMachineId can give.
inline constexpr uint32_t kDiskPart = 1;
inline constexpr uint32_t kProcessorPart = 2;
inline constexpr uint32_t kAdapterPart = 4;
inline constexpr uint32_t kAllParts = 7;

// Exactly 16 characters: the serial's last 16, or the serial right-aligned
// after `pad` characters; sixteen '0' when no serial was found.
std::string DiskPart(const std::optional<std::string>& serial, char pad);
// "%08x%08x%08x" of the first three processor values (24 characters).
std::string ProcessorPart(uint32_t value1, uint32_t value2, uint32_t value3);
// "%02x-%02x-%02x-%02x-%02x-%02x" (17 characters); six pairs of zeros for null.
std::string AdapterPart(const uint8_t* address);

// One probe each, as the parts of the texts use them.
std::optional<std::string> ProbeDiskSerial();
std::string ProbeProcessorPart(char* tag = nullptr);
std::string ProbeAdapterPart();

}  // namespace machine_id

// Appends the parts selected by `flags` (disk, processor, adapter, in this
// order) to `output` and returns it.
std::string& GetMachineId(std::string& output, uint32_t flags);
