/*
 * Wraps the BASS sound library for effects, streams and MOD music behind functions that do
 * nothing, or answer 0, FALSE or -1, while the library is not loaded. One settings record holds
 * the switch, the output rate, the three volumes and the music entry points; volumes set early are
 * kept there and handed over when LoadSoundModule succeeds. Loading, effects and streams go
 * through the shared core, while music is called here through pointers bound from the same
 * library. Each entry point is tested before its call, since a library may lack some exports.
 */
#include "doudizhu/engine/sound/sound.h"

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/pack/file_data.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "platform/kernel/module.h"

namespace doudizhu::engine {
namespace {

constexpr DWORD kMusicLoadFlags = 0x28000;  // prescan, reset position
constexpr DWORD kMusicAmplify = 0;
constexpr DWORD kMusicChannelVolume = 0x100;
constexpr DWORD kMusicInstrumentVolume = 0x200;

// The reader table wants a function returning void*, and a pointer to LoadFileData, which returns
// a byte pointer, does not convert to that type.
void* ReadFileData(const char* name, DWORD* size) { return LoadFileData(name, size); }

// The core's texts, written to this engine's log.
const ::engine::SoundLogTexts kTexts = [] {
  ::engine::SoundLogTexts texts = ::engine::kSoundLogTexts;
  // The rest of the core's table is copied as it stands; this one replacement sends the core's
  // messages to the engine's log.
  texts.writeLog = LogMessage;
  return texts;
}();
// The two functions belong together: a block obtained through the first is to be given back
// through the second.
const ::engine::SoundFileReader kReader = {ReadFileData, FreeFileData};

// The MOD-music entry points, bound when the library exports them.
struct MusicFunctions {
  // Null means that the library is not loaded or lacks this export, so callers test the pointer
  // first.
  DWORD (*MusicLoad)(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags, DWORD freq) = nullptr;
  BOOL (*MusicFree)(DWORD music) = nullptr;
  DWORD (*MusicGetOrders)(DWORD music) = nullptr;
  DWORD (*MusicGetOrderPosition)(DWORD music) = nullptr;
  DWORD (*MusicSetAttribute)(DWORD music, DWORD attribute, DWORD value) = nullptr;
  DWORD (*MusicGetAttribute)(DWORD music, DWORD attribute) = nullptr;
};

// Outlives the library: unloading clears the music table alone, so the rate and volumes apply
// again at the next load.
struct SoundSettings {
  BOOL enabled = FALSE;
  HWND owner = 0;
  DWORD frequency = 44100;
  DWORD effect_volume = 100;
  DWORD stream_volume = 100;
  DWORD music_volume = 100;
  MusicFunctions music;
};

SoundSettings g_settings;

const ::engine::SoundFunctions* Bass() { return ::engine::GetSoundFunctions(); }

// GetProcAddress gives null for a missing export, and that null is stored, so the slot itself
// tells whether the call exists.
template <typename T>
void Bind(HMODULE module, const char* name, T* slot) {
  *slot = reinterpret_cast<T>(GetProcAddress(module, name));
}

// Packs the order into the low 16 bits and the row into the 15 above, with the top bit marking an
// order position instead of a byte offset. Order 3, row 16 becomes 0x80100003.
DWORD MakeMusicPosition(int order, int row) {
  return (static_cast<DWORD>(order) & 0xFFFF) | (static_cast<DWORD>(row) & 0x7FFF) << 16 | 0x80000000u;
}

// Changes the loop bit alone and hands the channel's other flags back as they were read. The
// library must be loaded, because the function table is used without a test.
void SetLoopFlag(DWORD channel, BOOL loop) {
  const auto* f = Bass();
  BASS_CHANNELINFO info{};
  if (f->ChannelGetInfo) f->ChannelGetInfo(channel, &info);
  DWORD flags = loop ? info.flags | BASS_SAMPLE_LOOP : info.flags & ~BASS_SAMPLE_LOOP;
  if (f->ChannelSetFlags) f->ChannelSetFlags(channel, flags);
}

// The channel's default rate, not one set later, and 0 when the library can't tell. Callers check
// first that the library is loaded.
DWORD ChannelFrequency(DWORD channel) {
  BASS_CHANNELINFO info{};
  if (Bass()->ChannelGetInfo) Bass()->ChannelGetInfo(channel, &info);
  return info.freq;
}

// The bytes of a music source: a file read whole, or the caller's block.
struct MusicBytes {
  // The size decides what the source is: non-zero means a block in memory, zero means that the
  // pointer is a file name. With a null source and size 0, data stays null.
  explicit MusicBytes(const void* source, DWORD given) {
    if (given != 0) {
      data = source, size = given;
    } else if (source != nullptr) {
      owned = LoadFileData(static_cast<const char*>(source), &size);
      data = owned;
    }
  }
  // For a caller's block owned is still null, so that block stays the caller's to free.
  ~MusicBytes() { FreeFileData(owned); }
  const void* data = nullptr;
  DWORD size = 0;
  uint8_t* owned = nullptr;
};

}  // namespace

// The switch is read when loading; clearing it later does not silence or unload a library already
// in use.
void SetSoundEnabled(BOOL enabled) { g_settings.enabled = enabled; }
BOOL IsSoundEnabled() { return g_settings.enabled; }
void SetSoundOwnerWindow(HWND window) { g_settings.owner = window; }
bool IsSoundModuleLoaded() { return Bass() != nullptr; }

// TRUE also covers sound being switched off and a library already loaded, so it does not prove
// that calls will sound; IsSoundModuleLoaded tells that.
BOOL LoadSoundModule(const char* name) {
  if (!g_settings.enabled || Bass() != nullptr) return TRUE;
  // The library is looked for in the program's folder only.
  const char* file = name != nullptr && name[0] != 0 ? name : "BASS.DLL";
  const char* path = CompleteEnginePath(file);
  if (path == nullptr) {
    LogMessage(0, kTexts.missingModule, file);
    return FALSE;
  }
  // The rate is handed over here, which is why SetSoundFrequency ignores changes once the library
  // is loaded.
  if (!::engine::LoadSoundModule(path, g_settings.frequency, kTexts, g_settings.owner)) return FALSE;
  HMODULE module = ::engine::GetSoundModuleHandle();
  MusicFunctions& m = g_settings.music;
  Bind(module, "BASS_MusicLoad", &m.MusicLoad);
  Bind(module, "BASS_MusicFree", &m.MusicFree);
  Bind(module, "BASS_MusicGetOrders", &m.MusicGetOrders);
  Bind(module, "BASS_MusicGetOrderPosition", &m.MusicGetOrderPosition);
  Bind(module, "BASS_MusicSetAttribute", &m.MusicSetAttribute);
  Bind(module, "BASS_MusicGetAttribute", &m.MusicGetAttribute);
  // Volumes chosen before the load were merely stored, so they reach the library here.
  if (Bass()->SetConfig) {
    Bass()->SetConfig(BASS_CONFIG_GVOL_SAMPLE, g_settings.effect_volume);
    Bass()->SetConfig(BASS_CONFIG_GVOL_STREAM, g_settings.stream_volume);
    Bass()->SetConfig(BASS_CONFIG_GVOL_MUSIC, g_settings.music_volume);
  }
  return TRUE;
}

void UnloadSoundModule() {
  ::engine::UnloadSoundModule();
  // The pointers lead into the library's code and must not be called once it is gone; null makes
  // the music functions fall back to their quiet answers.
  g_settings.music = MusicFunctions{};
}

void SetSoundFrequency(DWORD frequency) {
  if (Bass() == nullptr) g_settings.frequency = frequency;
}
DWORD GetSoundFrequency() { return g_settings.frequency; }

namespace {
// Answers 0 without the library; the setters have stored the volume by then, so it is not lost.
DWORD ApplyVolume(DWORD option, DWORD volume) {
  return Bass() != nullptr && Bass()->SetConfig ? Bass()->SetConfig(option, volume) : 0;
}
}  // namespace

DWORD SetEffectVolume(DWORD volume) {
  g_settings.effect_volume = volume;
  return ApplyVolume(BASS_CONFIG_GVOL_SAMPLE, volume);
}
DWORD SetStreamVolume(DWORD volume) {
  g_settings.stream_volume = volume;
  return ApplyVolume(BASS_CONFIG_GVOL_STREAM, volume);
}
void SetMusicVolume(DWORD volume) {
  g_settings.music_volume = volume;
  ApplyVolume(BASS_CONFIG_GVOL_MUSIC, volume);
}
DWORD GetEffectVolume() { return g_settings.effect_volume; }
DWORD GetStreamVolume() { return g_settings.stream_volume; }
DWORD GetMusicVolume() { return g_settings.music_volume; }

HSAMPLE LoadSoundEffect(const void* source, DWORD size) {
  if (Bass() == nullptr) return 0;
  // On the no-sound device nothing is read or decoded; the caller gets the placeholder handle
  // instead.
  if (::engine::IsOnNoSoundDevice()) return kSoundPlaceholder;
  return ::engine::LoadSoundEffect(source, size, kTexts, kReader);
}

void FreeSoundEffect(HSAMPLE sample) { ::engine::FreeSoundEffect(sample); }

HCHANNEL PlaySoundEffect(HSAMPLE sample) { return ::engine::PlaySoundEffect(sample); }

// The factor scales the sample's own rate: 44100 with 0.5 plays at 22050. The attributes and the
// loop flag are set before the start, so the first sound heard already has them.
HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int volume, int pan, float frequency_factor, BOOL loop) {
  const auto* f = Bass();
  if (f == nullptr || !f->SampleGetChannel) return 0;
  BASS_SAMPLE info{};
  if (f->SampleGetInfo) f->SampleGetInfo(sample, &info);
  // FALSE lets the library reuse a channel of this sample that is already playing when no free one
  // is left.
  HCHANNEL channel = f->SampleGetChannel(sample, FALSE);
  if (f->ChannelSetAttributes)
    f->ChannelSetAttributes(channel, static_cast<int>(info.freq * frequency_factor), volume, pan);
  if (f->ChannelSetFlags) f->ChannelSetFlags(channel, loop ? BASS_SAMPLE_LOOP : 0);
  if (f->ChannelPlay) f->ChannelPlay(channel, TRUE);
  return channel;
}

