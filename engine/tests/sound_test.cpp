// Sound through the audio library: the recording test library shows what the
// engine calls; the real stand-in plays on SDL's silent output.
#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/sound/sound.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "sound/sound_internal.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kRecording = "RecordingSound.dll";

void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Data the recording library only decodes as a stream.
std::string StreamOnly(uint32_t freq, uint32_t chans, uint32_t flags, const std::string& pcm) {
  std::string data = "STRM";
  PutLe(&data, freq, 4);
  PutLe(&data, chans, 4);
  PutLe(&data, flags, 4);
  return data + pcm;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char digits[3];
  for (unsigned char c : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineGlobals::Initialize(0);
    folder_ = test::TempFolder("sound");
    SetBaseDirectory(folder_.c_str());
    calls_path_ = test::LinuxForm(folder_) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_path_.c_str(), 1);
    unsetenv("RECORDING_SOUND_VERSION");
    unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
    log_name_ = "SoundTest" + std::to_string(getpid());
    ASSERT_TRUE(OpenEngineLog(log_name_.c_str(), 0, FALSE));
    log_path_ = GetEngineLog()->FilePath();
  }
  void TearDown() override {
    UnloadSoundModule();
    CloseEngineLog();
    std::remove(test::LinuxForm(log_path_).c_str());
    unsetenv("RECORDING_SOUND_LOG");
  }

  // Calls recorded since the last look.
  std::vector<std::string> TakeCalls() {
    std::string text = test::ReadBytes(folder_ + "\\calls.txt");
    std::remove(calls_path_.c_str());
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  // Log texts (time stamps cut off) since the last look.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> texts;
    auto lines = test::SplitCrLf(test::ReadBytes(log_path_));
    for (size_t i = log_seen_; i < lines.size(); ++i) {
      size_t stamp = lines[i].find("] ");
      texts.push_back(stamp == std::string::npos ? lines[i] : lines[i].substr(stamp + 2));
    }
    log_seen_ = lines.size();
    return texts;
  }

  std::string folder_;
  std::string calls_path_;
  std::string log_name_;
  std::string log_path_;
  size_t log_seen_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(Sound, LoadingChecksTheVersionStartsTheDeviceAndSetsBothVolumes) {
  setenv("RECORDING_SOUND_VERSION", "02040000", 1);
  EXPECT_FALSE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(TakeLog(), Lines{"Incorrect sound module RecordingSound.dll version!"});
  EXPECT_EQ(TakeCalls(), Lines{"BASS_GetVersion()"});
  EXPECT_EQ(GetModuleHandleA(kRecording), 0u) << "unloaded again";
  EXPECT_EQ(GetSoundFunctions(), nullptr);

  setenv("RECORDING_SOUND_VERSION", "0203FFFF", 1);
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100)) << "a later load starts over";
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_SetConfig(4,100)",
                                "BASS_SetConfig(5,100)"}));
  EXPECT_TRUE(TakeLog().empty());
  ASSERT_NE(GetSoundFunctions(), nullptr);
  EXPECT_NE(GetSoundFunctions()->ChannelBytes2Seconds, nullptr);

  EXPECT_TRUE(LoadSoundModule("Other.dll", 22050)) << "already loaded";
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_TRUE(UnloadSoundModule());
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_Stop()", "BASS_Free()"}));
  EXPECT_TRUE(UnloadSoundModule());
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(Sound, AMissingLibraryIsLoggedByName) {
  EXPECT_FALSE(LoadSoundModule("NoSuchSound.dll", 44100));
  EXPECT_EQ(TakeLog(), Lines{"Can't load sound module NoSuchSound.dll!"});
}

TEST_F(Sound, TheDefaultNameIsBassDll) {
  platform::RegisterModuleRedirect("BASS.DLL", test::LinuxForm(std::string(Globals().moduleDirectory)) +
                                                   "/RecordingSound.so");
  EXPECT_TRUE(LoadSoundModule(nullptr, 44100));
  UnloadSoundModule();
  EXPECT_TRUE(LoadSoundModule("", 44100));
  UnloadSoundModule();
  platform::ClearModuleStandIns();
  EXPECT_EQ(TakeCalls().front(), "BASS_GetVersion()");
}

