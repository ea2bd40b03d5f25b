// The page interface called as a page's script calls it, in-process, with
// an owner window that records what reaches it.
#include "web_viewer_external.h"

#include "platform/com/objbase.h"
#include "platform/display/display.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/desktop.h"
#include "platform/user/messages.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace webviewer {
namespace {

struct Received {
  WPARAM wparam;
  ULONG_PTR code;
  DWORD bytes;
  std::string data;
};
std::vector<Received> g_received;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    g_received.push_back({wparam, data->dwData, data->cbData,
                          std::string(static_cast<const char*>(data->lpData), data->cbData)});
    return 77;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// A script argument list, given in the script's order.
class Args {
 public:
  Args& Int(int value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    list_.push_back(v);
    return *this;
  }
  Args& Bool(bool value) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
    list_.push_back(v);
    return *this;
  }
  Args& Text(const std::u16string& text) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    list_.push_back(v);
    return *this;
  }
  ~Args() {
    for (VARIANT& v : list_) VariantClear(&v);
  }
  DISPPARAMS Params() {
    reversed_.assign(list_.rbegin(), list_.rend());
    return DISPPARAMS{reversed_.data(), nullptr, static_cast<UINT>(reversed_.size()), 0};
  }

 private:
  std::vector<VARIANT> list_;
  std::vector<VARIANT> reversed_;
};

