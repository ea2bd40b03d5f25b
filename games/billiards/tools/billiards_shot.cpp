// billiards-shot <ball record hex> <shot hex>: simulates one shot to rest the
// way the table view does and prints the final ball record, the outcome (both
// as hex of their message layouts), the number of ticks and the hash of every
// ball's exact fields chained over every tick.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "billiards/physics/shot_run.h"

namespace {

bool FromHex(const char* text, std::vector<std::uint8_t>* out) {
  const std::size_t length = std::strlen(text);
  if (length % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out->clear();
  for (std::size_t i = 0; i < length; i += 2) {
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: billiards-shot <ball record hex, 144 bytes> <shot hex, 24 bytes>\n");
    return 2;
  }
  std::vector<std::uint8_t> recordBytes;
  std::vector<std::uint8_t> shotBytes;
  billiards::BallStateRecord record;
  billiards::ShotParams shot;
  if (!FromHex(argv[1], &recordBytes) || !billiards::Decode(recordBytes.data(), recordBytes.size(), &record)) {
    std::fprintf(stderr, "billiards-shot: the ball record must be 144 bytes of hex\n");
    return 2;
  }
  if (!FromHex(argv[2], &shotBytes) || !billiards::Decode(shotBytes.data(), shotBytes.size(), &shot)) {
    std::fprintf(stderr, "billiards-shot: the shot must be 24 bytes of hex\n");
    return 2;
  }
  billiards::BilliardsPhysics physics;
  const billiards::ShotRun run = billiards::RunShot(physics, record, shot);
  if (!run.started) {
    std::fprintf(stderr, "billiards-shot: the shot was refused\n");
    return 1;
  }
  std::printf("record %s\n", ToHex(billiards::Encode(run.final)).c_str());
  std::printf("outcome %s\n", ToHex(billiards::Encode(run.outcome)).c_str());
  std::printf("ticks %" PRId64 "\n", run.ticks);
  std::printf("hash %016" PRIx64 "\n", run.hash);
  return run.finished ? 0 : 1;
}