TEST_F(Sound, AFailingDefaultDeviceFallsBackToNoSound) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  EXPECT_EQ(TakeLog(), Lines{"Sound system init failed, using no sound!"});
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_Init(0,44100,0,0,(nil))",
                                "BASS_SetConfig(4,100)", "BASS_SetConfig(5,100)"}));
  std::string data = "SAMP1234";
  test::WriteBytes(folder_ + "\\effect.wav", data);
  EXPECT_EQ(LoadSoundEffect(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(LoadSoundEffect("effect.wav", 0), 0u);
  EXPECT_EQ(LoadSoundStream(data.data(), static_cast<DWORD>(data.size())), 0u);
  EXPECT_EQ(LoadSoundStream("effect.wav", 0), 0u);
  EXPECT_TRUE(TakeLog().empty()) << "no log lines for loads on the no-sound device";
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(Sound, EffectsLoadAsSamplesAndPlayFromTheStart) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  TakeCalls();
  std::string data = "SAMP-effect";
  HSAMPLE from_memory = LoadSoundEffect(data.data(), static_cast<DWORD>(data.size()));
  ASSERT_NE(from_memory, 0u);
  test::WriteBytes(folder_ + "\\click.wav", data);
  HSAMPLE from_file = LoadSoundEffect("click.wav", 0);
  ASSERT_NE(from_file, 0u);
  HCHANNEL channel = PlaySoundEffect(from_file);
  EXPECT_EQ(channel, from_file + 10000);
  FreeSoundEffect(from_memory);
  std::string sample = std::to_string(from_file);
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_SampleLoad(1,0,11,4,0x10000)", "BASS_SampleLoad(1,0,11,4,0x10000)",
                                "BASS_SampleGetChannel(" + sample + ",0)",
                                "BASS_ChannelPlay(" + std::to_string(channel) + ",1)",
                                "BASS_SampleFree(" + std::to_string(from_memory) + ")"}));
  EXPECT_EQ(LoadSoundEffect("missing.wav", 0), 0u);
  EXPECT_TRUE(TakeCalls().empty()) << "nothing to hand to the library";
}

TEST_F(Sound, DataThatOnlyDecodesBecomesASampleOfExactlyTheDecodedBytes) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  struct Case {
    uint32_t freq, chans, flags;
    std::string pcm;
  } cases[] = {{22050, 1, 0, "\x01\x02\x03\x04\x05\x06"},      // mono 16-bit
               {11025, 2, BASS_SAMPLE_8BITS, "\x10\x20\x30"},  // stereo 8-bit
               {44100, 1, BASS_SAMPLE_8BITS, "\x7f\x80"}};     // mono 8-bit
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    TakeCalls();
    std::string data = StreamOnly(c.freq, c.chans, c.flags, c.pcm);
    HSAMPLE sample = LoadSoundEffect(data.data(), static_cast<DWORD>(data.size()));
    ASSERT_NE(sample, 0u);
    Lines calls = TakeCalls();
    ASSERT_EQ(calls.size(), 8u);
    std::string n = std::to_string(c.pcm.size());
    EXPECT_EQ(calls[0], "BASS_SampleLoad(1,0," + std::to_string(data.size()) + ",4,0x10000)");
    EXPECT_EQ(calls[1], "BASS_StreamCreateFile(1,0," + std::to_string(data.size()) + ",0x200000)");
    char create[128];
    std::snprintf(create, sizeof create, "BASS_SampleCreate(%s,%u,%u,4,0x%x)", n.c_str(), c.freq, c.chans,
                  c.flags | BASS_STREAM_DECODE | BASS_SAMPLE_OVER_VOL);
    EXPECT_EQ(calls[4], create) << "the decoded length, channels and sample width";
    EXPECT_EQ(calls[5].substr(calls[5].rfind(',') + 1), n + ")") << "exactly the sample's length is requested";
    EXPECT_EQ(calls[6], "BASS_SampleCreateDone() " + Hex(c.pcm));
    EXPECT_EQ(calls[7].rfind("BASS_StreamFree(", 0), 0u);
  }
  EXPECT_TRUE(TakeLog().empty());
  std::string junk = "JUNK-data";
  EXPECT_EQ(LoadSoundEffect(junk.data(), static_cast<DWORD>(junk.size())), 0u);
  test::WriteBytes(folder_ + "\\junk.wav", junk);
  EXPECT_EQ(LoadSoundEffect("junk.wav", 0), 0u);
  EXPECT_EQ(TakeLog(), (Lines{"Can't load effect! memory size = 9", "Can't load effect! filename = junk.wav"}));
}

