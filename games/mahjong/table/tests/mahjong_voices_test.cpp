// The voice names of the tiles and the speaker's voice.
#include "mahjong/table/mahjong_voices.h"

#include "frame/core/players.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// All bytes of the player's info are zero except the gender, so nothing else can influence the
// voice.
frame::Player MakePlayer(uint8_t gender) {
  uint8_t info[frame::kGamePlayerInfoSize] = {};
  info[frame::player_info::kGender] = gender;
  frame::Player player(nullptr);
  player.SetInfo(info);
  return player;
}

// Only the character '0' selects the W sounds; '1', '2' and a zero byte all give the M ones. Codes
// just outside a run, such as 0x10 and 0x1A around 0x11 to 0x19, have no name.
TEST(MahjongVoices, EachTileSpeaksItsNameInTheSpeakersVoice) {
  struct Case {
    uint8_t tile;
    uint8_t gender;
    const char* sound;  // "" when the tile has no voice
  } const cases[] = {
      {0x15, '0', "game.snd_W_Wan5"},     {0x52, '1', "game.snd_M_FaCai"},   {0x11, '1', "game.snd_M_Wan1"},
      {0x19, '0', "game.snd_W_Wan9"},     {0x21, '0', "game.snd_W_Tiao1"},   {0x29, '1', "game.snd_M_Tiao9"},
      {0x31, '1', "game.snd_M_Tong1"},    {0x39, '0', "game.snd_W_Tong9"},   {0x41, '0', "game.snd_W_DongFeng"},
      {0x42, 0, "game.snd_M_NanFeng"},    {0x43, '1', "game.snd_M_XiFeng"},  {0x44, '2', "game.snd_M_BeiFeng"},
      {0x51, '0', "game.snd_W_HongZhong"}, {0x53, '1', "game.snd_M_BaiBan"}, {0x10, '0', ""},
      {0x1A, '0', ""},                    {0x45, '1', ""},                   {0x54, '1', ""},
      {0x61, '0', ""},                    {0x68, '1', ""},                   {0x71, '0', ""},
      {0x72, '1', ""},                    {0x00, '0', ""},
  };
  for (const Case& c : cases) {
    frame::Player player = MakePlayer(c.gender);
    const std::string name = mahjong::TileVoiceName(c.tile);
    // An empty name stays empty instead of getting the prefix alone.
    const std::string sound = name.empty() ? "" : mahjong::VoiceSoundName(mahjong::IsFemaleVoice(&player), name);
    // std::hex stays in force for the rest of the message, so the gender is printed in hex as
    // well: '0' appears as 30.
    EXPECT_EQ(sound, c.sound) << std::hex << int(c.tile) << " gender " << int(c.gender);
  }
  EXPECT_FALSE(mahjong::IsFemaleVoice(nullptr));
}

}  // namespace
