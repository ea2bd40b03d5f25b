/*
 * Starts a stream from its beginning with a volume and loop setting, and tells whether a channel
 * is playing.
 */
#include "engine/sound/stream_play.h"

namespace engine {

HSTREAM PlayStream(HSTREAM stream, BOOL loop, int32_t volume) {
  const SoundFunctions* f = GetSoundFunctions();
  if (f == nullptr || stream == 0) return 0;
  BASS_CHANNELINFO info{};
  const bool described = f->ChannelGetInfo && f->ChannelGetInfo(stream, &info);
  // The stream's own rate is set again, or -1 to leave it alone when it can't be read; pan 0 is
  // the centre.
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(stream, described ? static_cast<int>(info.freq) : -1, volume, 0);
  const DWORD flags = described ? info.flags : 0;
  // Just the loop bit changes, the other flags read from the stream are passed back.
  if (f->ChannelSetFlags) f->ChannelSetFlags(stream, loop ? (flags | BASS_SAMPLE_LOOP) : (flags & ~DWORD{BASS_SAMPLE_LOOP}));
  if (f->ChannelPlay) f->ChannelPlay(stream, TRUE);
  return stream;
}

BOOL IsChannelPlaying(DWORD channel) {
  const SoundFunctions* f = GetSoundFunctions();
  // A paused or stalled channel counts as not playing.
  return f != nullptr && f->ChannelIsActive && f->ChannelIsActive(channel) == BASS_ACTIVE_PLAYING ? TRUE : FALSE;
}

}  // namespace engine
