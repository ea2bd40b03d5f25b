/*
 * Decodes whole sounds into memory and plays them through SDL_mixer, one mixer channel for each
 * playback. A sample's channel or a stream is found by handle, Issue gives its data to the mixer
 * and Halt takes it back. Rate and loop flag are built into what Issue hands over, so changing
 * them during playback means Position followed by Reissue, while volume and pan sit in the Voice
 * and change in place. The end of a playback is noticed when Refresh runs, which FindChannel does
 * at each lookup. Loading and playing need a successful Init first.
 */
#include "library.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace bass {
namespace {

// Init and SampleCreate refuse rates outside these bounds, whereas the channel attribute calls
// clamp to them.
constexpr DWORD kMinRate = 100;
constexpr DWORD kMaxRate = 100000;
constexpr DWORD kMaxChannelsPerSample = 65535;
constexpr DWORD kMaxSourceChannels = 8;
// Other caller flags are dropped before storing, because the info calls OR the stored flags with
// those of the real format and a stray format bit would contradict it.
constexpr DWORD kSampleFlags = BASS_SAMPLE_LOOP | BASS_SAMPLE_OVER_MASK;
constexpr DWORD kStreamFlags = BASS_SAMPLE_LOOP | BASS_STREAM_DECODE;
// BASS_ChannelGetData requests with these bits (level, FFT, float) are not offered.
constexpr DWORD kDataFlagBits = 0xC0000000u;

uint64_t Now() { return platform::clock::NowMs(); }

// A paused channel counts as active: it still holds its mixer channel and chunk, so it needs Halt
// before either can go.
bool Active(const Channel& channel) {
  return channel.state == ChannelState::kPlaying || channel.state == ChannelState::kPaused;
}

template <typename T>
T Clamp(T value, T low, T high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace

Library& Library::Instance() {
  static Library library;
  return library;
}

Library::~Library() {
  // Unloaded or ending without BASS_Free: the mixer stops before the objects go.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (initialised_) Free();
}

// Samples, channels and streams draw from one counter. 0 is skipped because it means failure to
// callers: after 0xFFFFFFFF the counter wraps to 0 and is set to 1.
DWORD Library::NewHandle() {
  DWORD handle = next_handle_++;
  if (next_handle_ == 0) next_handle_ = 1;
  return handle;
}

// A second Init without Free is refused, and nothing changes unless the output opens. A rate of 0
// passes the range check and goes to Output::Open as it is.
BOOL Library::Init(int device, DWORD freq) {
  if (initialised_ || device < BASS_DEVICE_DEFAULT || device > 1) return FALSE;
  if (freq != 0 && (freq < kMinRate || freq > kMaxRate)) return FALSE;
  if (!output_.Open(device, freq)) return FALSE;
  initialised_ = true;
  output_paused_ = false;
  return TRUE;
}

BOOL Library::Free() {
  if (!initialised_) return FALSE;
  // Playback stops before the channels are erased, since the mixer reads their voices and bytes.
  // Channels go before the samples they point to, and the output closes last because Halt still
  // uses it.
  for (auto& [handle, channel] : channels_) Halt(channel.get());
  channels_.clear();
  samples_.clear();
  pending_.reset();
  output_.Close();
  initialised_ = false;
  return TRUE;
}

BOOL Library::Start() {
  if (!initialised_) return FALSE;
  output_paused_ = false;
  for (auto& [handle, channel] : channels_) {
    // Channels paused one by one through ChannelPause are not marked as held, so they stay paused.
    if (!channel->held_by_output) continue;
    output_.Resume(channel->mix);
    channel->held_by_output = false;
  }
  return TRUE;
}

BOOL Library::Pause() {
  if (!initialised_) return FALSE;
  // Set before the loop, so that a channel which Refresh has to issue again at a new rate starts
  // out held.
  output_paused_ = true;
  for (auto& [handle, channel] : channels_) {
    Refresh(channel.get());
    // Testing the mark as well keeps a second Pause from pausing the same mixer channel again.
    if (channel->state != ChannelState::kPlaying || channel->held_by_output) continue;
    output_.Pause(channel->mix);
    channel->held_by_output = true;
  }
  return TRUE;
}

BOOL Library::Stop() {
  if (!initialised_) return FALSE;
  for (auto& [handle, channel] : channels_) Halt(channel.get());
  // A channel played after Stop is therefore issued but held until Start.
  output_paused_ = true;
  return TRUE;
}

DWORD Library::SetConfig(DWORD option, DWORD value) {
  // The volumes belong to Output as a whole rather than to an open device, so they can be set
  // before Init and Free does not reset them.
  std::atomic<int>* volume = nullptr;
  if (option == BASS_CONFIG_GVOL_SAMPLE) volume = &Output::GroupVolume(VolumeGroup::kSample);
  else if (option == BASS_CONFIG_GVOL_STREAM) volume = &Output::GroupVolume(VolumeGroup::kStream);
  else if (option == BASS_CONFIG_GVOL_MUSIC) volume = &Output::MusicVolume();
  if (volume == nullptr) return BASS_DWORD_ERROR;
  // Values above 100 are stored as 100, and the stored value is returned: 250 gives 100.
  volume->store(static_cast<int>(std::min<DWORD>(value, 100)));
  return static_cast<DWORD>(volume->load());
}

DWORD Library::GetConfig(DWORD option) {
  if (option == BASS_CONFIG_GVOL_SAMPLE) return static_cast<DWORD>(Output::GroupVolume(VolumeGroup::kSample).load());
  if (option == BASS_CONFIG_GVOL_STREAM) return static_cast<DWORD>(Output::GroupVolume(VolumeGroup::kStream).load());
  if (option == BASS_CONFIG_GVOL_MUSIC) return static_cast<DWORD>(Output::MusicVolume().load());
  return BASS_DWORD_ERROR;
}

bool Library::ReadSource(BOOL mem, const void* file, DWORD offset, DWORD length, std::vector<uint8_t>* bytes) {
  if (file == nullptr) return false;
  if (mem) {
    // The size of a memory block cannot be found out, so it must be given; for a file, 0 means up
    // to its end.
    if (length == 0) return false;
    const uint8_t* begin = static_cast<const uint8_t*>(file) + offset;
    bytes->assign(begin, begin + length);
    return true;
  }
  // Opening at the end lets tellg give the file's size.
  std::ifstream in(platform::ToLinuxPath(static_cast<const char*>(file)), std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(offset) > static_cast<uint64_t>(size)) return false;
  uint64_t rest = static_cast<uint64_t>(size) - offset;
  // A length past the end is cut: with 1000 bytes and offset 200, both length 0 and length 900
  // read 800.
  uint64_t wanted = length == 0 ? rest : std::min<uint64_t>(length, rest);
  bytes->resize(static_cast<size_t>(wanted));
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(wanted)));
}

