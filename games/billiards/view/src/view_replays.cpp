// Practice, recording, replay files and playback.
#include <cstdio>
#include <memory>

#include "billiards/view/game_area.h"
#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file.h"
#include "platform/user/commdlg.h"

namespace billiards::view {

namespace {

// The list is a pair of label and pattern, closed by an extra zero. The literal's own terminator
// supplies that second zero, so the one written at the end must stay.
constexpr char kFilter[] = "Replay Files (*.rep)\0*.rep\0";
constexpr size_t kDialogText = 260;

struct StreamRelease {
  void operator()(engine::FileStream* stream) const { stream->Release(); }
};
using OwnedStream = std::unique_ptr<engine::FileStream, StreamRelease>;

// Lets the replay decoder read from a file stream. It does not own the stream, which must outlive
// it; a read that returns fewer bytes than asked counts as failed.
class StreamSource : public game::ReplaySource {
 public:
  explicit StreamSource(engine::FileStream* stream) : stream_(stream) {}
  int64_t Length() override { return stream_->GetLength(); }
  bool Read(uint8_t* data, size_t size) override {
    return stream_->Read(data, static_cast<DWORD>(size)) == static_cast<DWORD>(size);
  }

 private:
  engine::FileStream* stream_;
};

// "Rep" beside the program (relative when the folder name does not fit).
std::string ReplayFolder() {
  char base[MAX_PATH] = {};
  engine::GetBaseDirectory(base, sizeof base);
  std::string folder = base[0] != '\0' ? std::string(base) + "\\Rep" : std::string("Rep");
  if (folder.size() >= kDialogText) folder = "Rep";
  // Made on each call, so that an automatic save also works the first time, before the folder
  // exists.
  engine::MakeDirectories(folder.c_str());
  return folder;
}

// The request points into file, title and folder of this same object, so it must not be copied or
// moved and has to live until the dialog has returned. file starts empty, so the dialog opens
// without a suggested name.
struct FileDialog {
  char file[kDialogText] = {};
  char title[kDialogText] = {};
  std::string folder = ReplayFolder();
  OPENFILENAMEA request{};

