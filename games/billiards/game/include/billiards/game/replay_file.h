// Replay files (*.rep): a 92-byte header and frameCount 172-byte frames,
// each the balls before one shot and that shot's cue settings; the recorder
// that collects the frames; the automatic file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "billiards/physics/records.h"

namespace billiards::game {

inline constexpr char kReplayVersion[] = "2010110101";
inline constexpr std::size_t kReplayHeaderSize = 92;
inline constexpr std::size_t kReplayFrameSize = 172;

// One shot as a replay holds it: the seat that shot (0 in practice), the
// balls before the shot, the cue.
struct ReplayFrame {
  std::uint32_t shooter = 0;
  BallStateRecord balls;
  ShotParams shot;
};

enum ReplaySaveKind : std::uint32_t { kSaveHighlight = 0, kSaveWhole = 1 };

struct ReplayHeader {
  std::string version = kReplayVersion;
  std::uint32_t kind = 0;  // the view mode when saved: 0 game, 1 practice
  std::uint32_t saveKind = kSaveWhole;
  std::string name1;
  std::string name2;
  std::uint32_t frameCount = 0;
};

// Results of reading a file, as the game view answers them.
enum ReplayLoadResult : int {
  kReplayLoaded = 0,
  kReplayVersionDiffers = 1,
  kReplayFormatWrong = 2,
  kReplayCancelled = 4,
};

// The bytes of a file: the header (its frameCount replaced by the frames'
// number) and the frames in order.
std::vector<std::uint8_t> EncodeReplay(const ReplayHeader& header, const std::vector<ReplayFrame>& frames);

// Where a file's bytes come from: its length, then reads from the start.
class ReplaySource {
 public:
  virtual std::int64_t Length() = 0;
  // Exactly `size` bytes, or false.
  virtual bool Read(std::uint8_t* data, std::size_t size) = 0;

 protected:
  ~ReplaySource() = default;
};

// Reads a whole file: longer than the header; the version with its
// terminator; 1 <= frameCount and the length exactly 92 + 172 x frameCount
// (in 64 bits); every frame with a shooter of 0 or 1, a playable shot and
// playable balls; no short read. `header` and `frames` change only when
// the result is kReplayLoaded.
ReplayLoadResult DecodeReplay(ReplaySource& source, ReplayHeader* header, std::vector<ReplayFrame>* frames);

// The same over bytes in memory.
ReplayLoadResult DecodeReplay(const std::uint8_t* data, std::size_t size, ReplayHeader* header,
                              std::vector<ReplayFrame>* frames);

// Tags of the automatic names.
inline constexpr char kTagHighlight[] = "精";
inline constexpr char kTagGame[] = "战";
inline constexpr char kTagPractice[] = "练";

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "<folder>\<tag><year>年<mm>月<dd>日<hh>时<mm>分<ss>秒.rep".
std::string ReplayAutoName(const std::string& folder, const char* tag, const LocalTime& time);

// The frames recorded or loaded, the 1-based frame shown last and the
// header of the file loaded last.
class ReplayRecorder {
 public:
  void Add(const ReplayFrame& frame) { frames_.push_back(frame); }
  void Clear() { frames_.clear(); }
  int Count() const { return static_cast<int>(frames_.size()); }
  // Frame n clamped to [1, Count()], remembered as the current one; null
  // without frames.
  const ReplayFrame* Frame(int n);
  int current() const { return current_; }
  const std::vector<ReplayFrame>& frames() const { return frames_; }
  void Replace(const ReplayHeader& header, std::vector<ReplayFrame> frames) {
    header_ = header;
    frames_ = std::move(frames);
  }
  const ReplayHeader& header() const { return header_; }

 private:
  std::vector<ReplayFrame> frames_;
  int current_ = 0;
  ReplayHeader header_;
};

}  // namespace billiards::game
