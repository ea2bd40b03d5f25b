// Move notation on fixture positions: file numbers of each side, front,
// middle, rear and numbered pieces on one file, and the last character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "chess/board.h"
#include "chess/notation.h"
#include "moves.h"
#include "position_text.h"

namespace chess {
namespace {

using test::Move;

struct NotationCase {
  const char* name;
  const char* fen;
  Move move;
  const char* text;  // GBK by the build's character set
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.name; }

class NotationTest : public ::testing::TestWithParam<NotationCase> {};

// The move is first checked to be legal, so a mistyped fixture stops at the ASSERT instead of
// looking like wrong notation. The position text is taken before and after the call to show that
// MakeNotation leaves the pieces and the side to move as they were.
TEST_P(NotationTest, MakeNotation) {
  const NotationCase& c = GetParam();
  ChessBoard board = test::BoardFromFen(c.fen);
  const Move& m = c.move;
  ASSERT_TRUE(board.IsLegalMove(m.f1, m.r1, m.f2, m.r2)) << "fixture move " << m;
  const std::string before = test::FenOf(board);
  EXPECT_EQ(board.MakeNotation(m.f1, m.r1, m.f2, m.r2), c.text);
  EXPECT_EQ(test::FenOf(board), before);
}

constexpr const char* kStart = test::kStartFen;
constexpr const char* kStartBlack = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
// The left red rook stands one rank forward, on (0, 8), so it has room to go back and sideways.
constexpr const char* kRookOut = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/R8/1NBAKABNR w";
constexpr const char* kHorseOut = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4NC1/9/RNBAKAB1R w";
// Two red rooks on file 0 at ranks 3 and 6; in the second a red pawn on (0, 5).
constexpr const char* kTwoRooks = "5k3/9/9/R8/9/9/R8/9/9/3K5 w";
// The pawn stops the rear rook from advancing, and the expected text for the front rook is then
// the plain form with its file number, although two rooks share the file.
constexpr const char* kTwoRooksBlocked = "5k3/9/9/R8/9/P8/R8/9/9/3K5 w";
// Same squares as kTwoRooks, but black advances towards rank 9, so the rook on rank 6 is the front
// one.
constexpr const char* kTwoBlackRooks = "5k3/9/9/r8/9/9/r8/9/9/3K5 b";
// Pawns across the river on file 4, all able to step to file 3.
constexpr const char* kThreeRedPawns = "5k3/4P4/4P4/4P4/9/9/9/9/9/3K5 w";
constexpr const char* kFourRedPawns = "5k3/4P4/4P4/4P4/4P4/9/9/9/9/3K5 w";
constexpr const char* kThreeBlackPawns = "5k3/9/9/9/9/9/4p4/4p4/4p4/3K5 b";
constexpr const char* kFourBlackPawns = "5k3/9/9/9/9/4p4/4p4/4p4/4p4/3K5 b";
// Red king and advisor in the palace for sideways and retreating moves.
constexpr const char* kPalace = "5k3/9/9/9/9/9/9/9/4A4/4K4 w";

// Red files count as 9 - file in Chinese numerals, black files as file + 1 in full-width digits.
// The cannon from (7, 7) to (4, 7) gives 9 - 7 = 2 and 9 - 4 = 5, hence 炮二平五. The last character
// is a number of ranks when a piece moves along its file, as in 炮八进七 from rank 7 to rank 0, and
// the destination file for sideways moves and for horse, elephant and advisor.
const NotationCase kNotationCases[] = {
    {"right_cannon_to_centre", kStart, {7, 7, 4, 7}, "炮二平五"},
    {"left_cannon_to_centre", kStart, {1, 7, 4, 7}, "炮八平五"},
    {"cannon_takes_forward", kStart, {1, 7, 1, 0}, "炮八进七"},
    {"black_horse", kStartBlack, {1, 0, 2, 2}, "马２进３"},
    {"red_horse", kStart, {7, 9, 6, 7}, "马二进三"},
    {"red_horse_back", kHorseOut, {6, 7, 7, 9}, "马三退二"},
    {"rook_forward", kStart, {0, 9, 0, 8}, "车九进一"},
    {"rook_back", kRookOut, {0, 8, 0, 9}, "车九退一"},
    {"rook_sideways", kRookOut, {0, 8, 4, 8}, "车九平五"},
    {"black_rook_forward", kStartBlack, {0, 0, 0, 2}, "车１进２"},
    {"black_cannon_back", kStartBlack, {1, 2, 1, 1}, "炮２退１"},
    {"black_cannon_sideways", kStartBlack, {7, 2, 4, 2}, "炮８平５"},
    {"red_pawn", kStart, {4, 6, 4, 5}, "兵五进一"},
    {"black_pawn", kStartBlack, {8, 3, 8, 4}, "卒９进１"},
    {"advisor_ends_with_destination_file", kStart, {3, 9, 4, 8}, "仕六进五"},
    {"advisor_back", kPalace, {4, 8, 5, 9}, "仕五退四"},
    {"elephant", kStart, {2, 9, 4, 7}, "相七进五"},
    {"black_advisor", kStartBlack, {5, 0, 4, 1}, "士６进５"},
    {"black_elephant", kStartBlack, {2, 0, 4, 2}, "象３进５"},
    {"king_sideways", kPalace, {4, 9, 3, 9}, "帅五平六"},
    {"black_king_forward", "4k4/9/9/9/9/9/9/9/9/3K5 b", {4, 0, 4, 1}, "将５进１"},
    {"front_rook", kTwoRooks, {0, 3, 0, 2}, "前车进一"},
    {"rear_rook", kTwoRooks, {0, 6, 0, 5}, "后车进一"},
    {"second_rook_cannot_follow", kTwoRooksBlocked, {0, 3, 0, 2}, "车九进一"},
    {"black_front_rook_is_the_higher_rank", kTwoBlackRooks, {0, 6, 0, 7}, "前车进１"},
    {"black_rear_rook", kTwoBlackRooks, {0, 3, 0, 4}, "后车进１"},
    {"three_pawns_front", kThreeRedPawns, {4, 1, 3, 1}, "前兵平六"},
    {"three_pawns_middle", kThreeRedPawns, {4, 2, 3, 2}, "中兵平六"},
    {"three_pawns_rear", kThreeRedPawns, {4, 3, 3, 3}, "后兵平六"},
    {"four_pawns_front", kFourRedPawns, {4, 1, 3, 1}, "前兵平六"},
    {"four_pawns_second", kFourRedPawns, {4, 2, 3, 2}, "二兵平六"},
    {"four_pawns_third", kFourRedPawns, {4, 3, 3, 3}, "三兵平六"},
    {"four_pawns_rear", kFourRedPawns, {4, 4, 3, 4}, "后兵平六"},
    {"three_black_pawns_middle", kThreeBlackPawns, {4, 7, 3, 7}, "中卒平４"},
    {"four_black_pawns_front", kFourBlackPawns, {4, 8, 3, 8}, "前卒平４"},
    {"four_black_pawns_second", kFourBlackPawns, {4, 7, 3, 7}, "２卒平４"},
    {"four_black_pawns_third", kFourBlackPawns, {4, 6, 3, 6}, "３卒平４"},
    {"four_black_pawns_rear", kFourBlackPawns, {4, 5, 3, 5}, "后卒平４"},
};
// GoogleTest builds the test names from these strings, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, NotationTest, ::testing::ValuesIn(kNotationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes are written as escapes so that the check does not depend on the character set this
// source is compiled with.
TEST(NotationCharacters, AreGbkDoubleByteCharacters) {
  // A black number n is 0xA3 followed by 0xB0 + n, so 1 ends in 0xB1 and 9 in 0xB9.
  EXPECT_STREQ(NotationNumber(SideBlack, 1), "\xA3\xB1");
  EXPECT_STREQ(NotationNumber(SideBlack, 9), "\xA3\xB9");
  EXPECT_STREQ(NotationNumber(SideRed, 1), "\xD2\xBB");  // 一
  EXPECT_STREQ(PieceName(SideRed, PieceKind::Rook), "\xB3\xB5");  // 车
  // Numbers outside 1 to 9 give an empty string, not a null pointer.
  EXPECT_STREQ(NotationNumber(SideRed, 0), "");
  EXPECT_STREQ(NotationNumber(SideRed, 10), "");
  ChessBoard board = test::BoardFromFen(test::kStartFen);
  // Four characters of two bytes each.
  EXPECT_EQ(board.MakeNotation(7, 7, 4, 7).size(), 8u);
}

}  // namespace
}  // namespace chess
