// The sound module of this generation over the core's binding of the audio
// library: the core's loaders with this generation's log and file reads,
// three global volumes, and the extended play, pause and resume calls.
#pragma once

#include "engine/sound/sound.h"

#include <cstdint>

namespace tilematch::engine {

// Loads the library (null or empty: "BASS.DLL"), version 2.3, starts the
// default output at `frequency` (else the no-sound device) and sets the
// sample, stream and music volumes to 100. 1 when loaded (also when it
// already was).
BOOL LoadSoundModule(const char* name, DWORD frequency);
void UnloadSoundModule();

// Size 0: `source` is a file name read with LoadDiskFile; else memory. 0
// without the library or on the no-sound device.
HSAMPLE LoadSoundEffect(const void* source, DWORD size);
void FreeSoundEffect(HSAMPLE sample);
HCHANNEL PlaySoundEffect(HSAMPLE sample);
// At the sample's default frequency times `factor` (truncated), with
// volume 0..100 and pan -100..100, looping when asked.
HCHANNEL PlaySoundEffectEx(HSAMPLE sample, int32_t volume, int32_t pan, float factor, BOOL loop);

// A stream made from a file keeps the file's bytes until it is freed; one
// made from memory plays the caller's block.
HSTREAM LoadSoundStream(const void* source, DWORD size);
void FreeSoundStream(HSTREAM stream);
// From the start at the stream's frequency, volume, pan 0; the loop flag
// set or cleared.
HSTREAM PlaySoundStream(HSTREAM stream, BOOL loop, int32_t volume);

BOOL PauseChannel(DWORD channel);
BOOL ResumeChannel(DWORD channel);

}  // namespace tilematch::engine
