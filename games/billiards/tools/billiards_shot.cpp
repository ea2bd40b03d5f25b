// billiards-shot <ball record hex> <shot hex>: simulates one shot to rest the
// way the table view does and prints the final ball record, the outcome (both
// as hex of their message layouts), the number of ticks and the hash of every
// ball's exact fields chained over every tick.
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "billiards/physics/shot_run.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: billiards-shot <ball record hex, 144 bytes> <shot hex, 24 bytes>\n");
    return 2;
  }
  std::vector<std::uint8_t> recordBytes;
  std::vector<std::uint8_t> shotBytes;
  billiards::BallStateRecord record;
  billiards::ShotParams shot;
  if (!billiards::FromHex(argv[1], &recordBytes) || !billiards::Decode(recordBytes.data(), recordBytes.size(), &record)) {
    std::fprintf(stderr, "billiards-shot: the ball record must be 144 bytes of hex\n");
    return 2;
  }
  if (!billiards::FromHex(argv[2], &shotBytes) || !billiards::Decode(shotBytes.data(), shotBytes.size(), &shot)) {
    std::fprintf(stderr, "billiards-shot: the shot must be 24 bytes of hex\n");
    return 2;
  }
  billiards::BilliardsPhysics physics;
  const billiards::ShotRun run = billiards::RunShot(physics, record, shot);
  if (!run.started) {
    std::fprintf(stderr, "billiards-shot: the shot was refused\n");
    return 1;
  }
  std::printf("record %s\n", billiards::ToHex(billiards::Encode(run.final)).c_str());
  std::printf("outcome %s\n", billiards::ToHex(billiards::Encode(run.outcome)).c_str());
  std::printf("ticks %" PRId64 "\n", run.ticks);
  std::printf("hash %016" PRIx64 "\n", run.hash);
  return run.finished ? 0 : 1;
}
