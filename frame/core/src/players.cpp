#include "frame/core/players.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace frame {

namespace {

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

bool ReadGamePlayerStatus(const void* image, size_t size, GamePlayerStatus* out) {
  if (!image || !out || size != kGamePlayerStatusSize) return false;
  const auto* p = static_cast<const uint8_t*>(image);
  out->id_high = GetU32(p);
  out->id_low = GetU32(p + 4);
  out->status = GetU16(p + 8);
  return true;
}

void EncodeGamePlayerStatus(const GamePlayerStatus& status, uint8_t (&image)[kGamePlayerStatusSize]) {
  PutU32(image, status.id_high);
  PutU32(image + 4, status.id_low);
  image[8] = static_cast<uint8_t>(status.status);
  image[9] = static_cast<uint8_t>(status.status >> 8);
}

void PlayerTitleTable::Load(const Reader& read, const char* section) {
  entries_.clear();
  top_.clear();
  std::string value;
  int count = read && read(section, "count", &value) ? std::atoi(value.c_str()) : 0;
  for (int grade = 0; grade < count; ++grade) {
    char key[32];
    std::snprintf(key, sizeof key, "grade%d", grade);
    if (!read(section, key, &value)) continue;
    // "%[^,],%s": the threshold up to the first comma, the title up to the first blank.
    const size_t comma = value.find(',');
    if (comma == std::string::npos || comma == 0) continue;
    const std::string threshold = value.substr(0, comma);
    size_t begin = value.find_first_not_of(" \t\r\n", comma + 1);
    if (begin == std::string::npos) continue;
    const size_t end = value.find_first_of(" \t\r\n", begin);
    const std::string title = value.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    if (threshold == "+") {
      top_ = title;
      continue;
    }
    const int64_t limit = std::strtoll(threshold.c_str(), nullptr, 10);
    auto at = entries_.begin();
    while (at != entries_.end() && at->threshold <= limit) ++at;
    entries_.insert(at, Entry{limit, grade, title});
  }
}

std::string PlayerTitleTable::TitleOf(int64_t value) const {
  for (const Entry& e : entries_) {
    if (e.threshold >= value) return e.title;
  }
  return top_;
}

void PlayerTitles::Load(const PlayerTitleTable::Reader& read) {
  rich.Load(read, "RICHTITLE");
  score.Load(read, "SCORETITLE");
  experience.Load(read, "EXPTITLE");
}

void Player::SetInfo(const uint8_t (&image)[kGamePlayerInfoSize]) {
  std::memcpy(info_, image, kGamePlayerInfoSize);
  std::memcpy(nickname_, info_ + player_info::kNickname, 64);
  std::memcpy(address_text_, info_ + player_info::kAddressText, 64);
}

uint16_t Player::U16(size_t at) const { return GetU16(info_ + at); }
uint32_t Player::U32(size_t at) const { return GetU32(info_ + at); }
uint64_t Player::U64(size_t at) const {
  return static_cast<uint64_t>(GetU32(info_ + at)) | (static_cast<uint64_t>(GetU32(info_ + at + 4)) << 32);
}

std::string Player::GetWealthTitle() const { return owner_ ? owner_->Titles().rich.TitleOf(GetWealth()) : ""; }
std::string Player::GetScoreTitle() const { return owner_ ? owner_->Titles().score.TitleOf(GetScore()) : ""; }
std::string Player::GetExperienceTitle() const {
  return owner_ ? owner_->Titles().experience.TitleOf(GetExperience()) : "";
}
int Player::IsGender1() const { return owner_ ? owner_->TestGenderByte1(GetGender()) : 0; }
int Player::IsGender0() const { return owner_ ? owner_->TestGenderByte0(GetGender()) : 0; }

Player* PlayerRoster::Find(uint32_t low, uint32_t high) const {
  auto it = players_.find(PlayerKey(low, high));
  return it == players_.end() ? nullptr : it->second;
}

Player* PlayerRoster::Ensure(uint32_t low, uint32_t high, bool* created) {
  Player*& slot = players_[PlayerKey(low, high)];
  if (created) *created = slot == nullptr;
  if (!slot) slot = new Player(owner_);
  return slot;
}

void PlayerRoster::Erase(uint32_t low, uint32_t high) {
  auto it = players_.find(PlayerKey(low, high));
  if (it == players_.end()) return;
  Player* item = it->second;
  players_.erase(it);
  item->Release();
}

Player* PlayerRoster::FindFirst(const std::function<bool(Player&)>& match) const {
  for (const auto& [key, player] : players_) {
    if (match(*player)) return player;
  }
  return nullptr;
}

Player* PlayerRoster::BySeat(uint16_t seat) const {
  return FindFirst([seat](Player& p) { return p.GetSeat() == seat && p.GetState() != kPlayerStateLookerOn; });
}

void PlayerRoster::ForEach(const std::function<void(uint32_t, uint32_t, Player&)>& visit) const {
  for (const auto& [key, player] : players_) {
    visit(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), *player);
  }
}

Player* PlayerRoster::Add(uint32_t low, uint32_t high, const uint8_t* info, const GamePlayerStatus* status) {
  Player* player = Ensure(low, high);
  if (info) {
    uint8_t image[kGamePlayerInfoSize];
    std::memcpy(image, info, sizeof image);
    player->SetInfo(image);
  }
  if (status) player->SetStatus(*status);
  return player;
}

void PlayerRoster::Remove(uint32_t low, uint32_t high, uint32_t self_low, uint32_t self_high,
                          const LeaveReport& leave) {
  if (self_low == 0 && self_high == 0) return;
  if (low != self_low || high != self_high) {
    if (leave) leave(low, high);
    Erase(low, high);
    return;
  }
  // The player itself left the table: everybody goes.
  if (leave) ForEach([&](uint32_t l, uint32_t h, Player&) { leave(l, h); });
  Clear();
}

void PlayerRoster::Clear() {
  auto players = std::move(players_);
  players_.clear();
  for (auto& [key, player] : players) player->Release();
}

}  // namespace frame
