// SPDX-License-Identifier: MIT
// The key decoder on the read end of a pipe: which codes a byte stream
// gives, however its bytes are split over reads, and how waits, signals and
// the end of input are handled.

#include "key_decoder.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fd_byte_source.hpp"
#include "program_run.hpp"

namespace lexiweft_demo {
namespace {

using namespace std::chrono_literals;
using codes = std::vector<int>;

constexpr int end = key_decoder::end_of_input;

// A pause long enough that no test meets it unless it means to.
constexpr std::chrono::milliseconds patient = 20s;

class KeyDecoder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(fds_), 0); }
  void TearDown() override {
    close_writer();
    ::close(fds_[0]);
  }

  [[nodiscard]] int reader() const { return fds_[0]; }
  void write_bytes(std::string_view bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_writer() {
    // Some tests close the writer early to end the input, and TearDown() calls this again. The -1
    // keeps that second call from closing a descriptor that has since been given the same number.
    if (fds_[1] >= 0) {
      ::close(fds_[1]);
      fds_[1] = -1;
    }
  }
  // Returns only once the write end is closed or reading fails; on a pipe left open it would go on
  // waiting. The end code itself is not kept.
  static codes codes_to_end(key_decoder& keys) {
    codes seen;
    for (int code = keys.next_code(); code != end; code = keys.next_code()) {
      seen.push_back(code);
    }
    return seen;
  }

 private:
  int fds_[2] = {-1, -1};
};

struct stream_case {
  const char* name;
  // A view can hold NUL bytes, but one made from a plain literal stops at the first, so the NUL
  // case gives its length.
  std::string_view bytes;
  codes expected;
};

// A whole sequence gives 0 and then its last byte, a NUL gives 0 and 3, and a UTF-8 character
// gives its code point: for C3 A9, 3 * 64 + 0x29 is 0xE9. A sequence cut short gives 0 and the
// last byte it got, so "\x1b[1;5" gives 0 and '5', and a byte that cuts it is decoded afresh. A
// character cut short gives its first byte alone, while bytes that can never form a character come
// out one by one.
const std::vector<stream_case>& streams() {
  static const std::vector<stream_case> cases = {
      {"nothing", "", {}},
      {"letters", "ab", {'a', 'b'}},
      {"Ctrl-C", "\x03", {3}},
      {"Enter and Backspace", "\r\x7f", {'\r', 0x7f}},
      {"cursor up", "\x1b[A", {0, 'A'}},
      {"F1 in application mode", "\x1bOP", {0, 'P'}},
      {"Ctrl+Right", "\x1b[1;5C", {0, 'C'}},
      {"Delete", "\x1b[3~", {0, '~'}},
      {"Shift+F5", "\x1b[15;2~", {0, '~'}},
      {"private parameters", "\x1b[?1;2c", {0, 'c'}},
      {"F1 on the Linux console", "\x1b[[A", {0, 'A'}},
      {"Alt+x", "\x1bx", {0, 'x'}},
      {"Alt+[ then a letter is a sequence", "\x1b[x", {0, 'x'}},
      {"keys in a row", "\x1b[A\x1b[B", {0, 'A', 0, 'B'}},
      {"Escape at the end", "\x1b", {27}},
      {"Escape before a sequence", "\x1b\x1b[A", {27, 0, 'A'}},
      {"Escapes", "\x1b\x1b\x1b", {27, 27, 27}},
      {"Escape before Ctrl-C", "\x1b\x03", {27, 3}},
      {"Escape before a UTF-8 character", "\x1b\xc3\xa9", {27, 0xe9}},
      {"sequence cut by the end", "\x1b[1;5", {0, '5'}},
      {"sequence cut at its start", "\x1b[", {0, '['}},
      {"sequence cut by Ctrl-C", "\x1b[1\x03", {0, '1', 3}},
      {"sequence cut by a UTF-8 byte", "\x1b[\xc3\xa9", {0, '[', 0xe9}},
      {"ESC O cut by the end", "\x1bO", {0, 'O'}},
      {"ESC O cut by a control byte", "\x1bO\x01", {0, 'O', 1}},
      {"NUL from Ctrl-Space", std::string_view("\0\0", 2), {0, 3, 0, 3}},
      {"two-byte character", "\xc3\xa9", {0xe9}},
      {"three-byte character", "\xe2\x82\xac", {0x20ac}},
      {"four-byte character", "\xf0\x9f\x98\x80", {0x1f600}},
      {"character cut by the end", "\xe2\x82", {0xe2}},
      {"character cut by a letter", "\xe2\x82z", {0xe2, 'z'}},
      {"character cut by a new character", "\xc3\xc3\xa9", {0xc3, 0xe9}},
      {"stray continuation bytes", "\x80\xbf", {0x80, 0xbf}},
      {"bytes that start nothing", "\xc0\xc1\xf5\xff", {0xc0, 0xc1, 0xf5, 0xff}},
      {"overlong Ctrl-C is never 3", "\xc0\x83", {0xc0, 0x83}},
      {"overlong three-byte form", "\xe0\x80\x83", {0xe0, 0x80, 0x83}},
      {"surrogate", "\xed\xa0\x80", {0xed, 0xa0, 0x80}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {0xf4, 0x90, 0x80, 0x80}},
      {"largest code point", "\xf4\x8f\xbf\xbf", {0x10ffff}},
  };
  return cases;
}

