// The update programs' INI document: a whole file held in ordered lists of
// sections, keys, values and comments, written back whole. Section and key
// names are compared with ASCII letters folded to lower case; lookups take
// the first match. Values are the raw text after '=' with blanks trimmed.
#pragma once

#include <string>
#include <vector>

namespace update::qrlib {

class IniDocument {
 public:
  explicit IniDocument(std::string path) : path_(std::move(path)) {}

  // Adds what the file holds (nothing is cleared first). A line whose first
  // byte is not printable is reported on the standard output and skipped.
  // True when the document holds a section afterwards.
  bool Load();
  // Loads from bytes instead of the file (what Load does after reading).
  bool LoadText(const std::string& text);
  // Writes the whole document (CR LF line ends); false when the file cannot
  // be opened for writing.
  bool Save() const;

  int FindSection(const std::string& name) const;
  int FindKey(int section, const std::string& key) const;
  int AddSection(const std::string& name);
  bool SetValue(const std::string& section, const std::string& key, const std::string& value, bool create);
  bool SetIntValue(const std::string& section, const std::string& key, int value, bool create);
  bool SetBoolValue(const std::string& section, const std::string& key, bool value, bool create);
  void AddHeaderComment(const std::string& text) { header_comments_.push_back(text); }
  bool AddSectionComment(int section, const std::string& text);
  bool AddSectionComment(const std::string& section, const std::string& text);

  // Read access for callers and tests.
  // The value of a key, or `fallback` when the section or key is missing.
  std::string GetValue(const std::string& section, const std::string& key, const std::string& fallback = "") const;
  int SectionCount() const { return static_cast<int>(sections_.size()); }
  const std::string& SectionName(int section) const { return sections_[section].name; }
  const std::vector<std::string>& KeyNames(int section) const { return sections_[section].keys; }
  const std::vector<std::string>& Comments(int section) const { return sections_[section].comments; }
  const std::vector<std::string>& HeaderComments() const { return header_comments_; }
  // The text Save writes.
  std::string Text() const;
  const std::string& path() const { return path_; }

 private:
  struct Section {
    std::string name;
    std::vector<std::string> keys;
    std::vector<std::string> values;
    std::vector<std::string> comments;
  };
  void LoadLine(const std::string& line, std::string* current_section);

  std::string path_;
  std::vector<std::string> header_comments_;
  std::vector<Section> sections_;
};

}  // namespace update::qrlib
