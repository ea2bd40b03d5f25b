#include "option_parser.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace webviewer {

namespace {

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

unsigned char LowerLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

size_t FirstLetter(const std::string& name) {
  size_t i = 0;
  while (i < name.size() && !IsLetter(static_cast<unsigned char>(name[i]))) ++i;
  return i;
}

// Help lines: cut at the line ends, long lines broken at the first blank at
// or after `limit`, the blanks at a break dropped.
std::vector<std::string> HelpLines(const std::string& help, int limit) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = help.find('\n', start);
    std::string line = help.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t cut = static_cast<size_t>(std::max(limit, 0));
    while (line.size() > cut) {
      const size_t blank = line.find(' ', cut);
      if (blank == std::string::npos) break;
      lines.push_back(line.substr(0, blank));
      const size_t rest = line.find_first_not_of(' ', blank);
      line = rest == std::string::npos ? std::string() : line.substr(rest);
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> SplitValue(const std::string& value, char delim) {
  std::vector<std::string> pieces;
  if (delim == 0) {
    pieces.push_back(value);
    return pieces;
  }
  size_t start = 0;
  while (true) {
    const size_t at = value.find(delim, start);
    if (at == std::string::npos) break;
    pieces.push_back(value.substr(start, at - start));
    start = at + 1;
  }
  if (start < value.size()) pieces.push_back(value.substr(start));
  return pieces;
}

int ParseDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool OptionNameLess(const std::string& a, const std::string& b) {
  const size_t pa = FirstLetter(a);
  const size_t pb = FirstLetter(b);
  if (pa != pb) return pa < pb;
  const unsigned char ca = pa < a.size() ? static_cast<unsigned char>(a[pa]) : 0;
  const unsigned char cb = pb < b.size() ? static_cast<unsigned char>(b[pb]) : 0;
  if (LowerLetter(ca) != LowerLetter(cb)) return LowerLetter(ca) < LowerLetter(cb);
  if (ca != cb) return ca > cb;  // the lower-case letter has the larger code
  return a < b;
}

void OptionGroup::GetString(std::string& out) const {
  if (!isSet) {
    out = defaults;
    return;
  }
  out = (!args.empty() && !args.front().empty()) ? args.front().front() : std::string();
}

void OptionGroup::GetInts(std::vector<int>& out) const {
  std::vector<std::string> pieces;
  if (isSet) {
    if (!args.empty()) pieces = args.front();
  } else if (!defaults.empty()) {
    pieces = SplitValue(defaults, delim);
  }
  for (const std::string& piece : pieces) out.push_back(ParseDecimal(piece));
}

void ezOptionParser::Add(const char* defaults, bool required, int expectArgs, char delim, const char* help,
                         std::initializer_list<const char*> names) {
  auto group = std::make_unique<OptionGroup>();
  group->defaults = defaults ? defaults : "";
  group->isRequired = required;
  group->expectArgs = expectArgs;
  group->delim = delim;
  group->help = help ? help : "";
  const int id = static_cast<int>(groups.size());
  for (const char* name : names) {
    if (!name) continue;
    group->flags.push_back(name);
    optionGroupIds[name] = id;
  }
  groups.push_back(std::move(group));
}

void ezOptionParser::Parse(int argc, const char* const argv[]) {
  if (argc < 1 || !argv) return;
  auto group_of = [&](int i) -> OptionGroup* {
    const auto found = optionGroupIds.find(argv[i]);
    return found == optionGroupIds.end() ? nullptr : groups[found->second].get();
  };
  int first = 1;
  while (first < argc && !group_of(first)) ++first;
  if (first >= argc) {
    firstArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) lastArgs.push_back(argv[i]);
    return;
  }
  for (int i = 0; i < first; ++i) firstArgs.push_back(argv[i]);

  std::vector<int> loose;  // neither a name nor a consumed value
  int last = first;
  for (int i = first; i < argc; ++i) {
    OptionGroup* group = group_of(i);
    if (!group) {
      loose.push_back(i);
      continue;
    }
    group->isSet = true;
    last = i;
    if (group->expectArgs == 0) continue;
    if (i + 1 >= argc) break;
    ++i;
    group->args.push_back(SplitValue(argv[i], group->delim));
    last = i;
  }
  for (int i : loose) {
    if (i < last) unknownArgs.push_back(argv[i]);
  }
  for (int i = last + 1; i < argc; ++i) lastArgs.push_back(argv[i]);
}

const OptionGroup* ezOptionParser::Find(const std::string& name) const {
  const auto found = optionGroupIds.find(name);
  return found == optionGroupIds.end() ? nullptr : groups[found->second].get();
}

bool ezOptionParser::IsSet(const std::string& name) const {
  const OptionGroup* group = Find(name);
  return group && group->isSet;
}

OptionGroup* ezOptionParser::Get(const std::string& name) { return const_cast<OptionGroup*>(Find(name)); }

void ezOptionParser::GetUsage(std::string& out, int width, int /*layout*/) const {
  struct Entry {
    std::vector<std::string> names;
    std::string flagText;
    const OptionGroup* group;
  };
  std::vector<Entry> entries;
  for (const auto& group : groups) {
    Entry entry{group->flags, {}, group.get()};
    if (entry.names.empty()) continue;
    std::sort(entry.names.begin(), entry.names.end(), OptionNameLess);
    for (size_t i = 0; i < entry.names.size(); ++i) {
      if (i > 0) entry.flagText += entry.flagText.size() > static_cast<size_t>(width) ? ",\n" : ", ";
      entry.flagText += entry.names[i];
    }
    if (group->expectArgs != 0) {
      entry.flagText += " ARG";
      if (group->delim != 0) {
        entry.flagText += "1[";
        entry.flagText += group->delim;
        entry.flagText += "ARGn]";
      }
    }
    entries.push_back(std::move(entry));
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return OptionNameLess(a.names.front(), b.names.front()); });
  size_t longest = 0;
  for (const Entry& entry : entries) longest = std::max(longest, entry.flagText.size());
  const size_t column = longest + 3;

  out = overview + "\n\nUSAGE: " + syntax + "\n\nOPTIONS:\n\n";
  for (const Entry& entry : entries) {
    const std::vector<std::string> lines = HelpLines(entry.group->help, width - static_cast<int>(column));
    out += entry.flagText;
    out.append(column - entry.flagText.size(), ' ');
    out += lines.front();
    out += '\n';
    for (size_t i = 1; i < lines.size(); ++i) {
      out.append(column, ' ');
      out += lines[i];
      out += '\n';
    }
    out += '\n';
  }
  if (!example.empty()) out += "EXAMPLES:\n\n" + example;
  if (!footer.empty()) out += footer;
}

void ezOptionParser::PrintUsage() const {
  std::string usage;
  GetUsage(usage, 80, 0);
  std::fwrite(usage.data(), 1, usage.size(), stdout);
  std::fflush(stdout);
}

}  // namespace webviewer
