// C streams for system paths, with the text mode of the system's runtime.
#include "platform/kernel/file.h"
#include "platform/kernel/unique_fd.h"
#include "platform/kernel/path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace platform {
namespace {

// State behind one text-mode stream, passed as the cookie to the four callbacks below. Reads turn
// CR LF into LF and writes do the reverse, so the file keeps CR LF while the C caller sees bare
// LF.
struct TextStream {
  UniqueFd fd;
  std::string pending;  // translated bytes not yet handed out
  bool held_cr = false;  // a CR at the end of the last chunk, waiting for its LF
  bool eof = false;
};

// Loops until there is something to hand out, since returning 0 would mean end of file: a chunk
// holding just a CR yields nothing yet.
ssize_t TextRead(void* cookie, char* out, size_t size) {
  TextStream* s = static_cast<TextStream*>(cookie);
  while (s->pending.empty() && !s->eof) {
    char raw[8192];
    ssize_t n = read(s->fd.get(), raw, sizeof(raw));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) {
      s->eof = true;
      // No LF can follow any more, so the held CR is plain data.
      if (s->held_cr) s->pending += '\r';
      s->held_cr = false;
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      char c = raw[i];
      // Only a CR directly before LF is dropped: "\r\r\n" comes out as "\r\n", also when the
      // chunks split it.
      if (s->held_cr) {
        s->held_cr = false;
        if (c != '\n') s->pending += '\r';
      }
      if (c == '\r') s->held_cr = true;
      else s->pending += c;
    }
  }
  size_t count = s->pending.size() < size ? s->pending.size() : size;
  std::memcpy(out, s->pending.data(), count);
  s->pending.erase(0, count);
  return static_cast<ssize_t>(count);
}

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  TextStream* s = static_cast<TextStream*>(cookie);
  std::string raw;
  raw.reserve(size + size / 16);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') raw += '\r';
    raw += data[i];
  }
  for (size_t done = 0; done < raw.size();) {
    ssize_t n = write(s->fd.get(), raw.data() + done, raw.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done == 0 ? -1 : 0;
    done += static_cast<size_t>(n);
  }
  // Counts the caller's bytes, not the expanded ones: "a\n" puts three bytes in the file and
  // returns 2.
  return static_cast<ssize_t>(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  TextStream* s = static_cast<TextStream*>(cookie);
  off_t to = lseek(s->fd.get(), static_cast<off_t>(*offset), whence);
  if (to < 0) return -1;
  // Read-ahead and a held CR belong to the old position. They are dropped only after lseek
  // succeeds, so a failed seek leaves reading undisturbed.
  s->pending.clear();
  s->held_cr = false;
  s->eof = false;
  *offset = to;
  return 0;
}

int TextClose(void* cookie) {
  TextStream* s = static_cast<TextStream*>(cookie);
  int rc = s->fd.close();  // its result is fclose's
  delete s;
  return rc;
}

}  // namespace

FILE* OpenStdioFile(std::string_view system_path, const char* mode) {
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  std::string linux_path = ToLinuxPath(system_path);
  std::string m;
  bool text = true;
  for (const char* p = mode; *p; ++p) {
    // 'b' anywhere selects binary, and 't' is dropped: "r+t" becomes "r+".
    if (*p == 'b') text = false;
    else if (*p != 't') m += *p;
  }
  if (!text) return fopen(linux_path.c_str(), (m + "b").c_str());
  bool plus = m.find('+') != std::string::npos;
  int flags = O_CLOEXEC;
  // A mode of just "t" leaves m empty; m[0] is then '\0' and ends in EINVAL.
  switch (m[0]) {
    case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  UniqueFd fd(open(linux_path.c_str(), flags, 0666));
  if (!fd) return nullptr;
  cookie_io_functions_t io = {TextRead, TextWrite, TextSeek, TextClose};
  auto stream = std::make_unique<TextStream>();
  stream->fd = std::move(fd);
  FILE* f = fopencookie(stream.get(), m.c_str(), io);
  if (f) stream.release();  // the stream's now; TextClose frees it
  return f;
}

}  // namespace platform
