/*
 * Decodes sound data held in memory and converts stretches of it to the output format through SDL.
 * DecodeAudio tries the WAV reader on data that starts with RIFF and falls back on the mixer's
 * decoders when the mixer is open; both cut their result to whole frames. ConvertToOutput copies
 * data that already fits and sends the rest through Convert, which appends to the caller's vector.
 */
#include "pcm.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstring>

namespace bass {
namespace {

// Converts with an SDL audio stream; false when SDL cannot convert.
bool Convert(const uint8_t* data, size_t size, uint16_t from_format, DWORD from_chans, DWORD from_rate,
             const PcmFormat& to, std::vector<uint8_t>* out) {
  if (size == 0) return true;
  SDL_AudioStream* stream = SDL_NewAudioStream(from_format, static_cast<Uint8>(from_chans),
                                               static_cast<int>(from_rate), to.SdlFormat(),
                                               static_cast<Uint8>(to.chans), static_cast<int>(to.freq));
  if (stream == nullptr) return false;
  bool ok = true;
  // SDL takes at most INT_MAX bytes per call.
  constexpr size_t kPiece = 1u << 26;
  for (size_t done = 0; ok && done < size; done += kPiece) {
    size_t piece = size - done < kPiece ? size - done : kPiece;
    ok = SDL_AudioStreamPut(stream, data + done, static_cast<int>(piece)) == 0;
  }
  // The stream holds back input for its resampler; without the flush the end of the sound would be
  // missing.
  if (ok) ok = SDL_AudioStreamFlush(stream) == 0;
  while (ok) {
    int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) break;
    size_t at = out->size();
    // Grown to what SDL announces, then cut back to what it delivered, so a failed read leaves no
    // zero bytes behind.
    out->resize(at + static_cast<size_t>(available));
    int got = SDL_AudioStreamGet(stream, out->data() + at, available);
    if (got < 0) ok = false;
    out->resize(at + static_cast<size_t>(got < 0 ? 0 : got));
    if (got <= 0) break;
  }
  SDL_FreeAudioStream(stream);
  return ok;
}

bool DecodeWav(const uint8_t* data, size_t size, Pcm* out) {
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (source == nullptr) return false;
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close the source, on failure as well.
  if (SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) == nullptr) return false;
  Pcm pcm;
  pcm.format.freq = static_cast<DWORD>(spec.freq);
  pcm.format.chans = spec.channels;
  bool ok = true;
  // These two keep their bytes as they are; other sample formats become 32-bit float at the same
  // rate and channel count.
  if (spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB) {
    pcm.format.bits = spec.format == AUDIO_U8 ? 8 : 16;
    pcm.bytes.assign(buffer, buffer + length);
  } else {
    pcm.format.bits = 32;
    ok = Convert(buffer, length, spec.format, spec.channels, static_cast<DWORD>(spec.freq), pcm.format, &pcm.bytes);
  }
  SDL_FreeWAV(buffer);
  if (!ok || !pcm.format.Valid()) return false;
  // Drops an incomplete last frame: 10 bytes of 16-bit stereo become 2 frames, 8 bytes.
  pcm.bytes.resize(pcm.Frames() * pcm.format.FrameBytes());
  *out = std::move(pcm);
  return true;
}

bool DecodeWithMixer(const uint8_t* data, size_t size, DWORD output_rate, Pcm* out) {
  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (source == nullptr) return false;
  // Closed here: the mixer leaves a source open on some of its failures
  // even when asked to close it.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
  SDL_RWclose(source);
  if (chunk == nullptr) return false;
  Pcm pcm;
  // The mixer converts to its device's format while loading, so this holds only if the device runs
  // at `output_rate`.
  pcm.format = OutputFormat(output_rate);
  pcm.bytes.assign(chunk->abuf, chunk->abuf + chunk->alen);
  Mix_FreeChunk(chunk);
  pcm.bytes.resize(pcm.Frames() * pcm.format.FrameBytes());
  *out = std::move(pcm);
  return true;
}

}  // namespace

DWORD PcmFormat::Flags() const {
  if (bits == 8) return BASS_SAMPLE_8BITS;
  if (bits == 32) return BASS_SAMPLE_FLOAT;
  return 0;
}

uint16_t PcmFormat::SdlFormat() const {
  if (bits == 8) return AUDIO_U8;
  if (bits == 32) return AUDIO_F32LSB;
  return AUDIO_S16LSB;
}

PcmFormat OutputFormat(DWORD rate) { return PcmFormat{rate, 2, 16}; }

bool DecodeAudio(const uint8_t* data, size_t size, bool mixer_open, DWORD output_rate, Pcm* out) {
  // Four bytes are needed for the tag compare, and SDL takes sizes as int.
  if (data == nullptr || size < 4 || size > 0x7FFFFFFF) return false;
  if (std::memcmp(data, "RIFF", 4) == 0 && DecodeWav(data, size, out)) return true;
  return mixer_open && DecodeWithMixer(data, size, output_rate, out);
}

// `rate` stands in for the data's own rate, which changes the speed: 22050 frames at rate 44100
// last half a second. An empty range succeeds and adds nothing.
bool ConvertToOutput(const Pcm& pcm, uint64_t from, uint64_t to, DWORD rate, DWORD output_rate,
                     std::vector<uint8_t>* out) {
  const DWORD frame = pcm.format.FrameBytes();
  if (frame == 0 || rate == 0 || from > to || to > pcm.Frames()) return false;
  const uint8_t* begin = pcm.bytes.data() + from * frame;
  const size_t size = static_cast<size_t>((to - from) * frame);
  const PcmFormat output = OutputFormat(output_rate);
  if (pcm.format.bits == 16 && pcm.format.chans == 2 && rate == output_rate) {
    out->insert(out->end(), begin, begin + size);
    return true;
  }
  return Convert(begin, size, pcm.format.SdlFormat(), pcm.format.chans, rate, output, out);
}

}  // namespace bass
