// SPDX-License-Identifier: MIT
// Random key streams through the pipe: whatever the bytes, lexiweft-demo
// ends with status 0 in bounded time, moves on at most one page per byte and
// writes only whole pages of the run.

#include <sys/wait.h>

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "expected_output.hpp"
#include "program_run.hpp"

namespace lexiweft_demo_test {
namespace {

// Builds streams from the pieces that a decoder can stumble on.
class stream_maker {
 public:
  explicit stream_maker(std::uint32_t seed) : random_(seed) {}

  std::string stream() {
    std::string bytes;
    const int pieces = below(24);
    for (int i = 0; i < pieces; ++i) {
      add_piece(bytes);
    }
    if (below(4) == 0) {
      bytes += '\x1b';  // a lone Escape just before the end of input
    }
    return bytes;
  }

 private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  char byte_in(int low, int high) {
    return static_cast<char>(std::uniform_int_distribution<int>(low, high)(random_));
  }

  void add_piece(std::string& bytes) {
    switch (below(12)) {
      case 0:
        bytes += byte_in(0x20, 0x7e);
        break;
      case 1:  // a control sequence, perhaps cut short
        bytes += "\x1b[";
        for (int n = below(5); n > 0; --n) {
          bytes += "0123456789;:?<="[below(15)];
        }
        if (below(3) != 0) {
          bytes += byte_in(0x40, 0x7e);
        }
        break;
      case 2:  // ESC O and perhaps its final byte
        bytes += "\x1bO";
        if (below(2) == 0) {
          bytes += byte_in(0x40, 0x7e);
        }
        break;
      case 3:  // a run of Escapes
        bytes.append(static_cast<std::size_t>(below(40)) + 1, '\x1b');
        break;
      case 4:  // a UTF-8 character, perhaps truncated
      {
        const int length = 2 + below(3);
        bytes += length == 2   ? byte_in(0xc2, 0xdf)
                 : length == 3 ? byte_in(0xe0, 0xef)
                               : byte_in(0xf0, 0xf4);
        for (int n = length - 1 - below(2); n > 0; --n) {
          bytes += byte_in(0x80, 0xbf);
        }
        break;
      }
      case 5:  // bytes that are never valid UTF-8 where they stand
        bytes += "\x80\xbf\xc0\xc1\xf5\xff"[below(6)];
        break;
      case 6:
        bytes += '\0';
        break;
      case 7:  // Ctrl-C, rarely, so that most runs go on
        if (below(6) == 0) {
          bytes += '\x03';
        }
        break;
      case 8:  // Escape before something that cannot continue a sequence
        bytes += '\x1b';
        bytes += "\x01\x1b\x7f\x80\xc3"[below(5)];
        break;
      default:
        bytes += byte_in(0x00, 0xff);
        break;
    }
  }

  std::mt19937 random_;
};

TEST(DemoWithRandomKeyStreams, EndsWellAndShowsOnlyWholePages) {
  std::string prefixes[page_count + 1];
  for (int keys = 0; keys <= page_count; ++keys) {
    prefixes[keys] = output_after(keys);
  }
  stream_maker maker(20240601);
  for (int run_number = 0; run_number < 300; ++run_number) {
    const std::string keys = maker.stream();
    SCOPED_TRACE("run " + std::to_string(run_number) + ", stream " +
                 ::testing::PrintToString(keys));
    const run_result run =
        run_program(demo_command(), keys, input_kind::pipe, std::chrono::seconds(10));
    ASSERT_FALSE(run.timed_out);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << describe_end(run);
    int pages_moved = -1;
    for (int k = 0; k <= page_count; ++k) {
      if (run.output == prefixes[k]) {
        pages_moved = k;
      }
    }
    ASSERT_NE(pages_moved, -1) << "not a run that ends at a pause:\n"
                               << ::testing::PrintToString(run.output);
    EXPECT_LE(static_cast<std::size_t>(pages_moved), keys.size());
  }
}

}  // namespace
}  // namespace lexiweft_demo_test