bool Library::Decode(BOOL mem, const void* file, DWORD offset, DWORD length, Pcm* pcm) {
  std::vector<uint8_t> bytes;
  if (!ReadSource(mem, file, offset, length, &bytes)) return false;
  const bool mixer = output_.IsOpen() && output_.Wake();
  // A sound without a single frame counts as a failure, so loaded samples and streams have
  // something to play.
  return DecodeAudio(bytes.data(), bytes.size(), mixer, output_.Rate(), pcm) && pcm->Frames() > 0;
}

HSAMPLE Library::SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags) {
  if (!initialised_ || max < 1 || max > kMaxChannelsPerSample) return 0;
  auto data = std::make_shared<AudioData>();
  // Decoding comes before the handle is drawn, so a failed load leaves no trace in the library.
  if (!Decode(mem, file, offset, length, &data->pcm)) return 0;
  auto sample = std::make_unique<Sample>();
  sample->handle = NewHandle();
  sample->data = std::move(data);
  sample->max = max;
  sample->flags = flags & kSampleFlags;
  HSAMPLE handle = sample->handle;
  samples_[handle] = std::move(sample);
  return handle;
}

void* Library::SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags) {
  if (!initialised_ || length == 0 || freq < kMinRate || freq > kMaxRate || chans == 0 ||
      chans > kMaxSourceChannels || max < 1 || max > kMaxChannelsPerSample)
    return nullptr;
  auto sample = std::make_unique<Sample>();
  sample->data = std::make_shared<AudioData>();
  PcmFormat& format = sample->data->pcm.format;
  format.freq = freq;
  format.chans = chans;
  // The 8-bit flag wins when both it and the float flag are set; with neither, samples are 16-bit.
  format.bits = (flags & BASS_SAMPLE_8BITS) ? 8 : (flags & BASS_SAMPLE_FLOAT) ? 32 : 16;
  // The buffer starts as silence, which is the midpoint 0x80 for unsigned 8-bit samples and 0 for
  // the other two formats.
  sample->data->pcm.bytes.assign(length, format.bits == 8 ? 0x80 : 0);
  sample->max = max;
  sample->flags = flags & kSampleFlags;
  // This destroys an earlier buffer that was never completed, and the pointer its caller holds
  // with it.
  pending_ = std::move(sample);
  return pending_->data->pcm.bytes.data();
}

