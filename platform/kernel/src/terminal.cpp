// GBK to the terminal's encoding on standard output and standard error.
#include "platform/kernel/terminal.h"

#include "platform/kernel/codepage.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_sync_filebuf.h>
#include <iostream>
#include <mutex>

namespace platform {
namespace {

// The terminal's character set; empty when it takes GBK's bytes as they are.
std::string TerminalCodeset() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  std::string codeset = locale ? nl_langinfo_l(CODESET, locale) : "";
  if (locale) freelocale(locale);
  const std::string upper = AsciiUpper(codeset);
  if (upper == "GBK" || upper == "GB18030" || upper == "CP936" || upper == "GB2312") return "";
  if (upper.empty() || upper == "ANSI_X3.4-1968" || upper == "ASCII" || upper == "UTF-8" || upper == "UTF8") return "UTF-8";
  return codeset;
}

struct TerminalStream {
  int fd = -1;
  std::string codeset;  // "UTF-8" or another iconv name
  std::string pending;  // a lead byte whose trail has not come yet
  std::mutex lock;
};

// Made on first use: the set-up runs before this file's static objects
// would be made.
struct Terminal {
  TerminalStream streams[2];
  FILE* original[2] = {nullptr, nullptr};
  bool converting[2] = {false, false};
};

Terminal& T() {
  static Terminal* terminal = new Terminal;  // lives to the end, past every static destructor
  return *terminal;
}

std::string Convert(const std::string& codeset, std::string_view gbk) {
  std::string utf8 = GbkToUtf8(gbk);
  if (codeset == "UTF-8") return utf8;
  iconv_t cd = iconv_open((codeset + "//TRANSLIT").c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in_p = utf8.data();
  size_t in_left = utf8.size();
  char* out_p = out.data();
  size_t out_left = out.size();
  while (in_left > 0 && iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1)) {
    if (errno != EILSEQ || out_left == 0) break;
    *out_p++ = '?';  // a character the terminal cannot show
    --out_left;
    ++in_p;
    --in_left;
  }
  iconv_close(cd);
  out.resize(out.size() - out_left);
  return out;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

ssize_t CookieWrite(void* cookie, const char* data, size_t size) {
  auto* s = static_cast<TerminalStream*>(cookie);
  std::lock_guard<std::mutex> guard(s->lock);
  std::string text = s->pending;
  text.append(data, size);
  // A double-byte character cut by the buffer waits for its trail byte.
  size_t whole = 0;
  while (whole < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[whole]);
    if (c >= 0x81 && c <= 0xFE && whole + 1 == text.size()) break;
    whole += CharLength(text, whole);
  }
  s->pending = text.substr(whole);
  if (!WriteAll(s->fd, Convert(s->codeset, std::string_view(text).substr(0, whole)))) return -1;
  return static_cast<ssize_t>(size);
}

// Points a standard stream of C and of C++ at `file`.
void Redirect(int fd, FILE* file) {
  static std::ios_base::Init make_streams_first;
  static __gnu_cxx::stdio_sync_filebuf<char>* buffers[2] = {nullptr, nullptr};
  delete buffers[fd - 1];
  buffers[fd - 1] = new __gnu_cxx::stdio_sync_filebuf<char>(file);
  if (fd == 1) {
    stdout = file;
    std::cout.rdbuf(buffers[0]);
  } else {
    stderr = file;
    std::cerr.rdbuf(buffers[1]);
    std::clog.rdbuf(buffers[1]);
  }
}

}  // namespace

bool ConvertsForTerminal(int fd) { return (fd == 1 || fd == 2) && T().converting[fd - 1]; }

std::string TerminalText(int fd, std::string_view gbk) {
  if (!ConvertsForTerminal(fd)) return std::string(gbk);
  return Convert(T().streams[fd - 1].codeset, gbk);
}

void WriteTerminalAsGiven() {
  for (int fd = 1; fd <= 2; ++fd) {
    if (!T().converting[fd - 1]) continue;
    std::fflush(fd == 1 ? stdout : stderr);
    T().converting[fd - 1] = false;
    Redirect(fd, T().original[fd - 1]);
  }
}

namespace startup {

void SetUpTerminalStreams() {
  const std::string codeset = TerminalCodeset();
  if (codeset.empty()) return;
  for (int fd = 1; fd <= 2; ++fd) {
    if (!isatty(fd)) continue;
    TerminalStream& s = T().streams[fd - 1];
    s.fd = fd;
    s.codeset = codeset;
    cookie_io_functions_t io{nullptr, CookieWrite, nullptr, nullptr};
    FILE* file = fopencookie(&s, "w", io);
    if (!file) continue;
    setvbuf(file, nullptr, fd == 1 ? _IOLBF : _IONBF, 0);
    FILE* original = fd == 1 ? stdout : stderr;
    std::fflush(original);
    T().original[fd - 1] = original;
    T().converting[fd - 1] = true;
    Redirect(fd, file);
  }
}

}  // namespace startup
}  // namespace platform
