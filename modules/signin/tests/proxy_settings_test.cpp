/*
 * Checks the proxy settings file lobby.pxy: which bytes are accepted on reading, what is written,
 * and how a record turns into a SetProxy call. ReadProxySettings and WriteProxySettings take no
 * path, so tests that use the file first create a SignInTree and reach lobby.pxy through it. Bytes
 * turns a record into its file image for writing and for comparing whole records, and
 * RecordingSocket catches the SetProxy arguments without any connection. Written files carry no
 * password; it goes to the credential store under kProxyCredentialName.
 */
#include "signin/ProxySettings.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outside/network.h"
#include "platform/kernel/protect.h"
#include "outside/transport.h"
#include "signin_tree.h"

namespace {

using signin_test::SignInTree;

// What SetProxy was given.
struct ProxyCall {
  uint16_t type = 0;
  int port = 0;
  std::string host, user, password;
  // True when host, user and password were all null, which the strings above cannot show because
  // null is stored there as empty text.
  bool null_texts = false;
};

// Records SetProxy; the rest of the socket is never called here.
class RecordingSocket : public TransportSocket {
 public:
  std::vector<ProxyCall> calls;
  void SetProxy(uint16_t type, int port, const char* host, const char* user, const char* password) override {
    // A std::string must not be built from a null pointer, so null becomes "" here and the last
    // member keeps the difference.
    calls.push_back({type, port, host ? host : "", user ? user : "", password ? password : "",
                     !host && !user && !password});
  }
  void Release() override {}
  void SetSink(SocketSink*) override {}
  BOOL Connect(uint16_t, const char*) override { return 0; }
  void Close() override {}
  int Send(const void*, int, int) override { return 0; }
  int Recv(void*, int, int) override { return 0; }
  BOOL IsFailed() override { return 0; }
  int GetErrorCode() override { return 0; }
  BOOL IsConnected() override { return 0; }
  BOOL IsOpen() override { return 0; }
  BOOL IsListening() override { return 0; }
  BOOL Bind(const char*, uint16_t) override { return 0; }
  BOOL Listen(int) override { return 0; }
  BOOL Accept(TransportSocket*) override { return 0; }
  BOOL GetSockName(char*, int, uint16_t*) override { return 0; }
  BOOL GetPeerName(char*, int, uint16_t*) override { return 0; }
  DWORD GetPeerProcessId() override { return 0; }
};

// Filling the header makes the image pass the format check on reading. The password is kept in the
// record as given, which lets a test build a file with a clear password.
ProxySettingsFile Valid(uint16_t kind, const char* host, const char* port, const char* user, const char* password) {
  ProxySettingsFile r;
  r.FillHeader();
  r.proxyKind = kind;
  r.SetHost(host);
  r.SetPort(port);
  r.SetUser(user);
  r.SetPassword(password);
  return r;
}

std::string Bytes(const ProxySettingsFile& r) {
  const ProxySettingsImage image = EncodeProxySettings(r);
  // Built from iterators because the image contains zero bytes, at which a C string would end.
  return std::string(image.begin(), image.end());
}

ProxySettingsFile ReadBack() {
  ProxySettingsFile r;
  // The result of the read is not looked at: after a refused or missing file the record still
  // equals a default one, and the tests compare against that.
  signin::ReadProxySettings(&r);
  return r;
}

TEST(ProxySettings, OnlyAWholeFileOfThisFormatIsRead) {
  const std::string good = Bytes(Valid(1, "proxy.lan", "1080", "u", ""));
  ProxySettingsFile other_version = Valid(1, "proxy.lan", "1080", "u", "");
  // Changed after Valid has filled the header, and one field per record, so a refusal can come
  // only from that field.
  other_version.version = 0x20090616;
  ProxySettingsFile other_magic = Valid(1, "proxy.lan", "1080", "u", "");
  other_magic.magic = 0x59585090;
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
  };
  const Case cases[] = {{"valid", good, true},
                        {"275 bytes", good.substr(0, 275), false},
                        {"277 bytes", good + '\0', false},
                        {"another version", Bytes(other_version), false},
                        {"another magic", Bytes(other_magic), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case keeps the file of one case from being read in the next.
    SignInTree tree;
    tree.Write("lobby.pxy", c.bytes);
    const ProxySettingsFile r = ReadBack();
    if (c.read) {
      EXPECT_EQ(r.proxyKind, 1);
      EXPECT_STREQ(r.host, "proxy.lan");
      EXPECT_STREQ(r.port, "1080");
    } else {
      // Comparing the images covers all stored fields at once, so a refused file may not leave
      // half-read values behind.
      EXPECT_EQ(Bytes(r), Bytes(ProxySettingsFile{}));
    }
  }
  SignInTree missing;
  EXPECT_EQ(Bytes(ReadBack()), Bytes(ProxySettingsFile{}));
}

TEST(ProxySettings, PortTextAppliesByItsLeadingDigits) {
  const std::pair<const char*, int> cases[] = {{"1080", 1080}, {"12ab", 12}, {"ab", 0}, {"", 0}};
  for (const auto& [text, port] : cases) {
    SCOPED_TRACE(text);
    RecordingSocket socket;
    signin::ApplyProxySettings(Valid(2, "h", text, "", ""), &socket);
    // SetProxy is still called when the text has no leading digit; "ab" and "" then give port 0.
    ASSERT_EQ(socket.calls.size(), 1u);
    EXPECT_EQ(socket.calls[0].type, 2);
    EXPECT_EQ(socket.calls[0].port, port);
  }
  RecordingSocket direct;
  // Kind 0 calls SetProxy as well, with type 0 and null texts, although this record holds a host,
  // a user and a password.
  signin::ApplyProxySettings(Valid(0, "h", "80", "u", "p"), &direct);
  ASSERT_EQ(direct.calls.size(), 1u);
  EXPECT_EQ(direct.calls[0].type, 0);
  EXPECT_TRUE(direct.calls[0].null_texts);
}

TEST(ProxySettings, WrittenFromAnAutoLoginRecordWithThePasswordInTheStore) {
  SignInTree tree;
  // An entry left by an earlier run could otherwise satisfy the check of the store below without
  // anything having been saved.
  platform::protect::DeleteCredential(kProxyCredentialName);
  AutoLoginRecord login;
  login.proxyKind = 2;
  login.proxyPort = 8080;
  login.SetProxyHost("127.0.0.1");
  login.SetProxyUser("alice");
  login.SetProxyPassword("s3cret");
  signin::SaveProxySettingsFromRecord(&login);

  const std::string file = tree.Read("lobby.pxy");
  ASSERT_EQ(file.size(), ProxySettingsFile::kSize);
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  // Stricter than the search above: the 64 bytes at 210 to 273 must all be zero, so not even a
  // part of the text may remain.
  EXPECT_EQ(file.substr(210, 64), std::string(64, '\0'));
  const ProxySettingsFile r = ReadBack();
  EXPECT_EQ(r.recordSize, ProxySettingsFile::kSize);
  EXPECT_EQ(r.proxyKind, 2);
  // The record holds the port as the number 8080, the file as text.
  EXPECT_STREQ(r.port, "8080");
  EXPECT_STREQ(r.host, "127.0.0.1");
  EXPECT_STREQ(r.user, "alice");
  std::string stored;
  ASSERT_TRUE(platform::protect::GetCredential(kProxyCredentialName, &stored));
  EXPECT_EQ(stored, "s3cret");

  // Applied with no password: the transport takes the store's entry.
  RecordingSocket socket;
  signin::ApplyProxySettings(r, &socket);
  ASSERT_EQ(socket.calls.size(), 1u);
  EXPECT_EQ(socket.calls[0].port, 8080);
  EXPECT_EQ(socket.calls[0].user, "alice");
  EXPECT_EQ(socket.calls[0].password, "");

  // An empty password removes the entry, so no stale one is used.
  ProxySettingsFile cleared = r;
  signin::WriteProxySettings(&cleared);
  EXPECT_FALSE(platform::protect::GetCredential(kProxyCredentialName, &stored));

  signin::SaveProxySettingsFromRecord(nullptr);  // nothing written
  // The null call leaves the file of the earlier write in place at its full size.
  EXPECT_EQ(tree.Read("lobby.pxy").size(), ProxySettingsFile::kSize);
}

TEST(ProxySettings, AnOlderFileWithAClearPasswordIsAppliedWithIt) {
  SignInTree tree;
  // The image is written directly, as WriteProxySettings would not leave the password in the file.
  tree.Write("lobby.pxy", Bytes(Valid(1, "127.0.0.1", "1080", "bob", "old-pw")));
  RecordingSocket socket;
  signin::ApplyProxySettings(ReadBack(), &socket);
  ASSERT_EQ(socket.calls.size(), 1u);
  EXPECT_EQ(socket.calls[0].type, 1);
  EXPECT_EQ(socket.calls[0].password, "old-pw");
}

}  // namespace
