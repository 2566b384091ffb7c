// SPDX-License-Identifier: MIT
// The searches under split_view and occurrences: the searcher kept in an
// iterator's opaque room for it, giving a batch of positions per call.

#include <algorithm>
#include <new>
#include <type_traits>

#include "buffer.hpp"
#include "lexiweft/string.hpp"
#include "search.hpp"

namespace lexiweft::internal {

namespace {

// Where a split at the empty delimiter stands: every byte is a piece.
struct byte_walk {
  const char* text;
  std::size_t next;  // the position of the next piece
};

// The iterators copy these as bytes and never destroy them.
static_assert(sizeof(text_scan) <= sizeof(scan_batch::scanner) &&
                  sizeof(byte_walk) <= sizeof(scan_batch::scanner),
              "a batch has room for the searcher and for a walk over bytes");
static_assert(alignof(text_scan) <= alignof(scan_batch) &&
                  alignof(byte_walk) <= alignof(scan_batch),
              "a batch's room is aligned for the searcher and for a walk over bytes");
static_assert(std::is_trivially_copyable_v<text_scan> && std::is_trivially_copyable_v<byte_walk>,
              "the searcher and a walk over bytes can be copied as bytes");
static_assert(std::is_trivially_destructible_v<text_scan> &&
                  std::is_trivially_destructible_v<byte_walk>,
              "the searcher and a walk over bytes need no destruction");

template <class State>
State& state_of(scan_batch& batch) noexcept {
  return *std::launder(reinterpret_cast<State*>(batch.scanner));
}

void fill_bytes(scan_batch& batch) noexcept {
  auto& walk = state_of<byte_walk>(batch);
  std::size_t count = 0;
  while (count < scan_batch::capacity && walk.text[walk.next] != '\0') {
    batch.at[++count] = ++walk.next;
  }
  batch.ended = walk.text[walk.next] == '\0';
  if (walk.next == 0) {
    batch.at[++count] = 0;  // the one empty piece of an empty subject
  }
  batch.last = count;
}

// Fills at[1, last] with the next occurrences; true if there are more.
bool fill_occurrences(scan_batch& batch) noexcept {
  batch.last = state_of<text_scan>(batch).next(batch.at + 1, scan_batch::capacity);
  batch.ended = batch.last < scan_batch::capacity;
  return !batch.ended;
}

void fill_cuts(scan_batch& batch) noexcept {
  if (!fill_occurrences(batch)) {
    batch.at[++batch.last] = state_of<text_scan>(batch).text_length();
  }
}

// A position is an int: an occurrence past string::max_length has none. A
// batch that reaches one is cut before it, so that the positions before it
// are handed out first, and kept open though it is not full; the step past
// it then fails (continue_position_search).
void fill_positions(scan_batch& batch) {
  fill_occurrences(batch);
  const std::size_t* const first = batch.at + 1;
  const std::size_t* const end = first + batch.last;
  const std::size_t* const past =
      std::upper_bound(first, end, static_cast<std::size_t>(string::max_length));
  if (past == end) {
    return;
  }
  if (past == first) {
    fail_too_long();
  }
  batch.last = static_cast<std::size_t>(past - first);
  batch.ended = false;
}

void continue_position_search(scan_batch& batch) {
  // Only a batch cut before a position past string::max_length goes on
  // without being full.
  if (batch.last < scan_batch::capacity) {
    fail_too_long();
  }
  fill_positions(batch);
}

void start_cut_search(scan_batch& batch, const char* text, const char* delimiter,
                      std::size_t length) noexcept {
  batch.at[0] = 0 - length;
  if (length == 0) {
    new (batch.scanner) byte_walk{text, 0};
    fill_bytes(batch);
  } else {
    new (batch.scanner) text_scan(text, delimiter, length, text_scan::kind::disjoint);
    fill_cuts(batch);
  }
}

void continue_cut_search(scan_batch& batch, std::size_t length) noexcept {
  // A batch that is not the last holds no end of the text: at[last] is
  // where the next piece starts after.
  batch.at[0] = batch.at[batch.last];
  if (length == 0) {
    fill_bytes(batch);
  } else {
    fill_cuts(batch);
  }
}

void start_position_search(scan_batch& batch, const char* text, const char* pattern,
                           std::size_t length) {
  new (batch.scanner) text_scan(text, pattern, length, text_scan::kind::disjoint);
  fill_positions(batch);
}

}  // namespace

void start_cuts(scan_batch& batch, const char* text, const char* delimiter,
                std::size_t length) noexcept {
  start_cut_search(batch, text, delimiter, length);
}

void continue_cuts(scan_batch& batch, std::size_t length) noexcept {
  continue_cut_search(batch, length);
}

void start_positions(scan_batch& batch, const char* text, const char* pattern, std::size_t length) {
  start_position_search(batch, text, pattern, length);
}

void continue_positions(scan_batch& batch) { continue_position_search(batch); }

}  // namespace lexiweft::internal
