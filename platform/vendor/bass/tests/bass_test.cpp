// The audio library stand-in, loaded from the work tree as programs load it,
// on SDL's silent output (SDL_AUDIODRIVER=dummy): no test plays real audio.
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "platform/vendor/bass.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// One pointer per library function, typed from its declaration in bass.h, so the tests call what
// dlsym finds and need not link the library. `bound` counts the symbols found.
struct Api {
// The names listed here and in Library() must match, and SetUp expects their number, 33. A new
// function needs all three changed.
#define BIND(name) decltype(&::name) name = nullptr;
  BIND(BASS_GetVersion) BIND(BASS_GetDeviceDescription) BIND(BASS_Init) BIND(BASS_Free) BIND(BASS_Start)
  BIND(BASS_Pause) BIND(BASS_Stop) BIND(BASS_SetConfig) BIND(BASS_GetConfig) BIND(BASS_SampleLoad)
  BIND(BASS_SampleCreate) BIND(BASS_SampleCreateDone) BIND(BASS_SampleGetInfo) BIND(BASS_SampleGetChannel)
  BIND(BASS_SampleFree) BIND(BASS_StreamCreateFile) BIND(BASS_StreamFree) BIND(BASS_ChannelGetInfo)
  BIND(BASS_ChannelGetAttributes) BIND(BASS_ChannelSetAttributes) BIND(BASS_ChannelSlideAttributes)
  BIND(BASS_ChannelIsSliding) BIND(BASS_ChannelSetFlags) BIND(BASS_ChannelGetData) BIND(BASS_ChannelPlay)
  BIND(BASS_ChannelPause) BIND(BASS_ChannelStop) BIND(BASS_ChannelIsActive) BIND(BASS_ChannelGetLength)
  BIND(BASS_ChannelGetPosition) BIND(BASS_ChannelSetPosition) BIND(BASS_ChannelSeconds2Bytes)
  BIND(BASS_ChannelBytes2Seconds)
#undef BIND
  int bound = 0;
};

