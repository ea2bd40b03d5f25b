/*
 * Plays background music from three tracks in rotation: a counter taken modulo 3 picks the track,
 * Switch starts, pauses or resumes the channel, and Tick moves on to the next track once the
 * channel has stopped.
 */
#include "billiards/view/music.h"

#include "engine/sound/sound.h"
#include "engine/sound/stream_play.h"
#include "platform/vendor/bass.h"

namespace billiards::view {

namespace {

DWORD ChannelState(DWORD channel) {
  const engine::SoundFunctions* sound = engine::GetSoundFunctions();
  return sound != nullptr && channel != 0 ? sound->ChannelIsActive(channel) : BASS_ACTIVE_STOPPED;
}

}  // namespace

void MusicRotation::StartTrack() {
  channel_ = player_ != nullptr ? player_->PlayStream(kTracks[counter_ % 3], FALSE, kVolume) : 0;
}

void MusicRotation::Switch(bool on) {
  const engine::SoundFunctions* sound = engine::GetSoundFunctions();
  const DWORD state = ChannelState(channel_);
  if (!on) {
    if (sound != nullptr && state == BASS_ACTIVE_PLAYING) sound->ChannelPause(channel_);
    return;
  }
  if (state == BASS_ACTIVE_PLAYING) return;
  if (state == BASS_ACTIVE_PAUSED) {
    // The paused state can come only from a non-null sound table, so sound needs no check here;
    // FALSE resumes instead of starting over.
    sound->ChannelPlay(channel_, FALSE);
    return;
  }
  if (channel_ == 0) StartTrack();
}

void MusicRotation::Tick() {
  if (channel_ != 0 && ChannelState(channel_) != BASS_ACTIVE_STOPPED) return;
  ++counter_;
  StartTrack();
}

}  // namespace billiards::view
