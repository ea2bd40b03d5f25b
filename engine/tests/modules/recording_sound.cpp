// A test audio library: it records every call as a line appended to the file
// named by RECORDING_SOUND_LOG (so the record survives unloading), reports
// the version in RECORDING_SOUND_VERSION (hex, default 0x02030000) and fails
// BASS_Init on the default device when RECORDING_SOUND_FAIL_DEFAULT is set.
//
// Channels report stopped unless a test calls RecordingSoundHoldChannels(1):
// then a played channel reports playing until it is paused, stopped or
// ended by RecordingSoundEndChannel (both exported unmangled).
//
// RecordingSoundHoldInit(1) makes every BASS_Init wait until
// RecordingSoundHoldInit(0); RecordingSoundAwaitHeldInit returns once a
// BASS_Init waits (both exported unmangled).
//
// Data it understands: "SAMP..." loads as a sample and as a stream;
// "STRM" + u32 freq + u32 chans + u32 flags + PCM bytes only as a stream,
// whose decoder gives the PCM bytes. Anything else loads as neither.
#include "platform/vendor/bass.h"

#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Stream {
  DWORD freq = 0, chans = 0, flags = 0;
  std::vector<uint8_t> pcm;
};

// Streams and samples are kept apart but take their handles from one counter, so a handle is never
// in both maps.
std::map<DWORD, Stream> g_streams;
std::map<DWORD, std::vector<uint8_t>> g_samples;
// The buffer lent out by BASS_SampleCreate. The caller fills it, then BASS_SampleCreateDone copies
// it into a sample.
std::vector<uint8_t> g_pending;
// Starts above 0 because 0 is what a failed load returns.
DWORD g_next = 100;
bool g_hold = false;
// The states of channels while they are held. A handle that is not in here counts as stopped.
std::map<DWORD, DWORD> g_states;

// The hold on BASS_Init.
std::mutex g_init_lock;
// Serves two waits with different conditions, the test's and that of BASS_Init, so changes are
// told with notify_all.
std::condition_variable g_init_changed;
// Set by the test: BASS_Init may not go on.
bool g_init_held = false;
// Set by BASS_Init: a call has arrived and is blocked.
bool g_init_waits = false;

// Stores nothing unless channels are held, which is why a played channel otherwise still reports
// stopped.
void SetState(DWORD handle, DWORD state) {
  if (g_hold) g_states[handle] = state;
}

// Lets the compiler check the arguments against the format, here counted as arguments 1 and 2.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char* format, ...) {
  const char* path = std::getenv("RECORDING_SOUND_LOG");
  if (path == nullptr) return;
  // The file is opened for appending and closed again for each line, so a line can be read as soon
  // as the call that made it returns. Without the variable nothing is recorded and the calls work
  // the same.
  FILE* file = std::fopen(path, "ab");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputc('\n', file);
  std::fclose(file);
}

std::string Hex(const uint8_t* data, size_t size) {
  std::string out;
  // Two digits and the terminator that snprintf adds.
  char digits[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02x", data[i]);
    out += digits;
  }
  return out;
}

// Reads a little-endian number: the bytes 22 56 00 00 give 0x5622, which is 22050. The top byte is
// widened to unsigned before the shift, since as an int a value from 0x80 up would run into the
// sign bit.
DWORD Word(const uint8_t* at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<DWORD>(at[3]) << 24; }

