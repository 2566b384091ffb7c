// SPDX-License-Identifier: MIT
// The searches under split_view and occurrences: the searcher kept in the
// iterator's opaque state, which it fills a batch of positions at a time.

#include <new>
#include <stdexcept>
#include <type_traits>

#include "lexiweft/string.hpp"
#include "search.hpp"

namespace lexiweft::internal {

namespace {

static_assert(sizeof(occurrences) <= sizeof(scan_batch::scanner) &&
                  alignof(occurrences) <= alignof(scan_batch),
              "the searcher fits in a batch's room for it");
// The iterators copy it as bytes and never destroy it.
static_assert(std::is_trivially_copyable_v<occurrences> &&
                  std::is_trivially_destructible_v<occurrences>,
              "the searcher can be copied as bytes");

occurrences& scanner_of(scan_batch& batch) noexcept {
  return *std::launder(reinterpret_cast<occurrences*>(batch.scanner));
}

void fill(scan_batch& batch, std::size_t most) {
  occurrences& scan = scanner_of(batch);
  batch.filled = scan.next(batch.positions, scan_batch::capacity);
  if (batch.filled < scan_batch::capacity) {
    batch.text_length = scan.text_length();
  }
  if (batch.filled > 0 && batch.positions[batch.filled - 1] > most) {
    throw std::length_error("lexiweft: an occurrence lies past string::max_length");
  }
}

}  // namespace

void start_scan(scan_batch& batch, const char* text, const char* pattern, std::size_t length,
                std::size_t most) {
  new (batch.scanner) occurrences(text, pattern, length, occurrences::kind::disjoint);
  fill(batch, most);
}

void continue_scan(scan_batch& batch, std::size_t most) { fill(batch, most); }

}  // namespace lexiweft::internal