HSAMPLE Library::SampleCreateDone() {
  if (!initialised_ || !pending_) return 0;
  Pcm& pcm = pending_->data->pcm;
  // Drops an incomplete last frame: 1003 bytes of 16-bit stereo become 1000, which is 250 frames.
  // Shrinking does not move the buffer.
  pcm.bytes.resize(pcm.Frames() * pcm.format.FrameBytes());
  pending_->handle = NewHandle();
  HSAMPLE handle = pending_->handle;
  // The move leaves pending_ null, so a second SampleCreateDone returns 0.
  samples_[handle] = std::move(pending_);
  return handle;
}

Sample* Library::FindSample(HSAMPLE handle) {
  auto it = samples_.find(handle);
  return it == samples_.end() ? nullptr : it->second.get();
}

BOOL Library::SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info) {
  Sample* sample = FindSample(handle);
  if (sample == nullptr || info == nullptr) return FALSE;
  const PcmFormat& format = sample->data->pcm.format;
  *info = BASS_SAMPLE{format.freq,
                      sample->volume,
                      sample->pan,
                      format.Flags() | sample->flags,
                      static_cast<DWORD>(sample->data->pcm.bytes.size()),
                      sample->max,
                      format.bits,
                      format.chans};
  return TRUE;
}

Channel* Library::NewChannel(std::shared_ptr<AudioData> data, VolumeGroup group, DWORD flags) {
  auto channel = std::make_unique<Channel>();
  channel->handle = NewHandle();
  // Read before the next line moves data away.
  channel->rate = data->pcm.format.freq;
  channel->data = std::move(data);
  channel->flags = flags;
  channel->voice = std::make_unique<Voice>(group);
  channel->voice->SetVolume(100);
  channel->voice->SetPan(0);
  Channel* result = channel.get();
  channels_[result->handle] = std::move(channel);
  return result;
}

// Needs a channel with a sample, and one that is not active, since nothing here reaches the mixer.
// It wipes what the previous user of the channel set, including an unfinished frequency slide.
void Library::ResetToSampleDefaults(Channel* channel) {
  const Sample& sample = *channel->sample;
  channel->rate = sample.data->pcm.format.freq;
  channel->flags = sample.flags;
  channel->position = 0;
  channel->freq_slide.Set(static_cast<float>(channel->rate));
  channel->voice->SetVolume(static_cast<float>(sample.volume));
  channel->voice->SetPan(static_cast<float>(sample.pan));
}

