// COM basics: GUIDs, HRESULTs, IUnknown, class factories, apartment
// initialisation (counted per thread), task memory and the class registry
// through which CoCreateInstance finds the objects of our own libraries.
#pragma once

#include "platform/wintypes.h"

#include <string>
#include <string_view>

#define STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT
#define STDMETHOD(method) virtual HRESULT method
#define STDMETHOD_(type, method) virtual type method
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
#define PURE = 0

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef LONG SCODE;
typedef DWORD LCID;
typedef double DOUBLE;
typedef SIZE SIZEL;
typedef SIZE* LPSIZEL;
typedef void* PVOID;

// ---- GUIDs -----------------------------------------------------------------

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

// 16-byte comparison.
bool IsEqualGUID(REFGUID a, REFGUID b);
inline bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr IID IID_NULL = GUID_NULL;
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (any case) -> GUID: NOERROR, or
// CO_E_CLASSSTRING (E_INVALIDARG for IIDFromString) for another text.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID out);
HRESULT IIDFromString(LPCOLESTR text, LPIID out);
// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and its terminator; returns
// the characters written including the terminator, 0 when `size` < 39.
int StringFromGUID2(REFGUID guid, LPOLESTR out, int size);

namespace platform::com {
// Narrow forms of the above; ParseGuid also takes the text without braces.
bool ParseGuid(std::string_view text, GUID* out);
std::string FormatGuid(REFGUID guid);
}  // namespace platform::com

// ---- HRESULTs ----------------------------------------------------------------

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define HRESULT_CODE(hr) ((hr) & 0xFFFF)

constexpr HRESULT Hr(uint32_t value) { return static_cast<HRESULT>(value); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT NOERROR = 0;
constexpr HRESULT E_NOTIMPL = Hr(0x80004001u);
constexpr HRESULT E_NOINTERFACE = Hr(0x80004002u);
constexpr HRESULT E_POINTER = Hr(0x80004003u);
constexpr HRESULT E_ABORT = Hr(0x80004004u);
constexpr HRESULT E_FAIL = Hr(0x80004005u);
constexpr HRESULT E_PENDING = Hr(0x8000000Au);
constexpr HRESULT E_UNEXPECTED = Hr(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = Hr(0x80070005u);
constexpr HRESULT E_HANDLE = Hr(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = Hr(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = Hr(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = Hr(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = Hr(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = Hr(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = Hr(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = Hr(0x800401F3u);
constexpr HRESULT OLE_E_NOTRUNNING = Hr(0x80040005u);
constexpr HRESULT OLE_E_NOT_INPLACEACTIVE = Hr(0x80040010u);
constexpr HRESULT OLEOBJ_E_INVALIDVERB = Hr(0x80040181u);
constexpr HRESULT CONNECT_E_NOCONNECTION = Hr(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = Hr(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = Hr(0x80040202u);

// ---- IUnknown and the class factory ----------------------------------------------

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};

// ---- initialisation ----------------------------------------------------------------

constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;

// Counted per thread; every call answers S_OK. CoCreateInstance needs a
// count above zero on the calling thread.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize();
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();

// ---- objects by class id -------------------------------------------------------------

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Finds the class in the registry below. Only in-process contexts are
// served; an unknown class gives REGDB_E_CLASSNOTREG, an outer object
// CLASS_E_NOAGGREGATION, an uninitialised thread CO_E_NOTINITIALIZED.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out);
// A class factory for a registered class (IID_IClassFactory or IID_IUnknown).
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID server_info, REFIID iid, LPVOID* out);

LPVOID CoTaskMemAlloc(SIZE_T size);
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size);
void CoTaskMemFree(LPVOID block);

namespace platform::com {

// Makes a new object of a class and answers it for `iid` (one reference).
using CreateFunction = HRESULT (*)(REFIID iid, void** out);

// The classes our own libraries create by class id. A library registers its
// classes when it is loaded; false when the class id is already taken.
bool RegisterClassObject(REFCLSID clsid, CreateFunction create);
void RevokeClassObject(REFCLSID clsid);

// The thread's initialisation count (tests).
int ThreadInitCount();

}  // namespace platform::com