// Loads the library at the first call and keeps it loaded for the whole run, so the pointers stay
// valid across tests. When loading fails, `bound` stays 0 and SetUp reports it before a null
// pointer is called.
const Api& Library() {
  static Api api = [] {
    Api a;
    void* library = dlopen(BASS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return a;
// Stores the symbol, then adds 1 if it was found; a missing one leaves its pointer null and the
// count short.
#define BIND(name) a.name = reinterpret_cast<decltype(a.name)>(dlsym(library, #name)), a.bound += a.name != nullptr;
    BIND(BASS_GetVersion) BIND(BASS_GetDeviceDescription) BIND(BASS_Init) BIND(BASS_Free) BIND(BASS_Start)
    BIND(BASS_Pause) BIND(BASS_Stop) BIND(BASS_SetConfig) BIND(BASS_GetConfig) BIND(BASS_SampleLoad)
    BIND(BASS_SampleCreate) BIND(BASS_SampleCreateDone) BIND(BASS_SampleGetInfo) BIND(BASS_SampleGetChannel)
    BIND(BASS_SampleFree) BIND(BASS_StreamCreateFile) BIND(BASS_StreamFree) BIND(BASS_ChannelGetInfo)
    BIND(BASS_ChannelGetAttributes) BIND(BASS_ChannelSetAttributes) BIND(BASS_ChannelSlideAttributes)
    BIND(BASS_ChannelIsSliding) BIND(BASS_ChannelSetFlags) BIND(BASS_ChannelGetData) BIND(BASS_ChannelPlay)
    BIND(BASS_ChannelPause) BIND(BASS_ChannelStop) BIND(BASS_ChannelIsActive) BIND(BASS_ChannelGetLength)
    BIND(BASS_ChannelGetPosition) BIND(BASS_ChannelSetPosition) BIND(BASS_ChannelSeconds2Bytes)
    BIND(BASS_ChannelBytes2Seconds)
#undef BIND
    return a;
  }();
  return api;
}

// Appends the low `bytes` bytes, lowest first, as WAV headers want them: 44100 is 0xAC44, so four
// bytes give 44 AC 00 00.
void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The sample bytes of a PCM WAV: a ramp, so that every byte position differs.
std::string PcmBytes(uint32_t frames, uint16_t chans, uint16_t bits) {
  std::string data;
  uint32_t count = frames * chans;
  // 8-bit samples run 3, 10, 17 and 16-bit ones 11, 988, 1965. Both steps are odd, so values
  // repeat only after 256 or 65536 samples, and a shifted or dropped piece shows up in a
  // comparison.
  for (uint32_t i = 0; i < count; ++i) {
    if (bits == 8) data.push_back(static_cast<char>(i * 7 + 3));
    else PutLe(&data, static_cast<uint16_t>(i * 977 + 11), 2);
  }
  return data;
}

// Builds a WAV file with the plain 44-byte header around `data`. The caller keeps `data` to
// compare it with what the library decodes.
std::string Wav(uint32_t rate, uint16_t chans, uint16_t bits, const std::string& data) {
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  PutLe(&wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav += "WAVEfmt ";
  PutLe(&wav, 16, 4);
  // Format tag 1 is uncompressed PCM. The fields that follow are channels, frame rate, bytes per
  // second, bytes per frame and bits per sample; 22050 Hz mono 16-bit gives 44100 bytes per second
  // and 2 per frame.
  PutLe(&wav, 1, 2);
  PutLe(&wav, chans, 2);
  PutLe(&wav, rate, 4);
  PutLe(&wav, rate * chans * bits / 8, 4);
  PutLe(&wav, chans * bits / 8, 2);
  PutLe(&wav, bits, 2);
  wav += "data";
  PutLe(&wav, static_cast<uint32_t>(data.size()), 4);
  return wav + data;
}

std::string Wav(uint32_t rate, uint16_t chans, uint16_t bits, uint32_t frames) {
  return Wav(rate, chans, bits, PcmBytes(frames, chans, bits));
}

// Polls a state that follows the audio clock; gives up after a few seconds.
bool Eventually(const std::function<bool()>& condition) {
  // The steady clock keeps this limit in real time, whatever a test does to the layer's clock. The
  // condition is tried before the deadline is looked at, so it runs at least once.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The mixer's device threads of this process ("SDLAudio..."): the silent
// output runs its device only while something is loaded or plays.
int AudioThreads() {
  int count = 0;
  std::error_code error;
  // Linux lists one folder per thread here, with the thread's name in `comm`. The name may carry a
  // suffix, so only its start is compared. If the folder cannot be opened, the error code keeps
  // this from throwing and the count is 0.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) == 0) ++count;
  }
  return count;
}

// Gives each test a freshly initialised library and frees it afterwards, so handles do not carry
// over from one test to the next. The loaded library itself, with its global settings, is shared
// by all of them.
class Bass : public ::testing::Test {
 protected:
  // Must come before the first BASS_Init: SDL reads the variable as its driver hint, and
  // Output::OpenDefaultMixer takes a driver chosen that way without looking for a real device.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  void SetUp() override {
    // A failed assertion here skips the test body but not TearDown, which therefore checks the
    // count again before it calls BASS_Free.
    ASSERT_EQ(bass_.bound, 33) << "library " << BASS_LIBRARY;
    ASSERT_TRUE(bass_.BASS_Init(BASS_DEVICE_DEFAULT, 44100, 0, 0, nullptr));
  }
  void TearDown() override {
    if (bass_.bound == 33) bass_.BASS_Free();
    // Undoes SetTestClock, so a stopped clock does not reach the next test.
    platform::clock::UseRealClock();
  }

  // TRUE means `bytes` is the sound itself and not a path; the 0 after it is the offset. By
  // default up to 4 channels can play the sample at once.
  HSAMPLE LoadSample(const std::string& bytes, DWORD max = 4, DWORD flags = 0) {
    return bass_.BASS_SampleLoad(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), max, flags);
  }
  HSTREAM LoadStream(const std::string& bytes, DWORD flags = 0) {
    return bass_.BASS_StreamCreateFile(TRUE, bytes.data(), 0, static_cast<DWORD>(bytes.size()), flags);
  }

  const Api& bass_ = Library();
};

// Follows the library through its states: a second BASS_Init fails while it is initialised, a
// second BASS_Free fails once it is freed, and loading fails in between.
TEST_F(Bass, VersionAndDevices) {
  EXPECT_EQ(bass_.BASS_GetVersion() >> 16, 0x0203u);
  EXPECT_STREQ(bass_.BASS_GetDeviceDescription(0), "No sound");
  EXPECT_NE(bass_.BASS_GetDeviceDescription(1), nullptr);
  EXPECT_EQ(bass_.BASS_GetDeviceDescription(2), nullptr);
  EXPECT_FALSE(bass_.BASS_Init(BASS_DEVICE_DEFAULT, 44100, 0, 0, nullptr)) << "already initialised";
  ASSERT_TRUE(bass_.BASS_Free());
  EXPECT_FALSE(bass_.BASS_Free());
  EXPECT_EQ(LoadSample(Wav(8000, 1, 16, 100)), 0u) << "nothing loads before BASS_Init";
  // Device 2 does not exist, as its missing description showed, and a rate of 50 is refused. The
  // BASS_Init after these two must still work, so a refused one leaves nothing behind.
  EXPECT_FALSE(bass_.BASS_Init(2, 44100, 0, 0, nullptr));
  EXPECT_FALSE(bass_.BASS_Init(BASS_DEVICE_DEFAULT, 50, 0, 0, nullptr));
  ASSERT_TRUE(bass_.BASS_Init(BASS_DEVICE_DEFAULT, 44100, 0, 0, nullptr));
}

