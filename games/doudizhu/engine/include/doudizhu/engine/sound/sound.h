// Sound of the engine through the audio library (version 2.3) loaded at run
// time: the core's binding, loaders and effect decoding, with this engine's
// settings (sound switch, owner window, output frequency, three global
// volumes), its placeholder handles on the no-sound device and its flat
// channel and music calls. Files are read with LoadFileData (disk, then the
// attached packs). Every call does nothing harmful without the library and
// returns its "nothing" value. The MOD-music entry points are bound only
// when the library exports them.
#pragma once

#include "engine/sound/sound.h"
#include "platform/wintypes.h"

namespace doudizhu::engine {

// The handle effects and streams load as on the no-sound device.
inline constexpr DWORD kSoundPlaceholder = 1;

// Set by the engine's start: the switch (0 makes LoadSoundModule a no-op)
// and the window handed to the library.
void SetSoundEnabled(BOOL enabled);
BOOL IsSoundEnabled();
void SetSoundOwnerWindow(HWND window);

// 1 when sound is off or the library is loaded (also on the no-sound
// device after "Sound system init failed, using no sound!"); 0 when the
// library is missing or not version 2.3. Null or empty: "BASS.DLL".
BOOL LoadSoundModule(const char* name);
void UnloadSoundModule();
bool IsSoundModuleLoaded();

// Only while the library is not loaded.
void SetSoundFrequency(DWORD frequency);
DWORD GetSoundFrequency();
// Stored, and applied when loaded (the library's answer; 0 when not).
DWORD SetEffectVolume(DWORD volume);
DWORD SetStreamVolume(DWORD volume);
void SetMusicVolume(DWORD volume);
DWORD GetEffectVolume();
DWORD GetStreamVolume();
DWORD GetMusicVolume();

// Size 0: a file name; otherwise a block of `size` bytes (never freed here).
HSAMPLE LoadSoundEffect(const void* source, DWORD size);
void FreeSoundEffect(HSAMPLE sample);
HCHANNEL PlaySoundEffect(HSAMPLE sample);
HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int volume, int pan, float frequency_factor, BOOL loop);

DWORD LoadMusic(const void* source, DWORD size);
void FreeMusic(DWORD music);
DWORD PlayMusic(DWORD music, BOOL loop, int volume, int order, int row);
void SetMusicAmplify(DWORD music, DWORD value);
int GetMusicAmplify(DWORD music);
void SetMusicInstrumentVolume(DWORD music, DWORD instrument, DWORD volume);
int GetMusicInstrumentVolume(DWORD music, DWORD instrument);
void SetMusicChannelVolume(DWORD music, DWORD channel, DWORD volume);
int GetMusicChannelVolume(DWORD music, DWORD channel);
int GetMusicOrderCount(DWORD music);
void SetMusicPosition(DWORD music, int order, int row);
BOOL GetMusicPosition(DWORD music, int* order, int* row);

// A stream read from a file keeps its bytes until it is freed; one made
// from the caller's block plays that block, which stays the caller's.
HSTREAM LoadSoundStream(const void* source, DWORD size);
void FreeSoundStream(HSTREAM stream);
HSTREAM PlaySoundStream(HSTREAM stream, BOOL loop, int volume);

void SetChannelPan(DWORD channel, int pan);
void SetChannelVolume(DWORD channel, int volume);
void SetChannelFrequency(DWORD channel, float factor);
// Factor -1.0 keeps the frequency; the time is in seconds.
void SlideChannel(DWORD channel, float seconds, int volume, int pan, float frequency_factor);
DWORD IsChannelSliding(DWORD channel);
void PauseChannel(DWORD channel);
void StopChannel(DWORD channel);
void ResumeChannel(DWORD channel);
BOOL IsChannelPlaying(DWORD channel);
// Seconds; -1.0 without the library.
double GetChannelLength(DWORD channel);
double GetChannelPosition(DWORD channel);
void SetChannelPosition(DWORD channel, float seconds);
void PauseAllSound();
void ResumeAllSound();
void StopAllSound();

}  // namespace doudizhu::engine
