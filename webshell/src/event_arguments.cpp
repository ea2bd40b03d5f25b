/*
 * Unpacks the browser control's event arguments and recognises "app:" links. Argument picks one
 * VARIANT out of the call's DISPPARAMS; ArgumentText and PostBytes copy such a VARIANT's content
 * into the caller's string, or return false when its type does not fit. ReadAppLink and
 * AllocateBlankAddress work on addresses alone and share no state with the rest.
 */
#include "webshell/event_arguments.h"

#include "platform/com/objbase.h"
#include "webshell/text.h"

#include <cstring>

namespace TLN {
namespace {

const VARIANT kEmptyArgument = [] {
  VARIANT v;
  VariantInit(&v);
  return v;
}();

}  // namespace

const VARIANT& Argument(const DISPPARAMS* params, UINT i) {
  if (!params->rgvarg || i >= params->cArgs) return kEmptyArgument;
  // DISPPARAMS holds arguments last first: with three of them, i = 0 reads rgvarg[2].
  const VARIANT* v = &params->rgvarg[params->cArgs - 1 - i];
  // The cap of 8 steps ends the walk even if references form a loop.
  for (int depth = 0; v->vt == (VT_BYREF | VT_VARIANT) && depth < 8; ++depth) {
    if (!v->pvarVal) return kEmptyArgument;
    v = v->pvarVal;
  }
  return *v;
}

bool ArgumentText(const VARIANT& v, std::string* out) { return v.vt == VT_BSTR && WideToAnsi(v.bstrVal, out); }

bool PostBytes(const VARIANT& v, std::string* out) {
  if (v.vt == VT_EMPTY || !(v.vt & VT_ARRAY)) return false;
  SAFEARRAY* array = (v.vt & VT_BYREF) ? (v.pparray ? *v.pparray : nullptr) : v.parray;
  if (!array) return false;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return false;
  const size_t count = upper >= lower ? static_cast<size_t>(upper - lower) + 1 : 0;
  const size_t available = static_cast<size_t>(array->cbElements) * count;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  out->assign(static_cast<const char*>(data), count <= available ? count : available);
  SafeArrayUnaccessData(array);
  return true;
}

bool ReadAppLink(const OLECHAR* url, uint32_t* number) {
  if (!url || std::char_traits<char16_t>::length(url) <= 3) return false;
  static constexpr char16_t kPrefix[] = u"app:";
  for (int i = 0; i < 4; ++i) {
    char16_t c = url[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kPrefix[i]) return false;
  }
  if (number) *number = ParseDecimalW(url + 4);
  return true;
}

LPWSTR AllocateBlankAddress() {
  static constexpr char16_t kBlank[] = u"about:blank";
  // The array's size includes the terminator: 12 units of two bytes, 24 in all.
  void* text = CoTaskMemAlloc(sizeof kBlank);
  if (text) std::memcpy(text, kBlank, sizeof kBlank);
  return static_cast<LPWSTR>(text);
}

}  // namespace TLN
