#include "platform/com/oleauto.h"
#include "platform/com/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

void VariantInit(VARIANTARG* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
  v->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* v) {
  if (!v) return E_INVALIDARG;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        const HRESULT hr = SafeArrayDestroy(v->parray);
        if (FAILED(hr)) return hr;
      }
    } else {
      switch (v->vt) {
        case VT_BSTR:
          SysFreeString(v->bstrVal);
          break;
        case VT_DISPATCH:
        case VT_UNKNOWN:
          if (v->punkVal) v->punkVal->Release();
          break;
        default:
          break;
      }
    }
  }
  VariantInit(v);
  return S_OK;
}

namespace {

// A copy of a SAFEARRAY with its elements.
HRESULT CopyArray(SAFEARRAY* src, SAFEARRAY** out) {
  *out = nullptr;
  if (!src) return S_OK;
  VARTYPE vt = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(src, &vt))) return E_INVALIDARG;
  const UINT dims = SafeArrayGetDim(src);
  std::vector<SAFEARRAYBOUND> bounds(dims);
  ULONG total = 1;
  for (UINT d = 0; d < dims; ++d) {
    bounds[d] = src->rgsabound[dims - 1 - d];
    total *= bounds[d].cElements;
  }
  SAFEARRAY* copy = SafeArrayCreate(vt, dims, bounds.data());
  if (!copy) return E_OUTOFMEMORY;
  const ULONG size = src->cbElements;
  char* from = static_cast<char*>(src->pvData);
  char* to = static_cast<char*>(copy->pvData);
  for (ULONG i = 0; i < total; ++i) {
    switch (vt) {
      case VT_BSTR: {
        BSTR s = *reinterpret_cast<BSTR*>(from + i * size);
        *reinterpret_cast<BSTR*>(to + i * size) = s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr;
        break;
      }
      case VT_VARIANT:
        VariantCopy(reinterpret_cast<VARIANT*>(to + i * size), reinterpret_cast<VARIANT*>(from + i * size));
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN: {
        IUnknown* p = *reinterpret_cast<IUnknown**>(from + i * size);
        if (p) p->AddRef();
        *reinterpret_cast<IUnknown**>(to + i * size) = p;
        break;
      }
      default:
        std::memcpy(to + i * size, from + i * size, size);
        break;
    }
  }
  *out = copy;
  return S_OK;
}

}  // namespace

HRESULT VariantCopy(VARIANTARG* dst, const VARIANTARG* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (dst == src) return S_OK;
  VARIANT copy = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt & VT_ARRAY) {
      const HRESULT hr = CopyArray(src->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    } else if (src->vt == VT_BSTR && src->bstrVal) {
      copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
      src->punkVal->AddRef();
    }
  }
  VariantClear(dst);
  *dst = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dst, const VARIANTARG* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dst, src);
  VARIANT value;
  VariantInit(&value);
  const VARTYPE base = src->vt & ~VT_BYREF;
  if (base == VT_VARIANT) return VariantCopyInd(dst, src->pvarVal);
  value.vt = base;
  if (base & VT_ARRAY) {
    value.parray = *src->pparray;
  } else {
    switch (base) {
      case VT_I1: case VT_UI1: value.bVal = *src->pbVal; break;
      case VT_I2: case VT_UI2: case VT_BOOL: value.iVal = *src->piVal; break;
      case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: value.lVal = *src->plVal; break;
      case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: case VT_CY: value.llVal = *src->pllVal; break;
      case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
      case VT_DISPATCH: case VT_UNKNOWN: value.punkVal = *src->ppunkVal; break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  return VariantCopy(dst, &value);
}

namespace {

// The value of a plain numeric, boolean or empty variant as a double.
bool ReadNumber(const VARIANT& v, double* out) {
  switch (v.vt) {
    case VT_EMPTY: *out = 0; return true;
    case VT_I1: *out = v.cVal; return true;
    case VT_UI1: *out = v.bVal; return true;
    case VT_I2: *out = v.iVal; return true;
    case VT_UI2: *out = v.uiVal; return true;
    case VT_I4: case VT_INT: case VT_ERROR: *out = v.lVal; return true;
    case VT_UI4: case VT_UINT: *out = v.ulVal; return true;
    case VT_I8: *out = static_cast<double>(v.llVal); return true;
    case VT_UI8: *out = static_cast<double>(v.ullVal); return true;
    case VT_R4: *out = v.fltVal; return true;
    case VT_R8: case VT_DATE: *out = v.dblVal; return true;
    case VT_BOOL: *out = v.boolVal ? -1 : 0; return true;
    case VT_BSTR: {
      std::string text = platform::com::BstrToUtf8(v.bstrVal);
      const size_t first = text.find_first_not_of(" \t");
      const size_t last = text.find_last_not_of(" \t");
      if (first == std::string::npos) return false;
      text = text.substr(first, last - first + 1);
      const std::string lower = platform::com::LowerAscii(text);
      if (lower == "true") { *out = -1; return true; }
      if (lower == "false") { *out = 0; return true; }
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (!end || *end != 0 || !std::isfinite(value)) return false;
      *out = value;
      return true;
    }
    default:
      return false;
  }
}

template <typename T>
bool FitInteger(double value, T* out) {
  const double rounded = std::nearbyint(value);
  if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<T>::max()))
    return false;
  *out = static_cast<T>(rounded);
  return true;
}