// Needs a magic of at least four characters. Null or shorter data is turned down before the
// comparison reads it.
bool Starts(const void* data, DWORD length, const char* magic) {
  return data != nullptr && length >= 4 && std::memcmp(data, magic, 4) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void RecordingSoundHoldChannels(int hold) {
  g_hold = hold != 0;
  // Cleared for either value, so a channel that was playing before the switch reports stopped
  // after it.
  g_states.clear();
}

extern "C" __attribute__((visibility("default"))) void RecordingSoundEndChannel(DWORD handle) {
  // Forgetting the handle makes the channel report stopped, as a sound that ran to its end does.
  g_states.erase(handle);
}

extern "C" __attribute__((visibility("default"))) void RecordingSoundHoldInit(int hold) {
  std::lock_guard<std::mutex> guard(g_init_lock);
  g_init_held = hold != 0;
  g_init_changed.notify_all();
}

// Returns at once if a BASS_Init is already blocked, since the flag is tested under the lock
// before waiting. The hold must be set before that BASS_Init starts, and the call must come from
// another thread; otherwise the flag stays false and this blocks.
extern "C" __attribute__((visibility("default"))) void RecordingSoundAwaitHeldInit() {
  std::unique_lock<std::mutex> lock(g_init_lock);
  g_init_changed.wait(lock, [] { return g_init_waits; });
}

DWORD BASS_GetVersion() {
  const char* text = std::getenv("RECORDING_SOUND_VERSION");
  // Base 16 takes the text with or without a leading 0x.
  DWORD version = text != nullptr ? static_cast<DWORD>(std::strtoul(text, nullptr, 16)) : 0x02030000;
  Record("BASS_GetVersion()");
  return version;
}

int BASS_ErrorGetCode() {
  Record("BASS_ErrorGetCode()");
  return -1;
}

const char* BASS_GetDeviceDescription(DWORD device) {
  Record("BASS_GetDeviceDescription(%u)", device);
  return nullptr;
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid) {
  {
    std::unique_lock<std::mutex> lock(g_init_lock);
    // True only when this call is really going to block, so the test is not woken by a call that
    // passes straight through.
    g_init_waits = g_init_held;
    g_init_changed.notify_all();
    // The wait gives up the lock while it sleeps, which lets RecordingSoundHoldInit take it and
    // clear the hold.
    g_init_changed.wait(lock, [] { return !g_init_held; });
    g_init_waits = false;
  }
  // Comes after the wait, so a held call is not in the record until it is let go.
  Record("BASS_Init(%d,%u,%u,%u,%p)", device, freq, flags, window, clsid);
  // Only the default device can fail. A second try with another device number succeeds, so a
  // fallback can be tested.
  return device == BASS_DEVICE_DEFAULT && std::getenv("RECORDING_SOUND_FAIL_DEFAULT") != nullptr ? FALSE : TRUE;
}

BOOL BASS_Free() {
  Record("BASS_Free()");
  // The sounds go but the counter runs on, so a handle from before is not handed out again for a
  // later sound.
  g_streams.clear();
  g_samples.clear();
  return TRUE;
}

BOOL BASS_Start() {
  Record("BASS_Start()");
  return TRUE;
}
BOOL BASS_Pause() {
  Record("BASS_Pause()");
  return TRUE;
}
BOOL BASS_Stop() {
  Record("BASS_Stop()");
  return TRUE;
}

DWORD BASS_SetConfig(DWORD option, DWORD value) {
  Record("BASS_SetConfig(%u,%u)", option, value);
  return value;
}

DWORD BASS_GetConfig(DWORD option) {
  Record("BASS_GetConfig(%u)", option);
  return 0;
}

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  Record("BASS_SampleLoad(%d,%u,%u,%u,0x%x)", mem, offset, length, max, flags);
  // Loading by file name is not supported: only data in memory that starts with the magic becomes
  // a sample.
  if (!mem || !Starts(file, length, "SAMP")) return 0;
  const auto* bytes = static_cast<const uint8_t*>(file);
  g_samples[g_next] = std::vector<uint8_t>(bytes, bytes + length);
  // The sample was stored under the current number, so the counter may move only now.
  return g_next++;
}

void* BASS_SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags) {
  Record("BASS_SampleCreate(%u,%u,%u,%u,0x%x)", length, freq, chans, max, flags);
  // Zero-filled, so bytes that the caller leaves out show as 00 in the record. The pointer holds
  // until the next BASS_SampleCreate.
  g_pending.assign(length, 0);
  return g_pending.data();
}

HSAMPLE BASS_SampleCreateDone() {
  // Puts the whole content in the record as hex, so a test can compare the bytes the engine wrote
  // into the buffer.
  Record("BASS_SampleCreateDone() %s", Hex(g_pending.data(), g_pending.size()).c_str());
  g_samples[g_next] = g_pending;
  return g_next++;
}

// Known samples report 22050 Hz.
BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) {
  Record("BASS_SampleGetInfo(%u)", sample);
  if (info == nullptr || !g_samples.count(sample)) return FALSE;
  *info = BASS_SAMPLE{};
  info->freq = 22050;
  return TRUE;
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL only_new) {
  Record("BASS_SampleGetChannel(%u,%d)", sample, only_new);
  // The channel is worked out from the sample and stored nowhere: sample 100 has channel 10100.
  // Channels and handles stay distinct while the counter is below 10100.
  return g_samples.count(sample) ? sample + 10000 : 0;
}

BOOL BASS_SampleFree(HSAMPLE sample) {
  Record("BASS_SampleFree(%u)", sample);
  return g_samples.erase(sample) ? TRUE : FALSE;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  Record("BASS_StreamCreateFile(%d,%u,%u,0x%x)", mem, offset, length, flags);
  if (!mem) return 0;
  Stream stream;
  const auto* bytes = static_cast<const uint8_t*>(file);
  // The header takes 16 bytes, so 20 bytes leave 4 of PCM, and exactly 16 make a stream that is
  // valid but empty. Shorter data would let Word read past the end.
  if (Starts(file, length, "STRM") && length >= 16) {
    stream.freq = Word(bytes + 4);
    stream.chans = Word(bytes + 8);
    // The flags in the data are joined with those of the caller, so BASS_ChannelGetInfo reports
    // both.
    stream.flags = Word(bytes + 12) | flags;
    stream.pcm.assign(bytes + 16, bytes + length);
  } else if (Starts(file, length, "SAMP")) {
    // This form carries no format, so a fixed one is reported, and all that follows the magic is
    // taken as PCM.
    stream.freq = 44100;
    stream.chans = 2;
    stream.flags = flags;
    stream.pcm.assign(bytes + 4, bytes + length);
  } else {
    return 0;
  }
  g_streams[g_next] = std::move(stream);
  return g_next++;
}