class External : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // On the test program's own desktop, as every suite here.
    setenv(platform::kEnvDisplay, "headless", 1);
    platform::display::Start();
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ExternalTestOwner";
    RegisterClassExA(&wc);
  }
  void SetUp() override {
    g_received.clear();
    viewer_ = CreateWindowExA(0, "ExternalTestOwner", "viewer", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0,
                              nullptr);
    owner_ = CreateWindowExA(0, "ExternalTestOwner", "owner", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    external_.SetWindow(viewer_);
    external_.SetOwner(owner_, 4242);
    platform::CaptureDebugOutput(true);
    platform::TakeDebugOutput();
  }
  void TearDown() override {
    platform::CaptureDebugOutput(false);
    DestroyWindow(viewer_);
    DestroyWindow(owner_);
  }

  DISPID Id(const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    last_hr_ = external_.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
  }
  // Calls a method as a script does; the VT_UINT (or VT_BOOL) result.
  UINT Call(const char16_t* name, Args& args) {
    DISPPARAMS params = args.Params();
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(external_.Invoke(Id(name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr,
                               nullptr),
              S_OK);
    last_vt_ = V_VT(&result);
    return V_VT(&result) == VT_BOOL ? static_cast<UINT>(V_BOOL(&result)) : V_UINT(&result);
  }
  int Handle(HWND window) { return static_cast<int>(window); }

  WebViewerExternal external_;
  HWND viewer_ = 0;
  HWND owner_ = 0;
  HRESULT last_hr_ = S_OK;
  VARTYPE last_vt_ = VT_EMPTY;
};

TEST_F(External, NamesAreExactCase) {
  const struct {
    const char16_t* name;
    DISPID id;
  } rows[] = {{u"WebViewerVersion", 1},     {u"WebViewerWindowId", 2},   {u"WebViewerParentWindowId", 3},
              {u"WebViewerWindowClose", 4}, {u"WebViewerWindowShow", 5}, {u"WebViewerCallback", 6}};
  for (const auto& row : rows) {
    EXPECT_EQ(Id(row.name), row.id);
    EXPECT_EQ(last_hr_, S_OK);
  }
  EXPECT_EQ(Id(u"webviewerversion"), DISPID_UNKNOWN);
  EXPECT_EQ(last_hr_, DISP_E_UNKNOWNNAME);

  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Nope"), const_cast<LPOLESTR>(u"WebViewerCallback")};
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(external_.GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(ids[1], 6) << "every name is looked up";
  EXPECT_EQ(external_.GetIDsOfNames(IID_NULL, names, 0, 0, ids), S_OK);
}

TEST_F(External, InterfaceAndReferences) {
  void* out = nullptr;
  EXPECT_EQ(external_.QueryInterface(IID_IDispatch, &out), S_OK);
  EXPECT_EQ(out, static_cast<IDispatch*>(&external_));
  EXPECT_EQ(external_.RefCount(), 1u);
  EXPECT_EQ(external_.QueryInterface(IID_IUnknown, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(external_.Release(), 0u);
  EXPECT_EQ(external_.Release(), 0u) << "the count never goes below zero";
  UINT count = 9;
  EXPECT_EQ(external_.GetTypeInfoCount(&count), E_NOTIMPL);
}

TEST_F(External, VersionAsPropertyAndAsCall) {
  Args none;
  EXPECT_EQ(Call(u"WebViewerVersion", none), 1u);
  EXPECT_EQ(last_vt_, VT_BOOL);
  for (DISPID id = 1; id <= 6; ++id) {
    VARIANT result;
    VariantInit(&result);
    DISPPARAMS params{nullptr, nullptr, 0, 0};
    EXPECT_EQ(external_.Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(V_VT(&result), VT_BOOL) << id;
    EXPECT_EQ(V_BOOL(&result), 1) << id;
  }
  VARIANT untouched;
  VariantInit(&untouched);
  V_VT(&untouched) = VT_I4;
  V_I4(&untouched) = 5;
  DISPPARAMS params{nullptr, nullptr, 0, 0};
  EXPECT_EQ(external_.Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &params, &untouched, nullptr, nullptr), S_OK);
  EXPECT_EQ(V_I4(&untouched), 5);
}

TEST_F(External, CallbackReachesTheOwner) {
  struct Row {
    std::u16string text;
    std::string bytes;
    int code;
  };
  const Row rows[] = {
      {u"", "", 7},
      {u"hello", "hello", 1},
      {u"登录成功", "登录成功", 3},  // GBK: two bytes per character
  };
  for (const Row& row : rows) {
    g_received.clear();
    Args args;
    args.Int(Handle(viewer_)).Int(row.code).Text(row.text);
    EXPECT_EQ(Call(u"WebViewerCallback", args), 0u);
    EXPECT_EQ(last_vt_, VT_UINT);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].wparam, 4242u);
    EXPECT_EQ(g_received[0].code, static_cast<ULONG_PTR>(row.code));
    EXPECT_EQ(g_received[0].bytes, row.bytes.size());
    EXPECT_EQ(g_received[0].data, row.bytes);
  }
  EXPECT_EQ(std::string("登录成功").size(), 8u);
  EXPECT_NE(platform::TakeDebugOutput().find("JSWebViewerCallback(" + std::to_string(Handle(viewer_)) +
                                             ", 3, 登录成功) => Result 77."),
            std::string::npos);
}

TEST_F(External, WrongWindowIdsAreAnsweredAndLogged) {
  const HWND other = owner_;
  struct Row {
    const char16_t* method;
    int window;
    UINT result;
    std::string line;
  };
  const std::string o = std::to_string(Handle(other));
  const std::vector<Row> rows = {
      {u"WebViewerCallback", 0, 1, "JSWebViewerCallback(0, 5, x) => Invalid WindowId."},
      {u"WebViewerCallback", 999999, 1, "JSWebViewerCallback(999999, 5, x) => Invalid WindowId."},
      {u"WebViewerCallback", Handle(other), 2, "JSWebViewerCallback(" + o + ", 5, x) => Unmatch WindowId."},
      {u"WebViewerWindowClose", 0, 1, "JSWebViewerWindowClose(0) => Invalid WindowId."},
      {u"WebViewerWindowClose", Handle(other), 2, "JSWebViewerWindowClose(" + o + ") => Unmatch WindowId."},
      {u"WebViewerParentWindowId", 12345, 0, "JSWebViewerParentWindowId(12345) => Invalid WindowId."},
      {u"WebViewerParentWindowId", Handle(other), 0, "JSWebViewerParentWindowId(" + o + ") => Unmatch WindowId."},
  };
  for (const Row& row : rows) {
    Args args;
    args.Int(row.window);
    if (std::u16string(row.method) == u"WebViewerCallback") args.Int(5).Text(u"x");
    EXPECT_EQ(Call(row.method, args), row.result) << row.line;
    const std::string out = platform::TakeDebugOutput();
    EXPECT_NE(out.find("LOG: " + row.line), std::string::npos) << out;
  }
  EXPECT_TRUE(g_received.empty());
  EXPECT_TRUE(IsWindow(viewer_));
}

TEST_F(External, ShowHideAndIds) {
  Args hide;
  hide.Int(Handle(viewer_)).Bool(false);
  EXPECT_EQ(Call(u"WebViewerWindowShow", hide), 0u);
  EXPECT_FALSE(IsWindowVisible(viewer_));
  Args show;
  show.Int(Handle(viewer_)).Bool(true);
  EXPECT_EQ(Call(u"WebViewerWindowShow", show), 0u);
  EXPECT_TRUE(IsWindowVisible(viewer_));
  Args one;
  one.Int(0);  // fewer than two arguments: window id 0
  EXPECT_EQ(Call(u"WebViewerWindowShow", one), 1u);
  EXPECT_NE(platform::TakeDebugOutput().find("JSWebViewerWindowShow(0, 0) => Invalid WindowId."), std::string::npos);

  Args text;
  text.Text(u"ignored");
  EXPECT_EQ(Call(u"WebViewerWindowId", text), static_cast<UINT>(viewer_));
  Args own;
  own.Int(Handle(viewer_));
  EXPECT_EQ(Call(u"WebViewerParentWindowId", own), 0u) << "a top-level window without owner";
}

TEST_F(External, CloseOwnWindowPostsClose) {
  Args args;
  args.Int(Handle(viewer_));
  EXPECT_EQ(Call(u"WebViewerWindowClose", args), 0u);
  MSG msg{};
  bool closed = false;
  while (PeekMessageA(&msg, viewer_, WM_CLOSE, WM_CLOSE, PM_REMOVE)) closed |= msg.message == WM_CLOSE;
  EXPECT_TRUE(closed);
}

TEST_F(External, NoOwnerStillAnswersDone) {
  external_.SetOwner(0, 1);
  Args args;
  args.Int(Handle(viewer_)).Int(2).Text(u"t");
  EXPECT_EQ(Call(u"WebViewerCallback", args), 0u);
  EXPECT_NE(platform::TakeDebugOutput().find("=> Result 0."), std::string::npos);
}

}  // namespace
}  // namespace webviewer
