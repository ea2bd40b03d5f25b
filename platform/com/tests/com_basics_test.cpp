#include "platform/com/exdisp.h"
#include "platform/com/oleauto.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <cstring>
#include <thread>

namespace {

std::u16string W(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

TEST(Guid, ParsesAndFormatsEitherCase) {
  GUID g{};
  ASSERT_TRUE(platform::com::ParseGuid("{d30c1661-CDAF-11d0-8a3e-00c04fc9e26e}", &g));
  EXPECT_TRUE(IsEqualIID(g, IID_IWebBrowser2));
  EXPECT_EQ(platform::com::FormatGuid(g), "{D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}");

  OLECHAR wide[39];
  EXPECT_EQ(StringFromGUID2(g, wide, 39), 39);
  GUID back{};
  EXPECT_EQ(CLSIDFromString(wide, &back), NOERROR);
  EXPECT_TRUE(back == g);
  EXPECT_FALSE(back == CLSID_WebBrowser);
  EXPECT_EQ(StringFromGUID2(g, wide, 38), 0);
}

TEST(Guid, RefusesMalformedTexts) {
  const char* bad[] = {
      "",
      "{D30C1661-CDAF-11D0-8A3E-00C04FC9E26}",    // short
      "{D30C1661-CDAF-11D0-8A3E-00C04FC9E26EE}",  // long
      "{D30C1661+CDAF-11D0-8A3E-00C04FC9E26E}",   // separator
      "{D30C1661-CDAF-11D0-8A3E-00C04FC9E26G}",   // digit
      "(D30C1661-CDAF-11D0-8A3E-00C04FC9E26E)",   // brackets
  };
  for (const char* text : bad) {
    EXPECT_FALSE(platform::com::ParseGuid(text, nullptr)) << text;
    GUID g{};
    const std::u16string wide = W(text);
    EXPECT_EQ(CLSIDFromString(wide.c_str(), &g), CO_E_CLASSSTRING) << text;
    EXPECT_EQ(IIDFromString(wide.c_str(), &g), E_INVALIDARG) << text;
  }
  // COM's own form needs the braces; the narrow parser takes the bare form.
  GUID g{};
  const std::u16string bare = W("8856F961-340A-11D0-A96B-00C04FD705A2");
  EXPECT_EQ(CLSIDFromString(bare.c_str(), &g), CO_E_CLASSSTRING);
  ASSERT_TRUE(platform::com::ParseGuid("8856F961-340A-11D0-A96B-00C04FD705A2", &g));
  EXPECT_TRUE(IsEqualCLSID(g, CLSID_WebBrowser));
}

TEST(Bstr, KeepsLengthZeroesAndNull) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);

  const OLECHAR with_zero[] = {u'a', 0, u'b'};
  BSTR s = SysAllocStringLen(with_zero, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(SysStringByteLen(s), 6u);
  EXPECT_EQ(s[2], u'b');
  EXPECT_EQ(s[3], 0);  // terminated
  SysFreeString(s);

  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);

  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  EXPECT_EQ(SysStringLen(bytes), 1u);
  SysFreeString(bytes);
}

// Counts references, so copies and clears can be checked.
class CountedDispatch : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  std::atomic<ULONG> refs{1};
};

TEST(Variant, CopyAndClearOwnWhatTheyHold) {
  CountedDispatch object;
  VARIANT a;
  VariantInit(&a);
  a.vt = VT_DISPATCH;
  a.pdispVal = &object;
  object.AddRef();
  VARIANT b;
  VariantInit(&b);
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_EQ(object.refs, 3u);
  VariantClear(&a);
  VariantClear(&b);
  EXPECT_EQ(object.refs, 1u);
  EXPECT_EQ(b.vt, VT_EMPTY);

  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"hello");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"hello");
  VariantClear(&text);
  VariantClear(&copy);

  // A by-reference variant owns nothing; VariantCopyInd follows it.
  LONG value = 42;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &value;
  VARIANT direct;
  VariantInit(&direct);
  ASSERT_EQ(VariantCopyInd(&direct, &ref), S_OK);
  EXPECT_EQ(direct.vt, VT_I4);
  EXPECT_EQ(direct.lVal, 42);
  VariantClear(&ref);
  EXPECT_EQ(value, 42);
}

struct ChangeCase {
  VARTYPE from_vt;
  double number;        // for numeric sources
  const char16_t* text; // for VT_BSTR sources
  VARTYPE to_vt;
  HRESULT result;
  double expected;      // numeric result
  const char16_t* expected_text;
};

