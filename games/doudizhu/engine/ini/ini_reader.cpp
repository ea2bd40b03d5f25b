/*
 * Turns ini text into one flat, ordered list of entries and answers lookups from it. Loading cuts
 * the text into lines, joins continued ones, has ClassifyIniLine sort each and stores the outcome
 * through SetEntry under "section:key", or under the bare section name for a header. The setters
 * and getters use the same composite keys, with numbers kept as text. Loading adds to what is
 * already there, so Clear must come first for a fresh start; Save writes the entries to a profile
 * file.
 */
#include "doudizhu/engine/ini/ini_reader.h"

#include "doudizhu/engine/base/text_numbers.h"
#include "engine/file/file_stream.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/profile.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>
#include <vector>

namespace doudizhu::engine {
namespace {

// Stored for a section header and for a null value. It is ordinary text to the getters: a lookup
// that hits such an entry returns it and not the caller's default.
constexpr const char* kUndefined = "undef";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Takes the next line of [*at, end) into `out` after its first `room`
// characters are kept: up to the line feed, at most room - 2 characters (the
// buffer keeps a line feed and a terminator); the rest of a longer line
// stays for the next call.
void TakeLine(const char*& at, const char* end, std::string* out, size_t room) {
  size_t limit = room > 2 ? room - 2 : 0;
  size_t taken = 0;
  while (at < end && taken < limit) {
    char c = *at++;
    if (c == '\n') return;
    out->push_back(c);
    ++taken;
  }
  // Without this a line of exactly `limit` characters would leave its line feed behind, and the
  // next call would return an empty line.
  if (at < end && *at == '\n' && taken == limit) ++at;  // the line feed fitted after all
}

void StripEnd(std::string* line) {
  while (!line->empty() && IsBlank(line->back())) line->pop_back();
}

class EntryList final : public IniReader {
 public:
  void Release() override { delete this; }
  void Clear() override { entries_.clear(); }

  BOOL LoadFile(const char* path) override {
    std::vector<uint8_t> content;
    if (path == nullptr || !::engine::ReadWholeFile(path, &content)) return FALSE;
    BOOL loaded = LoadText(reinterpret_cast<const char*>(content.data()), content.size());
    if (loaded) SetPath(path);
    return loaded;
  }

  BOOL LoadText(const char* text, size_t length) override {
    if (text == nullptr && length != 0) return FALSE;
    const char* at = text;
    const char* end = text + length;
    std::string section, name, value, line;
    while (at < end) {
      line.clear();
      TakeLine(at, end, &line, kIniLineBuffer);
      StripEnd(&line);
      // A final backslash continues the line: the next one is copied over it.
      while (!line.empty() && line.back() == '\\' && at < end && line.size() + 2 < kIniLineBuffer) {
        line.pop_back();
        // Each round drops the backslash and appends the next line, so "ab\" and "cd" give "abcd".
        // The loop's size test leaves room for at least two characters here, so a round always
        // consumes input.
        TakeLine(at, end, &line, kIniLineBuffer - line.size());
        StripEnd(&line);
      }
      switch (ClassifyIniLine(line, &name, &value)) {
        case IniLineClass::kSection:
          // The section holds for the key lines below it until the next header. Before the first
          // header it is empty and SetEntry turns the keys away.
          section = name;
          SetEntry(section.c_str(), "", kUndefined);
          break;
        case IniLineClass::kKeyValue:
          SetEntry(section.c_str(), name.c_str(), value.c_str());
          break;
        default:
          break;
      }
    }
    return entries_.empty() ? FALSE : TRUE;
  }

  BOOL SetPath(const char* path) override {
    if (path == nullptr || path[0] == 0) return FALSE;
    path_ = path;
    return TRUE;
  }

  BOOL Save(const char* path) override {
    std::string target = path != nullptr && path[0] != 0 ? path : path_;
    if (target.empty()) return FALSE;
    for (const Entry& entry : entries_) {
      // Header entries have no colon and are skipped. "video:width" splits into "video" and
      // "width"; the search starts at 1 so that the section part is never empty.
      size_t colon = entry.key.find(':', 1);
      if (colon == std::string::npos || colon + 1 >= entry.key.size()) continue;
      std::string section = entry.key.substr(0, colon);
      WritePrivateProfileStringA(section.c_str(), entry.key.c_str() + colon + 1, entry.value.c_str(), target.c_str());
    }
    return TRUE;
  }

  BOOL SetInt(const char* section, const char* key, int value) override {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return SetString(section, key, text);
  }

  LONG GetInt(const char* section, const char* key, LONG default_value) override {
    const char* text = GetString(section, key, nullptr);
    return text == nullptr ? default_value : TextToLong(text, 10);
  }

  BOOL SetFloat(const char* section, const char* key, float value) override {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return SetString(section, key, text);
  }

  float GetFloat(const char* section, const char* key, float default_value) override {
    const char* text = GetString(section, key, nullptr);
    return text == nullptr ? default_value : static_cast<float>(TextToDouble(text));
  }

  BOOL SetString(const char* section, const char* key, const char* value) override {
    if (!IsValidIniName(section)) return FALSE;
    // A null or invalid key means the section itself: its header entry is made, or set back to
    // kUndefined, and `value` is not used.
    if (IsValidIniName(key)) return SetEntry(section, key, value);
    return SetEntry(section, "", kUndefined);
  }

  const char* GetString(const char* section, const char* key, const char* default_value) override {
    if (!IsValidIniName(section)) return default_value;
    const Entry* entry = Find(CompositeKey(section, IsValidIniName(key) ? key : ""));
    return entry != nullptr ? entry->value.c_str() : default_value;
  }

 private:
  struct Entry {
    std::string key;
    std::string value;
  };

  static std::string CompositeKey(const char* section, const char* key) {
    std::string composite = section;
    if (key[0] != 0) composite.append(":").append(key);
    return composite;
  }

  // Compares without regard to case, one entry after the other, so "Video:Width" finds
  // "video:width".
  Entry* Find(const std::string& key) {
    for (Entry& entry : entries_)
      if (platform::EqualsNoCase(entry.key, key)) return &entry;
    return nullptr;
  }

  BOOL SetEntry(const char* section, const char* key, const char* value) {
    if (section == nullptr || section[0] == 0 || key == nullptr) return FALSE;
    std::string composite = CompositeKey(section, key);
    const char* text = value != nullptr ? value : kUndefined;
    if (Entry* entry = Find(composite)) {
      // The entry keeps its place and the spelling of its first key. Replacing the text can
      // invalidate a pointer GetString gave out for it.
      entry->value = text;
    } else {
      entries_.push_back({std::move(composite), text});
    }
    return TRUE;
  }

  // A deque: texts handed out stay where they are while entries are added.
  std::deque<Entry> entries_;
  std::string path_;
};

}  // namespace

IniReader* CreateIniReader() { return new (std::nothrow) EntryList; }

}  // namespace doudizhu::engine
