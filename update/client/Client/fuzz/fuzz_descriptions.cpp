// The lobby's update client's XML from outside (the update servers send
// them): a package's description, read and turned into its update message;
// the same bytes as the combined list inside its zip; and as the stored
// schedule of server pings.
#include <map>
#include <string>
#include <vector>

#include "platform/fuzz/scratch.h"
#include "platform/fuzz/fuzz.h"
#include "platform/fuzz/zip_seed.h"
#include "platform/kernel/path.h"
#include "update/client/ServerPing.h"
#include "update/client/VersionCombine.h"
#include "update/client/VersionRecords.h"
#include "utility/LogRecord.h"

namespace {

}  // namespace

// Feeds one input to three readers in turn: as a description, as the list inside a zip, and as the
// ping schedule. What they return is not checked, so an input counts as a find only when a call
// crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initialiser runs on the first call only. The threshold sits one above LogFatal, so
  // rejected inputs do not flood the output.
  static const bool quiet = (utility::SetLogThreshold(utility::LogFatal + 1), true);
  (void)quiet;
  // The length is passed along, so zero bytes inside the input are kept.
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (std::unique_ptr<update::PackageRecord> package = update::ParseDescription(text)) {
    update::PendingCount(*package);
    update::MakeUpdateInfo(package->module, 1);
    for (const update::ModuleRecord& module : package->required) update::MakeUpdateInfo(module, 2);
  }
  const std::filesystem::path& folder = fuzz_check::ScratchFolder("update_descriptions_fuzz");
  // The text is wrapped in a fresh zip, so changed bytes reach the XML reader instead of failing
  // as a broken archive.
  fuzz_check::WriteFile(folder / "versioncombine.zip", fuzz_seed::StoredZip({{"versioncombine.xml", text}}));
  update::VersionCombine combined;
  // The low bit of the first byte picks the key case, after the size test has ruled out an empty
  // input. "<" is 60, an even number, so each seed below starts with exact keys.
  combined.SetKeyCase(size > 0 && (data[0] & 1));
  if (combined.Load(platform::ToSystemPath((folder / "versioncombine.zip").string())) != 0) combined.Find("MahjongPair");
  fuzz_check::WriteFile(folder / "serverpings.xml", text);
  std::map<std::string, int32_t> pings;
  uint64_t time = 0;
  update::LoadSchedule(platform::ToSystemPath((folder / "serverpings.xml").string()), &pings, &time);
  return 0;
}

// One seed per document shape, with edge cases: a bare version, keys differing only in case, a
// comment node, and a server without url whose ping is no number.
std::vector<std::string> FuzzSeeds() {
  return {
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<module key=\"MahjongPair\" name=\"麻将\" type=\"Game\" "
      "desc=\"二人麻将\" localpath=\"Games\\\" netpath=\"Update/Games/\" temppath=\"Update\\\">"
      "<versions version=\"1.0.3\" checksum=\"A1B2\"><compatible version=\"1.0.2\" checksum=\"C3\"/></versions>"
      "<reqmodules><module key=\"PipeChannel\" type=\"Module\" localpath=\"Bin\\\" netpath=\"Update/Bin/\" "
      "temppath=\"Update\\\"/></reqmodules></module>",
      "<versions version=\"7\"/>",
      "<modules><module key=\"MahjongPair\" localpath=\"..\\\\out\"/><module key=\"mahjongpair\"/><!-- --></modules>",
      "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n<serverpings version=\"1.0.0.0\" updatetime=\"1766000000\">"
      "<server url=\"http://a.example/\" ping=\"20\"/><server ping=\"x\"/></serverpings>",
  };
}
