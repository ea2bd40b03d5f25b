// The voice of a play: a family by the speaker's gender and a word by the
// play's shape; "game.snd_out" where the shape has no voice.
#pragma once

#include <functional>
#include <string>

#include "doudizhu/rules/cards.h"

namespace doudizhu {

// "game.snd_men_" for a nonzero gender, else "game.snd_women_".
const char* VoiceFamily(int gender);

// A number from low to high inclusive; called only where the rule draws.
using VoiceRandom = std::function<int(int low, int high)>;

struct PlayVoice {
  std::string name;   // the voice, or "game.snd_out"
  bool bomb = false;  // a bomb or the rocket: "game.snd_tomb" as well
};

PlayVoice VoiceOfPlay(const CardByte* cards, int n, int gender, const VoiceRandom& random);

}  // namespace doudizhu
