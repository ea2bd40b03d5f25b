/*
 * Supplies this engine's log wording to the core's sound loaders and starts samples directly
 * through the core's table of sound functions.
 */
#include "chess/engine/sound.h"

namespace chess::engine {

// Positional, so the order must match SoundLogTexts; a %s or %d must also fit the argument it is
// formatted with.
const ::engine::SoundLogTexts kSoundTexts = {
    "Can't load sound module %s.",
    "Incorrect sound module %s version.",
    "Sound system init failed, using no sound.",
    "Can't create sound effect: Not enough memory.",
    "Can't load effect. filename = %s.",
    "Can't load effect. memory size = %d.",
    "Can't load stream. filename = %s",
    "Can't load stream. memory size = %d",
};

BOOL LoadSoundModule(const char* file_name, DWORD frequency) {
  return ::engine::LoadSoundModule(file_name, frequency, kSoundTexts);
}

HSAMPLE LoadSoundEffect(const void* source, DWORD size) { return ::engine::LoadSoundEffect(source, size, kSoundTexts); }

HSTREAM LoadSoundStream(const void* source, DWORD size) { return ::engine::LoadSoundStream(source, size, kSoundTexts); }

HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int volume, int pan, float speed, BOOL loop) {
  const ::engine::SoundFunctions* f = ::engine::GetSoundFunctions();
  // No table or no channel getter means no sound, reported as channel 0.
  if (f == nullptr || f->SampleGetChannel == nullptr) return 0;
  BASS_SAMPLE info{};
  if (f->SampleGetInfo != nullptr) f->SampleGetInfo(sample, &info);
  HCHANNEL channel = f->SampleGetChannel(sample, FALSE);
  // Speed scales the sample's own frequency: 44100 at speed 0.5 gives 22050.
  if (f->ChannelSetAttributes != nullptr)
    f->ChannelSetAttributes(channel, static_cast<int>(static_cast<float>(info.freq) * speed), volume, pan);
  if (f->ChannelSetFlags != nullptr) f->ChannelSetFlags(channel, loop ? BASS_SAMPLE_LOOP : 0);
  // Started last, so playback begins with the attributes and loop flag in place; TRUE restarts
  // from the beginning.
  if (f->ChannelPlay != nullptr) f->ChannelPlay(channel, TRUE);
  return channel;
}

}  // namespace chess::engine