HCHANNEL Library::SampleGetChannel(HSAMPLE handle, BOOL only_new) {
  Sample* sample = FindSample(handle);
  if (sample == nullptr) return 0;
  // First choice is a stopped channel; the lookup refreshes each one, so one that has just
  // finished is found too. A channel handed out but not yet played is also stopped, so two calls
  // without a play between them return the same handle.
  for (DWORD id : sample->channels) {
    Channel* channel = FindChannel(id);
    if (channel != nullptr && channel->state == ChannelState::kStopped) {
      ResetToSampleDefaults(channel);
      return id;
    }
  }
  if (sample->channels.size() < sample->max) {
    Channel* channel = NewChannel(sample->data, VolumeGroup::kSample, sample->flags);
    // Must be set before the reset, which reads the defaults through it.
    channel->sample = sample;
    ResetToSampleDefaults(channel);
    sample->channels.push_back(channel->handle);
    return channel->handle;
  }
  DWORD mode = sample->flags & BASS_SAMPLE_OVER_MASK;
  if (only_new || mode == 0) return 0;
  Channel* victim = nullptr;
  uint64_t now = Now();
  for (DWORD id : sample->channels) {
    Channel* channel = FindChannel(id);
    if (channel == nullptr) continue;
    // Under BASS_SAMPLE_OVER_VOL the quietest channel at this moment loses, otherwise the one
    // issued longest ago. The strict comparison lets the first of equals lose: of volumes 80, 30
    // and 30 it is the second channel. Paused channels compete as well.
    bool better = victim == nullptr ||
                  (mode == BASS_SAMPLE_OVER_VOL ? channel->voice->Volume(now) < victim->voice->Volume(now)
                                                : channel->started < victim->started);
    if (better) victim = channel;
  }
  if (victim == nullptr) return 0;
  // Halt stores the position it stopped at, so the reset to frame 0 has to follow it.
  Halt(victim);
  ResetToSampleDefaults(victim);
  return victim->handle;
}

void Library::DestroyChannel(DWORD handle) {
  auto it = channels_.find(handle);
  if (it == channels_.end()) return;
  Halt(it->second.get());
  channels_.erase(it);
}

BOOL Library::SampleFree(HSAMPLE handle) {
  Sample* sample = FindSample(handle);
  if (sample == nullptr) return FALSE;
  // The channels hold a plain pointer to the sample, so they are destroyed first. DestroyChannel
  // leaves the sample's list alone, which keeps this loop valid.
  for (DWORD id : sample->channels) DestroyChannel(id);
  samples_.erase(handle);
  return TRUE;
}

HSTREAM Library::StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags) {
  if (!initialised_) return 0;
  auto data = std::make_shared<AudioData>();
  if (!Decode(mem, file, offset, length, &data->pcm)) return 0;
  // The whole sound is already decoded here. The channel's sample stays null, and that is how
  // StreamFree and ChannelGetInfo tell a stream from a sample channel.
  Channel* channel = NewChannel(std::move(data), VolumeGroup::kStream, flags & kStreamFlags);
  channel->decode = (flags & BASS_STREAM_DECODE) != 0;
  channel->freq_slide.Set(static_cast<float>(channel->rate));
  return channel->handle;
}

BOOL Library::StreamFree(HSTREAM handle) {
  auto it = channels_.find(handle);
  if (it == channels_.end() || it->second->sample != nullptr) return FALSE;
  DestroyChannel(handle);
  return TRUE;
}

Channel* Library::FindChannel(DWORD handle) {
  auto it = channels_.find(handle);
  if (it == channels_.end()) return nullptr;
  Refresh(it->second.get());
  return it->second.get();
}