TEST_F(Bass, NoSoundDeviceDecodesButPlaysNothing) {
  ASSERT_TRUE(bass_.BASS_Free());
  ASSERT_TRUE(bass_.BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, 0, nullptr));
  // 500 stereo 16-bit frames, 2000 bytes. The decoder must return them unchanged, at 22050 Hz
  // although the output was opened at 44100.
  std::string pcm = PcmBytes(500, 2, 16);
  std::string wav = Wav(22050, 2, 16, pcm);
  HSAMPLE sample = LoadSample(wav);
  ASSERT_NE(sample, 0u);
  HCHANNEL channel = bass_.BASS_SampleGetChannel(sample, FALSE);
  ASSERT_NE(channel, 0u);
  // Output::CanPlay is false on this device, so the channel can be had but not started.
  EXPECT_FALSE(bass_.BASS_ChannelPlay(channel, TRUE));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
  HSTREAM decoder = LoadStream(wav, BASS_STREAM_DECODE);
  ASSERT_NE(decoder, 0u);
  std::string out(pcm.size(), '\0');
  EXPECT_EQ(bass_.BASS_ChannelGetData(decoder, out.data(), static_cast<DWORD>(out.size())), pcm.size());
  EXPECT_EQ(out, pcm);
}

TEST_F(Bass, SamplePlaysPausesAndStopsOnTheSilentOutput) {
  std::string wav = Wav(44100, 2, 16, 44100 * 3);  // 3 s
  HSAMPLE sample = LoadSample(wav, 4, BASS_SAMPLE_OVER_VOL);
  ASSERT_NE(sample, 0u);
  BASS_SAMPLE info{};
  ASSERT_TRUE(bass_.BASS_SampleGetInfo(sample, &info));
  EXPECT_EQ(info.freq, 44100u);
  EXPECT_EQ(info.chans, 2u);
  // Lengths count bytes of the sample's own format: 3 s * 44100 frames * 4 bytes = 529200.
  EXPECT_EQ(info.length, 44100u * 3 * 4);
  EXPECT_EQ(info.max, 4u);
  EXPECT_EQ(info.volume, 100u);

  HCHANNEL channel = bass_.BASS_SampleGetChannel(sample, FALSE);
  ASSERT_NE(channel, 0u);
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
  ASSERT_TRUE(bass_.BASS_ChannelPlay(channel, TRUE));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
  EXPECT_EQ(bass_.BASS_ChannelGetLength(channel), info.length);
  // The state changes with the call, but the position moves only once the mixer has taken a
  // buffer, so this one is polled.
  ASSERT_TRUE(Eventually([&] { return bass_.BASS_ChannelGetPosition(channel) > 0; })) << "the output consumes audio";

  ASSERT_TRUE(bass_.BASS_ChannelPause(channel));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_PAUSED);
  QWORD paused_at = bass_.BASS_ChannelGetPosition(channel);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(bass_.BASS_ChannelGetPosition(channel), paused_at);
  EXPECT_EQ(paused_at % 4, 0u) << "positions are whole frames";

  ASSERT_TRUE(bass_.BASS_ChannelPlay(channel, FALSE));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
  // Not an equality, since the mixer may already have taken more audio by the time the position is
  // read.
  EXPECT_GE(bass_.BASS_ChannelGetPosition(channel), paused_at) << "resumes where it paused";
  ASSERT_TRUE(bass_.BASS_ChannelStop(channel));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
  // Only a playing channel can be paused; this one was stopped just before.
  EXPECT_FALSE(bass_.BASS_ChannelPause(channel));
  EXPECT_TRUE(bass_.BASS_SampleFree(sample));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
  EXPECT_FALSE(bass_.BASS_ChannelPlay(channel, TRUE)) << "the sample's channels go with it";
}