TEST_F(KeyDecoder, DecodesAStreamThatArrivesInOneRead) {
  for (const stream_case& stream : streams()) {
    SCOPED_TRACE(stream.name);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::write(fds[1], stream.bytes.data(), stream.bytes.size()),
              static_cast<ssize_t>(stream.bytes.size()));
    ::close(fds[1]);
    fd_byte_source bytes(fds[0]);
    // With so long a pause, a cut sequence can only have been ended by the next byte or by the end
    // of input.
    key_decoder keys(bytes, patient);
    EXPECT_EQ(codes_to_end(keys), stream.expected);
    ::close(fds[0]);
  }
}

TEST_F(KeyDecoder, DecodesAStreamThatArrivesOneByteAtATime) {
  for (const stream_case& stream : streams()) {
    SCOPED_TRACE(stream.name);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Each byte is written only once the decoder has read the one before,
    // so every byte comes in a read of its own.
    std::thread writer([&] {
      for (const char byte : stream.bytes) {
        if (::write(fds[1], &byte, 1) != 1) {
          break;
        }
        int unread = 1;
        // FIONREAD gives the number of bytes still unread in the pipe; at 0 the decoder has taken
        // the last one.
        while (::ioctl(fds[0], FIONREAD, &unread) == 0 && unread > 0) {
          std::this_thread::sleep_for(1ms);
        }
      }
      ::close(fds[1]);
    });
    fd_byte_source bytes(fds[0]);
    key_decoder keys(bytes, patient);
    EXPECT_EQ(codes_to_end(keys), stream.expected);
    // The writer still asks about fds[0] and holds this stream by reference, so it must finish
    // before either goes away.
    writer.join();
    ::close(fds[0]);
  }
}

TEST_F(KeyDecoder, KeepsGivingEndOfInput) {
  close_writer();
  fd_byte_source bytes(reader());
  key_decoder keys(bytes);
  EXPECT_EQ(keys.next_code(), end);
  EXPECT_EQ(keys.next_code(), end);
  EXPECT_EQ(bytes.error(), 0) << "end of input is no error";
}

TEST_F(KeyDecoder, ReadErrorIsEndOfInputAndTheSourceKeepsTheError) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The write end of a pipe cannot be read.
  fd_byte_source bytes(fds[1]);
  key_decoder keys(bytes);
  // The code is the same as at a plain end of input; only the source's error() tells the two
  // apart.
  EXPECT_EQ(keys.next_code(), end);
  EXPECT_EQ(bytes.error(), EBADF);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(KeyDecoder, LoneEscapeIsAKeyOnceThePauseHasPassed) {
  write_bytes("\x1b");
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, 50ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.next_code(), 27);
  // Only the lower bound is checked, so a slow machine cannot fail the test. The clock starts
  // before the call, and so before the pause.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  // What comes later is keys of its own, not the rest of a sequence.
  write_bytes("[A");
  EXPECT_EQ(keys.next_code(), '[');
  EXPECT_EQ(keys.next_code(), 'A');
}