// Even a file is handed over as memory, so music takes the same file loader as everything else.
// BASS does not need the memory after loading, so the file's bytes can go when this function
// returns.
DWORD LoadMusic(const void* source, DWORD size) {
  if (Bass() == nullptr) return 0;
  MusicBytes bytes(source, size);
  DWORD music = bytes.data != nullptr && g_settings.music.MusicLoad
                    ? g_settings.music.MusicLoad(TRUE, bytes.data, 0, bytes.size, kMusicLoadFlags, 0)
                    : 0;
  if (music == 0) {
    // Size 0 means that source is a file name and can be printed as text; a memory block must not
    // be, as it need not end in a zero.
    if (size == 0)
      LogMessage(0, "Can't load music! filename = %s", source ? static_cast<const char*>(source) : "");
    else
      LogMessage(0, "Can't load music! memory size = %d", static_cast<int>(size));
  }
  return music;
}

void FreeMusic(DWORD music) {
  if (Bass() != nullptr && g_settings.music.MusicFree) g_settings.music.MusicFree(music);
}

// An order or row of -1 keeps the current one, so -1 for both continues where the music stands.
// Without the position export the current place counts as order 0, row 0.
DWORD PlayMusic(DWORD music, BOOL loop, int volume, int order, int row) {
  const auto* f = Bass();
  if (f == nullptr) return 0;
  DWORD position = g_settings.music.MusicGetOrderPosition ? g_settings.music.MusicGetOrderPosition(music) : 0;
  if (order == -1) order = static_cast<int>(position & 0xFFFF);
  if (row == -1) row = static_cast<int>(position >> 16);
  if (f->ChannelSetPosition) f->ChannelSetPosition(music, MakeMusicPosition(order, row));
  // Sets the default rate again, undoing an earlier SetChannelFrequency, and puts the pan in the
  // middle.
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(music, static_cast<int>(ChannelFrequency(music)), volume, 0);
  SetLoopFlag(music, loop);
  // FALSE keeps the position set above; a restart would throw it away.
  if (f->ChannelPlay) f->ChannelPlay(music, FALSE);
  return music;
}