TEST_F(Bass, AShortSampleEndsByItself) {
  HSAMPLE sample = LoadSample(Wav(11025, 1, 8, 300));  // 27 ms
  HCHANNEL channel = bass_.BASS_SampleGetChannel(sample, FALSE);
  ASSERT_TRUE(bass_.BASS_ChannelPlay(channel, TRUE));
  ASSERT_TRUE(Eventually([&] { return bass_.BASS_ChannelIsActive(channel) == BASS_ACTIVE_STOPPED; }));
  // Positions count the sample's own bytes, here one per frame, and not the output's: at 44100 Hz
  // the same sound takes about 1200 stereo frames of 4 bytes. At the end the position must be
  // exactly the length.
  EXPECT_EQ(bass_.BASS_ChannelGetPosition(channel), 300u);
  ASSERT_TRUE(bass_.BASS_ChannelPlay(channel, FALSE)) << "an ended channel plays again from the start";
  EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
}

TEST_F(Bass, TheSilentOutputRestsWhileNothingPlaysAndWakesToPlay) {
  HSAMPLE sample = LoadSample(Wav(11025, 1, 8, 300));  // 27 ms
  ASSERT_NE(sample, 0u);
  // The device closes about a second after it was opened, as nothing has played; the 5 s limit of
  // Eventually leaves room for that.
  EXPECT_TRUE(Eventually([] { return AudioThreads() == 0; })) << "nothing plays: the device rests";
  HCHANNEL channel = bass_.BASS_SampleGetChannel(sample, FALSE);
  // The second round plays on a device that has already been closed and opened again after a
  // sound, which the first round alone would not show.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(bass_.BASS_ChannelPlay(channel, TRUE)) << round;
    EXPECT_EQ(bass_.BASS_ChannelIsActive(channel), BASS_ACTIVE_PLAYING) << round;
    EXPECT_TRUE(Eventually([] { return AudioThreads() > 0; })) << round << ": the device runs";
    ASSERT_TRUE(Eventually([&] { return bass_.BASS_ChannelIsActive(channel) == BASS_ACTIVE_STOPPED; })) << round;
    EXPECT_EQ(bass_.BASS_ChannelGetPosition(channel), 300u) << round << ": played whole";
    EXPECT_TRUE(Eventually([] { return AudioThreads() == 0; })) << round << ": rests again";
  }
  EXPECT_NE(LoadStream(Wav(11025, 1, 8, 300)), 0u) << "a load wakes the resting device";
}

TEST_F(Bass, TheSameBytesLoadAsAStream) {
  std::string wav = Wav(22050, 1, 16, 22050 * 2);
  HSTREAM stream = LoadStream(wav);
  ASSERT_NE(stream, 0u);
  BASS_CHANNELINFO info{};
  ASSERT_TRUE(bass_.BASS_ChannelGetInfo(stream, &info));
  EXPECT_EQ(info.ctype, BASS_CTYPE_STREAM);
  EXPECT_EQ(info.freq, 22050u);
  EXPECT_EQ(info.chans, 1u);
  // 2 s * 22050 frames * 2 bytes = 88200: the stream reports the WAV's own mono format, not the
  // stereo output it is converted to.
  EXPECT_EQ(bass_.BASS_ChannelGetLength(stream), 22050u * 2 * 2);
  ASSERT_TRUE(bass_.BASS_ChannelPlay(stream, FALSE));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  std::string out(64, '\0');
  EXPECT_EQ(bass_.BASS_ChannelGetData(stream, out.data(), 64), BASS_DWORD_ERROR) << "only decoders give data";
  EXPECT_TRUE(bass_.BASS_StreamFree(stream));
  // The handle ends with the first call, so freeing it again fails.
  EXPECT_FALSE(bass_.BASS_StreamFree(stream));
}

