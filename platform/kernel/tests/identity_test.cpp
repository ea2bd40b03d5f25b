#include "platform/kernel/identity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ipc_test_support.h"

namespace id = platform::identity;

namespace {

TEST(DiskSerialDecoders, StorageHexGivesSwappedPairsWithoutBlanksAndNuls) {
  struct Case {
    const char* hex;
    const char* serial;
  } cases[] = {
      {"31323334", "2143"},
      {"20203132", "21"},
      {"0000414200", "BA"},     // NULs dropped, an incomplete group ignored
      {"3132zz3334", "21"},     // a non-digit ends the text
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(id::SerialFromStorageHex(c.hex), c.serial) << c.hex;
}

TEST(DiskSerialDecoders, MediaTextTakesEveryFourthCharacter) {
  EXPECT_EQ(id::SerialFromMediaText("ABCDEFGHI"), "AEI");
  EXPECT_EQ(id::SerialFromMediaText("Axxx yyyB"), "AB");  // the blank at 4 is dropped
  EXPECT_EQ(id::SerialFromMediaText(""), "");
}

TEST(DiskSerialDecoders, IdentifyDataReadsWordsTenToNineteenHighByteFirst) {
  uint8_t data[512] = {};
  const char ata[] = "    WD-WCC1234567  ";  // 20 bytes as the drive stores them, byte-swapped per word
  for (int i = 0; i < 20; i += 2) {
    data[20 + i] = static_cast<uint8_t>(ata[i + 1]);
    data[20 + i + 1] = static_cast<uint8_t>(ata[i]);
  }
  EXPECT_EQ(id::SerialFromIdentifyData(data, sizeof(data)), "WD-WCC1234567");
  EXPECT_EQ(id::SerialFromIdentifyData(data, 39), "");
  data[20 + 9] = 0;  // a NUL inside ends the text
  EXPECT_EQ(id::SerialFromIdentifyData(data, sizeof(data)), "WD-W");
}

TEST(DiskSerialDecoders, UdevRecordPrefersTheShortSerial) {
  EXPECT_EQ(id::SerialFromUdevRecord("S:disk/by-id/x\nE:ID_SERIAL=Maker_Model_S123\nE:ID_SERIAL_SHORT=S123 \n"), "S123");
  EXPECT_EQ(id::SerialFromUdevRecord("E:ID_SERIAL=Maker_Model_S123\n"), "Maker_Model_S123");
  EXPECT_EQ(id::SerialFromUdevRecord("E:ID_SERIAL_SHORT=\nE:ID_SERIAL=Only\n"), "Only");
  EXPECT_EQ(id::SerialFromUdevRecord("E:ID_MODEL=x\n"), "");
  EXPECT_EQ(id::SerialFromSysfsText("  BTNH1234\n"), "BTNH1234");
}

id::ProcessorReading Cpu(const char* vendor, uint32_t edx1, uint32_t eax1, uint32_t edx3, uint32_t ecx3) {
  id::ProcessorReading r;
  char text[12] = {};
  std::memcpy(text, vendor, std::min<size_t>(std::strlen(vendor), 12));
  std::memcpy(&r.leaf0.ebx, text, 4);
  std::memcpy(&r.leaf0.edx, text + 4, 4);
  std::memcpy(&r.leaf0.ecx, text + 8, 4);
  r.leaf1.edx = edx1;
  r.leaf1.eax = eax1;
  r.leaf3.edx = edx3;
  r.leaf3.ecx = ecx3;
  return r;
}

TEST(ProcessorSummary, TagAndKeptValues) {
  struct Case {
    const char* what;
    id::ProcessorSnapshot snapshot;
    char tag;
    uint32_t v1, v2, v3, v4;
  } cases[] = {
      {"one processor", {{Cpu("GenuineIntel", 1, 2, 3, 4)}}, 'G', 1, 2, 3, 4},
      {"one restricted", {{Cpu("GenuineIntel", 1, 2, 3, 4)}, true}, 0, 0, 0, 0, 0},
      {"later larger in all four replaces",
       {{Cpu("AuthenticAMD", 1, 2, 3, 4), Cpu("AuthenticAMD", 1, 2, 3, 5)}}, '2', 1, 2, 3, 5},
      {"equal fourth value keeps the first",
       {{Cpu("AuthenticAMD", 1, 2, 3, 4), Cpu("AuthenticAMD", 9, 9, 9, 4)}}, '2', 1, 2, 3, 4},
      {"a smaller first value keeps the first",
       {{Cpu("AuthenticAMD", 5, 2, 3, 4), Cpu("AuthenticAMD", 4, 9, 9, 9)}}, '2', 5, 2, 3, 4},
      {"replacement chains", {{Cpu("X", 1, 1, 1, 1), Cpu("X", 2, 2, 2, 2), Cpu("X", 3, 3, 3, 3)}}, '3', 3, 3, 3, 3},
      {"several restricted", {{Cpu("X", 1, 1, 1, 1)}, true, 4}, '4', 0, 0, 0, 0},
      {"none", {}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    id::ProcessorInfo info = id::SummarizeProcessors(c.snapshot);
    EXPECT_EQ(info.tag, c.tag) << c.what;
    EXPECT_EQ(info.value1, c.v1) << c.what;
    EXPECT_EQ(info.value2, c.v2) << c.what;
    EXPECT_EQ(info.value3, c.v3) << c.what;
    EXPECT_EQ(info.value4, c.v4) << c.what;
  }
}

TEST(ProcessorSummary, ThisMachineReadsEveryAllowedProcessor) {
  id::LinuxMachineReader reader;
  id::ProcessorSnapshot snapshot = reader.Processors();
  ASSERT_FALSE(snapshot.processors.empty());
#if defined(__x86_64__)
  EXPECT_NE(snapshot.processors[0].leaf1.eax, 0u);
  for (const auto& cpu : snapshot.processors) {
    EXPECT_EQ(id::VendorText(cpu.leaf0), id::VendorText(snapshot.processors[0].leaf0));
  }
#endif
}

TEST(AdapterChoice, FirstUsableAdapterInStableOrder) {
  const id::MacAddress a{0, 26, 43, 60, 77, 94}, b{2, 0, 0, 0, 0, 1}, zero{};
  id::AdapterRecord lo{"lo", 772, true, false, zero};
  id::AdapterRecord virt{"br0", 1, false, false, b};
  id::AdapterRecord eth{"eth1", 1, false, true, a};
  id::AdapterRecord eth0_zero{"eth0", 1, false, true, zero};
  id::AdapterRecord wlan{"wlan0", 1, false, true, b};
  id::AdapterRecord tunnel{"ip6tnl0", 769, false, false, a};
  EXPECT_EQ(id::FirstAdapterAddress({lo, virt, wlan, eth, eth0_zero, tunnel}), a);
  EXPECT_EQ(id::FirstAdapterAddress({wlan, eth}), a);  // order given does not matter
  EXPECT_EQ(id::FirstAdapterAddress({lo, virt}), b);   // a virtual one when nothing else
  EXPECT_EQ(id::FirstAdapterAddress({lo, tunnel, eth0_zero}), std::nullopt);
}

TEST(AdapterChoice, MacAddressParsing) {
  EXPECT_EQ(id::ParseMacAddress("00:1A:2b:3c:4d:5e\n"), (id::MacAddress{0, 26, 43, 60, 77, 94}));
  for (const char* bad : {"", "00:1a:2b:3c:4d", "00-1a-2b-3c-4d-5e", "00:1a:2b:3c:4d:5g", "00:1a:2b:3c:4d:5e:6f"}) {
    EXPECT_EQ(id::ParseMacAddress(bad), std::nullopt) << bad;
  }
}

// A fake system tree read by the real Linux reader.
struct FakeMachine : ::testing::Test {
  void SetUp() override {
    root.Write("sys/block/loop0/dev", "7:0\n");
    root.Write("sys/block/loop0/serial", "LOOPSERIAL\n");
    root.Write("sys/block/sda/dev", "8:0\n");
    root.Write("sys/block/sda/removable", "0\n");
    root.Write("run/udev/data/b8:0", "E:ID_SERIAL=Maker_Disk_ABC123\nE:ID_SERIAL_SHORT=ABC123\n");
    root.Write("sys/block/sdb/dev", "8:16\n");
    root.Write("sys/block/sdb/removable", "1\n");
    root.Write("run/udev/data/b8:16", "E:ID_SERIAL_SHORT=USBSTICK\n");
    root.Write("sys/block/nvme0n1/dev", "259:0\n");
    root.Write("sys/block/nvme0n1/device/serial", "  S4EWNX0N123456     \n");
    root.Write("sys/block/vda/dev", "254:0\n");
    root.Write("sys/block/vda/serial", std::string(80, 'V'));
    root.Write("sys/block/vdb/dev", "254:16\n");  // no serial anywhere
    root.Write("sys/class/net/lo/type", "772\n");
    root.Write("sys/class/net/lo/flags", "0x9\n");
    root.Write("sys/class/net/lo/address", "00:00:00:00:00:00\n");
    root.Write("sys/class/net/docker0/type", "1\n");
    root.Write("sys/class/net/docker0/flags", "0x1003\n");
    root.Write("sys/class/net/docker0/address", "02:42:ac:11:00:01\n");
    root.Write("sys/class/net/enp3s0/type", "1\n");
    root.Write("sys/class/net/enp3s0/flags", "0x1003\n");
    root.Write("sys/class/net/enp3s0/address", "00:1a:2b:3c:4d:5e\n");
    root.Write("sys/class/net/enp3s0/device/vendor", "0x8086\n");
    root.Write("dev/video10", "");
    root.Write("dev/video2", "");
    root.Write("dev/videox", "");
    root.Write("dev/video", "");
  }
  void TearDown() override { id::SetMachineReader(nullptr); }
  ipc_test::TempFolder root;
};

TEST_F(FakeMachine, DiskSerialsOfFixedDisksInNameOrder) {
  id::LinuxMachineReader reader(root.path());
  std::vector<std::string> serials = reader.DiskSerials();
  ASSERT_EQ(serials.size(), 3u);
  EXPECT_EQ(serials[0], "S4EWNX0N123456");  // nvme0n1: device/serial
  EXPECT_EQ(serials[1], "ABC123");          // sda: udev record
  EXPECT_EQ(serials[2], std::string(63, 'V'));  // vda: cut to 63
}

TEST_F(FakeMachine, AdaptersAndTheChosenAddress) {
  id::LinuxMachineReader reader(root.path());
  auto adapters = reader.Adapters();
  ASSERT_EQ(adapters.size(), 3u);
  EXPECT_TRUE(adapters[2].loopback);  // "lo" sorts last
  EXPECT_EQ(id::FirstAdapterAddress(adapters), (id::MacAddress{0, 26, 43, 60, 77, 94}));
}

TEST_F(FakeMachine, CameraDriversFollowTheVideoDevices) {
  id::SetMachineReader(std::make_unique<id::LinuxMachineReader>(root.path()));
  EXPECT_TRUE(id::CameraPresent());
  char name[80], version[80];
  ASSERT_TRUE(capGetDriverDescriptionA(0, name, sizeof(name), version, sizeof(version)));
  EXPECT_STREQ(name, "/dev/video2");
  ASSERT_TRUE(capGetDriverDescriptionA(1, name, 8, version, sizeof(version)));
  EXPECT_STREQ(name, "/dev/vi");  // bounded copy
  EXPECT_FALSE(capGetDriverDescriptionA(2, name, sizeof(name), version, sizeof(version)));

  ipc_test::TempFolder empty;
  id::SetMachineReader(std::make_unique<id::LinuxMachineReader>(empty.path()));
  EXPECT_FALSE(id::CameraPresent());
  EXPECT_FALSE(capGetDriverDescriptionA(0, name, sizeof(name), version, sizeof(version)));
  EXPECT_EQ(id::FirstDiskSerial(), std::nullopt);
  EXPECT_EQ(id::FirstMachineAdapterAddress(), std::nullopt);
}

}  // namespace
