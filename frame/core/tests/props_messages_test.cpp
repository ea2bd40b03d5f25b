// The props message bodies built byte by byte here, read by the client's
// readers; the use-props request as written; the purchase rule.
#include "frame/core/props_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/packet_stream.h"

namespace frame {
namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian body builder.
struct Body {
  Bytes bytes;
  Body& u8(uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Body& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // A text with the stream's length prefix (one byte below 255, else 0xFF and a u16).
  Body& text(const std::string& t) {
    // 254 is written as the single byte FE. 255 already needs the long form FF FF 00, since a lone
    // FF announces that form, and 504 becomes FF F8 01.
    if (t.size() < 255) {
      u8(static_cast<uint32_t>(t.size()));
    } else {
      u8(0xFF).u8(t.size() & 0xFF).u8(t.size() >> 8);
    }
    bytes.insert(bytes.end(), t.begin(), t.end());
    return *this;
  }
  // N words, or N pairs of words, after a u8 count of `announced`.
  Body& words(uint32_t announced, size_t n, uint32_t base) {
    // The announced count and the number of entries written are separate, so a body can claim more
    // or fewer entries than it carries.
    u8(announced);
    for (size_t i = 0; i < n; ++i) u32(base + static_cast<uint32_t>(i));
    return *this;
  }
  Body& pairs(uint32_t announced, size_t n, uint32_t base) {
    u8(announced);
    // The second word is the first plus 1000, so a reader that mixes up the two halves shows:
    // pairs(3, 3, 200) writes 200, 1200, 201, 1201, 202, 1202.
    for (size_t i = 0; i < n; ++i) u32(base + static_cast<uint32_t>(i)).u32(1000 + base + static_cast<uint32_t>(i));
    return *this;
  }
};

// One byte, three words, then three counted lists, in the order the reader expects them. The bases
// 100, 200 and 400 keep the lists apart, so a value read into the wrong list is noticed.
// PropsData(2, 3, 1) is 16 fixed bytes plus 8, 24 and 8, which makes 56.
Body PropsData(uint32_t extras, uint32_t items, uint32_t pairs) {
  Body b;
  b.u8(1).u32(250).u32(35).u32(7);
  b.words(extras, extras, 100).pairs(items, items, 200).pairs(pairs, pairs, 400);
  return b;
}

TEST(PropsMessages, PropsDataFillsTheHoldings) {
  Body b = PropsData(2, 3, 1);
  b.u8(0xEE);  // bytes after the record are left alone
  PropsHoldings h;
  ASSERT_TRUE(ReadPlayerPropsData(b.bytes.data(), b.bytes.size(), &h));
  const PropsCounts& c = h.counts;
  EXPECT_EQ(h.first_word, 1u);
  EXPECT_EQ(c.gold, 250u);
  EXPECT_EQ(c.charm, 35u);
  EXPECT_EQ(c.value3, 7u);
  ASSERT_EQ(c.extra_count, 2);
  EXPECT_EQ(c.extra[0], 100u);
  EXPECT_EQ(c.extra[1], 101u);
  // Entries past the count stay zero.
  EXPECT_EQ(c.extra[2], 0u);
  ASSERT_EQ(c.item_count, 3);
  EXPECT_EQ(c.item_ids[2], 202u);
  EXPECT_EQ(c.item_counts[2], 1202u);
  ASSERT_EQ(c.pair_count, 1);
  EXPECT_EQ(c.pair_first[0], 400u);
  EXPECT_EQ(c.pair_second[0], 1400u);
}

TEST(PropsMessages, PropsDataCountsUpToTheirCapacity) {
  struct Case {
    const char* name;
    Bytes body;
    bool read;
  };
  Body cut = PropsData(1, 2, 1);
  // Takes one byte off the second word of the only pair, so the count is right but the entry is
  // incomplete.
  cut.bytes.pop_back();
  Body announced = PropsData(1, 2, 0);
  // With no pairs the body ends in the pair count itself, so changing the last byte turns 0 into 1
  // without adding data.
  announced.bytes.back() = 1;  // one pair announced, none there
  // The lists hold 10, 99 and 10 entries. The bodies one over a capacity carry all the entries
  // they announce, so they are refused for the count and not for missing bytes.
  const Case cases[] = {
      {"every count at its capacity", PropsData(10, 99, 10).bytes, true},
      {"eleven further values", PropsData(11, 0, 0).bytes, false},
      {"a hundred props", PropsData(0, 100, 0).bytes, false},
      {"eleven pairs", PropsData(0, 0, 11).bytes, false},
      {"cut inside the last pair", cut.bytes, false},
      {"a count without its entries", announced.bytes, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PropsHoldings h;
    h.counts.gold = 9;
    EXPECT_EQ(ReadPlayerPropsData(c.body.data(), c.body.size(), &h), c.read);
    if (c.read) {
      // Only the full body is read, so fixed values will do: the last item id is 200 + 98, and the
      // last pair's second word is 1000 + 400 + 9. Another readable case would need its own.
      EXPECT_EQ(h.counts.item_count, 99);
      EXPECT_EQ(h.counts.item_ids[98], 298u);
      EXPECT_EQ(h.counts.pair_second[9], 1409u);
    }
  }
}

TEST(PropsMessages, TextsUpTo504Bytes) {
  struct Case {
    size_t length;
    bool read;
  };
  // 254 and 255 lie on either side of the change of prefix form, 504 and 505 on either side of the
  // longest text accepted.
  const Case cases[] = {{0, true}, {254, true}, {255, true}, {504, true}, {505, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'x');
    Body result;
    result.u8(0).u32(50).u32(3).u32(300).text(text);
    UsePropsResult r;
    ASSERT_EQ(ReadUsePropsResult(result.bytes.data(), result.bytes.size(), &r), c.read);
    Body hint;
    for (uint32_t w = 1; w <= 6; ++w) hint.u32(w);
    hint.text(text);
    HintUseProps h;
    ASSERT_EQ(ReadHintUseProps(hint.bytes.data(), hint.bytes.size(), &h), c.read);
    if (!c.read) continue;
    EXPECT_EQ(r.props_id, 50u);
    EXPECT_EQ(r.count_used, 3u);
    EXPECT_EQ(r.gold_spent, 300u);
    EXPECT_EQ(PropsText(r.text), text);
    EXPECT_EQ(h.words[0], 1u);
    EXPECT_EQ(h.words[5], 6u);
    EXPECT_EQ(PropsText(h.text), text);
  }
  // The text is the record's last field: a body cut inside it is refused.
  Body cut;
  cut.u8(0).u32(50).u32(3).u32(300).text("abc");
  // The prefix still says 3 while only two characters are left.
  cut.bytes.pop_back();
  UsePropsResult r;
  EXPECT_FALSE(ReadUsePropsResult(cut.bytes.data(), cut.bytes.size(), &r));
}

TEST(PropsMessages, CountersAndTimedProps) {
  Body update;
  // This record has the number id before the area id; the timed props below have them the other
  // way round. Swapping the two would still read without an error, so only the values tell.
  update.u32(1001).u32(3).u32(35).u32(7).words(10, 10, 20);
  PropsAttrUpdate u;
  ASSERT_TRUE(ReadPropsAttrUpdate(update.bytes.data(), update.bytes.size(), &u));
  EXPECT_EQ(u.number_id, 1001u);
  EXPECT_EQ(u.area_id, 3u);
  EXPECT_EQ(u.charm, 35u);
  EXPECT_EQ(u.value3, 7u);
  EXPECT_EQ(u.count, 10);
  EXPECT_EQ(u.values[9], 29u);
  Body timed;
  timed.u32(3).u32(1001).pairs(2, 2, 60);
  OtherTimeProps t;
  ASSERT_TRUE(ReadOtherTimeProps(timed.bytes.data(), timed.bytes.size(), &t));
  EXPECT_EQ(t.area_id, 3u);
  EXPECT_EQ(t.number_id, 1001u);
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.ids[1], 61u);
  EXPECT_EQ(t.amounts[1], 1061u);

  Body too_many_values;
  // Eleven values are really present, so the refusal comes from the capacity of ten; the eleven
  // pairs below work the same way.
  too_many_values.u32(1001).u32(3).u32(35).u32(7).words(11, 11, 20);
  EXPECT_FALSE(ReadPropsAttrUpdate(too_many_values.bytes.data(), too_many_values.bytes.size(), &u));
  Body too_many_pairs;
  too_many_pairs.u32(3).u32(1001).pairs(11, 11, 60);
  EXPECT_FALSE(ReadOtherTimeProps(too_many_pairs.bytes.data(), too_many_pairs.bytes.size(), &t));
}

TEST(PropsMessages, UsePropsRequestAsWritten) {
  struct Case {
    size_t length;
    bool written;
  };
  // The request takes one byte less than the readers do: 503 is written, 504 is not.
  const Case cases[] = {{0, true}, {19, true}, {503, true}, {504, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string target(c.length, 't');
    // Large enough for every case: 504 characters need 3 prefix bytes and 12 for the words, 519 in
    // all. The refusal is therefore about the length of the target, not about room.
    uint8_t buffer[1024];
    PacketStream out = PacketStream::Writer(buffer, sizeof buffer);
    ASSERT_EQ(WriteUsePropsRequest(out, 50, 2, target, 77), c.written);
    if (!c.written) {
      // A refused request leaves the stream where it was, with no half-written words before the
      // target.
      EXPECT_EQ(out.Position(), 0u);
      continue;
    }
    Body expected;
    expected.u32(50).u32(2).text(target).u32(77);
    EXPECT_EQ(Bytes(buffer, buffer + out.Position()), expected.bytes);
  }
}

TEST(PropsMessages, PurchaseRule) {
  struct Case {
    const char* name;
    int64_t count;
    int32_t owned, gold, price;
    PropsPurchase::Outcome outcome;
    int64_t result;
  };
  // The gold pays for what is missing, the count asked less the count owned. With 4 asked, 1 owned
  // and 250 gold at 100 each, 3 are missing and 2 can be paid, so the result is 1 + 2 = 3. With -2
  // owned the same gold still pays for 2, which only brings the total to 0, so that counts as no
  // gold.
  const Case cases[] = {
      {"no gold, none owned", 1, 0, 0, 100, PropsPurchase::kNoGold, 0},
      {"gold for two of three missing", 4, 1, 250, 100, PropsPurchase::kGoldShort, 3},
      {"gold for all missing", 4, 1, 300, 100, PropsPurchase::kAsIs, 4},
      {"enough owned", 2, 5, 0, 100, PropsPurchase::kAsIs, 2},
      {"free props", 3, 0, 0, 0, PropsPurchase::kAsIs, 3},
      {"price 0 and gold below 0", 1, 0, -5, 0, PropsPurchase::kNoGold, 0},
      {"price below 0 and gold below its cost", 1, 0, -20, -10, PropsPurchase::kNoGold, 0},
      {"owned count below 0 eats the gold", 3, -2, 250, 100, PropsPurchase::kNoGold, 0},
      {"nothing asked", 0, 0, 0, 100, PropsPurchase::kAsIs, 0},
      {"no overflow of price x missing", 4, 0, 2147483647, 2147483647, PropsPurchase::kGoldShort, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PropsPurchase p = PlanPropsPurchase(c.count, c.owned, c.gold, c.price);
    EXPECT_EQ(p.outcome, c.outcome);
    EXPECT_EQ(p.count, c.result);
  }
}

}  // namespace
}  // namespace frame
