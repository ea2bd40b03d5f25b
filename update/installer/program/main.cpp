// PatchAgent: installs a downloaded lobby update while the lobby is closed,
// then starts the lobby again. Its working folder is the lobby's folder.
#include "QrLib/Painter/SkinImage.h"
#include "platform/display/display.h"
#include "platform/kernel/module.h"
#include "platform/mfc/afxwin.h"
#include "platform/mfc/commctrl.h"
#include "update/installer/PatchAgentDlg.h"

namespace {

class PatchAgentApp : public CWinApp {
 public:
  PatchAgentApp() { QrLib::SkinImageManager::Instance().LoadXml(patchagent::kSkinList); }
  ~PatchAgentApp() override { QrLib::SkinImageManager::Instance().Clear(); }

  // Runs the window modally and then ends the program: there is no message
  // loop of its own.
  BOOL InitInstance() override {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    patchagent::PatchAgentDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
  }
};

}  // namespace

int main() {
  platform::display::Start();
  PatchAgentApp app;
  return platform::mfc::RunProgramApp(app, GetModuleHandleA(nullptr));
}
