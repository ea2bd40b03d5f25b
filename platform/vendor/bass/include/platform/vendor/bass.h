// The audio library's interface, version 2.3: samples (sounds held in
// memory, played on up to `max` channels each), streams (played or decoded
// as they are read) and the channels that play them. Handles are 32-bit
// values, 0 means failure. Byte counts and positions are in the channel's
// own sample format (frequency, channels, 8-bit / 16-bit / float).
//
// Programs load the library at run time by file name and bind these
// functions by name; `decltype(&BASS_Init)` gives the type to bind to.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

typedef uint64_t QWORD;
typedef DWORD HSAMPLE;
typedef DWORD HCHANNEL;
typedef DWORD HSTREAM;

// Version word: high 16 bits major.minor (0x0203 = 2.3).
inline constexpr DWORD BASS_VERSION_MAJOR_MINOR = 0x0203;

// Devices of BASS_Init: -1 the default output, 0 no sound, 1 the output.
inline constexpr int BASS_DEVICE_DEFAULT = -1;
inline constexpr int BASS_DEVICE_NOSOUND = 0;

// BASS_SetConfig / BASS_GetConfig options.
inline constexpr DWORD BASS_CONFIG_BUFFER = 0;        // playback buffer, ms
inline constexpr DWORD BASS_CONFIG_UPDATEPERIOD = 1;  // update period, ms
inline constexpr DWORD BASS_CONFIG_GVOL_SAMPLE = 4;   // global sample volume 0..100
inline constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;   // global stream volume 0..100
inline constexpr DWORD BASS_CONFIG_GVOL_MUSIC = 6;    // global music volume 0..100

// Sample, stream and channel flags.
inline constexpr DWORD BASS_SAMPLE_8BITS = 0x1;       // unsigned 8-bit data
inline constexpr DWORD BASS_SAMPLE_LOOP = 0x4;        // loop at the end
inline constexpr DWORD BASS_SAMPLE_FLOAT = 0x100;     // 32-bit float data
inline constexpr DWORD BASS_SAMPLE_OVER_VOL = 0x10000;  // all channels busy: take the quietest
inline constexpr DWORD BASS_SAMPLE_OVER_POS = 0x20000;  // all channels busy: take the longest playing
inline constexpr DWORD BASS_SAMPLE_OVER_DIST = 0x30000;
inline constexpr DWORD BASS_SAMPLE_OVER_MASK = 0x30000;
inline constexpr DWORD BASS_STREAM_DECODE = 0x200000;  // decoding only, read with BASS_ChannelGetData

// Channel kinds (BASS_CHANNELINFO::ctype).
inline constexpr DWORD BASS_CTYPE_SAMPLE = 1;
inline constexpr DWORD BASS_CTYPE_STREAM = 0x10000;

// BASS_ChannelIsActive results.
inline constexpr DWORD BASS_ACTIVE_STOPPED = 0;
inline constexpr DWORD BASS_ACTIVE_PLAYING = 1;
inline constexpr DWORD BASS_ACTIVE_STALLED = 2;
inline constexpr DWORD BASS_ACTIVE_PAUSED = 3;

// BASS_ChannelIsSliding bits.
inline constexpr DWORD BASS_SLIDE_FREQ = 1;
inline constexpr DWORD BASS_SLIDE_VOL = 2;
inline constexpr DWORD BASS_SLIDE_PAN = 4;

// "Leave unchanged" values of BASS_ChannelSetAttributes / SlideAttributes.
inline constexpr int BASS_KEEP_FREQ = -1;
inline constexpr int BASS_KEEP_VOLUME = -1;
inline constexpr int BASS_KEEP_PAN = -101;

// Error results of the QWORD and DWORD functions.
inline constexpr QWORD BASS_QWORD_ERROR = ~static_cast<QWORD>(0);
inline constexpr DWORD BASS_DWORD_ERROR = 0xFFFFFFFFu;

struct BASS_SAMPLE {
  DWORD freq;    // default playback rate
  DWORD volume;  // default volume 0..100
  int pan;       // default pan -100 (left) .. 100 (right)
  DWORD flags;
  DWORD length;  // bytes
  DWORD max;     // simultaneous playbacks
  DWORD origres; // bits per sample
  DWORD chans;
};

struct BASS_CHANNELINFO {
  DWORD freq;     // sample rate of the data
  DWORD chans;
  DWORD flags;
  DWORD ctype;    // BASS_CTYPE_SAMPLE or BASS_CTYPE_STREAM
  DWORD origres;  // bits per sample
};

#define BASS_EXPORT extern "C" __attribute__((visibility("default")))

BASS_EXPORT DWORD BASS_GetVersion();
// The calling thread's last call: 0 when it succeeded, -1 when it failed.
BASS_EXPORT int BASS_ErrorGetCode();
// Device 0 "No sound", 1 the output; null for any other number.
BASS_EXPORT const char* BASS_GetDeviceDescription(DWORD device);
BASS_EXPORT BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid);
BASS_EXPORT BOOL BASS_Free();
BASS_EXPORT BOOL BASS_Start();
BASS_EXPORT BOOL BASS_Pause();
BASS_EXPORT BOOL BASS_Stop();
// Result: the option's value after the call, or BASS_DWORD_ERROR.
BASS_EXPORT DWORD BASS_SetConfig(DWORD option, DWORD value);
BASS_EXPORT DWORD BASS_GetConfig(DWORD option);

BASS_EXPORT HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags);
// A sample of `length` bytes to be written by the caller: returns the buffer;
// BASS_SampleCreateDone then makes the sample of it.
BASS_EXPORT void* BASS_SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags);
BASS_EXPORT HSAMPLE BASS_SampleCreateDone();
BASS_EXPORT BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info);
BASS_EXPORT HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL only_new);
BASS_EXPORT BOOL BASS_SampleFree(HSAMPLE sample);

BASS_EXPORT HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
BASS_EXPORT BOOL BASS_StreamFree(HSTREAM stream);

BASS_EXPORT BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info);
// Null pointers are skipped.
BASS_EXPORT BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);
// freq 100..100000 (0 = the data's own rate), volume 0..100, pan -100..100;
// the BASS_KEEP_* values leave one unchanged.
BASS_EXPORT BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
BASS_EXPORT BOOL BASS_ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time_ms);
BASS_EXPORT DWORD BASS_ChannelIsSliding(DWORD handle);
BASS_EXPORT BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags);
// Decoding channels: the next bytes, advancing the position (BASS_DWORD_ERROR
// at the end). Playing channels: the bytes at the position, which stays.
BASS_EXPORT DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);
BASS_EXPORT BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BASS_EXPORT BOOL BASS_ChannelPause(DWORD handle);
BASS_EXPORT BOOL BASS_ChannelStop(DWORD handle);
BASS_EXPORT DWORD BASS_ChannelIsActive(DWORD handle);
BASS_EXPORT QWORD BASS_ChannelGetLength(DWORD handle);
BASS_EXPORT QWORD BASS_ChannelGetPosition(DWORD handle);
BASS_EXPORT BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position);
BASS_EXPORT QWORD BASS_ChannelSeconds2Bytes(DWORD handle, float seconds);
BASS_EXPORT float BASS_ChannelBytes2Seconds(DWORD handle, QWORD position);