namespace {
void SetMusicAttribute(DWORD music, DWORD attribute, DWORD value) {
  if (Bass() != nullptr && g_settings.music.MusicSetAttribute)
    g_settings.music.MusicSetAttribute(music, attribute, value);
}
// Without the library or the export the answer is -1, the same number the library's own error
// value becomes as an int.
int GetMusicAttribute(DWORD music, DWORD attribute) {
  if (Bass() == nullptr || !g_settings.music.MusicGetAttribute) return -1;
  return static_cast<int>(g_settings.music.MusicGetAttribute(music, attribute));
}
}  // namespace

void SetMusicAmplify(DWORD music, DWORD value) { SetMusicAttribute(music, kMusicAmplify, value); }
int GetMusicAmplify(DWORD music) { return GetMusicAttribute(music, kMusicAmplify); }
void SetMusicInstrumentVolume(DWORD music, DWORD instrument, DWORD volume) {
  // Instruments are numbered upwards from the base, so instrument 3 is attribute 0x203.
  SetMusicAttribute(music, kMusicInstrumentVolume + instrument, volume);
}
int GetMusicInstrumentVolume(DWORD music, DWORD instrument) {
  return GetMusicAttribute(music, kMusicInstrumentVolume + instrument);
}
void SetMusicChannelVolume(DWORD music, DWORD channel, DWORD volume) {
  // Channel numbers have to stay below 0x100: channel 0x100 would give 0x200, which is the volume
  // of instrument 0.
  SetMusicAttribute(music, kMusicChannelVolume + channel, volume);
}
int GetMusicChannelVolume(DWORD music, DWORD channel) { return GetMusicAttribute(music, kMusicChannelVolume + channel); }

