// How the update client reports to the lobby: the results of a finished
// package and a failed lobby update.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace update {

// One module of a finished package: status 0 success, 1 failed, 2
// cancelled, 3 not reported (it needed no update).
struct ResultRecord {
  std::string key;
  std::string name;
  std::string resultText;
  int32_t status = 3;

  bool Failed() const { return status == 1 || status == 2; }
};

// Called on the lobby's user-interface thread.
class UpdateListener {
 public:
  // A package has no pending module any more: one record per module.
  virtual void OnPackagesDone(const std::vector<ResultRecord>& results) = 0;
  // The self-renewal copy reported a non-zero status for a lobby update.
  virtual void OnUpdateFailed(int32_t status, const char* text) = 0;

 protected:
  ~UpdateListener() = default;
};

}  // namespace update
