/*
 * Exercises the COM runtime with a small reference-counted object whose creator function is
 * registered under one class id. The fixture registers that creator and initialises the thread
 * before each of its tests, which then reach the creator through CoCreateInstance or through the
 * class factory. The static creation counter is shared and never reset, so it is only meaningful
 * as a difference. The task memory test stands outside the fixture and needs neither the class nor
 * an initialised thread.
 */
#include "platform/com/objbase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

constexpr CLSID kTestClass = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

class Plain final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!IsEqualIID(iid, IID_IUnknown)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  static int created;

 private:
  // Starts at 1 for the reference that comes with new; CreatePlain gives it up once QueryInterface
  // has run.
  ULONG refs_ = 1;
};
int Plain::created = 0;

HRESULT CreatePlain(REFIID iid, void** out) {
  Plain* p = new Plain;
  ++Plain::created;
  const HRESULT hr = p->QueryInterface(iid, out);
  // On success QueryInterface has raised the count from 1 to 2, so this leaves the caller with
  // exactly one. On E_NOINTERFACE the count falls from 1 to 0 and the object deletes itself here.
  p->Release();
  return hr;
}

// Registers the test class for one test and initialises the thread.
class Runtime : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::com::RegisterClassObject(kTestClass, CreatePlain));
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    // The next test's SetUp depends on this, because registering a class id that is still taken
    // returns false.
    platform::com::RevokeClassObject(kTestClass);
  }
};

TEST_F(Runtime, CreatesRegisteredClassesOnly) {
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Release(), 0u);

  // A non-null start value proves that the failing call itself clears the pointer.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CoCreateInstance(GUID_NULL, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(kTestClass, object, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  EXPECT_FALSE(platform::com::RegisterClassObject(kTestClass, CreatePlain));  // taken
}

TEST_F(Runtime, ClassObjectMakesInstances) {
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(kTestClass, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  const int before = Plain::created;
  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(Plain::created, before + 1);
  object->Release();
  EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(Runtime, InitialisationIsCountedPerThread) {
  EXPECT_EQ(platform::com::ThreadInitCount(), 1);
  EXPECT_EQ(OleInitialize(nullptr), S_OK);  // again: still S_OK, counted
  EXPECT_EQ(platform::com::ThreadInitCount(), 2);
  // Balances OleInitialize, leaving the one initialisation that TearDown undoes.
  OleUninitialize();

  HRESULT on_other_thread = S_OK;
  HRESULT after_init = E_FAIL;
  std::thread([&] {
    void* out = nullptr;
    // The fixture initialised only its own thread, so this new one is still refused.
    on_other_thread = CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    after_init = CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out);
    if (out) static_cast<IUnknown*>(out)->Release();
    CoUninitialize();
    CoUninitialize();  // one too many: stays at zero
    EXPECT_EQ(platform::com::ThreadInitCount(), 0);
  }).join();
  EXPECT_EQ(on_other_thread, CO_E_NOTINITIALIZED);
  EXPECT_EQ(after_init, S_OK);
}

TEST(TaskMemory, AllocatesFreesAndGrows) {
  char* block = static_cast<char*>(CoTaskMemAlloc(24));
  ASSERT_NE(block, nullptr);
  // 12 bytes are the 11 characters and the terminator, which EXPECT_STREQ needs after the block
  // has grown.
  std::memcpy(block, "about:blank", 12);
  block = static_cast<char*>(CoTaskMemRealloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "about:blank");
  CoTaskMemFree(block);
  CoTaskMemFree(nullptr);
}

}  // namespace
