/*
 * Builds a temporary work folder with area and user subfolders, points three environment variables
 * and the engine's base directory at it, and on destruction unsets the variables and deletes the
 * folder. The variables belong to the whole process, so two trees alive together would overwrite
 * each other's. File helpers take paths relative to the root.
 */
#include "signin_tree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/file/paths.h"
#include "platform/kernel/path.h"

namespace signin_test {

namespace fs = std::filesystem;

SignInTree::SignInTree() {
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "signin-XXXXXX").string();
  root_ = mkdtemp(pattern.data()) ? pattern : std::string();
  fs::create_directories(root_ + "/Area/Config");
  fs::create_directories(root_ + "/Users");
  setenv("ZK_ENVAR_DIR_WORK", root_.c_str(), 1);
  setenv("ZK_ENVAR_DIR_AREA", (root_ + "/Area").c_str(), 1);
  setenv("ZK_ENVAR_DIR_USER", (root_ + "/Users").c_str(), 1);
  engine::SetBaseDirectory(platform::ToSystemPath(root_).c_str());
}

SignInTree::~SignInTree() {
  unsetenv("ZK_ENVAR_DIR_WORK");
  unsetenv("ZK_ENVAR_DIR_AREA");
  unsetenv("ZK_ENVAR_DIR_USER");
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

std::string SignInTree::SystemPath(const std::string& relative) const {
  return platform::ToSystemPath(Path(relative));
}

void SignInTree::Write(const std::string& relative, const std::string& bytes) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  std::ofstream(Path(relative), std::ios::binary) << bytes;
}

std::string SignInTree::Read(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool SignInTree::Exists(const std::string& relative) const { return fs::exists(Path(relative)); }

}  // namespace signin_test
