// The players at the table: the 258-byte player information and 10-byte
// status records (byte-exact codecs), the player item the framework hands to
// the game, the title tables and the player map ordered by (high, low) id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frame {

inline constexpr size_t kGamePlayerInfoSize = 258;
inline constexpr size_t kGamePlayerStatusSize = 10;

// Offsets of the player information fields.
namespace player_info {
inline constexpr size_t kIdHigh = 0, kIdLow = 4, kNickname = 8, kGender = 72, kMember = 73, kBank = 77,
                        kRights = 85, kCharm = 89, kClan = 93, kValue97 = 97, kValue101 = 101, kPost = 105,
                        kFace = 107, kValue111 = 111, kWealth = 119, kScore = 127, kValue135 = 135,
                        kExperience = 143, kWins = 147, kLosses = 151, kDraws = 155, kEscapes = 159,
                        kState = 163, kSeat = 165, kClientValue = 167, kAddress = 171, kAddressText = 175,
                        kNetworkSpeed = 239, kRobot = 241, kValue245 = 245, kValue249 = 249, kValue253 = 253,
                        kAnonymous = 257;
}  // namespace player_info

// The player state of looker-ons: no video panel, skipped by seat look-ups.
inline constexpr uint16_t kPlayerStateLookerOn = 5;

struct GamePlayerStatus {
  uint32_t id_high = 0;
  uint32_t id_low = 0;
  uint16_t status = 0;
};
// Reads a 10-byte image; false for another size.
bool ReadGamePlayerStatus(const void* image, size_t size, GamePlayerStatus* out);
void EncodeGamePlayerStatus(const GamePlayerStatus& status, uint8_t (&image)[kGamePlayerStatusSize]);

// One title table ("RICHTITLE", "SCORETITLE" or "EXPTITLE").
class PlayerTitleTable {
 public:
  // Reads a value of the layout; false when the key is absent.
  using Reader = std::function<bool(const char* section, const char* key, std::string* value)>;
  // Empties the table and reads "count" and "grade0" ... of the section.
  void Load(const Reader& read, const char* section);
  // The title of the first threshold (ascending) not below the value, else
  // the "+" title (empty when none was given).
  std::string TitleOf(int64_t value) const;

 private:
  struct Entry {
    int64_t threshold;
    int grade;
    std::string title;
  };
  std::vector<Entry> entries_;  // ordered by threshold
  std::string top_;
};

struct PlayerTitles {
  PlayerTitleTable rich, score, experience;
  // LoadPlayerTitles: the three tables from their sections.
  void Load(const PlayerTitleTable::Reader& read);
};

// What a player item asks of its owner: the title tables and the game
// view's gender tests (0 without a game view).
class PlayerOwner {
 public:
  virtual const PlayerTitles& Titles() const = 0;
  virtual int TestGenderByte1(uint8_t gender) const = 0;
  virtual int TestGenderByte0(uint8_t gender) const = 0;

 protected:
  ~PlayerOwner() = default;
};

// One player at the table over its stored records; operations in the
// binding order of the game's player interface.
class Player {
 public:
  explicit Player(const PlayerOwner* owner) : owner_(owner) {}
  virtual ~Player() = default;

