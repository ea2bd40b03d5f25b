/*
 * Puts a program named WebViewer into a work tree and tells which of its starts are new. The start
 * records can hold earlier runs, so the fixture keeps their number as a baseline, and Started
 * returns those past it. An environment variable leads the probe to the file of scripted answers.
 */
#include "viewer_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialog_fixture.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/process.h"
#include "platform/kernel/sync.h"

namespace signin_test {

namespace fs = std::filesystem;

ViewerFixture::ViewerFixture(const SignInTree& tree) : tree_(tree) {
  known_ = outside::ReadStartRecords("WebViewer").size();
  setenv("SIGNIN_PROBE_ANSWERS", tree_.Path("probe-answers.txt").c_str(), 1);
}

ViewerFixture::~ViewerFixture() { unsetenv("SIGNIN_PROBE_ANSWERS"); }

void ViewerFixture::InstallProbe() const {
  fs::copy_file(SIGNIN_WEBVIEWER_PROBE, tree_.Path("WebViewer"), fs::copy_options::overwrite_existing);
}

void ViewerFixture::InstallRealViewer() const {
  fs::copy_file(SIGNIN_WEBVIEWER_PROGRAM, tree_.Path("WebViewer"), fs::copy_options::overwrite_existing);
  // A link that cannot be made, for instance because it exists, is ignored.
  std::error_code ignored;
  fs::create_directory_symlink(fs::path(SIGNIN_TEST_WORK_DIR) / "Bin", tree_.Path("Bin"), ignored);
  // Bin and Modules make the tree a work tree, whose files the viewer loads.
  fs::create_directories(tree_.Path("Modules"));
  fs::create_directories(tree_.Path("Skins/Interface"));
  fs::copy(SIGNIN_WEBVIEWER_SKIN, tree_.Path("Skins/Interface"),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void ViewerFixture::SetAnswers(const std::vector<std::string>& answers) const {
  std::string text;
  for (const std::string& answer : answers) text += answer + "\n";
  tree_.Write("probe-answers.txt", text);
}

std::vector<outside::StartRecord> ViewerFixture::Started() const {
  std::vector<outside::StartRecord> all = outside::ReadStartRecords("WebViewer");
  // Also covers a list shorter than the baseline, where the start iterator would lie past the end.
  if (all.size() <= known_) return {};
  return {all.begin() + static_cast<std::ptrdiff_t>(known_), all.end()};
}

void ViewerFixture::Forget() { known_ = outside::ReadStartRecords("WebViewer").size(); }

bool ViewerFixture::WaitForStarts(size_t count, int ms) const {
  return PumpReal([&] { return Started().size() >= count; }, ms);
}

void ViewerFixture::EndViewers(const signin::SignInDialog& dialog) {
  for (const signin::WebViewerProcess& viewer : dialog.webViewers()) {
    if (!viewer.Running()) continue;
    TerminateProcess(viewer.handle.get(), 9);
    // Termination does not wait for the process to end, so the wait, at most 5 seconds, keeps it
    // from running on into the tree's removal.
    WaitForSingleObject(viewer.handle.get(), 5000);
  }
}

std::optional<std::string> EnvOf(const outside::StartRecord& record, const std::string& name) {
  for (const std::string& entry : record.environment) {
    const size_t equals = entry.find('=');
    if (equals != std::string::npos && platform::EqualsNoCase(entry.substr(0, equals), name)) {
      // Splits at the first equals sign, so "A=b=c" gives "b=c" for A.
      return entry.substr(equals + 1);
    }
  }
  return std::nullopt;
}

std::vector<std::string> EnvNames(const outside::StartRecord& record) {
  std::vector<std::string> names;
  // An entry without an equals sign is kept whole as a name.
  for (const std::string& entry : record.environment) names.push_back(entry.substr(0, entry.find('=')));
  return names;
}

}  // namespace signin_test
