// The voice of a play by its shape and the speaker's gender.
#include "doudizhu/rules/voices.h"

#include <gtest/gtest.h>

#include <vector>

#include "card_notation.h"

namespace doudizhu {
namespace {

TEST(PlayVoiceTest, ByShapeAndGender) {
  struct Case {
    const char* cards;
    int gender;
    std::vector<int> draws;  // what the generator answers, in order
    const char* name;
    bool bomb;
  };
  // Any gender but 0 speaks as a man, which the 2 checks. A third draw value means different
  // things by shape: a triple with a wing falls back to the default name, while a bomb takes its
  // third word. The eight-card plane has the same type as 3 3 3 4 but no word of its own.
  const Case cases[] = {
      {"SJ", 1, {}, "game.snd_men_queen", false},
      {"BJ", 1, {}, "game.snd_men_king", false},
      {"A", 0, {}, "game.snd_women_A", false},
      {"10", 1, {}, "game.snd_men_10", false},
      {"2 2", 0, {}, "game.snd_women_22", false},
      {"10 10", 2, {}, "game.snd_men_1010", false},
      {"J J", 0, {}, "game.snd_women_JJ", false},
      {"7 7 7", 0, {}, "game.snd_women_sange", false},
      {"3 3 3 4", 1, {0}, "game.snd_men_3dai1_1", false},
      {"3 3 3 4", 1, {1}, "game.snd_men_3dai1_2", false},
      {"3 3 3 4", 1, {2}, "game.snd_out", false},
      {"3 3 3 4 4", 0, {0}, "game.snd_women_3dai2_1", false},
      {"3 3 3 4 4", 0, {1}, "game.snd_women_3dai2_2", false},
      {"3 3 3 4 4 4 5 6", 1, {}, "game.snd_out", false},
      {"3 4 5 6 7", 1, {}, "game.snd_men_shunzi", false},
      {"3 3 4 4 5 5", 1, {}, "game.snd_men_duiduishun", false},
      {"3 3 3 4 4 4", 0, {}, "game.snd_women_sanshun", false},
      {"4 4 4 4 5 6", 0, {}, "game.snd_women_4dai2", false},
      {"4 4 4 4", 1, {2}, "game.snd_men_bomb_3", true},
      {"SJ BJ", 0, {0}, "game.snd_women_bomb_1", true},
      {"3 4", 1, {}, "game.snd_out", false},
  };
  for (const Case& c : cases) {
    const std::vector<CardByte> cards = test::Cards(c.cards);
    size_t drawn = 0;
    // The generator replays the listed draws and checks the requested range on each call. Once
    // they run out it answers -1, outside that range.
    const PlayVoice voice = VoiceOfPlay(cards.data(), static_cast<int>(cards.size()), c.gender, [&](int low, int high) {
      EXPECT_EQ(low, 0);
      EXPECT_EQ(high, 2);
      return drawn < c.draws.size() ? c.draws[drawn++] : -1;
    });
    EXPECT_EQ(voice.name, c.name) << c.cards;
    // The flag comes from the shape and not from the name, so it is checked separately, for the
    // rocket as well as for four of a kind.
    EXPECT_EQ(voice.bomb, c.bomb) << c.cards;
    // A draw that was listed but not taken leaves the count short, as when a word is chosen
    // without asking the generator.
    EXPECT_EQ(drawn, c.draws.size()) << c.cards << ": the generator is drawn only where the rule needs it";
  }
}

}  // namespace
}  // namespace doudizhu
