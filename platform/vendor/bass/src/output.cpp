/*
 * Opens and closes the SDL_mixer device, hands its channels to voices and applies each voice's
 * gain while the mixer runs. Play claims a slot in g_voices and registers OnEffect, which scales
 * the channel's buffers and counts their bytes; OnFinished marks the voice in that slot when the
 * channel ends. A slot stays claimed until Halt, Release or Close clears it. On the dummy driver a
 * second thread, started by Open and joined by Close, closes the idle device, and Wake opens it
 * again before the next play.
 */
#include "output.h"

#include "drivers.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bass {
namespace {

constexpr int kChunkFrames = 1024;
// The silent driver's thread wakes once a buffer, and no one hears how late
// a sound starts there: its buffers are four times as long (93 ms at 44100).
constexpr int kSilentChunkFrames = 4096;
constexpr std::chrono::seconds kRestAfter{1};

// Indexed by mixer channel; null means free. Atomic because Play claims slots while the mixer's
// thread reads them in OnFinished.
std::atomic<Voice*> g_voices[Output::kMixChannels];
std::atomic<int> g_sample_volume{100};
std::atomic<int> g_stream_volume{100};
std::atomic<int> g_music_volume{100};
std::atomic<Output*> g_output{nullptr};  // the open output, for the mixer's callbacks

}  // namespace

void SlidingValue::Set(float value) {
  value_ = value;
  sliding_ = false;
}

// Settles the value reached so far before starting, so a slide that interrupts another has no
// jump: 0 to 100 over 1000 ms, redirected after 250 ms, goes on from 25. A zero duration leaves no
// slide pending.
void SlidingValue::SlideTo(float target, uint64_t now_ms, uint64_t duration_ms) {
  value_ = At(now_ms);
  if (duration_ms == 0) {
    Set(target);
    return;
  }
  target_ = target;
  start_ms_ = now_ms;
  duration_ms_ = duration_ms;
  sliding_ = true;
}

float SlidingValue::At(uint64_t now_ms) const {
  if (!sliding_) return value_;
  // value_ keeps the starting value during a slide, and the target holds from the end on, even
  // before Set settles it. From 50 to 100 over 1000 ms, 500 ms in gives 50 + 50 * 0.5 = 75.
  if (now_ms >= start_ms_ + duration_ms_) return target_;
  float done = static_cast<float>(now_ms - start_ms_) / static_cast<float>(duration_ms_);
  return value_ + (target_ - value_) * done;
}

// Not recursive: a method that holds it must not call another that locks. The acquire pairs with
// the release in Unlock, so the mixer's thread sees a slide's fields as a consistent set.
void Voice::Lock() const {
  while (lock_.test_and_set(std::memory_order_acquire)) {
  }
}

void Voice::Unlock() const { lock_.clear(std::memory_order_release); }

void Voice::SetVolume(float volume) {
  Lock();
  volume_.Set(volume);
  Unlock();
}

void Voice::SetPan(float pan) {
  Lock();
  pan_.Set(pan);
  Unlock();
}

void Voice::SlideVolume(float target, uint64_t now_ms, uint64_t duration_ms) {
  Lock();
  volume_.SlideTo(target, now_ms, duration_ms);
  Unlock();
}

void Voice::SlidePan(float target, uint64_t now_ms, uint64_t duration_ms) {
  Lock();
  pan_.SlideTo(target, now_ms, duration_ms);
  Unlock();
}

float Voice::Volume(uint64_t now_ms) const {
  Lock();
  float value = volume_.At(now_ms);
  Unlock();
  return value;
}

float Voice::Pan(uint64_t now_ms) const {
  Lock();
  float value = pan_.At(now_ms);
  Unlock();
  return value;
}

DWORD Voice::Sliding(uint64_t now_ms) const {
  Lock();
  DWORD bits = (volume_.Sliding(now_ms) ? BASS_SLIDE_VOL : 0) | (pan_.Sliding(now_ms) ? BASS_SLIDE_PAN : 0);
  Unlock();
  return bits;
}