TEST_F(KeyDecoder, SequenceCutShortByThePauseIsOneKey) {
  struct cut_case {
    const char* name;
    std::string_view begun;
    codes first;
    std::string_view later;
    codes then;
  };
  // The first case is Ctrl+Right, "\x1b[1;5C", broken after the semicolon: whole it gives 0 and
  // 'C', broken it gives 0 and ';' and then two plain keys. In the last case 0x82 is dropped with
  // the character it belonged to, and the late 0xAC is a stray byte.
  const cut_case cuts[] = {
      {"control sequence", "\x1b[1;", {0, ';'}, "5C", {'5', 'C'}},
      {"ESC O", "\x1bO", {0, 'O'}, "P", {'P'}},
      {"UTF-8 character", "\xe2\x82", {0xe2}, "\xac", {0xac}},
  };
  for (const cut_case& cut : cuts) {
    SCOPED_TRACE(cut.name);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    fd_byte_source bytes(fds[0]);
    key_decoder keys(bytes, 50ms);
    ASSERT_EQ(::write(fds[1], cut.begun.data(), cut.begun.size()),
              static_cast<ssize_t>(cut.begun.size()));
    codes first;
    // The write end is still open, so codes_to_end() would not return here; just as many codes are
    // taken as are expected.
    for (std::size_t i = 0; i < cut.first.size(); ++i) {
      first.push_back(keys.next_code());
    }
    EXPECT_EQ(first, cut.first);
    ASSERT_EQ(::write(fds[1], cut.later.data(), cut.later.size()),
              static_cast<ssize_t>(cut.later.size()));
    ::close(fds[1]);
    EXPECT_EQ(codes_to_end(keys), cut.then);
    ::close(fds[0]);
  }
}

TEST_F(KeyDecoder, BytesAlreadyReadAreDecodedWithoutWaiting) {
  // Left open: a decoder that waited for more would wait the whole pause.
  write_bytes("a\x1b[A\xc3\xa9");
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, patient);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(keys.next_code(), 'a');
  EXPECT_EQ(keys.next_code(), 0);
  EXPECT_EQ(keys.next_code(), 'A');
  EXPECT_EQ(keys.next_code(), 0xe9);
  // Half of 20 seconds leaves a wide margin for a slow machine and still catches a single wait of
  // the full pause.
  EXPECT_LT(std::chrono::steady_clock::now() - start, patient / 2);
}

std::atomic<int> interruptions{0};
// SIGUSR1 would end the process by default, and if ignored it would not interrupt a call, so it
// needs a handler, however little that does.
extern "C" void count_interruption(int /*signal_number*/) { ++interruptions; }

// Once the thread that reads keys sleeps in a system call, sends it one
// SIGUSR1, without SA_RESTART, so that the call fails with EINTR; then,
// after `delay`, writes the rest of the stream.
class InterruptedKeyDecoder : public KeyDecoder {
 protected:
  void SetUp() override {
    KeyDecoder::SetUp();
    struct sigaction action {};
    action.sa_handler = count_interruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous_), 0);
    // The tests share this counter, and a value left above 0 would let the helper write before its
    // signal has been handled.
    interruptions = 0;
  }
  void TearDown() override {
    ::sigaction(SIGUSR1, &previous_, nullptr);
    KeyDecoder::TearDown();
  }

  // Call it on the thread that will read the keys, as that is the one whose ids are taken here.
  // `rest` is only a view and has to outlive the helper, as a literal does; the caller joins the
  // thread.
  std::thread interrupt_then_write(std::string_view rest, std::chrono::milliseconds delay = 5ms) {
    const pthread_t blocked = ::pthread_self();
    const pid_t blocked_id = ::gettid();
    return std::thread([this, blocked, blocked_id, rest, delay] {
      // 'S' is the state of a thread asleep in an interruptible wait. A signal sent earlier could
      // be handled before the call began, and would then interrupt nothing.
      while (lexiweft_demo_test::process_state(blocked_id) != 'S') {
        std::this_thread::sleep_for(1ms);
      }
      ::pthread_kill(blocked, SIGUSR1);
      while (interruptions == 0) {
        std::this_thread::sleep_for(1ms);
      }
      std::this_thread::sleep_for(delay);
      write_bytes(rest);
    });
  }

 private:
  struct sigaction previous_ {};
};

