// The background music: three tracks in turn, one channel at a time, paused
// and resumed by the music switch.
#pragma once

#include <cstdint>

#include "engine/gui/gui.h"

namespace billiards::view {

class MusicRotation {
 public:
  static constexpr const char* kTracks[3] = {"Game.snd_Bgm1", "Game.snd_Bgm2", "Game.snd_Bgm3"};
  static constexpr int32_t kVolume = 80;

  // The element whose shell plays the streams.
  void SetPlayer(engine::GUI* player) { player_ = player; }
  // On: nothing while the channel plays, a paused channel resumes, without
  // a channel the track (counter mod 3) starts. Off: a playing channel
  // pauses.
  void Switch(bool on);
  // A timer tick with the music on: the next track once the channel has
  // stopped.
  void Tick();

  DWORD channel() const { return channel_; }
  uint32_t counter() const { return counter_; }

 private:
  void StartTrack();

  engine::GUI* player_ = nullptr;
  DWORD channel_ = 0;
  uint32_t counter_ = 0;
};

}  // namespace billiards::view
