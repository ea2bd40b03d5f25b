/*
 * Writes a text report of a fatal signal in two stages. At install time, everything that needs the
 * heap, the user database or the time zone is gathered into one Prepared object and the handler is
 * registered with WriteReport as its callback. At crash time WriteReport first loads the memory
 * map into a static buffer, which the module lookup, the address space total, the stack dump and
 * the module list then walk again from its start. Reads from addresses that may be bad go through
 * ReadMemory, so a damaged stack or instruction pointer shortens the report instead of faulting
 * again.
 */
#include "update/patchmanager/CrashReport.h"

#include "platform/kernel/crash.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "utility/FolderFunctions.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

namespace update::patchmanager {

namespace {

constexpr const char* kReportName = "ERRORLOG.TXT";
// Counted in 4-byte words: 3072 * 4 gives the 12,288 bytes that Stack dumps at most.
constexpr size_t kStackWords = 3072;

struct ExceptionText {
  uint32_t code;
  const char* name;
};
constexpr ExceptionText kExceptions[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "a Program Exception"},
};

// The texts of the report that do not change, made at install time.
struct Prepared {
  std::string programName;  // file name without extension
  std::string programPath;  // the system's view
  std::string user;
  std::string system;       // "Linux (6.1.0)"
  long processors = 0;
  long utcOffset = 0;       // seconds east of UTC
};
// Null until a handler is being installed, which also makes it the "installed already" flag. After
// a successful install it is never freed, since a crash may come at any later time.
Prepared* g_prepared = nullptr;

// The memory map, read into static storage at crash time.
char g_maps[256 * 1024];
size_t g_mapsSize = 0;

void ReadMaps() {
  g_mapsSize = 0;
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ssize_t got = 0;
  // The kernel may hand the map over in pieces, so reading goes on until end, error or a full
  // buffer. One byte is held back for the terminator that stops NextMapping; a longer map is cut
  // off.
  while (g_mapsSize < sizeof g_maps - 1 &&
         (got = read(fd, g_maps + g_mapsSize, sizeof g_maps - 1 - g_mapsSize)) > 0) {
    g_mapsSize += static_cast<size_t>(got);
  }
  g_maps[g_mapsSize] = '\0';
  close(fd);
}

// One line of the map, covering the addresses from begin up to but not including end. The path is
// not terminated: use it only with pathLength, and only until ReadMaps runs again.
struct Mapping {
  uint64_t begin = 0;
  uint64_t end = 0;
  uint64_t offset = 0;
  const char* path = nullptr;  // into g_maps, up to the line's end
  size_t pathLength = 0;
};

// Takes lower-case digits, as the map prints them, and leaves `p` on the first other character:
// "1f-" gives 31 with `p` at the dash. Without a digit the value is 0 and `p` does not move.
uint64_t ParseHex(const char*& p) {
  uint64_t value = 0;
  for (;; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') value = value << 4 | static_cast<uint64_t>(c - '0');
    else if (c >= 'a' && c <= 'f') value = value << 4 | static_cast<uint64_t>(c - 'a' + 10);
    else return value;
  }
}

// The mapping of a "begin-end perms offset dev inode path" line; the next
// line through `p`.
bool NextMapping(const char*& p, Mapping* m) {
  if (*p == '\0') return false;
  m->begin = ParseHex(p);
  if (*p == '-') ++p;
  m->end = ParseHex(p);
  while (*p == ' ') ++p;
  while (*p && *p != ' ') ++p;  // permissions
  while (*p == ' ') ++p;
  m->offset = ParseHex(p);
  for (int skip = 0; skip < 2; ++skip) {  // device, inode
    while (*p == ' ') ++p;
    while (*p && *p != ' ') ++p;
  }
  while (*p == ' ') ++p;
  // The path runs to the end of the line, so spaces inside it are kept. An anonymous mapping gets
  // length 0, which callers must check before looking at the path.
  m->path = p;
  while (*p && *p != '\n') ++p;
  m->pathLength = static_cast<size_t>(p - m->path);
  if (*p == '\n') ++p;
  return true;
}

// Has the kernel copy from this process's own memory, so an unmapped address comes back as a
// failed call, where a plain pointer read would raise a second signal. A partial copy counts as
// failure too.
bool ReadMemory(uint64_t address, void* out, size_t size) {
  iovec local{out, size};
  iovec remote{reinterpret_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void Path(platform::CrashReportWriter& out, const Mapping& m) { out.Bytes(m.path, m.pathLength); }
const char* BaseName(const Mapping& m, size_t* length) {
  const char* name = m.path;
  // A name without a slash, such as "[stack]", is returned whole.
  for (size_t i = 0; i < m.pathLength; ++i) {
    if (m.path[i] == '/') name = m.path + i + 1;
  }
  *length = static_cast<size_t>(m.path + m.pathLength - name);
  return name;
}

// At least 8 hexadecimal digits, 16 for values above 32 bits.
void Address(platform::CrashReportWriter& out, uint64_t value) { out.Hex(value, value > 0xFFFFFFFFull ? 16 : 8); }

// Left-aligned: the spaces follow the digits, so 4242 in width 10 gets six of them. Digits are
// produced from the last to the first and written out backwards.
void Padded(platform::CrashReportWriter& out, int64_t value, int width) {
  char digits[24];
  int n = 0;
  // Negating as unsigned also gives the right magnitude for the lowest int64_t, whose signed
  // negation would overflow.
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do digits[n++] = static_cast<char>('0' + v % 10); while ((v /= 10) && n < 22);
  if (value < 0) digits[n++] = '-';
  for (int i = n - 1; i >= 0; --i) out.Bytes(&digits[i], 1);
  for (int i = n; i < width; ++i) out.Text(" ");
}

void TwoDigits(platform::CrashReportWriter& out, int value) {
  const char text[2] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
  out.Bytes(text, 2);
}

// "%d/%d/%d %02d:%02d:%02d" of local time, the seconds in steps of two.
void Time(platform::CrashReportWriter& out, int64_t utcSeconds) {
  // The offset was taken at install time because localtime_r is not among the functions a signal
  // handler may call. A change to or from summer time after that is not followed.
  const int64_t local = utcSeconds + (g_prepared ? g_prepared->utcOffset : 0);
  int64_t days = local / 86400;
  int64_t rest = local % 86400;
  // Division rounds towards zero, so times before 1970 need a borrow: -3600 gives day 0 and rest
  // -3600, which becomes day -1 and 82800, that is 23:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01.
  days += 719468;
  // Years are counted from March, which puts the leap day last, in eras of 400 years or 146,097
  // days. Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306 of that year, mp 10.
  // That yields day 1, month 1 and, with the added year for January and February, 1970.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  out.Dec(month);
  out.Text("/");
  out.Dec(day);
  out.Text("/");
  out.Dec(year);
  out.Text(" ");
  TwoDigits(out, static_cast<int>(rest / 3600));
  out.Text(":");
  TwoDigits(out, static_cast<int>(rest / 60 % 60));
  out.Text(":");
  TwoDigits(out, static_cast<int>(rest % 60 / 2 * 2));
}

// Rounds up, so 1 byte counts as 1 and 1,048,577 bytes as 2.
int64_t Megabytes(uint64_t bytes) { return static_cast<int64_t>((bytes + (1ull << 20) - 1) >> 20); }

void SystemLines(platform::CrashReportWriter& out) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  out.Text("Error occurred at ");
  Time(out, now.tv_sec);
  out.Text(".\r\n");
  out.Text(g_prepared->programPath.c_str());
  out.Text(", run by ");
  out.Text(g_prepared->user.c_str());
  out.Text(".\r\nOperating system:  ");
  out.Text(g_prepared->system.c_str());
  out.Text(".\r\n");
  out.Dec(g_prepared->processors);
  out.Text(" processor(s), type 8664.\r\n");
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return;
  // sysinfo gives its sizes in multiples of mem_unit, so each has to be multiplied before it is a
  // byte count; 0 is taken as 1.
  const uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
  const uint64_t total = info.totalram * unit;
  const uint64_t free = (info.freeram + info.bufferram) * unit;
  out.Dec(total != 0 ? static_cast<int64_t>((total - free) * 100 / total) : 0);
  out.Text("% memory in use.\r\n");
  // The lower half of a 48-bit address space, 134,217,728 MBytes. The free part is this less the
  // sum of all mappings, held at 0 if the sum is larger.
  const uint64_t space = 1ull << 47;
  uint64_t used = 0;
  const char* p = g_maps;
  Mapping m;
  while (NextMapping(p, &m)) used += m.end - m.begin;
  const struct {
    const char* text;
    uint64_t bytes;
  } lines[] = {{" MBytes physical memory.\r\n", total},
               {" MBytes physical memory free.\r\n", free},
               {" MBytes paging file.\r\n", info.totalswap * unit},
               {" MBytes paging file free.\r\n", info.freeswap * unit},
               {" MBytes user address space.\r\n", space},
               {" MBytes user address space free.\r\n", used < space ? space - used : 0}};
  for (const auto& line : lines) {
    out.Dec(Megabytes(line.bytes));
    out.Text(line.text);
  }
}

void Registers(platform::CrashReportWriter& out, const ucontext_t* uc) {
  const greg_t* r = uc->uc_mcontext.gregs;
  // The context packs several segment registers into this one value; CS is the low 16 bits.
  const uint64_t cs = static_cast<uint64_t>(r[REG_CSGSFS]) & 0xFFFF;
  const struct {
    const char* name;
    uint64_t value;
    const char* after;
  } fields[] = {
      {"RDI:    0x", static_cast<uint64_t>(r[REG_RDI]), "  "}, {"RSI: 0x", static_cast<uint64_t>(r[REG_RSI]), "  "},
      {"RAX:   0x", static_cast<uint64_t>(r[REG_RAX]), "\r\n"}, {"RBX:    0x", static_cast<uint64_t>(r[REG_RBX]), "  "},
      {"RCX: 0x", static_cast<uint64_t>(r[REG_RCX]), "  "},    {"RDX:   0x", static_cast<uint64_t>(r[REG_RDX]), "\r\n"},
      {"RIP:    0x", static_cast<uint64_t>(r[REG_RIP]), "  "}, {"RBP: 0x", static_cast<uint64_t>(r[REG_RBP]), "  "},
      {"SegCs: 0x", cs, "\r\n"},
      {"EFlags: 0x", static_cast<uint64_t>(r[REG_EFL]), "  "}, {"RSP: 0x", static_cast<uint64_t>(r[REG_RSP]), "  "},
      {"SegSs: 0x", 0x2B, "\r\n"},
      {"R8:     0x", static_cast<uint64_t>(r[REG_R8]), "  "},  {"R9:  0x", static_cast<uint64_t>(r[REG_R9]), "  "},
      {"R10:   0x", static_cast<uint64_t>(r[REG_R10]), "\r\n"}, {"R11:    0x", static_cast<uint64_t>(r[REG_R11]), "  "},
      {"R12: 0x", static_cast<uint64_t>(r[REG_R12]), "  "},    {"R13:   0x", static_cast<uint64_t>(r[REG_R13]), "\r\n"},
      {"R14:    0x", static_cast<uint64_t>(r[REG_R14]), "  "}, {"R15: 0x", static_cast<uint64_t>(r[REG_R15]), "\r\n"},
  };
  out.Text("\r\nContext:\r\n");
  for (const auto& field : fields) {
    out.Text(field.name);
    out.Hex(field.value, 16);
    out.Text(field.after);
  }
}

void BytesAtInstruction(platform::CrashReportWriter& out, uint64_t pc) {
  out.Text("\r\nBytes at CS:RIP:\r\n");
  for (int i = 0; i < 16; ++i) {
    unsigned char byte = 0;
    if (ReadMemory(pc + i, &byte, 1)) {
      out.Hex(byte, 2);
      out.Text(" ");
    } else {
      out.Text("?? ");
    }
  }
}

// From the stack pointer up to the end of its mapping, at most 12 KiB.
void Stack(platform::CrashReportWriter& out, uint64_t sp) {
  out.Text("\r\n\r\nStack:\r\n");
  uint64_t top = sp + kStackWords * 4;
  const char* p = g_maps;
  Mapping m;
  while (NextMapping(p, &m)) {
    // The dump stops where the stack's mapping ends, if that is nearer than the limit. A stack
    // pointer outside every mapping keeps the full limit, and ReadMemory decides on the first
    // line.
    if (sp >= m.begin && sp < m.end && m.end < top) top = m.end;
  }
  for (uint64_t line = sp; line < top; line += 16) {
    uint32_t words[4] = {};
    // The last line may be short: with 10 bytes left it holds 2 words, and with fewer than 4 the
    // loop ends.
    const size_t count = top - line >= 16 ? 4 : static_cast<size_t>((top - line) / 4);
    if (count == 0) break;
    if (!ReadMemory(line, words, count * 4)) {
      out.Text("Exception encountered during stack dump.\r\n");
      return;
    }
    out.Text("0x");
    Address(out, line);
    out.Text(": ");
    for (size_t i = 0; i < 4; ++i) {
      if (i < count) {
        out.Hex(words[i], 8);
        out.Text(" ");
      } else {
        // Nine blanks replace eight digits and a space, which keeps the character column aligned
        // on a short line.
        out.Text("         ");
      }
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(words);
    for (size_t i = 0; i < count * 4; ++i) {
      const char c = bytes[i] < 32 || bytes[i] == 127 ? '.' : static_cast<char>(bytes[i]);
      out.Bytes(&c, 1);
    }
    out.Text("\r\n");
  }
  out.Text("\r\n");
}

// Each file mapped from its start that holds an ELF image, once.
void Modules(platform::CrashReportWriter& out) {
  int number = 0;
  uint64_t last = 0;
  const char* p = g_maps;
  Mapping m;
  while (NextMapping(p, &m)) {
    if (m.offset != 0 || m.pathLength == 0 || m.path[0] != '/' || m.begin <= last) continue;
    char magic[4] = {};
    if (!ReadMemory(m.begin, magic, 4) || std::memcmp(magic, "\x7f" "ELF", 4) != 0) continue;
    // The image runs over the following mappings of the same file.
    uint64_t end = m.end;
    // Looks ahead with a copy of the position, so the outer loop still goes on from the line after
    // this one. The first mapping with another path, or none, ends the image.
    const char* q = p;
    Mapping next;
    while (NextMapping(q, &next) && next.pathLength == m.pathLength &&
           std::memcmp(next.path, m.path, m.pathLength) == 0) {
      end = next.end;
    }
    last = m.begin;
    // stat needs a terminated string, while the path in the map runs straight into a newline. When
    // stat fails, size and times are printed as 0.
    char path[1024];
    const size_t length = m.pathLength < sizeof path - 1 ? m.pathLength : sizeof path - 1;
    std::memcpy(path, m.path, length);
    path[length] = '\0';
    struct stat st {};
    const bool known = stat(path, &st) == 0;
    out.Text("Module ");
    out.Dec(++number);
    out.Text("\r\n");
    Path(out, m);
    out.Text("\r\nImage Base: 0x");
    Address(out, m.begin);
    out.Text("  Image Size: 0x");
    Address(out, end - m.begin);
    out.Text("\r\nChecksum:   0x00000000  Time Stamp: 0x");
    out.Hex(known ? static_cast<uint64_t>(st.st_mtime) : 0, 8);
    out.Text("\r\nFile Size:  ");
    Padded(out, known ? st.st_size : 0, 10);
    out.Text("  File Time:  ");
    Time(out, known ? st.st_mtime : 0);
    out.Text("\r\nVersion Information:\r\n   Company:    \r\n   Product:    \r\n   FileDesc:   \r\n"
             "   FileVer:    0.0.0.0\r\n   ProdVer:    0.0.0.0\r\n\r\n");
  }
}

void WriteReport(platform::CrashReportWriter& out, const platform::CrashInfo& info, void*) {
  // Has to come first: the module search below and the later sections all read this buffer.
  ReadMaps();
  const ucontext_t* uc = info.context;
  const uint64_t pc = uc != nullptr ? static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]) : 0;
  const uint32_t code = platform::SignalExceptionCode(info.signal);
  // Stays "Unknown" when no named mapping holds the instruction pointer, for example after a call
  // through a null pointer. The length goes along because BaseName's result is not terminated.
  const char* module = "Unknown";
  size_t moduleLength = 7;
  const char* p = g_maps;
  Mapping m;
  while (NextMapping(p, &m)) {
    if (pc >= m.begin && pc < m.end && m.pathLength > 0) module = BaseName(m, &moduleLength);
  }
  out.Text(g_prepared->programName.c_str());
  out.Text(" caused ");
  out.Text(ExceptionName(code));
  out.Text(" (0x");
  out.Hex(code, 8);
  out.Text(") \r\nin module ");
  out.Bytes(module, moduleLength);
  out.Text(" at ");
  out.Hex(uc != nullptr ? static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_CSGSFS]) & 0xFFFF : 0, 4);
  out.Text(":");
  Address(out, pc);
  out.Text(".\r\n\r\nException handler called in 程序异常退出.\r\n");
  SystemLines(out);
  if (code == 0xC0000005) {
    // Bit 1 of the page fault's error code: a write.
    const bool write = uc != nullptr && (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;
    out.Text(write ? "Write to" : "Read from");
    out.Text(" location ");
    Address(out, reinterpret_cast<uint64_t>(info.fault_address));
    out.Text(" caused an access violation.\r\n");
  }
  if (uc != nullptr) {
    Registers(out, uc);
    BytesAtInstruction(out, pc);
    Stack(out, static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RSP]));
  }
  Modules(out);
  out.Text("\r\n===== [end of ");
  out.Text(kReportName);
  out.Text("] =====\r\n");
  out.Flush();
}

}  // namespace