  explicit FileDialog(HWND owner) {
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = kFilter;
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = sizeof title;
    request.lpstrInitialDir = folder.c_str();
    request.lpstrDefExt = "rep";
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  }
};

// The whole file, written beside the target and moved over it only when
// every byte is written: a failed save keeps the earlier file.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string part = path + ".part";
  bool written = false;
  {
    // The inner block releases the stream before the move below, since Windows can refuse to move
    // a file that is still open.
    OwnedStream stream(engine::OpenFileStream(part.c_str(), engine::kFileWrite | engine::kFileCreate));
    if (stream != nullptr) {
      written = stream->Write(bytes.data(), static_cast<DWORD>(bytes.size())) == static_cast<DWORD>(bytes.size());
      // Close() stands first so that it also runs after a failed write. Its result counts too, as
      // late write errors may show up there.
      written = stream->Close() && written;
    }
  }
  if (written && MoveFileExA(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(part.c_str());
  return false;
}

game::LocalTime Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return game::LocalTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

// --- buttons ---

void BilliardsGameArea::OnStartClicked() {
  // A running recording is saved first, without a dialog, because the next line clears its frames.
  if (recordPanel_->IsVisible()) SaveReplay(true);
  table_->recorder().Clear();
  framework_->SendPlayerReady();
  start_->Show(FALSE);
  table_->RestoreLayers();
  table_->physics().ResetBalls(1, 1);
  ResetView(TRUE);
}

void BilliardsGameArea::OnPracticeClicked(bool again) {
  // Must come before mode_ changes: SaveReplay takes the tag and the header from the mode in which
  // the frames were recorded.
  if (recordPanel_->IsVisible()) SaveReplay(true);
  if (!again) ResetView(TRUE);
  hitAngle_->Reset();
  hitPoint_->Centre();
  power_->Reset();
  LockCueControls(TRUE);
  table_->recorder().Clear();
  replayPanel_->Show(FALSE);
  recordPanel_->Show(FALSE);
  mode_ = kModePractice;
  if (!again) {
    shooter_ = kShooterOwn;
    practiceAgain_->Show(TRUE);
    practice_->Show(FALSE);
    ShowSystemText(1, "练习模式......");
  }
  table_->RestoreLayers();
  table_->physics().ResetBalls(1, 1);
  table_->StartPlacing();
  record_->Show(TRUE);
  play_->Show(FALSE);
}

void BilliardsGameArea::OnRecordClicked() {
  table_->StartRecording();
  recordPanel_->SetCount(0);
  recordPanel_->Open(565, 424);
  recordPanel_->MoveToFront();
  record_->Show(FALSE);
}

void BilliardsGameArea::OnPlayClicked() {
  game::ReplayHeader header;
  std::vector<game::ReplayFrame> frames;
  // The recorder is replaced only when the file has loaded completely, so a failed or cancelled
  // choice keeps the frames it had. Cancelling ends in the default case and shows no message.
  switch (LoadReplayFile(&header, &frames)) {
    case game::kReplayVersionDiffers:
      ShowSystemText(0, "录像版本与游戏版本不符，无法打开。");
      return;
    case game::kReplayFormatWrong:
      ShowSystemText(0, "录像格式不对，可能文件已经损坏或被非法更改，无法打开。");
      return;
    case game::kReplayLoaded:
      // Done before StartPlayback, which reads the header back from the recorder.
      table_->recorder().Replace(header, std::move(frames));
      StartPlayback();
      return;
    default:
      return;
  }
}

// --- recording ---

void BilliardsGameArea::CaptureShotFrame() {
  // The shot is kept even when nothing is being recorded, because SaveHighlight saves this last
  // frame.
  shotFrameAvailable_ = TRUE;
  ShotFrame& frame = table_->shotFrame();
  frame.balls = table_->physics().SaveBallStates();
  if (mode_ == kModePractice) {
    frame.shooter = 0;
  } else {
    const int32_t own_seat = OwnSeat() == 2 ? 0 : OwnSeat();
    // Stores the server seat, not the view index, so the replay does not depend on the side from
    // which it was recorded. Without a shooter the own seat is used, and a negative result becomes
    // 0.
    const int32_t seat = shooter_ == kShooterNone ? own_seat : SeatOfViewIndex(shooter_, own_seat);
    frame.shooter = static_cast<uint32_t>(seat < 0 ? 0 : seat);
  }
  frame.shot = ShotParams{table_->aimPoint().x, table_->aimPoint().y, hitPoint_->hitX(), hitPoint_->hitY(),
                          static_cast<float>(power_->GetPercent()), hitAngle_->angle()};
  if (!table_->recording()) return;
  table_->AppendFrame();
  recordPanel_->SetCount(table_->recorder().Count());
}

game::ReplayHeader BilliardsGameArea::HeaderFor(uint32_t save_kind) const {
  game::ReplayHeader header;
  header.saveKind = save_kind;
  // A finished game is written as kind 0, since mode_ has already been reset by OnGameOver.
  header.kind = phase_ == kPhaseGameOver ? 0 : static_cast<uint32_t>(mode_);
  // Practice stores one name; StartPlayback sees the kind and passes null for the second, which
  // gives the panel its layout for one player.
  if (mode_ == kModePractice && phase_ != kPhaseGameOver) {
    frame::Player* own = nullptr;
    if (framework_->GetSelfPlayer(&own) && own != nullptr) header.name1 = own->GetNickname();
  } else if (mode_ == kModeOnline || phase_ == kPhaseGameOver) {
    // Seat order.
    const int32_t own_seat = OwnSeat() == 2 ? 0 : OwnSeat();
    header.name1 = names_[static_cast<size_t>(ViewIndexOfSeat(0, own_seat))];
    header.name2 = names_[static_cast<size_t>(ViewIndexOfSeat(1, own_seat))];
  }
  return header;
}

void BilliardsGameArea::SaveReplay(bool automatic) {
  // With no frames nothing is written and no message appears.
  if (table_->recorder().Count() == 0) return;
  const game::ReplayHeader header = HeaderFor(game::kSaveWhole);
  const char* tag = mode_ == kModePractice ? game::kTagPractice : game::kTagGame;
  std::string path;
  const int result = SaveReplayFile(header, table_->recorder().frames(), automatic, tag, &path);
  char text[512];
  if (result == 0) {
    std::snprintf(text, sizeof text, "录像文件保存至 %s", path.c_str());
    ShowSystemText(0, text);
  } else if (result == 1) {
    // The remaining result, 2, means that the user closed the dialog, which needs no message.
    ShowSystemText(0, "录像保存失败，请确保磁盘有足够空间后重试。");
  }
}

void BilliardsGameArea::SaveHighlight() {
  if (!shotFrameAvailable_) {
    ShowSystemText(0, "没有可以保存的数据。");
    return;
  }
  std::string path;
  const int result =
      SaveReplayFile(HeaderFor(game::kSaveHighlight), {table_->shotFrame()}, true, game::kTagHighlight, &path);
  char text[512];
  if (result == 0) {
    std::snprintf(text, sizeof text, "精彩瞬间保存至 %s", path.c_str());
    ShowSystemText(0, text);
  } else if (result == 1) {
    ShowSystemText(0, "精彩瞬间保存失败，请确保磁盘有足够空间后重试。");
  }
}

// Returns 0 when saved, 1 when writing failed and 2 when the dialog was cancelled; in the last
// case *path is left untouched. An automatic save builds its name from folder, tag and local time
// and asks nothing.
int BilliardsGameArea::SaveReplayFile(const game::ReplayHeader& header, const std::vector<game::ReplayFrame>& frames,
                                      bool automatic, const char* tag, std::string* path) {
  if (automatic) {
    *path = game::ReplayAutoName(ReplayFolder(), tag, Now());
  } else {
    FileDialog dialog(GetShellWindow());
    if (!GetSaveFileNameA(&dialog.request)) return 2;
    *path = dialog.file;
  }
  return WriteWhole(*path, game::EncodeReplay(header, frames)) ? 0 : 1;
}

int BilliardsGameArea::LoadReplayFile(game::ReplayHeader* header, std::vector<game::ReplayFrame>* frames) {
  FileDialog dialog(GetShellWindow());
  if (!GetOpenFileNameA(&dialog.request)) return game::kReplayCancelled;
  OwnedStream stream(engine::OpenFileStream(dialog.file, engine::kFileRead));
  // A file that cannot be opened is reported like a damaged one.
  if (stream == nullptr) return game::kReplayFormatWrong;
  StreamSource source(stream.get());
  const game::ReplayLoadResult result = game::DecodeReplay(source, header, frames);
  stream->Close();
  return result;
}

// --- playback ---

void BilliardsGameArea::StartPlayback() {
  ResetView(TRUE);
  const game::ReplayHeader& header = table_->recorder().header();
  replayPanel_->Reset();
  replayPanel_->Open(550, 390);
  replayPanel_->MoveToFront();
  replayPanel_->EnableAll();
  replayPanel_->SetNames(header.name1.c_str(), header.kind == kModePractice ? nullptr : header.name2.c_str());
  // Reset() has set the count to 0, so it must be set again before ShowReplayFrame, whose position
  // is compared with it. With 8 frames the panel then starts at 0/8.
  replayPanel_->SetFrameCount(static_cast<int32_t>(header.frameCount));
  mode_ = kModeReplay;
  LockCueControls(FALSE);
  ShowReplayFrame(1);
}

void BilliardsGameArea::ShowReplayFrame(int32_t n) {
  // Frames count from 1, positions on the panel from 0. The lower limit also catches Pre on the
  // first frame and Last on a replay without frames, which both ask for 0.
  if (n < 1) n = 1;
  phase_ = kPhaseAiming;
  BilliardsPhysics& physics = table_->physics();
  physics.ResetBalls(0, 0);
  replayPanel_->ShowPosition(n - 1);
  const game::ReplayFrame* frame = table_->recorder().Frame(n);
  // Without a frame of this number the panel has already moved to n - 1, while the table keeps the
  // balls just reset.
  if (frame == nullptr) return;
  physics.LoadBallStates(frame->balls);
  physics.SyncSprites(0, 0);
  const TablePoint ball = physics.GetCueBallPos();
  table_->cue()->SetCueBall(POINT{ball.x, ball.y});
  table_->cue()->AimAt(frame->shot.aimX, frame->shot.aimY);
  replayPanel_->MarkShooter(frame->shooter);
  table_->SetAimPoint(frame->shot.aimX, frame->shot.aimY);
  hitPoint_->ShowOffsets(frame->shot.hitX, frame->shot.hitY);
  hitAngle_->SetAngle(frame->shot.angle);
  power_->SetPower(static_cast<int32_t>(frame->shot.power));
  table_->RestoreLayers();
}

void BilliardsGameArea::OnReplayButton(uint32_t code) {
  // Position 3 means that frame 4 is on show. Hence current + 1 is the same frame again, current
  // the one before and current + 2 the one after.
  const int32_t current = replayPanel_->position();
  switch (code) {
    case kNotifyReplayPlay:
      // Play fires the shot that ShowReplayFrame has laid out, so it is ignored while the balls
      // are still moving.
      if (phase_ != kPhaseAiming) return;
      table_->Release();
      table_->cue()->Show(TRUE);
      table_->cue()->SetAlpha(255);
      return;
    case kNotifyReplayPre:
      // While the balls roll, Pre goes back to the start of the same shot; when aiming, it goes to
      // the frame before.
      if (phase_ == kPhaseBallsMoving) ShowReplayFrame(current + 1);
      else if (phase_ == kPhaseAiming) ShowReplayFrame(current);
      return;
    case kNotifyReplayNext:
      if (phase_ == kPhaseBallsMoving || phase_ == kPhaseAiming) ShowReplayFrame(current + 2);
      return;
    case kNotifyReplayFirst:
      ShowReplayFrame(1);
      return;
    case kNotifyReplayLast:
      ShowReplayFrame(static_cast<int32_t>(table_->recorder().header().frameCount));
      return;
    case kNotifyReplayExit:
      replayPanel_->Close();
      replayPanel_->EnableAll();
      table_->recorder().Clear();
      return;
    // The pause code that the panel sends ahead of its other commands ends here and changes
    // nothing.
    default:
      return;
  }
}

}  // namespace billiards::view
