// One check object per fan id: does the fan apply to a seat's won hand.
#pragma once

#include <cstdint>

namespace mahjong {

class FanTable;

constexpr int kFanCount = 81;

class FanCheck {
 public:
  // 1 or 0; for the counting fans (63, 64, 68..72) the number of times the
  // fan applies. 0 for a null owner and for seats other than 0 and 1.
  virtual uint8_t Check(int16_t seat, int32_t reserved) = 0;

  FanTable* owner = nullptr;
  FanTable* table = nullptr;  // the owner the check reads

 protected:
  ~FanCheck() = default;
};

// The check of one fan id.
template <int Id>
class FanCheckOf final : public FanCheck {
 public:
  uint8_t Check(int16_t seat, int32_t reserved) override;
};

// The shared check of the fans without a rule (42, 59, 60, 80): always 0.
class NoRuleFanCheck final : public FanCheck {
 public:
  uint8_t Check(int16_t seat, int32_t reserved) override;
};

template <int Id>
struct FanCheckClass {
  using type = FanCheckOf<Id>;
};
template <>
struct FanCheckClass<42> {
  using type = NoRuleFanCheck;
};
template <>
struct FanCheckClass<59> {
  using type = NoRuleFanCheck;
};
template <>
struct FanCheckClass<60> {
  using type = NoRuleFanCheck;
};
template <>
struct FanCheckClass<80> {
  using type = NoRuleFanCheck;
};

// The checks are defined once, in the library.
#define MAHJONG_EXTERN_FAN_CHECK(id) extern template class FanCheckOf<id>;
#define MAHJONG_FAN_IDS_WITH_RULES(X)                                                        \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15)      \
  X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29)       \
  X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(43) X(44)       \
  X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58)       \
  X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74)       \
  X(75) X(76) X(77) X(78) X(79)
MAHJONG_FAN_IDS_WITH_RULES(MAHJONG_EXTERN_FAN_CHECK)
#undef MAHJONG_EXTERN_FAN_CHECK

}  // namespace mahjong
