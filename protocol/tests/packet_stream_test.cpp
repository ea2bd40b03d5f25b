#include "protocol/packet_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "protocol/testing/golden.h"

using protocol::testing::Bytes;
using protocol::testing::Hex;

namespace {

template <class F>
int BiosCode(F&& f) {
  try {
    f();
  } catch (const biosexception& e) {
    return static_cast<int>(e.code());
  }
  return 0;
}

template <class F>
int AgproCode(F&& f) {
  try {
    f();
  } catch (const agproexception& e) {
    return static_cast<int>(e.code());
  }
  return 0;
}

Bytes Written(const std::string& text) {
  std::vector<uint8_t> buf(text.size() + 16);
  PacketStream out = PacketStream::Writer(buf.data(), buf.size());
  out.WriteString(text.c_str());
  buf.resize(out.Position());
  return buf;
}

}  // namespace

TEST(PacketStream, StringPrefixes) {
  struct Case {
    size_t length;
    const char* prefix;
  } cases[] = {{0, "00"},      {254, "fe"},     {255, "ff ff 00"},
               {65533, "ff fd ff"}, {65534, "ff ff ff fe ff 00 00"}};
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    Bytes image = Written(text);
    Bytes prefix = Hex(c.prefix);
    ASSERT_EQ(image.size(), prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(image.begin(), image.begin() + prefix.size()), prefix) << c.length;

    // The reader takes every form back.
    std::vector<char> field(c.length + 1, 'z');
    PacketStream in = PacketStream::Reader(image.data(), image.size());
    EXPECT_EQ(in.ReadString(field.data(), field.size()), c.length);
    EXPECT_EQ(std::string(field.data()), text);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(PacketStream, StringsThatJustFitAtEachPrefixBoundary) {
  // A writer with room for exactly the prefix and the bytes takes the string;
  // one byte less refuses it and writes nothing.
  struct Case {
    size_t length, prefix;
  } cases[] = {{254, 1}, {255, 3}, {65533, 3}, {65534, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(PacketStream::StringPrefixSize(c.length), c.prefix) << c.length;
    const std::string text(c.length, 'y');
    for (size_t room : {c.prefix + c.length, c.prefix + c.length - 1}) {
      std::vector<uint8_t> buf(room, 0xEE);
      PacketStream out = PacketStream::Writer(buf.data(), buf.size());
      const bool fits = room == c.prefix + c.length;
      EXPECT_EQ(BiosCode([&] { out.WriteString(text.c_str()); }), fits ? 0 : 2) << c.length << " in " << room;
      EXPECT_EQ(out.Position(), fits ? room : 0u) << c.length << " in " << room;
      if (fits) {
        EXPECT_EQ(Bytes(buf), Written(text)) << c.length;
      } else {
        EXPECT_EQ(std::count(buf.begin(), buf.end(), 0xEE), static_cast<long>(room)) << c.length;
      }
    }
  }
}

TEST(PacketStream, ReaderAcceptsBothLongLengthMarks) {
  for (const char* mark : {"ff fe ff", "ff ff ff"}) {
    Bytes image = Hex(mark);
    protocol::testing::Golden g;
    g.raw(image).u32(3).raw(std::string("abc"));
    std::vector<char> field(70000);
    PacketStream in = PacketStream::Reader(g.bytes().data(), g.bytes().size());
    EXPECT_EQ(in.ReadString(field.data(), field.size()), 3u) << mark;
    EXPECT_STREQ(field.data(), "abc");
  }
}

TEST(PacketStream, ShortStrings) {
  // 32 bytes fill the record, 33 are refused with code 3.
  Bytes full = protocol::testing::Golden().u8(32).fill(32, 0xAB);
  ShortString record;
  PacketStream in = PacketStream::Reader(full.data(), full.size());
  in.ReadShortString(&record);
  EXPECT_EQ(record.length, 32);
  EXPECT_EQ(record.bytes[31], 0xAB);

  Bytes over = protocol::testing::Golden().u8(33).fill(33, 1);
  PacketStream in2 = PacketStream::Reader(over.data(), over.size());
  EXPECT_EQ(BiosCode([&] { in2.ReadShortString(&record); }), 3);
  // A length byte without its bytes is a byte-wise overrun.
  Bytes cut = Hex("05 01 02");
  PacketStream in3 = PacketStream::Reader(cut.data(), cut.size());
  EXPECT_EQ(BiosCode([&] { in3.ReadShortString(&record); }), 1);
}

TEST(PacketStream, ReadOverruns) {
  Bytes three = Hex("01 02 03");
  PacketStream a = PacketStream::Reader(three.data(), three.size());
  EXPECT_EQ(BiosCode([&] { a.ReadU32(); }), 2);
  EXPECT_EQ(a.Remaining(), 3u);  // nothing consumed

  Bytes two = Hex("01 02");
  PacketStream b = PacketStream::Reader(two.data(), two.size());
  EXPECT_EQ(b.ReadU8(), 1);
  EXPECT_EQ(b.ReadU8(), 2);
  EXPECT_EQ(BiosCode([&] { b.ReadU8(); }), 1);

  PacketStream c = PacketStream::Reader(two.data(), 1);
  EXPECT_EQ(BiosCode([&] { c.ReadU16(); }), 2);
  PacketStream d = PacketStream::Reader(three.data(), 3);
  EXPECT_EQ(BiosCode([&] { d.ReadU64(); }), 2);
}

TEST(PacketStream, ReadStringFieldAndLimit) {
  struct Case {
    const char* name;
    size_t length;      // bytes on the wire
    size_t field_size;  // N
    size_t limit;       // 0: field_size - 1
    int agpro;          // expected agpro code (0: read)
  } cases[] = {
      {"N-1 fits", 9, 10, 0, 0},
      {"N refused", 10, 10, 0, 2},
      {"N=0 refused", 0, 0, 0, 2},
      {"room limit read", 500, 504, 500, 0},
      {"room limit refused below N-1", 501, 504, 500, 2},
      {"u16 form at a 2000 limit", 2000, 2001, 2000, 0},
      {"2001 at a 2000 limit", 2001, 2001, 2000, 2},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'q');
    Bytes image = Written(text);
    std::vector<char> field(c.field_size + 1, 0x55);
    PacketStream in = PacketStream::Reader(image.data(), image.size());
    int code = AgproCode([&] {
      if (c.limit) {
        in.ReadString(field.data(), c.field_size, c.limit);
      } else {
        in.ReadString(field.data(), c.field_size);
      }
    });
    EXPECT_EQ(code, c.agpro) << c.name;
    if (c.agpro == 0) {
      EXPECT_EQ(std::string(field.data(), c.length), text) << c.name;
      EXPECT_EQ(field[c.length], 0) << c.name;
    } else if (c.field_size > 0) {
      EXPECT_EQ(field[0], 0x55) << c.name << ": nothing copied";
    }
  }
}

TEST(PacketStream, ShortLimitRefusesLongFormPrefix) {
  // "FF 05 00" announces 5 bytes in the long form; with a limit of 100 the
  // length byte itself (255) is compared and refused.
  Bytes image = protocol::testing::Golden().raw(Hex("ff 05 00")).raw(std::string("hello"));
  char field[101];
  PacketStream in = PacketStream::Reader(image.data(), image.size());
  EXPECT_EQ(AgproCode([&] { in.ReadString(field, sizeof field, 100); }), 2);
  // The same bytes into a field whose limit reaches 255 are read.
  char wide[300];
  PacketStream in2 = PacketStream::Reader(image.data(), image.size());
  EXPECT_EQ(in2.ReadString(wide, sizeof wide), 5u);
}

TEST(PacketStream, SwapFlagReversesNumbers) {
  uint8_t buf[14];
  PacketStream out = PacketStream::Writer(buf, sizeof buf, 1);
  out.WriteU16(0x0102);
  out.WriteU32(0x03040506);
  out.WriteU64(0x0708090a0b0c0d0eull);
  EXPECT_EQ(Bytes(buf, buf + 14), Hex("0102 03040506 0708090a0b0c0d0e"));
  PacketStream in = PacketStream::Reader(buf, sizeof buf, 1);
  EXPECT_EQ(in.ReadU16(), 0x0102);
  EXPECT_EQ(in.ReadU32(), 0x03040506u);
  EXPECT_EQ(in.ReadU64(), 0x0708090a0b0c0d0eull);

  PacketStream little = PacketStream::Writer(buf, sizeof buf, 0);
  little.WriteU16(0x0102);
  little.WriteU32(0x03040506);
  little.WriteU64(0x0708090a0b0c0d0eull);
  EXPECT_EQ(Bytes(buf, buf + 14), Hex("0201 06050403 0e0d0c0b0a090807"));
}

TEST(PacketStream, SeekStaysInsideTheBuffer) {
  uint8_t buf[8] = {};
  PacketStream in = PacketStream::Reader(buf, sizeof buf);
  in.Seek(8, PacketStream::kFromBegin);
  EXPECT_EQ(in.Remaining(), 0u);
  in.Seek(-3, PacketStream::kFromCursor);
  EXPECT_EQ(in.Position(), 5u);
  in.Seek(0, PacketStream::kFromEnd);
  EXPECT_EQ(in.Position(), 8u);
  EXPECT_EQ(BiosCode([&] { in.Seek(1, PacketStream::kFromEnd); }), 1);
  EXPECT_EQ(BiosCode([&] { in.Seek(-9, PacketStream::kFromEnd); }), 1);
  EXPECT_EQ(BiosCode([&] { in.Seek(-1, PacketStream::kFromBegin); }), 1);
  EXPECT_EQ(in.Position(), 8u);  // a refused seek leaves the cursor
}

TEST(PacketStream, WriteOverrunWritesNothing) {
  struct Case {
    const char* name;
    size_t room;
    void (*write)(PacketStream&);
  } cases[] = {
      {"u8", 0, [](PacketStream& s) { s.WriteU8(1); }},
      {"u16", 1, [](PacketStream& s) { s.WriteU16(1); }},
      {"u32", 3, [](PacketStream& s) { s.WriteU32(1); }},
      {"u64", 7, [](PacketStream& s) { s.WriteU64(1); }},
      {"raw", 4, [](PacketStream& s) { s.WriteRaw("abcde", 5); }},
      {"string bytes", 5, [](PacketStream& s) { s.WriteString("abcde"); }},
      {"string prefix", 0, [](PacketStream& s) { s.WriteString(""); }},
  };
  for (const Case& c : cases) {
    uint8_t buf[16];
    std::memset(buf, 0xEE, sizeof buf);
    PacketStream out = PacketStream::Writer(buf, c.room);
    EXPECT_EQ(BiosCode([&] { c.write(out); }), 2) << c.name;
    EXPECT_EQ(out.Position(), 0u) << c.name;
    for (uint8_t b : buf) ASSERT_EQ(b, 0xEE) << c.name;
  }
}
