// WebViewer in a fixture work tree: the probe (or the real program)
// installed as "WebViewer", the probe's scripted answers and the start
// records of the viewers started since the fixture was made.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outside/start_record.h"
#include "signin/SignInDialog.h"
#include "signin_tree.h"

namespace signin_test {

class ViewerFixture {
 public:
  explicit ViewerFixture(const SignInTree& tree);
  ~ViewerFixture();
  ViewerFixture(const ViewerFixture&) = delete;
  ViewerFixture& operator=(const ViewerFixture&) = delete;

  // The probe as the tree's WebViewer.
  void InstallProbe() const;
  // The real WebViewer, its skin and the platform libraries (Bin).
  void InstallRealViewer() const;
  // The answers the next probe sends, one JSON text each.
  void SetAnswers(const std::vector<std::string>& answers) const;
  // Records of WebViewer started since the fixture was made (or the last
  // Forget), oldest first.
  std::vector<outside::StartRecord> Started() const;
  void Forget();
  // Waits (pumping messages) for `count` new records.
  bool WaitForStarts(size_t count, int ms = 10000) const;
  // Ends every viewer the dialog started.
  static void EndViewers(const signin::SignInDialog& dialog);

 private:
  const SignInTree& tree_;
  size_t known_ = 0;
};

// The value of a variable in a record's environment (case ignored).
std::optional<std::string> EnvOf(const outside::StartRecord& record, const std::string& name);
// The names of the record's entries, in order.
std::vector<std::string> EnvNames(const outside::StartRecord& record);

}  // namespace signin_test
