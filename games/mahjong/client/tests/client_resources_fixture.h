// A game client's resources in a test's own folders: the work tree's
// settings file with the client's pack password, a base folder, the engine
// log, and what the tests read back (the log's texts, the textures built).
// Shared by the clients' resource tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "image_fixture.h"
#include "pack_fixture.h"
#include "test_support.h"

namespace client_test {

// A 2 x 2 grey picture.
inline std::string SmallPng() {
  engine::test::PngSpec spec;
  spec.width = 2, spec.height = 2;
  spec.pixels.assign(2 * 2 * 3, 0x80);
  return engine::test::EncodePng(spec);
}

// An index of one texture of that scope drawn from that file.
inline std::string TextureIndex(const char* scope, const char* texture, const char* file) {
  return std::string("<resources name=\"") + scope + "\"><texture filename=\"" + file + "\" resname=\"" + texture +
         "\"/></resources>";
}

class ClientResources : public ::testing::Test {
 protected:
  // The settings key of the client's pack password, the tests' password,
  // and the engine log's name.
  ClientResources(const char* password_key, const char* password, const char* log_name)
      : password_key_(password_key), password_(password), log_name_(log_name) {}

  void SetUp() override {
    namespace test = engine::test;
    settings_ = test::TempFolder("settings");
    test::WriteBytes(settings_ + "\\Settings.ini", "[Engine]\r\n" + password_key_ + "=" + password_ + "\r\n");
    setenv("ZK_ENVAR_DIR_WORK", test::LinuxForm(settings_).c_str(), 1);
    engine::ReloadPackPassword();
    base_ = test::TempFolder("game");
    ASSERT_TRUE(test::EnsurePools());
    ASSERT_TRUE(engine::SetBaseDirectory(base_.c_str()));
    ASSERT_TRUE(engine::OpenEngineLog((log_name_ + std::to_string(getpid())).c_str(), 0, FALSE));
  }
  void TearDown() override {
    engine::DetachAllPacks();
    engine::CloseEngineLog();
    if (engine::ResourceManager* manager = engine::GetResourceManager()) manager->UnloadAll();
    unsetenv("ZK_ENVAR_DIR_WORK");
    engine::ReloadPackPassword();
  }

  // A file below the base folder, its folders made.
  void Write(const std::string& name, const std::string& bytes) {
    const std::string path = base_ + "\\" + name;
    std::filesystem::create_directories(std::filesystem::path(engine::test::LinuxForm(path)).parent_path());
    engine::test::WriteBytes(path, bytes);
  }
  // The log's lines without their stamps (the engine profiles end a line
  // with LF CR or with CR LF).
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    engine::EngineLog* log = engine::GetEngineLog();
    log->Flush();
    const std::string bytes = engine::test::ReadBytes(log->FilePath());
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      start = end + 1;
      while (!line.empty() && line.front() == '\r') line.erase(0, 1);
      while (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      const size_t stamp = line.find("] ");
      texts.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
    }
    return texts;
  }
  bool Logged(const std::string& text) {
    const auto texts = LogTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static bool Built(const char* name) { return engine::GetResource(engine::kResourceTexture, name) != nullptr; }

  std::string settings_, base_;

 private:
  std::string password_key_, password_, log_name_;
};

}  // namespace client_test
