// A work tree per test in a temporary folder: user, base and area folders
// named by the ZK_ENVAR_DIR_* variables and the engine's base directory,
// list files written as containers, and textual dumps of trees.
#pragma once

#include "catalog/CatalogObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace catalog_test {

class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Linux and system paths of a file below the tree ("User/x", "Base/x", "Area/x").
  std::string Linux(const std::string& relative) const;
  std::string System(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::string& content) const;
  std::string ReadFile(const std::string& relative) const;
  // A list container holding `xml`.
  void WriteList(const std::string& relative, const std::string& xml) const;
  void CopyFile(const std::string& from_linux, const std::string& relative) const;

  std::string root_;
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
};

// One line per node below `node`: indent, kind, id, content id, node name,
// the entry's name (or "-"), flags.
std::string Dump(const CatalogNode* node, int depth = 0);

// A 16 x 16 .bmp file of one colour.
std::string SolidBitmap(uint8_t r, uint8_t g, uint8_t b);
// The colour of a bitmap's pixel (0xRRGGBB), or -1 for no bitmap.
int64_t PixelOf(HBITMAP bitmap, int x = 8, int y = 8);

}  // namespace catalog_test
