// The table's voices: the spoken name of each tile and the speaker's voice.
// A voice sound is "game.snd_W_" (female) or "game.snd_M_" (male) followed
// by the name of the tile or action; `MahjongGameArea::PlayVoice` plays it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace frame {
class Player;
}

namespace mahjong {

// The voice name of a suit, wind or dragon tile ("Wan5", "FaCai"); empty for
// flowers and the special codes.
std::string TileVoiceName(uint8_t tile);

// The player speaks with the female voice when his gender is '0'; a null
// player is not female.
bool IsFemaleVoice(frame::Player* player);

// The sound resource of a voice: "game.snd_W_" or "game.snd_M_" + name.
std::string VoiceSoundName(bool female, std::string_view name);

}  // namespace mahjong
