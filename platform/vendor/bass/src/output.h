// The audio output: SDL2_mixer opened on the real device or on SDL's silent
// "dummy" driver, which consumes audio in real time. Each playing channel of
// the library is a voice on one mixer channel; the voice's effect applies
// volume and pan and counts the bytes mixed, which gives the play position.
// The mixer's thread touches voices only through atomics and a spin lock,
// never the library's lock.
#pragma once

#include "platform/vendor/bass.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct Mix_Chunk;

namespace bass {

// Volume group of a voice: sample channels follow BASS_CONFIG_GVOL_SAMPLE,
// streams BASS_CONFIG_GVOL_STREAM.
enum class VolumeGroup { kSample, kStream };

// A value that may slide linearly to a target over layer-clock time.
class SlidingValue {
 public:
  void Set(float value);
  void SlideTo(float target, uint64_t now_ms, uint64_t duration_ms);
  float At(uint64_t now_ms) const;
  bool Sliding(uint64_t now_ms) const { return sliding_ && now_ms < start_ms_ + duration_ms_; }
  // A slide that has reached its target and not been settled with Set yet.
  bool Ended(uint64_t now_ms) const { return sliding_ && now_ms >= start_ms_ + duration_ms_; }
  float Target() const { return sliding_ ? target_ : value_; }

 private:
  float value_ = 0;
  float target_ = 0;
  uint64_t start_ms_ = 0;
  uint64_t duration_ms_ = 0;
  bool sliding_ = false;
};

class Voice {
 public:
  explicit Voice(VolumeGroup group) : group_(group) {}

  // Volume 0..100 and pan -100..100, set at once or slid over time.
  void SetVolume(float volume);
  void SetPan(float pan);
  void SlideVolume(float target, uint64_t now_ms, uint64_t duration_ms);
  void SlidePan(float target, uint64_t now_ms, uint64_t duration_ms);
  float Volume(uint64_t now_ms) const;
  float Pan(uint64_t now_ms) const;
  // BASS_SLIDE_VOL | BASS_SLIDE_PAN while either slides.
  DWORD Sliding(uint64_t now_ms) const;

  // Output bytes mixed for this voice since it was created.
  uint64_t MixedBytes() const { return mixed_.load(std::memory_order_acquire); }
  // Set by the mixer when the chunk played to its end.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  friend class Output;
  void Lock() const;
  void Unlock() const;
  void Apply(int16_t* samples, int count, uint64_t now_ms);

  VolumeGroup group_;
  mutable std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
  SlidingValue volume_;
  SlidingValue pan_;
  std::atomic<uint64_t> mixed_{0};
  std::atomic<bool> finished_{false};
};

// On SDL's silent "dummy" driver the mixer's thread still wakes for every
// buffer, so there the buffers are longer and the device rests: it closes a
// second after nothing plays any more and opens again for the next load or
// play (Wake). The library's lock guards the device; the thread that closes
// it only tries that lock.
class Output {
 public:
  static constexpr int kMixChannels = 256;
  static constexpr DWORD kDefaultRate = 44100;

  explicit Output(std::recursive_mutex& library_lock) : library_lock_(library_lock) {}
  ~Output() { Close(); }

  // Device -1 or 1: the real output, else the silent one. Device 0: the
  // silent output, used only to decode; nothing plays.
  bool Open(int device, DWORD rate);
  void Close();
  bool IsOpen() const { return open_; }
  bool CanPlay() const { return open_ && can_play_; }
  DWORD Rate() const { return rate_; }
  // The device ready for mixer calls (opened again where it rested); false
  // when it cannot be opened. Library lock held.
  bool Wake();

  // Plays `chunk` on a free mixer channel through `voice` (looping for ever
  // with `loop`); the mixer channel, or -1.
  int Play(Voice* voice, Mix_Chunk* chunk, bool loop);
  // Stops a mixer channel and forgets its voice.
  void Halt(int channel);
  void Pause(int channel);
  void Resume(int channel);
  // Forgets the voice of a channel that finished by itself.
  void Release(int channel);

  // Global volumes 0..100 (BASS_CONFIG_GVOL_*).
  static std::atomic<int>& GroupVolume(VolumeGroup group);
  static std::atomic<int>& MusicVolume();

 private:
  // SDL's default driver, or the one SDL_AUDIODRIVER names.
  bool OpenDefaultMixer();
  bool OpenMixer(const char* driver);
  bool OpenDevice();
  void CloseDevice();
  // Something stopped playing: the device may rest a second later.
  void NoteIdle();
  void RestWhenIdle();
  // Closes the device when nothing plays; false when the library was busy.
  bool TryRest();
  static void OnEffect(int channel, void* stream, int length, void* voice);
  static void OnFinished(int channel);

  std::recursive_mutex& library_lock_;
  bool open_ = false;
  bool can_play_ = false;
  DWORD rate_ = kDefaultRate;
  std::atomic<bool> device_open_{false};
  bool rests_ = false;  // on the dummy driver
  std::thread rester_;
  std::mutex rest_lock_;
  std::condition_variable rest_changed_;
  bool rest_stop_ = false;
  uint64_t idle_notes_ = 0;
};

}  // namespace bass
