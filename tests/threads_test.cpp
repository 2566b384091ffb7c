// SPDX-License-Identifier: MIT
// Strings used from several threads at once: one const string read by all
// of them, and arrays from split made on one thread and released on
// another. Run under ThreadSanitizer (.ci/steps/tsan.sh), they show any
// data race inside the library.

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lexiweft/string.hpp"

namespace {

using lexiweft::string;

constexpr int thread_count = 8;

// More pieces than split gathers before it makes its array (512), so that
// every thread's split fills a large array too.
constexpr int piece_count = 1500;

// "f0,f1,...": `count` fields cut by commas.
string fields(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i == 0 ? "f" : ",f") + std::to_string(i);
  }
  return text.c_str();
}

// What one thread reads from the shared string.
struct reading {
  int pieces = 0;
  std::string first_piece;
  std::string last_piece;
  int position_of_last = 0;
  std::string middle;
  std::string upper_start;
  bool copy_is_equal = false;

  bool operator==(const reading& other) const {
    return pieces == other.pieces && first_piece == other.first_piece &&
           last_piece == other.last_piece && position_of_last == other.position_of_last &&
           middle == other.middle && upper_start == other.upper_start &&
           copy_is_equal == other.copy_is_equal;
  }
};

reading read(const string& shared) {
  reading r;
  string* array = nullptr;
  r.pieces = split(shared, array, ",");
  r.first_piece = std::string(array[0].view());
  r.last_piece = std::string(array[r.pieces - 1].view());
  delete[] array;
  r.position_of_last = index(shared, r.last_piece.c_str());
  r.middle = std::string(substr(shared, 100, 20).view());
  r.upper_start = std::string(toupper(shared.left(8)).view());
  r.copy_is_equal = string(shared) == shared;
  return r;
}

TEST(StringThreads, EightThreadsReadingOneConstStringEachSeeWhatOneThreadSees) {
  const string shared = fields(piece_count);
  const reading expected = read(shared);
  ASSERT_EQ(expected.pieces, piece_count);
  ASSERT_EQ(expected.last_piece, "f1499");

  constexpr int rounds = 20;
  std::vector<std::vector<reading>> seen(thread_count);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&shared, &readings = seen[t]] {
      for (int round = 0; round < rounds; ++round) {
        readings.push_back(read(shared));
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < thread_count; ++t) {
    SCOPED_TRACE("thread " + std::to_string(t));
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(rounds));
    for (const reading& r : seen[t]) {
      EXPECT_TRUE(r == expected);
    }
  }
}

TEST(StringThreads, ArraysMadeOnOneThreadAreReleasedOnAnother) {
  struct split_result {
    string* array;
    int pieces;
  };
  constexpr int array_count = 64;
  std::mutex lock;
  std::condition_variable handed_over;
  std::deque<split_result> queue;

  std::thread maker([&] {
    for (int k = 1; k <= array_count; ++k) {
      // Past 512 pieces on every other array.
      string* array = nullptr;
      const int pieces = split(fields(k % 2 == 0 ? 600 + k : k), array, ",");
      const std::lock_guard<std::mutex> held(lock);
      queue.push_back({array, pieces});
      handed_over.notify_one();
    }
  });
  std::vector<std::pair<int, std::string>> released;
  std::thread releaser([&] {
    for (int k = 1; k <= array_count; ++k) {
      std::unique_lock<std::mutex> held(lock);
      handed_over.wait(held, [&] { return !queue.empty(); });
      const split_result result = queue.front();
      queue.pop_front();
      held.unlock();
      released.emplace_back(result.pieces, std::string(result.array[result.pieces - 1].view()));
      delete[] result.array;
    }
  });
  maker.join();
  releaser.join();

  ASSERT_EQ(released.size(), static_cast<std::size_t>(array_count));
  for (int k = 1; k <= array_count; ++k) {
    SCOPED_TRACE("array " + std::to_string(k));
    const int pieces = k % 2 == 0 ? 600 + k : k;
    EXPECT_EQ(released[k - 1].first, pieces);
    EXPECT_EQ(released[k - 1].second, "f" + std::to_string(pieces - 1));
  }
}

}  // namespace
