// The module ContactHub of the work tree, loaded as the lobby loads it: the
// factory, the two interfaces on one count, the panel window and a direct
// login through slot 3.
#include "contacts/ContactHub.h"

#include "link_support.h"
#include "skin_support.h"
#include "test_support.h"

#include "platform/kernel/env.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"

namespace {

using namespace link_test;

// Each test loads the module anew and unloads it in TearDown. create_ and every object made
// through it run code inside module_, so a test must give up its last reference before it ends.
class ContactHubModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_test::StartDesktop();
    ASSERT_TRUE(transport_.loaded());
    ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(WorkDir()).c_str());
    module_ = LoadFromWork("Modules/ContactHub.so");
    ASSERT_NE(module_, 0u);
    create_ = reinterpret_cast<contacts::CreateInstanceFunction>(::GetProcAddress(module_, contacts::kCreateInstanceName));
    ASSERT_NE(create_, nullptr);
  }
  void TearDown() override {
    ::FreeLibrary(module_);
    ::SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", nullptr);
  }
  // As a member it exists before SetUp loads the module and is destroyed only after TearDown has
  // freed it.
  Transport transport_;
  HMODULE module_ = 0;
  contacts::CreateInstanceFunction create_ = nullptr;
};

TEST_F(ContactHubModuleTest, FactoryAndInterfaces) {
  // The value 0x1 tells an output left alone from one set to null.
  void* out = reinterpret_cast<void*>(0x1);
  const CLSID wrong = {0x8ae3d12b, 0xf4ab, 0x4287, {0xa9, 0xcb, 0xf0, 0xa8, 0x34, 0x76, 0x6b, 0xf3}};
  EXPECT_FALSE(create_(&wrong, &contacts::kImSessionId, &out));
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1));  // untouched
  const IID unknown_id = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  EXPECT_FALSE(create_(&contacts::kContactHubClassId, &unknown_id, &out));

  contacts::IImSession* session = nullptr;
  ASSERT_TRUE(create_(&contacts::kContactHubClassId, &contacts::kImSessionId, reinterpret_cast<void**>(&session)));
  EXPECT_EQ(session->AddRef(), 2u);  // handed out with a count of 1
  EXPECT_EQ(session->Release(), 1u);
  contacts::IImPanel* panel = nullptr;
  ASSERT_EQ(session->QueryInterface(contacts::kImPanelId, reinterpret_cast<void**>(&panel)), S_OK);
  // One object, two interface pointers with different addresses: compare them only after
  // QueryInterface, never by casting.
  EXPECT_NE(static_cast<void*>(panel), static_cast<void*>(session));
  // The factory gave 1 and QueryInterface added 1, so this AddRef makes 3.
  EXPECT_EQ(panel->AddRef(), 3u);  // one count for both
  EXPECT_EQ(panel->Release(), 2u);
  void* none = reinterpret_cast<void*>(0x1);
  // Unlike the factory, a refused QueryInterface sets the output to null.
  EXPECT_EQ(panel->QueryInterface(unknown_id, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(session->Reserved9(0, 0, 0), E_NOTIMPL);
  EXPECT_EQ(session->Reserved14(0, 0, 0, 0), E_NOTIMPL);

  // The panel window inside a parent, as the lobby makes it.
  const HWND parent = skin_test::MakeRecorder("ContactsModuleParent", WS_POPUP | WS_VISIBLE, 0, 0, 260, 520);
  const RECT area{6, 22, 244, 494};
  EXPECT_EQ(panel->CreatePanelWindow(parent, 0x52000000, &area, 0, 0), 1);
  const HWND window = panel->GetPanelWindow();
  ASSERT_TRUE(::IsWindow(window));
  EXPECT_EQ(::GetParent(window), parent);
  ::setenv("SKIN_INDEX", "1", 1);
  EXPECT_EQ(panel->SetSkin(5), 1);  // the argument is not used: the second set
  ::unsetenv("SKIN_INDEX");

  // A direct login connects without the companion.
  OneConnectionServer server;
  ASSERT_EQ(session->Login("127.0.0.1", server.port(), 4242, 7, "tester", "x"), S_OK);
  ASSERT_TRUE(server.Accepted());
  ASSERT_TRUE(PumpUntil([&] { return server.Readable(); }));
  const ReadFrame login = server.Read();
  EXPECT_EQ(login.id, 51);
  EXPECT_EQ(login.payload, U32(4242) + U8(0) + Str("tester") + U16(16) + std::string(16, '\0'));
  // Login has returned S_OK and its frame is sent, but the state stays 0 until the server's frame
  // 52 has been handled.
  EXPECT_EQ(session->GetLoginState(), 0);
  ASSERT_TRUE(server.Write(Frame(52, U8(0) + Str("7.4242") + Str("s") + U8(0) + U32(5151) + Str("me") + U8(0) + U8(0) +
                                         U32(0) + Str(""))));
  std::vector<int> ids;
  ReadFrame skin;
  // Ends at four frames or when PumpUntil gives up, so a frame that never comes shows as a shorter
  // list in the comparison below.
  while (ids.size() < 4 && PumpUntil([&] { return server.Readable(); })) {
    const ReadFrame f = server.Read();
    ids.push_back(f.id);
    if (f.id == 76) skin = f;
  }
  EXPECT_EQ(ids, (std::vector<int>{57, 55, 81, 76}));
  // The second field is 2, so the 5 given to SetSkin does not reach the server either.
  EXPECT_EQ(skin.payload, U32(0) + U32(2));
  EXPECT_EQ(session->GetLoginState(), 1);
  char id[8];
  // No contact has been selected, which is answered with S_FALSE and not with an error code.
  EXPECT_EQ(session->GetSelectedContactId(id, sizeof id, 0), S_FALSE);
  EXPECT_EQ(session->Logout(), S_OK);

  panel->DestroyPanelWindow();
  EXPECT_FALSE(::IsWindow(window));
  // Two references are left, the factory's and the one from QueryInterface. Either pointer may
  // drop the last one, because both share the count.
  EXPECT_EQ(session->Release(), 1u);
  EXPECT_EQ(panel->Release(), 0u);  // the object is gone
  ::DestroyWindow(parent);
  skin_test::Pump();
}

}  // namespace
