/*
 * Plays a sample on a channel obtained for it, with pitch, volume, pan and looping set before it
 * starts; library functions that are absent are skipped, except that no channel means 0.
 */
#include "engine/sound/sound_play.h"

#include <cmath>

namespace engine {

HCHANNEL PlaySoundEffect(HSAMPLE sample, int32_t volume, int32_t pan, float speed, BOOL loop) {
  const SoundFunctions* f = GetSoundFunctions();
  if (f == nullptr || !f->SampleGetChannel) return 0;
  HCHANNEL channel = f->SampleGetChannel(sample, FALSE);
  if (channel == 0) return 0;
  int frequency = BASS_KEEP_FREQ;
  BASS_SAMPLE info{};
  // The speed scales the sample's own rate: 44100 at 1.5 gives 66150. A speed of zero or less, or
  // a failed query, keeps the frequency.
  if (f->SampleGetInfo && f->SampleGetInfo(sample, &info) && speed > 0)
    frequency = static_cast<int>(std::lround(static_cast<double>(info.freq) * speed));
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(channel, frequency, volume, pan);
  if (f->ChannelSetFlags) f->ChannelSetFlags(channel, loop ? BASS_SAMPLE_LOOP : 0);
  if (f->ChannelPlay) f->ChannelPlay(channel, TRUE);
  return channel;
}

}  // namespace engine
