// The three hardware texts over a machine the test sets, with probes that fail.
#include "signin/HardwareText.h"

#include "identity/testing/FakeMachine.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"

#include <gtest/gtest.h>

namespace {

using identity_testing::FakeMachineValues;
using identity_testing::ScopedFakeMachine;
using identity_testing::TableMachine;

const std::string kStarDisk = "*************ABC";
const std::string kSpaceDisk = "             ABC";
const std::string kProcessor = "00000001000000ff00000000";
const std::string kAdapter = "00-1a-2b-3c-4d-5e";

struct Texts {
  std::string plain, withMac, legacy;
};

Texts Build(const FakeMachineValues& values) {
  ScopedFakeMachine machine(values);
  Texts t;
  AppendHardwareText(t.plain);
  AppendHardwareTextWithMac(t.withMac);
  t.legacy = MakeLegacyKeyText();
  return t;
}

TEST(HardwareText, CompositionAndFailures) {
  struct Case {
    const char* what;
    bool disk_throws, processor_throws, adapter_throws;
    std::string plain, withMac, legacy;
  } cases[] = {
      {"all probes work", false, false, false, kStarDisk + kProcessor, kStarDisk + kProcessor + kAdapter,
       "G" + kProcessor + kSpaceDisk},
      {"processor fails", false, true, false, kStarDisk, kStarDisk + kAdapter, ""},
      {"disk fails", true, false, false, "0000000000000000" + kProcessor, kAdapter, "G" + kProcessor},
      {"adapter fails", false, false, true, kStarDisk + kProcessor, kStarDisk + kProcessor,
       "G" + kProcessor + kSpaceDisk},
  };
  for (const Case& c : cases) {
    FakeMachineValues v = TableMachine();
    v.disk_throws = c.disk_throws;
    v.processor_throws = c.processor_throws;
    v.adapter_throws = c.adapter_throws;
    const Texts t = Build(v);
    EXPECT_EQ(t.plain, c.plain) << c.what;
    EXPECT_EQ(t.withMac, c.withMac) << c.what;
    EXPECT_EQ(t.legacy, c.legacy) << c.what;
  }
}

TEST(HardwareText, Lengths) {
  const Texts t = Build(TableMachine());
  EXPECT_EQ(t.plain.size(), 40u);
  EXPECT_EQ(t.withMac.size(), 57u);
  EXPECT_EQ(t.legacy.size(), 41u);
}

TEST(HardwareText, NoSerialGivesZerosEitherPadding) {
  FakeMachineValues v = TableMachine();
  v.serials.clear();
  const Texts t = Build(v);
  EXPECT_EQ(t.plain.substr(0, 16), "0000000000000000");
  EXPECT_EQ(t.legacy.substr(25), "0000000000000000");
}

TEST(HardwareText, DiagnosticLinesArePiecesAsAppended) {
  platform::CaptureDebugOutput(true);
  platform::TakeDebugOutput();
  Build(TableMachine());
  const std::string shown = platform::TakeDebugOutput();
  platform::CaptureDebugOutput(false);
  const std::string open = "打印硬件信息";
  const std::string close = "打印硬件信息结束";
  const size_t start = shown.find(open);
  ASSERT_NE(start, std::string::npos) << platform::GbkToUtf8(shown);
  // The adapter probe writes its own line before the piece is shown.
  const std::string expected = open + kStarDisk + kProcessor + "dwError == 0" + kAdapter + close;
  EXPECT_NE(shown.find(expected), std::string::npos) << platform::GbkToUtf8(shown);
}

}  // namespace
