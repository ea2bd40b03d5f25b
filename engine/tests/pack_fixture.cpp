/*
 * Writes a pack through PackMemory, closes it, and then appends an empty entry with minizip if one
 * is asked for.
 */
#include "pack_fixture.h"

#include "engine/pack/pack_memory.h"
#include "pack/zip_entry.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

namespace engine::test {

// A failed ASSERT leaves only this function, so the calling test goes on.
void BuildPack(const std::string& system_path, const std::string& password, const Entries& entries,
               const std::string& empty_entry) {
  IPack* pack = CreatePackMemory();
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(pack->OpenFile(system_path.c_str(), password.c_str(), 1));
  for (const auto& [name, content] : entries)
    ASSERT_EQ(pack->AddData(name.c_str(), content.data(), static_cast<DWORD>(content.size())), content.size())
        << name;
  ASSERT_TRUE(pack->Close());
  pack->Release();
  if (empty_entry.empty()) return;
  // Possible only now that the pack is closed, since minizip adds to the finished archive on disk.
  zipFile zip = zipOpen(LinuxForm(system_path).c_str(), APPEND_STATUS_ADDINZIP);
  ASSERT_NE(zip, nullptr);
  zip_fileinfo info{};
  ASSERT_TRUE(WriteZipEntry(zip, empty_entry.c_str(), info, "", 0, password.c_str()));
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

}  // namespace engine::test