int GetMusicOrderCount(DWORD music) {
  if (Bass() == nullptr || !g_settings.music.MusicGetOrders) return -1;
  return static_cast<int>(g_settings.music.MusicGetOrders(music));
}

void SetMusicPosition(DWORD music, int order, int row) {
  if (Bass() != nullptr && Bass()->ChannelSetPosition) Bass()->ChannelSetPosition(music, MakeMusicPosition(order, row));
}

// On FALSE neither output is touched. Either pointer may be null when the caller wants just one
// half of the position.
BOOL GetMusicPosition(DWORD music, int* order, int* row) {
  if (Bass() == nullptr || !g_settings.music.MusicGetOrderPosition) return FALSE;
  DWORD position = g_settings.music.MusicGetOrderPosition(music);
  if (position == BASS_DWORD_ERROR) return FALSE;
  if (order != nullptr) *order = static_cast<int>(position & 0xFFFF);
  if (row != nullptr) *row = static_cast<int>(position >> 16);
  return TRUE;
}

HSTREAM LoadSoundStream(const void* source, DWORD size) {
  if (Bass() == nullptr) return 0;
  if (::engine::IsOnNoSoundDevice()) return kSoundPlaceholder;
  return ::engine::LoadSoundStream(source, size, kTexts, kReader);
}

void FreeSoundStream(HSTREAM stream) { ::engine::FreeSoundStream(stream); }

// Unlike PlayMusic this starts from the beginning. The handle comes back whether or not the
// library managed to play it.
HSTREAM PlaySoundStream(HSTREAM stream, BOOL loop, int volume) {
  const auto* f = Bass();
  if (f == nullptr) return 0;
  if (f->ChannelSetAttributes) f->ChannelSetAttributes(stream, static_cast<int>(ChannelFrequency(stream)), volume, 0);
  SetLoopFlag(stream, loop);
  if (f->ChannelPlay) f->ChannelPlay(stream, TRUE);
  return stream;
}

