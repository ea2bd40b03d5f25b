// This generation's sound calls on the core's binding.
#include "tilematch/engine/sound/sound.h"

#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace tilematch::engine {
namespace {

// Forwards sound calls to the shared ::engine binding and hands it this generation's log writer
// and file reader. Bass() returns the binding's function table, and LoadSoundModule has to succeed
// before the effect, stream and channel calls do anything: while the table is null they return 0
// or FALSE, or do nothing. Single functions in the table are tested as well, so a missing one
// skips its step.
constexpr DWORD kConfigSampleVolume = 4;
constexpr DWORD kConfigStreamVolume = 5;
constexpr DWORD kConfigMusicVolume = 6;

// Formats here and passes the result on through "%s", so a percent sign in the finished text is
// not read as a format again. Text beyond 1023 characters is cut.
int LogLine(int level, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  WriteLog(level, "%s", text);
  return 1;
}

// The core's lines, written to this generation's log.
::engine::SoundLogTexts Texts() {
  ::engine::SoundLogTexts texts = ::engine::kSoundLogTexts;
  texts.writeLog = &LogLine;
  return texts;
}

void* ReadFile(const char* name, DWORD* size) { return LoadDiskFile(name, size); }

// Releases what ReadFile returned, so the two have to stay on the same allocator.
void FreeFile(void* bytes) { std::free(bytes); }

constexpr ::engine::SoundFileReader kReader{&ReadFile, &FreeFile};

const ::engine::SoundFunctions* Bass() { return ::engine::GetSoundFunctions(); }

}  // namespace

BOOL LoadSoundModule(const char* name, DWORD frequency) {
  // With a module already loaded, the name and frequency of this call are ignored.
  if (Bass() != nullptr) return TRUE;
  if (!::engine::LoadSoundModule(name, frequency, Texts())) return FALSE;
  // The core sets the sample and stream volumes; this generation also the
  // music volume.
  if (const auto* f = Bass(); f != nullptr && f->SetConfig) f->SetConfig(kConfigMusicVolume, 100);
  return TRUE;
}

void UnloadSoundModule() { ::engine::UnloadSoundModule(); }

HSAMPLE LoadSoundEffect(const void* source, DWORD size) {
  return Bass() != nullptr ? ::engine::LoadSoundEffect(source, size, Texts(), kReader) : 0;
}

void FreeSoundEffect(HSAMPLE sample) {
  if (Bass() != nullptr) ::engine::FreeSoundEffect(sample);
}

HCHANNEL PlaySoundEffect(HSAMPLE sample) { return Bass() != nullptr ? ::engine::PlaySoundEffect(sample) : 0; }

HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int32_t volume, int32_t pan, float factor, BOOL loop) {
  const auto* f = Bass();
  if (f == nullptr || !f->SampleGetChannel) return 0;
  BASS_SAMPLE info{};
  if (f->SampleGetInfo) f->SampleGetInfo(sample, &info);
  // FALSE lets BASS reuse one of the sample's existing channels instead of insisting on a new one.
  HCHANNEL channel = f->SampleGetChannel(sample, FALSE);
  // Scales the sample's own rate: 44100 with a factor of 0.5 plays at 22050. The record starts
  // zeroed, so without SampleGetInfo the result is 0.
  const auto frequency = static_cast<int>(static_cast<float>(static_cast<uint32_t>(info.freq)) * factor);
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(channel, frequency, volume, pan);
  if (f->ChannelSetFlags) f->ChannelSetFlags(channel, loop ? BASS_SAMPLE_LOOP : 0);
  if (f->ChannelPlay) f->ChannelPlay(channel, TRUE);
  return channel;
}

HSTREAM LoadSoundStream(const void* source, DWORD size) {
  return Bass() != nullptr ? ::engine::LoadSoundStream(source, size, Texts(), kReader) : 0;
}

void FreeSoundStream(HSTREAM stream) {
  if (Bass() != nullptr) ::engine::FreeSoundStream(stream);
}

HSTREAM PlaySoundStream(HSTREAM stream, BOOL loop, int32_t volume) {
  const auto* f = Bass();
  if (f == nullptr) return 0;
  BASS_CHANNELINFO info{};
  if (f->ChannelGetInfo) f->ChannelGetInfo(stream, &info);
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(stream, static_cast<int>(info.freq), volume, 0);
  // Swaps the loop bit alone and keeps the stream's other flags as read above.
  if (f->ChannelSetFlags) f->ChannelSetFlags(stream, (info.flags & ~BASS_SAMPLE_LOOP) | (loop ? BASS_SAMPLE_LOOP : 0));
  if (f->ChannelPlay) f->ChannelPlay(stream, TRUE);
  return stream;
}

BOOL PauseChannel(DWORD channel) {
  const auto* f = Bass();
  return f != nullptr && f->ChannelPause ? f->ChannelPause(channel) : FALSE;
}

BOOL ResumeChannel(DWORD channel) {
  const auto* f = Bass();
  // FALSE tells BASS not to restart, so playback goes on from where it paused; the play functions
  // above pass TRUE to begin at the start.
  return f != nullptr && f->ChannelPlay ? f->ChannelPlay(channel, FALSE) : FALSE;
}

}  // namespace tilematch::engine
