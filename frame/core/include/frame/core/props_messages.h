// The props messages of the game seat, byte for byte: the props data
// (11051, into PropsHoldings), the use-props result (11053), the attribute
// update (11054), the timed props (11055), the use hint (11056) and the
// use-props request (11052); and the purchase rule of a props use.
//
// A reader refuses (false) a body that ends inside a field, a count above
// its record's capacity (10, 99, 10) and a text above 504 bytes; the record
// is zero-filled first either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/core/props.h"

class PacketStream;

namespace frame {

// Texts of the received records.
inline constexpr size_t kPropsTextMax = 504;
// The target text of a use-props request.
inline constexpr size_t kUsePropsTargetMax = 503;

// 11053.
struct UsePropsResult {
  uint8_t result;
  uint32_t props_id;
  uint32_t count_used;
  uint32_t gold_spent;
  char text[kPropsTextMax];  // unterminated when it fills the field
};
static_assert(sizeof(UsePropsResult) == 520);

// 11054: the player (number id first), two counters and further values.
struct PropsAttrUpdate {
  uint32_t number_id;
  uint32_t area_id;
  uint32_t charm;
  uint32_t value3;
  uint8_t count;
  uint32_t values[kPropsExtraMax];
};
static_assert(sizeof(PropsAttrUpdate) == 60);

// 11055: the player (area id first) and its timed props.
struct OtherTimeProps {
  uint32_t area_id;
  uint32_t number_id;
  uint8_t count;
  uint32_t ids[kPropsPairMax];
  uint32_t amounts[kPropsPairMax];
};
static_assert(sizeof(OtherTimeProps) == 92);

// 11056: six words for the game view and a text.
struct HintUseProps {
  uint32_t words[6];
  char text[kPropsTextMax];  // unterminated when it fills the field
};
static_assert(sizeof(HintUseProps) == 528);

// The text of a received record as it stands (at most 504 bytes).
std::string PropsText(const char (&text)[kPropsTextMax]);

// 11051: u8 result, three u32, u8 count and as many u32, u8 count and as
// many pairs, u8 count and as many pairs; the result byte is the holdings'
// first word.
bool ReadPlayerPropsData(const uint8_t* body, size_t length, PropsHoldings* out);
bool ReadUsePropsResult(const uint8_t* body, size_t length, UsePropsResult* out);
bool ReadPropsAttrUpdate(const uint8_t* body, size_t length, PropsAttrUpdate* out);
bool ReadOtherTimeProps(const uint8_t* body, size_t length, OtherTimeProps* out);
bool ReadHintUseProps(const uint8_t* body, size_t length, HintUseProps* out);

// 11052: u32 props id, u32 count, the target text with its length prefix,
// u32 the props item's value. False (nothing written) for a target above
// 503 bytes; the stream's own refusal when it has no room.
bool WriteUsePropsRequest(PacketStream& out, uint32_t props_id, uint32_t count, const std::string& target,
                          uint32_t value);

// What a props use may ask for: with fewer owned than asked, the gold buys
// what it can of the rest at the price.
struct PropsPurchase {
  enum Outcome {
    kAsIs,      // enough owned, or gold for the rest
    kGoldShort, // the gold buys only part of the rest: count is reduced
    kNoGold,    // nothing can be had (count 0)
  };
  Outcome outcome = kAsIs;
  int64_t count = 0;
};
// A price of 0 or less with too little gold buys nothing (no division).
PropsPurchase PlanPropsPurchase(int64_t count, int32_t owned, int32_t gold, int32_t price);

}  // namespace frame