void Library::Refresh(Channel* channel) {
  if (channel->state == ChannelState::kPlaying && channel->mix >= 0 && channel->voice->Finished()) {
    output_.Release(channel->mix);
    channel->mix = -1;
    // Chunks made by Mix_QuickLoad_RAW do not own their audio, so this frees the chunk alone; the
    // bytes are cleared after it.
    Mix_FreeChunk(channel->chunk);
    channel->chunk = nullptr;
    channel->chunk_bytes.clear();
    channel->state = ChannelState::kStopped;
    channel->held_by_output = false;
    // The end position makes a later ChannelPlay without restart begin at frame 0, because Issue
    // wraps it.
    channel->position = channel->data->pcm.Frames();
  }
  uint64_t now = Now();
  // The rate does not glide. A slide from 44100 to 22050 over 1000 ms is heard at 44100 until the
  // first refresh after its end, then jumps.
  if (channel->freq_slide.Ended(now)) {
    DWORD rate = static_cast<DWORD>(std::lround(channel->freq_slide.Target()));
    // Fixes the slide at its whole-numbered target, so that channel->rate and the slide agree from
    // here on.
    channel->freq_slide.Set(static_cast<float>(rate));
    if (rate != channel->rate) {
      uint64_t at = Position(*channel);
      channel->rate = rate;
      Reissue(channel, at);
    }
  }
}

// Derived from the bytes the voice has mixed since Issue, in frames of the source. With stereo
// output at 44100, rate 22050 and a start at frame 1000, 176400 bytes are 44100 output frames,
// hence 22050 source frames and position 23050.
uint64_t Library::Position(const Channel& channel) const {
  uint64_t total = channel.data->pcm.Frames();
  if (!Active(channel) || channel.mix < 0) return std::min(channel.position, total);
  // The final 2 is the size of a 16-bit output sample. The format's rate plays no part in its
  // channel count, hence the 0.
  uint64_t mixed_frames = (channel.voice->MixedBytes() - channel.issue_mixed) / OutputFormat(0).chans / 2;
  uint64_t frames = channel.issue_frame + mixed_frames * channel.issue_rate / output_.Rate();
  // A loop counts on through its passes: 23050 in a sound of 10000 frames is frame 3050.
  if (channel.issue_looping) return total ? frames % total : 0;
  return std::min(frames, total);
}

