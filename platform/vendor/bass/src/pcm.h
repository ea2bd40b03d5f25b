// Decoded sound data in the format a channel reports, and its conversion to
// the output format.
#pragma once

#include "platform/vendor/bass.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bass {

struct PcmFormat {
  DWORD freq = 0;
  DWORD chans = 0;
  DWORD bits = 16;  // 8 unsigned, 16 signed, 32 float

  DWORD FrameBytes() const { return chans * bits / 8; }
  // BASS_SAMPLE_8BITS / BASS_SAMPLE_FLOAT as the data needs.
  DWORD Flags() const;
  // The SDL audio format of the data.
  uint16_t SdlFormat() const;
  bool Valid() const { return freq > 0 && chans > 0 && (bits == 8 || bits == 16 || bits == 32); }
};

struct Pcm {
  PcmFormat format;
  std::vector<uint8_t> bytes;

  uint64_t Frames() const { return format.FrameBytes() ? bytes.size() / format.FrameBytes() : 0; }
};

// The format the output mixes in: 16-bit stereo at `rate`.
PcmFormat OutputFormat(DWORD rate);

// WAV data keeps its own format (8-bit, 16-bit; wider or float samples become
// float). Other formats go through the mixer's decoders when the mixer is
// open and come out in the output format. False for data nothing decodes.
bool DecodeAudio(const uint8_t* data, size_t size, bool mixer_open, DWORD output_rate, Pcm* out);

// Appends frames [from, to) of `pcm`, played at `rate` frames per second,
// converted to the output format.
bool ConvertToOutput(const Pcm& pcm, uint64_t from, uint64_t to, DWORD rate, DWORD output_rate,
                     std::vector<uint8_t>* out);

}  // namespace bass
