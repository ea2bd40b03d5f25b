/*
 * Saves and loads chess replays through the system's file dialogs. PrepareFileDialog fills one
 * request that both directions use, starting in the Rep folder, which it creates. ReplayLog does
 * the encoding itself and sees the file only through the small source and sink adapters here.
 * Saving goes to a temporary file that is then moved over the target, so a failed write leaves an
 * earlier replay as it was.
 */
#include "chess/table/replay_files.h"

#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "platform/kernel/file.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace chess::table {

namespace {

// The dialog expects pairs of description and pattern, closed by an extra zero. The terminator
// that the compiler adds to the literal supplies that last zero.
constexpr char kFilter[] = "Replay Files (*.rep)\0*.rep\0";
constexpr DWORD kOpenForWrite = ::engine::kFileWrite | ::engine::kFileCreate;  // 0x1001
constexpr DWORD kOpenForRead = ::engine::kFileRead;                            // 0

// Streams are given back with Release, not delete. unique_ptr does not call this for a null
// stream.
struct StreamRelease {
  void operator()(::engine::FileStream* stream) const { stream->Release(); }
};
using OwnedStream = std::unique_ptr<::engine::FileStream, StreamRelease>;

// Borrows the stream, which must outlive the adapter. A read that yields fewer bytes than asked
// counts as a failure.
class StreamSource : public ReplaySource {
 public:
  explicit StreamSource(::engine::FileStream* stream) : stream_(stream) {}
  int64_t Length() override { return stream_->GetLength(); }
  bool Read(uint8_t* data, size_t size) override {
    return stream_->Read(data, static_cast<DWORD>(size)) == static_cast<DWORD>(size);
  }

 private:
  ::engine::FileStream* stream_;
};

// Borrows its stream as StreamSource does, and treats a short write as a failure.
class StreamSink : public ReplaySink {
 public:
  explicit StreamSink(::engine::FileStream* stream) : stream_(stream) {}
  bool Write(const uint8_t* data, size_t size) override {
    return stream_->Write(data, static_cast<DWORD>(size)) == static_cast<DWORD>(size);
  }

 private:
  ::engine::FileStream* stream_;
};

// Writes the list to `path` whole, or reports false.
bool WriteLog(const ReplayLog& log, const char* path) {
  OwnedStream stream(::engine::OpenFileStream(path, kOpenForWrite));
  if (stream == nullptr) return false;
  StreamSink sink(stream.get());
  const bool written = log.Save(sink);
  // Close comes first in the condition, so it runs even when Save failed, and an error while
  // closing makes the write fail too.
  return stream->Close() && written;
}

}  // namespace

// The request points into the buffers of the same dialog object, so the object must stay in place
// and alive until the system dialog returns.
void PrepareFileDialog(HWND owner, ReplayDialog* dialog) {
  char base[kDialogNameSize] = {};
  ::engine::GetBaseDirectory(base, sizeof base);
  // Without a base directory the folder is relative, never the root's.
  const int written =
      std::snprintf(dialog->folder, sizeof dialog->folder, "%s%sRep", base, base[0] != '\0' ? "\\" : "");
  // A base directory too long for the buffer: the relative folder.
  if (written < 0 || written >= static_cast<int>(sizeof dialog->folder))
    std::snprintf(dialog->folder, sizeof dialog->folder, "Rep");
  ::engine::MakeDirectories(dialog->folder);
  // The system dialog reads this buffer as the suggested name, so it has to start out as an empty
  // string.
  dialog->file[0] = '\0';
  dialog->title[0] = '\0';
  OPENFILENAMEA& r = dialog->request;
  r = OPENFILENAMEA{};
  r.lStructSize = sizeof r;
  r.hwndOwner = owner;
  r.lpstrFilter = kFilter;
  r.nFilterIndex = 1;
  r.lpstrFile = dialog->file;
  r.nMaxFile = sizeof dialog->file;
  r.lpstrFileTitle = dialog->title;
  r.nMaxFileTitle = sizeof dialog->title;
  r.lpstrInitialDir = dialog->folder;
  // Added when the player types no extension: game1 becomes game1.rep.
  r.lpstrDefExt = "rep";
  r.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
}

// For game.rep the data goes to game.rep.part first. WriteLog has closed that file by the time it
// is moved, and a failure of either step deletes it.
ReplaySaveResult SaveReplayFile(const ReplayLog& log, HWND owner) {
  ReplayDialog dialog;
  PrepareFileDialog(owner, &dialog);
  if (!GetSaveFileNameA(&dialog.request)) return kReplaySaveCancelled;
  const std::string target = dialog.file;
  const std::string part = target + ".part";
  if (!WriteLog(log, part.c_str()) || !MoveFileExA(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(part.c_str());
    return kReplaySaveFailed;
  }
  return kReplaySaved;
}

// Permission is checked after the dialog, so cancelling reports a cancel even when loading is not
// allowed. A refusal leaves the log untouched, and a file that cannot be opened is reported as
// damaged.
ReplayLoadResult LoadReplayFile(ReplayLog& log, HWND owner) {
  ReplayDialog dialog;
  PrepareFileDialog(owner, &dialog);
  if (!GetOpenFileNameA(&dialog.request)) return kReplayLoadCancelled;
  if (!log.loadAllowed) return kReplayLoadNotAllowed;
  OwnedStream stream(::engine::OpenFileStream(dialog.file, kOpenForRead));
  if (stream == nullptr) return kReplayDamaged;
  StreamSource source(stream.get());
  const ReplayLoadResult result = log.Load(source);
  stream->Close();
  return result;
}

}  // namespace chess::table