TEST_F(Sound, StreamsKeepTheirFileBytesButNeverTheCallersMemory) {
  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  std::string caller = "SAMP-music";
  HSTREAM from_memory = LoadSoundStream(caller.data(), static_cast<DWORD>(caller.size()));
  ASSERT_NE(from_memory, 0u);
  EXPECT_EQ(sound_internal::KeptStreamCount(), 0u);
  test::WriteBytes(folder_ + "\\music.ogg", caller);
  HSTREAM first = LoadSoundStream("music.ogg", 0);
  HSTREAM second = LoadSoundStream("music.ogg", 0);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(sound_internal::KeptStreamCount(), 2u);
  TakeCalls();

  EXPECT_TRUE(FreeSoundStream(from_memory));
  EXPECT_EQ(caller, "SAMP-music") << "the caller's block is untouched";
  EXPECT_EQ(sound_internal::KeptStreamCount(), 2u);
  EXPECT_TRUE(FreeSoundStream(first));
  EXPECT_EQ(sound_internal::KeptStreamCount(), 1u);
  EXPECT_EQ(TakeCalls(), (Lines{"BASS_StreamFree(" + std::to_string(from_memory) + ")",
                                "BASS_StreamFree(" + std::to_string(first) + ")"}));
  UnloadSoundModule();
  EXPECT_EQ(sound_internal::KeptStreamCount(), 0u) << "unloading frees the kept memory";
  EXPECT_FALSE(FreeSoundStream(second)) << "no module";

  ASSERT_TRUE(LoadSoundModule(kRecording, 44100));
  std::string junk = "JUNK";
  EXPECT_EQ(LoadSoundStream(junk.data(), 4), 0u);
  EXPECT_EQ(LoadSoundStream("nothing.ogg", 0), 0u);
  Lines log = TakeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Can't load stream! memory size = 4");
  EXPECT_EQ(log.back(), "Can't load stream! filename = nothing.ogg");
  EXPECT_EQ(sound_internal::KeptStreamCount(), 0u);
}

TEST_F(Sound, WithoutAModuleNothingIsCalled) {
  std::string data = "SAMP";
  EXPECT_EQ(LoadSoundEffect(data.data(), 4), 0u);
  EXPECT_EQ(PlaySoundEffect(5), 0u);
  FreeSoundEffect(5);
  EXPECT_EQ(LoadSoundStream(data.data(), 4), 0u);
  EXPECT_FALSE(FreeSoundStream(5));
  EXPECT_TRUE(UnloadSoundModule());
  EXPECT_TRUE(TakeLog().empty());
}

