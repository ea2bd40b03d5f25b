// The probes and GetMachineId over a machine the test sets.
#include "identity/MachineIdentity.h"

#include "identity/testing/FakeMachine.h"
#include "platform/kernel/debug.h"

#include <gtest/gtest.h>

namespace {

using identity_testing::FakeMachineValues;
using identity_testing::ScopedFakeMachine;
using identity_testing::TableMachine;

TEST(DiskPart, PaddingAndCutting) {
  const struct {
    std::optional<std::string> serial;
    char pad;
    const char* part;
  } cases[] = {
      {std::string(""), '*', "****************"},
      {std::nullopt, '*', "0000000000000000"},
      {std::nullopt, ' ', "0000000000000000"},
      {std::string("ABC"), '*', "*************ABC"},
      {std::string("ABC"), ' ', "             ABC"},
      {std::string("S12345"), '*', "**********S12345"},
      {std::string("0123456789ABCDEF"), '*', "0123456789ABCDEF"},
      {std::string("XXXX0123456789ABCDEF"), '*', "0123456789ABCDEF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(machine_id::DiskPart(c.serial, c.pad), c.part) << (c.serial ? *c.serial : "(none)");
  }
}

TEST(ProcessorAndAdapterParts, LowerCaseHexadecimal) {
  EXPECT_EQ(machine_id::ProcessorPart(1, 255, 0), "00000001000000ff00000000");
  const uint8_t address[6] = {0, 26, 43, 60, 77, 94};
  EXPECT_EQ(machine_id::AdapterPart(address), "00-1a-2b-3c-4d-5e");
  EXPECT_EQ(machine_id::AdapterPart(nullptr), "00-00-00-00-00-00");
}

TEST(DiskIdProbe, FirstSerialOrNothing) {
  std::string out = "untouched";
  {
    FakeMachineValues v;
    ScopedFakeMachine machine(v);
    DiskIdProbe probe;
    EXPECT_EQ(probe.GetNextSerial(out), 0);
    EXPECT_EQ(out, "untouched");
  }
  FakeMachineValues v;
  v.serials = {"FIRST", "SECOND"};
  ScopedFakeMachine machine(v);
  DiskIdProbe probe;
  EXPECT_EQ(probe.GetNextSerial(out), 1);
  EXPECT_EQ(out, "FIRST");
  EXPECT_EQ(probe.GetNextSerial(out), 1);  // every call starts from the first again
  EXPECT_EQ(out, "FIRST");
}

TEST(CpuIdProbe, TagAndValuesOfTheSummary) {
  FakeMachineValues v = TableMachine();
  ScopedFakeMachine machine(v);
  char tag = 0;
  uint32_t v1 = 9, v2 = 9, v3 = 9, v4 = 0;
  CpuIdProbe().GetProcessorInfo(tag, v1, v2, v3, v4);
  EXPECT_EQ(tag, 'G');
  EXPECT_EQ(v1, 1u);
  EXPECT_EQ(v2, 255u);
  EXPECT_EQ(v3, 0u);
  EXPECT_EQ(v4, 9u);
}

TEST(AdapterProbe, AddressAndDebuggerLine) {
  platform::CaptureDebugOutput(true);
  platform::TakeDebugOutput();
  {
    ScopedFakeMachine machine(TableMachine());
    uint8_t address[6] = {};
    EXPECT_EQ(AdapterProbe().GetNextAddress(address), 1);
    EXPECT_EQ(address[1], 26);
    EXPECT_EQ(address[5], 94);
    EXPECT_NE(platform::TakeDebugOutput().find("dwError == 0"), std::string::npos);
  }
  {
    ScopedFakeMachine machine(FakeMachineValues{});
    uint8_t address[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(AdapterProbe().GetNextAddress(address), 0);
    EXPECT_EQ(address[0], 7);
    EXPECT_EQ(platform::TakeDebugOutput(), "");
  }
  platform::CaptureDebugOutput(false);
}

TEST(GetMachineId, PartsInOrderByFlags) {
  ScopedFakeMachine machine(TableMachine());
  const struct {
    uint32_t flags;
    const char* text;
  } cases[] = {
      {1, "*************ABC"},
      {2, "00000001000000ff00000000"},
      {4, "00-1a-2b-3c-4d-5e"},
      {6, "00000001000000ff0000000000-1a-2b-3c-4d-5e"},
      {7, "*************ABC00000001000000ff0000000000-1a-2b-3c-4d-5e"},
      {0, ""},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    EXPECT_EQ(GetMachineId(out, c.flags), std::string("x") + c.text) << c.flags;
  }
  std::string out;
  EXPECT_EQ(GetMachineId(out, 6).size(), 41u);
  out.clear();
  EXPECT_EQ(GetMachineId(out, 7).size(), 57u);
}

TEST(GetMachineId, NothingFoundGivesZeros) {
  ScopedFakeMachine machine(FakeMachineValues{});
  std::string out;
  EXPECT_EQ(GetMachineId(out, 7), "0000000000000000" "000000000000000000000000" "00-00-00-00-00-00");
}

TEST(GetMachineId, OnThisMachine) {
  platform::identity::SetMachineReader(nullptr);
  std::string out;
  EXPECT_EQ(GetMachineId(out, 7).size(), 57u);
}

}  // namespace
