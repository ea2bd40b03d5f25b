#include "identity/MachineIdentity.h"

#include "platform/kernel/debug.h"
#include "platform/kernel/identity.h"

#include <cstdio>

namespace pid = platform::identity;

int DiskIdProbe::GetNextSerial(std::string& output) {
  cursor_ = 0;
  serials_.clear();
  for (std::string& serial : pid::Machine().DiskSerials()) {
    if (serials_.size() == kMaxSerials) break;
    if (serial.size() >= kSerialSize) serial.resize(kSerialSize - 1);
    serials_.push_back(std::move(serial));
  }
  if (cursor_ >= serials_.size()) return 0;
  output = serials_[cursor_++];
  return 1;
}

void CpuIdProbe::GetProcessorInfo(char& tag, uint32_t& value1, uint32_t& value2, uint32_t& value3,
                                  uint32_t& value4) {
  const pid::ProcessorInfo info = pid::GetProcessorInfo();
  tag = info.tag;
  value1 = info.value1;
  value2 = info.value2;
  value3 = info.value3;
  value4 = info.value4;
}

int AdapterProbe::GetNextAddress(uint8_t output[6]) {
  const std::optional<pid::MacAddress> address = pid::FirstMachineAdapterAddress();
  if (!address) return 0;
  OutputDebugStringA("dwError == 0");
  for (int i = 0; i < 6; ++i) output[i] = (*address)[i];
  return 1;
}

namespace machine_id {

std::string DiskPart(const std::optional<std::string>& serial, char pad) {
  if (!serial) return std::string(16, '0');
  if (serial->size() >= 16) return serial->substr(serial->size() - 16);
  return std::string(16 - serial->size(), pad) + *serial;
}

std::string ProcessorPart(uint32_t value1, uint32_t value2, uint32_t value3) {
  char text[32];
  std::snprintf(text, sizeof(text), "%08x%08x%08x", value1, value2, value3);
  return text;
}

std::string AdapterPart(const uint8_t* a) {
  static const uint8_t kNone[6] = {};
  if (!a) a = kNone;
  char text[24];
  std::snprintf(text, sizeof(text), "%02x-%02x-%02x-%02x-%02x-%02x", a[0], a[1], a[2], a[3], a[4], a[5]);
  return text;
}

std::optional<std::string> ProbeDiskSerial() {
  DiskIdProbe probe;
  std::string serial;
  if (!probe.GetNextSerial(serial)) return std::nullopt;
  return serial;
}

std::string ProbeProcessorPart(char* tag) {
  CpuIdProbe probe;
  char t = 0;
  uint32_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  probe.GetProcessorInfo(t, v1, v2, v3, v4);
  if (tag) *tag = t;
  return ProcessorPart(v1, v2, v3);
}

std::string ProbeAdapterPart() {
  AdapterProbe probe;
  uint8_t address[6] = {};
  probe.GetNextAddress(address);
  return AdapterPart(address);
}

}  // namespace machine_id

std::string& GetMachineId(std::string& output, uint32_t flags) {
  if (flags & machine_id::kDiskPart) output += machine_id::DiskPart(machine_id::ProbeDiskSerial(), '*');
  if (flags & machine_id::kProcessorPart) output += machine_id::ProbeProcessorPart();
  if (flags & machine_id::kAdapterPart) output += machine_id::ProbeAdapterPart();
  return output;
}