// What the module shows after a load: the entry points bound, the handle,
// the no-sound flag, the log lines and the library's calls.
struct LoadOutcome {
  std::string bound;
  bool handle;
  bool no_sound;
  Lines log;
  Lines calls;
  bool operator==(const LoadOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LoadOutcome& o) {
  out << "bound {" << o.bound << "} handle " << o.handle << " no sound " << o.no_sound << " log {";
  for (const std::string& line : o.log) out << line << ";";
  out << "} calls {";
  for (const std::string& call : o.calls) out << call << ";";
  return out << "}";
}

class LoadResults : public Sound {
 protected:
  // The outcome of `load`, read through the module's getters; the module is
  // unloaded again.
  LoadOutcome Outcome(const std::function<void()>& load) {
    load();
    LoadOutcome o;
    if (const SoundFunctions* f = GetSoundFunctions()) {
#define SOUND_TEST_BOUND(entry) \
  if (f->entry != nullptr) o.bound += #entry " ";
      ENGINE_SOUND_ENTRY_POINTS(SOUND_TEST_BOUND)
#undef SOUND_TEST_BOUND
    }
    o.handle = GetSoundModuleHandle() != 0;
    o.no_sound = IsOnNoSoundDevice();
    o.log = TakeLog();
    o.calls = TakeCalls();
    UnloadSoundModule();
    TakeCalls();
    return o;
  }
};

TEST_F(LoadResults, AStartOnItsOwnThreadEndsAsTheLoadDoes) {
  struct Case {
    const char* what;
    const char* library;
    const char* version;  // null: the library's own
    bool fail_default;
  } cases[] = {{"a working device", kRecording, nullptr, false},
               {"no device", kRecording, nullptr, true},
               {"another version", kRecording, "02040000", false},
               {"no library", "NoSuchSound.dll", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.version != nullptr) setenv("RECORDING_SOUND_VERSION", c.version, 1);
    else unsetenv("RECORDING_SOUND_VERSION");
    if (c.fail_default) setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
    else unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
    LoadOutcome loaded = Outcome([&] { LoadSoundModule(c.library, 44100); });
    LoadOutcome started = Outcome([&] { StartSoundModule(c.library, 44100); });
    EXPECT_EQ(started, loaded);
  }
}

// The lines a generation's log writer was given, with the writing thread.
std::vector<std::pair<std::thread::id, std::string>> g_written;

int KeepLine(int, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  g_written.emplace_back(std::this_thread::get_id(), text);
  return 0;
}

TEST_F(Sound, AStartsLogLinesAreWrittenByTheThreadThatWaits) {
  setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
  g_written.clear();
  SoundLogTexts texts = kSoundLogTexts;
  texts.writeLog = KeepLine;
  StartSoundModule(kRecording, 44100, texts);
  ASSERT_NE(GetSoundFunctions(), nullptr);
  EXPECT_EQ(g_written, (std::vector<std::pair<std::thread::id, std::string>>{
                           {std::this_thread::get_id(), "Sound system init failed, using no sound!"}}));
  EXPECT_TRUE(TakeLog().empty()) << "the texts' writer only";
}

// A start held inside BASS_Init by the recording library until the test lets
// it go on.
class HeldStart : public Sound {
 protected:
  void SetUp() override {
    Sound::SetUp();
    library_ = LoadLibraryA(kRecording);
    ASSERT_NE(library_, 0u);
    hold_ = reinterpret_cast<void (*)(int)>(GetProcAddress(library_, "RecordingSoundHoldInit"));
    await_held_ = reinterpret_cast<void (*)()>(GetProcAddress(library_, "RecordingSoundAwaitHeldInit"));
    ASSERT_NE(hold_, nullptr);
    ASSERT_NE(await_held_, nullptr);
    hold_(1);
  }
  void TearDown() override {
    if (hold_ != nullptr) hold_(0);
    Sound::TearDown();
    if (library_ != 0) FreeLibrary(library_);
  }
  // Starts and waits until the load is held in BASS_Init.
  void StartHeld() {
    StartSoundModule(kRecording, 44100);
    await_held_();
  }

