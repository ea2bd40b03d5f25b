/*
 * Logs each look that could not be found once, with the binary and the chain of requesters that
 * asked for it. LookRequester objects link themselves into a per-thread list while they are in
 * scope, and ReportMissingLook turns that list into text when its caller names no asker. The set
 * of names already reported is shared by all threads and guarded by a lock.
 */
#include "engine/resource/missing_looks.h"

#include "base/system.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/log/engine_log.h"
#include "resource/resource_internal.h"

#include <strings.h>

namespace engine {
namespace {

// Head of the calling thread's list; each requester remembers the one before it.
thread_local const LookRequester* t_innermost = nullptr;


// The file name of the binary that carries this engine, without its folder.
std::string CarrierName() {
  HMODULE module = GetEngineInstance();
  const std::string file = sys::ModuleFileName(module != 0 ? module : sys::ProgramModule());
  const size_t sep = FindLastSeparator(file, false);
  return sep == std::string::npos ? file : file.substr(sep + 1);
}

}  // namespace

MissingLookNames& resource_detail::ReportedLooks() {
  static MissingLookNames names;
  return names;
}

std::string MissingLookLine(std::string_view name, std::string_view asked_by) {
  std::string line(kMissingLookPrefix);
  line.append(name);
  line += " (asked by ";
  line.append(asked_by.empty() ? std::string_view("unknown") : asked_by);
  line += ')';
  return line;
}

bool MissingLookNames::CaseLess::operator()(const std::string& a, const std::string& b) const {
  // Names that differ only in case count as one, so "Door" and "DOOR" give a single line.
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool MissingLookNames::First(std::string_view name) {
  if (name.empty()) return false;
  std::lock_guard<std::mutex> guard(lock_);
  // Test and insertion are one step under the lock, so two threads reporting the same name cannot
  // both get true.
  return names_.emplace(name).second;
}

void MissingLookNames::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  names_.clear();
}

LookRequester::LookRequester(const char* label, const char* text)
    : label_(label != nullptr ? label : ""), text_(text != nullptr ? text : ""), outer_(t_innermost) {
  t_innermost = this;
}

// Requesters must end in the reverse order of their creation, as scoped locals do, or the list
// head would be wrong.
LookRequester::~LookRequester() { t_innermost = outer_; }

std::string LookRequester::Chain() {
  std::string chain;
  for (const LookRequester* r = t_innermost; r != nullptr; r = r->outer_) {
    if (r->text_[0] == 0) continue;
    std::string part = std::string(r->label_) + r->text_;
    // The walk goes from the innermost outwards and puts each part in front, so requesters A, then
    // B inside it, read "A, B". Those with an empty text are skipped.
    chain = chain.empty() ? part : part + ", " + chain;
  }
  return chain;
}

void ReportMissingLook(const char* name, const char* asked_by) {
  if (name == nullptr || name[0] == 0) return;
  // A name the manager refuses is no look (and refused without a line).
  char qualified[kResourceNameSize];
  ResourceManager* manager = GetResourceManager();
  // Checked before First, so that a refused name is not remembered as reported.
  if (manager != nullptr && !manager->QualifyName(qualified, name)) return;
  if (!resource_detail::ReportedLooks().First(name)) return;
  std::string asker = CarrierName();
  const std::string what = asked_by != nullptr && asked_by[0] != 0 ? std::string(asked_by) : LookRequester::Chain();
  if (!what.empty()) asker += ", " + what;
  // Without a log file (a program started without one) the line goes to
  // the debugger output.
  WriteLog(GetEngineLog() != nullptr ? 0 : 1, "%s", MissingLookLine(name, asker).c_str());
}

void ReportUnloadableLook(const char* name, const char* file) {
  // Must stay alive during the call below, so that the file is the last link of the chain.
  const LookRequester listed("listed with the file ", file);
  ReportMissingLook(name);
}

}  // namespace engine