// The channel must not be active, because its chunk fields are overwritten. On failure it stays
// stopped and the caller decides on the position.
bool Library::Issue(Channel* channel, uint64_t from) {
  if (!output_.CanPlay() || !output_.Wake()) return false;
  AudioData& data = *channel->data;
  const uint64_t total = data.pcm.Frames();
  if (total == 0) return false;
  if (from >= total) from = 0;
  const bool loop = (channel->flags & BASS_SAMPLE_LOOP) != 0;
  const DWORD out_rate = output_.Rate();
  const DWORD frame = OutputFormat(out_rate).FrameBytes();
  channel->chunk_bytes.clear();
  Mix_Chunk* chunk = nullptr;
  if (channel->rate == data.pcm.format.freq) {
    if (!data.converted) {
      // ConvertToOutput appends, so remains of a failed attempt must go first; converted is set
      // after success and a failure is tried again next time.
      data.output.clear();
      if (!ConvertToOutput(data.pcm, 0, total, data.pcm.format.freq, out_rate, &data.output)) return false;
      // Trimmed before use, because once converted is set, chunks of several channels may point
      // into this buffer and it must not change size.
      data.output.resize(data.output.size() / frame * frame);
      data.converted = true;
    }
    // Source frame to output byte: frame 22050 of a 22050 Hz sound is output frame 44100 at 44100,
    // which is byte 176400 with 4-byte frames.
    size_t at = static_cast<size_t>(from * out_rate / data.pcm.format.freq) * frame;
    at = std::min(at, data.output.size());
    // The mixer repeats a chunk as a whole, so a loop entered midway gets a rotated copy: the rest
    // of the sound, then its beginning. Position still fits, as it counts from issue_frame modulo
    // the length.
    if (loop && at > 0) {
      channel->chunk_bytes.assign(data.output.begin() + static_cast<std::ptrdiff_t>(at), data.output.end());
      channel->chunk_bytes.insert(channel->chunk_bytes.end(), data.output.begin(),
                                  data.output.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (at < data.output.size()) {
      // The chunk shows the shared buffer without a copy; the channel's shared_ptr to the data
      // keeps it alive.
      chunk = Mix_QuickLoad_RAW(data.output.data() + at, static_cast<Uint32>(data.output.size() - at));
      if (chunk == nullptr) return false;
    }
  } else {
    // Another playback rate is made by converting as if the sound had been recorded at that rate,
    // which shifts its pitch. The result belongs to this channel and is made anew at each issue.
    if (!ConvertToOutput(data.pcm, from, total, channel->rate, out_rate, &channel->chunk_bytes)) return false;
    if (loop && from > 0 && !ConvertToOutput(data.pcm, 0, from, channel->rate, out_rate, &channel->chunk_bytes))
      return false;
  }
  if (chunk == nullptr) {
    channel->chunk_bytes.resize(channel->chunk_bytes.size() / frame * frame);
    if (channel->chunk_bytes.empty()) return false;
    chunk = Mix_QuickLoad_RAW(channel->chunk_bytes.data(), static_cast<Uint32>(channel->chunk_bytes.size()));
    if (chunk == nullptr) return false;
  }
  channel->issue_frame = from;
  channel->issue_rate = channel->rate;
  // Taken before Play: once the voice is playing, the mixer's thread adds to the count, and bytes
  // mixed before the reading would be lost from the position.
  channel->issue_mixed = channel->voice->MixedBytes();
  channel->issue_looping = loop;
  int mix = output_.Play(channel->voice.get(), chunk, loop);
  if (mix < 0) {
    Mix_FreeChunk(chunk);
    channel->chunk_bytes.clear();
    return false;
  }
  channel->mix = mix;
  channel->chunk = chunk;
  channel->state = ChannelState::kPlaying;
  // Each issue counts as a new start, so a seek or rate change during playback also makes the
  // channel the newest for override.
  channel->started = ++play_counter_;
  channel->held_by_output = false;
  // The state stays kPlaying while the output is paused; the mark tells Start to resume it.
  if (output_paused_) {
    output_.Pause(mix);
    channel->held_by_output = true;
  }
  return true;
}

void Library::Halt(Channel* channel) {
  if (!Active(*channel)) return;
  // The position must be read while the state and the mixer channel still stand; afterwards
  // Position would return the stored one.
  uint64_t at = Position(*channel);
  if (channel->mix >= 0) output_.Halt(channel->mix);
  channel->mix = -1;
  if (channel->chunk != nullptr) Mix_FreeChunk(channel->chunk);
  channel->chunk = nullptr;
  channel->chunk_bytes.clear();
  channel->state = ChannelState::kStopped;
  channel->held_by_output = false;
  channel->position = at;
}

// An inactive channel just takes the new position for its next play, which also covers decoding
// streams.
bool Library::Reissue(Channel* channel, uint64_t from) {
  if (!Active(*channel)) {
    channel->position = from;
    return true;
  }
  bool paused = channel->state == ChannelState::kPaused;
  Halt(channel);
  if (!Issue(channel, from)) {
    // The channel ends up stopped, but at the requested frame rather than the one Halt stored.
    channel->position = from;
    return false;
  }
  if (paused) {
    output_.Pause(channel->mix);
    channel->state = ChannelState::kPaused;
    // Issue may have marked it as held; clearing that keeps Start from resuming a channel that
    // ChannelPause paused.
    channel->held_by_output = false;
  }
  return true;
}

BOOL Library::ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr || info == nullptr) return FALSE;
  const PcmFormat& format = channel->data->pcm.format;
  *info = BASS_CHANNELINFO{format.freq, format.chans, format.Flags() | channel->flags,
                           channel->sample != nullptr ? BASS_CTYPE_SAMPLE : BASS_CTYPE_STREAM, format.bits};
  return TRUE;
}