TEST(Variant, ChangeTypeConvertsNumbersTextsAndBooleans) {
  const ChangeCase cases[] = {
      {VT_BSTR, 0, u" 123 ", VT_I4, S_OK, 123, nullptr},
      {VT_BSTR, 0, u"-7", VT_I2, S_OK, -7, nullptr},
      {VT_BSTR, 0, u"12ab", VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {VT_BSTR, 0, u"", VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {VT_BSTR, 0, u"300", VT_UI1, DISP_E_OVERFLOW, 0, nullptr},
      {VT_BSTR, 0, u"true", VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {VT_R8, 2.5, nullptr, VT_I4, S_OK, 2, nullptr},  // to even
      {VT_R8, 3.5, nullptr, VT_I4, S_OK, 4, nullptr},
      {VT_R8, 5e9, nullptr, VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {VT_I4, -1, nullptr, VT_BSTR, S_OK, 0, u"-1"},
      {VT_BOOL, VARIANT_TRUE, nullptr, VT_BSTR, S_OK, 0, u"True"},
      {VT_R8, 0.25, nullptr, VT_BSTR, S_OK, 0, u"0.25"},
      {VT_EMPTY, 0, nullptr, VT_I4, S_OK, 0, nullptr},
      {VT_NULL, 0, nullptr, VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {VT_I4, 7, nullptr, VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
  };
  for (const ChangeCase& c : cases) {
    VARIANT src;
    VariantInit(&src);
    src.vt = c.from_vt;
    if (c.from_vt == VT_BSTR) src.bstrVal = SysAllocString(c.text);
    if (c.from_vt == VT_R8) src.dblVal = c.number;
    if (c.from_vt == VT_I4) src.lVal = static_cast<LONG>(c.number);
    if (c.from_vt == VT_BOOL) src.boolVal = static_cast<VARIANT_BOOL>(c.number);
    VARIANT dst;
    VariantInit(&dst);
    const HRESULT hr = VariantChangeType(&dst, &src, 0, c.to_vt);
    SCOPED_TRACE(testing::Message() << "from " << c.from_vt << " to " << c.to_vt << " n=" << c.number);
    ASSERT_EQ(hr, c.result);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(dst.vt, c.to_vt);
      if (c.expected_text) {
        EXPECT_EQ(std::u16string(dst.bstrVal), c.expected_text);
      } else {
        double value = 0;
        VARIANT as_r8;
        VariantInit(&as_r8);
        ASSERT_EQ(VariantChangeType(&as_r8, &dst, 0, VT_R8), S_OK);
        value = as_r8.dblVal;
        EXPECT_EQ(value, c.expected);
      }
    } else {
      EXPECT_EQ(dst.vt, VT_EMPTY);  // untouched on failure
    }
    VariantClear(&src);
    VariantClear(&dst);
  }
}

TEST(SafeArray, VectorOfBytesHasBoundsAndData) {
  SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 5);
  ASSERT_NE(bytes, nullptr);
  LONG lower = -1, upper = -1;
  EXPECT_EQ(SafeArrayGetLBound(bytes, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(bytes, 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 4);
  EXPECT_EQ(SafeArrayGetUBound(bytes, 2, &upper), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(bytes, 0, &upper), DISP_E_BADINDEX);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(bytes, &data), S_OK);
  std::memcpy(data, "hello", 5);
  EXPECT_EQ(SafeArrayDestroy(bytes), DISP_E_ARRAYISLOCKED);
  SafeArrayUnaccessData(bytes);
  LONG index = 4;
  BYTE b = 0;
  EXPECT_EQ(SafeArrayGetElement(bytes, &index, &b), S_OK);
  EXPECT_EQ(b, 'o');
  index = 5;
  EXPECT_EQ(SafeArrayGetElement(bytes, &index, &b), DISP_E_BADINDEX);
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(bytes, &vt), S_OK);
  EXPECT_EQ(vt, VT_UI1);
  EXPECT_EQ(SafeArrayDestroy(bytes), S_OK);
}

TEST(SafeArray, VariantElementsAreCopiedAndFreed) {
  CountedDispatch object;
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 1, 2);
  ASSERT_NE(array, nullptr);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = &object;
  LONG index = 2;
  ASSERT_EQ(SafeArrayPutElement(array, &index, &v), S_OK);
  EXPECT_EQ(object.refs, 2u);
  index = 0;  // below the lower bound of 1
  EXPECT_EQ(SafeArrayPutElement(array, &index, &v), DISP_E_BADINDEX);

  // A variant holding the array copies it deeply.
  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_ARRAY | VT_VARIANT;
  holder.parray = array;
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
  EXPECT_EQ(object.refs, 3u);
  VariantClear(&copy);
  VariantClear(&holder);
  EXPECT_EQ(object.refs, 1u);
}

TEST(SafeArray, TwoDimensionsAddressEveryElementOnce) {
  SAFEARRAYBOUND bounds[2] = {{3, 0}, {2, 10}};
  SAFEARRAY* grid = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(SafeArrayGetDim(grid), 2u);
  LONG upper = 0;
  SafeArrayGetUBound(grid, 2, &upper);
  EXPECT_EQ(upper, 11);
  for (LONG i = 0; i < 3; ++i) {
    for (LONG j = 10; j < 12; ++j) {
      LONG at[2] = {i, j};
      LONG value = i * 100 + j;
      ASSERT_EQ(SafeArrayPutElement(grid, at, &value), S_OK);
    }
  }
  for (LONG i = 0; i < 3; ++i) {
    for (LONG j = 10; j < 12; ++j) {
      LONG at[2] = {i, j};
      LONG value = 0;
      ASSERT_EQ(SafeArrayGetElement(grid, at, &value), S_OK);
      EXPECT_EQ(value, i * 100 + j);
    }
  }
  EXPECT_EQ(SafeArrayCreate(VT_VOID, 1, bounds), nullptr);
  SafeArrayDestroy(grid);
}

}  // namespace
