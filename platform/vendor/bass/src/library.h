// The library's objects: samples, their channels and streams, each under a
// handle of its own, and the operations of the exported functions. Every
// operation runs under one lock; the mixer's thread never takes it.
#pragma once

#include "output.h"
#include "pcm.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace bass {

// Sound data with its conversion to the output format at its own rate,
// made once on first play.
struct AudioData {
  Pcm pcm;
  std::vector<uint8_t> output;
  bool converted = false;
};

enum class ChannelState { kStopped, kPlaying, kPaused };

struct Sample;

struct Channel {
  DWORD handle = 0;
  Sample* sample = nullptr;            // sample channels
  std::shared_ptr<AudioData> data;
  DWORD flags = 0;                     // BASS_SAMPLE_LOOP, BASS_STREAM_DECODE, overrides
  bool decode = false;
  DWORD rate = 0;                      // playback rate (frequency attribute)
  std::unique_ptr<Voice> voice;
  ChannelState state = ChannelState::kStopped;
  bool held_by_output = false;         // paused by BASS_Pause, resumed by BASS_Start
  uint64_t position = 0;               // frames, while not playing
  // While playing: where the playback started and at which rate.
  uint64_t issue_frame = 0;
  DWORD issue_rate = 0;
  uint64_t issue_mixed = 0;
  bool issue_looping = false;
  int mix = -1;
  Mix_Chunk* chunk = nullptr;
  std::vector<uint8_t> chunk_bytes;    // owned bytes of `chunk`, unless it shows `data->output`
  uint64_t started = 0;                // play order, for BASS_SAMPLE_OVER_POS
  // Frequency slide: applied when it ends.
  SlidingValue freq_slide;
};

struct Sample {
  HSAMPLE handle = 0;
  std::shared_ptr<AudioData> data;
  DWORD max = 1;
  DWORD flags = 0;
  DWORD volume = 100;
  int pan = 0;
  std::vector<DWORD> channels;
};

class Library {
 public:
  static Library& Instance();
  ~Library();

  std::recursive_mutex& Lock() { return lock_; }

  BOOL Init(int device, DWORD freq);
  BOOL Free();
  BOOL Start();
  BOOL Pause();
  BOOL Stop();
  DWORD SetConfig(DWORD option, DWORD value);
  DWORD GetConfig(DWORD option);

  HSAMPLE SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags);
  void* SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags);
  HSAMPLE SampleCreateDone();
  BOOL SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info);
  HCHANNEL SampleGetChannel(HSAMPLE handle, BOOL only_new);
  BOOL SampleFree(HSAMPLE handle);

  HSTREAM StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
  BOOL StreamFree(HSTREAM handle);

  BOOL ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info);
  BOOL ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);
  BOOL ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
  BOOL ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time_ms);
  DWORD ChannelIsSliding(DWORD handle);
  BOOL ChannelSetFlags(DWORD handle, DWORD flags);
  DWORD ChannelGetData(DWORD handle, void* buffer, DWORD length);
  BOOL ChannelPlay(DWORD handle, BOOL restart);
  BOOL ChannelPause(DWORD handle);
  BOOL ChannelStop(DWORD handle);
  DWORD ChannelIsActive(DWORD handle);
  QWORD ChannelGetLength(DWORD handle);
  QWORD ChannelGetPosition(DWORD handle);
  BOOL ChannelSetPosition(DWORD handle, QWORD position);
  QWORD ChannelSeconds2Bytes(DWORD handle, float seconds);
  float ChannelBytes2Seconds(DWORD handle, QWORD position);

 private:
  DWORD NewHandle();
  // The bytes of a file (system path) or memory block; false when unreadable.
  bool ReadSource(BOOL mem, const void* file, DWORD offset, DWORD length, std::vector<uint8_t>* bytes);
  bool Decode(BOOL mem, const void* file, DWORD offset, DWORD length, Pcm* pcm);
  Sample* FindSample(HSAMPLE handle);
  // A channel brought up to date (finished playback noticed, a frequency
  // slide that ended applied), or null.
  Channel* FindChannel(DWORD handle);
  Channel* NewChannel(std::shared_ptr<AudioData> data, VolumeGroup group, DWORD flags);
  void ResetToSampleDefaults(Channel* channel);
  void Refresh(Channel* channel);
  uint64_t Position(const Channel& channel) const;
  // Starts playback at frame `from`; false when nothing can play.
  bool Issue(Channel* channel, uint64_t from);
  // Stops playback, keeping the position.
  void Halt(Channel* channel);
  // Plays again from `from` when playing or paused (keeping the state).
  bool Reissue(Channel* channel, uint64_t from);
  void DestroyChannel(DWORD handle);

  std::recursive_mutex lock_;
  bool initialised_ = false;
  bool output_paused_ = false;
  Output output_{lock_};
  DWORD next_handle_ = 1;
  uint64_t play_counter_ = 0;
  std::map<DWORD, std::unique_ptr<Sample>> samples_;
  std::map<DWORD, std::unique_ptr<Channel>> channels_;
  // BASS_SampleCreate's buffer until BASS_SampleCreateDone.
  std::unique_ptr<Sample> pending_;
};

}  // namespace bass
