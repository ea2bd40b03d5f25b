/*
 * Turns INI text into ordered sections in memory and back into text. Load reads the file and
 * passes it to LoadText, which cuts it into lines; LoadLine sorts each by its first mark and
 * stores it through the same methods that callers use for changes. The name of the current section
 * travels from line to line, and entries are filed by looking that name up. Changes stay in memory
 * until Save writes what Text builds.
 */
#include "update/qrlib/IniDocument.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"

#include <cstdio>

namespace update::qrlib {
namespace {

// Printable in the C locale, with the GBK lead and trail range 0x81 to 0xFE
// counted as printable, so a line that begins with Chinese text loads.
bool StartsPrintable(unsigned char c) { return (c >= 0x20 && c < 0x7F) || (c >= 0x81 && c <= 0xFE); }

// Only spaces are trimmed, so tabs stay; a text of nothing but spaces becomes "".
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

// An unreadable file gives false even when the document already holds sections.
bool IniDocument::Load() {
  std::string text;
  if (!platform::ReadWholeFile(path_, &text)) return false;
  return LoadText(text);
}

bool IniDocument::LoadText(const std::string& text) {
  std::string current;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line end runs to the end of the text; at then lies past the size and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Tested as unsigned so that bytes from 0x80 up compare correctly, but reported as signed:
    // 0xFF prints as -1. A line that begins with a tab is skipped here too.
    if (!StartsPrintable(static_cast<unsigned char>(line[0]))) {
      std::printf("Failing on char %d\n", static_cast<int>(static_cast<signed char>(line[0])));
      std::fflush(stdout);
      continue;
    }
    LoadLine(line, &current);
  }
  return !sections_.empty();
}

void IniDocument::LoadLine(const std::string& line, std::string* current) {
  // The first of the four marks decides what the line is. "a;b=c" is the comment "b=c", and what
  // stood before the mark is dropped, while "k=v ;n" is a key whose value is "v ;n".
  const size_t mark = line.find_first_of(";#[=");
  if (mark == std::string::npos) return;
  switch (line[mark]) {
    case ';':
    case '#': {
      const std::string comment = line.substr(mark + 1);
      if (sections_.empty()) {
        header_comments_.push_back(comment);
      } else {
        AddSectionComment(*current, comment);
      }
      return;
    }
    case '[': {
      // The last ']' closes the name, so "[a]b]" names the section "a]b". Without one the line is
      // ignored and the current section stays.
      const size_t close = line.rfind(']');
      if (close == std::string::npos || close <= mark) return;
      *current = line.substr(mark + 1, close - mark - 1);
      // A repeated heading adds another section of the same name; later keys still go to the
      // first, because SetValue looks the name up.
      AddSection(*current);
      return;
    }
    default:
      // A key before any heading goes to a section with an empty name, which is created here and
      // saved as "[]".
      SetValue(*current, TrimBlanks(line.substr(0, mark)), TrimBlanks(line.substr(mark + 1)), true);
      return;
  }
}

// The layout is made uniform, not kept: a section's comments come before its keys, and "PreUpdate
// = 0 " comes out as "PreUpdate=0". The blank lines are skipped when the text is loaded again.
std::string IniDocument::Text() const {
  std::string out;
  for (const std::string& comment : header_comments_) out += ";" + comment + "\r\n";
  if (!header_comments_.empty()) out += "\r\n";
  for (const Section& section : sections_) {
    out += "[" + section.name + "]\r\n";
    for (const std::string& comment : section.comments) out += ";" + comment + "\r\n";
    for (size_t i = 0; i < section.keys.size(); ++i) out += section.keys[i] + "=" + section.values[i] + "\r\n";
    out += "\r\n";
  }
  return out;
}

bool IniDocument::Save() const {
  // Binary mode keeps the CR LF pairs of Text as they are.
  FILE* file = platform::OpenStdioFile(path_, "wb");
  if (!file) return false;
  const std::string text = Text();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return true;
}

// Gives -1 when there is no match. An index stays good afterwards, since sections are only
// appended here.
int IniDocument::FindSection(const std::string& name) const {
  const std::string folded = platform::AsciiLower(name);
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (platform::AsciiLower(sections_[i].name) == folded) return static_cast<int>(i);
  }
  return -1;
}

int IniDocument::FindKey(int section, const std::string& key) const {
  // Takes the -1 of a failed FindSection as well, so callers can chain the two lookups without a
  // test between them.
  if (section < 0 || section >= SectionCount()) return -1;
  const std::string folded = platform::AsciiLower(key);
  const std::vector<std::string>& keys = sections_[section].keys;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (platform::AsciiLower(keys[i]) == folded) return static_cast<int>(i);
  }
  return -1;
}

// Does not look for an existing section of that name; callers that want one use FindSection first.
int IniDocument::AddSection(const std::string& name) {
  sections_.push_back(Section{name, {}, {}, {}});
  return SectionCount() - 1;
}

bool IniDocument::SetValue(const std::string& section, const std::string& key, const std::string& value,
                           bool create) {
  int index = FindSection(section);
  if (index < 0) {
    if (!create) return false;
    index = AddSection(section);
  }
  // Taken only after AddSection, since appending may move the sections in memory.
  Section& target = sections_[index];
  const int key_index = FindKey(index, key);
  if (key_index < 0) {
    if (!create) return false;
    // Keys and values are paired by index, so both lists must grow together.
    target.keys.push_back(key);
    target.values.push_back(value);
  } else {
    target.values[key_index] = value;
  }
  return true;
}

bool IniDocument::SetIntValue(const std::string& section, const std::string& key, int value, bool create) {
  return SetValue(section, key, std::to_string(value), create);
}

// Stored as "1" or "0".
bool IniDocument::SetBoolValue(const std::string& section, const std::string& key, bool value, bool create) {
  return SetIntValue(section, key, value ? 1 : 0, create);
}

bool IniDocument::AddSectionComment(int section, const std::string& text) {
  if (section < 0 || section >= SectionCount()) return false;
  sections_[section].comments.push_back(text);
  return true;
}

// An unknown name becomes -1, which the other overload refuses; no section is created.
bool IniDocument::AddSectionComment(const std::string& section, const std::string& text) {
  return AddSectionComment(FindSection(section), text);
}

std::string IniDocument::GetValue(const std::string& section, const std::string& key,
                                  const std::string& fallback) const {
  const int index = FindSection(section);
  // A missing section and a missing key both end as -1 here. A key that exists with an empty value
  // gives "", not the fallback.
  const int key_index = FindKey(index, key);
  return key_index < 0 ? fallback : sections_[index].values[key_index];
}

}  // namespace update::qrlib