// Samples are interleaved left, right, and `count` covers both sides. One gain serves the whole
// buffer, so slides advance in steps of a buffer. Volume 50 under group volume 40 gives 0.2; pan
// 30 then lowers the left side to 0.14 and leaves the right at 0.2.
void Voice::Apply(int16_t* samples, int count, uint64_t now_ms) {
  Lock();
  float volume = volume_.At(now_ms);
  float pan = pan_.At(now_ms);
  Unlock();
  float gain = volume / 100.0f * static_cast<float>(Output::GroupVolume(group_).load()) / 100.0f;
  float left = gain * (pan > 0 ? (100.0f - pan) / 100.0f : 1.0f);
  float right = gain * (pan < 0 ? (100.0f + pan) / 100.0f : 1.0f);
  if (left == 1.0f && right == 1.0f) return;
  for (int i = 0; i + 1 < count; i += 2) {
    samples[i] = static_cast<int16_t>(static_cast<float>(samples[i]) * left);
    samples[i + 1] = static_cast<int16_t>(static_cast<float>(samples[i + 1]) * right);
  }
}

std::atomic<int>& Output::GroupVolume(VolumeGroup group) {
  return group == VolumeGroup::kSample ? g_sample_volume : g_stream_volume;
}

std::atomic<int>& Output::MusicVolume() { return g_music_volume; }

bool Output::OpenDefaultMixer() {
  const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (chosen != nullptr && *chosen != 0) return OpenMixer(nullptr);
  RouteAlsaReports();
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) drivers.emplace_back(SDL_GetAudioDriver(i));
  // No value means give up here, and Open falls back to the dummy driver; an empty string leaves
  // the choice to SDL.
  const std::optional<std::string> list = DefaultOutputDrivers(drivers, AlsaOutputOpens());
  if (!list) return false;
  return OpenMixer(list->empty() ? nullptr : list->c_str());
}

bool Output::OpenMixer(const char* driver) {
  std::string saved;
  const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  bool had_hint = previous != nullptr;
  // Copied because setting the hint below replaces the string SDL returned.
  if (had_hint) saved = previous;
  if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  RouteAlsaReports();
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver != nullptr) {
    if (had_hint) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, saved.c_str(), SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (!started) return false;
  const char* opened = SDL_GetCurrentAudioDriver();
  // Taken from the driver that really opened, so a dummy driver chosen by the hint rests too.
  // OpenDevice reads it for the buffer size, so it must be set first.
  rests_ = opened != nullptr && std::string(opened) == "dummy";
  if (!OpenDevice()) {
    rests_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_MID | MIX_INIT_OPUS);
  return true;
}

bool Output::OpenDevice() {
  const int chunk = rests_ ? kSilentChunkFrames : kChunkFrames;
  if (Mix_OpenAudioDevice(static_cast<int>(rate_), AUDIO_S16SYS, 2, chunk, nullptr, 0) != 0) return false;
  // Needed at each opening: closing the mixer drops its channels, and its default is fewer than
  // g_voices has slots.
  Mix_AllocateChannels(kMixChannels);
  Mix_ChannelFinished(&Output::OnFinished);
  device_open_ = true;
  return true;
}

void Output::CloseDevice() {
  if (!device_open_) return;
  // Detached first, so that halting the channels neither marks voices finished nor notes the
  // device idle again.
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  device_open_ = false;
}

bool Output::Open(int device, DWORD rate) {
  if (open_) return false;
  rate_ = rate != 0 ? rate : kDefaultRate;
  g_output = this;
  if (device == BASS_DEVICE_NOSOUND) {
    open_ = OpenMixer("dummy");
    can_play_ = false;
  } else {
    open_ = OpenDefaultMixer() || OpenMixer("dummy");
    can_play_ = open_;
  }
  if (open_ && rests_) {
    rest_stop_ = false;
    rester_ = std::thread([this] { RestWhenIdle(); });
    NoteIdle();
  }
  if (!open_) g_output = nullptr;
  // Device 0 succeeds even without a mixer, since WAV data decodes without one.
  return device == BASS_DEVICE_NOSOUND || open_;
}