  HMODULE library_ = 0;
  static inline void (*hold_)(int) = nullptr;
  void (*await_held_)() = nullptr;
};

const Lines kWholeLoad = {"BASS_GetVersion()", "BASS_Init(-1,44100,0,0,(nil))", "BASS_SetConfig(4,100)",
                          "BASS_SetConfig(5,100)"};

// Each use, made while the start is held, waits for the whole load and sees
// the module it made.
TEST_F(HeldStart, EveryUseWaitsForTheStart) {
  std::string data = "SAMP-use";
  const DWORD size = static_cast<DWORD>(data.size());
  struct Use {
    const char* what;
    bool fail_default;
    std::function<bool()> sees_the_module;
  } uses[] = {
      {"the entry points", false, [] { return GetSoundFunctions() != nullptr; }},
      {"the handle", false, [] { return GetSoundModuleHandle() != 0; }},
      {"the no-sound flag", true, [] { return IsOnNoSoundDevice(); }},
      {"an effect", false, [&] { return LoadSoundEffect(data.data(), size) != 0; }},
      {"a stream", false, [&] { return LoadSoundStream(data.data(), size) != 0; }},
      {"a load", false, [] { return LoadSoundModule("NoSuchSound.dll", 22050) == TRUE; }},
      {"a second start", false,
       [this] {
         StartSoundModule("NoSuchSound.dll", 22050);
         return GetSoundFunctions() != nullptr && TakeLog().empty();
       }},
      {"the unload", false,
       [] {
         UnloadSoundModule();
         return GetSoundModuleHandle() == 0;
       }},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    if (use.fail_default) setenv("RECORDING_SOUND_FAIL_DEFAULT", "1", 1);
    else unsetenv("RECORDING_SOUND_FAIL_DEFAULT");
    hold_(1);
    StartHeld();
    // Lets the load go on only once the use is under way.
    std::latch using_it(1);
    std::thread release([&] {
      using_it.wait();
      hold_(0);
    });
    using_it.count_down();
    EXPECT_TRUE(use.sees_the_module());
    release.join();
    Lines load = kWholeLoad;
    if (use.fail_default) load.insert(load.begin() + 2, "BASS_Init(0,44100,0,0,(nil))");
    Lines calls = TakeCalls();
    calls.resize(std::min(calls.size(), load.size()));
    EXPECT_EQ(calls, load) << "the whole load came first";
    UnloadSoundModule();
    TakeCalls();
    TakeLog();
  }
}

TEST_F(HeldStart, TheProgramMayEndWhileTheStartRuns) {
  // A program of its own (without the threads of earlier tests), which
  // records into this test's calls file: the child runs the test again up
  // to here and keeps its parent's.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("SOUND_TEST_CALLS", calls_path_.c_str(), 0);
  EXPECT_EXIT(
      {
        setenv("RECORDING_SOUND_LOG", std::getenv("SOUND_TEST_CALLS"), 1);
        StartHeld();
        std::atexit([] { hold_(0); });  // runs before the engine's own end
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("SOUND_TEST_CALLS");
  EXPECT_EQ(TakeCalls(), kWholeLoad) << "the end waited for the load";
}

// The real stand-in from the work tree, on SDL's silent output.
class RealSound : public Sound {
 protected:
  void SetUp() override {
    Sound::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Programs load it from their own folder; the test loads it by path.
    platform::AddModuleRoot(WORK_TREE_BIN);
    library_ = platform::ToSystemPath(WORK_TREE_BIN) + "\\BASS.DLL";
  }

  static std::string Wav(uint32_t rate, uint16_t chans, uint32_t frames) {
    std::string pcm;
    for (uint32_t i = 0; i < frames * chans; ++i) PutLe(&pcm, static_cast<uint16_t>(i * 613), 2);
    std::string wav = "RIFF";
    PutLe(&wav, static_cast<uint32_t>(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    PutLe(&wav, 16, 4);
    PutLe(&wav, 1, 2);
    PutLe(&wav, chans, 2);
    PutLe(&wav, rate, 4);
    PutLe(&wav, rate * chans * 2, 4);
    PutLe(&wav, chans * 2, 2);
    PutLe(&wav, 16, 2);
    wav += "data";
    PutLe(&wav, static_cast<uint32_t>(pcm.size()), 4);
    return wav + pcm;
  }

  std::string library_;
};

TEST_F(RealSound, AWavPlaysAsEffectAndLoadsAsStream) {
  ASSERT_TRUE(LoadSoundModule(library_.c_str(), 44100)) << library_;
  EXPECT_TRUE(TakeLog().empty()) << "the silent output is a working output";
  const SoundFunctions* bass = GetSoundFunctions();
  ASSERT_NE(bass, nullptr);
  EXPECT_EQ(bass->GetConfig(BASS_CONFIG_GVOL_SAMPLE), 100u);
  EXPECT_EQ(bass->GetConfig(BASS_CONFIG_GVOL_STREAM), 100u);

  std::string wav = Wav(22050, 2, 22050 * 2);
  HSAMPLE effect = LoadSoundEffect(wav.data(), static_cast<DWORD>(wav.size()));
  ASSERT_NE(effect, 0u);
  HCHANNEL channel = PlaySoundEffect(effect);
  ASSERT_NE(channel, 0u);
  EXPECT_EQ(bass->ChannelIsActive(channel), BASS_ACTIVE_PLAYING);
  test::WriteBytes(folder_ + "\\effect.wav", wav);
  EXPECT_NE(LoadSoundEffect("effect.wav", 0), 0u);

  HSTREAM stream = LoadSoundStream(wav.data(), static_cast<DWORD>(wav.size()));
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(bass->ChannelGetLength(stream), wav.size() - 44);
  EXPECT_TRUE(bass->ChannelPlay(stream, FALSE));
  EXPECT_EQ(bass->ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
  EXPECT_TRUE(FreeSoundStream(stream));
  FreeSoundEffect(effect);
  EXPECT_EQ(bass->ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
  EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace engine
