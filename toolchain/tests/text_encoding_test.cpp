/*
 * Checks that plain string literals reach the program as GBK bytes and that iconv turns them into
 * UTF-8 and back without loss.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::string Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv_open " << from << " -> " << to << ": " << std::strerror(errno);
    return {};
  }
  // Four output bytes per input byte plus four let a single iconv call finish: the round trip's 20
  // GBK bytes get 84, and their UTF-8 form needs 30.
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  EXPECT_NE(rc, static_cast<size_t>(-1)) << std::strerror(errno);
  EXPECT_EQ(src_left, 0u);
  out.resize(out.size() - dst_left);
  return out;
}

TEST(TextEncoding, LiteralsAreGbkBytes) {
  const std::string literal = "游戏大厅";
  const std::array<unsigned char, 8> gbk = {0xD3, 0xCE, 0xCF, 0xB7, 0xB4, 0xF3, 0xCC, 0xFC};
  // Stops the test here on a wrong length, so the loop can't index past the literal; as UTF-8 the
  // four characters would take 12 bytes, not 8.
  ASSERT_EQ(literal.size(), gbk.size());
  for (size_t i = 0; i < gbk.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned char>(literal[i]), gbk[i]) << "byte " << i;
  }
}

TEST(TextEncoding, GbkUtf8RoundTrip) {
  const std::string gbk = "已有游戏大厅在运行！";
  const std::string utf8 = Convert("UTF-8", "GBK", gbk);
  // u8 literals keep UTF-8 whatever the execution character set is.
  const char8_t* expected = u8"已有游戏大厅在运行！";
  EXPECT_EQ(utf8, std::string(reinterpret_cast<const char*>(expected)));
  EXPECT_EQ(Convert("GBK", "UTF-8", utf8), gbk);
}

}  // namespace
