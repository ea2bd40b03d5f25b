// Apartment counts, task memory and the class registry.
#include "platform/com/objbase.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

namespace {

// Counted per thread, so a thread must initialise for itself even when others have done so.
thread_local int g_init_count = 0;

struct ClassKey {
  GUID id;
  // Byte order has no meaning for GUIDs, but it is a consistent ordering, which is all the map
  // needs.
  bool operator<(const ClassKey& other) const { return std::memcmp(&id, &other.id, sizeof(GUID)) < 0; }
};

struct Registry {
  std::mutex lock;
  std::map<ClassKey, platform::com::CreateFunction> classes;
};

Registry& Classes() {
  static Registry* registry = new Registry;  // outlives static destructors of other libraries
  return *registry;
}

// Returns null for an unknown class. The lock is released before the caller runs the function, so
// a create function may itself register or look up classes.
platform::com::CreateFunction FindClass(REFCLSID clsid) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.classes.find(ClassKey{clsid});
  return it == r.classes.end() ? nullptr : it->second;
}

// The class factory CoGetClassObject hands out for a registered class.
class Factory final : public IClassFactory {
 public:
  explicit Factory(platform::com::CreateFunction create) : create_(create) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // Kept in a local because the member is gone after delete this.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return create_(iid, out);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  platform::com::CreateFunction create_;
  // Starts at 1 for the creator; CoGetClassObject gives that reference up.
  std::atomic<ULONG> refs_{1};
};

}  // namespace

HRESULT CoInitialize(LPVOID) {
  ++g_init_count;
  return S_OK;
}

HRESULT CoInitializeEx(LPVOID, DWORD) {
  ++g_init_count;
  return S_OK;
}

void CoUninitialize() {
  // A surplus call is ignored, so the count cannot go below zero and spoil a later CoInitialize.
  if (g_init_count > 0) --g_init_count;
}

HRESULT OleInitialize(LPVOID reserved) { return CoInitialize(reserved); }

void OleUninitialize() { CoUninitialize(); }

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (g_init_count <= 0) return CO_E_NOTINITIALIZED;
  // Classes here are created in-process only, so a context without an in-process bit finds
  // nothing.
  if ((context & CLSCTX_INPROC) == 0) return REGDB_E_CLASSNOTREG;
  platform::com::CreateFunction create = FindClass(clsid);
  if (!create) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  return create(iid, out);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID iid, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (g_init_count <= 0) return CO_E_NOTINITIALIZED;
  if ((context & CLSCTX_INPROC) == 0) return REGDB_E_CLASSNOTREG;
  platform::com::CreateFunction create = FindClass(clsid);
  if (!create) return REGDB_E_CLASSNOTREG;
  Factory* factory = new (std::nothrow) Factory(create);
  if (!factory) return E_OUTOFMEMORY;
  const HRESULT hr = factory->QueryInterface(iid, out);
  // Drops the creation reference. If QueryInterface succeeded, the caller's reference remains; if
  // it failed, this deletes the factory.
  factory->Release();
  return hr;
}

// A size of 0 still yields a block of its own, so null means only that memory ran out.
LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size ? size : 1); }

// Size 0 is raised to 1 because realloc with 0 may free the block. A null block allocates a new
// one, and on failure the old block stays valid.
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size) { return std::realloc(block, size ? size : 1); }

void CoTaskMemFree(LPVOID block) { std::free(block); }

namespace platform::com {

bool RegisterClassObject(REFCLSID clsid, CreateFunction create) {
  if (!create) return false;
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  // Does not replace an existing entry: a second registration of the same id returns false and the
  // first function stays.
  return r.classes.emplace(ClassKey{clsid}, create).second;
}

void RevokeClassObject(REFCLSID clsid) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  // Unknown ids are ignored. Factories already handed out hold their own copy of the create
  // function and go on working.
  r.classes.erase(ClassKey{clsid});
}

int ThreadInitCount() { return g_init_count; }

}  // namespace platform::com
