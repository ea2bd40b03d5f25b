// The voices and table sounds of the mahjong view.
#include "mahjong/table/mahjong_voices.h"

#include "frame/core/players.h"
#include "mahjong/table/mahjong_game_area.h"
#include "platform/kernel/crt.h"

namespace mahjong {

std::string TileVoiceName(uint8_t tile) {
  static constexpr const char* kSuits[3] = {"Wan", "Tiao", "Tong"};
  static constexpr const char* kWinds[4] = {"DongFeng", "NanFeng", "XiFeng", "BeiFeng"};
  static constexpr const char* kDragons[3] = {"HongZhong", "FaCai", "BaiBan"};
  const int kind = tile >> 4, rank = tile & 0x0F;
  if (kind >= 1 && kind <= 3 && rank >= 1 && rank <= 9) return kSuits[kind - 1] + std::to_string(rank);
  if (kind == 4 && rank >= 1 && rank <= 4) return kWinds[rank - 1];
  if (kind == 5 && rank >= 1 && rank <= 3) return kDragons[rank - 1];
  return {};
}

bool IsFemaleVoice(frame::Player* player) { return player && player->GetGender() == '0'; }

std::string VoiceSoundName(bool female, std::string_view name) {
  std::string sound = female ? "game.snd_W_" : "game.snd_M_";
  sound.append(name);
  return sound;
}

void MahjongGameArea::PlayVoice(frame::Player* speaker, std::string_view name) {
  if (!speaker || name.empty()) return;
  PlayTableSound(VoiceSoundName(IsFemaleVoice(speaker), name));
}

void MahjongGameArea::SayTile(MahjongTile tile, frame::Player* speaker) {
  // The chance is in thousandths; read as signed, a negative one never speaks.
  const int chance = static_cast<int32_t>(tableConfig_.TileVoiceChance());
  const int r = platform::rand();
  if (r % 1000 > chance) return;
  PlayVoice(speaker, TileVoiceName(tile));
}

void MahjongGameArea::PlayTableSound(std::string_view name) {
  const std::string sound(name);
  PlaySound(sound.c_str(), 100, 0, 1.0f, FALSE);
}

}  // namespace mahjong