void SetChannelPan(DWORD channel, int pan) {
  if (Bass() != nullptr && Bass()->ChannelSetAttributes)
    Bass()->ChannelSetAttributes(channel, BASS_KEEP_FREQ, BASS_KEEP_VOLUME, pan);
}

void SetChannelVolume(DWORD channel, int volume) {
  if (Bass() != nullptr && Bass()->ChannelSetAttributes)
    Bass()->ChannelSetAttributes(channel, BASS_KEEP_FREQ, volume, BASS_KEEP_PAN);
}

// The factor applies to the default rate, so calls don't add up: 2.0 twice is still double speed,
// and 1.0 restores the normal rate.
void SetChannelFrequency(DWORD channel, float factor) {
  if (Bass() == nullptr || !Bass()->ChannelSetAttributes) return;
  Bass()->ChannelSetAttributes(channel, static_cast<int>(ChannelFrequency(channel) * factor), BASS_KEEP_VOLUME,
                               BASS_KEEP_PAN);
}

// A factor of exactly -1 leaves the rate alone. Volume and pan pass through unchanged, and the
// time is turned into whole milliseconds, so 1.5 becomes 1500.
void SlideChannel(DWORD channel, float seconds, int volume, int pan, float frequency_factor) {
  if (Bass() == nullptr || !Bass()->ChannelSlideAttributes) return;
  int frequency =
      frequency_factor == -1.0f ? BASS_KEEP_FREQ : static_cast<int>(ChannelFrequency(channel) * frequency_factor);
  Bass()->ChannelSlideAttributes(channel, frequency, volume, pan, static_cast<DWORD>(seconds * 1000));
}

DWORD IsChannelSliding(DWORD channel) {
  return Bass() != nullptr && Bass()->ChannelIsSliding ? Bass()->ChannelIsSliding(channel) : 0;
}

void PauseChannel(DWORD channel) {
  if (Bass() != nullptr && Bass()->ChannelPause) Bass()->ChannelPause(channel);
}
void StopChannel(DWORD channel) {
  if (Bass() != nullptr && Bass()->ChannelStop) Bass()->ChannelStop(channel);
}
void ResumeChannel(DWORD channel) {
  // FALSE goes on from where the channel was paused.
  if (Bass() != nullptr && Bass()->ChannelPlay) Bass()->ChannelPlay(channel, FALSE);
}

// Paused and stalled channels count as not playing.
BOOL IsChannelPlaying(DWORD channel) {
  return Bass() != nullptr && Bass()->ChannelIsActive && Bass()->ChannelIsActive(channel) == BASS_ACTIVE_PLAYING;
}

// The library measures in bytes of decoded sound, so the length is converted to seconds with the
// channel's own format. -1.0 means that the needed calls are not there.
double GetChannelLength(DWORD channel) {
  const auto* f = Bass();
  if (f == nullptr || !f->ChannelGetLength || !f->ChannelBytes2Seconds) return -1.0;
  return f->ChannelBytes2Seconds(channel, f->ChannelGetLength(channel));
}

double GetChannelPosition(DWORD channel) {
  const auto* f = Bass();
  if (f == nullptr || !f->ChannelGetPosition || !f->ChannelBytes2Seconds) return -1.0;
  return f->ChannelBytes2Seconds(channel, f->ChannelGetPosition(channel));
}

void SetChannelPosition(DWORD channel, float seconds) {
  const auto* f = Bass();
  if (f == nullptr || !f->ChannelSetPosition || !f->ChannelSeconds2Bytes) return;
  f->ChannelSetPosition(channel, f->ChannelSeconds2Bytes(channel, seconds));
}

void PauseAllSound() {
  if (Bass() != nullptr && Bass()->Pause) Bass()->Pause();
}
void ResumeAllSound() {
  if (Bass() != nullptr && Bass()->Start) Bass()->Start();
}
void StopAllSound() {
  if (Bass() == nullptr) return;
  if (Bass()->Stop) Bass()->Stop();
  // Stopping halts the output itself, so it is started again at once; otherwise sounds played
  // later would stay silent.
  if (Bass()->Start) Bass()->Start();
}

}  // namespace doudizhu::engine