BOOL Library::ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  uint64_t now = Now();
  // During a frequency slide this is the rate still being heard, while volume and pan are read as
  // they are at this moment.
  if (freq != nullptr) *freq = channel->rate;
  if (volume != nullptr) *volume = static_cast<DWORD>(std::lround(channel->voice->Volume(now)));
  if (pan != nullptr) *pan = static_cast<int>(std::lround(channel->voice->Pan(now)));
  return TRUE;
}

BOOL Library::ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  // The keep values are tested before clamping, which could turn them into real settings. Volume
  // 150 becomes 100, pan -130 becomes -100.
  if (volume != BASS_KEEP_VOLUME) channel->voice->SetVolume(static_cast<float>(Clamp(volume, 0, 100)));
  if (pan != BASS_KEEP_PAN) channel->voice->SetPan(static_cast<float>(Clamp(pan, -100, 100)));
  if (freq == BASS_KEEP_FREQ) return TRUE;
  // 0 asks for the sound's own rate, unclamped. A negative value becomes 0 and then 100, and
  // 250000 becomes 100000.
  DWORD rate = freq == 0 ? channel->data->pcm.format.freq
                         : Clamp(static_cast<DWORD>(std::max(freq, 0)), kMinRate, kMaxRate);
  // Cancels a running frequency slide even when the rate itself stays the same.
  channel->freq_slide.Set(static_cast<float>(rate));
  if (rate == channel->rate) return TRUE;
  uint64_t at = Position(*channel);
  channel->rate = rate;
  return Reissue(channel, at) ? TRUE : FALSE;
}

BOOL Library::ChannelSlideAttributes(DWORD handle, int freq, int volume, int pan, DWORD time_ms) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  uint64_t now = Now();
  if (volume != BASS_KEEP_VOLUME) channel->voice->SlideVolume(static_cast<float>(Clamp(volume, 0, 100)), now, time_ms);
  if (pan != BASS_KEEP_PAN) channel->voice->SlidePan(static_cast<float>(Clamp(pan, -100, 100)), now, time_ms);
  if (freq != BASS_KEEP_FREQ) {
    DWORD rate = freq == 0 ? channel->data->pcm.format.freq
                           : Clamp(static_cast<DWORD>(std::max(freq, 0)), kMinRate, kMaxRate);
    // An unfinished slide has not changed what is heard, so the new one starts from the rate in
    // use.
    channel->freq_slide.Set(static_cast<float>(channel->rate));
    channel->freq_slide.SlideTo(static_cast<float>(rate), now, time_ms);
    // Applies a slide that is already over at once instead of at the next lookup.
    Refresh(channel);
  }
  return TRUE;
}

DWORD Library::ChannelIsSliding(DWORD handle) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return 0;
  uint64_t now = Now();
  return channel->voice->Sliding(now) | (channel->freq_slide.Sliding(now) ? BASS_SLIDE_FREQ : 0);
}

BOOL Library::ChannelSetFlags(DWORD handle, DWORD flags) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  // Just the loop bit can change; the decode and override bits keep their values.
  DWORD updated = (channel->flags & ~BASS_SAMPLE_LOOP) | (flags & BASS_SAMPLE_LOOP);
  if (updated == channel->flags) return TRUE;
  uint64_t at = Position(*channel);
  channel->flags = updated;
  if (channel->decode) return TRUE;
  return Reissue(channel, at) ? TRUE : FALSE;
}

DWORD Library::ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr || !channel->decode || (length & kDataFlagBits) != 0) return BASS_DWORD_ERROR;
  const Pcm& pcm = channel->data->pcm;
  const DWORD frame = pcm.format.FrameBytes();
  const uint64_t total = pcm.Frames();
  if (channel->position >= total) return BASS_DWORD_ERROR;
  if (length == 0) return 0;
  if (buffer == nullptr) return BASS_DWORD_ERROR;
  // Whole frames are copied: a request for 1003 bytes with 4-byte frames gives 250 frames and
  // returns 1000.
  uint64_t frames = std::min<uint64_t>(length / frame, total - channel->position);
  std::memcpy(buffer, pcm.bytes.data() + channel->position * frame, static_cast<size_t>(frames * frame));
  channel->position += frames;
  return static_cast<DWORD>(frames * frame);
}

