/*
 * Converts replays between bytes and frames, and keeps the list that the recorder steps through.
 * Writing and reading use the same fixed offsets, so a change to one layout function needs the
 * same change in its partner. Both DecodeReplay forms share one path: the memory form wraps its
 * bytes in a ReplaySource, and the header is checked against the length before any frame is read.
 */
#include "billiards/game/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "billiards/game/byte_fields.h"
#include "billiards/game/messages.h"

namespace billiards::game {

namespace {

constexpr std::size_t kVersionField = 16;
constexpr std::size_t kNameField = 32;
constexpr std::uint32_t kLastShooter = 1;

// The count comes from the argument, and header.frameCount is ignored. The fields add up to 16 + 4
// + 4 + 32 + 32 + 4 = 92 bytes.
void WriteHeader(std::uint8_t* d, const ReplayHeader& header, std::uint32_t frames) {
  WriteTextField(d, kVersionField, header.version);
  WriteU32(d + 16, header.kind);
  WriteU32(d + 20, header.saveKind);
  WriteTextField(d + 24, kNameField, header.name1);
  WriteTextField(d + 56, kNameField, header.name2);
  WriteU32(d + 88, frames);
}

// Shooter, balls and shot take 4 + 144 + 24 = 172 bytes, the frame size.
void WriteFrame(std::uint8_t* d, const ReplayFrame& frame) {
  WriteU32(d, frame.shooter);
  const BallStateBytes balls = Encode(frame.balls);
  std::memcpy(d + 4, balls.data(), balls.size());
  const ShotParamsBytes shot = Encode(frame.shot);
  std::memcpy(d + 4 + balls.size(), shot.data(), shot.size());
}

ReplayHeader ReadHeader(const std::uint8_t* d) {
  ReplayHeader header;
  header.version = ReadTextField(d, kVersionField);
  header.kind = ReadU32(d + 16);
  header.saveKind = ReadU32(d + 20);
  header.name1 = ReadTextField(d + 24, kNameField);
  header.name2 = ReadTextField(d + 56, kNameField);
  header.frameCount = ReadU32(d + 88);
  return header;
}

// On false the frame may be partly filled, so the caller has to discard it.
bool ReadFrame(const std::uint8_t* d, ReplayFrame* frame) {
  frame->shooter = ReadU32(d);
  return frame->shooter <= kLastShooter && Decode(d + 4, BallStateRecord::kSize, &frame->balls) &&
         Decode(d + 4 + BallStateRecord::kSize, ShotParams::kSize, &frame->shot) &&
         IsPlayableBalls(frame->balls) && IsPlayableShot(frame->shot);
}

// Borrows the bytes without copying them; they must outlive the source.
class MemorySource : public ReplaySource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::int64_t Length() override { return static_cast<std::int64_t>(size_); }
  bool Read(std::uint8_t* out, std::size_t size) override {
    // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + size could for a huge
    // request.
    if (size > size_ - at_) return false;
    std::memcpy(out, data_ + at_, size);
    at_ += size;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> EncodeReplay(const ReplayHeader& header, const std::vector<ReplayFrame>& frames) {
  std::vector<std::uint8_t> bytes(kReplayHeaderSize + kReplayFrameSize * frames.size());
  WriteHeader(bytes.data(), header, static_cast<std::uint32_t>(frames.size()));
  for (std::size_t i = 0; i < frames.size(); ++i)
    WriteFrame(bytes.data() + kReplayHeaderSize + kReplayFrameSize * i, frames[i]);
  return bytes;
}

ReplayLoadResult DecodeReplay(ReplaySource& source, ReplayHeader* header, std::vector<ReplayFrame>* frames) {
  const std::int64_t length = source.Length();
  // A length of exactly 92 is refused as well, since it leaves no room for a frame.
  if (length <= static_cast<std::int64_t>(kReplayHeaderSize)) return kReplayFormatWrong;
  std::uint8_t head[kReplayHeaderSize];
  if (!source.Read(head, sizeof head)) return kReplayFormatWrong;
  // The version and its terminator.
  if (std::memcmp(head, kReplayVersion, sizeof kReplayVersion) != 0) return kReplayVersionDiffers;
  ReplayHeader read = ReadHeader(head);
  const std::int64_t body = length - static_cast<std::int64_t>(kReplayHeaderSize);
  const std::int64_t count = read.frameCount;
  // The count is tied to the length before it is used to reserve memory, so a small file cannot
  // ask for a huge list. With 436 bytes the body is 344 and only a count of 2 passes; with 100
  // bytes the body is 8, 8 / 172 is 0, and every count fails.
  if (count < 1 || count > body / static_cast<std::int64_t>(kReplayFrameSize) ||
      body != count * static_cast<std::int64_t>(kReplayFrameSize))
    return kReplayFormatWrong;
  // Frames gather in a local list, so a bad last frame leaves the caller's header and frames as
  // they were.
  std::vector<ReplayFrame> list;
  list.reserve(static_cast<std::size_t>(count));
  std::uint8_t raw[kReplayFrameSize];
  for (std::int64_t i = 0; i < count; ++i) {
    ReplayFrame frame;
    if (!source.Read(raw, sizeof raw) || !ReadFrame(raw, &frame)) return kReplayFormatWrong;
    list.push_back(frame);
  }
  *header = std::move(read);
  *frames = std::move(list);
  return kReplayLoaded;
}

ReplayLoadResult DecodeReplay(const std::uint8_t* data, std::size_t size, ReplayHeader* header,
                              std::vector<ReplayFrame>* frames) {
  // Null data becomes a source of length 0 and so yields kReplayFormatWrong.
  MemorySource source(data, data ? size : 0);
  return DecodeReplay(source, header, frames);
}

std::string ReplayAutoName(const std::string& folder, const char* tag, const LocalTime& t) {
  char stamp[96];
  // All parts but the year are padded to two digits, so names with the same tag and a four-digit
  // year sort by time.
  std::snprintf(stamp, sizeof stamp, "%d年%02d月%02d日%02d时%02d分%02d秒.rep", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return folder + "\\" + (tag ? tag : "") + stamp;
}

// With three frames, 0 gives the first and 9 the third. The empty case must return first, because
// std::clamp needs its upper bound to be at least 1; current_ then keeps its old value. The
// pointer refers into frames_, so Add, Clear or Replace can invalidate it.
const ReplayFrame* ReplayRecorder::Frame(int n) {
  if (frames_.empty()) return nullptr;
  current_ = std::clamp(n, 1, Count());
  return &frames_[static_cast<std::size_t>(current_ - 1)];
}

}  // namespace billiards::game
