// The library's exported functions: each takes the library's lock and
// forwards to its operation.
#include "library.h"

#include "platform/vendor/bass.h"

namespace {

constexpr DWORD kVersion = 0x02030000;

// Locked stores one of these two, so a caller can learn that its last call failed but not why.
constexpr int kErrorNone = 0;
constexpr int kErrorUnknown = -1;

// The error code of the thread's last call.
int& LastError() {
  // A thread that has made no call yet reads kErrorNone, and a failure in one thread does not show
  // in another.
  thread_local int error = kErrorNone;
  return error;
}

// A zero answer (FALSE, no handle, no text) is the call's failure.
template <typename F>
auto Locked(F&& operation) {
  bass::Library& library = bass::Library::Instance();
  // The guard lives until the return, so the operation and its error code are finished before
  // another thread's operation can begin.
  std::lock_guard<std::recursive_mutex> guard(library.Lock());
  auto result = operation(library);
  LastError() = result ? kErrorNone : kErrorUnknown;
  return result;
}

}  // namespace

// This call, BASS_ErrorGetCode and BASS_GetDeviceDescription bypass Locked: they take no lock and
// leave the last error code as it was, so the code can be read repeatedly.
DWORD BASS_GetVersion() { return kVersion; }

int BASS_ErrorGetCode() { return LastError(); }

// Device 1 is also the highest number BASS_Init accepts, and null from 2 on lets a caller that
// counts upwards find the end. The texts are literals, so the caller must not free them.
const char* BASS_GetDeviceDescription(DWORD device) {
  if (device == 0) return "No sound";
  if (device == 1) return "Default output";
  return nullptr;
}

// The unnamed parameters have no effect; just the device and the rate reach the library.
BOOL BASS_Init(int device, DWORD freq, DWORD, HWND, const void*) {
  return Locked([&](bass::Library& l) { return l.Init(device, freq); });
}
BOOL BASS_Free() {
  return Locked([](bass::Library& l) { return l.Free(); });
}
BOOL BASS_Start() {
  return Locked([](bass::Library& l) { return l.Start(); });
}
BOOL BASS_Pause() {
  return Locked([](bass::Library& l) { return l.Pause(); });
}
BOOL BASS_Stop() {
  return Locked([](bass::Library& l) { return l.Stop(); });
}
DWORD BASS_SetConfig(DWORD option, DWORD value) {
  return Locked([&](bass::Library& l) { return l.SetConfig(option, value); });
}
DWORD BASS_GetConfig(DWORD option) {
  return Locked([&](bass::Library& l) { return l.GetConfig(option); });
}

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  return Locked([&](bass::Library& l) { return l.SampleLoad(mem, file, offset, length, max, flags); });
}
// The buffer belongs to the library and the lock is released on return, so the caller fills it
// unguarded. Another successful BASS_SampleCreate, or BASS_Free, destroys it;
// BASS_SampleCreateDone turns it into a sample.
void* BASS_SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags) {
  return Locked([&](bass::Library& l) { return l.SampleCreate(length, freq, chans, max, flags); });
}
HSAMPLE BASS_SampleCreateDone() {
  return Locked([](bass::Library& l) { return l.SampleCreateDone(); });
}
BOOL BASS_SampleGetInfo(HSAMPLE sample, BASS_SAMPLE* info) {
  return Locked([&](bass::Library& l) { return l.SampleGetInfo(sample, info); });
}
// Unless only_new is set, the handle may be that of a channel that was playing until now and was
// cut off under the sample's override flags.
HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL only_new) {
  return Locked([&](bass::Library& l) { return l.SampleGetChannel(sample, only_new); });
}
BOOL BASS_SampleFree(HSAMPLE sample) {
  return Locked([&](bass::Library& l) { return l.SampleFree(sample); });
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  return Locked([&](bass::Library& l) { return l.StreamCreateFile(mem, file, offset, length, flags); });
}
// Handles of sample channels are refused here; those channels go with BASS_SampleFree.
BOOL BASS_StreamFree(HSTREAM stream) {
  return Locked([&](bass::Library& l) { return l.StreamFree(stream); });
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
  return Locked([&](bass::Library& l) { return l.ChannelGetInfo(handle, info); });
}
BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan) {
  return Locked([&](bass::Library& l) { return l.ChannelGetAttributes(handle, freq, volume, pan); });
}
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  return Locked([&](bass::Library& l) { return l.ChannelSetAttributes(handle, freq, volume, pan); });
}
BOOL BASS_ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time_ms) {
  return Locked([&](bass::Library& l) { return l.ChannelSlideAttributes(handle, freq, volume, pan, time_ms); });
}
DWORD BASS_ChannelIsSliding(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelIsSliding(handle); });
}
BOOL BASS_ChannelSetFlags(DWORD handle, DWORD flags) {
  return Locked([&](bass::Library& l) { return l.ChannelSetFlags(handle, flags); });
}
// The copy into the caller's buffer is made under the lock, so other threads' operations wait for
// it.
DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  return Locked([&](bass::Library& l) { return l.ChannelGetData(handle, buffer, length); });
}
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
  return Locked([&](bass::Library& l) { return l.ChannelPlay(handle, restart); });
}
BOOL BASS_ChannelPause(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelPause(handle); });
}
BOOL BASS_ChannelStop(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelStop(handle); });
}
DWORD BASS_ChannelIsActive(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelIsActive(handle); });
}
// Lengths and positions count bytes of the decoded sound in its own format, not of the file or the
// output.
QWORD BASS_ChannelGetLength(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelGetLength(handle); });
}
QWORD BASS_ChannelGetPosition(DWORD handle) {
  return Locked([&](bass::Library& l) { return l.ChannelGetPosition(handle); });
}
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position) {
  return Locked([&](bass::Library& l) { return l.ChannelSetPosition(handle, position); });
}
QWORD BASS_ChannelSeconds2Bytes(DWORD handle, float seconds) {
  return Locked([&](bass::Library& l) { return l.ChannelSeconds2Bytes(handle, seconds); });
}
float BASS_ChannelBytes2Seconds(DWORD handle, QWORD position) {
  return Locked([&](bass::Library& l) { return l.ChannelBytes2Seconds(handle, position); });
}
