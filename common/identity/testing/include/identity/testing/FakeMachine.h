// A machine reader for tests: serials, one processor reading and adapters
// set by the test, and probes that throw on request. Install() makes it
// the reader of the process until the guard goes.
#pragma once

#include "platform/kernel/identity.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace identity_testing {

struct FakeMachineValues {
  std::vector<std::string> serials;
  platform::identity::ProcessorSnapshot processors;
  std::vector<platform::identity::AdapterRecord> adapters;
  bool disk_throws = false;
  bool processor_throws = false;
  bool adapter_throws = false;
};

class FakeMachine : public platform::identity::MachineReader {
 public:
  explicit FakeMachine(FakeMachineValues values) : values_(std::move(values)) {}
  std::vector<std::string> DiskSerials() override {
    if (values_.disk_throws) throw std::runtime_error("disk probe failed");
    return values_.serials;
  }
  platform::identity::ProcessorSnapshot Processors() override {
    if (values_.processor_throws) throw std::runtime_error("processor probe failed");
    return values_.processors;
  }
  std::vector<platform::identity::AdapterRecord> Adapters() override {
    if (values_.adapter_throws) throw std::runtime_error("adapter probe failed");
    return values_.adapters;
  }
  std::vector<std::string> VideoDevices() override { return {}; }

 private:
  FakeMachineValues values_;
};

// One processor of the vendor with the four values (leaf 1 EDX, leaf 1 EAX,
// leaf 3 EDX, leaf 3 ECX).
inline platform::identity::ProcessorSnapshot OneProcessor(const char* vendor, uint32_t v1, uint32_t v2, uint32_t v3,
                                                          uint32_t v4 = 0) {
  platform::identity::ProcessorReading r;
  char text[12] = {};
  std::memcpy(text, vendor, std::min(std::strlen(vendor), sizeof(text)));
  std::memcpy(&r.leaf0.ebx, text, 4);
  std::memcpy(&r.leaf0.edx, text + 4, 4);
  std::memcpy(&r.leaf0.ecx, text + 8, 4);
  r.leaf1.edx = v1;
  r.leaf1.eax = v2;
  r.leaf3.edx = v3;
  r.leaf3.ecx = v4;
  platform::identity::ProcessorSnapshot snapshot;
  snapshot.processors.push_back(r);
  return snapshot;
}

inline platform::identity::AdapterRecord Ethernet(const char* name, platform::identity::MacAddress address) {
  platform::identity::AdapterRecord a;
  a.name = name;
  a.type = 1;
  a.has_device = true;
  a.address = address;
  return a;
}

// Installs a FakeMachine for the life of the guard.
class ScopedFakeMachine {
 public:
  explicit ScopedFakeMachine(FakeMachineValues values) {
    platform::identity::SetMachineReader(std::make_unique<FakeMachine>(std::move(values)));
  }
  ~ScopedFakeMachine() { platform::identity::SetMachineReader(nullptr); }
  ScopedFakeMachine(const ScopedFakeMachine&) = delete;
  ScopedFakeMachine& operator=(const ScopedFakeMachine&) = delete;
};

// The values of the identity tables: serial "ABC", processor values 1, 255,
// 0 from vendor "GenuineIntel", adapter 00-1a-2b-3c-4d-5e.
inline FakeMachineValues TableMachine() {
  FakeMachineValues v;
  v.serials = {"ABC"};
  v.processors = OneProcessor("GenuineIntel", 1, 255, 0, 9);
  v.adapters = {Ethernet("eth0", {0, 26, 43, 60, 77, 94})};
  return v;
}

}  // namespace identity_testing
