// The work tree a room panel runs in, made by the tests: BOOT.INI, loose
// skin folders with tiny generated textures, the Theme\Mics image lists,
// levels files and the area's toolbar file; the ZK_ENVAR_DIR_* variables
// point at it (the binary folder at the built work tree's Bin).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace room_test {

class FixtureTree {
 public:
  FixtureTree();
  ~FixtureTree();
  FixtureTree(const FixtureTree&) = delete;
  FixtureTree& operator=(const FixtureTree&) = delete;

  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // A PNG of one colour (ARGB).
  void WritePng(const std::string& relative, int width, int height, uint32_t argb) const;
  // Sets the ZK_ENVAR_DIR_* variables to this tree.
  void SetVariables() const;

 private:
  std::string root_;
};

// A props catalogue file ("props.zip"): the header announcing `announced`,
// then the zlib stream of `xml` (cut to `stream_bytes` when not 0).
std::string CatalogueFile(const std::string& xml, uint32_t announced, size_t stream_bytes = 0);

// The built work tree (Bin, Modules).
std::string BuiltWorkDir();

}  // namespace room_test