  virtual void Release() { delete this; }
  uint32_t GetAreaId() const { return U32(player_info::kIdHigh); }
  uint32_t GetNumberId() const { return U32(player_info::kIdLow); }
  const char* GetNickname() const { return nickname_; }
  uint8_t GetGender() const { return info_[player_info::kGender]; }
  uint32_t GetMemberValue() const { return U32(player_info::kMember); }
  uint64_t GetBankAmount() const { return U64(player_info::kBank); }
  uint32_t GetRights() const { return U32(player_info::kRights); }
  uint32_t GetCharm() const { return U32(player_info::kCharm); }
  uint32_t GetClan() const { return U32(player_info::kClan); }
  int Reserved12(uint32_t) const { return 0; }
  uint32_t GetValue97() const { return U32(player_info::kValue97); }
  uint32_t GetValue101() const { return U32(player_info::kValue101); }
  uint16_t GetPost() const { return U16(player_info::kPost); }
  uint32_t GetFaceNumber() const { return U32(player_info::kFace); }
  std::vector<uint8_t>& FirstBuffer() { return first_buffer_; }
  std::vector<uint8_t>& SecondBuffer() { return second_buffer_; }
  uint64_t GetValue111() const { return U64(player_info::kValue111); }
  int64_t GetWealth() const { return static_cast<int64_t>(U64(player_info::kWealth)); }
  int64_t GetScore() const { return static_cast<int64_t>(U64(player_info::kScore)); }
  uint64_t GetValue135() const { return U64(player_info::kValue135); }
  uint32_t GetExperience() const { return U32(player_info::kExperience); }
  uint32_t GetWins() const { return U32(player_info::kWins); }
  uint32_t GetLosses() const { return U32(player_info::kLosses); }
  uint32_t GetDraws() const { return U32(player_info::kDraws); }
  uint32_t GetEscapes() const { return U32(player_info::kEscapes); }
  int Reserved28(uint32_t) const { return 0; }
  int Reserved29(uint32_t) const { return 0; }
  int Reserved30(uint32_t) const { return 0; }
  uint16_t GetState() const { return U16(player_info::kState); }
  uint16_t GetSeat() const { return U16(player_info::kSeat); }
  uint32_t GetClientValue() const { return U32(player_info::kClientValue); }
  uint32_t GetAddress() const { return U32(player_info::kAddress); }
  const char* GetAddressText() const { return address_text_; }
  uint16_t GetNetworkSpeed() const { return U16(player_info::kNetworkSpeed); }
  uint32_t GetRobotValue() const { return U32(player_info::kRobot); }
  uint32_t GetValue245() const { return U32(player_info::kValue245); }
  uint32_t GetValue249() const { return U32(player_info::kValue249); }
  uint32_t GetValue253() const { return U32(player_info::kValue253); }
  uint8_t GetAnonymous() const { return info_[player_info::kAnonymous]; }
  std::string GetWealthTitle() const;
  std::string GetScoreTitle() const;
  std::string GetExperienceTitle() const;
  // Wins, losses and draws.
  uint32_t GetGamesPlayed() const { return GetWins() + GetLosses() + GetDraws(); }
  int IsGender1() const;
  int IsGender0() const;
  uint16_t GetGameStatus() const { return status_.status; }

  // The stored records.
  void SetInfo(const uint8_t (&image)[kGamePlayerInfoSize]);
  void SetStatus(const GamePlayerStatus& status) { status_ = status; }
  const uint8_t* info_image() const { return info_; }
  const GamePlayerStatus& status() const { return status_; }

 private:
  uint16_t U16(size_t at) const;
  uint32_t U32(size_t at) const;
  uint64_t U64(size_t at) const;

  const PlayerOwner* owner_;
  std::vector<uint8_t> first_buffer_, second_buffer_;
  uint8_t info_[kGamePlayerInfoSize] = {};
  // The text fields, always terminated.
  char nickname_[65] = {};
  char address_text_[65] = {};
  GamePlayerStatus status_;
};

// 64-bit player id: the high word (area id) above the low word (number id).
inline uint64_t PlayerKey(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }

// The player map, in id order; it owns its items.
class PlayerRoster {
 public:
  explicit PlayerRoster(const PlayerOwner* owner) : owner_(owner) {}
  ~PlayerRoster() { Clear(); }
  PlayerRoster(const PlayerRoster&) = delete;
  PlayerRoster& operator=(const PlayerRoster&) = delete;

  Player* Find(uint32_t low, uint32_t high) const;
  // The item, made with every field 0 when absent; `created` tells which.
  Player* Ensure(uint32_t low, uint32_t high, bool* created = nullptr);
  // Releases the item and forgets it.
  void Erase(uint32_t low, uint32_t high);
  // The first player in id order for which `match` holds, or null.
  Player* FindFirst(const std::function<bool(Player&)>& match) const;
  // The first player in id order on the seat whose state is not 5.
  Player* BySeat(uint16_t seat) const;
  // A player joins or is updated: the item (made all zero when new) takes
  // the 258-byte information and the status that are given.
  Player* Add(uint32_t low, uint32_t high, const uint8_t* info, const GamePlayerStatus* status);
  // A player leaves (`leave` is told each one that goes, in id order). With
  // the own id every player goes; with an own id of 0 nothing happens.
  using LeaveReport = std::function<void(uint32_t low, uint32_t high)>;
  void Remove(uint32_t low, uint32_t high, uint32_t self_low, uint32_t self_high, const LeaveReport& leave);
  // Every player in id order (the map must not change meanwhile).
  void ForEach(const std::function<void(uint32_t low, uint32_t high, Player&)>& visit) const;
  void Clear();
  size_t size() const { return players_.size(); }

 private:
  const PlayerOwner* owner_;
  std::map<uint64_t, Player*> players_;
};

}  // namespace frame