TEST_F(Bass, ADecodingStreamGivesTheWavSampleBytesUnchanged) {
  // `flags` is the sample size BASS_ChannelGetInfo must report, not what the stream is loaded
  // with. 16-bit data has no flag, so 0 is expected there.
  struct Case {
    uint32_t rate;
    uint16_t chans, bits;
    DWORD flags;
  } cases[] = {{44100, 2, 16, 0}, {22050, 1, 16, 0}, {11025, 1, 8, BASS_SAMPLE_8BITS}, {8000, 2, 8, BASS_SAMPLE_8BITS}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.chans) + "/" + std::to_string(c.bits));
    std::string pcm = PcmBytes(1000, c.chans, c.bits);
    HSTREAM decoder = LoadStream(Wav(c.rate, c.chans, c.bits, pcm), BASS_STREAM_DECODE);
    ASSERT_NE(decoder, 0u);
    BASS_CHANNELINFO info{};
    ASSERT_TRUE(bass_.BASS_ChannelGetInfo(decoder, &info));
    EXPECT_EQ(info.freq, c.rate);
    EXPECT_EQ(info.chans, c.chans);
    EXPECT_EQ(info.origres, c.bits);
    EXPECT_EQ(info.flags & (BASS_SAMPLE_8BITS | BASS_SAMPLE_FLOAT), c.flags);
    EXPECT_NE(info.flags & BASS_STREAM_DECODE, 0u);
    DWORD frame = c.chans * c.bits / 8;
    // One second is the rate times the frame size: 44100 * 4 = 176400 bytes for the first case,
    // 11025 * 1 for the third.
    EXPECT_EQ(bass_.BASS_ChannelSeconds2Bytes(decoder, 1.0f), QWORD{c.rate} * frame);
    EXPECT_FLOAT_EQ(bass_.BASS_ChannelBytes2Seconds(decoder, QWORD{c.rate} * frame * 2), 2.0f);
    EXPECT_EQ(bass_.BASS_ChannelGetLength(decoder), pcm.size());
    EXPECT_FALSE(bass_.BASS_ChannelPlay(decoder, TRUE)) << "decoders are read, not played";

    std::string out;
    char piece[333];  // not a multiple of the frame: pieces end on whole frames
    // The read after the last byte returns BASS_DWORD_ERROR, which ends the loop. With 4-byte
    // frames a read can give at most 332 of the 333 bytes asked for, so the 4000 bytes need at
    // least 13 reads.
    for (;;) {
      DWORD got = bass_.BASS_ChannelGetData(decoder, piece, sizeof piece);
      if (got == BASS_DWORD_ERROR) break;
      ASSERT_EQ(got % frame, 0u);
      out.append(piece, got);
      EXPECT_EQ(bass_.BASS_ChannelGetPosition(decoder), out.size());
    }
    EXPECT_EQ(out, pcm);
    EXPECT_EQ(bass_.BASS_ChannelIsActive(decoder), BASS_ACTIVE_STOPPED);
    // Moving back makes a decoder that ran out active again, and the next read must give exactly
    // the fifth frame.
    ASSERT_TRUE(bass_.BASS_ChannelSetPosition(decoder, 4 * frame));
    EXPECT_EQ(bass_.BASS_ChannelIsActive(decoder), BASS_ACTIVE_PLAYING);
    ASSERT_EQ(bass_.BASS_ChannelGetData(decoder, piece, frame), frame);
    EXPECT_EQ(std::string(piece, frame), pcm.substr(4 * frame, frame));
    // One frame past the end is refused.
    EXPECT_FALSE(bass_.BASS_ChannelSetPosition(decoder, pcm.size() + frame));
    bass_.BASS_StreamFree(decoder);
  }
}

TEST_F(Bass, ASampleMadeByTheCallerKeepsWhatWasWritten) {
  const DWORD length = 4000;
  // Returns memory for the caller to fill; the sample gets its handle only from
  // BASS_SampleCreateDone. The arguments are length in bytes, rate, channels, how many may play at
  // once, and flags, so 4000 bytes are 2000 mono 16-bit frames.
  auto* buffer = static_cast<uint8_t*>(bass_.BASS_SampleCreate(length, 22050, 1, 2, BASS_SAMPLE_OVER_POS));
  ASSERT_NE(buffer, nullptr);
  for (DWORD i = 0; i < length; ++i) buffer[i] = static_cast<uint8_t>(i);
  HSAMPLE sample = bass_.BASS_SampleCreateDone();
  ASSERT_NE(sample, 0u);
  EXPECT_EQ(bass_.BASS_SampleCreateDone(), 0u) << "one sample per BASS_SampleCreate";
  BASS_SAMPLE info{};
  ASSERT_TRUE(bass_.BASS_SampleGetInfo(sample, &info));
  EXPECT_EQ(info.length, length);
  EXPECT_EQ(info.chans, 1u);
  EXPECT_EQ(info.origres, 16u);
  EXPECT_EQ(info.flags & BASS_SAMPLE_OVER_MASK, BASS_SAMPLE_OVER_POS);
  HCHANNEL channel = bass_.BASS_SampleGetChannel(sample, FALSE);
  EXPECT_EQ(bass_.BASS_ChannelGetLength(channel), length);
  // A length of 0, no channels and a maximum of 0 are each refused, with the other arguments
  // valid.
  EXPECT_EQ(bass_.BASS_SampleCreate(0, 22050, 1, 1, 0), nullptr);
  EXPECT_EQ(bass_.BASS_SampleCreate(100, 22050, 0, 1, 0), nullptr);
  EXPECT_EQ(bass_.BASS_SampleCreate(100, 22050, 1, 0, 0), nullptr);
}

