// The private-profile reader and writer on an outside file: every section,
// key and value read back through buffers of every small size (lists and
// values cut without a split double-byte character), then one value written
// into the first section and read back. A crash, a write past a buffer, a
// value read back other than written, or a write that changes another
// section's keys is a finding.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"
#include "platform/kernel/path.h"
#include "platform/kernel/profile.h"

namespace {

namespace fs = std::filesystem;

// A broken expectation: said, then the finding.
#define Check(ok)                                                     \
  do {                                                                \
    if (!(ok)) {                                                      \
      std::fprintf(stderr, "fuzz_profile: %s does not hold\n", #ok); \
      std::abort();                                                   \
    }                                                                 \
  } while (false)

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("profile_fuzz_" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// A NUL-separated list with its final extra NUL, read in full.
std::vector<std::string> List(const char* section, const std::string& file) {
  std::vector<char> buffer(1 << 16);
  const DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                           file.c_str());
  Check(n < buffer.size());
  std::vector<std::string> items;
  for (size_t at = 0; at < n;) {
    items.emplace_back(buffer.data() + at);
    at += items.back().size() + 1;
  }
  return items;
}

// Reads through buffers of 1 to 8 bytes, each in a block of its own size.
void SmallReads(const char* section, const char* key, const std::string& file) {
  for (DWORD size = 1; size <= 8; ++size) {
    std::vector<char> buffer(size);
    const DWORD n = GetPrivateProfileStringA(section, key, "fallback", buffer.data(), size, file.c_str());
    Check(n < size);
  }
}

std::string Trimmed(const std::string& name) {
  const size_t first = name.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Value(const char* section, const char* key, const std::string& file) {
  std::vector<char> buffer(1 << 16);
  const DWORD n = GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                           file.c_str());
  Check(n < buffer.size() && buffer[n] == '\0');
  return std::string(buffer.data(), n);
}

}  // namespace

std::vector<std::string> FuzzSeeds() {
  return {
      "[Server]\r\nHost=127.0.0.1\r\nPort = 8000\r\n\r\n[Window]\r\nLeft=-20\r\nTitle=\"  游戏大厅  \"\r\n",
      "; comment\n[a]\nx=1\n[A]\nx=2\ny\n=z\n[b\nk=v",
      "[长]\n键=值值值值值值\n[hex]\nn=0x1F\nm=-7\n",
      std::string("[z]\nk=\x81", 8) + "\n[]\n=\n",
      // Findings: a section name ending in a lead byte (the writer's ']'
      // became its second byte), a last line ending in a bare '\r'.
      std::string("[z\xFF\bk=\x81\0\n[", 10),
      "[Server]\r\nHost=127.0.0.1\r\nPort = 8000\r",
      // A section listed as "A " (its name cut at a NUL), written trimmed.
      std::string("[A \0z]\nk=1\n", 11),
      // A section listed as "k=A\xE9 ": trimmed, its lead byte is left open.
      std::string("[k=A\xE9 \0\xFF]\nk=0\n", 14),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path path = Folder() / "Config.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  const std::string file = platform::ToSystemPath(path.string());
  const std::vector<std::string> sections = List(nullptr, file);
  SmallReads(nullptr, nullptr, file);
  for (const std::string& section : sections) {
    SmallReads(section.c_str(), nullptr, file);
    for (const std::string& key : List(section.c_str(), file)) {
      Value(section.c_str(), key.c_str(), file);
      SmallReads(section.c_str(), key.c_str(), file);
      GetPrivateProfileIntA(section.c_str(), key.c_str(), 5, file.c_str());
    }
    std::vector<char> lines(1 << 16);
    Check(GetPrivateProfileSectionA(section.c_str(), lines.data(), static_cast<DWORD>(lines.size()), file.c_str()) <
          lines.size());
  }
  // A value written into the first section reads back as written; the
  // other sections keep their keys.
  if (!sections.empty() && !sections[0].empty()) {
    std::vector<std::vector<std::string>> before;
    for (size_t i = 1; i < sections.size(); ++i) before.push_back(List(sections[i].c_str(), file));
    if (WritePrivateProfileStringA(sections[0].c_str(), "FuzzKey", "written value", file.c_str())) {
      Check(Value(sections[0].c_str(), "FuzzKey", file) == "written value");
      for (size_t i = 1; i < sections.size(); ++i) {
        // A section of the written name (trimmed, case ignored) is that one:
        // a name holding a NUL is listed as two.
        if (strcasecmp(Trimmed(sections[i]).c_str(), Trimmed(sections[0]).c_str()) == 0) continue;
        Check(List(sections[i].c_str(), file) == before[i - 1]);
      }
    }
  }
  return 0;
}
