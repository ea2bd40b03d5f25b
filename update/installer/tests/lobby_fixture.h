// A lobby folder with a downloaded update waiting in "Update\Lobby", made
// with the publisher's lobby layout.
#pragma once

#include "test_files.h"

#include "peers/update/publisher.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace update_test {

class LobbyTree : public ::testing::Test {
 protected:
  void SetUp() override;
  // Publishes the new lobby (with `tweak` applied) into "Update\Lobby".
  void Publish(const std::function<void(peers::update::PublishOptions&)>& tweak = {});

  std::string Tree(const std::string& relative = "") const {
    return root_.Linux("tree" + (relative.empty() ? "" : "/" + relative));
  }
  std::string TreeSystem() const { return root_.System("tree") + "\\"; }
  // The lobby's own files: everything but the download folder, the two
  // settings files and the programs and records of the tests.
  std::map<std::string, std::string> LobbyDigests() const;
  std::map<std::string, std::string> DownloadDigests() const { return TreeDigests(Tree("Update/Lobby")); }
  std::map<std::string, std::string> NewDigests() const;

  TempRoot root_;
  std::map<std::string, std::string> new_files_;
  std::map<std::string, std::string> old_files_;
  peers::update::PublishResult published_;
};

}  // namespace update_test
