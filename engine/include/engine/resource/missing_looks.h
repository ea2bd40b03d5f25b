// Missing looks: a texture or animation that a loader of looks is asked for
// and cannot find is logged once per name, as one line
//   missing look: <name> (asked by <asker>)
// so that a run's logs list every look the programs lack.
#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char kMissingLookPrefix[] = "missing look: ";

// The line of one missing look; an empty asker reads "unknown".
std::string MissingLookLine(std::string_view name, std::string_view asked_by);

// The names reported so far, letter case ignored (resources are found so).
class MissingLookNames {
 public:
  // True the first time a name is given; false for an empty name and for a
  // name given before.
  bool First(std::string_view name);
  void Clear();

 private:
  struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::mutex lock_;
  std::set<std::string, CaseLess> names_;
};

// Who asks for the looks asked on this thread while it lives: a file being
// read or built ("" label), an element being made ("element "), an
// animation whose frames are bound ("animation "). Requesters nest; the
// asker of a report is the whole chain, outermost first. The texts are not
// copied and must outlive the requester.
class LookRequester {
 public:
  LookRequester(const char* label, const char* text);
  ~LookRequester();
  LookRequester(const LookRequester&) = delete;
  LookRequester& operator=(const LookRequester&) = delete;

  // "<outer>, <inner>" of the thread's requesters (those with an empty
  // text left out); "" when there is none.
  static std::string Chain();

 private:
  const char* label_;
  const char* text_;
  const LookRequester* outer_;
};

// Logs the look through this engine instance's log (WriteLog; with no log
// file, the debugger output), once per name while one resource manager
// lives (one per engine instance). The asker is the file name of the program or module
// that carries the engine, then `asked_by` when given, else the thread's
// requester chain ("TableRoom.so, element ChatView"). An empty or null name
// and a name the resource manager refuses ("a/b", "a.b.c") are no looks
// and are not logged.
void ReportMissingLook(const char* name, const char* asked_by = nullptr);
// The same for a texture or animation of a resource list whose file cannot
// be loaded when the list's entries are built: asked by "listed with the
// file <file>".
void ReportUnloadableLook(const char* name, const char* file);

}  // namespace engine
