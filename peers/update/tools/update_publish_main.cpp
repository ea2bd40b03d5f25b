// update-publish: writes a package's update files for http-peer to serve.
//
//   update-publish --source DIR --output DIR (--key KEY | --lobby) [--version V] [--name N]
//                  [--package NAME=member,member...] [--version-check-form 1|2]
//                  [--entry-prefix TEXT] [--wrong-zip-md5] [--wrong-size]
//                  [--dotdot-names] [--comment-first] [--list-name PATH=NAME]
//
// Prints the list checksum on success.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "peers/update/publisher.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr, "update-publish: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: update-publish --source DIR --output DIR (--key KEY | --lobby) [--version V] [--name N]\n"
               "       [--package NAME=member,...] [--version-check-form 1|2] [--entry-prefix TEXT]\n"
               "       [--wrong-zip-md5] [--wrong-size] [--dotdot-names] [--comment-first]\n"
               "       [--list-name PATH=NAME]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  peers::update::PublishOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--lobby") {
      options.lobby = true;
      continue;
    }
    if (a == "--wrong-zip-md5") {
      options.wrong_zip_md5 = true;
      continue;
    }
    if (a == "--wrong-size") {
      options.wrong_size = true;
      continue;
    }
    if (a == "--dotdot-names") {
      options.dotdot_names = true;
      continue;
    }
    if (a == "--comment-first") {
      options.comment_first = true;
      continue;
    }
    if (i + 1 >= argc) return Usage(a + " needs a value");
    const std::string v = argv[++i];
    if (a == "--source") {
      options.source = v;
    } else if (a == "--output") {
      options.output = v;
    } else if (a == "--key") {
      options.key = v;
    } else if (a == "--version") {
      options.version = v;
    } else if (a == "--name") {
      options.name = v;
    } else if (a == "--entry-prefix") {
      options.entry_prefix = v;
    } else if (a == "--version-check-form") {
      options.version_check_form = std::atoi(v.c_str()) == 1 ? 1 : 2;
    } else if (a == "--list-name") {
      const size_t equals = v.find('=');
      if (equals == std::string::npos || equals == 0) return Usage("--list-name needs PATH=NAME");
      options.list_names[v.substr(0, equals)] = v.substr(equals + 1);
    } else if (a == "--package") {
      const size_t equals = v.find('=');
      if (equals == std::string::npos || equals == 0) return Usage("--package needs NAME=member,...");
      std::stringstream members(v.substr(equals + 1));
      auto& list = options.packages[v.substr(0, equals)];
      for (std::string member; std::getline(members, member, ',');) {
        if (!member.empty()) list.push_back(member);
      }
    } else {
      return Usage("unknown option " + a);
    }
  }
  if (options.source.empty() || options.output.empty() || (options.key.empty() && !options.lobby)) {
    return Usage("--source, --output and --key (or --lobby) are needed");
  }
  peers::update::PublishResult result;
  std::string error;
  if (!peers::update::Publish(options, &result, &error)) {
    std::fprintf(stderr, "update-publish: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", result.list_checksum.c_str());
  return 0;
}
