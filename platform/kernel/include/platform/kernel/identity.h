// Machine identity primitives: disk serials, processor words, the first
// adapter address and the camera check. Decoders are pure functions; the
// values of the running machine come from a MachineReader, which tests can
// replace (SetMachineReader) or point at a fake system tree (LinuxMachineReader).
#pragma once

#include "platform/wintypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::identity {

// ---- disk serials ----

// Serial of ATA identify data (256 little-endian words as read from the
// drive): words 10 to 19, each word high byte first, every blank dropped;
// a NUL ends the text. Empty when fewer than 20 words are given.
std::string SerialFromIdentifyData(const uint8_t* data, size_t size);

// Storage-property serial given as hexadecimal text: each group of four
// digits gives two characters, the second pair first; NUL characters and
// blanks are dropped. A character that is not a hexadecimal digit ends it.
std::string SerialFromStorageHex(std::string_view hex);

// Media serial text: every fourth character (0, 4, 8, ...), blanks dropped.
std::string SerialFromMediaText(std::string_view text);

// A serial from a udev database record ("E:ID_SERIAL_SHORT=..." lines; falls
// back to ID_SERIAL); surrounding blanks removed. Empty when absent.
std::string SerialFromUdevRecord(std::string_view record);

// A serial read from a sysfs attribute: surrounding blanks and line ends removed.
std::string SerialFromSysfsText(std::string_view text);

// ---- processor words ----

struct CpuidRegisters {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// CPUID leaves 0, 1 and 3 of one processor.
struct ProcessorReading {
  CpuidRegisters leaf0;
  CpuidRegisters leaf1;
  CpuidRegisters leaf3;
};

// Readings of every processor the process may run on, lowest first.
// `restricted` is set when the process may not run on every processor of
// the system (its affinity differs from the system's).
// `system_count` is the number of processors of the system (0: as many as read).
struct ProcessorSnapshot {
  std::vector<ProcessorReading> processors;
  bool restricted = false;
  int system_count = 0;
};

// The tag character and the four values the identity is built from:
// value1 = leaf 1 EDX (feature flags), value2 = leaf 1 EAX (signature),
// value3 = leaf 3 EDX, value4 = leaf 3 ECX.
struct ProcessorInfo {
  char tag = 0;
  uint32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

// Vendor text of leaf 0 (EBX, EDX, ECX: twelve characters).
std::string VendorText(const CpuidRegisters& leaf0);

// With one processor: its values, tag = first letter of the vendor. With
// several: starts from the first processor's values and lets a later one
// replace them only when its first three values are each at least as large
// and its fourth is larger; tag = '0' + count. A restricted snapshot gives
// four zeros (and tag 0 with one processor).
ProcessorInfo SummarizeProcessors(const ProcessorSnapshot& snapshot);

// ---- network adapters ----

using MacAddress = std::array<uint8_t, 6>;

struct AdapterRecord {
  std::string name;
  int type = 0;             // ARP hardware type; 1 = Ethernet (also wireless)
  bool loopback = false;
  bool has_device = false;  // backed by a hardware device (not virtual)
  MacAddress address{};
};

// Parses "aa:bb:cc:dd:ee:ff" (either case). nullopt when malformed.
std::optional<MacAddress> ParseMacAddress(std::string_view text);

// The first usable adapter in a stable order: Ethernet-type adapters that
// are not loopback and have a non-zero address; hardware-backed ones first,
// then by name. nullopt when there is none.
std::optional<MacAddress> FirstAdapterAddress(const std::vector<AdapterRecord>& adapters);

// ---- the operating system ----

// The operating-system code the identity reports for this platform: the
// code of a current NT-family desktop (version 6.2 and later).
inline constexpr uint32_t kLinuxOsCode = 100;

// ---- readers ----

class MachineReader {
 public:
  virtual ~MachineReader() = default;
  // Serials of the machine's fixed disks in a stable order (at most 32,
  // each at most 63 characters); empty when none can be read.
  virtual std::vector<std::string> DiskSerials() = 0;
  virtual ProcessorSnapshot Processors() = 0;
  virtual std::vector<AdapterRecord> Adapters() = 0;
  // Video capture devices in order ("/dev/video0", ...).
  virtual std::vector<std::string> VideoDevices() = 0;
};

// Reads sysfs, the udev database and /dev below `root` ("/" for the real
// system). Processor words always come from the CPUID instruction of this
// machine (zeros where it does not exist).
class LinuxMachineReader : public MachineReader {
 public:
  explicit LinuxMachineReader(std::string root = "/");
  std::vector<std::string> DiskSerials() override;
  ProcessorSnapshot Processors() override;
  std::vector<AdapterRecord> Adapters() override;
  std::vector<std::string> VideoDevices() override;

 private:
  std::string Path(std::string_view relative) const;
  std::string root_;
};

// The reader the functions below use; the Linux reader of "/" by default.
MachineReader& Machine();
// Replaces the reader (nullptr restores the default). Not thread-safe
// against concurrent use of Machine(); meant for test set-up.
void SetMachineReader(std::unique_ptr<MachineReader> reader);

// Convenience over Machine().
std::optional<std::string> FirstDiskSerial();
ProcessorInfo GetProcessorInfo();
std::optional<MacAddress> FirstMachineAdapterAddress();
bool CameraPresent();

}  // namespace platform::identity

// Video capture driver description: driver `index` (0 to 9) exists when the
// machine has that many video devices; name and version are filled with
// the device path and "1.0". FALSE for a missing driver.
BOOL capGetDriverDescriptionA(WORD index, LPSTR name, INT name_size, LPSTR version, INT version_size);
