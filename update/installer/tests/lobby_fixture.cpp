/*
 * Builds two trees under a temporary root: "src" with the new lobby and "tree" with the installed
 * one. SetUp runs before each test; the test then calls Publish to pack "src" and copy the result
 * into the tree's download folder. The digest maps let a test compare the tree with what an
 * install should leave.
 */
#include "lobby_fixture.h"

#include "common/md5_stream.h"

#include <filesystem>

namespace update_test {
namespace fs = std::filesystem;

void LobbyTree::SetUp() {
  // X and Y replace old files, Z and Empty are new, and Empty has a size of 0.
  new_files_ = {{"X.txt", "x, the new lobby\n"},
                {"Skins/Y.txt", "y, the new skin\n"},
                {"Skins/default/Z.bin", RandomBytes(30 * 1024, 5)},
                {"Empty.txt", ""}};
  old_files_ = {{"X.txt", "x, the old lobby\n"}, {"Skins/Y.txt", "y, the old skin\n"}, {"Keep.txt", "not listed\n"}};
  for (const auto& [path, bytes] : new_files_) WriteFile(root_.Linux("src/" + path), bytes);
  for (const auto& [path, bytes] : old_files_) WriteFile(Tree(path), bytes);
  // Version=6 and Update=1 differ from what a successful install of version 7 records, so the
  // change shows.
  WriteFile(Tree("Config.ini"), "[VERSION]\r\nVersion=6\r\nUpdate=1\r\n[OTHER]\r\nkey=value\r\n");
  WriteFile(Tree("Update/Config.ini"), "[VERSION]\r\nPreUpdate=0\r\nUpdate=1\r\n");
}

void LobbyTree::Publish(const std::function<void(peers::update::PublishOptions&)>& tweak) {
  peers::update::PublishOptions options;
  options.source = root_.Linux("src");
  options.output = root_.Linux("out");
  options.lobby = true;
  options.version = "7";
  // Runs after the defaults, so a test can override each of them.
  if (tweak) tweak(options);
  std::string error;
  ASSERT_TRUE(peers::update::Publish(options, &published_, &error)) << error;
  // Existing files are not overwritten: a second copy over the same download folder throws.
  fs::copy(root_.Linux("out/Update/Lobby"), Tree("Update/Lobby"), fs::copy_options::recursive);
}

std::map<std::string, std::string> LobbyTree::LobbyDigests() const {
  std::map<std::string, std::string> out;
  for (const auto& [path, md5] : TreeDigests(Tree())) {
    // Also not the programs the process tests place there.
    if (path.rfind("Update/", 0) == 0 || path.rfind("Bin/", 0) == 0 || path.rfind("Sinks/", 0) == 0 ||
        path == "Config.ini" || path == "debug.log" || path == "PatchAgent" || path == "Lobby" ||
        path.rfind("lobby-", 0) == 0 || path.rfind("stderr", 0) == 0) {
      continue;
    }
    out[path] = md5;
  }
  return out;
}

std::map<std::string, std::string> LobbyTree::NewDigests() const {
  std::map<std::string, std::string> out;
  for (const auto& [path, bytes] : old_files_) out[path] = common::Md5OfText(bytes);
  for (const auto& [path, bytes] : new_files_) out[path] = common::Md5OfText(bytes);
  return out;
}

}  // namespace update_test