BOOL BASS_StreamFree(HSTREAM stream) {
  Record("BASS_StreamFree(%u)", stream);
  return g_streams.erase(stream) ? TRUE : FALSE;
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
  Record("BASS_ChannelGetInfo(%u)", handle);
  auto it = g_streams.find(handle);
  // Only streams are known here; the channel of a sample gets FALSE.
  if (it == g_streams.end() || info == nullptr) return FALSE;
  *info = BASS_CHANNELINFO{it->second.freq, it->second.chans, it->second.flags, BASS_CTYPE_STREAM, 16};
  return TRUE;
}

BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD*, DWORD*, int*) {
  Record("BASS_ChannelGetAttributes(%u)", handle);
  return FALSE;
}
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  Record("BASS_ChannelSetAttributes(%u,%d,%d,%d)", handle, freq, volume, pan);
  return FALSE;
}
BOOL BASS_ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time) {
  Record("BASS_ChannelSlideAttributes(%u,%d,%d,%d,%u)", handle, freq, volume, pan, time);
  return FALSE;
}
DWORD BASS_ChannelIsSliding(DWORD handle) {
  Record("BASS_ChannelIsSliding(%u)", handle);
  return 0;
}
BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags) {
  Record("BASS_ChannelSetFlags(%u,0x%x)", handle, flags);
  return FALSE;
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  Record("BASS_ChannelGetData(%u,%u)", handle, length);
  auto it = g_streams.find(handle);
  // The error value differs from 0, which is the answer to a request for no bytes.
  if (it == g_streams.end()) return BASS_DWORD_ERROR;
  // Writes what was asked for: a request beyond the decoded length is
  // answered in full, as a decoder that pads would.
  const std::vector<uint8_t>& pcm = it->second.pcm;
  auto* out = static_cast<uint8_t*>(buffer);
  // Starts at the first byte on every call, since no read position is kept: two requests for 4
  // bytes give the same 4 bytes.
  for (DWORD i = 0; i < length; ++i) out[i] = i < pcm.size() ? pcm[i] : 0;
  return length;
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
  Record("BASS_ChannelPlay(%u,%d)", handle, restart);
  // Any handle is accepted, known or not, and restart is only recorded.
  SetState(handle, BASS_ACTIVE_PLAYING);
  return TRUE;
}
BOOL BASS_ChannelPause(DWORD handle) {
  Record("BASS_ChannelPause(%u)", handle);
  auto it = g_states.find(handle);
  // Only a channel that is playing can be paused. Without the hold there are no states, so the
  // answer is FALSE.
  if (it == g_states.end() || it->second != BASS_ACTIVE_PLAYING) return FALSE;
  it->second = BASS_ACTIVE_PAUSED;
  return TRUE;
}
BOOL BASS_ChannelStop(DWORD handle) {
  Record("BASS_ChannelStop(%u)", handle);
  g_states.erase(handle);
  return FALSE;
}
DWORD BASS_ChannelIsActive(DWORD handle) {
  Record("BASS_ChannelIsActive(%u)", handle);
  auto it = g_states.find(handle);
  return it != g_states.end() ? it->second : BASS_ACTIVE_STOPPED;
}

QWORD BASS_ChannelGetLength(DWORD handle) {
  Record("BASS_ChannelGetLength(%u)", handle);
  auto it = g_streams.find(handle);
  // The length is in bytes of PCM, without the header: the 20 byte example has length 4.
  return it == g_streams.end() ? BASS_QWORD_ERROR : it->second.pcm.size();
}

QWORD BASS_ChannelGetPosition(DWORD handle) {
  Record("BASS_ChannelGetPosition(%u)", handle);
  return BASS_QWORD_ERROR;
}
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position) {
  Record("BASS_ChannelSetPosition(%u,%llu)", handle, static_cast<unsigned long long>(position));
  return FALSE;
}
QWORD BASS_ChannelSeconds2Bytes(DWORD handle, float seconds) {
  Record("BASS_ChannelSeconds2Bytes(%u,%g)", handle, static_cast<double>(seconds));
  return BASS_QWORD_ERROR;
}
float BASS_ChannelBytes2Seconds(DWORD handle, QWORD position) {
  Record("BASS_ChannelBytes2Seconds(%u,%llu)", handle, static_cast<unsigned long long>(position));
  return -1.0f;
}