std::string NumberText(const VARIANT& v) {
  char buffer[64];
  switch (v.vt) {
    case VT_R4: std::snprintf(buffer, sizeof(buffer), "%.7g", v.fltVal); return buffer;
    case VT_R8: case VT_DATE: std::snprintf(buffer, sizeof(buffer), "%.15g", v.dblVal); return buffer;
    case VT_I8: return std::to_string(v.llVal);
    case VT_UI8: return std::to_string(v.ullVal);
    case VT_BOOL: return v.boolVal ? "True" : "False";
    case VT_EMPTY: return "";
    default: {
      double d = 0;
      ReadNumber(v, &d);
      return std::to_string(static_cast<long long>(d));
    }
  }
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* dst, const VARIANTARG* src, USHORT, VARTYPE vt) {
  if (!dst || !src) return E_INVALIDARG;
  VARIANT from;
  VariantInit(&from);
  HRESULT hr = VariantCopyInd(&from, src);
  if (FAILED(hr)) return hr;
  VARIANT to;
  VariantInit(&to);
  hr = S_OK;
  if (from.vt == vt) {
    to = from;
    VariantInit(&from);
  } else if (vt == VT_BSTR) {
    if (from.vt == VT_NULL || (from.vt & VT_ARRAY) || from.vt == VT_DISPATCH || from.vt == VT_UNKNOWN) {
      hr = DISP_E_TYPEMISMATCH;
    } else {
      to.vt = VT_BSTR;
      to.bstrVal = platform::com::Utf8ToBstr(NumberText(from));
      if (!to.bstrVal) hr = E_OUTOFMEMORY;
    }
  } else {
    double value = 0;
    if (!ReadNumber(from, &value)) {
      hr = DISP_E_TYPEMISMATCH;
    } else {
      to.vt = vt;
      bool fits = true;
      switch (vt) {
        case VT_I1: fits = FitInteger<CHAR>(value, &to.cVal); break;
        case VT_UI1: fits = FitInteger<BYTE>(value, &to.bVal); break;
        case VT_I2: fits = FitInteger<SHORT>(value, &to.iVal); break;
        case VT_UI2: fits = FitInteger<USHORT>(value, &to.uiVal); break;
        case VT_I4: case VT_INT: fits = FitInteger<LONG>(value, &to.lVal); break;
        case VT_UI4: case VT_UINT: fits = FitInteger<ULONG>(value, &to.ulVal); break;
        case VT_I8: fits = FitInteger<LONGLONG>(value, &to.llVal); break;
        case VT_UI8: fits = FitInteger<ULONGLONG>(value, &to.ullVal); break;
        case VT_R4: to.fltVal = static_cast<FLOAT>(value); break;
        case VT_R8: to.dblVal = value; break;
        case VT_BOOL: to.boolVal = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
        default: hr = DISP_E_TYPEMISMATCH; break;
      }
      if (SUCCEEDED(hr) && !fits) hr = DISP_E_OVERFLOW;
      if (FAILED(hr)) VariantInit(&to);
    }
  }
  VariantClear(&from);
  if (FAILED(hr)) return hr;
  VariantClear(dst);
  *dst = to;
  return S_OK;
}