TEST_F(Bass, BusySampleChannelsAreOverriddenOnlyWhenTheFlagsSaySo) {
  // Five seconds, so that both channels are still playing when the third is asked for.
  std::string wav = Wav(44100, 2, 16, 44100 * 5);
  struct Case {
    DWORD flags;
    BOOL only_new;
    bool overrides;
  } cases[] = {{BASS_SAMPLE_OVER_POS, FALSE, true}, {BASS_SAMPLE_OVER_VOL, FALSE, true},
               {BASS_SAMPLE_OVER_POS, TRUE, false}, {0, FALSE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags + c.only_new);
    // With a maximum of 2, the third request below finds both channels busy, and the flags decide
    // whether one is taken over or the answer is 0.
    HSAMPLE sample = LoadSample(wav, 2, c.flags);
    HCHANNEL first = bass_.BASS_SampleGetChannel(sample, FALSE);
    ASSERT_TRUE(bass_.BASS_ChannelPlay(first, TRUE));
    HCHANNEL second = bass_.BASS_SampleGetChannel(sample, FALSE);
    ASSERT_NE(second, first);
    ASSERT_TRUE(bass_.BASS_ChannelPlay(second, TRUE));
    // Makes the second channel the quieter one, 20 against 100, while the first, started earlier,
    // is the further along. The two override rules therefore pick different channels, and neither
    // can pass for the other.
    ASSERT_TRUE(bass_.BASS_ChannelSetAttributes(second, BASS_KEEP_FREQ, 20, BASS_KEEP_PAN));
    // Asking for a new channel only, as the third case does, rules out an override even though the
    // sample's flags allow one.
    HCHANNEL third = bass_.BASS_SampleGetChannel(sample, c.only_new);
    if (!c.overrides) {
      EXPECT_EQ(third, 0u);
    } else {
      // By position the first played is taken, by volume the quieter second.
      EXPECT_EQ(third, c.flags == BASS_SAMPLE_OVER_POS ? first : second);
      EXPECT_EQ(bass_.BASS_ChannelIsActive(third), BASS_ACTIVE_STOPPED);
      DWORD volume = 0;
      ASSERT_TRUE(bass_.BASS_ChannelGetAttributes(third, nullptr, &volume, nullptr));
      EXPECT_EQ(volume, 100u) << "a channel taken again has the sample's defaults";
    }
    bass_.BASS_ChannelStop(first);
    // Where nothing was overridden, the second still plays and the first is the only free channel.
    // In the volume case both are stopped by now, and the first is still the one expected.
    EXPECT_EQ(bass_.BASS_SampleGetChannel(sample, TRUE), first) << "a stopped channel is free again";
    bass_.BASS_SampleFree(sample);
  }
}

TEST_F(Bass, AttributesAndSlidesFollowTheLayerClock) {
  // From here the layer's clock moves only with Advance, so slide values can be compared exactly,
  // while the output goes on consuming audio in real time.
  platform::clock::SetTestClock(1000, 0);
  HSTREAM stream = LoadStream(Wav(22050, 2, 16, 22050 * 4));
  ASSERT_TRUE(bass_.BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(bass_.BASS_ChannelSetAttributes(stream, 0, 50, -30));
  DWORD freq = 0, volume = 0;
  int pan = 0;
  ASSERT_TRUE(bass_.BASS_ChannelGetAttributes(stream, &freq, &volume, &pan));
  EXPECT_EQ(freq, 22050u) << "0 is the data's own rate";
  EXPECT_EQ(volume, 50u);
  EXPECT_EQ(pan, -30);

  // The keep values leave volume and pan as they were, so only the rate changes.
  ASSERT_TRUE(bass_.BASS_ChannelSetAttributes(stream, 44100, BASS_KEEP_VOLUME, BASS_KEEP_PAN));
  ASSERT_TRUE(bass_.BASS_ChannelGetAttributes(stream, &freq, &volume, &pan));
  EXPECT_EQ(freq, 44100u);
  EXPECT_EQ(volume, 50u);
  EXPECT_EQ(pan, -30);
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING) << "a new rate keeps it playing";

  // Slides from 44100, 50 and -30 to 11025, 100 and 30 within 1000 ms of layer time.
  ASSERT_TRUE(bass_.BASS_ChannelSlideAttributes(stream, 11025, 100, 30, 1000));
  EXPECT_EQ(bass_.BASS_ChannelIsSliding(stream), BASS_SLIDE_FREQ | BASS_SLIDE_VOL | BASS_SLIDE_PAN);
  platform::clock::Advance(500);
  ASSERT_TRUE(bass_.BASS_ChannelGetAttributes(stream, &freq, &volume, &pan));
  // Halfway, volume is 50 + 50 * 0.5 = 75 and pan is -30 + 60 * 0.5 = 0. The rate is left
  // unchecked until the slide is over.
  EXPECT_EQ(volume, 75u);
  EXPECT_EQ(pan, 0);
  platform::clock::Advance(500);
  // Exactly 1000 ms after the start counts as ended, because SlidingValue::Sliding needs the clock
  // to be before the end.
  EXPECT_EQ(bass_.BASS_ChannelIsSliding(stream), 0u);
  ASSERT_TRUE(bass_.BASS_ChannelGetAttributes(stream, &freq, &volume, &pan));
  EXPECT_EQ(freq, 11025u) << "the rate is reached at the end of the slide";
  EXPECT_EQ(volume, 100u);
  EXPECT_EQ(pan, 30);
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);

  // Neither 0 nor a number far beyond the stream's is a valid handle. The calls fail instead of
  // changing some other channel.
  EXPECT_FALSE(bass_.BASS_ChannelSetAttributes(0, 0, 0, 0));
  EXPECT_FALSE(bass_.BASS_ChannelGetAttributes(stream + 1000, &freq, nullptr, nullptr));
}

