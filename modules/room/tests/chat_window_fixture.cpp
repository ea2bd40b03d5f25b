/*
 * Sets up the window, file tree and OLE state that the chat tests run on, and reads back what
 * their browsers show. SetUp builds the window before the theme and OLE, and TearDown undoes this
 * in reverse. The page readers all go from a web shell to its browser engine through Engine, and a
 * missing shell or engine gives a null pointer or an empty text. Waiting for a page means pumping
 * messages until its shell reports it complete.
 */
#include "chat_window_fixture.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/bitmap/bitmap.h"
#include "engine/file/file_stream.h"
#include "engine/image/image_codecs.h"
#include "engine/resource/resource_manager.h"
#include "platform/com/objbase.h"
#include "platform/kernel/codepage.h"
#include "room_panel.h"

namespace room_test {

namespace fs = std::filesystem;

void ChatWindowTest::SetUp() {
  // The window's engine is the one the room module shares, and its release
  // stops the room's too: the room's skins go first, and the next room
  // fixture starts the room again (its pipe channel stays loaded).
  if (TableRoomOne::Module().initialised) {
    ForgetRoomSkins();
    TableRoomOne::Module().initialised = 0;
  }
  WidgetWindow::SetUp();
  // On a skipped or failed start ole_ stays false, so TearDown won't uninitialise what was never
  // initialised.
  if (IsSkipped() || HasFatalFailure()) return;
  tree_.SetVariables();
  InstallMessageTheme(tree_);
  OleInitialize(nullptr);
  ole_ = true;
}

void ChatWindowTest::TearDown() {
  // The window goes first, so that browser controls in it are released while OLE is still up.
  WidgetWindow::TearDown();
  if (ole_) OleUninitialize();
}

bool ChatWindowTest::AddLooks(std::initializer_list<const char*> names, int32_t width, int32_t height, size_t frames) {
  uint32_t colour = 0x204080;
  for (const char* name : names) {
    // The first name gets 0x285088 and each further one a step more. The start value is set again
    // on every call, so only names passed together differ in colour.
    colour += 0x081008;
    if (!widgets::test::AddAnimation(name, width, height, std::vector<uint32_t>(frames, colour))) return false;
  }
  return true;
}

bool ChatWindowTest::AddMessageBoxLooks() {
  const struct {
    const char* name;
    int32_t width, height;
  } looks[] = {{"MsgDlg.BGStyle", 4, 4},    {"MsgDlg.IconInf", 32, 32},      {"MsgDlg.Btnclose", 16, 16},
               {"MsgDlg.BtnOK", 60, 24},    {"MsgDlg.BtnCancel", 70, 24},    {"MsgDlg.BtnYes", 50, 24},
               {"MsgDlg.BtnNo", 55, 24},    {"MsgDlg.BtnExitLobby", 80, 24}, {"MsgDlg.BtnExitRoom", 90, 24},
               {"MsgDlg.Caption", 40, 12}};
  // One call per look means they all share one colour; the button sizes differ, and tell the
  // buttons apart.
  for (const auto& l : looks)
    if (!AddLooks({l.name}, l.width, l.height)) return false;
  return true;
}

// Both rectangles are in screen coordinates, so the result doesn't depend on where the window
// stands. It counts from the window's outer corner, not from its client area.
ChatWindowTest::Place ChatWindowTest::PlaceOf(HWND child) const {
  RECT r{}, window{};
  GetWindowRect(child, &r);
  GetWindowRect(window_, &window);
  return Place{r.left - window.left, r.top - window.top, r.right - r.left, r.bottom - r.top};
}

platform::com::BrowserEngine* ChatWindowTest::Engine(TLN::IWebShell* shell) {
  if (!shell) return nullptr;
  IWebBrowser2* browser = nullptr;
  if (shell->QueryBrowser(&browser) != 0 || !browser) return nullptr;
  platform::com::BrowserEngine* engine = platform::com::EngineOf(browser);
  // Gives back the reference QueryBrowser handed out. The caller gets a bare pointer and relies on
  // the shell to keep the browser alive.
  browser->Release();
  return engine;
}

void InstallMessageTheme(const FixtureTree& tree) {
  fs::create_directories(tree.Path("Theme/messages"));
  for (const auto& entry : fs::directory_iterator(ROOM_TEST_ASSETS "/theme/messages"))
    fs::copy_file(entry.path(), tree.Path("Theme/messages/" + entry.path().filename().string()),
                  fs::copy_options::overwrite_existing);
  platform::com::AddPageRoot(tree.root());
}

bool PageComplete(TLN::IWebShell* shell) {
  int state = 0;
  // A timeout of 0 asks for the state without blocking, which lets WaitComplete go on pumping
  // between the questions.
  return shell && shell->WaitReadyState(&state, 0) == 0 && state == 1;
}

bool ChatWindowTest::WaitComplete(TLN::IWebShell* shell, int ms) {
  return Pump([&] { return PageComplete(shell); }, ms);
}

std::string ChatWindowTest::BodyHtml(TLN::IWebShell* shell) { return PageBodyHtml(shell); }

std::string PageBodyHtml(TLN::IWebShell* shell) {
  platform::com::BrowserEngine* engine = ChatWindowTest::Engine(shell);
  if (!engine) return {};
  // The page keeps a non-breaking space as the character.
  std::string html = engine->ElementHtml("messages");
  // Done while the text is still UTF-8, where the character is the bytes C2 A0. The search may
  // resume at the same offset, since the inserted text holds neither byte.
  for (size_t at = html.find("\xC2\xA0"); at != std::string::npos; at = html.find("\xC2\xA0", at))
    html.replace(at, 2, "&nbsp;");
  return platform::Utf8ToGbk(html);
}

// Returns -1 when the file can't be read or decoded, so that a bad file is not taken for a picture
// without the colour. The mask drops the top byte before comparing.
int ChatWindowTest::CountColour(const std::string& png, uint32_t rgb) {
  std::vector<uint8_t> bytes;
  if (!engine::ReadWholeFile(png.c_str(), &bytes)) return -1;
  std::unique_ptr<engine::Bitmap> bitmap(engine::LoadPngImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  if (!bitmap) return -1;
  int count = 0;
  for (int32_t y = 0; y < bitmap->GetHeight(); ++y)
    for (int32_t x = 0; x < bitmap->GetWidth(); ++x)
      if ((bitmap->Row(y)[x] & 0xFFFFFFu) == rgb) ++count;
  return count;
}

}  // namespace room_test
