// Four pinned shots: the same bits twice in this process and once more in a
// separate billiards-shot process. Every build and every machine must land
// on these records, outcomes, tick counts and hashes.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <ostream>
#include <cstdio>
#include <string>
#include <vector>

#include "billiards/physics/shot_run.h"
#include "platform/kernel/crt.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool
// inherits the environment.
extern char** environ;

namespace billiards {
namespace {

// Sixteen digits and the terminating null fill the 17 bytes. Leading zeros are kept, so texts of
// equal hashes compare equal to the pinned ones.
std::string HashText(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

BallStateRecord Rack() {
  // Seeding right before NewRack starts it from the same generator state on each call.
  platform::srand(1);
  BilliardsPhysics physics;
  physics.NewRack();
  return physics.SaveBallStates();
}

// The position in the list becomes the ball number, so the cue ball comes first as number 0. Balls
// not listed keep the entry of a fresh record, and the list may hold at most 16.
BallStateRecord Only(std::initializer_list<BallStateEntry> cueThenOthers) {
  BallStateRecord record;
  int number = 0;
  for (const BallStateEntry& entry : cueThenOthers) record.balls[number++] = entry;
  return record;
}

// One shot and its expected result. finalRecord and outcome are the hex of the encoded records,
// 288 and 40 digits long, and hash is in the form HashText gives.
struct PinnedShot {
  const char* name;
  BallStateRecord start;
  ShotParams shot;
  const char* finalRecord;
  const char* outcome;
  std::int64_t ticks;
  const char* hash;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PinnedShot; otherwise a failure would show the parameter as raw bytes.
void PrintTo(const PinnedShot& pinned, std::ostream* out) { *out << pinned.name; }

// Two shots start from the full rack and two from a cue ball with a single object ball. The tick
// counts are multiples of kTicksPerFrame, because RunShot stops only between frames.
std::vector<PinnedShot> PinnedShots() {
  return {
      {"full_power_break", Rack(), {526, 223, 0, 0, 100.0f, 0},
       "f2010000e200000001f9010000a5000000015e020000f60000000185010000e90000000169020000dd0000000127020000870000000137020000ba000000016b0200005f01000001"
       "35020000dd0000000182020000ef000000013b020000f900000001020200004200000001e20100002c0100000157020000ae000000014f020000c800000001b70200005400000001",
       "0110101010101010101010101010101010000600", 700, "3e1fa1b4f5fd38bd"},
      {"bank_off_the_top_cushion", Only({{227, 223, 1}, {600, 300, 1}}), {320, 53, 0, 0, 70.0f, 0},
       "ca0200004400000000580200002c01000001000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "1000101010101010101010101010101010010101", 584, "55ec62dda070b07d"},
      {"into_the_jaw_at_370", Only({{370, 223, 1}, {600, 300, 1}}), {370, 41, 0, 0, 60.0f, 0},
       "da000000c400000001580200002c01000001000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "1010101010101010101010101010101010000101", 1148, "8def964685fc251e"},
      {"angle_60_low_left", Rack(), {526, 223, 12, -15, 80.0f, 60},
       "8c020000d8000000010e020000df0000000152020000ee0000000125020000ec000000016b020000df000000016b020000a7000000013b020000c2000000016d0200001401000001"
       "3c020000df000000016b020000f90000000126020000220100000125020000d10000000152020000090100000153020000b70000000153020000d1000000016f020000c300000001",
       "0610101010101010101010101010101010000101", 688, "c51107075b0225e0"},
  };
}

// The status stays -1 when the pipe or the spawn fails, and is also -1 when a signal ends the
// tool, so it cannot be mistaken for an exit code.
struct ToolOutput {
  int status = -1;
  std::string text;
};

// Runs the tool with its standard output on a pipe, collects the text until end of file and then
// takes the exit code.
ToolOutput RunTool(const std::vector<std::string>& arguments) {
  ToolOutput output;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return output;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child the pipe's write end becomes standard output; the read end belongs to the parent
  // alone and is closed there.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  std::string program = BILLIARDS_SHOT_TOOL;
  argv.push_back(program.data());
  // argv needs writable char pointers, which the const arguments cannot give. The copies are
  // complete before the first pointer is taken and live past the spawn, so the pointers stay
  // valid.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's own write end has to go before the read loop: while it is open, read would wait
  // for more data instead of reporting end of file.
  close(pipeEnds[1]);
  if (spawned == 0) {
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.text.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    // Waiting comes after the pipe is drained. The other way round, a tool blocked on a full pipe
    // would never exit.
    waitpid(child, &status, 0);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  close(pipeEnds[0]);
  return output;
}

// Must match the tool's output to the byte, final newline included, since the comparison is on the
// whole text.
std::string ExpectedToolText(const ShotRun& run) {
  return "record " + ToHex(Encode(run.final)) + "\noutcome " + ToHex(Encode(run.outcome)) + "\nticks " +
         std::to_string(run.ticks) + "\nhash " + HashText(run.hash) + "\n";
}

class PinnedShotTest : public ::testing::TestWithParam<PinnedShot> {};

TEST_P(PinnedShotTest, LandsOnTheSameBitsEverywhere) {
  const PinnedShot& pinned = GetParam();
  BilliardsPhysics first;
  const ShotRun run = RunShot(first, pinned.start, pinned.shot);
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.finished);
  // A second, fresh table, so that nothing the first run left in its object can make the results
  // agree.
  BilliardsPhysics second;
  const ShotRun again = RunShot(second, pinned.start, pinned.shot);
  EXPECT_EQ(again.hash, run.hash);
  EXPECT_EQ(again.ticks, run.ticks);

  EXPECT_EQ(ToHex(Encode(run.final)), pinned.finalRecord);
  EXPECT_EQ(ToHex(Encode(run.outcome)), pinned.outcome);
  EXPECT_EQ(run.ticks, pinned.ticks);
  EXPECT_EQ(HashText(run.hash), pinned.hash);
  // What to pin after a deliberate change of the simulation.
  if (HasFailure()) std::printf("%s\n%s", pinned.name, ExpectedToolText(run).c_str());

  // The tool gets the start and the shot as hex and is compared with this process's run, not with
  // the pins, so a disagreement between the two processes shows up even when the pins are out of
  // date.
  const ToolOutput tool = RunTool({ToHex(Encode(pinned.start)), ToHex(Encode(pinned.shot))});
  EXPECT_EQ(tool.status, 0);
  EXPECT_EQ(tool.text, ExpectedToolText(run));
}

// The shot's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shots, PinnedShotTest, ::testing::ValuesIn(PinnedShots()),
                         [](const auto& info) { return std::string(info.param.name); });

// Status 2 stands for arguments that cannot be read as records, and status 1 for well-formed
// records whose shot the physics refuses.
TEST(BilliardsShotTool, RefusesRecordsOfTheWrongSizeAndBadShots) {
  const std::string record = ToHex(Encode(Rack()));
  // Dropping two digits removes one byte, so the record has 143 bytes instead of 144.
  EXPECT_EQ(RunTool({record.substr(2), ToHex(Encode(ShotParams{526, 223, 0, 0, 100.0f, 0}))}).status, 2);
  // "zz" replaces the first two digits and keeps the length, so only the digit check can refuse
  // this one.
  EXPECT_EQ(RunTool({record, "zz" + ToHex(Encode(ShotParams{})).substr(2)}).status, 2);
  // Angle 90 decodes without trouble; it is CueShot that turns it down.
  EXPECT_EQ(RunTool({record, ToHex(Encode(ShotParams{526, 223, 0, 0, 100.0f, 90}))}).status, 1);
  EXPECT_EQ(RunTool({record}).status, 2);
}

}  // namespace
}  // namespace billiards
