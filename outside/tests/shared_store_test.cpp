// The shared-data store: entries by key, refusals, entries seen by another
// process, damaged mappings, and entries that stay while their writer lives.
#include <openssl/evp.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "outside/shared_store.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/module.h"
#include "test_support.h"

namespace {

using outside_test::LoadFromWork;
using outside_test::ProbePath;
using outside_test::RunProgram;

SharedStore* StoreOf(HMODULE module) {
  auto entry = module ? reinterpret_cast<RMQInterfaceFn>(GetProcAddress(module, "RMQInterface")) : nullptr;
  return entry ? entry() : nullptr;
}

class SharedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadFromWork("Bin/Shared.so");
    store_ = StoreOf(module_);
    ASSERT_NE(store_, nullptr);
    static int runs = 0;
    run_ = ++runs;
  }
  // A key no other test (or repeated run) uses.
  std::string Key(const std::string& name) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
           std::to_string(run_) + "." + name;
  }
  int run_ = 0;
  HMODULE module_ = 0;
  SharedStore* store_ = nullptr;
};

std::string Hex(const void* data, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<const unsigned char*>(data)[i];
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

TEST_F(SharedStoreTest, EntriesAreMadeFoundAndDeleted) {
  const std::string key = Key("launch");
  EXPECT_EQ(store_->Find(key.c_str()), -1);
  int index = store_->Create(key.c_str(), 660, 0);
  ASSERT_GE(index, 0);
  EXPECT_EQ(store_->GetSize(index), 660);
  auto* data = static_cast<unsigned char*>(store_->GetData(index));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 660), std::string(660, '\0'));
  data[659] = 0x5A;

  // The key names one entry: Find and a second Create give it back.
  EXPECT_EQ(store_->Find(key.c_str()), index);
  EXPECT_EQ(store_->Create(key.c_str(), 100, 0), index);
  EXPECT_EQ(store_->GetSize(index), 660);

  int other = store_->Create(Key("other").c_str(), 1, 0);
  EXPECT_NE(other, index);
  EXPECT_NE(store_->GetData(other), store_->GetData(index));

  EXPECT_TRUE(store_->Delete(index));
  EXPECT_EQ(store_->GetSize(index), -1);
  EXPECT_EQ(store_->GetData(index), nullptr);
  EXPECT_FALSE(store_->Delete(index));
  // No process holds it any more: it is gone, and a new one starts empty.
  EXPECT_EQ(store_->Find(key.c_str()), -1);
  int again = store_->Create(key.c_str(), 660, 0);
  ASSERT_GE(again, 0);
  EXPECT_NE(again, index);
  EXPECT_EQ(static_cast<unsigned char*>(store_->GetData(again))[659], 0);
}

TEST_F(SharedStoreTest, RefusesBadKeysSizesAndIndices) {
  const std::string longest(kSharedKeyMax, 'k');
  EXPECT_GE(store_->Create(longest.c_str(), 4, 0), 0);
  struct Case {
    const char* what;
    std::string key;
    bool null_key;
    int size;
  } cases[] = {
      {"null key", "", true, 4},
      {"empty key", "", false, 4},
      {"key of 256 bytes", std::string(kSharedKeyMax + 1, 'k'), false, 4},
      {"size 0", Key("zero"), false, 0},
      {"negative size", Key("negative"), false, -1},
      {"size above the bound", Key("huge"), false, kSharedEntryMax + 1},
  };
  for (const Case& c : cases) {
    const char* key = c.null_key ? nullptr : c.key.c_str();
    EXPECT_EQ(store_->Create(key, c.size, 0), -1) << c.what;
    EXPECT_EQ(store_->Find(key), -1) << c.what;
  }
  for (int index : {-1, 100000}) {
    EXPECT_EQ(store_->GetSize(index), -1);
    EXPECT_EQ(store_->GetData(index), nullptr);
    EXPECT_FALSE(store_->Delete(index));
  }
}

TEST_F(SharedStoreTest, AnotherProcessReadsTheSameBytes) {
  // Keys are free text: separators, blanks and GBK bytes included.
  const std::string key = Key("会话/a\\b c");
  int index = store_->Create(key.c_str(), 660, 0);
  ASSERT_GE(index, 0);
  auto* data = static_cast<unsigned char*>(store_->GetData(index));
  for (int i = 0; i < 660; ++i) data[i] = static_cast<unsigned char>(i * 7 + 3);

  std::string output;
  ASSERT_EQ(RunProgram(ProbePath("shared"), {"find", key}, &output), 0);
  EXPECT_EQ(output, "660 " + Hex(data, 660) + "\n");

  EXPECT_EQ(RunProgram(ProbePath("shared"), {"find", Key("unknown")}, &output), 3);
}

TEST_F(SharedStoreTest, AnEntryEndsWithItsWriter) {
  const std::string key = Key("written elsewhere");
  ASSERT_EQ(RunProgram(ProbePath("shared"), {"make", key, "0102030405"}), 0);
  // The writer has ended and nobody else held the entry.
  EXPECT_EQ(store_->Find(key.c_str()), -1);
}

TEST_F(SharedStoreTest, EntriesStayAfterTheLibraryIsUnloaded) {
  const std::string key = Key("kept");
  int index = store_->Create(key.c_str(), 8, 0);
  ASSERT_GE(index, 0);
  memcpy(store_->GetData(index), "12345678", 8);
  ASSERT_TRUE(FreeLibrary(module_));

  // The copy at the top of the work tree is the one game clients load.
  HMODULE again = LoadFromWork("Shared.so");
  SharedStore* store = StoreOf(again);
  ASSERT_NE(store, nullptr);
  int found = store->Find(key.c_str());
  ASSERT_GE(found, 0);
  EXPECT_EQ(store->GetSize(found), 8);
  EXPECT_EQ(std::string(static_cast<char*>(store->GetData(found)), 8), "12345678");
  std::string output;
  ASSERT_EQ(RunProgram(ProbePath("shared"), {"find", key}, &output), 0);
  EXPECT_EQ(output, "8 " + Hex("12345678", 8) + "\n");
}

// The mapping name the store uses for a key.
std::string MappingNameOf(const std::string& key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr);
  return "Shared." + Hex(digest, length);
}

void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

TEST_F(SharedStoreTest, DamagedMappingsAreNotTaken) {
  struct Case {
    const char* what;
    uint32_t magic;
    uint32_t size;
    bool right_key;
  } cases[] = {
      {"half made (no magic yet)", 0, 16, true},
      {"foreign magic", 0x12345678, 16, true},
      {"another key under the name", 0x31534853, 16, false},
      {"size beyond the mapping", 0x31534853, 100000, true},
      {"size 0", 0x31534853, 0, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = Key("damaged" + std::to_string(n++));
    HANDLE mapping =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, MappingNameOf(key).c_str());
    ASSERT_NE(mapping, HANDLE(0));
    auto* view = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    const std::string stored = c.right_key ? key : key + "x";
    PutU32(view + 4, 320);
    PutU32(view + 8, c.size);
    PutU32(view + 12, static_cast<uint32_t>(stored.size()));
    memcpy(view + 16, stored.data(), stored.size());
    PutU32(view, c.magic);
    EXPECT_EQ(store_->Find(key.c_str()), -1) << c.what;
    UnmapViewOfFile(view);
    CloseHandle(mapping);
  }
}

}  // namespace
