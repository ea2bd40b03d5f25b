// A work tree of the test's own: area, user and base folders named by the
// ZK_ENVAR_DIR_* variables and the engine's base directory, removed again.
#pragma once

#include <string>

namespace signin_test {

class SignInTree {
 public:
  SignInTree();
  ~SignInTree();
  SignInTree(const SignInTree&) = delete;
  SignInTree& operator=(const SignInTree&) = delete;

  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  // Layer (Windows-style) path of a file of the tree.
  std::string SystemPath(const std::string& relative) const;
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string root_;
};

}  // namespace signin_test