TEST_F(InterruptedKeyDecoder, ReadIsRetriedAfterASignal) {
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, patient);
  std::thread helper = interrupt_then_write("x");
  EXPECT_EQ(keys.next_code(), 'x');
  helper.join();
  EXPECT_GT(interruptions, 0);
}

TEST_F(InterruptedKeyDecoder, WaitForTheRestOfASequenceGoesOnAfterASignal) {
  write_bytes("\x1b");
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, patient);
  std::thread helper = interrupt_then_write("[A");
  // Had the interrupted wait counted as a pause that ran out, the first code would be 27.
  EXPECT_EQ(keys.next_code(), 0);
  EXPECT_EQ(keys.next_code(), 'A');
  helper.join();
  EXPECT_GT(interruptions, 0);
}

TEST_F(InterruptedKeyDecoder, SignalDoesNotStretchThePauseAfterEscape) {
  write_bytes("\x1b");
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, 200ms);
  // Long after the pause: a decoder that left its bounded wait for a
  // blocking read would take this byte as the end of an Alt+x sequence.
  std::thread helper = interrupt_then_write("x", 600ms);
  // 'x' comes at least 600 ms after the signal, long past the 200 ms pause, so Escape must already
  // have been given. Taken together the two would give 0 and 'x', as in the Alt+x stream.
  EXPECT_EQ(keys.next_code(), 27);
  EXPECT_EQ(keys.next_code(), 'x');
  helper.join();
  EXPECT_GT(interruptions, 0);
}

std::atomic<int> wakes{0};
void count_wake() { ++wakes; }

TEST_F(KeyDecoder, WakePipeHasItsWorkDoneAndTheWaitForAKeyGoesOn) {
  int wake[2];
  ASSERT_EQ(::pipe(wake), 0);
  // A read of this pipe when it is empty now fails at once instead of blocking, so draining it
  // cannot hold up the wait for keys.
  ASSERT_EQ(::fcntl(wake[0], F_SETFL, ::fcntl(wake[0], F_GETFL) | O_NONBLOCK), 0);
  wakes = 0;
  fd_byte_source bytes(reader(), wake[0], count_wake);
  key_decoder keys(bytes, patient);
  std::thread helper([&] {
    ASSERT_EQ(::write(wake[1], "ww", 2), 2);
    // No key is written until the work has been done, so the decoder meets the wake while it has
    // no key to give.
    while (wakes == 0) {
      std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(5ms);
    write_bytes("k");
  });
  EXPECT_EQ(keys.next_code(), 'k');
  helper.join();
  EXPECT_EQ(wakes, 1) << "both bytes of the wake pipe are drained at once";
  ::close(wake[0]);
  ::close(wake[1]);
}

TEST_F(KeyDecoder, NonBlockingDescriptorIsWaitedFor) {
  // A read of the empty pipe now fails with EAGAIN, which must count neither as the end of input
  // nor as an error. The writer's sleeps leave the pipe empty both before the first byte and in
  // the middle of the sequence.
  ASSERT_EQ(::fcntl(reader(), F_SETFL, ::fcntl(reader(), F_GETFL) | O_NONBLOCK), 0);
  fd_byte_source bytes(reader());
  key_decoder keys(bytes, patient);
  std::thread writer([this] {
    std::this_thread::sleep_for(20ms);
    write_bytes("\x1b");
    std::this_thread::sleep_for(20ms);
    write_bytes("OQz");
    close_writer();
  });
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(codes_to_end(keys), (codes{0, 'Q', 'z'}));
  writer.join();
}

}  // namespace
}  // namespace lexiweft_demo
