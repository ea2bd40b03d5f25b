#include "resource_fixture.h"

#include "engine/base/engine_globals.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "engine/sound/sound.h"
#include "image_fixture.h"
#include "platform/kernel/module.h"
#include "resource/resource_internal.h"
#include "test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine::test {
namespace {

void PutWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string* out, const std::string& text) {
  PutWord(out, static_cast<uint32_t>(text.size()));
  *out += text;
}

}  // namespace

std::string SolidPng(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b) {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  for (uint32_t i = 0; i < width * height; ++i) spec.pixels.insert(spec.pixels.end(), {r, g, b});
  return EncodePng(spec);
}

void LoadPictureAnimation(const std::string& name, const std::vector<std::string>& pngs, int32_t width,
                          int32_t height, uint8_t alpha) {
  if (ResourceExists(kResourceAnimation, name.c_str())) return;
  std::vector<BinaryFrame> records;
  for (size_t i = 0; i < pngs.size(); ++i) {
    std::string texture = name + "_" + std::to_string(i);
    std::replace(texture.begin(), texture.end(), '.', '_');  // a scoped animation's textures are global
    ASSERT_TRUE(LoadResource(kResourceTexture, texture.c_str(), pngs[i].data(), static_cast<DWORD>(pngs[i].size())));
    BinaryFrame record;
    record.texture = "_GLOBAL." + texture;
    record.width = width;
    record.height = height;
    record.alpha = alpha;
    records.push_back(record);
  }
  std::string data = EncodeBinaryAnimation(width, height, 0, records);
  ASSERT_TRUE(LoadResource(kResourceAnimation, name.c_str(), data.data(), static_cast<DWORD>(data.size())));
}

std::string EncodeBinaryAnimation(int32_t width, int32_t height, uint32_t clip, const std::vector<BinaryFrame>& frames,
                                  uint32_t header_size, int64_t frame_count) {
  std::string out;
  for (uint32_t word : {0x494E4189u, 0x020502D2u, 1u, header_size, static_cast<uint32_t>(width),
                        static_cast<uint32_t>(height), clip,
                        static_cast<uint32_t>(frame_count < 0 ? frames.size() : frame_count), 0u})
    PutWord(&out, word);
  for (const BinaryFrame& f : frames) {
    std::string record;
    PutText(&record, f.keyword);
    for (int32_t v : {f.delay, f.method, f.offsetX, f.offsetY}) PutWord(&record, static_cast<uint32_t>(v));
    PutText(&record, f.texture);
    for (int32_t v : {f.x, f.y, f.width, f.height}) PutWord(&record, static_cast<uint32_t>(v));
    record.push_back(static_cast<char>(f.alpha));
    PutText(&record, f.effect);
    PutWord(&out, static_cast<uint32_t>(record.size()));
    out += record;
  }
  return out;
}

std::string MissingLook(const std::string& name, const std::string& what) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(0, program, sizeof program);
  const std::string file = program;
  const std::string asker = file.substr(file.find_last_of('\\') + 1) + (what.empty() ? "" : ", " + what);
  return "missing look: " + name + " (asked by " + asker + ")";
}

void ResourceTest::SetUp() {
  EngineGlobals::Initialize(0);
  ASSERT_TRUE(test::EnsurePools());
  folder_ = TempFolder("skin");
  ASSERT_TRUE(SetBaseDirectory(folder_.c_str()));
  std::string name = "ResourceTest" + std::to_string(getpid());
  ASSERT_TRUE(OpenEngineLog(name.c_str(), 0, FALSE));
  log_path_ = GetEngineLog()->FilePath();
  resource_detail::AllowNewManager();
  manager_ = GetResourceManager();
  ASSERT_NE(manager_, nullptr);
}

void ResourceTest::TearDown() {
  ReleaseResourceManager();
  DetachAllPacks();
  UnloadSoundModule();
  CloseEngineLog();
  std::remove(LinuxForm(log_path_).c_str());
}

void ResourceTest::Write(const std::string& name, const std::string& bytes) { WriteBytes(Path(name), bytes); }

Lines ResourceTest::TakeLog() {
  Lines texts;
  if (EngineLog* log = GetEngineLog()) log->Flush();
  Lines lines = SplitCrLf(ReadBytes(log_path_));
  for (size_t i = log_seen_; i < lines.size(); ++i) {
    size_t stamp = lines[i].find("] ");
    texts.push_back(stamp == std::string::npos ? lines[i] : lines[i].substr(stamp + 2));
  }
  log_seen_ = lines.size();
  return texts;
}

Lines ResourceTest::Names(const ResourceManager::EntryMap& map) {
  Lines names;
  for (const auto& [name, entry] : map) names.push_back(name);
  return names;
}

}  // namespace engine::test