TEST_F(Bass, LoopingAndPositionsWhilePlaying) {
  HSTREAM stream = LoadStream(Wav(44100, 2, 16, 4410));  // 100 ms
  ASSERT_TRUE(bass_.BASS_ChannelSetFlags(stream, BASS_SAMPLE_LOOP));
  // Starts at frame 2000 of 4410, 4 bytes each. Playing with FALSE must go on from there instead
  // of going back to the start.
  ASSERT_TRUE(bass_.BASS_ChannelSetPosition(stream, 2000 * 4));
  EXPECT_EQ(bass_.BASS_ChannelGetPosition(stream), 2000u * 4);
  ASSERT_TRUE(bass_.BASS_ChannelPlay(stream, FALSE));
  // Well past the end it still plays, its position wrapping within the data.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  EXPECT_LT(bass_.BASS_ChannelGetPosition(stream), 4410u * 4);
  // Taking the loop flag away while it plays lets the data run out, and the stream then stops by
  // itself.
  ASSERT_TRUE(bass_.BASS_ChannelSetFlags(stream, 0));
  ASSERT_TRUE(Eventually([&] { return bass_.BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED; }));
}

TEST_F(Bass, OutputPauseHoldsEveryChannelUntilStart) {
  HSTREAM stream = LoadStream(Wav(44100, 2, 16, 44100 * 3));
  ASSERT_TRUE(bass_.BASS_ChannelPlay(stream, FALSE));
  ASSERT_TRUE(bass_.BASS_Pause());
  QWORD held_at = bass_.BASS_ChannelGetPosition(stream);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(bass_.BASS_ChannelGetPosition(stream), held_at);
  // Unlike BASS_ChannelPause, pausing the whole output leaves each channel's own state alone: the
  // position stands still, yet the channel still counts as playing.
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  ASSERT_TRUE(bass_.BASS_Start());
  ASSERT_TRUE(Eventually([&] { return bass_.BASS_ChannelGetPosition(stream) > held_at; }));
  // BASS_Stop, in contrast, ends the channels themselves.
  ASSERT_TRUE(bass_.BASS_Stop());
  EXPECT_EQ(bass_.BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(Bass, FilesAreReadBySystemPath) {
  // mkdtemp replaces the six X characters in place, so this must be a writable array.
  char folder[] = "/tmp/bass_test_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string pcm = PcmBytes(200, 1, 16);
  std::string wav = Wav(8000, 1, 16, pcm);
  std::string linux_path = std::string(folder) + "/Effect.wav";
  FILE* file = std::fopen(linux_path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Four bytes in front of the WAV, so that it is found only if the offset argument is honoured.
  std::fwrite("junk", 1, 4, file);
  std::fwrite(wav.data(), 1, wav.size(), file);
  std::fclose(file);
  // Written as Effect.wav but asked for as EFFECT.WAV: the lookup must ignore case even on a file
  // system that does not.
  std::string system_path = platform::ToSystemPath(std::string(folder) + "/EFFECT.WAV");

  // Offset 4 skips the junk, and a length of 0 reads to the end of the file. The sample load below
  // gives the length instead, so both forms are covered.
  HSTREAM decoder = bass_.BASS_StreamCreateFile(FALSE, system_path.c_str(), 4, 0, BASS_STREAM_DECODE);
  ASSERT_NE(decoder, 0u) << system_path;
  std::string out(pcm.size(), '\0');
  EXPECT_EQ(bass_.BASS_ChannelGetData(decoder, out.data(), static_cast<DWORD>(out.size())), pcm.size());
  EXPECT_EQ(out, pcm);
  EXPECT_NE(bass_.BASS_SampleLoad(FALSE, system_path.c_str(), 4, static_cast<DWORD>(wav.size()), 1, 0), 0u);
  EXPECT_EQ(bass_.BASS_SampleLoad(FALSE, system_path.c_str(), 0, 0, 1, 0), 0u) << "junk in front";
  EXPECT_EQ(bass_.BASS_StreamCreateFile(FALSE, (system_path + ".missing").c_str(), 0, 0, 0), 0u);
  unlink(linux_path.c_str());
  rmdir(folder);
}

TEST_F(Bass, UndecodableDataAndBadArgumentsAreRefused) {
  // One byte value throughout, so there is no header for the WAV reader or the mixer's decoders to
  // recognise.
  std::string junk(4000, '\x5A');
  EXPECT_EQ(LoadSample(junk), 0u);
  EXPECT_EQ(LoadStream(junk), 0u);
  std::string wav = Wav(22050, 1, 16, 100);
  // 30 bytes keep the RIFF tag but end inside the format chunk, which runs to byte 36. The WAV
  // reader refuses this, and so must the mixer's decoders that DecodeAudio tries next.
  std::string cut = wav.substr(0, 30);
  EXPECT_EQ(LoadSample(cut), 0u) << "a cut header";
  EXPECT_EQ(LoadSample(wav, 0), 0u) << "max 0";
  EXPECT_EQ(bass_.BASS_SampleLoad(TRUE, wav.data(), 0, 0, 1, 0), 0u) << "memory of length 0";
  EXPECT_EQ(bass_.BASS_SampleLoad(TRUE, nullptr, 0, 100, 1, 0), 0u);
  // 12345 was never handed out as a handle. Each function answers with its own failure value: 0,
  // FALSE, BASS_QWORD_ERROR, or the stopped state.
  EXPECT_EQ(bass_.BASS_SampleGetChannel(12345, FALSE), 0u);
  EXPECT_FALSE(bass_.BASS_SampleFree(12345));
  EXPECT_EQ(bass_.BASS_ChannelGetLength(12345), BASS_QWORD_ERROR);
  EXPECT_EQ(bass_.BASS_ChannelIsActive(12345), BASS_ACTIVE_STOPPED);
  // Samples, streams and channels all go by plain numbers, so a valid handle of the wrong kind
  // must be refused as well.
  HSAMPLE sample = LoadSample(wav);
  EXPECT_FALSE(bass_.BASS_StreamFree(sample)) << "a sample is not a stream";
  EXPECT_FALSE(bass_.BASS_ChannelPlay(sample, TRUE)) << "a sample plays through its channels";
}

TEST_F(Bass, GlobalVolumes) {
  // `result` is expected from both calls: setting returns the value now in force, and reading
  // gives the same. 250 is limited to 100, and the unknown option 77 fails.
  struct Case {
    DWORD option, value, result;
  } cases[] = {{BASS_CONFIG_GVOL_SAMPLE, 100, 100}, {BASS_CONFIG_GVOL_STREAM, 40, 40},
               {BASS_CONFIG_GVOL_MUSIC, 250, 100}, {77, 1, BASS_DWORD_ERROR}};
  for (const Case& c : cases) {
    EXPECT_EQ(bass_.BASS_SetConfig(c.option, c.value), c.result) << c.option;
    EXPECT_EQ(bass_.BASS_GetConfig(c.option), c.result) << c.option;
  }
  // Output::Close does not reset the global volumes, so without this the later tests would run
  // with streams at 40.
  bass_.BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);
}

TEST_F(Bass, TheErrorCodeTellsWhetherTheThreadsLastCallFailed) {
  // Opens the library that is already loaded, so this function shares its state with the pointers
  // in bass_. It is looked up here because it is not in the BIND lists.
  void* library = dlopen(BASS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto error_code = reinterpret_cast<decltype(&::BASS_ErrorGetCode)>(dlsym(library, "BASS_ErrorGetCode"));
  ASSERT_NE(error_code, nullptr);
  EXPECT_EQ(LoadSample("not a sound"), 0u);
  EXPECT_EQ(error_code(), -1);
  EXPECT_NE(LoadSample(Wav(8000, 1, 16, 100)), 0u);
  EXPECT_EQ(error_code(), 0);
  EXPECT_EQ(LoadStream("not a sound"), 0u);
  // Starts at 1, a value neither outcome gives, so the 0 below must come from the call. The new
  // thread made no failing call, while this thread's last one failed and still reads -1
  // afterwards.
  int other_thread = 1;
  std::thread([&] { other_thread = error_code(); }).join();
  EXPECT_EQ(other_thread, 0) << "another thread's calls are its own";
  EXPECT_EQ(error_code(), -1);
  // Gives back only the reference taken here; the one Library() holds keeps the library loaded for
  // TearDown and later tests.
  dlclose(library);
}

}  // namespace
