// A general command-line option parser: options are groups of names with a
// default, an expected value count and a delimiter that splits a value into
// pieces; the usage text lists them sorted and aligned.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace webviewer {

// One option with all its names.
struct OptionGroup {
  std::string defaults;
  char delim = 0;        // 0: a value is one piece
  int expectArgs = 0;    // 0: a switch; otherwise one following argument
  std::string help;
  bool isRequired = false;  // kept, not enforced
  std::vector<std::string> flags;
  bool isSet = false;
  std::vector<std::vector<std::string>> args;  // pieces per appearance

  // Seen: the first piece of the first appearance ("" without pieces);
  // otherwise the default text.
  void GetString(std::string& out) const;
  // Seen: the pieces of the first appearance as decimal numbers; otherwise
  // the default split at the delimiter, when it is not empty.
  void GetInts(std::vector<int>& out) const;
};

// Splits a value at the delimiter: each piece runs to the next delimiter,
// which is dropped; an empty rest after the last delimiter is no piece.
std::vector<std::string> SplitValue(const std::string& value, char delim);
// Decimal value of a text's leading digits (0 without any).
int ParseDecimal(const std::string& text);
// The order of option names in the usage text: fewer leading non-letters
// first, then the first letter ignoring case, lower case before upper case,
// then plain byte order.
bool OptionNameLess(const std::string& a, const std::string& b);

class ezOptionParser {
 public:
  ezOptionParser() = default;
  ezOptionParser(const ezOptionParser&) = delete;
  ezOptionParser& operator=(const ezOptionParser&) = delete;

  // A new group; each name now points to it, also one registered before.
  void Add(const char* defaults, bool required, int expectArgs, char delim, const char* help,
           std::initializer_list<const char*> names);
  // Argument 0 is the program's path.
  void Parse(int argc, const char* const argv[]);
  bool IsSet(const std::string& name) const;
  // Null for a name never added.
  OptionGroup* Get(const std::string& name);

  // Layout 0: flags aligned in a column, help lines wrapped at the width.
  void GetUsage(std::string& out, int width = 80, int layout = 0) const;
  void PrintUsage() const;

  std::string overview;
  std::string syntax;
  std::string example;
  std::string footer;
  std::map<std::string, int> optionGroupIds;
  std::vector<std::unique_ptr<OptionGroup>> groups;
  std::vector<std::string> unknownArgs;
  std::vector<std::string> firstArgs;
  std::vector<std::string> lastArgs;

 private:
  const OptionGroup* Find(const std::string& name) const;
};

}  // namespace webviewer
