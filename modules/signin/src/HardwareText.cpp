#include "signin/HardwareText.h"

#include "identity/MachineIdentity.h"
#include "platform/kernel/debug.h"

#include <cstring>
#include <exception>
#include <optional>

namespace {

// The disk part; a probe that fails reads like one that found nothing.
std::string DiskPartOrZeros(char pad) {
  std::optional<std::string> serial;
  try {
    serial = machine_id::ProbeDiskSerial();
  } catch (const std::exception&) {
    serial.reset();
  }
  return machine_id::DiskPart(serial, pad);
}

// Appends the piece and writes it as a diagnostic line.
void AppendShown(std::string& out, const std::string& piece) {
  out += piece;
  OutputDebugStringA(piece.c_str());
}

}  // namespace

void AppendHardwareText(std::string& out) {
  out += DiskPartOrZeros('*');
  try {
    out += machine_id::ProbeProcessorPart();
  } catch (const std::exception&) {
    // the processor part stays missing
  }
}

void AppendHardwareTextWithMac(std::string& out) {
  OutputDebugStringA("打印硬件信息");
  try {
    AppendShown(out, machine_id::DiskPart(machine_id::ProbeDiskSerial(), '*'));
    AppendShown(out, machine_id::ProbeProcessorPart());
  } catch (const std::exception&) {
    // on to the adapter
  }
  try {
    AppendShown(out, machine_id::ProbeAdapterPart());
  } catch (const std::exception&) {
    // on to the closing line
  }
  OutputDebugStringA("打印硬件信息结束");
}

std::string MakeLegacyKeyText() {
  char key[500] = {};
  try {
    char tag = 0;
    const std::string processor = machine_id::ProbeProcessorPart(&tag);
    key[0] = tag;
    std::memcpy(key + 1, processor.data(), 24);
  } catch (const std::exception&) {
    // bytes 0 to 24 stay zero
  }
  try {
    const std::string disk = machine_id::DiskPart(machine_id::ProbeDiskSerial(), ' ');
    std::memcpy(key + 25, disk.data(), 16);
  } catch (const std::exception&) {
    // bytes 25 to 40 stay zero
  }
  return std::string(key);
}
