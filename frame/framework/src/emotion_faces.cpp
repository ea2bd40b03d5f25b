/*
 * Splits lines of text into plain pieces and emotion codes, names the picture file of a code, and
 * copies pictures from a pack to disk. EmotionFaceCache holds the pack open for its lifetime, and
 * Prepare records the outcome for each target path: the entry's CRC after a complete write, 0
 * otherwise.
 */
#include "frame/framework/emotion_faces.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/file/file_stream.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/file.h"

namespace frame {

namespace {

constexpr size_t kCodeLength = 6;  // "/em" and three digits

// The code at the start of `text` (case-insensitive), or -1.
int CodeAt(const char* text) {
  // Reads up to six characters without a length check, so the caller must make sure they are
  // there.
  if (text[0] != '/' || std::tolower(static_cast<unsigned char>(text[1])) != 'e' ||
      std::tolower(static_cast<unsigned char>(text[2])) != 'm')
    return -1;
  int code = 0;
  for (int i = 3; i < 6; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    // For "/em012" the value goes 0, 1, 12. A number of kEmotionCount or above is then rejected
    // like a malformed code.
    code = code * 10 + (text[i] - '0');
  }
  return code < kEmotionCount ? code : -1;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::vector<EmotionPiece> SplitEmotionCodes(const std::string& line) {
  std::vector<EmotionPiece> pieces;
  size_t at = 0;
  while (at < line.size()) {
    const size_t slash = line.find('/', at);
    // Text before the next slash, or the whole rest when there is none. "hi /em005!" gives the
    // text "hi ", the code 5 if it is below kEmotionCount, and the text "!".
    if (slash != at) {
      pieces.push_back({-1, line.substr(at, slash == std::string::npos ? std::string::npos : slash - at)});
      if (slash == std::string::npos) break;
    }
    const int code = line.size() - slash >= kCodeLength ? CodeAt(line.c_str() + slash) : -1;
    if (code >= 0) {
      pieces.push_back({code, {}});
      at = slash + kCodeLength;
    } else {
      // Only the slash is skipped, so "a/b" becomes the two pieces "a" and "b", and in "//em001"
      // the second slash can still start a code.
      at = slash + 1;  // the slash is not shown
    }
  }
  return pieces;
}

std::string InBaseFolder(const std::string& base_directory, const std::string& name) {
  std::string base = base_directory;
  // An empty base gets no backslash, which would turn a relative name into one from the drive's
  // root.
  if (!base.empty() && base.back() != '\\') base += '\\';
  return base + name;
}

std::string EmotionPicturePath(const std::string& base_directory, int code) {
  // The number is written without leading zeros: code 12 gives Faces\12.gif.
  return InBaseFolder(base_directory, "Faces\\" + std::to_string(code) + ".gif");
}

EmotionFaceCache::EmotionFaceCache(const std::string& pack_path) {
  engine::IPack* pack = engine::CreatePackMemory();
  if (pack && pack->OpenFile(pack_path.c_str(), nullptr, 0)) {
    pack_ = pack;
  } else if (pack) {
    // A pack that did not open is released at once and pack_ stays null, so Prepare then writes
    // nothing.
    pack->Release();
  }
}

EmotionFaceCache::~EmotionFaceCache() {
  if (pack_) {
    pack_->Close();
    pack_->Release();
  }
}

bool EmotionFaceCache::Prepare(const std::string& target_path, const std::string& entry_name) {
  if (target_path.empty()) return false;
  // Only the key is lower-cased: the file keeps the folder as named.
  std::string key = target_path;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  engine::WriteLog(0, "face path = %s", key.c_str());
  const auto known = known_.find(key);
  // The remembered result counts only while the file exists; a deleted file is extracted again. A
  // remembered 0 with a file present returns false without another try.
  if (known != known_.end() && FileExists(target_path)) return known->second != 0;
  uint32_t value = 0;
  if (pack_ && pack_->Exists(entry_name.c_str())) {
    const DWORD size = pack_->GetFileSize(entry_name.c_str());
    // The buffer grows and never shrinks, so it may be longer than this entry; reading and writing
    // go by size.
    if (buffer_.size() < size) buffer_.assign(size, 0);
    if (size > 0 && pack_->ReadFile(entry_name.c_str(), buffer_.data(), size) == size) {
      const size_t folder_end = target_path.rfind('\\');
      if (folder_end != std::string::npos) engine::MakeDirectories(target_path.substr(0, folder_end).c_str());
      engine::Win32File file;
      if (file.Open(target_path.c_str(), engine::kFileWrite | engine::kFileCreate) &&
          file.Write(buffer_.data(), size) == size)
        value = pack_->GetFileCrc(entry_name.c_str());
      file.Close();
    }
  }
  // Failures are recorded too, as 0, and replace an earlier success for the same path.
  known_[key] = value;
  return value != 0;
}

}  // namespace frame