void Output::Close() {
  if (rester_.joinable()) {
    {
      // Set under the lock so the thread cannot miss it between its check and its wait. The join
      // is possible with the library's lock held, because TryRest does not block on it.
      std::lock_guard<std::mutex> guard(rest_lock_);
      rest_stop_ = true;
    }
    rest_changed_.notify_all();
    rester_.join();
  }
  if (!open_) return;
  CloseDevice();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  for (auto& voice : g_voices) voice.store(nullptr);
  open_ = false;
  can_play_ = false;
  rests_ = false;
  g_output = nullptr;
}

bool Output::Wake() {
  if (!open_) return false;
  if (device_open_) return true;
  if (!OpenDevice()) return false;
  NoteIdle();  // rests again unless something plays by then
  return true;
}

void Output::NoteIdle() {
  if (!rests_) return;
  {
    std::lock_guard<std::mutex> guard(rest_lock_);
    ++idle_notes_;
  }
  rest_changed_.notify_all();
}

// `seen` is the last note dealt with. A note that arrives during the second's wait differs from it
// and starts another round; a failed TryRest leaves it unchanged, which retries a second later.
void Output::RestWhenIdle() {
  std::unique_lock<std::mutex> lock(rest_lock_);
  uint64_t seen = 0;
  for (;;) {
    rest_changed_.wait(lock, [&] { return rest_stop_ || idle_notes_ != seen; });
    if (rest_stop_) return;
    const uint64_t note = idle_notes_;
    if (rest_changed_.wait_for(lock, kRestAfter, [&] { return rest_stop_; })) return;
    // Released because closing the device takes the mixer's lock, while OnFinished, called under
    // that lock, takes rest_lock_ through NoteIdle.
    lock.unlock();
    const bool done = TryRest();
    lock.lock();
    if (done) seen = note;
  }
}

bool Output::TryRest() {
  std::unique_lock<std::recursive_mutex> library(library_lock_, std::try_to_lock);
  if (!library.owns_lock()) return false;
  // Paused channels count as playing: they go on at once when resumed.
  if (device_open_ && Mix_Playing(-1) == 0) CloseDevice();
  return true;
}

int Output::Play(Voice* voice, Mix_Chunk* chunk, bool loop) {
  if (!CanPlay() || !Wake()) return -1;
  for (int channel = 0; channel < kMixChannels; ++channel) {
    Voice* expected = nullptr;
    if (!g_voices[channel].compare_exchange_strong(expected, voice)) continue;
    voice->finished_.store(false);
    // Registered before playing, so the first buffer is already scaled and counted.
    if (Mix_RegisterEffect(channel, &Output::OnEffect, nullptr, voice) == 0 ||
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
      Mix_UnregisterAllEffects(channel);
      g_voices[channel].store(nullptr);
      return -1;
    }
    return channel;
  }
  return -1;
}

void Output::Halt(int channel) {
  // The range check also keeps -1 out, which the mixer would take as all channels.
  if (channel < 0 || channel >= kMixChannels) return;
  if (device_open_) Mix_HaltChannel(channel);
  // Cleared after the halt, so OnFinished still finds the voice during it.
  g_voices[channel].store(nullptr);
}

void Output::Pause(int channel) {
  if (device_open_ && channel >= 0 && channel < kMixChannels) Mix_Pause(channel);
}

void Output::Resume(int channel) {
  if (device_open_ && channel >= 0 && channel < kMixChannels) Mix_Resume(channel);
}

void Output::Release(int channel) {
  if (channel >= 0 && channel < kMixChannels) g_voices[channel].store(nullptr);
}

void Output::OnEffect(int, void* stream, int length, void* data) {
  Voice* voice = static_cast<Voice*>(data);
  // Bytes to 16-bit samples: 4096 bytes are 2048 samples, or 1024 stereo frames.
  voice->Apply(static_cast<int16_t*>(stream), length / 2, platform::clock::NowMs());
  voice->mixed_.fetch_add(static_cast<uint64_t>(length), std::memory_order_acq_rel);
}

void Output::OnFinished(int channel) {
  if (channel < 0 || channel >= kMixChannels) return;
  if (Voice* voice = g_voices[channel].load()) voice->finished_.store(true, std::memory_order_release);
  if (Output* output = g_output.load()) output->NoteIdle();
}

}  // namespace bass