const char* ExceptionName(uint32_t code) {
  // The names are string literals, so the lookup allocates nothing and can be used while the crash
  // is being reported.
  for (const ExceptionText& e : kExceptions) {
    if (e.code == code) return e.name;
  }
  return "an Unknown exception type";
}

bool InstallCrashHandler() {
  if (g_prepared != nullptr) return false;
  auto* prepared = new Prepared;
  char path[MAX_PATH] = {};
  if (GetModuleFileNameA(0, path, sizeof path) == 0) std::strcpy(path, "Unknown");
  prepared->programPath = path;
  // "C:\Game\PatchManager.exe" gives the file "PatchManager.exe" and the name "PatchManager".
  // Without a backslash, npos + 1 is 0 and the whole text is kept.
  std::string file = prepared->programPath.substr(prepared->programPath.find_last_of('\\') + 1);
  prepared->programName = file.substr(0, file.rfind('.'));
  const passwd* user = getpwuid(getuid());
  prepared->user = user != nullptr && user->pw_name != nullptr ? user->pw_name : "Unknown";
  utsname names{};
  prepared->system = uname(&names) == 0 ? std::string(names.sysname) + " (" + names.release + ")" : "unknown (0.0.0)";
  prepared->processors = sysconf(_SC_NPROCESSORS_ONLN);
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  prepared->utcOffset = local.tm_gmtoff;

  platform::CrashHandlerOptions options;
  options.report_name = kReportName;
  options.reporter = "Crash.exe";
  const std::string folder = utility::GetModuleFolder(0);
  // Both parts are quoted because the folder or file name may contain spaces. No separator is
  // added, so the folder has to end with one.
  options.reporter_command_line = "\"" + folder + "Crash.exe\" \"" + file + "\"";
  options.write_report = &WriteReport;
  g_prepared = prepared;  // published before a crash can need it
  if (!platform::InstallCrashHandler(options)) {
    // Taken back on failure, so that a later call can try again instead of finding the flag set.
    g_prepared = nullptr;
    delete prepared;
    return false;
  }
  return true;
}

}  // namespace update::patchmanager