BOOL Library::ChannelPlay(DWORD handle, BOOL restart) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr || channel->decode || !output_.CanPlay()) return FALSE;
  if (!restart && channel->state == ChannelState::kPaused) {
    // The mixer channel is already paused, so marking it as held is enough for Start to resume it.
    if (output_paused_) channel->held_by_output = true;
    else output_.Resume(channel->mix);
    channel->state = ChannelState::kPlaying;
    return TRUE;
  }
  if (!restart && channel->state == ChannelState::kPlaying) return TRUE;
  // Without restart, a stopped channel goes on from where it was stopped.
  uint64_t from = restart ? 0 : Position(*channel);
  Halt(channel);
  return Issue(channel, from) ? TRUE : FALSE;
}

BOOL Library::ChannelPause(DWORD handle) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr || channel->decode || channel->state != ChannelState::kPlaying) return FALSE;
  // A held channel is paused in the mixer already; clearing the mark leaves it paused when Start
  // runs.
  if (!channel->held_by_output) output_.Pause(channel->mix);
  channel->held_by_output = false;
  channel->state = ChannelState::kPaused;
  return TRUE;
}

BOOL Library::ChannelStop(DWORD handle) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  Halt(channel);
  return TRUE;
}

DWORD Library::ChannelIsActive(DWORD handle) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return BASS_ACTIVE_STOPPED;
  // Decoding streams never enter the mixer, so they count as playing while unread frames remain.
  if (channel->decode)
    return channel->position < channel->data->pcm.Frames() ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED;
  if (channel->state == ChannelState::kPlaying) return BASS_ACTIVE_PLAYING;
  if (channel->state == ChannelState::kPaused) return BASS_ACTIVE_PAUSED;
  return BASS_ACTIVE_STOPPED;
}

QWORD Library::ChannelGetLength(DWORD handle) {
  Channel* channel = FindChannel(handle);
  return channel == nullptr ? BASS_QWORD_ERROR : channel->data->pcm.bytes.size();
}

QWORD Library::ChannelGetPosition(DWORD handle) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return BASS_QWORD_ERROR;
  // Source frames times source frame size, so frame 1000 of 16-bit stereo is 4000 at whatever rate
  // it plays.
  return Position(*channel) * channel->data->pcm.format.FrameBytes();
}

BOOL Library::ChannelSetPosition(DWORD handle, QWORD position) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return FALSE;
  uint64_t frame = channel->data->pcm.format.FrameBytes();
  // Rounds down to a whole frame. The exact end is accepted, and an active channel then goes on
  // from frame 0.
  uint64_t at = position / frame;
  if (at > channel->data->pcm.Frames()) return FALSE;
  return Reissue(channel, at) ? TRUE : FALSE;
}

QWORD Library::ChannelSeconds2Bytes(DWORD handle, float seconds) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return BASS_QWORD_ERROR;
  // Written as a negation so that NaN gives 0 too, like zero and negative times.
  if (!(seconds > 0)) return 0;
  const PcmFormat& format = channel->data->pcm.format;
  // Cut to whole frames before multiplying, so the result is aligned: 0.5 s of 16-bit stereo at
  // 44100 is 22050 frames, or 88200 bytes.
  return static_cast<QWORD>(static_cast<double>(seconds) * format.freq) * format.FrameBytes();
}

float Library::ChannelBytes2Seconds(DWORD handle, QWORD position) {
  Channel* channel = FindChannel(handle);
  if (channel == nullptr) return -1.0f;
  const PcmFormat& format = channel->data->pcm.format;
  // The division by the frame size drops a partial frame: 88203 bytes of that format still give
  // 0.5 s.
  return static_cast<float>(static_cast<double>(position / format.FrameBytes()) / format.freq);
}

}  // namespace bass
